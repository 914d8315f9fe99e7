/*
 * Takes one capture through its states: BeforeDraw on the chosen frame hands the renderer a blank
 * texture, and the first AfterDraw that finds the renderer no longer holding it saves the picture.
 * Success and failure both end in Finish, which settles the state and frees the texture.
 */
#include "core/graphics/TBackBufferCapture.h"

#include "core/foundation/Log.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"

#include <utility>

namespace Velt {

namespace {

TString UserFileName(const TString& fileName)
{
    // A colon anywhere counts as a prefix: "shot.png" becomes "user:shot.png", while
    // "user:shot.png" stays as it is.
    return fileName.Find(":") < 0 ? TString("user:") + fileName : fileName;
}

} // namespace

TBackBufferCapture::TBackBufferCapture(TString fileName, long frame)
    : m_fileName(UserFileName(fileName)), m_frame(frame)
{
}

TBackBufferCapture::~TBackBufferCapture() = default;

void TBackBufferCapture::BeforeDraw(TRenderer& renderer, long frame)
{
    if (m_state != TState::kWaiting || frame != m_frame) {
        return;
    }
    m_texture = TTexture::CreateBlank(renderer.GetScreenWidth(), renderer.GetScreenHeight(), false, 0);
    if (m_texture != nullptr) {
        renderer.SetCaptureTexture(m_texture);
    }
    // The request is read back because AfterDraw takes a missing request for a filled texture; a
    // renderer that refused it must fail here.
    if (m_texture == nullptr || renderer.GetCaptureTexture() != m_texture) {
        Finish(false);
        return;
    }
    m_state = TState::kTaken;
}

void TBackBufferCapture::AfterDraw(TRenderer& renderer)
{
    // The renderer drops its request once the frame's end has filled the texture.
    if (m_state != TState::kTaken || renderer.GetCaptureTexture() == m_texture) {
        return;
    }
    Finish(m_texture->Save(m_fileName, 1.0f));
}

void TBackBufferCapture::Finish(bool saved)
{
    m_state = saved ? TState::kSaved : TState::kFailed;
    m_resolvedPath = ResolveFilePath(m_fileName, false);
    if (!saved) {
        LogMessage(TString("The capture of the screen could not be written to ") + m_resolvedPath);
    }
    m_texture.reset();
}

} // namespace Velt
