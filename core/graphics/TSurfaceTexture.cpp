/*
 * Makes image textures from files or blank storage, then draws, copies, locks and saves them, with
 * the pixels held in the TDxTextureData object that the texture owns. A request by name is first
 * resolved to an existing file, then to a texture already registered under that name, and only
 * then makes a new one; Process later decodes the file, merges a mask and uploads the result.
 * Because a texture can be handed out before its file is read, methods that need the picture call
 * LoadIfNotLoaded first. Pixel access, copying and saving hold the renderer mutex, and a
 * successful Lock keeps it until Unlock, so the two must be paired.
 */
#include "core/graphics/TSurfaceTexture.h"

#include "core/foundation/Log.h"
#include "core/foundation/TMutex.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TThread.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/RendererAccess.h"
#include "core/graphics/SpriteQuad.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TProxyTexture.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/assets/AssetNames.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/effects/TBasicEffect.h"
#include "core/graphics/image/ImageFileDecoder.h"
#include "core/graphics/image/JpegCodec.h"
#include "core/graphics/image/PngCodec.h"
#include "core/graphics/image/TDecodedImage.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <utility>

namespace Velt {

namespace {

// The order matters: when a name without extension matches several files, ResolveImageFile takes
// the first one found in this order.
const char* const kImageExtensions[] = {".pvr", ".jpg", ".png", ".jp2"};

// The piece may stand anywhere in the text, so an extension test does not require the extension to
// come last.
bool Contains(const TString& text, const char* piece)
{
    return text.Find(piece) >= 0;
}

// The codec of an image file, by the first of ".png", ".jpg" and ".jp2" found in its name;
// false when there is none.
bool FindImageFormat(const TString& file, TImageFileFormat& format)
{
    if (Contains(file, ".png")) {
        format = TImageFileFormat::kPng;
    } else if (Contains(file, ".jpg")) {
        format = TImageFileFormat::kJpeg;
    } else if (Contains(file, ".jp2")) {
        format = TImageFileFormat::kJp2;
    } else {
        return false;
    }
    return true;
}

// base = the text before the first "?", options = the rest ("" without one).
void SplitAtQuestionMark(const TString& name, TString& base, TString& options)
{
    const int question = name.FindChar('?');
    if (question < 0) {
        base = name;
        options = TString();
        return;
    }
    // The options keep their leading "?", so they can be appended to a resolved file name as they
    // are: "a.png?slow" gives "a.png" and "?slow".
    base = name.Mid(0, question);
    options = name.Mid(question);
}

// The text after "mask=" up to the next "," or "?".
TString MaskOption(const TString& options)
{
    const char* key = "mask=";
    // The 5 is the length of "mask=", and the key must be present, which the caller checks. In
    // "?mask=m.png,slow" the key is at 1, so start is 6, end is 11 and the result is the five
    // characters "m.png".
    const int start = options.Find(key) + 5;
    int end = options.FindFirstOf(",?", start);
    if (end < 0) {
        end = options.Length();
    }
    return options.Mid(start, end - start);
}

// Reads the load options into the data's flags; true for "noalpha".
bool ApplyLoadOptions(TDxTextureData& data, const TString& options, bool& hasMask, TString& maskName)
{
    if (Contains(options, "slow") || Contains(options, "simple")) {
        data.SetFlag(TTextureData::kSlow, true);
    }
    if (Contains(options, "norotate")) {
        data.SetFlag2(TTextureData::kNoRotate, true);
    }
    bool noAlpha = false;
    // "noalpha" is tested before "alpha" because it contains that word. Both clear kAlphaFromFile,
    // which keeps Process from replacing the choice with what the decoded picture says.
    if (Contains(options, "noalpha")) {
        data.SetFlag(TTextureData::kAlpha, false);
        data.SetFlag(TTextureData::kAlphaFromFile, false);
        noAlpha = true;
    } else if (Contains(options, "alpha")) {
        data.SetFlag(TTextureData::kAlpha, true);
        data.SetFlag(TTextureData::kAlphaFromFile, false);
    }
    if (Contains(options, "mipmap")) {
        data.SetFlag(TTextureData::kMipmap, true);
    }
    // Handled after the alpha options, so a mask turns alpha back on even when "noalpha" is also
    // given. The mask named here replaces one that the data already had.
    if (Contains(options, "mask=")) {
        data.SetFlag(TTextureData::kAlpha, true);
        data.SetFlag(TTextureData::kAlphaFromFile, false);
        hasMask = true;
        maskName = MaskOption(options);
    }
    return noAlpha;
}

// False means that a mask file of a supported type could not be decoded, which fails the whole
// load. With the empty image left by other types, MergeMask copies nothing and logs the size
// mismatch.
bool DecodeMask(const TString& maskFile, TDecodedImage& mask)
{
    TImageFileFormat format;
    if (!FindImageFormat(maskFile, format) || format == TImageFileFormat::kJp2) {
        return true; // a mask of any other type stays an empty 0 x 0 image
    }
    return DecodeImageFile(format, maskFile.c_str(), mask);
}

// The picture's alpha byte of every pixel takes the mask pixel's red byte, over the
// region the two share when their sizes differ.
void MergeMask(
    TDecodedImage& picture, const TDecodedImage& mask, const TString& name, const TString& maskName)
{
    // A 100 x 50 picture with an 80 x 60 mask is merged over 80 x 50 pixels; the picture's other
    // pixels keep the alpha they had.
    const int width = std::min(picture.GetWidth(), mask.GetWidth());
    const int height = std::min(picture.GetHeight(), mask.GetHeight());
    for (int row = 0; row < height; ++row) {
        uint8_t* to = picture.GetRow(row);
        const uint8_t* from = mask.GetRow(row);
        for (int column = 0; column < width; ++column) {
            // Pixels are four bytes with red at offset 2 and alpha at offset 3, so column 5 writes
            // byte 23 of the picture row from byte 22 of the mask row.
            to[size_t(column) * 4 + 3] = from[size_t(column) * 4 + 2];
        }
    }
    if (picture.GetWidth() != mask.GetWidth() || picture.GetHeight() != mask.GetHeight()) {
        LogMessage(TString::Format(
            "ERROR: Attempting to merge two textures that don't have identical dimensions! [%s][%s]", name,
            maskName));
    }
}

// "softwaretextureculling", read on the first draw: -1 not read yet, else 0 or 1.
std::atomic<int> s_softwareCulling{-1};

// The setting is looked up once and then cached, so changing it after the first lookup has no
// effect. Threads that arrive together may each read it, which does no more than repeat the store.
bool IsSoftwareCullingOn()
{
    int culling = s_softwareCulling.load();
    if (culling < 0) {
        culling = IsSettingEnabled(TSettingKeys::kSoftwareTextureCulling) ? 1 : 0;
        s_softwareCulling.store(culling);
    }
    return culling == 1;
}

// True when the quad lies wholly outside the clip rectangle; touching it still draws.
bool IsCulled(const TRenderer& renderer, const TSpriteVertex quad[4])
{
    // Either switch is enough to turn culling on: the renderer's own or the setting.
    if (!renderer.IsCullingToClip() && !IsSoftwareCullingOn()) {
        return false;
    }
    TRect clip = renderer.GetClipRect();
    // A clip rectangle without width counts as no clipping, so nothing is culled against it.
    if (clip.right <= clip.left) {
        return false;
    }
    // The quad is compared in coordinates relative to the viewport, so the clip rectangle is
    // shifted first: with the viewport's left at 100, a clip edge at 150 becomes 50.
    const TRect& viewport = renderer.GetViewport();
    clip = TRect(clip.left - viewport.left, clip.top - viewport.top, clip.right - viewport.left,
        clip.bottom - viewport.top);
    // The test uses the box around the four corners. A rotated quad can therefore be drawn
    // although only its box, and not the quad itself, reaches the clip rectangle.
    float left = quad[0].x;
    float right = quad[0].x;
    float top = quad[0].y;
    float bottom = quad[0].y;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, quad[i].x);
        right = std::max(right, quad[i].x);
        top = std::min(top, quad[i].y);
        bottom = std::max(bottom, quad[i].y);
    }
    return float(clip.right) < left || float(clip.left) > right || float(clip.bottom) < top
        || float(clip.top) > bottom;
}

// Holds the renderer mutex, when there is a renderer, for a whole operation.
class TRendererMutexLock {
public:
    // The mutex is looked up once and remembered, so the destructor unlocks the one that was
    // locked here, or none if there was none.
    TRendererMutexLock() : m_mutex(FindRendererMutex())
    {
        if (m_mutex != nullptr) {
            m_mutex->Lock(TMutex::kWaitForever);
        }
    }
    ~TRendererMutexLock()
    {
        if (m_mutex != nullptr) {
            m_mutex->Unlock();
        }
    }
    TRendererMutexLock(const TRendererMutexLock&) = delete;
    TRendererMutexLock& operator=(const TRendererMutexLock&) = delete;

private:
    TMutex* m_mutex;
};

// Null has two meanings, told apart by registeredOther. When it is false, the name is free or held
// by an asset that is no texture, and the caller goes on to create one; when it is true, another
// kind of texture holds the name and the caller gives up.
std::shared_ptr<TSurfaceTexture> RegisteredSurface(const TString& name, bool& registeredOther)
{
    registeredOther = false;
    TAssetManager* manager = GetAssetManager();
    std::shared_ptr<TAsset> asset = manager != nullptr ? manager->FindAsset(name) : nullptr;
    if (asset == nullptr || !asset->IsKindOf(&TTexture::ClassId)) {
        return nullptr;
    }
    if (!asset->IsKindOf(&TSurfaceTexture::ClassId)) {
        registeredOther = true;
        return nullptr;
    }
    return std::static_pointer_cast<TSurfaceTexture>(asset);
}

} // namespace

VG_DEFINE_CLASS(TSurfaceTexture, TTexture);

// The data object is made with the texture, so the methods use m_data without a null check.
TSurfaceTexture::TSurfaceTexture() : m_data(new TDxTextureData())
{}

TSurfaceTexture::~TSurfaceTexture()
{
    m_data->keptPixels.clear();
    // A texture destroyed while locked would otherwise leave the renderer mutex held.
    if (IsLocked()) {
        Unlock();
    }
    // Without a file name the texture may be registered under the key made from its address. The
    // format here must stay identical to the one in Create, or the entry is not found.
    if (m_data->fileName.IsEmpty()) {
        if (TAssetManager* manager = GetAssetManager()) {
            manager->UnregisterAsset(TString::Printf(
                "%llx:tex:r", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(this))));
        }
    }
}

// ---- creation and lookup -------------------------------------------------------------------

std::shared_ptr<TTexture> TSurfaceTexture::Get(const TString& name, bool wait)
{
    // Checked before anything is created, so a name without an image file leaves no entry in the
    // registry.
    if (ResolveImageFile(name).IsEmpty()) {
        return nullptr;
    }
    bool registeredOther = false;
    // The lookup uses the name as given, options included, so "a.png" and "a.png?slow" are two
    // separate textures.
    if (std::shared_ptr<TSurfaceTexture> registered = RegisteredSurface(name, registeredOther)) {
        return registered;
    }
    if (registeredOther) {
        return nullptr;
    }
    const bool noQueue = HasOptionAfterQuestionMark(name, "noqueue");
    std::shared_ptr<TSurfaceTexture> texture = Create(name, noQueue);
    // The file name and the alpha default must be set before Load, because Process reads both. The
    // name keeps its options, which are applied again at each load.
    texture->m_data->fileName = name;
    texture->m_data->SetFlag(TTextureData::kAlphaFromFile, true);
    // With "noqueue" no load starts here, even when wait is set; the first method that needs the
    // picture loads it.
    if (!noQueue) {
        texture->Load(wait);
    }
    if (wait && texture->GetLoadState() == kLoadFailed) {
        return nullptr;
    }
    return texture;
}

std::shared_ptr<TTexture> TSurfaceTexture::GetWithMask(const TString& image, const TString& mask, bool wait)
{
    if (ResolveImageFile(image).IsEmpty() || ResolveImageFile(mask).IsEmpty()) {
        return nullptr;
    }
    // This is the same key that Get uses for a name with a "mask=" option, so "a.png" with mask
    // "b.png" and the name "a.png?mask=b.png" share one texture.
    const TString key = image + "?mask=" + mask;
    bool registeredOther = false;
    if (std::shared_ptr<TSurfaceTexture> registered = RegisteredSurface(key, registeredOther)) {
        return registered;
    }
    if (registeredOther) {
        return nullptr;
    }
    std::shared_ptr<TSurfaceTexture> texture = Create(key, false);
    texture->m_data->SetFlag(TTextureData::kAlpha, true);
    // The image and the mask are stored apart, so Process finds the mask in maskName rather than
    // in the options. kAlphaFromFile is not set here, so the picture's own alpha does not decide
    // the flag.
    texture->m_data->fileName = image;
    texture->m_data->maskName = mask;
    if (wait) {
        texture->LoadIfNotLoaded();
        if (texture->GetLoadState() == kLoadFailed) {
            return nullptr;
        }
    }
    return texture;
}

std::shared_ptr<TSurfaceTexture> TSurfaceTexture::Create(const TString& name, bool unregistered)
{
    // The constructor is private and the new object goes straight into a shared pointer, which the
    // shared_from_this calls in DrawSprite, Clear and GetSurfaceOf rely on.
    std::shared_ptr<TSurfaceTexture> texture(new TSurfaceTexture());
    if (unregistered) {
        return texture;
    }
    if (TAssetManager* manager = GetAssetManager()) {
        // The made-up key of an unnamed texture carries the whole 64-bit address, so that no
        // two live textures share one.
        const TString key = !name.IsEmpty()
            ? name
            : TString::Printf(
                "%llx:tex:r", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(texture.get())));
        manager->RegisterAsset(key, texture, false);
    }
    return texture;
}

std::shared_ptr<TTexture> TSurfaceTexture::CreateBlank(
    int width, int height, bool alpha, int usage, bool unregistered, bool clear)
{
    std::shared_ptr<TSurfaceTexture> texture = Create(TString(), unregistered);
    TDxTextureData& data = *texture->m_data;
    data.SetFlag(TTextureData::kAlpha, alpha);
    data.SetFlag2(TTextureData::kBlank, true);
    // An unlisted usage value sets none of these flags and gives an ordinary texture.
    switch (usage) {
    case kUsageRenderTarget:
        data.SetFlag(TTextureData::kRenderTarget, true);
        break;
    case kUsageDynamic:
        data.SetFlag(TTextureData::kDynamic, true);
        break;
    case kUsageSlow:
        data.SetFlag(TTextureData::kSlow, true);
        break;
    case kUsageKeepPixels:
        data.SetFlag(TTextureData::kKeepPixels, true);
        break;
    case kUsageKeepPixelsDynamic:
        data.SetFlag(TTextureData::kKeepPixels, true);
        data.SetFlag(TTextureData::kDynamic, true);
        break;
    default:
        break;
    }
    if (!data.Allocate(width, height, clear)) {
        return nullptr;
    }
    // Needs the sizes, so it follows Allocate. The loaded state comes last and keeps
    // LoadIfNotLoaded from looking for a file that a blank texture does not have.
    texture->UpdateUvScale();
    texture->OnLoaded();
    texture->SetLoadState(kLoaded);
    return texture;
}

TString TSurfaceTexture::ResolveImageFile(const TString& name)
{
    TString base;
    TString options;
    SplitAtQuestionMark(name, base, options);
    // An existing file that is not an image ends the search with an empty result; the extensions
    // are tried only when the name itself is no file.
    if (FileExists(base)) {
        for (const char* extension : kImageExtensions) {
            if (Contains(base, extension)) {
                return name;
            }
        }
        return TString();
    }
    for (const char* extension : kImageExtensions) {
        const TString candidate = base + extension;
        if (FileExists(candidate)) {
            // With only "hero.png" on disk, "hero?slow" becomes "hero.png?slow".
            return candidate + options;
        }
    }
    return TString();
}

void TSurfaceTexture::RegisterAssetCreators()
{
    for (const char* extension : {"jpg", "png", "jp2", "pvr"}) {
        // The creator does not wait, so an asset made this way may still be loading when the
        // caller receives it.
        TAssetManager::RegisterCreator(
            extension, [](const TString& name) -> std::shared_ptr<TAsset> { return Get(name, false); });
    }
}

std::shared_ptr<TSurfaceTexture> GetSurfaceOf(const std::shared_ptr<TTexture>& texture)
{
    TSurfaceTexture* surface = texture != nullptr ? GetSurfaceOf(*texture) : nullptr;
    // The result shares ownership of the storage, so it stays alive even if the proxy it was
    // reached through is released.
    return surface != nullptr ? std::static_pointer_cast<TSurfaceTexture>(surface->shared_from_this())
                              : nullptr;
}

// Climbs from proxy to parent until a surface is found. A proxy without a parent or any other kind
// of texture ends the climb with null. The raw pointer owns nothing, so the caller must keep the
// texture alive.
TSurfaceTexture* GetSurfaceOf(TTexture& texture)
{
    TTexture* current = &texture;
    while (current != nullptr) {
        if (current->IsKindOf(&TSurfaceTexture::ClassId)) {
            return static_cast<TSurfaceTexture*>(current);
        }
        if (!current->IsKindOf(&TProxyTexture::ClassId)) {
            return nullptr;
        }
        current = static_cast<TProxyTexture*>(current)->GetParent().get();
    }
    return nullptr;
}

TDeviceTexture* TSurfaceTexture::GetDeviceTexture()
{
    return m_data->GetDeviceTexture();
}

// ---- asset ---------------------------------------------------------------------------------

void TSurfaceTexture::ReleaseDeviceObjects()
{
    m_data->ReleaseDeviceObjects();
}

void TSurfaceTexture::RestoreDeviceObjects()
{
    m_data->Restore();
    // A texture that keeps its pixels, or one without a file name such as a blank one, gets only
    // the Restore call above; the others are queued to decode their file again.
    if (!m_data->HasFlag(TTextureData::kKeepPixels) && !m_data->fileName.IsEmpty()) {
        Load(false);
    }
}

// Does the actual load: options become flags, the names become files, then the picture is decoded,
// masked, checked for size and uploaded. A false result means the load failed. The names in the
// data are written back only after decoding and the size check have passed.
bool TSurfaceTexture::Process()
{
    TDxTextureData& data = *m_data;
    const TString name = data.fileName;
    const TString maskAtStart = data.maskName;
    TString maskName = data.maskName;
    bool hasMask = !maskName.IsEmpty();
    TString base;
    TString options;
    SplitAtQuestionMark(name, base, options);
    const bool noAlpha = ApplyLoadOptions(data, options, hasMask, maskName);

    // Resolved from the name without its options, so the result is a plain path that can go to the
    // decoder.
    const TString file = ResolveImageFile(base);
    if (file.IsEmpty()) {
        return false;
    }
    if (hasMask) {
        maskName = ResolveImageFile(maskName);
        if (maskName.IsEmpty()) {
            return false;
        }
    }

    if (Contains(file, ".pvr")) {
        data.fileName = name;
        data.maskName = maskName;
        return data.LoadPvr(file, maskName);
    }
    TImageFileFormat format;
    if (!FindImageFormat(file, format)) {
        return false;
    }
    if (format == TImageFileFormat::kJpeg && !hasMask) {
        // A JPEG without a mask picks up a neighbouring one by name: "photo.jpg" looks for
        // "photo.mask.png". With "noalpha" the mask is still merged into the pixels, but the alpha
        // flag stays off.
        const TString sibling = file.Mid(0, file.Find(".jpg")) + ".mask.png";
        if (FileExists(sibling)) {
            maskName = sibling;
            hasMask = true;
            if (!noAlpha) {
                data.SetFlag(TTextureData::kAlpha, true);
            }
        }
    }

    TDecodedImage picture;
    if (!DecodeImageFile(format, file.c_str(), picture)) {
        return false;
    }
    // A JPEG has no alpha of its own: its alpha comes from a mask or stays as set.
    if (format != TImageFileFormat::kJpeg && data.HasFlag(TTextureData::kAlphaFromFile)) {
        // Runs only while no option has settled the alpha, since those options clear
        // kAlphaFromFile.
        data.SetFlag(TTextureData::kAlpha, picture.HasAlpha());
    }
    // A JPEG 2000 picture keeps its pixels in memory, so RestoreDeviceObjects does not decode the
    // file again.
    if (format == TImageFileFormat::kJp2) {
        data.SetFlag(TTextureData::kKeepPixels, true);
    }

    if (hasMask) {
        TDecodedImage mask;
        if (!DecodeMask(maskName, mask)) {
            return false;
        }
        MergeMask(picture, mask, name, maskAtStart);
    }

    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    const int maxSide = int(GetMaxTextureSize());
    // One side over the limit is enough to fail. With the auto-slow setting the picture loads as a
    // slow texture instead, which DrawSprite never draws.
    if ((width > maxSide || height > maxSide) && !data.HasFlag(TTextureData::kSlow)) {
        if (!IsSettingEnabled(TSettingKeys::kAutoSlow)) {
            return false;
        }
        data.SetFlag(TTextureData::kSlow, true);
    }

    data.fileName = name;
    data.maskName = maskName;
    // The one picture named by this setting, compared without options, gets square storage of a
    // fixed side instead of storage of its own size.
    const bool allocated = GetSetting(TSettingKeys::kHugePicture, "") == base
        ? data.Allocate(TSettingKeys::kHugePictureSide, TSettingKeys::kHugePictureSide, false)
        : data.Allocate(width, height, false);
    // The picture size is recorded apart from the storage size, because the two can differ;
    // UpdateUvScale turns the difference into texture coordinates.
    data.imageWidth = width;
    data.imageHeight = height;
    if (allocated) {
        data.Upload(width, height, picture.GetWords());
        if (data.HasFlag(TTextureData::kKeepPixels)) {
            // The kept copy is packed, width times height words without row padding. The product
            // is taken in size_t so that a large picture does not overflow int.
            data.keptPixels.assign(picture.GetWords(), picture.GetWords() + size_t(width) * size_t(height));
        }
    }
    UpdateUvScale();
    OnLoaded();
    return true;
}

// Works out which part of the storage the picture covers: 300 x 200 in 512 x 256 gives 300/512 =
// 0.586 and 200/256 = 0.781. A storage side of zero gives 0 instead of a division by zero. When
// the picture fills the storage the extents are left alone, since GetUvRect then does not report
// them.
void TSurfaceTexture::UpdateUvScale()
{
    TDxTextureData& data = *m_data;
    const bool fills = data.imageWidth == data.textureWidth && data.imageHeight == data.textureHeight;
    data.SetFlag(TTextureData::kUvScaled, !fills);
    if (!fills) {
        data.uvExtent[0] = data.textureWidth != 0 ? float(data.imageWidth) / float(data.textureWidth) : 0.0f;
        data.uvExtent[1]
            = data.textureHeight != 0 ? float(data.imageHeight) / float(data.textureHeight) : 0.0f;
    }
}

void TSurfaceTexture::PreLoad()
{
    if (GetLoadState() == kLoaded) {
        m_data->PreLoad();
    }
}

bool TSurfaceTexture::PreLoadPart(std::size_t bytes)
{
    // The state is tested first, so the data is left alone while a load may still be filling it.
    return GetLoadState() != kLoaded || m_data->PreLoadPart(bytes);
}

// Acts only on a texture whose load has not been started. A failed one is not tried again, so
// callers must still cope with a texture that has no picture.
void TSurfaceTexture::LoadIfNotLoaded()
{
    if (GetLoadState() == kNotLoaded) {
        LoadAndWait();
    }
}

// ---- drawing and pixels --------------------------------------------------------------------

void TSurfaceTexture::DrawSprite(const TDrawSpec& spec)
{
    // Must come before the slow test below, because loading can itself make the texture slow.
    LoadIfNotLoaded();
    TRenderer* renderer = FindRenderer();
    if (renderer == nullptr || !renderer->IsIn2d() || m_data->HasFlag(TTextureData::kSlow)) {
        return;
    }
    TVec2 corners[4];
    TVec2 uv[2];
    GetQuad(spec, corners, uv);
    const float uvRect[4] = {uv[0].x, uv[0].y, uv[1].x, uv[1].y};
    TSpriteVertex quad[4];
    BuildSpriteQuad(quad, corners, uvRect, spec.alpha, spec.color);
    // Culling comes before any change to the effect, so a culled sprite leaves the effect's
    // texture and blend mode as they were.
    if (IsCulled(*renderer, quad)) {
        return;
    }

    const std::shared_ptr<TEffect> effect = renderer->Get2dEffect();
    // Only a basic effect is given this texture; with any other effect the quad is drawn with
    // whatever that effect already has set.
    if (effect != nullptr && effect->IsKindOf(&TBasicEffect::ClassId)) {
        static_cast<TBasicEffect&>(*effect).SetTexture(
            std::static_pointer_cast<TTexture>(shared_from_this()));
    }
    // A blend mode of -1 keeps the effect's own. Any other value applies to this one draw and is
    // put back afterwards, so that it does not carry over to the next sprite.
    const bool ownBlendMode = spec.blendMode != -1 && effect != nullptr;
    const int32_t savedBlendMode = effect != nullptr ? effect->GetBlendMode() : 0;
    if (ownBlendMode) {
        effect->SetBlendMode(spec.blendMode);
    }
    // As a fan, the four vertices form the triangles 0-1-2 and 0-2-3, so the corners have to run
    // around the quad in order.
    renderer->DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(quad, 4));
    if (ownBlendMode) {
        effect->SetBlendMode(savedBlendMode);
    }
}

void TSurfaceTexture::CopyTo(int32_t x, int32_t y, const TRect* source, std::shared_ptr<TTexture> destination)
{
    LoadIfNotLoaded();
    TRendererMutexLock lock;
    const std::shared_ptr<TSurfaceTexture> storage = GetSurfaceOf(destination);
    if (storage == nullptr) {
        return;
    }
    TRenderer* renderer = FindRenderer();
    if (renderer != nullptr && renderer->IsInDrawBlock() && TThread::GetCurrentThreadNumber() == 0) {
        return;
    }
    TRect area(0, 0, int32_t(GetWidth()), int32_t(GetHeight()));
    if (source != nullptr) {
        // A requested rectangle is cut to the picture, so the copy does not read outside it.
        area = TRect(std::max(source->left, 0), std::max(source->top, 0),
            std::min(source->right, m_data->imageWidth.load()),
            std::min(source->bottom, m_data->imageHeight.load()));
    }
    // A negative target position skips the part that would fall outside: x = -10 with a source
    // from 0 to 100 copies from column 10 to x = 0.
    if (x < 0) {
        area.left -= x;
        x = 0;
    }
    if (y < 0) {
        area.top -= y;
        y = 0;
    }
    const int32_t destinationWidth = int32_t(destination->GetWidth());
    const int32_t destinationHeight = int32_t(destination->GetHeight());
    // The right and bottom edges are cut to the destination. At x = 40 in a destination 64 wide, a
    // source from 0 to 100 ends at 64 - 40 + 0 = 24.
    if (area.right - area.left + x > destinationWidth) {
        area.right = destinationWidth - x + area.left;
    }
    if (area.bottom - area.top + y > destinationHeight) {
        area.bottom = destinationHeight - y + area.top;
    }
    m_data->CopyTo(x, y, &area, storage);
}

bool TSurfaceTexture::Lock(uint32_t*& pixels, uint32_t& pitch, int mode)
{
    // Locks do not nest: a second Lock on a locked texture fails at once instead of waiting.
    if (IsLocked()) {
        return false;
    }
    // Only the main thread loads on demand here; another thread locks whatever the data holds at
    // that moment.
    if (TThread::GetCurrentThreadNumber() == 0) {
        LoadIfNotLoaded();
    }
    if (m_data->HasFlag(TTextureData::kRenderTarget) && mode != kLockReadOnly) {
        return false;
    }
    // Taken before the data is locked and, on success, still held on return. The failure path
    // below must release it, since the caller will not call Unlock.
    TMutex* mutex = FindRendererMutex();
    if (mutex != nullptr) {
        mutex->Lock(TMutex::kWaitForever);
    }
    const bool locked = m_data->Lock(pixels, pitch, mode);
    m_data->SetFlag2(TTextureData::kLocked, locked);
    if (!locked) {
        if (mutex != nullptr) {
            mutex->Unlock();
        }
        return false;
    }
    // Remembered so that Unlock releases this same mutex without looking it up again.
    m_lockMutex = mutex;
    return true;
}

void TSurfaceTexture::Unlock()
{
    // An Unlock without a lock does nothing, so the mutex is not released twice.
    if (!IsLocked()) {
        return;
    }
    m_data->SetFlag2(TTextureData::kLocked, false);
    m_data->Unlock();
    // The member is cleared while the mutex is still held, because another thread may lock the
    // texture and set it as soon as the mutex is free. For the same reason the pixels are unlocked
    // before the mutex.
    TMutex* mutex = m_lockMutex;
    m_lockMutex = nullptr;
    if (mutex != nullptr) {
        mutex->Unlock();
    }
}

bool TSurfaceTexture::IsLocked() const
{
    return m_data->HasFlag2(TTextureData::kLocked);
}

uint32_t TSurfaceTexture::GetWidth()
{
    // Zero stands for a size not known yet and triggers the load; a known size is returned without
    // one. After a failed load the result can still be 0.
    if (m_data->imageWidth.load() == 0) {
        LoadIfNotLoaded();
    }
    return uint32_t(std::max(m_data->imageWidth.load(), 0));
}

uint32_t TSurfaceTexture::GetHeight()
{
    if (m_data->imageHeight.load() == 0) {
        LoadIfNotLoaded();
    }
    return uint32_t(std::max(m_data->imageHeight.load(), 0));
}

TString TSurfaceTexture::GetFileName()
{
    return m_data->fileName;
}

bool TSurfaceTexture::IsSlow()
{
    // Loaded first because the options and the size check in Process can both set the flag.
    LoadIfNotLoaded();
    return m_data->HasFlag(TTextureData::kSlow);
}

bool TSurfaceTexture::IsRenderTarget()
{
    return m_data->HasFlag(TTextureData::kRenderTarget);
}

bool TSurfaceTexture::HasAlpha()
{
    LoadIfNotLoaded();
    return m_data->HasFlag(TTextureData::kAlpha);
}

void TSurfaceTexture::Clear()
{
    LoadIfNotLoaded();
    if (!m_data->HasFlag(TTextureData::kRenderTarget)) {
        m_data->Clear();
        return;
    }
    if (TRenderer* renderer = FindRenderer()) {
        // A render target is cleared by a fill with transparent black over its whole storage, not
        // just the picture area. Without a renderer nothing happens.
        renderer->FillRect(TRect(0, 0, m_data->textureWidth, m_data->textureHeight), TColor(0, 0, 0, 0),
            std::static_pointer_cast<TTexture>(shared_from_this()));
    }
}

bool TSurfaceTexture::Save(const TString& path, float quality)
{
    // Held across loading, locking and writing the file. Lock takes the renderer mutex again
    // inside this scope, so that mutex must let its owner lock it more than once.
    TRendererMutexLock lock;
    LoadIfNotLoaded();
    const bool jpeg = Contains(path, ".jpg");
    if (!jpeg && !Contains(path, ".png")) {
        LogMessage("TSurfaceTexture::Save only supports .jpg and .png files");
        return false;
    }
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    if (!Lock(pixels, pitch, kLockReadOnly)) {
        return false;
    }
    const int width = int(GetWidth());
    const int height = int(GetHeight());
    // The pitch counts 32-bit pixels while the codecs take bytes: a pitch of 512 becomes a stride
    // of 2048.
    const int stride = int(pitch * 4);
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(pixels);
    const bool saved = jpeg ? SaveJpegImage(path.c_str(), quality, width, height, stride, bytes)
                            : SavePngImage(path.c_str(), bytes, width, height, stride);
    // Reached whether or not the file was written, so a failed save does not leave the texture
    // locked.
    Unlock();
    return saved;
}

bool TSurfaceTexture::IsNoRotate()
{
    return m_data->HasFlag2(TTextureData::kNoRotate);
}

bool TSurfaceTexture::GetUvRect(float uvRect[4], bool& rotated)
{
    // False means the picture fills its storage; uvRect and rotated are then left untouched, so
    // the caller must not read them.
    if (!m_data->HasFlag(TTextureData::kUvScaled)) {
        return false;
    }
    rotated = false;
    uvRect[0] = m_data->uvOrigin[0];
    uvRect[1] = m_data->uvOrigin[1];
    uvRect[2] = m_data->uvExtent[0];
    uvRect[3] = m_data->uvExtent[1];
    return true;
}

void TSurfaceTexture::GetTextureSize(uint32_t& width, uint32_t& height)
{
    LoadIfNotLoaded();
    width = uint32_t(std::max(m_data->textureWidth, 0));
    height = uint32_t(std::max(m_data->textureHeight, 0));
}

} // namespace Velt
