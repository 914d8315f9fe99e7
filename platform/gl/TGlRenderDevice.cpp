/*
 * Implements the engine's Direct3D-style device on an OpenGL context. State setters mostly pass
 * values to m_state, which records them; a draw then sends what changed, either for the
 * fixed-function pipeline or for the toon program, points the vertex arrays at client memory and
 * issues the OpenGL call. Code that changes scissor, masks or texture bindings directly must
 * invalidate them in m_state, or a later draw would trust stale values. Code that binds another
 * framebuffer for its own work must finish with RestoreTargetBinding. Drawing, clearing, reading
 * back and changing the render target are refused off the context thread.
 */
#include "platform/gl/TGlRenderDevice.h"

#include "core/foundation/TFatalProblem.h"
#include "platform/gl/GlFormats.h"
#include "platform/gl/TGlContextLink.h"
#include "platform/gl/TGlCubeTexture.h"
#include "platform/gl/TGlShader.h"
#include "platform/gl/TGlSurface.h"
#include "platform/gl/TGlTexture.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <new>

namespace Velt {

namespace {

// Sizes of the parts of a vertex, summed into offsets by SetVertexArrays. Texture coordinates
// start at byte 24 after position and normal, at 16 after position and colour, and at 20 after a
// screen position and colour.
constexpr uint32_t kPositionBytes = 12;
constexpr uint32_t kNormalBytes = 12;
constexpr uint32_t kColorBytes = 4;
constexpr uint32_t kScreenPositionBytes = 16;

const uint8_t* Bytes(const void* pointer, uint32_t offset)
{
    return static_cast<const uint8_t*>(pointer) + offset;
}

// Swaps whole rows in place, working from both ends towards the middle. With five rows it swaps 0
// with 4 and 1 with 3, and row 2 stays. The vector must hold at least width * height pixels.
void ReverseRows(std::vector<uint32_t>& pixels, uint32_t width, uint32_t height)
{
    // A height of zero gives a bottom of 0 instead of wrapping round, so the loop does not run.
    for (uint32_t top = 0, bottom = height > 0 ? height - 1 : 0; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + std::ptrdiff_t(top) * width,
            pixels.begin() + std::ptrdiff_t(top + 1) * width,
            pixels.begin() + std::ptrdiff_t(bottom) * width);
    }
}

// The device's settings that the engine never changes but OpenGL has other defaults for.
void SetUpContext()
{
    // OpenGL starts with dithering on, which could alter colours written to targets of low depth.
    glDisable(GL_DITHER);
    // Rows of 32-bit pixels are a multiple of four bytes long, so this alignment puts no padding
    // between them.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // Flat shading takes the first vertex of a triangle's colour, as the device does.
    if (epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_ARB_provoking_vertex")) {
        glProvokingVertex(GL_FIRST_VERTEX_CONVENTION);
    }
    // The fixed-function pipeline only acts while no program is bound.
    glUseProgram(0);
}

// A resource whose memory copy could not be had: the shortage ends the run, and the caller is
// told as a device that ran out of memory would tell it. The work is a format and its values,
// so that the report builds nothing while memory is short.
template <typename... Values>
HRESULT ReportNoMemoryFor(const char* workFormat, Values... values)
{
    TFatalProblem::ReportMemoryShortage(workFormat, values...);
    return E_OUTOFMEMORY;
}

} // namespace

// Needs a current OpenGL context on the calling thread, because it queries the driver and sets
// OpenGL state straight away.
TGlRenderDevice::TGlRenderDevice() : m_link(std::make_shared<TGlContextLink>())
{
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    // glGetString returns null on failure, and building a std::string from null is undefined, so
    // an empty text takes its place.
    m_adapter = std::string(vendor != nullptr ? vendor : "") + " " + (renderer != nullptr ? renderer : "");
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    // If the query leaves maxSize at 0, the limit becomes 64 rather than one that would refuse
    // every texture.
    m_caps.maxTextureWidth = m_caps.maxTextureHeight = uint32_t(std::max(maxSize, 64));
    // Vertex colours lie in memory as blue, green, red, alpha. Where OpenGL can read that order
    // directly the caller's array is used as it is; otherwise SetVertexArrays reorders the bytes
    // for each draw.
    m_bgraColors = epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_ARB_vertex_array_bgra")
        || epoxy_has_gl_extension("GL_EXT_vertex_array_bgra");
    SetUpContext();

    // Until the framework says otherwise, the back buffer is what is bound now.
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    // No render target is set yet, so SetBackBuffer also binds this one and sets the viewport and
    // scissor to its whole size. The negative check keeps a bad size from becoming a huge unsigned
    // one.
    SetBackBuffer(
        uint32_t(framebuffer), uint32_t(std::max(viewport[2], 0)), uint32_t(std::max(viewport[3], 0)), 0);
}

TGlRenderDevice::~TGlRenderDevice()
{
    // The default cursor is selected first, so the cursor being freed is no longer the one on
    // show.
    if (m_cursor != nullptr) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(m_cursor);
    }
    // The device's own surface references go before the link is emptied and closed, so that
    // whatever their release leaves with the link is still handled by the calls below.
    m_renderTarget.reset();
    m_depthStencil.reset();
    m_backBuffer.reset();
    m_backBufferDepth.reset();
    // OpenGL calls need the context, so the program is only released when the destructor runs on
    // the context's thread.
    if (OnContextThread()) {
        glUseProgram(0);
        m_toonProgram.Release();
    }
    m_link->DeleteQueued();
    m_link->Close();
}

bool TGlRenderDevice::OnContextThread() const
{
    return m_link->IsContextThread();
}

void TGlRenderDevice::SetBackBuffer(uint32_t framebuffer, uint32_t width, uint32_t height, int samples)
{
    // Must be worked out before m_backBuffer is replaced, since it compares the current target
    // with the old back buffer. If a texture is being drawn into, it stays the target, and the new
    // back buffer and its depth surface are only recorded.
    const bool onBackBuffer = m_renderTarget == nullptr || m_renderTarget == m_backBuffer;
    m_backBuffer = TGlSurface::ForBackBuffer(framebuffer, width, height, samples);
    m_backBufferDepth = TGlSurface::ForBackBufferDepth(width, height);
    if (onBackBuffer) {
        m_depthStencil = m_backBufferDepth;
        BindTarget(m_backBuffer);
    }
}

// The flags are set on whichever thread calls, but OpenGL objects are only dropped on the context
// thread. While the device is lost, BeginScene reports it, whereas Clear and Draw do nothing and
// return success.
void TGlRenderDevice::OnDeviceLost()
{
    m_lost = true;
    m_inScene = false;
    if (!OnContextThread()) {
        return;
    }
    // The resources themselves live on, because callers may still hold them; only their OpenGL
    // objects go.
    for (TGlDeviceResource* resource : m_link->GetResources()) {
        resource->DropGlObjects();
    }
    glUseProgram(0);
    m_programInUse = false;
    m_toonProgram.Release();
    // A texture target has just dropped its OpenGL objects, so drawing returns to the back buffer
    // with its own depth surface.
    m_depthStencil = m_backBufferDepth;
    BindTarget(m_backBuffer);
}

void TGlRenderDevice::OnDeviceReset()
{
    m_lost = false;
    m_inScene = false;
    if (!OnContextThread()) {
        return;
    }
    // The context may be new and back at OpenGL's defaults, so the one-time settings are made
    // again.
    SetUpContext();
    m_programInUse = false;
    ForgetPrograms();
    // Comes before BindTarget, so that the viewport and scissor which BindTarget sets for the
    // whole back buffer are the ones that last.
    m_state.Reset();
    m_depthStencil = m_backBufferDepth;
    BindTarget(m_backBuffer);
}

// ---- capabilities ---------------------------------------------------------------------

void TGlRenderDevice::GetCaps(TDeviceCaps& caps) const
{
    caps = m_caps;
}

const char* TGlRenderDevice::GetAdapterDescription() const
{
    // Points into m_adapter, so the text is only valid while the device lives.
    return m_adapter.c_str();
}

bool TGlRenderDevice::CheckTextureFormat(TDeviceFormat format, uint32_t usage) const
{
    // The depth usage bit decides which group of formats is asked about; without it the format
    // must be a colour one.
    if ((usage & kUsageDepthStencil) != 0) {
        return IsGlDepthFormat(format);
    }
    return IsGlColorFormat(format);
}

// ---- scenes ---------------------------------------------------------------------------

HRESULT TGlRenderDevice::BeginScene()
{
    if (m_lost) {
        return D3DERR_DEVICELOST;
    }
    // Scenes do not nest: a second BeginScene without an EndScene is refused and changes nothing.
    if (!OnContextThread() || m_inScene) {
        return D3DERR_INVALIDCALL;
    }
    m_inScene = true;
    // OpenGL objects may only be deleted with their context current, which the check above has
    // established, so the queue is emptied as each scene begins.
    m_link->DeleteQueued();
    // The framework may have bound its own framebuffer to present.
    RestoreTargetBinding();
    return D3D_OK;
}

HRESULT TGlRenderDevice::EndScene()
{
    if (!m_inScene) {
        return D3DERR_INVALIDCALL;
    }
    m_inScene = false;
    // Clears made outside a scene expect every buffer to be writable.
    glDepthMask(GL_TRUE);
    // Masks left by the last draw would also limit a clear, as glClear obeys them.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The masks were changed without m_state knowing, so it must send its own again before the
    // next draw.
    m_state.InvalidateScissorAndMasks();
    return D3D_OK;
}

HRESULT TGlRenderDevice::Clear(uint32_t flags, uint32_t color, float z, uint32_t stencil)
{
    if (!OnContextThread()) {
        return D3DERR_INVALIDCALL;
    }
    if (m_lost) {
        return D3D_OK;
    }
    // The device's clear stays inside the viewport, but glClear ignores the viewport and obeys
    // only the scissor. The area is therefore set as a scissor rectangle, and the test is switched
    // on even if the engine has it off.
    const TGlWindowRect area = m_state.GetClearArea();
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    GLbitfield mask = 0;
    if (flags & kClearTarget) {
        float rgba[4];
        UnpackColor(color, rgba);
        glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
        // glClear leaves out channels whose writes are masked off, so a mask left by an earlier
        // draw would leave old colours behind. The depth mask below is opened for the same reason.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (flags & kClearZBuffer) {
        // Depth is kept within 0 to 1, so a z of 1.5 clears to 1.
        glClearDepth(std::min(1.0f, std::max(0.0f, z)));
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (flags & kClearStencil) {
        glClearStencil(GLint(stencil));
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(mask);
    // Scissor and masks now hold the clear's values, so the next draw has to send the recorded
    // ones again.
    m_state.InvalidateScissorAndMasks();
    return D3D_OK;
}

// ---- states ---------------------------------------------------------------------------

HRESULT TGlRenderDevice::SetRenderState(TRenderStateType state, uint32_t value)
{
    m_state.SetRenderState(state, value);
    return D3D_OK;
}

HRESULT TGlRenderDevice::SetTextureStageState(uint32_t stage, TTextureStageStateType type, uint32_t value)
{
    return m_state.SetTextureStageState(stage, type, value);
}

HRESULT TGlRenderDevice::SetSamplerState(uint32_t sampler, TSamplerStateType type, uint32_t value)
{
    return m_state.SetSamplerState(sampler, type, value);
}

HRESULT TGlRenderDevice::SetTransform(TTransformType type, const TMat4& matrix)
{
    m_state.SetTransform(type, matrix);
    return D3D_OK;
}

HRESULT TGlRenderDevice::GetTransform(TTransformType type, TMat4& matrix) const
{
    return m_state.GetTransform(type, matrix);
}

HRESULT TGlRenderDevice::SetViewport(const TDeviceViewport& viewport)
{
    // The viewport must lie within the current target. On a target 640 wide, x 600 with width 40
    // is accepted and width 41 is refused. A refused viewport leaves the old one in force.
    if (viewport.x + viewport.width > m_state.GetTargetWidth()
        || viewport.y + viewport.height > m_state.GetTargetHeight() || viewport.minZ > viewport.maxZ) {
        return D3DERR_INVALIDCALL;
    }
    m_state.SetViewport(viewport);
    return D3D_OK;
}

HRESULT TGlRenderDevice::GetViewport(TDeviceViewport& viewport) const
{
    viewport = m_state.GetViewport();
    return D3D_OK;
}

HRESULT TGlRenderDevice::SetScissorRect(const TRect& rect)
{
    m_state.SetScissorRect(rect);
    return D3D_OK;
}

HRESULT TGlRenderDevice::SetLight(uint32_t index, const TDeviceLight& light)
{
    return m_state.SetLight(index, light);
}

HRESULT TGlRenderDevice::LightEnable(uint32_t index, bool enable)
{
    return m_state.LightEnable(index, enable);
}

HRESULT TGlRenderDevice::SetMaterial(const TMaterial& material)
{
    m_state.SetMaterial(material);
    return D3D_OK;
}

// Accepts only textures that carry this device's link and say they can be bound. m_state stores a
// weak reference, so setting a texture does not keep it alive; the caller must hold it for as long
// as it is to be drawn.
HRESULT TGlRenderDevice::SetTexture(uint32_t stage, TDeviceBaseTexture* texture)
{
    if (texture == nullptr) {
        return m_state.SetTexture(stage, nullptr);
    }
    if (auto* cube = dynamic_cast<TGlCubeTexture*>(texture)) {
        if (cube->GetLink() != m_link || !cube->CanBeBound()) {
            return D3DERR_INVALIDCALL;
        }
        return m_state.SetCubeTexture(stage, cube->shared_from_this());
    }
    auto* glTexture = dynamic_cast<TGlTexture*>(texture);
    if (glTexture == nullptr || glTexture->GetLink() != m_link || !glTexture->CanBeBound()) {
        return D3DERR_INVALIDCALL;
    }
    return m_state.SetTexture(stage, glTexture->shared_from_this());
}

// Only notes whether the vertex half is wanted; null takes it away. Nothing reaches OpenGL until a
// draw finds both halves set and a vertex layout with normals.
HRESULT TGlRenderDevice::SetVertexShader(TDeviceShader* shader)
{
    if (shader != nullptr && shader->GetProgram() != TShaderProgram::kToonVertex) {
        return D3DERR_INVALIDCALL;
    }
    m_toonVertexSet = shader != nullptr;
    return D3D_OK;
}

HRESULT TGlRenderDevice::SetPixelShader(TDeviceShader* shader)
{
    if (shader != nullptr && shader->GetProgram() != TShaderProgram::kToonPixel) {
        return D3DERR_INVALIDCALL;
    }
    m_toonPixelSet = shader != nullptr;
    return D3D_OK;
}

namespace {

// Copies whole registers of four floats, or nothing if the range does not fit. Comparing the count
// with what is left after startRegister avoids a sum that could wrap. With 32 registers, start 30
// takes a count of 2 and refuses 3.
HRESULT CopyConstants(float* registers, uint32_t registerCount, uint32_t startRegister, const float* data,
    uint32_t vector4Count)
{
    if (data == nullptr || startRegister > registerCount || vector4Count > registerCount - startRegister) {
        return D3DERR_INVALIDCALL;
    }
    std::memcpy(
        registers + std::size_t(startRegister) * 4, data, std::size_t(vector4Count) * 4 * sizeof(float));
    return D3D_OK;
}

} // namespace

HRESULT TGlRenderDevice::SetVertexShaderConstantF(
    uint32_t startRegister, const float* data, uint32_t vector4Count)
{
    // The values only wait in m_vertexConstants; ApplyToonProgram hands the whole array to the
    // program at each toon draw.
    return CopyConstants(m_vertexConstants, kVertexShaderConstantCount, startRegister, data, vector4Count);
}

HRESULT TGlRenderDevice::SetPixelShaderConstantF(
    uint32_t startRegister, const float* data, uint32_t vector4Count)
{
    return CopyConstants(m_pixelConstants, kPixelShaderConstantCount, startRegister, data, vector4Count);
}

// A reset device starts with no programs and zero constants.
void TGlRenderDevice::ForgetPrograms()
{
    // Only the choice of programs and their constants are cleared. The compiled OpenGL program is
    // released in OnDeviceLost and built again when it is next needed.
    m_toonVertexSet = false;
    m_toonPixelSet = false;
    std::fill(std::begin(m_vertexConstants), std::end(m_vertexConstants), 0.0f);
    std::fill(std::begin(m_pixelConstants), std::end(m_pixelConstants), 0.0f);
}

HRESULT TGlRenderDevice::SetVertexLayout(TVertexLayout layout)
{
    m_state.SetLayout(layout);
    return D3D_OK;
}

// ---- draws ----------------------------------------------------------------------------

HRESULT TGlRenderDevice::DrawPrimitiveUp(
    int32_t primitiveType, uint32_t primitiveCount, const void* vertices, uint32_t stride)
{
    return Draw(primitiveType, primitiveCount, vertices, stride, nullptr,
        VertexCountOf(primitiveType, primitiveCount));
}

HRESULT TGlRenderDevice::DrawIndexedPrimitiveUp(int32_t primitiveType, uint32_t minVertexIndex,
    uint32_t vertexCount, uint32_t primitiveCount, const uint16_t* indices, const void* vertices,
    uint32_t stride)
{
    if (indices == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // Indices count from the start of the vertices, not from minVertexIndex, so any converted copy
    // must begin at vertex 0. With a minimum of 10 and a count of 4, indices reach 13 and 14
    // vertices are covered.
    return Draw(primitiveType, primitiveCount, vertices, stride, indices, minVertexIndex + vertexCount);
}

// Shared by both kinds of draw; null indices mean the vertices are taken in order. Bad arguments
// are refused, while a lost device or an empty draw succeeds without drawing. An error from
// sending the state is returned after the draw has been issued.
HRESULT TGlRenderDevice::Draw(int32_t primitiveType, uint32_t primitiveCount, const void* vertices,
    uint32_t stride, const uint16_t* indices, uint32_t vertexCount)
{
    if (!OnContextThread() || vertices == nullptr || stride == 0) {
        return D3DERR_INVALIDCALL;
    }
    if (m_lost || primitiveCount == 0) {
        return D3D_OK;
    }
    uint32_t unitsWithTextures = 0;
    HRESULT applied = D3D_OK;
    if (DrawsWithToonProgram()) {
        applied = ApplyToonProgram();
        unitsWithTextures = 1; // the programs read the vertices' coordinates as set 0
    } else {
        applied = ApplyFixedFunction(unitsWithTextures);
    }
    // Needs unitsWithTextures from the step above. The arrays are client memory that OpenGL reads
    // during the draw call, so the vertices and the converted copies must stay unchanged until
    // then.
    SetVertexArrays(vertices, stride, vertexCount, unitsWithTextures);
    const GLenum mode = GlPrimitive(primitiveType);
    // OpenGL counts vertices or indices where the device counts primitives: two separate triangles
    // make a count of 6.
    const GLsizei count = GLsizei(VertexCountOf(primitiveType, primitiveCount));
    if (indices != nullptr) {
        glDrawElements(mode, count, GL_UNSIGNED_SHORT, indices);
    } else {
        glDrawArrays(mode, 0, count);
    }
    return applied;
}

bool TGlRenderDevice::DrawsWithToonProgram() const
{
    // With only one half set, or with a layout that has no normals, the draw goes through the
    // fixed-function pipeline. Coloured or screen-space vertices can thus be drawn without first
    // unsetting the programs.
    return m_toonVertexSet && m_toonPixelSet && m_state.GetLayout() == TVertexLayout::kPositionNormalTexture;
}

HRESULT TGlRenderDevice::ApplyToonProgram()
{
    // A device loss took the program with it; it is compiled again here.
    const HRESULT built = m_toonProgram.Build();
    if (!Succeeded(built)) {
        return built;
    }
    const HRESULT applied = m_state.ApplyForProgram();
    const TDeviceViewport& viewport = m_state.GetViewport();
    // Worked out again for each draw, since the viewport or the target may have changed.
    // ApplyForProgram sends no transforms, so the correction has to be handed to the program
    // itself.
    const TMat4 correction
        = MakeProjectionCorrection(viewport.width, viewport.height, m_state.IsTargetFlipped());
    m_toonProgram.Use(m_vertexConstants, m_pixelConstants, correction);
    // Tells the next fixed-function draw that it has a program to unbind.
    m_programInUse = true;
    return applied;
}

HRESULT TGlRenderDevice::ApplyFixedFunction(uint32_t& unitsWithTextures)
{
    // A bound program would replace the fixed-function stages. The flag saves a glUseProgram call
    // on each draw when none is bound.
    if (m_programInUse) {
        glUseProgram(0);
        m_programInUse = false;
    }
    return m_state.ApplyForDraw(unitsWithTextures);
}

// Sets every array on or off for each draw, because these switches persist: an array left on from
// another layout would be read through its old pointer. vertexCount matters only where vertices
// are converted into copies.
void TGlRenderDevice::SetVertexArrays(
    const void* vertices, uint32_t stride, uint32_t vertexCount, uint32_t unitsWithTextures)
{
    const TVertexLayout layout = m_state.GetLayout();
    uint32_t colorOffset = 0;
    uint32_t uvOffset = 0;
    glEnableClientState(GL_VERTEX_ARRAY);
    switch (layout) {
    case TVertexLayout::kPositionNormalTexture:
        glVertexPointer(3, GL_FLOAT, GLsizei(stride), vertices);
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, GLsizei(stride), Bytes(vertices, kPositionBytes));
        uvOffset = kPositionBytes + kNormalBytes;
        break;
    case TVertexLayout::kPositionColorTexture:
        glVertexPointer(3, GL_FLOAT, GLsizei(stride), vertices);
        glDisableClientState(GL_NORMAL_ARRAY);
        colorOffset = kPositionBytes;
        uvOffset = kPositionBytes + kColorBytes;
        break;
    case TVertexLayout::kTransformedColorTexture: {
        // x, y, z and 1/w in screen pixels become the homogeneous point (x, y, z, 1) w.
        m_positions.resize(std::size_t(vertexCount) * 4);
        for (uint32_t i = 0; i < vertexCount; ++i) {
            float screen[4];
            // Copying the bytes out makes no demand on how the caller's vertices are aligned.
            std::memcpy(screen, Bytes(vertices, i * stride), sizeof(screen));
            // OpenGL divides by w later, so multiplying here cancels out on screen while w still
            // gives perspective-correct texturing. With x 100 and 1/w 0.5, w is 2 and x is stored
            // as 200, which divides back to 100. A stored 0 is taken as w 1 to avoid dividing by
            // zero.
            const float w = screen[3] != 0.0f ? 1.0f / screen[3] : 1.0f;
            m_positions[i * 4 + 0] = screen[0] * w;
            m_positions[i * 4 + 1] = screen[1] * w;
            m_positions[i * 4 + 2] = screen[2] * w;
            m_positions[i * 4 + 3] = w;
        }
        // A stride of 0 means tightly packed. Only the positions come from the copy; texture
        // coordinates are still read from the caller's vertices with their own stride.
        glVertexPointer(4, GL_FLOAT, 0, m_positions.data());
        glDisableClientState(GL_NORMAL_ARRAY);
        colorOffset = kScreenPositionBytes;
        uvOffset = kScreenPositionBytes + kColorBytes;
        break;
    }
    }
    // Every layout begins with a position, so a colour offset of 0 can only mean that the layout
    // has no colour.
    if (colorOffset == 0) {
        glDisableClientState(GL_COLOR_ARRAY);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f); // vertices without a colour are white
    } else if (m_bgraColors) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(GL_BGRA, GL_UNSIGNED_BYTE, GLsizei(stride), Bytes(vertices, colorOffset));
    } else {
        m_colors.resize(std::size_t(vertexCount) * 4);
        for (uint32_t i = 0; i < vertexCount; ++i) {
            // Swaps blue and red for OpenGL's RGBA order: the bytes 30 20 10 FF become 10 20 30
            // FF.
            const uint8_t* bgra = Bytes(vertices, i * stride + colorOffset);
            m_colors[i * 4 + 0] = bgra[2];
            m_colors[i * 4 + 1] = bgra[1];
            m_colors[i * 4 + 2] = bgra[0];
            m_colors[i * 4 + 3] = bgra[3];
        }
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, m_colors.data());
    }
    // Every stage reads the vertices' one set of texture coordinates.
    for (uint32_t unit = 0; unit < TGlFixedFunction::kUnitCount; ++unit) {
        // Coordinate arrays belong to the client's active unit. Each driven unit is visited, so
        // one that textured the last draw but not this one is switched off.
        glClientActiveTexture(GL_TEXTURE0 + unit);
        if ((unitsWithTextures & (1u << unit)) != 0) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, GLsizei(stride), Bytes(vertices, uvOffset));
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    glClientActiveTexture(GL_TEXTURE0);
}

// ---- resources ------------------------------------------------------------------------

HRESULT TGlRenderDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
    TDeviceFormat format, TDevicePool pool, std::shared_ptr<TDeviceTexture>& texture)
{
    // The texture argument is only written on success; each failure leaves the caller's pointer as
    // it was.
    if (width == 0 || height == 0 || width > m_caps.maxTextureWidth || height > m_caps.maxTextureHeight) {
        return D3DERR_INVALIDCALL;
    }
    if (!IsGlColorFormat(format)) {
        return D3DERR_NOTAVAILABLE;
    }
    // Direct3D allows render targets only in the default pool, and the same rule is kept here.
    if ((usage & kUsageRenderTarget) != 0 && pool != TDevicePool::kDefault) {
        return D3DERR_INVALIDCALL;
    }
    try {
        texture = std::make_shared<TGlTexture>(m_link, width, height, levels, usage, format, pool);
    } catch (const std::bad_alloc&) {
        return ReportNoMemoryFor("create a %ux%u texture", width, height);
    }
    return D3D_OK;
}

HRESULT TGlRenderDevice::CreateCubeTexture(uint32_t edgeLength, uint32_t levels, uint32_t usage,
    TDeviceFormat format, TDevicePool pool, std::shared_ptr<TDeviceCubeTexture>& texture)
{
    // The edge is measured against the limit for plain textures, and cube textures cannot be made
    // as render targets.
    if (edgeLength == 0 || edgeLength > m_caps.maxTextureWidth || (usage & kUsageRenderTarget) != 0) {
        return D3DERR_INVALIDCALL;
    }
    if (!IsGlColorFormat(format)) {
        return D3DERR_NOTAVAILABLE;
    }
    try {
        texture = std::make_shared<TGlCubeTexture>(m_link, edgeLength, levels, format, pool);
    } catch (const std::bad_alloc&) {
        return ReportNoMemoryFor("create a cube texture of %u pixels a side", edgeLength);
    }
    return D3D_OK;
}

HRESULT TGlRenderDevice::CreateVertexShader(TShaderProgram program, std::shared_ptr<TDeviceShader>& shader)
{
    return CreateProgram(program, true, shader);
}

HRESULT TGlRenderDevice::CreatePixelShader(TShaderProgram program, std::shared_ptr<TDeviceShader>& shader)
{
    return CreateProgram(program, false, shader);
}

// Both toon programs are one OpenGL program: asking for either compiles it, once.
HRESULT TGlRenderDevice::CreateProgram(
    TShaderProgram program, bool vertex, std::shared_ptr<TDeviceShader>& shader)
{
    // The program must belong to the side that was asked for; asking CreateVertexShader for the
    // pixel program is refused.
    const bool vertexProgram = program == TShaderProgram::kToonVertex;
    if (!OnContextThread() || vertexProgram != vertex) {
        return D3DERR_INVALIDCALL;
    }
    const HRESULT built = m_toonProgram.Build();
    if (!Succeeded(built)) {
        return built;
    }
    // The shader object is made from the identifier alone, and the setters look only at that.
    // Building first means a compile error is reported here rather than at the first draw.
    shader = std::make_shared<TGlShader>(program);
    return D3D_OK;
}

HRESULT TGlRenderDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, TDeviceFormat format,
    bool /*discard*/, std::shared_ptr<TDeviceSurface>& surface)
{
    if (width == 0 || height == 0) {
        return D3DERR_INVALIDCALL;
    }
    if (!IsGlDepthFormat(format)) {
        return D3DERR_NOTAVAILABLE;
    }
    surface = TGlSurface::ForDepthStencil(m_link, width, height, format);
    return D3D_OK;
}

HRESULT TGlRenderDevice::CreateOffscreenPlainSurface(uint32_t width, uint32_t height, TDeviceFormat format,
    TDevicePool pool, std::shared_ptr<TDeviceSurface>& surface)
{
    if (width == 0 || height == 0) {
        return D3DERR_INVALIDCALL;
    }
    if (!IsGlColorFormat(format)) {
        return D3DERR_NOTAVAILABLE;
    }
    try {
        // The surface holds its pixels in ordinary memory, which makes it a possible destination
        // for GetRenderTargetData.
        surface = TGlSurface::ForMemory(width, height, format, pool);
    } catch (const std::bad_alloc&) {
        return ReportNoMemoryFor("create a %ux%u surface", width, height);
    }
    return D3D_OK;
}

// ---- render targets -------------------------------------------------------------------

HRESULT TGlRenderDevice::GetRenderTarget(uint32_t index, std::shared_ptr<TDeviceSurface>& surface)
{
    if (index != 0 || m_renderTarget == nullptr) {
        return D3DERR_NOTFOUND;
    }
    surface = m_renderTarget;
    return D3D_OK;
}

HRESULT TGlRenderDevice::SetRenderTarget(uint32_t index, const std::shared_ptr<TDeviceSurface>& surface)
{
    if (!OnContextThread() || index != 0) {
        return D3DERR_INVALIDCALL;
    }
    auto target = std::dynamic_pointer_cast<TGlSurface>(surface);
    if (target == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    // The kind is tested first, so GetTexture is only used on a texture's surface. Only level 0 of
    // a render-target texture with this device's link will do; besides that, a back buffer surface
    // is accepted.
    const bool textureTarget = target->GetKind() == TGlSurface::TKind::kTextureLevel
        && target->GetLevel() == 0 && target->GetTexture()->IsRenderTarget()
        && target->GetTexture()->GetLink() == m_link;
    if (target->GetKind() != TGlSurface::TKind::kBackBuffer && !textureTarget) {
        return D3DERR_INVALIDCALL;
    }
    return BindTarget(target);
}

// Makes a surface the current target and resets the viewport and scissor to its whole size. To
// bind the same target again without losing those settings, use RestoreTargetBinding.
HRESULT TGlRenderDevice::BindTarget(const std::shared_ptr<TGlSurface>& target)
{
    if (!OnContextThread()) {
        return D3DERR_INVALIDCALL;
    }
    HRESULT result = D3D_OK;
    if (target->GetKind() == TGlSurface::TKind::kBackBuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, target->GetFramebuffer());
    } else {
        uint32_t depth = 0;
        // The depth buffer is attached only if it covers the target both ways. An 800x600 one
        // serves a 512x512 texture but not a 1024x1024 one, which is then bound with depth 0.
        // RestoreTargetBinding must keep to the same rule.
        if (m_depthStencil != nullptr && m_depthStencil->GetWidth() >= target->GetWidth()
            && m_depthStencil->GetHeight() >= target->GetHeight()) {
            depth = m_depthStencil->GetRenderbuffer();
        }
        result = target->GetTexture()->BindFramebuffer(depth);
        m_state.InvalidateTextures();
    }
    m_renderTarget = target;
    // Texture targets are marked as flipped, so their rows are stored from the top down. That is
    // why ReadTarget reverses only the back buffer's rows.
    m_state.SetTarget(
        target->GetWidth(), target->GetHeight(), target->GetKind() == TGlSurface::TKind::kTextureLevel);
    return result;
}

// Binds the current target's framebuffer again after other code has bound its own. It leaves
// m_state's target alone, so the viewport and scissor set by the engine survive.
void TGlRenderDevice::RestoreTargetBinding()
{
    if (m_renderTarget == nullptr) {
        return;
    }
    if (m_renderTarget->GetKind() == TGlSurface::TKind::kBackBuffer) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_renderTarget->GetFramebuffer());
        return;
    }
    uint32_t depth = 0;
    if (m_depthStencil != nullptr && m_depthStencil->GetWidth() >= m_renderTarget->GetWidth()
        && m_depthStencil->GetHeight() >= m_renderTarget->GetHeight()) {
        depth = m_depthStencil->GetRenderbuffer();
    }
    m_renderTarget->GetTexture()->BindFramebuffer(depth);
    m_state.InvalidateTextures();
}

HRESULT TGlRenderDevice::GetDepthStencilSurface(std::shared_ptr<TDeviceSurface>& surface)
{
    if (m_depthStencil == nullptr) {
        return D3DERR_NOTFOUND;
    }
    surface = m_depthStencil;
    return D3D_OK;
}

HRESULT TGlRenderDevice::SetDepthStencilSurface(const std::shared_ptr<TDeviceSurface>& surface)
{
    auto depth = std::dynamic_pointer_cast<TGlSurface>(surface);
    if (surface != nullptr && (depth == nullptr || depth->GetKind() != TGlSurface::TKind::kDepthStencil)) {
        return D3DERR_INVALIDCALL;
    }
    m_depthStencil = depth;
    // A texture target is bound again at once so that the new depth buffer is attached. The back
    // buffer's framebuffer takes no attachment from here, so in that case the surface is only kept
    // for the next texture target.
    if (OnContextThread() && m_renderTarget != nullptr
        && m_renderTarget->GetKind() == TGlSurface::TKind::kTextureLevel) {
        RestoreTargetBinding();
    }
    return D3D_OK;
}

HRESULT TGlRenderDevice::GetBackBuffer(std::shared_ptr<TDeviceSurface>& surface)
{
    if (m_backBuffer == nullptr) {
        return D3DERR_NOTFOUND;
    }
    surface = m_backBuffer;
    return D3D_OK;
}

HRESULT TGlRenderDevice::GetRenderTargetData(TDeviceSurface& renderTarget, TDeviceSurface& destination)
{
    auto* target = dynamic_cast<TGlSurface*>(&renderTarget);
    auto* memory = dynamic_cast<TGlSurface*>(&destination);
    // The sizes must match exactly, as nothing is scaled or cropped. Whether the source can be
    // read at all is decided in ReadTarget.
    if (!OnContextThread() || target == nullptr || memory == nullptr
        || memory->GetKind() != TGlSurface::TKind::kMemory || memory->GetWidth() != target->GetWidth()
        || memory->GetHeight() != target->GetHeight()) {
        return D3DERR_INVALIDCALL;
    }
    return ReadTarget(*target, memory->GetPixels());
}

// Reads a back buffer or a render-target texture into 0xAARRGGBB words, top row first. It borrows
// the framebuffer bindings, so each way out after the first bind has to restore the current
// target.
HRESULT TGlRenderDevice::ReadTarget(TGlSurface& target, std::vector<uint32_t>& pixels)
{
    const uint32_t width = target.GetWidth();
    const uint32_t height = target.GetHeight();
    const bool backBuffer = target.GetKind() == TGlSurface::TKind::kBackBuffer;
    const bool textureTarget
        = target.GetKind() == TGlSurface::TKind::kTextureLevel && target.GetTexture()->IsRenderTarget();
    if (!OnContextThread() || (!backBuffer && !textureTarget)) {
        return D3DERR_INVALIDCALL;
    }
    pixels.resize(std::size_t(width) * height);
    GLuint resolveFramebuffer = 0;
    GLuint resolveColor = 0;
    if (backBuffer) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, target.GetFramebuffer());
        if (target.GetSamples() > 0) {
            // Samples cannot be read; they are resolved into a plain copy first.
            glGenFramebuffers(1, &resolveFramebuffer);
            glGenRenderbuffers(1, &resolveColor);
            glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, GLsizei(width), GLsizei(height));
            glBindRenderbuffer(GL_RENDERBUFFER, 0);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer);
            glFramebufferRenderbuffer(
                GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
            // A blit is cut by the scissor test, so a rectangle left on would resolve only part of
            // the picture.
            glDisable(GL_SCISSOR_TEST);
            glBlitFramebuffer(0, 0, GLint(width), GLint(height), 0, 0, GLint(width), GLint(height),
                GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer);
            m_state.InvalidateScissorAndMasks();
        }
    } else {
        // Only colour is read, so no depth buffer is attached.
        const HRESULT bound = target.GetTexture()->BindFramebuffer(0);
        m_state.InvalidateTextures();
        if (!Succeeded(bound)) {
            RestoreTargetBinding();
            return bound;
        }
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    // This pair of format and type gives each pixel as one 0xAARRGGBB word, whatever the machine's
    // byte order.
    glReadPixels(0, 0, GLsizei(width), GLsizei(height), GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, pixels.data());
    // Fetched before the clean-up, so that an error from the deletes or the rebinding is not taken
    // for one from the read.
    const GLenum error = glGetError();
    if (resolveFramebuffer != 0) {
        glDeleteFramebuffers(1, &resolveFramebuffer);
        glDeleteRenderbuffers(1, &resolveColor);
    }
    if (backBuffer) {
        ReverseRows(pixels, width, height); // OpenGL counts the back buffer's rows from the bottom
    }
    RestoreTargetBinding();
    if (error == GL_OUT_OF_MEMORY) {
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    return error == GL_NO_ERROR ? D3D_OK : D3DERR_DRIVERINTERNALERROR;
}

// Fetches a surface's pixels from wherever they are held. A texture level is first asked for a
// copy through CopyLevel; failing that it is read from OpenGL, which ReadTarget allows only for
// render-target textures. Depth surfaces are refused.
HRESULT TGlRenderDevice::ReadSurface(TGlSurface& surface, std::vector<uint32_t>& pixels)
{
    switch (surface.GetKind()) {
    case TGlSurface::TKind::kMemory:
        pixels = surface.GetPixels();
        return D3D_OK;
    case TGlSurface::TKind::kTextureLevel:
        if (surface.GetTexture()->CopyLevel(surface.GetLevel(), pixels)) {
            return D3D_OK;
        }
        return ReadTarget(surface, pixels);
    case TGlSurface::TKind::kBackBuffer:
        return ReadTarget(surface, pixels);
    case TGlSurface::TKind::kDepthStencil:
        break;
    }
    return D3DERR_INVALIDCALL;
}

HRESULT TGlRenderDevice::CreateResourceQuery(std::shared_ptr<TDeviceResourceQuery>& query)
{
    // Resource queries are not offered; the pointer is cleared so that the caller cannot go on
    // using an old one.
    query.reset();
    return D3DERR_NOTAVAILABLE;
}

// ---- cursor ---------------------------------------------------------------------------

HRESULT TGlRenderDevice::SetCursorProperties(int32_t hotX, int32_t hotY, TDeviceSurface& image)
{
    auto* surface = dynamic_cast<TGlSurface*>(&image);
    if (surface == nullptr) {
        return D3DERR_INVALIDCALL;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return D3DERR_NOTAVAILABLE;
    }
    std::vector<uint32_t> pixels;
    const HRESULT read = ReadSurface(*surface, pixels);
    if (!Succeeded(read)) {
        return read;
    }
    const int width = int(surface->GetWidth());
    const int height = int(surface->GetHeight());
    // SDL's ARGB8888 is the engine's 0xAARRGGBB word.
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr) {
        return E_OUTOFMEMORY;
    }
    // SDL refuses a hot spot outside the picture, so it is moved to the nearest pixel inside. For
    // a width of 32, 40 becomes 31 and -3 becomes 0.
    SDL_Cursor* cursor = SDL_CreateColorCursor(
        picture, std::max(0, std::min(hotX, width - 1)), std::max(0, std::min(hotY, height - 1)));
    SDL_FreeSurface(picture);
    if (cursor == nullptr) {
        return D3DERR_NOTAVAILABLE;
    }
    // The new cursor is selected before the old one is freed, so the cursor in use is never
    // destroyed. Any failure above returns early and leaves the old cursor in place.
    SDL_SetCursor(cursor);
    if (m_cursor != nullptr) {
        SDL_FreeCursor(m_cursor);
    }
    m_cursor = cursor;
    return D3D_OK;
}

void TGlRenderDevice::SetCursorPosition(int32_t x, int32_t y)
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return;
    }
    // The position is relative to the window whose OpenGL context is current on this thread;
    // without such a window the call does nothing.
    if (SDL_Window* window = SDL_GL_GetCurrentWindow()) {
        SDL_WarpMouseInWindow(window, x, y);
    }
}

} // namespace Velt
