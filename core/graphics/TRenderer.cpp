/*
 * Front end for drawing: it collects vertices in a draw cache and hands state changes and finished
 * batches to the back end. A batch is drawn with the states in force when it is flushed, so state
 * changes flush first. Callers open a block with BeginDraw or BeginRenderTarget, enter 2D or 3D
 * mode inside it, set an effect and draw, then close in reverse order. A successfully opened block
 * holds the mutex until its end call. Flags for the identity matrices and the 2D projection spare
 * Begin2d from sending what is already in place.
 */
#include "core/graphics/TRenderer.h"

#include "core/foundation/Log.h"
#include "core/foundation/TMutexLock.h"
#include "core/graphics/TDrawCache.h"
#include "core/graphics/TFrameEndObserver.h"
#include "core/graphics/TProxyTexture.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TTextureTracker.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/effects/T2dEffect.h"
#include "core/graphics/effects/TBasicEffect.h"

namespace Velt {

namespace {

TRenderer* s_renderer = nullptr;

// Clips a rectangle to (0, 0, width, height); false when nothing of it is left to fill.
bool ClipToArea(TRect& rect, int32_t width, int32_t height)
{
    // A rectangle (-10, 20, 900, 50) in an area of 800 by 600 becomes (0, 20, 800, 50). On a false
    // result some edges may already have been moved, so callers pass a copy and drop it.
    if (rect.left > width) {
        return false;
    }
    if (rect.left < 0) {
        rect.left = 0;
    }
    if (rect.top > height) {
        return false;
    }
    if (rect.top < 0) {
        rect.top = 0;
    }
    if (rect.right < 0) {
        return false;
    }
    if (rect.right > width) {
        rect.right = width;
    }
    if (rect.bottom < 0) {
        return false;
    }
    if (rect.bottom > height) {
        rect.bottom = height;
    }
    return true;
}

} // namespace

// Creates the renderer on first use. A call after DestroyInstance builds a new one, so pointers
// obtained earlier must not be kept across it.
TRenderer* TRenderer::GetInstance()
{
    if (s_renderer == nullptr) {
        s_renderer = new TRenderer();
    }
    return s_renderer;
}

void TRenderer::DestroyInstance()
{
    delete s_renderer;
    s_renderer = nullptr;
}

// The draw cache takes the raw back-end pointer, so m_backEnd has to be declared before
// m_drawCache: members are initialised in declaration order, whatever the order written here.
TRenderer::TRenderer() : m_backEnd(new TRendererImpl()), m_drawCache(new TDrawCache(this, m_backEnd.get()))
{
    m_backEnd->SetFrontEnd(this);
    m_effect2d = T2dEffect::Create();
}

TRenderer::~TRenderer()
{
    TTextureTracker::GetInstance()->Clear();
    m_backEnd.reset();
    m_drawCache.reset();
}

// Draws what has been batched so far with the states still in force. A new setter that changes how
// vertices are drawn has to call this before the back end sees the new value.
void TRenderer::Flush()
{
    m_drawCache->Flush();
}

// ---- draw blocks -------------------------------------------------------------------------

bool TRenderer::BeginDraw()
{
    TTextureTracker::GetInstance()->BeginFrame();
    // Stays locked after a successful return, and EndDraw releases it. On failure it is released
    // here, so EndDraw must not follow a false result.
    m_mutex.Lock(TMutex::kWaitForever);
    m_inDraw = m_backEnd->BeginDraw();
    if (!m_inDraw) {
        m_mutex.Unlock();
    }
    return m_inDraw;
}

void TRenderer::EndDraw(bool present)
{
    Flush();
    if (m_frameEndObserver != nullptr) {
        m_frameEndObserver->OnEndDraw(*this, m_overlayOn);
        // The observer may have drawn something of its own, and that batch has to be out before
        // the scene ends.
        Flush();
    }
    m_backEnd->EndScene(present);
    m_inDraw = false;
    m_mutex.Unlock();
    // Presenting comes after the unlock, so a thread waiting for the mutex does not have to wait
    // for it too.
    m_backEnd->Present(present);
}

bool TRenderer::BeginRenderTarget(std::shared_ptr<TTexture> target)
{
    Flush();
    // Blocks do not nest. Inside another one the target is not switched and the result is false,
    // while the outer block keeps its flags and its lock.
    const bool insideAnotherBlock = m_inDraw || m_inRenderTarget;
    if (!insideAnotherBlock) {
        m_mutex.Lock(TMutex::kWaitForever);
        m_inRenderTarget = m_backEnd->BeginRenderTarget(std::move(target));
        m_inDraw = m_inRenderTarget;
        if (!m_inRenderTarget) {
            m_mutex.Unlock();
        }
    }
    ClearDepth(1.0f);
    // True means that this call opened the block and took the lock. Only then may EndRenderTarget
    // be called, since it unlocks unconditionally.
    return !insideAnotherBlock && m_inRenderTarget;
}

void TRenderer::EndRenderTarget()
{
    Flush();
    m_backEnd->EndRenderTarget();
    m_inRenderTarget = false;
    m_inDraw = false;
    m_mutex.Unlock();
}

bool TRenderer::Begin2d()
{
    if (m_in2d) {
        LogMessage("Begin2d called when already in Begin2d state");
        return false;
    }
    if (m_in3d) {
        LogMessage("Begin2d called when already in Begin3d state");
        return false;
    }
    if (!IsInDrawBlock()) {
        LogMessage("ERROR: Calling Begin2d outside of a BeginDraw or BeginRenderTarget block!");
        return false;
    }
    // Has to come before m_in2d is set, because SetEffect ignores calls while 2D mode is on.
    SetEffect(m_effect2d);
    Reset2dEffect();
    if (!m_viewIsIdentity) {
        SetViewTransform(TMat4());
        // Set after the call, since SetViewTransform clears the flag whatever matrix it gets. The
        // world matrix and the projection below follow the same order.
        m_viewIsIdentity = true;
    }
    if (!m_worldIsIdentity) {
        SetWorldTransform(TMat4());
        m_worldIsIdentity = true;
    }
    // The back end's own 2D setup is skipped while the flag holds. Begin3d clears it, and a failed
    // setup leaves it false, so the next call tries again.
    if (!m_backEnd2dReady) {
        m_backEnd2dReady = m_backEnd->Begin2d();
    }
    m_in2d = m_backEnd2dReady;
    if (!m_projection2dSet) {
        Set2dProjection(0.0f, 1.0f);
        m_projection2dSet = true;
    }
    return m_in2d;
}

void TRenderer::Reset2dEffect()
{
    // Through the setters, so the effect counts as changed only when a value differs.
    auto* effect = static_cast<TBasicEffect*>(m_effect2d.get());
    // The same effect object serves each 2D block, so settings left on it by one block would
    // otherwise carry into the next.
    effect->SetColorWrite(true);
    effect->SetAlphaWrite(true);
    effect->SetDepthTest(false);
    effect->SetDepthWrite(false);
    effect->SetBlendMode(kBlendAlpha);
    effect->SetCullMode(kCullNone);
    effect->SetTextureFilter(kFilterLinear);
    effect->SetAddressU(kAddressClamp);
    effect->SetAddressV(kAddressClamp);
}

void TRenderer::End2d()
{
    if (!m_in2d) {
        LogMessage("End2d called when not in Begin2d state");
        return;
    }
    if (!IsInDrawBlock()) {
        // Only logged: the rest still runs so that m_in2d is cleared. Otherwise every later
        // Begin2d and Begin3d would be refused.
        LogMessage("ERROR: Calling End2d after EndDraw or EndRenderTarget!");
    }
    m_backEnd->End2d();
    if (!m_viewIsIdentity) {
        SetViewTransform(TMat4());
    }
    if (!m_worldIsIdentity) {
        SetWorldTransform(TMat4());
    }
    m_in2d = false;
}

bool TRenderer::Begin3d()
{
    if (m_in2d) {
        LogMessage("Begin3d called when already in Begin2d state");
        return false;
    }
    if (m_in3d) {
        LogMessage("Begin3d called when already in Begin3d state");
        return false;
    }
    if (!IsInDrawBlock()) {
        LogMessage("ERROR: Calling Begin3d outside of a BeginDraw or BeginRenderTarget block!");
        return false;
    }
    // Makes the next Begin2d run the back end's 2D setup again. SetProjection below clears
    // m_projection2dSet in the same way, so the 2D projection is sent again too.
    m_backEnd2dReady = false;
    SetViewTransform(TMat4());
    SetWorldTransform(TMat4());
    // All three matrices start from the default here, so a caller's camera and projection have to
    // be set after Begin3d, not before.
    SetProjection(TMat4());
    m_in3d = m_backEnd->Begin3d();
    return m_in3d;
}

void TRenderer::End3d()
{
    if (!m_in3d) {
        LogMessage("End3d called when not in Begin3d state");
        return;
    }
    if (!IsInDrawBlock()) {
        LogMessage("Calling End3d after EndDraw or EndRenderTarget!");
    }
    m_backEnd->End3d();
    SetWorldTransform(TMat4());
    SetViewTransform(TMat4());
    m_in3d = false;
}

// ---- drawing -----------------------------------------------------------------------------

std::shared_ptr<TTexture> TRenderer::SetTexture(std::shared_ptr<TTexture> texture)
{
    if (texture != nullptr) {
        // Whether it is slow, and which parent a proxy or frame has, is known once loaded.
        if (texture->GetLoadState() == TAsset::kNotLoaded) {
            texture->LoadAndWait();
        }
        if (texture->IsSlow()) {
            texture = nullptr; // the slow pool cannot be drawn
        }
    }
    if (texture == m_currentTexture) {
        return texture;
    }
    std::shared_ptr<TTexture> currentFrame;
    const std::shared_ptr<TTexture>& key = TProxyTexture::StorageOf(texture, currentFrame);
    // Rectangles of one parent texture share its storage and batch together.
    if (key == nullptr || key.get() != m_currentTextureKey) {
        Flush();
    }
    m_currentTextureKey = key != nullptr ? key.get() : texture.get();
    if (currentFrame != nullptr) {
        // The key is stored as a raw pointer and currentFrame ends with this call. Holding the
        // storage here keeps its address from being reused by another texture that would then seem
        // to match.
        m_currentFrameStorage = key;
    } else if (m_currentFrameStorage != nullptr) {
        m_currentFrameStorage.reset();
    }
    m_currentTexture = texture;
    return texture;
}

void TRenderer::DrawVertices(int primitiveType, const TVertexArray& vertices)
{
    if (!m_in2d && !m_in3d) {
        LogMessage("DrawVertices called when not in Begin2d or Begin3d state");
        return;
    }
    DrawPasses(primitiveType, vertices, nullptr, 0, false);
}

void TRenderer::DrawIndexedVertices(
    int primitiveType, const TVertexArray& vertices, const uint16_t* indices, uint32_t indexCount)
{
    if (!m_in2d && !m_in3d) {
        LogMessage("DrawIndexedVertices called when not in Begin2d or Begin3d state");
        return;
    }
    DrawPasses(primitiveType, vertices, indices, indexCount, true);
}

void TRenderer::DrawPasses(int primitiveType, const TVertexArray& vertices, const uint16_t* indices,
    uint32_t indexCount, bool indexed)
{
    // A batch left by the last pass of an earlier draw must not take this draw's first pass:
    // that pass changes the wanted states before the batch is drawn.
    const bool multiPass = m_currentEffect != nullptr && m_currentEffect->GetNextPass() != nullptr;
    // A dirty effect has values that the waiting batch was not drawn with. A clean effect with a
    // single pass skips this flush, and that is what lets successive draws share a batch.
    if (m_currentEffect != nullptr && (m_currentEffect->IsDirty() || multiPass)) {
        Flush();
    }
    for (TEffect* pass = m_currentEffect.get(); pass != nullptr; pass = pass->GetNextPass().get()) {
        // The inner call may flush when the storage changes, and it turns a slow texture into null
        // before the back end gets it.
        m_backEnd->SetTexture(SetTexture(pass->GetTexture()));
        // True sends the vertices through the draw cache; false means that the pass issues the
        // drawing itself. Without a current effect the loop does not run and nothing is drawn.
        if (pass->Apply(*m_backEnd, *this)) {
            if (indexed) {
                m_drawCache->DrawIndexedVertices(primitiveType, vertices, indices, indexCount);
            } else {
                m_drawCache->DrawVertices(primitiveType, vertices);
            }
        } else {
            pass->Draw(*this, primitiveType, vertices, indices, indexCount);
        }
        // With two passes there is one flush before the first and one between them, while the
        // second stays batched. Without the flush between, the first pass would be drawn with the
        // states of the second.
        if (pass->GetNextPass() != nullptr) {
            Flush();
        }
    }
}

void TRenderer::FillRect(const TRect& rect, const TColor& color, std::shared_ptr<TTexture> target)
{
    // Earlier draws have to reach the target before the fill, or they would end up on top of it.
    Flush();
    if (target == nullptr) {
        FillCurrentTarget(rect, color);
    } else if (target->IsRenderTarget()) {
        FillRenderTarget(rect, color, target);
    } else {
        FillTexturePixels(rect, color, target);
    }
}

void TRenderer::FillCurrentTarget(TRect rect, const TColor& color)
{
    const TRect& viewport = GetViewport();
    // The rectangle is relative to the viewport. With a viewport of (100, 50, 500, 350), the
    // rectangle (10, 10, 600, 40) moves to (110, 60, 610, 90) plus a cut at the viewport's right
    // edge, giving (110, 60, 500, 90).
    const TRect moved(rect.left + viewport.left, rect.top + viewport.top, rect.right + viewport.left,
        rect.bottom + viewport.top);
    rect.Intersect(moved, viewport);
    if (!ClipToArea(rect, m_screenWidth, m_screenHeight)) {
        return;
    }
    m_backEnd->FillRect(
        uint32_t(rect.left), uint32_t(rect.top), uint32_t(rect.right), uint32_t(rect.bottom), color, nullptr);
    // The fill counts as having disturbed the 2D projection, so the next Begin2d sends it again.
    m_projection2dSet = false;
}

void TRenderer::FillRenderTarget(
    const TRect& rect, const TColor& color, const std::shared_ptr<TTexture>& target)
{
    // Outside a frame the viewport and clip changes around the block are device work too,
    // kept from the loader's as the block's own work is.
    TMutexLock deviceWork(&m_mutex, TMutex::kWaitForever);
    const TRect whole(0, 0, int32_t(target->GetWidth()), int32_t(target->GetHeight()));
    PushViewport(whole);
    PushClipRect(whole);
    // Locks the mutex a second time on this thread, so the mutex has to be recursive. The viewport
    // pushed above starts at (0, 0), so the rectangle needs no shift, and the null target below
    // leads to FillCurrentTarget instead of back here.
    if (BeginRenderTarget(target)) {
        FillRect(rect, color, nullptr);
        EndRenderTarget();
    } else {
        LogMessage(
            "Attempt to draw to a render target texture with FillRect, and BeginRenderTarget() failed");
    }
    PopClipRect();
    PopViewport();
}

void TRenderer::FillTexturePixels(TRect rect, const TColor& color, const std::shared_ptr<TTexture>& target)
{
    // Clipped to the texture's own size, since neither the viewport nor the screen applies to a
    // fill of its pixels.
    if (!ClipToArea(rect, int32_t(target->GetWidth()), int32_t(target->GetHeight()))) {
        return;
    }
    m_backEnd->FillRect(
        uint32_t(rect.left), uint32_t(rect.top), uint32_t(rect.right), uint32_t(rect.bottom), color, target);
    m_projection2dSet = false;
}

// ---- draw state ---------------------------------------------------------------------------

void TRenderer::SetWorldTransform(const TMat4& matrix)
{
    Flush();
    m_backEnd->SetWorldTransform(matrix);
    // Cleared even when the matrix is an identity. Code that knows it is one, such as Begin2d,
    // sets the flag again afterwards.
    m_worldIsIdentity = false;
}

void TRenderer::SetViewTransform(const TMat4& matrix)
{
    Flush();
    m_backEnd->SetViewTransform(matrix);
    m_viewIsIdentity = false;
}

void TRenderer::SetProjection(const TMat4& matrix)
{
    Flush();
    m_backEnd->SetProjection(matrix);
    m_projection2dSet = false;
}

void TRenderer::Set2dProjection(float zNear, float zFar)
{
    Flush();
    m_backEnd->Set2dProjection(zNear, zFar);
    m_projection2dSet = false;
}

void TRenderer::GetWorldTransform(TMat4& matrix) const
{
    m_backEnd->GetWorldTransform(matrix);
}

void TRenderer::GetViewTransform(TMat4& matrix) const
{
    m_backEnd->GetViewTransform(matrix);
}

void TRenderer::GetProjection(TMat4& matrix) const
{
    m_backEnd->GetProjection(matrix);
}

void TRenderer::SetEffect(std::shared_ptr<TEffect> effect)
{
    // In 2D mode the effect chosen by Begin2d stays, and the call is dropped without a message.
    if (m_in2d) {
        return;
    }
    if (effect != m_currentEffect) {
        Flush();
        m_currentEffect = std::move(effect);
    }
}

void TRenderer::SetLight(uint32_t index, const TLight* light)
{
    // A null light stands for a disabled one, so turning a light off takes the same path as
    // changing it.
    TLight value;
    if (light != nullptr) {
        value = *light;
    } else {
        value.enabled = 0;
    }
    std::vector<TLight>& lights = m_renderState.lights;
    if (index < lights.size() && lights[index] == value) {
        return;
    }
    if (index >= lights.size()) {
        TLight dark;
        dark.enabled = 0;
        // Setting index 3 in an empty list creates four entries, the first three disabled. Growing
        // before the flush is harmless to the waiting batch, because the added lights are all off;
        // the new value goes in only after it.
        lights.resize(index + 1, dark);
    }
    Flush();
    lights[index] = value;
}

void TRenderer::SetAmbientLight(const TColor& color)
{
    if (color == m_renderState.ambient) {
        return;
    }
    Flush();
    m_renderState.ambient = color;
    m_backEnd->SetAmbient(color);
}

void TRenderer::ClearDepth(float z)
{
    Flush();
    m_backEnd->ClearDepth(z);
}

void TRenderer::PushClipRect(const TRect& rect)
{
    Flush();
    m_clipStack.push_back(rect);
    m_backEnd->SetClipRect(rect);
}

void TRenderer::PopClipRect()
{
    // The first rectangle pushed stays as the base and cannot be popped, so the back end always
    // has one to return to.
    if (m_clipStack.size() <= 1) {
        return;
    }
    Flush();
    m_clipStack.pop_back();
    m_backEnd->SetClipRect(m_clipStack.back());
}

TRect TRenderer::GetClipRect() const
{
    return m_clipStack.empty() ? TRect() : m_clipStack.back();
}

void TRenderer::SetViewport(const TRect& rect)
{
    if (m_viewportStack.empty()) {
        m_viewportStack.push_back(rect);
        m_projection2dSet = false;
        Flush();
    } else if (!SameRect(rect, m_viewportStack.back())) {
        m_projection2dSet = false;
        Flush();
        // Replaces the top entry instead of adding one; PushViewport and PopViewport build on
        // that.
        m_viewportStack.back() = rect;
    }
    m_backEnd->SetViewport(rect.left, rect.top, rect.right, rect.bottom);
}

void TRenderer::PushViewport(const TRect& rect)
{
    // Duplicates the current viewport, and SetViewport then overwrites the copy: with A current,
    // the stack goes from [A] to [A, A] and then to [A, B].
    m_viewportStack.push_back(m_backEnd->GetViewportRect());
    SetViewport(rect);
}

void TRenderer::PopViewport()
{
    if (m_viewportStack.size() < 2) {
        return;
    }
    // Writes the entry below over the top before removing the top: [A, B] becomes [A, A] and then
    // [A]. The reference passed stays valid because a stack that is not empty does not grow in
    // SetViewport.
    SetViewport(m_viewportStack[m_viewportStack.size() - 2]);
    m_viewportStack.pop_back();
}

const TRect& TRenderer::GetViewport() const
{
    return m_backEnd->GetViewportRect();
}

void TRenderer::SetCaptureTexture(std::shared_ptr<TTexture> texture)
{
    if (texture == nullptr) {
        m_captureTexture = nullptr;
        return;
    }
    // Compared as 64-bit values, so that mixing signed and unsigned sizes cannot make a negative
    // number match a large one.
    const bool screenSized
        = int64_t(texture->GetWidth()) == m_screenWidth && int64_t(texture->GetHeight()) == m_screenHeight;
    // A texture of another size, or one without a device texture, is ignored and the earlier
    // capture texture stays.
    if (screenSized && texture->GetDeviceTexture() != nullptr) {
        m_captureTexture = std::move(texture);
    }
}

// ---- options --------------------------------------------------------------------------------

void TRenderer::SetOption(const TString& key, const TString& value)
{
    // Handled here alone and not passed on. The width and height below are copied for clipping and
    // for checking the capture texture, and still go to the back end.
    if (key == "initcache") {
        m_drawCache->Init();
        return;
    }
    if (key == "width") {
        m_screenWidth = value.ToInt();
    } else if (key == "height") {
        m_screenHeight = value.ToInt();
    }
    m_backEnd->SetOption(key, value);
}

TString TRenderer::GetOption(const TString& key) const
{
    return m_backEnd->GetOption(key);
}

bool TRenderer::ToggleStatsOverlay()
{
    m_overlayOn = !m_overlayOn;
    // Gives the state before the toggle: false when this call switched the overlay on. EndDraw
    // passes the new state to the observer.
    return !m_overlayOn;
}

} // namespace Velt
