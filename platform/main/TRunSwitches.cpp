/*
 * Turns the command line into the parts of a test run and drives them frame by frame. The
 * constructor checks the switches and keeps the first problem it finds; the update and draw calls
 * then pass each frame to the capture, the frame-time record and the script player, where present.
 * The player acts on the program through m_scriptHost, which also hands the script's marks to the
 * record. m_frames is the shared count, and it goes up in EndUpdate.
 */
#include "platform/main/TRunSwitches.h"

#include "core/foundation/TCommandLine.h"
#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TDrawCache.h"
#include "core/graphics/TRenderer.h"
#include "platform/main/CaptureName.h"
#include "platform/main/ProgramControl.h"
#include "platform/main/TStartUpSwitches.h"

#include <cstdint>
#include <cstdio>

namespace Velt {

namespace {

std::string SwitchWord(const std::string& commandLine, const char* name)
{
    return TCommandLine::GetSwitchWord(commandLine.c_str(), name).c_str();
}

} // namespace

TRunSwitches::TRunSwitches(const std::string& commandLine, long captureFrame)
{
    const char* line = commandLine.c_str();
    if (TCommandLine::HasSwitch(line, "--frames=")) {
        m_endAfterFrames = TCommandLine::GetSwitchWord(line, "--frames=").ToInt();
    }
    m_thinsWaitingFrames = TCommandLine::HasSwitch(line, "--frames=") || TCommandLine::HasSwitch(line, "--seed=");
    if (TCommandLine::HasSwitch(line, "--capture=")) {
        const std::string name = SwitchWord(commandLine, "--capture=");
        const std::string problem = CaptureNameProblem(name);
        if (!problem.empty()) {
            m_problem = "--capture=" + name + ": " + problem;
        } else {
            m_capture = std::make_unique<TBackBufferCapture>(TString(name.c_str()), captureFrame);
        }
    }
    // Each later check starts with IsValid, so an earlier problem is never overwritten and nothing
    // more is set up after it.
    if (IsValid() && TCommandLine::HasSwitch(line, "--frame-times=")) {
        const std::string name = SwitchWord(commandLine, "--frame-times=");
        const std::string problem = UserFileNameProblem("frame-time record", name);
        if (!problem.empty()) {
            m_problem = "--frame-times=" + name + ": " + problem;
        } else {
            // The name is captured by value, as the local string ends with this block while the
            // record keeps the function.
            m_frameTimes = std::make_unique<TFrameTimeRecord>([name] {
                return std::string(ResolveFilePath(TString(("user:" + name).c_str()), false).c_str());
            });
            // The marker holds this object's address, which stays right because the class can't be
            // copied.
            m_scriptHost.SetFrameMarker([this](const std::string& label) { m_frameTimes->Mark(label); });
        }
    }
    std::uint32_t seed = 0;
    // Only the form of the number matters here; the value read into seed is not used further.
    if (IsValid() && TCommandLine::HasSwitch(line, "--seed=") && !TStartUpSwitches::ReadSeed(line, seed)) {
        m_problem = "--seed= takes a whole number from 0 to 4294967295, not \""
            + SwitchWord(commandLine, "--seed=") + "\"";
    }
    if (IsValid() && TCommandLine::HasSwitch(line, "--script=")) {
        ReadScript(SwitchWord(commandLine, "--script="));
    }
}

TRunSwitches::~TRunSwitches() = default;

void TRunSwitches::ReadScript(const std::string& path)
{
    TInputScript script;
    // On failure Load is given m_problem to fill, and no player is made, so the run has no script.
    if (TInputScript::Load(path, script, m_problem)) {
        m_script = std::make_unique<TInputScriptPlayer>(std::move(script), m_scriptHost);
    }
}

bool TRunSwitches::ShouldDrawFrame() const
{
    const bool onlyWaiting = m_thinsWaitingFrames && m_script != nullptr && m_script->IsOnlyWaiting();
    // A capture or a record needs its frames drawn, so either one turns the thinning off.
    // Otherwise a waiting script's frames are drawn when the count divides by 50: 50, 100, 150 and
    // so on.
    return !onlyWaiting || m_capture != nullptr || m_frameTimes != nullptr
        || m_frames % kWaitingDrawInterval == 0;
}

void TRunSwitches::BeginUpdate()
{
    if (m_frameTimes != nullptr) {
        // m_frames still counts the finished updates here, so the first update is frame 1.
        m_frameTimes->StartFrame(m_frames + 1);
    }
}

void TRunSwitches::BeforeDraw()
{
    if (m_frameTimes != nullptr) {
        m_frameTimes->MarkDrawn();
    }
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer != nullptr) {
        // The draw cache's count is a running total, so AfterDraw subtracts this start value: 1200
        // before and 1350 after give the frame 150 device draws.
        m_deviceDrawsBefore = renderer->GetDrawCache().GetDeviceDrawCount();
    }
    if (m_capture != nullptr && renderer != nullptr) {
        m_capture->BeforeDraw(*renderer, m_frames + 1);
    }
    m_scriptHost.BeforeDraw(m_frames + 1);
}

void TRunSwitches::AfterDraw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (m_frameTimes != nullptr && renderer != nullptr) {
        m_frameTimes->AddDeviceDraws(renderer->GetDrawCache().GetDeviceDrawCount() - m_deviceDrawsBefore);
    }
    if (m_capture != nullptr && renderer != nullptr) {
        m_capture->AfterDraw(*renderer);
    }
    m_scriptHost.AfterDraw();
    // Comes after the host's AfterDraw, so the script sees what this drawing did to its capture.
    if (m_script != nullptr) {
        m_script->OnFrameDrawn();
    }
}

void TRunSwitches::EndUpdate(float elapsedSeconds)
{
    ++m_frames;
    // The count goes up first, so with "--frames=3" the request goes out in the third EndUpdate.
    // Comparing for equality sends it once, even if more updates follow; 0 means no limit.
    if (m_endAfterFrames > 0 && m_frames == m_endAfterFrames) {
        InjectEndRequest();
    }
    if (m_script != nullptr) {
        m_script->OnFrame(elapsedSeconds);
    }
}

void TRunSwitches::ReleaseCapture()
{
    m_capture.reset();
    m_scriptHost.ReleaseCapture();
    if (m_frameTimes != nullptr) {
        m_frameTimes->Finish();
    }
}

int TRunSwitches::FinishRun(int exitCode) const
{
    // The run's own exit code stands when there is no script, when it finished or failed, or when
    // the program's end is one the player accounts for: the quit it answered or its last capture
    // saved.
    if (m_script == nullptr || m_script->IsFinished() || m_script->HasFailed()
        || m_script->HasQuitAsAnswered() || m_script->HasLastCaptureSaved()) {
        return exitCode;
    }
    std::fprintf(stderr,
        "%s:%d: the program ended (exit code %d) before this line of the input script ran to its end\n",
        m_script->GetScriptName().c_str(), m_script->GetCurrentLine(), exitCode);
    return TProgramScriptHost::kFailedExitCode;
}

} // namespace Velt
