/*
 * Drives an optional module through exports that are looked up by name. Start checks the path,
 * loads the module, creates the server and configures it through SetUp; Stop undoes this in
 * reverse order. Whether m_module is loaded is what marks the object as running, so each failing
 * exit of Start leaves it unloaded and a later Start can try again.
 */
#include "core/services/TScoreServerModule.h"

#include "core/foundation/Log.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/services/ScoreServerExports.h"

#include <filesystem>
#include <system_error>

namespace Velt {

namespace {

const char kCreateExport[] = "HiscoreServer_CreateLocalServer";
const char kLoadDefExport[] = "HiscoreServer_LoadServerDefFile";
const char kSetInfoExport[] = "HiscoreServer_SetServerInfo";
const char kFreeExport[] = "HiscoreServer_FreeLocalServer";

TString ModulePath(const TString& folder)
{
    TString path = folder;
    if (!path.IsEmpty() && path.CharAt(-1) != '/')
        path += "/";
    return path + TScoreServerModule::kModuleName;
}

// The pointers lead into the given strings, so the vector passed in must stay alive and unchanged
// while the result is in use.
std::vector<const char*> CTexts(const std::vector<TString>& texts)
{
    std::vector<const char*> pointers;
    pointers.reserve(texts.size());
    for (const TString& text : texts)
        pointers.push_back(text.c_str());
    return pointers;
}

} // namespace

TScoreServerModule::~TScoreServerModule()
{
    Stop();
}

std::vector<TString> TScoreServerModule::NumberedSettings(const char* prefix)
{
    std::vector<TString> values;
    // Counting starts at 1 and a gap ends the list: with values for 1, 2 and 4, the result holds
    // two texts and number 4 is not read.
    for (int number = 1;; ++number) {
        const TString value = GetSetting(TString::Printf("%s%d", prefix, number), "");
        if (value.IsEmpty())
            return values;
        values.push_back(value);
    }
}

bool TScoreServerModule::Start(const TString& folder, const TString& gameHandle, const TString& keyText)
{
    if (IsLoaded())
        return true;
    if (folder.CharAt(0) != '/')
        return false;
    const TString path = ModulePath(folder);
    std::error_code ignored;
    // The error code overload does not throw; a path that cannot be examined counts as absent.
    if (!std::filesystem::exists(path.c_str(), ignored))
        return false; // the usual case: no module, nothing to say
    TString reason;
    m_module = TScopedModule::Load(path, &reason);
    if (!m_module.IsLoaded()) {
        LogMessage(TString::Format(
            "HiScores: The score server \"%s\" does not load: %s", path.c_str(), reason.c_str()));
        return false;
    }
    const auto create = m_module.Find<HiscoreServerCreateFunction>(kCreateExport);
    if (create == nullptr) {
        LogMessage(
            TString::Format("HiScores: The score server \"%s\" has no %s", path.c_str(), kCreateExport));
        m_module.Reset();
        return false;
    }
    m_server = create();
    SetUp(gameHandle, keyText);
    return true;
}

void TScoreServerModule::SetUp(const TString& gameHandle, const TString& keyText)
{
    // The setting itself is tested, not the gameHandle argument, because the caller may have
    // filled that argument from the game's name when the setting is empty.
    if (GetSetting(TSettingKeys::kGameHandle, "").IsEmpty()) {
        if (const auto loadDef = m_module.Find<HiscoreServerLoadDefFunction>(kLoadDefExport))
            loadDef(m_server);
        return;
    }
    const std::vector<TString> modes = NumberedSettings(TSettingKeys::kGameModeName);
    const std::vector<TString> medals = NumberedSettings(TSettingKeys::kGameMedalName);
    const auto setInfo = m_module.Find<HiscoreServerSetInfoFunction>(kSetInfoExport);
    if (modes.empty() || setInfo == nullptr)
        return;
    std::vector<const char*> modeTexts = CTexts(modes);
    std::vector<const char*> medalTexts = CTexts(medals);
    // An empty medal list goes out as null with count 0. The modes and medals vectors live until
    // this call returns, which keeps the passed texts valid during it.
    setInfo(m_server, gameHandle.c_str(), keyText.c_str(), modeTexts.data(), int(modeTexts.size()),
        medalTexts.empty() ? nullptr : medalTexts.data(), int(medalTexts.size()));
}

void TScoreServerModule::Stop()
{
    if (!IsLoaded())
        return;
    // The free function is code inside the module, so it has to run before the module is unloaded
    // below.
    if (m_server != nullptr) {
        if (const auto freeServer = m_module.Find<HiscoreServerFreeFunction>(kFreeExport))
            freeServer(m_server);
        m_server = nullptr;
    }
    m_module.Reset();
}

} // namespace Velt
