/*
 * Loads an animation description and its sheet, then draws, copies and measures the selected frame
 * through one proxy texture per frame. Get finds or creates the texture, Create registers and
 * queues it, and Process reads the description, loads the image and builds the frame textures, in
 * that order. Name options take effect before the load is queued. Accessors that need frame data
 * call EnsureLoaded first, while those that forward to the sheet use it only if it is already
 * there.
 */
#include "core/graphics/TAnimatedTexture.h"

#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TAnimatedTextureData.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TProxyTexture.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/animation/TAnimBinaryReader.h"
#include "core/graphics/animation/TAnimXmlReader.h"
#include "core/graphics/animation/TKeyFramedAnimation.h"
#include "core/graphics/assets/AssetNames.h"
#include "core/graphics/assets/TAssetManager.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

namespace Velt {

namespace {

const char* const kOldScriptSetting = "animreadoldscript";

// Each of the two uses of the setting reads it once and keeps it for the process.
bool LocatesOldScriptFiles()
{
    static const bool enabled = IsSettingEnabled(kOldScriptSetting);
    return enabled;
}

bool ReadsXmlScriptElement()
{
    static const bool enabled = IsSettingEnabled(kOldScriptSetting);
    return enabled;
}

// The options part of a name, from its first "?"; empty without one.
std::string OptionsOf(const TString& name)
{
    const char* text = name.c_str();
    const char* question = std::strchr(text, '?');
    return question != nullptr ? std::string(question) : std::string();
}

// The text after key up to the next "?" or "," (or the end); false when key is absent.
bool OptionValue(const std::string& options, const char* key, std::string& value)
{
    const std::size_t found = options.find(key);
    if (found == std::string::npos)
        return false;
    // With options "?mask=a.png,norotate" and key "mask=", start lies just after the equals sign
    // and the comma ends the value, giving "a.png".
    const std::size_t start = found + std::strlen(key);
    const std::size_t end = options.find_first_of("?,", start);
    value = options.substr(start, end == std::string::npos ? std::string::npos : end - start);
    return true;
}

bool ContainsNoCase(const TString& text, const char* needle)
{
    return text.Find(needle, TStringSearchFlags(TStringSearchFlags::kNoCase)) >= 0;
}

// Adds in 64 bits and then clamps, because signed 32-bit overflow is undefined: 2147483647 + 1
// stays 2147483647.
int32_t ClampedSum(int32_t a, int32_t b)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t(a) + b, INT32_MIN, INT32_MAX));
}

// Turns position and size into edges: x 10 with w 32 gives a right edge of 42.
TRect FrameRectOf(const TAnimFrame& frame)
{
    return TRect(frame.x, frame.y, ClampedSum(frame.x, frame.w), ClampedSum(frame.y, frame.h));
}

} // namespace

VG_DEFINE_CLASS(TAnimatedTexture, TTexture);

// Checks the files before touching the asset manager, so a name without a description or with an
// unresolved mask never registers a new texture.
std::shared_ptr<TAnimatedTexture> TAnimatedTexture::Get(const TString& name, bool wait)
{
    TString description = GetAssetBaseName(name);
    // Only this lookup name is lowercased and given the extension: "Hero?norotate" is checked as
    // "hero.xml", while the asset keeps the name as passed.
    description.MakeLower();
    if (!description.EndsWith(".xml"))
        description += ".xml";
    if (!FileExists(description))
        return nullptr;

    if (TAssetManager* manager = GetAssetManager()) {
        std::shared_ptr<TAsset> found = manager->FindAsset(name);
        // The name may belong to an asset of another class, so the kind is checked before the
        // static cast.
        if (found != nullptr && found->IsKindOf(&TAnimatedTexture::ClassId))
            return std::static_pointer_cast<TAnimatedTexture>(found);
    }

    std::string mask;
    if (OptionValue(OptionsOf(name), "mask=", mask)
        && TSurfaceTexture::ResolveImageFile(mask.c_str()).IsEmpty())
        return nullptr;

    std::shared_ptr<TAnimatedTexture> texture = Create(name, wait);
    // Create queues nothing for a "proxyload" name, so a waiting caller needs this call to have
    // the data loaded.
    if (wait)
        texture->EnsureLoaded();
    return texture;
}

// The texture must be owned by a shared pointer before it loads, because AdoptTimelines obtains
// its owner through weak_from_this.
std::shared_ptr<TAnimatedTexture> TAnimatedTexture::Create(const TString& name, bool wait)
{
    auto texture = std::make_shared<TAnimatedTexture>(name);
    if (TAssetManager* manager = GetAssetManager())
        manager->RegisterAsset(name, texture, true);
    // Must come before Load: Process may run on the loader thread and takes the image override
    // from the description filled in here.
    texture->ApplyNameOptions();
    if (OptionsOf(name).find("proxyload") == std::string::npos)
        texture->Load(wait);
    return texture;
}

void TAnimatedTexture::RegisterAssetCreators()
{
    for (const char* extension : {"xml", "anm"}) {
        // Passes false for wait, so a texture made through the asset manager is returned without
        // waiting for its load.
        TAssetManager::RegisterCreator(extension,
            [](const TString& name) { return std::static_pointer_cast<TAsset>(Get(name, false)); });
    }
}

TAnimatedTexture::TAnimatedTexture(const TString& name) : m_data(std::make_unique<TAnimatedTextureData>())
{
    m_data->assetName = name;
}

// Defined here because the header only forward-declares TAnimatedTextureData, and the unique_ptr
// needs the complete type to delete it.
TAnimatedTexture::~TAnimatedTexture() = default;

void TAnimatedTexture::ApplyNameOptions()
{
    const std::string options = OptionsOf(m_data->assetName);
    if (options.empty())
        return;
    m_data->keepSurface = options.find("keepsurface") != std::string::npos;
    m_data->noRotate = options.find("norotate") != std::string::npos;
    std::string image;
    // Parked in the description until Process copies it as the override; without that copy the
    // file's own image name would win.
    if (OptionValue(options, "image=", image))
        m_data->description.imageName = image.c_str();
}

// Only the sheet is forwarded to; before a load, or when an atlas supplies the frames, there is
// none and nothing happens.
void TAnimatedTexture::ReleaseDeviceObjects()
{
    if (m_data->sourceImage != nullptr)
        m_data->sourceImage->ReleaseDeviceObjects();
}

void TAnimatedTexture::RestoreDeviceObjects()
{
    if (m_data->sourceImage != nullptr)
        m_data->sourceImage->RestoreDeviceObjects();
}

// Each step needs the one before: the description names the image and lists the frames, and the
// frame textures are cut from the loaded image. A failed step ends the load with false.
bool TAnimatedTexture::Process()
{
    // Copies: the read replaces the names the overrides come from.
    const TString imageOverride = m_data->description.imageName;
    const TString maskOverride = m_data->description.maskName;
    if (!LoadDescription(imageOverride, maskOverride))
        return false;
    if (!LoadSourceImage())
        return false;
    // With "proxyload" the list of frame textures stays as it is until the atlas calls
    // BindFrameTextures.
    if (OptionsOf(m_data->assetName).find("proxyload") == std::string::npos)
        CreateFrameTextures();
    return true;
}

bool TAnimatedTexture::LoadDescription(const TString& imageOverride, const TString& maskOverride)
{
    const TString path = GetAssetBaseName(m_data->assetName);
    const std::string options = OptionsOf(m_data->assetName);

    // The name is tried as it stands, then with ".xml", then with ".anm" if the old script setting
    // is on. The first file that exists is used.
    TString located = path;
    if (!FileExists(located)) {
        located = path + ".xml";
        if (!FileExists(located) && LocatesOldScriptFiles())
            located = path + ".anm";
        if (!FileExists(located))
            return false;
    }
    if (!ReadDescriptionFile(located))
        return false;

    // The later of the two separators counts. For "ui/hero" it is at index 2, so the folder is
    // "ui/"; with neither present both searches are negative and the folder is empty.
    const int separator = std::max(path.FindChar('/', TStringSearchFlags(TStringSearchFlags::kBackward)),
        path.FindChar('\\', TStringSearchFlags(TStringSearchFlags::kBackward)));
    m_data->folder = separator >= 0 ? path.Mid(0, separator + 1) : TString();

    TAnimDescription& description = m_data->description;
    if (!imageOverride.IsEmpty())
        description.imageName = imageOverride;
    if (!maskOverride.IsEmpty())
        description.maskName = maskOverride;
    // Carries the name's options to the image: "sheet.png" with "?norotate" becomes
    // "sheet.png?norotate", which LoadSourceImage splits again.
    description.imageName += options.c_str();
    return true;
}

bool TAnimatedTexture::ReadDescriptionFile(const TString& path)
{
    if (ContainsNoCase(path, ".xml"))
        return ReadAnimationFile(path);
    if (LocatesOldScriptFiles() && ContainsNoCase(path, ".anm"))
        return ReadBinaryAnimationFile(path);
    return false;
}

bool TAnimatedTexture::ReadAnimationFile(const TString& path)
{
    const bool read
        = TAnimXmlReader::Read(path, m_data->assetName, m_data->description, ReadsXmlScriptElement());
    // Runs even after a failed read, because the description may already hold some timelines.
    AdoptTimelines();
    return read;
}

bool TAnimatedTexture::ReadBinaryAnimationFile(const TString& path)
{
    const bool read = TAnimBinaryReader::Read(path, m_data->description);
    AdoptTimelines();
    return read;
}

void TAnimatedTexture::BuildDefaultTimeline()
{
    m_data->description.BuildDefaultTimeline();
    AdoptTimelines();
}

// Has to run after each step that fills the timelines. If no shared pointer owns this texture,
// lock gives null and the timelines are handed a null texture.
void TAnimatedTexture::AdoptTimelines()
{
    const std::shared_ptr<TAnimatedTexture> self
        = std::static_pointer_cast<TAnimatedTexture>(weak_from_this().lock());
    for (auto& entry : m_data->description.timelines)
        entry.second->SetTexture(self);
}

bool TAnimatedTexture::LoadSourceImage()
{
    // An atlas that took over this animation's frames supplies them; no image is needed.
    TAssetManager* manager = GetAssetManager();
    if (manager != nullptr && manager->FindAsset(GetFileName() + "[0]") != nullptr)
        return true;

    TString image = m_data->description.imageName;
    const TString& mask = m_data->description.maskName;
    const TString& folder = m_data->folder;
    TString extraOptions;
    const int question = image.FindChar('?');
    if (question >= 0) {
        // The request below already opens its options with "?", so the image's own are joined by a
        // comma: "sheet.png?norotate" is requested as "sheet.png?noqueue,norotate".
        extraOptions = TString(",") + image.Mid(question + 1);
        image = image.Mid(0, question);
    }

    std::shared_ptr<TTexture> source;
    if (!mask.IsEmpty()) {
        // The image and mask are looked for beside the description first, then under their names
        // alone: folder "ui/" tries "ui/sheet.png" before "sheet.png". Both move together, so an
        // image from one place is never paired with a mask path from the other.
        source = TSurfaceTexture::GetWithMask(
            folder + image + "?alpha,noqueue" + extraOptions, folder + mask, false);
        if (source == nullptr)
            source = TSurfaceTexture::GetWithMask(image + "?alpha,noqueue" + extraOptions, mask, false);
    } else {
        source = TSurfaceTexture::Get(folder + image + "?noqueue" + extraOptions, false);
        if (source == nullptr)
            source = TSurfaceTexture::Get(image + "?noqueue" + extraOptions, false);
    }
    // Nothing queued the image: this (the loader) thread loads it now.
    if (source == nullptr || !source->Process())
        return false;
    // The image was processed by a direct call here, so its state is set by hand.
    source->SetLoadState(kLoaded);
    // Remembered so that HasAlpha can still answer if the sheet is no longer held.
    m_data->hasAlpha = source->HasAlpha();
    m_data->sourceImage = source;
    return true;
}

void TAnimatedTexture::CreateFrameTextures()
{
    // The two load options are dropped from the frame names while others stay:
    // "hero?norotate,proxyload" and "hero?norotate" lead to the same names.
    const TString frameBaseName = RemoveAssetOptions(m_data->assetName, "slow,proxyload");
    const std::vector<TAnimFrame>& frames = m_data->description.frames;
    // Emptied first so that a repeated load keeps entry i as the texture of frame i.
    m_data->frameTextures.clear();
    m_data->frameTextures.reserve(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const TString name = TString::Format("%s[%d]", frameBaseName, static_cast<int>(i));
        m_data->frameTextures.push_back(
            TProxyTexture::Create(name, FrameRectOf(frames[i]), m_data->sourceImage, false));
    }
}

// Any state other than kNotLoaded returns at once, and a load can fail, so callers still have to
// check the frame or texture they get.
void TAnimatedTexture::EnsureLoaded()
{
    if (GetLoadState() == kNotLoaded)
        LoadAndWait();
}

void TAnimatedTexture::DrawSprite(const TDrawSpec& spec)
{
    // Tested before EnsureLoaded, so a texture set to show nothing does not force a load just by
    // being drawn.
    if (m_data->currentFrame == -1)
        return;
    EnsureLoaded();
    // The range can only be checked after loading, since the frame count comes from the
    // description.
    if (!m_data->IsFrame(m_data->currentFrame))
        return;
    const TAnimFrame& frame = m_data->description.frames[static_cast<std::size_t>(m_data->currentFrame)];
    std::shared_ptr<TTexture> frameTexture = m_data->GetCurrentFrameTexture();
    if (frameTexture == nullptr)
        return;

    // Changes go into a copy, leaving the caller's spec as it was for its next draw.
    TDrawSpec framed = spec;
    // The registration point, not the centre, lands on the draw position.
    if ((framed.flags & TDrawSpec::kAnchorAtOrigin) == 0) {
        framed.flags |= TDrawSpec::kAnchorAtOrigin;
        framed.origin = TVec2(static_cast<float>(frame.regx), static_cast<float>(frame.regy));
    }
    // The frame's transform applies first, in the frame's own space.
    if (frame.HasTransform())
        framed.transform = frame.GetTransform() * framed.transform;
    // The alphas multiply: a spec at 0.5 with a frame at 0.5 draws at 0.25.
    framed.alpha *= frame.alpha;
    frameTexture->DrawSprite(framed);
}

// Goes through DrawSprite, so the frame's registration point, transform and alpha apply here as
// well.
void TAnimatedTexture::Draw(float x, float y, float alpha, float scale, float rotation, uint32_t flags)
{
    TDrawSpec spec(TVec2(x, y), alpha, scale, flags);
    spec.transform.Rotate(rotation);
    DrawSprite(spec);
}

// Copies from the current frame's texture, not the sheet; without a current frame the destination
// is left alone.
void TAnimatedTexture::CopyTo(
    int32_t x, int32_t y, const TRect* source, std::shared_ptr<TTexture> destination)
{
    EnsureLoaded();
    if (std::shared_ptr<TTexture> frameTexture = m_data->GetCurrentFrameTexture())
        frameTexture->CopyTo(x, y, source, destination);
}

// Gives access to the whole sheet when there is one, not just the current frame, and does not
// start a load.
bool TAnimatedTexture::Lock(uint32_t*& pixels, uint32_t& pitch, int mode)
{
    if (m_data->sourceImage != nullptr)
        return m_data->sourceImage->Lock(pixels, pitch, mode);
    if (std::shared_ptr<TTexture> frameTexture = m_data->GetCurrentFrameTexture())
        return frameTexture->Lock(pixels, pitch, mode);
    return false;
}

void TAnimatedTexture::Unlock()
{
    if (m_data->sourceImage != nullptr)
        m_data->sourceImage->Unlock();
}

uint32_t TAnimatedTexture::GetWidth()
{
    EnsureLoaded();
    if (!m_data->IsFrame(m_data->currentFrame))
        return 0;
    // A negative width in the description counts as 0; converted directly, -1 would become
    // 4294967295.
    return static_cast<uint32_t>(std::max(m_data->description.frames[m_data->currentFrame].w, 0));
}

uint32_t TAnimatedTexture::GetHeight()
{
    EnsureLoaded();
    if (!m_data->IsFrame(m_data->currentFrame))
        return 0;
    return static_cast<uint32_t>(std::max(m_data->description.frames[m_data->currentFrame].h, 0));
}

TString TAnimatedTexture::GetFileName()
{
    return m_data->assetName;
}

bool TAnimatedTexture::IsSlow()
{
    return m_data->sourceImage != nullptr && m_data->sourceImage->IsSlow();
}

bool TAnimatedTexture::IsRenderTarget()
{
    return m_data->sourceImage != nullptr && m_data->sourceImage->IsRenderTarget();
}

bool TAnimatedTexture::HasAlpha()
{
    return m_data->sourceImage != nullptr ? m_data->sourceImage->HasAlpha() : m_data->hasAlpha;
}

// With a sheet present this clears the image shared by all frames, not only the selected one.
void TAnimatedTexture::Clear()
{
    if (m_data->sourceImage != nullptr)
        m_data->sourceImage->Clear();
    else if (std::shared_ptr<TTexture> frameTexture = m_data->GetCurrentFrameTexture())
        frameTexture->Clear();
}

bool TAnimatedTexture::Save(const TString& path, float quality)
{
    if (m_data->sourceImage != nullptr)
        return m_data->sourceImage->Save(path, quality);
    if (std::shared_ptr<TTexture> frameTexture = m_data->GetCurrentFrameTexture())
        return frameTexture->Save(path, quality);
    return false;
}

bool TAnimatedTexture::IsRotated()
{
    std::shared_ptr<TTexture> frameTexture = m_data->GetCurrentFrameTexture();
    return frameTexture != nullptr && frameTexture->IsRotated();
}

bool TAnimatedTexture::IsNoRotate()
{
    return m_data->noRotate;
}

// Reports no uv rectangle and leaves both outputs unwritten, so callers must look at the result
// first.
bool TAnimatedTexture::GetUvRect(float[4], bool&)
{
    return false;
}

int TAnimatedTexture::GetFrameCount()
{
    EnsureLoaded();
    return m_data->GetFrameCount();
}

void TAnimatedTexture::SetFrame(int frame)
{
    // Loading comes first because the range test needs the real frame count. With 4 frames, -1 to
    // 3 are accepted and 4 leaves the earlier selection in place.
    EnsureLoaded();
    if (frame >= -1 && frame < m_data->GetFrameCount())
        m_data->currentFrame = frame;
}

TPoint TAnimatedTexture::GetFrameRegPoint(int frame)
{
    EnsureLoaded();
    if (!m_data->IsFrame(frame))
        return TPoint(0, 0);
    const TAnimFrame& record = m_data->description.frames[static_cast<std::size_t>(frame)];
    return TPoint(record.regx, record.regy);
}

TRect TAnimatedTexture::GetFrameRect(int frame)
{
    EnsureLoaded();
    if (!m_data->IsFrame(frame))
        return TRect();
    return FrameRectOf(m_data->description.frames[static_cast<std::size_t>(frame)]);
}

// Leaves transform unwritten when it returns false, so the caller must test the result before
// using it.
bool TAnimatedTexture::GetFrameTransform(int frame, TMat3& transform)
{
    EnsureLoaded();
    if (!m_data->IsFrame(frame))
        return false;
    const TAnimFrame& record = m_data->description.frames[static_cast<std::size_t>(frame)];
    if (!record.HasTransform())
        return false;
    transform = record.GetTransform();
    return true;
}

std::shared_ptr<TTexture> TAnimatedTexture::GetCurrentFrameTexture()
{
    EnsureLoaded();
    return m_data->GetCurrentFrameTexture();
}

std::shared_ptr<TTexture> TAnimatedTexture::GetSheet() const
{
    // The loader sets the sheet before it marks the load ended.
    return GetLoadState() == kLoaded ? m_data->sourceImage : nullptr;
}

std::shared_ptr<TKeyFramedAnimation> TAnimatedTexture::GetTimeline(const TString& name)
{
    // The timelines are filled by the description read, so a search before the load would miss
    // them.
    EnsureLoaded();
    const auto found = m_data->description.timelines.find(name);
    return found != m_data->description.timelines.end() ? found->second : nullptr;
}

} // namespace Velt
