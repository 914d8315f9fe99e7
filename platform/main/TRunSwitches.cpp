#include "platform/main/TRunSwitches.h"

#include "core/foundation/TCommandLine.h"
#include "core/graphics/TRenderer.h"
#include "platform/main/ProgramControl.h"

namespace Velt {

TRunSwitches::TRunSwitches(const std::string& commandLine, long captureFrame)
{
    if (TCommandLine::HasSwitch(commandLine.c_str(), "--frames=")) {
        m_closeAfterFrames = TCommandLine::GetSwitchWord(commandLine.c_str(), "--frames=").ToInt();
    }
    if (TCommandLine::HasSwitch(commandLine.c_str(), "--capture=")) {
        m_capture = std::make_unique<TBackBufferCapture>(
            TCommandLine::GetSwitchWord(commandLine.c_str(), "--capture="), captureFrame);
    }
}

TRunSwitches::~TRunSwitches() = default;

void TRunSwitches::BeforeDraw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (m_capture != nullptr && renderer != nullptr) {
        m_capture->BeforeDraw(*renderer, m_frames + 1);
    }
}

void TRunSwitches::AfterDraw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (m_capture != nullptr && renderer != nullptr) {
        m_capture->AfterDraw(*renderer);
    }
}

void TRunSwitches::EndUpdate()
{
    ++m_frames;
    if (m_closeAfterFrames > 0 && m_frames == m_closeAfterFrames) {
        InjectCloseRequest();
    }
}

void TRunSwitches::ReleaseCapture()
{
    m_capture.reset();
}

} // namespace Velt
