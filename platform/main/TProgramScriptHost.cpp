/*
 * Carries out an input script's commands on the running program. Input calls turn into injected
 * events, with pointer positions converted to window pixels on the way. A capture passes through
 * two stages that share the host's state: StartCapture stores a name, and the next BeforeDraw
 * turns it into a capture, which AfterDraw then serves. GetCaptureState answers from the live
 * capture, or from the remembered state when there is none.
 */
#include "platform/main/TProgramScriptHost.h"

#include "core/foundation/Log.h"
#include "core/graphics/TRenderer.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "platform/main/ProgramControl.h"

#include <cstdio>

namespace Velt {

VG_DEFINE_CLASS(TProgramScriptHost, TInputScriptHost);

namespace {

// The bottom of the modal stack: every window of the tree is below it.
const TWindow* FindTreeRoot()
{
    // Null when there is no window manager or no modal window, in which case HasWindow finds
    // nothing.
    TWindowManager* manager = GetWindowManager();
    const TWindow* root = manager != nullptr ? manager->GetTopModal() : nullptr;
    while (root != nullptr && root->GetParent() != nullptr) {
        root = root->GetParent();
    }
    return root;
}

TPoint ToWindow(int x, int y)
{
    return GamePointToWindow(TPoint(x, y));
}

} // namespace

TProgramScriptHost::TProgramScriptHost(TQuitQuestionProbe probe) : m_probe(probe)
{}

TProgramScriptHost::~TProgramScriptHost() = default;

void TProgramScriptHost::BeforeDraw(long frame)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    // The capture is made here and not in StartCapture because it needs the number of the frame
    // about to be drawn. Clearing the name lets StartCapture accept the next one.
    if (!m_captureName.empty()) {
        m_capture = std::make_unique<TBackBufferCapture>(TString(m_captureName.c_str()), frame);
        m_captureName.clear();
    }
    if (m_capture != nullptr) {
        m_capture->BeforeDraw(*renderer, frame);
    }
}

void TProgramScriptHost::AfterDraw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (m_capture != nullptr && renderer != nullptr) {
        m_capture->AfterDraw(*renderer);
    }
}

void TProgramScriptHost::ReleaseCapture()
{
    // Read before the reset: once m_capture is null, GetCaptureState returns this very field and
    // the result would be lost.
    m_releasedCaptureState = GetCaptureState();
    m_capture.reset();
    m_captureName.clear();
}

bool TProgramScriptHost::MovePointer(int x, int y)
{
    const TPoint at = ToWindow(x, y);
    return InjectPointerMove(at.x, at.y);
}

bool TProgramScriptHost::SetLeftButton(bool down, int x, int y)
{
    const TPoint at = ToWindow(x, y);
    return InjectLeftButton(down, at.x, at.y);
}

bool TProgramScriptHost::SetKey(bool down, int virtualKey, int modifiers)
{
    return InjectKey(down, virtualKey, modifiers);
}

bool TProgramScriptHost::TypeText(const std::string& text)
{
    return InjectText(text.c_str());
}

bool TProgramScriptHost::SetFocus(bool focused)
{
    return InjectFocusChange(focused);
}

bool TProgramScriptHost::RequestClose()
{
    return InjectCloseRequest();
}

bool TProgramScriptHost::HasWindow(const std::string& name)
{
    const TWindow* root = FindTreeRoot();
    return root != nullptr && root->FindChild(TString(name.c_str()), -1) != nullptr;
}

bool TProgramScriptHost::FindQuitAnswer(bool yes, int& x, int& y)
{
    // Without a probe x and y stay as the caller left them.
    return m_probe != nullptr && m_probe(yes, x, y);
}

bool TProgramScriptHost::StartCapture(const std::string& name)
{
    // One name can wait at a time; a second request before the next BeforeDraw is refused, so the
    // first is not overwritten. A capture already begun does not block a new one and is dropped
    // below.
    if (TRenderer::GetInstance() == nullptr || !m_captureName.empty()) {
        return false;
    }
    m_capture.reset();
    // Until BeforeDraw makes the new capture, GetCaptureState answers from this field; without the
    // reset it could report an earlier capture's result for the new name.
    m_releasedCaptureState = TCaptureState::kPending;
    m_captureName = name;
    return true;
}

TInputScriptHost::TCaptureState TProgramScriptHost::GetCaptureState()
{
    if (m_capture == nullptr) {
        return m_releasedCaptureState;
    }
    switch (m_capture->GetState()) {
    case TBackBufferCapture::TState::kSaved:
        return TCaptureState::kSaved;
    case TBackBufferCapture::TState::kFailed:
        return TCaptureState::kFailed;
    default:
        return TCaptureState::kPending;
    }
}

void TProgramScriptHost::MarkFrames(const std::string& label)
{
    if (m_marker) {
        m_marker(label);
    }
}

void TProgramScriptHost::Report(const std::string& line)
{
    LogMessage(TString(line.c_str()));
}

void TProgramScriptHost::Fail(const std::string& message)
{
    LogMessage(TString(message.c_str()));
    std::fprintf(stderr, "%s\n", message.c_str());
    QuitGame(kFailedExitCode);
}

} // namespace Velt
