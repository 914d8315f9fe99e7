// The game with its quit question answered by injected clicks, for a whole-program test:
// the game's own callbacks, plus a close request after the first frames; each letter of
// --answers=ANSWERS ("y" or "n") answers one quit question in turn by clicking its button
// 1.5 s of game time after the close request, and logs "self-test: answered yes" or "...
// no"; after a "n" the window is asked to close again 1.5 s later. --capture=FILE.png takes
// the picture 1 s after the first close request, while the question shows.
//
//   vg_quit_dialog_run --answers=ny --capture=FILE.png

#include "core/foundation/Log.h"
#include "core/foundation/SettingsFile.h"
#include "core/foundation/TCommandLine.h"
#include "core/foundation/TString.h"
#include "core/graphics/TBackBufferCapture.h"
#include "core/graphics/TRenderer.h"
#include "game/framework/GameCallbacks.h"
#include "platform/main/ProgramControl.h"
#include "platform/main/RunGame.h"

#include <memory>
#include <string>

using namespace Velt;

namespace {

constexpr long kFirstCloseFrame = 10;
constexpr float kCaptureAfterClose = 1.0f;
constexpr float kAnswerAfterClose = 1.5f;
constexpr float kCloseAgainAfterNo = 1.5f;
// The yes/no dialog's buttons, in window pixels of the 800 x 600 screen.
constexpr int kYesButtonX = 320;
constexpr int kNoButtonX = 480;
constexpr int kAnswerButtonY = 402;

struct QuitAnswers {
    std::string answers;
    std::size_t next = 0;
    bool asked = false;      // a close request waits for its answer
    float sinceEvent = 0.0f; // game seconds since the last close request or answer
    TString captureName;     // taken once, kCaptureAfterClose after the first request
};

QuitAnswers g_quit;
long g_frames = 0;
std::unique_ptr<TBackBufferCapture> g_capture;

void ClickAt(int x, int y)
{
    InjectPointerMove(x, y);
    InjectLeftButton(true, x, y);
    InjectLeftButton(false, x, y);
}

void RequestClose()
{
    InjectCloseRequest();
    g_quit.asked = true;
    g_quit.sinceEvent = 0.0f;
}

void AnswerQuitQuestions(float elapsedSeconds)
{
    if (g_quit.next >= g_quit.answers.size()) {
        return;
    }
    g_quit.sinceEvent += elapsedSeconds;
    if (!g_quit.asked) {
        if (g_frames >= kFirstCloseFrame && (g_quit.next == 0 || g_quit.sinceEvent >= kCloseAgainAfterNo)) {
            RequestClose();
        }
        return;
    }
    if (!g_quit.captureName.IsEmpty() && g_quit.sinceEvent >= kCaptureAfterClose) {
        g_capture = std::make_unique<TBackBufferCapture>(g_quit.captureName, g_frames + 1);
        g_quit.captureName = TString();
    }
    if (g_quit.sinceEvent >= kAnswerAfterClose) {
        const bool yes = g_quit.answers[g_quit.next++] == 'y';
        ClickAt(yes ? kYesButtonX : kNoButtonX, kAnswerButtonY);
        LogMessage(yes ? "self-test: answered yes" : "self-test: answered no");
        g_quit.asked = false;
        g_quit.sinceEvent = 0.0f;
    }
}

void Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (g_capture != nullptr && renderer != nullptr) {
        g_capture->BeforeDraw(*renderer, g_frames + 1);
    }
    GameDraw();
    if (g_capture != nullptr && renderer != nullptr) {
        g_capture->AfterDraw(*renderer);
    }
}

void Update(float elapsedSeconds)
{
    GameUpdate(elapsedSeconds);
    ++g_frames;
    AnswerQuitQuestions(elapsedSeconds);
}

void Shutdown()
{
    g_capture.reset();
    GameShutdown();
}

} // namespace

int main(int argc, char** argv)
{
    LoadSettingsXml();
    RegisterGameSettings();
    const std::string commandLine = JoinProgramArguments(argc, argv);
    g_quit.answers = TCommandLine::GetSwitchWord(commandLine.c_str(), "--answers=").c_str();
    g_quit.captureName = TCommandLine::GetSwitchWord(commandLine.c_str(), "--capture=");
    return RunGame(commandLine.c_str(), 0, &GameInit, &GameOnMessage, &Draw, &Update, &Shutdown, false);
}
