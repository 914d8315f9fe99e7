#pragma once

#include "core/foundation/TString.h"

#include <memory>

namespace Velt {

class TRenderer;
class TTexture;

// One picture of the back buffer, written to an image file. Asked for on a chosen frame, the
// renderer copies the back buffer into a screen-sized texture at that frame's end; the next
// call after that saves it through the file layer (a name without a prefix goes to the user
// folder) and lets the texture go. A capture that the device cannot make or save reports
// failure once and is done. Main thread only; the texture never outlives the capture.
class TBackBufferCapture {
public:
    enum class TState { kWaiting, kTaken, kSaved, kFailed };

    TBackBufferCapture(TString fileName, long frame);
    ~TBackBufferCapture();
    TBackBufferCapture(const TBackBufferCapture&) = delete;
    TBackBufferCapture& operator=(const TBackBufferCapture&) = delete;

    // Call before drawing frame number frame (counted from 1).
    void BeforeDraw(TRenderer& renderer, long frame);
    // Call after drawing: saves a capture the renderer has filled.
    void AfterDraw(TRenderer& renderer);

    TState GetState() const { return m_state; }
    // The file name as the file layer resolved it (empty until saved or failed).
    const TString& GetResolvedPath() const { return m_resolvedPath; }

private:
    void Finish(bool saved);

    TString m_fileName;
    long m_frame;
    std::shared_ptr<TTexture> m_texture;
    TState m_state = TState::kWaiting;
    TString m_resolvedPath;
};

} // namespace Velt
