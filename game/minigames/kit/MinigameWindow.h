#pragma once

#include "game/minigames/kit/MinigameFrame.h"
#include "game/minigames/kit/MinigameResultPanel.h"

#include <cstdint>
#include <memory>

class SpriteButton;

// The frame of a minigame that a host opens (the slot machine, the kittens, the hidden cats
// and the others): on top of MinigameFrame the pause button at (734, 18), always clickable,
// and the skip button at (734, 58), clickable and drawn only when a minigame platform runs
// at construction; the result panel; the close request that the panel's OK button sets and
// the next tick carries out; the messages "quit" and "skip"; the Escape key, which pauses as
// the pause button does; and the end-of-game report.
//
// The report goes once per window: to the minigame menu while one runs (won or lost, with
// the cash), else to the running platform (its OnMinigameFinished with the cash on a win,
// one more loss on a loss), else nowhere. "quit" closes the window's dialog without a
// report; "skip" asks the running platform to record the level as skipped, which closes the
// platform's dialog and this window with it; without a platform it does nothing. Only the
// first word of a message counts. Owned by the window tree; main thread only.
class MinigameWindow : public MinigameFrame {
public:
    VG_DECLARE_FACTORY_CLASS(MinigameWindow);

    static constexpr const char* kPauseLabel = "pause";
    static constexpr const char* kSkipLabel = "skip";

    explicit MinigameWindow(MinigameClass minigameClass);
    ~MinigameWindow() override;

    void OnGameMessage(Velt::TString message) override;
    // The key goes to the pause key (OnPauseKey): Escape pauses the game and is taken; the
    // answer for any other key is OnOtherKey's.
    bool OnKeyDown(std::uint8_t key, std::uint32_t modifiers) override;
    // The frame's release; in a game that leaves only OK acting after its result, false for a
    // release then that is not on OK.
    bool OnMouseUp(const Velt::TPoint& point) override;

    const std::shared_ptr<SpriteButton>& GetPauseButton() const { return mPauseButton; }
    const std::shared_ptr<SpriteButton>& GetSkipButton() const { return mSkipButton; }
    MinigameResultPanel& GetResultPanel() { return mResult; }
    bool IsCloseRequested() const { return mCloseRequested; }
    bool HasReported() const { return mReported; }

protected:
    // Runs "quit" (closes the window's dialog) or "skip" (the running platform skips the
    // minigame); false for any other word. The frame matches a message's first word, the board
    // games the whole message.
    bool AnswerQuitOrSkip(const Velt::TString& word);
    // The tick's opening steps: a pending close request pops the window's dialog (the tick
    // goes on; the window goes later), then the frame's auto-pause and frame time.
    float BeginMinigameTick();
    // Shows the result panel with the two texts.
    void ShowResult(const Velt::TString& title, const Velt::TString& text);
    // Reports the end of the game to the running host; only the first call counts.
    void ReportGameEnd(bool won, int cash);
    // From the moment the result shows only its OK button acts: the pause and skip buttons
    // and the game's own objects no longer do (for the games that end that way).
    void LeaveOnlyOkAfterResult() { mOnlyOkAfterResult = true; }
    // The pause and skip buttons, then the result panel while it shows.
    void DrawFrameControls(const Velt::TDrawSpec& spec);
    // The frame's controls, then the trophy pop-up over everything (the last draw of a game
    // that shows nothing between its result and a trophy award).
    void DrawFrameControlsAndTrophies(const Velt::TDrawSpec& spec);
    // The pause button pauses and the skip button sends "skip"; false for any other object.
    bool AnswerFrameButton(const std::shared_ptr<MouseObject>& released);
    // The frame's buttons (AnswerFrameButton), the result's OK button asks to close; any
    // other object goes to OnGameObjectReleased. Nothing but OK acts
    // after the result where the game asks so.
    void OnObjectReleased(const std::shared_ptr<MouseObject>& released) override;
    virtual void OnGameObjectReleased(const std::shared_ptr<MouseObject>& released);

private:
    // Whether a release on the object acts now.
    bool Acts(const std::shared_ptr<MouseObject>& released) const;

    std::shared_ptr<SpriteButton> mPauseButton;
    std::shared_ptr<SpriteButton> mSkipButton;
    MinigameResultPanel mResult;
    bool mCloseRequested = false;
    bool mReported = false;
    bool mOnlyOkAfterResult = false;
};
