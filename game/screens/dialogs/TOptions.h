#pragma once

#include "core/foundation/TPoint.h"
#include "game/framework/effects/TransitionWindow.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <array>
#include <memory>

namespace Velt {
class TSound;
}

class MouseObject;
class SpriteButton;
class SpriteRadio;
class SpriteScrollbar;
class TextPackage;

// The options dialog: a panel that grows out of the screen's centre in 0.5 s with two volume
// sliders (sound effects, music), six check boxes (full screen, mute, tutorials, highlight,
// hard mode, click control) and the buttons back, credits and help. Labels and texts show
// only once the panel has grown.
//
// Every choice takes effect when the button is released over its control: the check boxes
// switch the display, the mute or the game object's option flags, each kept at once (the
// flags in the player's saved game, nothing else of the game saved with them, so that they
// hold over a quit that saves no game); switching tutorials off stops
// the running game mode's tutorial. A slider applies its volume (groups 1000, or 1001 and
// the music's 1002) and plays its cue only on a release over the slider; after every release
// anywhere in the dialog both volumes are written to the current player's preferences
// ("soundlevel", "musiclevel", 0 to 1000: the slider's float fraction times 1000 in double
// precision, truncated), so that a drag released elsewhere still stores the knob's value.
// Stored levels above 1000 show a full slider, below 0 an empty one. Back shrinks the panel
// in 0.5 s and then pops the dialog "optionsmenu". A failed switch of the display shows
// "scripts/ok.lua" with the body "screenswitchfailed"; the box then shows the real mode.
//
// Pointer points are taken relative to the panel centre (400, 300) at the open size,
// whatever the panel's scale; a press or release acts at the last point a move reported,
// the centre before any move. Without a game application nothing is read from or written to
// the preferences (the sliders start at 0.75); without a game object the option boxes stay
// unchecked and change nothing. Messages are not handled, also not the close of the dialogs
// it opens. Scripts create it by the class name "OptionsWindow" (scripts/options.lua).
// Identity: factory ClassId; IsKindOf true for TOptions, TransitionWindow, BaseWindow and
// TWindow. Owned by the window tree; main thread only.
class TOptions final : public TransitionWindow {
public:
    VG_DECLARE_FACTORY_CLASS(TOptions);

    static constexpr int kTickMs = 20;
    static constexpr int kDefaultLevel = 750;
    static constexpr int kFullLevel = 1000;
    static constexpr int kEffectsGroup = 1000;
    static constexpr int kMusicGroup = 1001;

    // The stored level as the slider's fraction: level / 1000 in single precision, at most 1
    // and at least 0.
    static float LevelToFraction(int level);
    // The fraction as the stored level: times 1000 in double precision, truncated toward 0.
    static int FractionToLevel(float fraction);

    TOptions();
    ~TOptions() override;

    // Takes the focus of its dialog and starts the 20 ms tick.
    void Init(Velt::TWindowStyle& style) override;
    // Panel, texts, sliders, check boxes and buttons in one 2D block.
    void Draw() override;
    // Moves the panel; shows the labels when it has grown, pops "optionsmenu" when it has
    // shrunk after back. Always true.
    bool Animate() override;
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseMove(const Velt::TPoint& point) override;
    // Ends a slider's drag, releases at the last point, acts on the control under it and
    // writes both volumes.
    bool OnMouseUp(const Velt::TPoint& point) override;
    // The press of the script's cancel button (Escape) acts as the back button; that press
    // is consumed.
    bool OnMessage(Velt::TMessage* message) override;

    // The action of a release that ended on the object (null or unknown: nothing).
    void RunClick(const std::shared_ptr<MouseObject>& released);
    // Both sliders' levels into the current player's preferences, committed.
    void SaveVolumes();

    bool IsOpening() const { return mOpening; }
    bool IsClosing() const { return mClosing; }
    Velt::TPoint GetLastPointer() const { return mLastPointer; }
    const std::shared_ptr<TextPackage>& GetTitle() const { return mTitle; }
    const std::shared_ptr<TextPackage>& GetSoundLabel() const { return mSoundLabel; }
    const std::shared_ptr<TextPackage>& GetMusicLabel() const { return mMusicLabel; }
    const std::shared_ptr<SpriteScrollbar>& GetSoundSlider() const { return mSoundSlider; }
    const std::shared_ptr<SpriteScrollbar>& GetMusicSlider() const { return mMusicSlider; }
    const std::shared_ptr<SpriteRadio>& GetFullScreenBox() const { return mFullScreen; }
    const std::shared_ptr<SpriteRadio>& GetMuteBox() const { return mMuteSound; }
    const std::shared_ptr<SpriteRadio>& GetTutorialBox() const { return mTutorial; }
    const std::shared_ptr<SpriteRadio>& GetHighlightBox() const { return mHighlight; }
    const std::shared_ptr<SpriteRadio>& GetHardModeBox() const { return mHardMode; }
    const std::shared_ptr<SpriteRadio>& GetClickBox() const { return mClick; }
    const std::shared_ptr<SpriteButton>& GetBackButton() const { return mBack; }
    const std::shared_ptr<SpriteButton>& GetCreditsButton() const { return mCredits; }
    const std::shared_ptr<SpriteButton>& GetHelpButton() const { return mHelp; }

private:
    void BuildTexts();
    void BuildSliders();
    void BuildCheckBoxes();
    void BuildButtons();
    // The six check boxes, then the three buttons.
    std::array<std::shared_ptr<SpriteButton>, 9> Controls() const;
    void ShowLabels(bool visible);
    Velt::TPoint ToPanel(const Velt::TPoint& point) const;

    void ToggleFullScreen();
    void ToggleMute();
    void ToggleTutorials();
    // Flips the option and shows the new value in the box.
    void ToggleOption(bool& option, SpriteRadio& box);
    void ApplySoundVolume();
    void ApplyMusicVolume();
    void Close();
    // The Lua text with the main script, as the dialog's own call into the scripts.
    static void RunMainScript(const Velt::TString& text);

    std::shared_ptr<TextPackage> mTitle;
    std::shared_ptr<TextPackage> mSoundLabel;
    std::shared_ptr<SpriteScrollbar> mSoundSlider;
    std::shared_ptr<TextPackage> mMusicLabel;
    std::shared_ptr<SpriteScrollbar> mMusicSlider;
    std::shared_ptr<SpriteRadio> mFullScreen;
    std::shared_ptr<SpriteRadio> mMuteSound;
    std::shared_ptr<SpriteRadio> mTutorial;
    std::shared_ptr<SpriteRadio> mHighlight;
    std::shared_ptr<SpriteRadio> mHardMode;
    std::shared_ptr<SpriteRadio> mClick;
    std::shared_ptr<SpriteButton> mBack;
    std::shared_ptr<SpriteButton> mCredits;
    std::shared_ptr<SpriteButton> mHelp;
    MouseObjectRegistry mObjects;
    bool mMouseDown = false;
    Velt::TPoint mLastPointer = Velt::TPoint(0, 0);
    bool mOpening = true;
    bool mClosing = false;
    std::shared_ptr<Velt::TSound> mSoundCue;
    std::shared_ptr<Velt::TSound> mMusicCue;
};
