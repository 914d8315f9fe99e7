/*
 * Turns a sound name into a registered asset, loads its data source and starts playing instances
 * of it. Get parses the options, looks for an existing asset and otherwise registers a new one and
 * loads or queues it. The load runs Process, which stores the data source and then sets the load
 * state that Play tests before making an instance.
 */
#include "core/sound/TSound.h"

#include "core/foundation/Log.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/sound/SoundDataSources.h"
#include "core/sound/TSoundDataSource.h"
#include "core/sound/TSoundInstance.h"
#include "core/sound/TSoundManager.h"

namespace Velt {

VG_DEFINE_CLASS(TSound, TAsset);

namespace {

struct TSoundOptions {
    TString baseName;
    int group = 0;
    bool inMemory = false;
};

// "boom?inmemory&group=3" gives base name boom, group 3 and inMemory true; the options are found
// by substring, so their order does not matter. Without '?' the defaults stay: group 0, streamed.
TSoundOptions ParseOptions(const TString& name)
{
    TSoundOptions options;
    const int question = name.FindChar('?');
    if (question < 0) {
        options.baseName = name;
        return options;
    }
    options.baseName = name.Mid(0, question);
    const TString rest = name.Mid(question);
    const int group = rest.Find("group=", TStringSearchFlags::kIndexAfter);
    if (group >= 0) {
        options.group = rest.Mid(group).ToInt();
    }
    options.inMemory = rest.Find("inmemory") >= 0;
    return options;
}

} // namespace

TSound::TSound(const TString& path, int group, bool inMemory)
    : m_group(group), m_path(path), m_inMemory(inMemory)
{}

std::shared_ptr<TSound> TSound::Get(const TString& name, bool loadNow)
{
    if (name.IsEmpty()) {
        return nullptr;
    }
    const TSoundOptions options = ParseOptions(name);
    TAssetManager* manager = GetAssetManager();
    if (manager != nullptr) {
        // The lookup uses the full name, so "boom" and "boom?group=3" are separate assets. A found
        // sound comes back in whatever load state it has.
        if (std::shared_ptr<TAsset> found = manager->FindAsset(name)) {
            if (!found->IsKindOf(&TSound::ClassId)) {
                return nullptr;
            }
            return std::static_pointer_cast<TSound>(found);
        }
    }
    const TString path = ResolveSoundFile(options.baseName);
    if (path.IsEmpty()) {
        return nullptr;
    }
    auto sound = std::make_shared<TSound>(path, options.group, options.inMemory);
    if (manager != nullptr) {
        manager->RegisterAsset(name, sound, false);
    }
    if (loadNow) {
        if (sound->GetLoadState() == kNotLoaded) {
            sound->LoadAndWait();
        }
    } else {
        sound->Load(false);
    }
    return sound;
}

void TSound::RegisterAssetCreators()
{
    const auto creator
        = [](const TString& name) -> std::shared_ptr<TAsset> { return TSound::Get(name, false); };
    TAssetManager::RegisterCreator("ogg", creator);
    TAssetManager::RegisterCreator("spx", creator);
}

std::shared_ptr<TSoundInstance> TSound::Play(bool loop, float fadeInSeconds)
{
    if (GetLoadState() == kNotLoaded) {
        LoadAndWait();
    }
    // A load that could not run now leaves no data to play, as a failed one does.
    if (GetLoadState() != kLoaded) {
        return nullptr;
    }
    // AttachSpooler calls shared_from_this, so a shared pointer must own the instance first; the
    // volume is set before Start so that playback does not begin at another level.
    auto instance
        = std::make_shared<TSoundInstance>(std::static_pointer_cast<TSound>(shared_from_this()), loop);
    instance->AttachSpooler();
    TSoundManager* manager = TSoundManager::GetInstance();
    instance->SetVolume(manager != nullptr ? manager->GetGroupVolumeLocked(m_group) : 1.0f);
    instance->Start(fadeInSeconds);
    if (manager != nullptr) {
        manager->AddInstance(instance);
    }
    return instance;
}

bool TSound::Process()
{
    // The source is stored before the state becomes kLoaded, so Play finds data once it sees that
    // state.
    m_dataSource = CreateSoundDataSource(m_path, !m_inMemory);
    if (m_dataSource == nullptr) {
        LogMessage(TString::Printf("TSound Loader: No valid sound file found: %s", m_path.c_str()));
        SetLoadState(kLoadFailed);
        return false;
    }
    SetLoadState(kLoaded);
    return true;
}

float TSound::GetLength()
{
    if (GetLoadState() == kNotLoaded && m_dataSource == nullptr) {
        LoadAndWait();
    }
    // A load that has left no data source yet gives 0 rather than a wait.
    if (GetLoadState() == kLoadFailed || m_dataSource == nullptr) {
        return 0.0f;
    }
    return float(m_dataSource->GetLength());
}

} // namespace Velt
