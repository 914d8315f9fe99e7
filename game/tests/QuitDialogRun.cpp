// The game with its quit question answered by injected clicks, for a whole-program test:
// the game's own callbacks, plus a close request after the first frames; each letter of
// --answers=ANSWERS ("y" or "n") answers one quit question in turn by clicking its button as
// soon as the question has opened (and, with --capture, been captured), and logs
// "self-test: answered yes" or "... no"; after a "n" the window is asked to close again once
// the question has gone. --capture=FILE.png takes the picture of the first question on the
// frame after it has opened.
//
//   vg_quit_dialog_run --answers=ny --capture=FILE.png

#include "core/foundation/Log.h"
#include "core/foundation/SettingsFile.h"
#include "core/foundation/TCommandLine.h"
#include "core/foundation/TString.h"
#include "core/graphics/TBackBufferCapture.h"
#include "core/graphics/TRenderer.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/dialogs/TYesNo.h"
#include "game/framework/entry/GameCallbacks.h"
#include "platform/main/ProgramControl.h"
#include "platform/main/RunGame.h"

#include <memory>
#include <string>

using namespace Velt;

namespace {

constexpr long kFirstCloseFrame = 10;
// The yes/no dialog's buttons, in window pixels of the 800 x 600 screen.
constexpr int kYesButtonX = 320;
constexpr int kNoButtonX = 480;
constexpr int kAnswerButtonY = 402;

struct QuitAnswers {
    std::string answers;
    std::size_t next = 0;
    bool asked = false;         // a close request waits for its answer
    bool answered = false;      // an answer was clicked; its dialog has not gone yet
    long answerAfterFrame = -1; // the question is clicked once this frame has been drawn
    TString captureName;        // taken once, on the frame after the first question opened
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

const TYesNo* FindQuestion(const TWindow& window)
{
    if (window.IsKindOf(&TYesNo::ClassId)) {
        return static_cast<const TYesNo*>(&window);
    }
    for (auto it = window.GetChildren().Begin(); it != window.GetChildren().End(); ++it) {
        if (const TYesNo* question = FindQuestion(**it)) {
            return question;
        }
    }
    return nullptr;
}

// The quit question on the top modal window, or null while none shows.
const TYesNo* FindQuestion()
{
    TWindowManager* manager = GetWindowManager();
    const TModalWindow* top = manager != nullptr ? manager->GetTopModal() : nullptr;
    return top != nullptr ? FindQuestion(*top) : nullptr;
}

void RequestClose()
{
    InjectCloseRequest();
    g_quit.asked = true;
    g_quit.answerAfterFrame = -1;
}

// Once the question has opened, schedules its capture (the first time) on the next frame and
// its answer after that frame.
void WaitForQuestion()
{
    const TYesNo* question = FindQuestion();
    if (g_quit.answerAfterFrame < 0) {
        if (question != nullptr && !question->IsOpening() && !question->IsClosing()) {
            g_quit.answerAfterFrame = g_frames + 1;
            if (!g_quit.captureName.IsEmpty()) {
                g_capture = std::make_unique<TBackBufferCapture>(g_quit.captureName, g_frames + 1);
                g_quit.captureName = TString();
            }
        }
        return;
    }
    if (g_frames > g_quit.answerAfterFrame) {
        const bool yes = g_quit.answers[g_quit.next++] == 'y';
        ClickAt(yes ? kYesButtonX : kNoButtonX, kAnswerButtonY);
        LogMessage(yes ? "self-test: answered yes" : "self-test: answered no");
        g_quit.asked = false;
        g_quit.answered = true;
    }
}

void AnswerQuitQuestions()
{
    if (g_quit.next >= g_quit.answers.size()) {
        return;
    }
    if (g_quit.asked) {
        WaitForQuestion();
        return;
    }
    if (g_quit.answered && FindQuestion() != nullptr) {
        return;
    }
    if (g_frames >= kFirstCloseFrame) {
        g_quit.answered = false;
        RequestClose();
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
    AnswerQuitQuestions();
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
