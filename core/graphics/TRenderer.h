#pragma once

#include "core/foundation/TColor.h"
#include "core/foundation/TMat4.h"
#include "core/foundation/TMutex.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"
#include "core/graphics/TRenderState.h"
#include "core/graphics/effects/TLight.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {

class TDrawCache;
class TEffect;
class TFrameEndObserver;
class TRendererImpl;
class TTexture;
class TVertexArray;

// The one object through which everything draws. A frame is opened with BeginDraw (or a
// texture is drawn into with BeginRenderTarget); inside it a 2D or a 3D block is opened.
// Primitives go through the batching draw cache, and every change of state that would
// make the batched primitives wrong flushes the cache first. Device work is the back
// end's. Main thread only; the renderer mutex is held for a whole draw block so that other
// threads that touch device textures wait for the end of the frame.
class TRenderer {
public:
    // The renderer, made on the first call.
    static TRenderer* GetInstance();
    static void DestroyInstance();

    TRendererImpl& GetBackEnd() { return *m_backEnd; }
    // For effects that draw their own primitives (the ink pass) into the current batch.
    TDrawCache& GetDrawCache() { return *m_drawCache; }

    // Draw blocks. A failed begin releases the mutex at once: do not call the matching end.
    bool BeginDraw();
    void EndDraw(bool present);
    // Only outside every other block.
    bool BeginRenderTarget(std::shared_ptr<TTexture> target);
    void EndRenderTarget();
    bool Begin2d();
    void End2d();
    bool Begin3d();
    void End3d();
    bool IsInDrawBlock() const { return m_inDraw || m_inRenderTarget; }
    bool IsDrawingToScreen() const { return !m_inRenderTarget; }
    bool IsIn2d() const { return m_in2d; }
    bool IsIn3d() const { return m_in3d; }

    // Drawing. The current effect and each pass after it draw the primitives.
    void DrawVertices(int primitiveType, const TVertexArray& vertices);
    void DrawIndexedVertices(
        int primitiveType, const TVertexArray& vertices, const uint16_t* indices, uint32_t indexCount);
    // Fills a rectangle of the current target (target null), of a render target, or of the
    // pixels of another texture.
    void FillRect(const TRect& rect, const TColor& color, std::shared_ptr<TTexture> target);
    // Binds a texture for the next primitives; returns the texture actually bound (null
    // for a texture in the slow pool). A texture that the loader has not reached yet is
    // loaded first and waited for, with the renderer mutex given up during the wait.
    std::shared_ptr<TTexture> SetTexture(std::shared_ptr<TTexture> texture);

    // Draw state; every setter flushes the batch first when it changes something.
    void SetWorldTransform(const TMat4& matrix);
    void SetViewTransform(const TMat4& matrix);
    void SetProjection(const TMat4& matrix);
    void Set2dProjection(float zNear, float zFar);
    void GetWorldTransform(TMat4& matrix) const;
    void GetViewTransform(TMat4& matrix) const;
    void GetProjection(TMat4& matrix) const;
    // Ignored inside a 2D block, which keeps its default effect.
    void SetEffect(std::shared_ptr<TEffect> effect);
    std::shared_ptr<TEffect> GetEffect() const { return m_currentEffect; }
    std::shared_ptr<TEffect> Get2dEffect() const { return m_effect2d; }
    // A null light stands for the default light, switched off.
    void SetLight(uint32_t index, const TLight* light);
    const std::vector<TLight>& GetLights() const { return m_renderState.lights; }
    void SetAmbientLight(const TColor& color);
    const TColor& GetAmbientLight() const { return m_renderState.ambient; }
    void ClearDepth(float z);
    void PushClipRect(const TRect& rect);
    // The last entry is never popped.
    void PopClipRect();
    TRect GetClipRect() const;
    // Whether any clip rectangle was pushed: only then does a push have a pop that undoes it.
    bool HasClipRect() const { return !m_clipStack.empty(); }
    // While set, sprites skip the quads that lie wholly outside the clip rectangle whatever the
    // "softwaretextureculling" setting says: for a draw that reads back only what it clips to.
    void SetCullingToClip(bool cull) { m_cullingToClip = cull; }
    bool IsCullingToClip() const { return m_cullingToClip; }
    void PushViewport(const TRect& rect);
    // The last entry is never popped.
    void PopViewport();
    const TRect& GetViewport() const;

    // The screen-sized texture that the next end of a frame copies the back buffer into,
    // once. Taken only when its size is the screen's and it has device storage; null
    // clears the request.
    void SetCaptureTexture(std::shared_ptr<TTexture> texture);
    const std::shared_ptr<TTexture>& GetCaptureTexture() const { return m_captureTexture; }

    // Options: "initcache" sizes the draw cache; "width" and "height" give the logical
    // screen size; every key but "initcache" also goes to the back end.
    void SetOption(const TString& key, const TString& value);
    TString GetOption(const TString& key) const;
    // The logical screen size the options "width" and "height" gave (0 before).
    int GetScreenWidth() const { return m_screenWidth; }
    int GetScreenHeight() const { return m_screenHeight; }
    // True when the statistics overlay is now off.
    bool ToggleStatsOverlay();
    // Told at the end of every frame, after the batch is drawn and before the frame ends;
    // null for none. Not owned: the caller removes it before it goes.
    void SetFrameEndObserver(TFrameEndObserver* observer) { m_frameEndObserver = observer; }
    TMutex& GetMutex() { return m_mutex; }

private:
    TRenderer();
    ~TRenderer();
    TRenderer(const TRenderer&) = delete;
    TRenderer& operator=(const TRenderer&) = delete;

    void Flush();
    void Reset2dEffect();
    void SetViewport(const TRect& rect);
    void DrawPasses(int primitiveType, const TVertexArray& vertices, const uint16_t* indices,
        uint32_t indexCount, bool indexed);
    void FillCurrentTarget(TRect rect, const TColor& color);
    void FillRenderTarget(const TRect& rect, const TColor& color, const std::shared_ptr<TTexture>& target);
    void FillTexturePixels(TRect rect, const TColor& color, const std::shared_ptr<TTexture>& target);

    bool m_overlayOn = false;
    TFrameEndObserver* m_frameEndObserver = nullptr;
    std::shared_ptr<TTexture> m_currentTexture;
    // The storage the batch draws from, compared by address only: it is the current texture
    // or a proxy's parent, both kept alive by m_currentTexture, or an animated texture's
    // frame parent, kept alive by m_currentFrameStorage (frames can be replaced). So a
    // texture change costs no reference counting beyond m_currentTexture's own.
    const TTexture* m_currentTextureKey = nullptr;
    std::shared_ptr<TTexture> m_currentFrameStorage;
    std::vector<TRect> m_clipStack;
    bool m_cullingToClip = false;
    std::vector<TRect> m_viewportStack;
    int32_t m_screenWidth = 0;
    int32_t m_screenHeight = 0;
    bool m_in2d = false;
    bool m_in3d = false;
    bool m_inDraw = false;
    bool m_inRenderTarget = false;
    bool m_viewIsIdentity = false;
    bool m_worldIsIdentity = false;
    bool m_projection2dSet = false;
    bool m_backEnd2dReady = false;
    TRenderState m_renderState; // only its light list and ambient colour are used
    // Recursive. Lock order: taken before the sprite hit-test probe's lock (TSprite.cpp),
    // never while a thread holds that lock.
    TMutex m_mutex;
    std::shared_ptr<TEffect> m_currentEffect;
    std::shared_ptr<TEffect> m_effect2d;
    std::shared_ptr<TTexture> m_captureTexture;

    std::unique_ptr<TRendererImpl> m_backEnd;
    std::unique_ptr<TDrawCache> m_drawCache;
};

} // namespace Velt
