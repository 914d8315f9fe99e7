/*
 * Manages the device texture behind a picture: it picks the pixel formats, creates the texture,
 * moves pixels in and out, and rebuilds it after a device loss. ChooseTextureFormats has to run
 * before Allocate, which reads the formats it stored. Pixel access goes through Lock and Unlock,
 * which show the caller 32-bit pixels whatever the device format is, with a system-memory copy in
 * between where the format differs. Clear and CopyTo are built on that pair. ReleaseDeviceObjects
 * drops the device side, and Restore recreates it from the remembered size and any kept pixels.
 */
#include "core/graphics/TDxTextureData.h"

#include "core/foundation/Log.h"
#include "core/foundation/TMutex.h"
#include "core/foundation/TPlatform.h"
#include "core/graphics/RendererAccess.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TLoader.h"
#include "core/graphics/device/PixelFormats.h"
#include "core/graphics/device/TDeviceSurface.h"
#include "core/graphics/device/TDeviceTexture.h"
#include "core/graphics/device/TRenderDevice.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace Velt {

namespace {

// Shared by all textures and unknown until ChooseTextureFormats stores them; atomic, so that a
// thread can read one while another stores it.
std::atomic<TDeviceFormat> s_alphaFormat{TDeviceFormat::kUnknown};
std::atomic<TDeviceFormat> s_renderTargetFormat{TDeviceFormat::kUnknown};
std::atomic<TDeviceFormat> s_opaqueFormat{TDeviceFormat::kUnknown};

// The order is the preference: FirstAccepted stops at the first format the device takes, so the
// 8-bit-per-channel formats win over the 16-bit ones.
const TDeviceFormat kAlphaCandidates[]
    = {TDeviceFormat::kA8R8G8B8, TDeviceFormat::kA8B8G8R8, TDeviceFormat::kA1R5G5B5, TDeviceFormat::kA4R4G4B4,
        TDeviceFormat::kA8R3G3B2, TDeviceFormat::kA2B10G10R10, TDeviceFormat::kA2R10G10B10};
const TDeviceFormat kOpaqueCandidates[] = {TDeviceFormat::kX8R8G8B8, TDeviceFormat::kX8B8G8R8,
    TDeviceFormat::kR8G8B8, TDeviceFormat::kR5G6B5, TDeviceFormat::kX1R5G5B5, TDeviceFormat::kX4R4G4B4};

template <std::size_t count>
TDeviceFormat FirstAccepted(
    const TDxTextureData::TFormatCheck& accepts, const TDeviceFormat (&candidates)[count], uint32_t usage)
{
    for (TDeviceFormat format : candidates) {
        if (accepts(format, usage)) {
            return format;
        }
    }
    return TDeviceFormat::kUnknown;
}

struct TChosenFormats {
    TDeviceFormat alpha;
    TDeviceFormat renderTarget;
    TDeviceFormat opaque;

    bool IsComplete() const
    {
        return alpha != TDeviceFormat::kUnknown && renderTarget != TDeviceFormat::kUnknown
            && opaque != TDeviceFormat::kUnknown;
    }
};

TChosenFormats FindFormats(const TDxTextureData::TFormatCheck& accepts)
{
    // Render targets draw on the alpha list too, but are asked for with their own usage, so the
    // device may settle on a different format for them.
    return {FirstAccepted(accepts, kAlphaCandidates, 0),
        FirstAccepted(accepts, kAlphaCandidates, kUsageRenderTarget),
        FirstAccepted(accepts, kOpaqueCandidates, 0)};
}

int32_t NextPowerOfTwo(int32_t side)
{
    // Counting in 64 bits lets the doubling pass the 32-bit range without overflow. A side of 300
    // gives 512, and a side of 0 or 1 gives 2, the smallest result.
    int64_t power = 2;
    while (power < side) {
        power *= 2;
    }
    return int32_t(std::min<int64_t>(power, INT32_MAX));
}

void ReportFailure(HRESULT result, int line)
{
    // The host hears of exhausted video memory before the line is logged.
    if (result == D3DERR_OUTOFVIDEOMEMORY) {
        if (TPlatform* platform = TPlatform::GetInstance()) {
            platform->OnOutOfVideoMemory();
        }
    }
    LogMessage(TString::Format("DX Error: %s (0x%x), File %s, Line %d", GetDxErrorText(result),
        uint32_t(result), "dxtexturedata", line));
}

// Logs a failed device call; true when it succeeded.
bool Check(HRESULT result, int line)
{
    if (Succeeded(result)) {
        return true;
    }
    ReportFailure(result, line);
    return false;
}

// Holds the renderer mutex for a device operation. With the loader rule the operation is
// refused on the loader thread while the loader discards its work.
class TDeviceAccess {
public:
    // The mutex must let its owner lock it again, since these objects nest: Unlock holds one while
    // it calls Upload, which holds another while it calls UploadPixels. Where no renderer mutex is
    // found, the operation runs without locking.
    explicit TDeviceAccess(bool loaderRule) : m_mutex(FindRendererMutex())
    {
        if (m_mutex != nullptr) {
            m_mutex->Lock(TMutex::kWaitForever);
        }
        // Asked once the mutex is held, so time spent waiting cannot make the answer stale. A
        // refused access still holds the mutex until it is destroyed.
        m_refused = loaderRule && TLoader::IsDiscardingOnLoaderThread();
    }
    ~TDeviceAccess()
    {
        if (m_mutex != nullptr) {
            m_mutex->Unlock();
        }
    }
    TDeviceAccess(const TDeviceAccess&) = delete;
    TDeviceAccess& operator=(const TDeviceAccess&) = delete;

    bool IsRefused() const { return m_refused; }

private:
    TMutex* m_mutex;
    bool m_refused = false;
};

constexpr bool kLoaderRule = true;
constexpr bool kNoLoaderRule = false;

} // namespace

TDxTextureData::~TDxTextureData()
{
    FreeLockCopy();
    ReleaseDeviceObjects();
}

bool TDxTextureData::ChooseTextureFormats(const TRenderDevice& device)
{
    const TChosenFormats chosen = FindFormats(
        [&device](TDeviceFormat format, uint32_t usage) { return device.CheckTextureFormat(format, usage); });
    // The formats are stored even when the set is incomplete; the result tells the caller that at
    // least one of them is unknown.
    s_alphaFormat = chosen.alpha;
    s_renderTargetFormat = chosen.renderTarget;
    s_opaqueFormat = chosen.opaque;
    return chosen.IsComplete();
}

bool TDxTextureData::HasTextureFormats(const TFormatCheck& accepts)
{
    // Runs the same search as ChooseTextureFormats but leaves the stored formats alone.
    return FindFormats(accepts).IsComplete();
}

TDeviceFormat TDxTextureData::GetAlphaFormat()
{
    return s_alphaFormat;
}

TDeviceFormat TDxTextureData::GetRenderTargetFormat()
{
    return s_renderTargetFormat;
}

TDeviceFormat TDxTextureData::GetOpaqueFormat()
{
    return s_opaqueFormat;
}

void TDxTextureData::ComputeTextureSize(const TDeviceCaps& caps, bool slow, int32_t width, int32_t height,
    int32_t& textureWidth, int32_t& textureHeight)
{
    textureWidth = width;
    textureHeight = height;
    // Slow textures go to the scratch pool, which Direct3D does not bind to the device's size
    // limits, so they keep the picture's exact size.
    if (slow) {
        return;
    }
    if (caps.powerOfTwoTexturesOnly) {
        textureWidth = NextPowerOfTwo(width);
        textureHeight = NextPowerOfTwo(height);
    }
    // Squaring comes after the rounding, so the larger side is already a power of two where that
    // is required: 300 by 200 becomes 512 by 256, then 512 by 512.
    if (caps.squareTexturesOnly && textureWidth != textureHeight) {
        textureWidth = textureHeight = std::max(textureWidth, textureHeight);
    }
}

bool TDxTextureData::Allocate(int32_t width, int32_t height, bool clear)
{
    // The size is recorded before the device is looked at, because Restore allocates from these
    // values when the device was away.
    imageWidth = width;
    imageHeight = height;
    TDeviceCaps caps;
    TRenderDevice* device = FindRenderDevice();
    if (device != nullptr) {
        device->GetCaps(caps);
    }
    ComputeTextureSize(caps, HasFlag(kSlow), width, height, textureWidth, textureHeight);
    if (device == nullptr || !IsRenderDeviceAvailable()) {
        return true; // Restore makes the texture once the device is back
    }

    const bool renderTarget = HasFlag(kRenderTarget);
    const bool dynamic = HasFlag(kDynamic);
    // The render-target flag outranks the alpha flag, and a texture with neither gets the opaque
    // format.
    const TDeviceFormat format = renderTarget ? GetRenderTargetFormat()
        : HasFlag(kAlpha)                     ? GetAlphaFormat()
                                              : GetOpaqueFormat();
    uint32_t usage = renderTarget ? kUsageRenderTarget : dynamic ? kUsageDynamic : 0;
    if (HasFlag(kMipmap)) {
        usage |= kUsageAutoGenMipmap;
    }
    // Direct3D 9 takes neither render targets nor dynamic textures in the managed pool. The
    // default pool they use instead has to be released before a device reset.
    const TDevicePool pool = HasFlag(kSlow) ? TDevicePool::kScratch
        : renderTarget || dynamic           ? TDevicePool::kDefault
                                            : TDevicePool::kManaged;
    // Zero asks the device for the whole mipmap chain.
    const uint32_t levels = HasFlag(kMipmap) ? 0 : 1;
    {
        TDeviceAccess access(kNoLoaderRule);
        std::shared_ptr<TDeviceTexture> texture;
        if (!Check(device->CreateTexture(
                       uint32_t(textureWidth), uint32_t(textureHeight), levels, usage, format, pool, texture),
                __LINE__)) {
            return false;
        }
        m_texture = std::move(texture);
        // The old readback surface has the size and format of the replaced texture;
        // LockRenderTarget makes a fitting one when it is next needed.
        m_readbackSurface.reset();
        m_levelCount = m_texture->GetLevelCount();
    }
    // Render targets are left out because a lock on them reaches a copy and cannot write back.
    if (clear && !renderTarget) {
        Clear();
    }
    return true;
}

bool TDxTextureData::Upload(int32_t width, int32_t height, const uint32_t* pixels)
{
    TDeviceAccess access(kNoLoaderRule);
    if (m_texture == nullptr) {
        return false;
    }
    return UploadPixels(*m_texture, width, height, HasFlag(kAlpha), HasFlag(kDynamic), pixels);
}

bool TDxTextureData::UploadPixels(
    TDeviceTexture& texture, int32_t width, int32_t height, bool alpha, bool discard, const uint32_t* pixels)
{
    TDeviceAccess access(kLoaderRule);
    // Returning before the lock leaves the texture as it was when the loader is discarding or the
    // input is unusable.
    if (access.IsRefused() || pixels == nullptr || width < 0 || height < 0) {
        return false;
    }
    TLockedRect locked;
    if (!Check(texture.LockRect(0, locked, nullptr, discard ? kLockDiscard : 0), __LINE__)) {
        return false;
    }
    TSurfaceDesc desc;
    Check(texture.GetLevelDesc(0, desc), __LINE__);
    const bool converted = ConvertPixels(locked, desc, uint32_t(width), uint32_t(height), alpha, pixels);
    // Unlocked even when the conversion failed, since a texture left locked would refuse the next
    // lock.
    Check(texture.UnlockRect(0), __LINE__);
    return converted;
}

std::shared_ptr<TDeviceSurface> TDxTextureData::GetSurface()
{
    if (m_texture == nullptr) {
        return nullptr;
    }
    std::shared_ptr<TDeviceSurface> surface;
    if (!Check(m_texture->GetSurfaceLevel(0, surface), __LINE__)) {
        return nullptr;
    }
    return surface;
}

// On success the caller must call Unlock before locking again. The pitch is counted in pixels, not
// bytes, and the pointer leads either into the device's memory or into the lock copy, depending on
// the format.
bool TDxTextureData::Lock(uint32_t*& pixels, uint32_t& pitch, int mode)
{
    TDeviceAccess access(kNoLoaderRule);
    if (m_texture == nullptr) {
        return false;
    }
    // Reset on each lock, because Unlock reads it to decide whether a copy is written back.
    m_readOnlyLock = false;
    TSurfaceDesc desc;
    if (!Check(m_texture->GetLevelDesc(0, desc), __LINE__)) {
        return false;
    }
    m_lockWidth = desc.width;
    m_lockHeight = desc.height;
    if (HasFlag(kRenderTarget)) {
        return LockRenderTarget(desc, pixels, pitch);
    }
    return LockTexture(desc, mode, pixels, pitch);
}

bool TDxTextureData::LockTexture(const TSurfaceDesc& desc, int mode, uint32_t*& pixels, uint32_t& pitch)
{
    uint32_t lockFlags = 0;
    switch (mode) {
    case kLockReadWrite:
        break;
    case kLockReadOnly:
        lockFlags = kLockReadOnly;
        m_readOnlyLock = true;
        break;
    case kLockWriteAll:
        // Direct3D allows discarding on dynamic textures alone; other textures get a plain lock.
        lockFlags = HasFlag(kDynamic) ? kLockDiscard : 0;
        break;
    default:
        return false;
    }
    TLockedRect locked;
    if (!Check(m_texture->LockRect(0, locked, nullptr, lockFlags), __LINE__)) {
        return false;
    }
    if (desc.format == TDeviceFormat::kA8R8G8B8) {
        pixels = static_cast<uint32_t*>(locked.bits);
        // The device gives the pitch in bytes: 2048 bytes make 512 pixels of four bytes each.
        pitch = uint32_t(locked.pitch) / 4;
        return true;
    }
    // The caller works on the 32-bit copy, so the texture itself is released at once. For
    // kLockWriteAll the copy starts as zeros rather than the old picture, and whatever the caller
    // leaves unwritten reaches the texture as zero.
    const bool filled = FillLockCopy(desc, locked, mode != kLockWriteAll);
    Check(m_texture->UnlockRect(0), __LINE__);
    if (!filled) {
        return false;
    }
    pixels = m_lockCopy.data();
    pitch = desc.width;
    return true;
}

// The target's pixels are read through a system-memory copy. Such a lock is always
// read-only: the copy has no way back into the render target.
bool TDxTextureData::LockRenderTarget(const TSurfaceDesc& desc, uint32_t*& pixels, uint32_t& pitch)
{
    m_readOnlyLock = true;
    TRenderDevice* device = FindRenderDevice();
    if (device == nullptr) {
        return false;
    }
    std::shared_ptr<TDeviceSurface> target;
    if (!Check(m_texture->GetSurfaceLevel(0, target), __LINE__)) {
        return false;
    }
    // Made on the first lock and kept for later ones, until Allocate or ReleaseDeviceObjects drops
    // it.
    if (m_readbackSurface == nullptr && !MakeReadbackSurface(*device, desc)) {
        return false;
    }
    // Direct3D needs both surfaces to agree in size and format, which is why the readback surface
    // is made from the target's own description.
    if (!Check(device->GetRenderTargetData(*target, *m_readbackSurface), __LINE__)) {
        return false;
    }
    TDeviceAccess access(kLoaderRule);
    if (access.IsRefused()) {
        return false;
    }
    TLockedRect locked;
    if (!Check(m_readbackSurface->LockRect(locked, nullptr, 0), __LINE__)) {
        return false;
    }
    if (desc.format == TDeviceFormat::kA8R8G8B8) {
        pixels = static_cast<uint32_t*>(locked.bits);
        pitch = uint32_t(locked.pitch) / 4;
        return true;
    }
    const bool filled = FillLockCopy(desc, locked, true);
    // The surface is finished with here; Unlock then sees the lock copy first and does not unlock
    // the surface a second time.
    Check(m_readbackSurface->UnlockRect(), __LINE__);
    if (!filled) {
        return false;
    }
    pixels = m_lockCopy.data();
    pitch = desc.width;
    return true;
}

bool TDxTextureData::MakeReadbackSurface(TRenderDevice& device, const TSurfaceDesc& desc)
{
    std::shared_ptr<TDeviceSurface> surface;
    if (!Check(device.CreateOffscreenPlainSurface(
                   desc.width, desc.height, desc.format, TDevicePool::kSystemMemory, surface),
            __LINE__)) {
        return false;
    }
    TLockedRect locked;
    if (Check(surface->LockRect(locked, nullptr, 0), __LINE__)) {
        // The pitch can be wider than a row of pixels, so pitch times height covers the padding as
        // well.
        std::memset(locked.bits, 0, std::size_t(locked.pitch) * desc.height);
        Check(surface->UnlockRect(), __LINE__);
    }
    m_readbackSurface = std::move(surface);
    return true;
}

bool TDxTextureData::FillLockCopy(const TSurfaceDesc& desc, const TLockedRect& locked, bool extract)
{
    m_lockCopy.assign(std::size_t(desc.width) * desc.height, 0);
    // Marks the lock as going through the copy, which is how Unlock tells it from a direct one. A
    // failed extraction clears the mark again.
    m_hasLockCopy = true;
    if (extract
        && !ExtractSurface(desc, desc.width, desc.height, HasFlag(kAlpha), m_lockCopy.data(), locked)) {
        FreeLockCopy();
        return false;
    }
    return true;
}

void TDxTextureData::FreeLockCopy()
{
    m_lockCopy.clear();
    // Clearing alone keeps the capacity; this asks for the memory back, which for a large texture
    // is considerable.
    m_lockCopy.shrink_to_fit();
    m_hasLockCopy = false;
}

void TDxTextureData::Unlock()
{
    TDeviceAccess access(kNoLoaderRule);
    // The order of the tests matters: a lock copy means that the device object was already
    // unlocked, and a readback surface means that the lock was on it and not on the texture.
    if (m_hasLockCopy) {
        if (!m_readOnlyLock) {
            // Converts the edited copy back into the device format. A read-only copy is thrown
            // away without this step.
            Upload(int32_t(m_lockWidth), int32_t(m_lockHeight), m_lockCopy.data());
        }
        FreeLockCopy();
    } else if (m_readbackSurface != nullptr) {
        Check(m_readbackSurface->UnlockRect(), __LINE__);
    } else if (m_texture != nullptr) {
        Check(m_texture->UnlockRect(0), __LINE__);
    }
}

void TDxTextureData::CopyTo(int32_t x, int32_t y, const TRect* source, std::shared_ptr<TTexture> destination)
{
    TDeviceAccess access(kLoaderRule);
    if (access.IsRefused() || destination == nullptr) {
        return;
    }
    // The caller clips; the copy still stays inside both pictures.
    const int32_t destinationWidth = int32_t(destination->GetWidth());
    const int32_t destinationHeight = int32_t(destination->GetHeight());
    uint32_t* from = nullptr;
    uint32_t fromPitch = 0;
    if (!Lock(from, fromPitch, kLockReadOnly)) {
        return;
    }
    uint32_t* to = nullptr;
    uint32_t toPitch = 0;
    if (!destination->Lock(to, toPitch, TTexture::kLockReadWrite)) {
        // The source is already locked at this point and has to be released on this way out too.
        Unlock();
        return;
    }
    // Without a source rectangle the whole picture is copied, not the padding that a rounded-up
    // texture has around it.
    const TRect area = source != nullptr ? *source : TRect(0, 0, imageWidth, imageHeight);
    for (int32_t row = std::max(area.top, 0); row < std::min(area.bottom, int32_t(m_lockHeight)); ++row) {
        const int32_t targetRow = row + y - area.top;
        if (targetRow < 0 || targetRow >= destinationHeight) {
            continue;
        }
        for (int32_t column = std::max(area.left, 0); column < std::min(area.right, int32_t(m_lockWidth));
             ++column) {
            // The area's top left corner lands on x, y: with a left edge of 10 and an x of 100,
            // source column 12 goes to column 102. Targets outside the destination picture are
            // skipped pixel by pixel.
            const int32_t targetColumn = column + x - area.left;
            if (targetColumn < 0 || targetColumn >= destinationWidth) {
                continue;
            }
            to[std::size_t(targetRow) * toPitch + std::size_t(targetColumn)]
                = from[std::size_t(row) * fromPitch + std::size_t(column)];
        }
    }
    destination->Unlock();
    Unlock();
}

void TDxTextureData::Clear()
{
    TDeviceAccess access(kLoaderRule);
    if (access.IsRefused() || m_texture == nullptr || HasFlag(kRenderTarget)) {
        return;
    }
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    if (!Lock(pixels, pitch, kLockWriteAll)) {
        LogMessage("TDxTextureData::Clear failed to lock");
        return;
    }
    // Negative sizes are raised to 0 before the cast, as -1 would turn into 4294967295. A 300 by
    // 200 picture in a 512 by 256 texture has 200 rows of 300 pixels cleared.
    const uint32_t rows = std::min(uint32_t(std::max(imageHeight.load(), 0)), m_lockHeight);
    const uint32_t columns = std::min(uint32_t(std::max(imageWidth.load(), 0)), m_lockWidth);
    for (uint32_t row = 0; row < rows; ++row) {
        // Cleared row by row because the pitch may exceed the picture's width; four bytes make one
        // pixel.
        std::memset(pixels + std::size_t(row) * pitch, 0, std::size_t(columns) * 4);
    }
    Unlock();
}

void TDxTextureData::ReleaseDeviceObjects()
{
    m_texture.reset();
    // Goes together with the texture, whose size and format it copies.
    m_readbackSurface.reset();
}

void TDxTextureData::Restore()
{
    if (!fileName.IsEmpty() && !HasFlag(kKeepPixels)) {
        return; // the surface texture reads its file again
    }
    if (m_texture == nullptr && !Allocate(imageWidth, imageHeight, true)) {
        LogMessage(TString::Format("TDxTextureData::Restore: Failed to restore %dx%d texture (%d,%d)",
            imageWidth.load(), imageHeight.load(), textureWidth, textureHeight));
        ReportRenderFailure("texture:create");
        return;
    }
    const std::size_t pictureSize
        = std::size_t(std::max(imageWidth.load(), 0)) * std::size_t(std::max(imageHeight.load(), 0));
    // The texture can still be null here, since Allocate also returns true while the device is
    // away. The size test keeps the upload from reading past the end of the kept pixels.
    if (HasFlag(kKeepPixels) && !keptPixels.empty() && keptPixels.size() >= pictureSize
        && m_texture != nullptr) {
        UploadPixels(
            *m_texture, imageWidth, imageHeight, HasFlag(kAlpha), HasFlag(kDynamic), keptPixels.data());
    }
}

bool TDxTextureData::PreLoadPart(std::size_t bytes)
{
    TDeviceAccess access(kNoLoaderRule);
    // Without a texture there is nothing to load, and the answer is true.
    return m_texture == nullptr || m_texture->PreLoadPart(bytes);
}

void TDxTextureData::PreLoad()
{
    TDeviceAccess access(kNoLoaderRule);
    if (m_texture != nullptr) {
        m_texture->PreLoad();
    }
}

} // namespace Velt
