#pragma once

#include "core/foundation/TString.h"
#include "game/framework/effects/TransitionWindow.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/screens/story/ComicPage.h"

#include <memory>

class ScreenTransition;
class SpriteButton;

// The comic page viewer: shows a comic one page at a time on its panel (800 x 600, centred at
// (400, 300)), the page's texts on speech bubbles that pop up by time, and two arrow buttons
// in the panel's frame, "back" at (-350, 275) and "next" at (350, 275) from its centre.
//
// Pages are "ComicScript" files (ParseComicScript) named "<prefix><index>.cms". Nothing is
// read until a page is requested: the opener sets the prefix and the page count and requests
// page 0. Each tick serves a request when the file exists; a missing file leaves the page on
// screen as it was and is looked for again on every tick. A text with a show time n starts
// to grow its bubble (in a quarter of a second) once the page has been shown for n + 1
// whole seconds, then its text and pointer appear; a press sets every show time to 0.
//
// "next" on the last page closes the comic: with the game's shared screen transition a
// random cover of 1.5 s, then an uncover of 1.0 s, then the viewer pops its parent dialog;
// without one at the next tick. The viewer opens with an uncover of 1.5 s, and presses and
// releases are ignored while the shared transition runs (pointer moves still update the
// hover). The frame time is the panel's (TransitionWindow::UpdateTweens).
//
// The game registers no window class name for it: an opener registers the factory itself.
// A viewer without a modal parent takes no focus. It logs nothing itself (the page reader
// warns about a page that ends early). Identity: factory ClassId; IsKindOf true for
// StoryWindow, TransitionWindow, BaseWindow and TWindow. Owned by the window tree; main
// thread only.
class StoryWindow final : public TransitionWindow {
public:
    VG_DECLARE_FACTORY_CLASS(StoryWindow);

    static constexpr int kTickMs = 20;
    static constexpr float kOpeningSeconds = 1.5f;
    static constexpr float kCoverSeconds = 1.5f;
    static constexpr float kUncoverSeconds = 1.0f;

    StoryWindow();
    ~StoryWindow() override;

    // Takes the focus of its modal parent, when it has one, and starts the 20 ms tick.
    void Init(Velt::TWindowStyle& style) override;
    // One tick: the opening uncover (first tick), the panel tweens, the page time, the texts
    // that are due, a requested page, the automatic uncover after a cover, the shared
    // transition, and the close. Always true.
    bool Animate() override;
    // Panel, buttons, then pointer, bubble and text of each text in page order, then the
    // shared transition over everything; in a 2D block of its own unless one is open.
    void Draw() override;
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseUp(const Velt::TPoint& point) override;
    bool OnMouseMove(const Velt::TPoint& point) override;

    // Requests the next page; reaching the page count starts the close.
    void NextPage();
    // Requests the previous page; nothing on page 0.
    void PreviousPage();
    // Reads the requested page when its file exists.
    void LoadPage();

    void SetPagePrefix(const Velt::TString& prefix) { mPagePrefix = prefix; }
    void SetPageCount(unsigned int count) { mPageCount = count; }
    // Makes index the page shown next: it is read at the next tick.
    void RequestPage(unsigned int index);
    // "<prefix><index>.cms".
    Velt::TString GetPageFileName() const;

    // For the page reader: the page content it fills and the page time it resets.
    ComicPage& GetPage() { return mPage; }
    const ComicPage& GetPage() const { return mPage; }
    void ResetPageTime() { mPageTime = 0.0f; }

    const Velt::TString& GetPagePrefix() const { return mPagePrefix; }
    unsigned int GetPageIndex() const { return mPageIndex; }
    unsigned int GetPageCount() const { return mPageCount; }
    bool IsPageRequested() const { return mPageRequested; }
    float GetPageTime() const { return mPageTime; }
    bool IsClosing() const { return mClosing; }
    bool IsStarted() const { return mStarted; }
    bool IsMouseDown() const { return mMouseDown; }
    const std::shared_ptr<SpriteButton>& GetBackButton() const { return mBackButton; }
    const std::shared_ptr<SpriteButton>& GetNextButton() const { return mNextButton; }
    const MouseObjectRegistry& GetMouseObjects() const { return mMouseObjects; }

private:
    std::shared_ptr<SpriteButton> MakeArrowButton(const Velt::TVec2& offset, const char* label);
    void StartOpening(ScreenTransition* transition);
    void RevealDueTexts(float frameTime);
    void UncoverAfterCover(ScreenTransition* transition);
    // The point in the panel's frame, where the buttons are hit-tested.
    Velt::TPoint ToPanelFrame(const Velt::TPoint& point) const;
    static void MarkScreenChanged();

    bool mClosing = false;
    bool mStarted = false;
    std::shared_ptr<SpriteButton> mBackButton;
    std::shared_ptr<SpriteButton> mNextButton;
    ComicPage mPage;
    float mPageTime = 0.0f;
    Velt::TString mPagePrefix;
    unsigned int mPageIndex = 0;
    unsigned int mPageCount = 1;
    bool mPageRequested = false;
    MouseObjectRegistry mMouseObjects;
    bool mMouseDown = false;
};
