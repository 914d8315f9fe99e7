// The back end's render targets, the end-of-scene screen capture, rectangle fills and the
// hardware cursor. They change the core's target rectangle, viewport and wanted state and
// drive the front end's blocks, so they are members of TRendererImpl.
#include "core/graphics/TRendererImpl.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor32.h"
#include "core/graphics/SpriteQuad.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/device/TDeviceSurface.h"
#include "core/graphics/device/TDeviceTexture.h"
#include "core/graphics/device/TRenderDevice.h"
#include "core/graphics/device/TRendererHost.h"
#include "core/graphics/effects/RenderModes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Velt {

namespace {

// Both accepted layouts keep a pixel in one 32-bit word with eight bits a channel, which is what
// lets the copy loops below treat a pixel as a uint32_t. Any other format is refused before a
// pixel is touched.
bool IsThirtyTwoBit(TDeviceFormat format)
{
    return format == TDeviceFormat::kA8R8G8B8 || format == TDeviceFormat::kX8R8G8B8;
}

// The top-left width x height pixels of a locked 32-bit surface as opaque engine pixels.
bool CopyOpaquePixels(
    const TLockedRect& from, TDeviceFormat format, uint32_t width, uint32_t height, uint32_t* pixels)
{
    if (!IsThirtyTwoBit(format) || from.bits == nullptr) {
        LogMessage("The screen capture reads 32-bit back buffers only");
        return false;
    }
    for (uint32_t row = 0; row < height; ++row) {
        // The pitch is in bytes and may be larger than width * 4, so the row start is found with
        // byte arithmetic before the cast. With width 100 and pitch 512, row 2 is read from byte
        // 1024 but stored from element 200, because the output rows are packed without gaps.
        const auto* source = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(from.bits) + std::size_t(row) * uint32_t(from.pitch));
        for (uint32_t column = 0; column < width; ++column) {
            // The top byte of an X8R8G8B8 pixel carries no meaning, and that of an A8R8G8B8 back
            // buffer need not be opaque. The OR forces it to 255, so 0x00336699 becomes
            // 0xFF336699.
            pixels[std::size_t(row) * width + column] = source[column] | 0xFF000000u;
        }
    }
    return true;
}

// The counterpart of CopyOpaquePixels: it takes packed rows whose alpha is already set, so each
// row goes over as one block. Sizes are not checked here; width and height must fit inside the
// locked surface.
bool WriteOpaquePixels(
    const uint32_t* pixels, uint32_t width, uint32_t height, const TLockedRect& to, TDeviceFormat format)
{
    if (!IsThirtyTwoBit(format) || to.bits == nullptr) {
        LogMessage("The screen capture writes 32-bit textures only");
        return false;
    }
    for (uint32_t row = 0; row < height; ++row) {
        // Only width * 4 bytes of each row are written, so any padding up to the pitch keeps its
        // contents.
        std::memcpy(static_cast<uint8_t*>(to.bits) + std::size_t(row) * uint32_t(to.pitch),
            pixels + std::size_t(row) * width, std::size_t(width) * 4);
    }
    return true;
}

// The back buffer read into a surface in system memory, where it can be locked; null (and
// logged) when that fails. backDesc describes the back buffer.
std::shared_ptr<TDeviceSurface> ReadBackBuffer(TDeviceContext& context, TSurfaceDesc& backDesc)
{
    // The device is dereferenced unchecked, so a device must exist when a capture is served.
    TRenderDevice& device = *context.GetDevice();
    std::shared_ptr<TDeviceSurface> backBuffer;
    const HRESULT got = device.GetBackBuffer(backBuffer);
    if (!Succeeded(got)) {
        context.ReportFailure(got, __LINE__);
        LogMessage("Failed to get a back buffer surface from DirectX");
        return nullptr;
    }
    context.Check(backBuffer->GetDesc(backDesc), __LINE__);
    std::shared_ptr<TDeviceSurface> copy;
    // GetRenderTargetData needs a system memory surface of the same size and format as its source,
    // which is why the back buffer's description is read first and passed on here.
    const HRESULT created = device.CreateOffscreenPlainSurface(
        backDesc.width, backDesc.height, backDesc.format, TDevicePool::kSystemMemory, copy);
    if (!Succeeded(created)) {
        context.ReportFailure(created, __LINE__);
        return nullptr;
    }
    const HRESULT read = device.GetRenderTargetData(*backBuffer, *copy);
    if (!Succeeded(read)) {
        context.ReportFailure(read, __LINE__);
        return nullptr;
    }
    return copy;
}

// The rectangle scaled from game pixels to window pixels.
void ScaleToWindow(float scale, uint32_t& left, uint32_t& top, uint32_t& right, uint32_t& bottom)
{
    // Each edge is rounded on its own rather than the size, so two rectangles that share an edge
    // still share it after scaling. At scale 1.5, a left of 3 becomes 4.5 and rounds to 5, and a
    // right of 10 becomes 15.
    left = uint32_t(std::lround(float(left) * scale));
    top = uint32_t(std::lround(float(top) * scale));
    right = uint32_t(std::lround(float(right) * scale));
    bottom = uint32_t(std::lround(float(bottom) * scale));
}

} // namespace

// ---- screen capture -----------------------------------------------------------------------

void TRendererImpl::ServeCapture()
{
    // Neither the front end nor the capture texture is checked for null, so this may be called
    // only while a capture is requested.
    const std::shared_ptr<TTexture> capture = m_frontEnd->GetCaptureTexture();
    TDeviceTexture* storage = capture->GetDeviceTexture();
    std::shared_ptr<TDeviceSurface> captureSurface;
    if (storage == nullptr || !Succeeded(storage->GetSurfaceLevel(0, captureSurface))) {
        // Tried again at the end of the next scene.
        LogMessage("Error getting the DX surface for a capture texture!");
        return;
    }
    CopyBackBufferInto(*captureSurface, capture->GetWidth(), capture->GetHeight());
    // A capture is made once per request, whether the copy worked or not.
    m_frontEnd->SetCaptureTexture(nullptr);
}

// The picture is the back buffer's top-left corner, opaque.
bool TRendererImpl::CopyBackBufferInto(TDeviceSurface& captureSurface, uint32_t width, uint32_t height)
{
    TSurfaceDesc backDesc;
    const std::shared_ptr<TDeviceSurface> copy = ReadBackBuffer(m_context, backDesc);
    if (copy == nullptr) {
        return false;
    }
    // The copied area is clamped to the back buffer. A 2048 x 2048 capture of a 1280 x 720 back
    // buffer receives 1280 x 720 pixels, and the rest of the texture is left as it was.
    width = std::min(width, backDesc.width);
    height = std::min(height, backDesc.height);
    // The packed buffer in between means that the two surfaces are never locked at the same time
    // and that their pitches may differ.
    std::vector<uint32_t> pixels(std::size_t(width) * height);
    TLockedRect from;
    if (!Succeeded(copy->LockRect(from, nullptr, kLockReadOnly))) {
        return false;
    }
    // The result is kept instead of returned at once, so that the surface is unlocked on failure
    // too.
    const bool extracted = CopyOpaquePixels(from, backDesc.format, width, height, pixels.data());
    m_context.Check(copy->UnlockRect(), __LINE__);
    TSurfaceDesc captureDesc;
    m_context.Check(captureSurface.GetDesc(captureDesc), __LINE__);
    TLockedRect to;
    // The order of the test matters: when extraction failed, the capture surface is never locked,
    // so there is nothing to unlock on this return.
    if (!extracted || !Succeeded(captureSurface.LockRect(to, nullptr, 0))) {
        return false;
    }
    const bool written = WriteOpaquePixels(pixels.data(), width, height, to, captureDesc.format);
    m_context.Check(captureSurface.UnlockRect(), __LINE__);
    return written;
}

// ---- render targets -----------------------------------------------------------------------

bool TRendererImpl::BeginRenderTarget(std::shared_ptr<TTexture> target)
{
    // A null texture, one that is not a render target and one without device storage all end as a
    // null storage, and the call fails before any state changes.
    TDeviceTexture* storage
        = target != nullptr && target->IsRenderTarget() ? target->GetDeviceTexture() : nullptr;
    if (storage == nullptr) {
        return false;
    }
    if (Device() == nullptr) {
        LogMessage("BeginRenderTarget called with no D3D device active.");
        return false;
    }
    // Both surfaces are fetched into locals first. If either call fails, the members and the
    // device still describe the old target.
    std::shared_ptr<TDeviceSurface> saved;
    const HRESULT gotTarget = Device()->GetRenderTarget(0, saved);
    if (!Succeeded(gotTarget)) {
        m_context.ReportFailure(gotTarget, __LINE__);
        return false;
    }
    std::shared_ptr<TDeviceSurface> surface;
    const HRESULT gotSurface = storage->GetSurfaceLevel(0, surface);
    if (!Succeeded(gotSurface)) {
        m_context.ReportFailure(gotSurface, __LINE__);
        return false;
    }
    // There is one slot for the saved surface and one for the saved rectangle, so a begin must be
    // matched by EndRenderTarget before the next begin, which would overwrite them.
    m_savedBackBuffer = std::move(saved);
    m_savedTargetRect = m_targetRect;
    const int32_t width = int32_t(target->GetWidth());
    const int32_t height = int32_t(target->GetHeight());
    m_targetRect.right = width;
    m_targetRect.bottom = height;
    if (m_frontEnd != nullptr) {
        m_frontEnd->PushViewport(TRect(0, 0, width, height));
    }
    // This compares the surface with m_targetRect, so it has to come after the rectangle has taken
    // the new target's size.
    GiveRenderTargetItsDepth(*surface);
    m_context.Check(Device()->SetRenderTarget(0, surface), __LINE__);
    // A new render target resets the device's viewport to the whole of it.
    SetViewport(0, 0, width, height);
    return BeginDraw();
}

// The back buffer's depth buffer serves a target that fits in it; a texture padded
// beyond the target, or a multisampled display, needs a depth buffer of its own.
void TRendererImpl::GiveRenderTargetItsDepth(const TDeviceSurface& targetSurface)
{
    TSurfaceDesc desc;
    m_context.Check(targetSurface.GetDesc(desc), __LINE__);
    // A 100 x 60 target held in a 128 x 64 texture counts as padded, since 128 > 100. One side
    // that is larger is enough.
    const bool padded = int32_t(desc.width) > m_targetRect.right - m_targetRect.left
        || int32_t(desc.height) > m_targetRect.bottom - m_targetRect.top;
    const bool multisampled = Host() != nullptr && Host()->IsMultisampling();
    // Returning here leaves m_savedDepthStencil null, which tells EndRenderTarget that the depth
    // buffer was not replaced.
    if (!padded && !multisampled) {
        return;
    }
    m_context.Check(Device()->GetDepthStencilSurface(m_savedDepthStencil), __LINE__);
    std::shared_ptr<TDeviceSurface> depth;
    // The new buffer takes the size of the whole surface, padding included. If the 16-bit format
    // is refused, the 32-bit one is tried once.
    HRESULT made
        = Device()->CreateDepthStencilSurface(desc.width, desc.height, TDeviceFormat::kD16, true, depth);
    if (!Succeeded(made)) {
        m_context.ReportFailure(made, __LINE__);
        made = Device()->CreateDepthStencilSurface(desc.width, desc.height, TDeviceFormat::kD32, true, depth);
        m_context.Check(made, __LINE__);
    }
    // When both formats fail, the current depth buffer stays bound.
    if (Succeeded(made) && depth != nullptr) {
        m_context.Check(Device()->SetDepthStencilSurface(depth), __LINE__);
    }
}

void TRendererImpl::EndRenderTarget()
{
    if (Device() == nullptr) {
        LogMessage("EndRenderTarget called with no D3D device active.");
        return;
    }
    // Drawing to the texture is finished before its surfaces are taken off the device.
    EndScene(false);
    // Both saved surfaces are released once they are back in place, so the references do not
    // outlive the pair of calls and a later target that needs no depth buffer of its own finds the
    // slot empty.
    if (m_savedDepthStencil != nullptr) {
        m_context.Check(Device()->SetDepthStencilSurface(m_savedDepthStencil), __LINE__);
        m_savedDepthStencil.reset();
    }
    if (m_savedBackBuffer != nullptr) {
        m_context.Check(Device()->SetRenderTarget(0, m_savedBackBuffer), __LINE__);
        m_savedBackBuffer.reset();
    }
    m_targetRect = m_savedTargetRect;
    if (m_frontEnd != nullptr) {
        m_frontEnd->PopViewport();
    }
    // Changing the render target also reset the device's scissor rectangle.
    SetClipRect(m_clipRect);
}

// ---- cursor -------------------------------------------------------------------------------

void TRendererImpl::SetCursorTexture(std::shared_ptr<TTexture> cursor, int32_t hotX, int32_t hotY)
{
    // Null leaves the current cursor as it is; it does not hide or remove it.
    if (cursor == nullptr) {
        return;
    }
    // The surface is needed right below, so an unloaded texture is loaded while the caller waits.
    if (cursor->GetLoadState() == TAsset::kNotLoaded) {
        cursor->LoadAndWait();
    }
    TDeviceTexture* storage = cursor->GetDeviceTexture();
    if (storage == nullptr || Device() == nullptr) {
        LogMessage("ERROR setting cursor: Cursor surface null.");
        return;
    }
    std::shared_ptr<TDeviceSurface> surface;
    const HRESULT got = storage->GetSurfaceLevel(0, surface);
    if (!Succeeded(got)) {
        LogMessage("ERROR setting cursor: GetSurfaceLevel failed.");
        m_context.ReportFailure(got, __LINE__);
        return;
    }
    m_context.Check(Device()->SetCursorProperties(hotX, hotY, *surface), __LINE__);
}

void TRendererImpl::GetCursorPosition(TPoint& position) const
{
    // The offset is subtracted in either case. A host position of (300, 200) with an offset of
    // (100, 50) gives (200, 150); without a host the result is the negated offset.
    position = Host() != nullptr ? Host()->GetCursorPosition() : TPoint(0, 0);
    const TPoint offset = ScreenOffset();
    position.x -= offset.x;
    position.y -= offset.y;
}

TPoint TRendererImpl::SetCursorPosition(int32_t x, int32_t y)
{
    // An x of -1 turns the call into a plain query, whatever y is. The return value is read back
    // afterwards rather than copied from the arguments.
    if (x != -1 && Device() != nullptr) {
        Device()->SetCursorPosition(x, y);
    }
    TPoint position;
    GetCursorPosition(position);
    return position;
}

// ---- fills --------------------------------------------------------------------------------

void TRendererImpl::FillRect(uint32_t left, uint32_t top, uint32_t right, uint32_t bottom,
    const TColor& color, std::shared_ptr<TTexture> target)
{
    // Right and bottom are exclusive, so equal edges mean an empty rectangle, and crossed edges
    // are treated the same way.
    if (left >= right || top >= bottom) {
        return;
    }
    if (target != nullptr) {
        FillTexture(left, top, right, bottom, color, *target);
    } else if (m_frontEnd != nullptr) {
        FillOnTarget(left, top, right, bottom, color);
    }
}

void TRendererImpl::FillTexture(
    uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, const TColor& color, TTexture& target)
{
    const uint32_t packed = TColor32(color).GetValue();
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    // A failed lock leaves the texture unfilled, and the caller is not told.
    if (!target.Lock(pixels, pitch, TTexture::kLockReadWrite)) {
        return;
    }
    for (uint32_t row = top; row < bottom; ++row) {
        // This pitch counts pixels, not bytes, because it is added to a uint32_t pointer. With
        // pitch 64, left 5 and right 9, row 2 fills elements 133 to 136. Nothing is clipped, so
        // the rectangle must lie inside the texture. The colour replaces the old pixels without
        // blending.
        std::fill(pixels + size_t(row) * pitch + left, pixels + size_t(row) * pitch + right, packed);
    }
    target.Unlock();
}

// Draws inside a 2D block of a draw block, opening and closing what is not open; a 3D
// block and its transforms are put back afterwards, and so is the wanted state.
void TRendererImpl::FillOnTarget(
    uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, const TColor& color)
{
    TRenderer& frontEnd = *m_frontEnd;
    const bool wasInDraw = frontEnd.IsInDrawBlock();
    float displayScale = 1.0f;
    // Only drawing to the screen is scaled; a rectangle on a render target texture is already in
    // that texture's pixels.
    if (GetDisplayScale(displayScale) && frontEnd.IsDrawingToScreen()) {
        ScaleToWindow(displayScale, left, top, right, bottom);
    }
    // Saved before any block is opened, so changes made to the wanted state by the block calls are
    // undone along with those of DrawFillQuad.
    const TRenderState saved = m_wanted;
    if (!wasInDraw && !frontEnd.BeginDraw()) {
        m_wanted = saved;
        return;
    }
    // Both flags are read before any block is closed or opened, since the calls below change the
    // answers.
    const bool was2d = frontEnd.IsIn2d();
    const bool was3d = frontEnd.IsIn3d();
    TMat4 view;
    TMat4 world;
    TMat4 projection;
    // The transforms are read while the 3D block is still open and set again only after Begin3d
    // has reopened it.
    if (was3d) {
        frontEnd.GetViewTransform(view);
        frontEnd.GetWorldTransform(world);
        frontEnd.GetProjection(projection);
        frontEnd.End3d();
    }
    if (!was2d) {
        frontEnd.Begin2d();
    }
    DrawFillQuad(left, top, right, bottom, color);
    if (!was2d) {
        frontEnd.End2d();
    }
    if (was3d) {
        frontEnd.Begin3d();
        frontEnd.SetViewTransform(view);
        frontEnd.SetWorldTransform(world);
        frontEnd.SetProjection(projection);
    }
    // Only a draw block opened here is closed here; a caller's own block stays open.
    if (!wasInDraw) {
        frontEnd.EndDraw(true);
    }
    m_wanted = saved;
}

// Copy blending writes the colour and its alpha unblended over what was there.
void TRendererImpl::DrawFillQuad(
    uint32_t left, uint32_t top, uint32_t right, uint32_t bottom, const TColor& color)
{
    // The corners run around the rectangle from the top left, as a triangle fan needs: corners 0,
    // 1, 2 and then 0, 2, 3 cover it. A crosswise order would leave part of it unfilled.
    TVec2 corners[4] = {TVec2(float(left), float(top)), TVec2(float(right), float(top)),
        TVec2(float(right), float(bottom)), TVec2(float(left), float(bottom))};
    const float uv[4] = {0, 0, 1, 1};
    // A viewport that starts at (100, 50) gives an offset of (-100, -50).
    const TVec2 offset(-float(m_viewportRect.left), -float(m_viewportRect.top));
    TSpriteVertex vertices[4];
    BuildTransformedSpriteQuad(offset, vertices, corners, uv, TMat3(), color.a, color);
    // DrawVertices draws with the wanted state, so these values must be set before it. Depth is
    // neither tested nor written, so earlier depth values cannot hide the fill and remain
    // unchanged. FillOnTarget puts the old state back.
    m_wanted.texture = nullptr;
    m_wanted.blendMode = kBlendCopy;
    m_wanted.alphaRef = 0;
    m_wanted.depthWrite = 0;
    m_wanted.depthTest = 0;
    DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(vertices, 4));
}

} // namespace Velt
