/*
 * Runs the comic viewer from its tick. Presses and releases leave small marks, such as a requested
 * page, zeroed show times or the closing flag, and Animate turns them into page loads, growing
 * bubbles and the final pop of the parent dialog. The page's arrays run in parallel: one index
 * names the show time, bubble, pointer and text that belong together. The screen transition is
 * shared, so it is looked up when needed and may be null.
 */
#include "game/screens/story/StoryWindow.h"

#include "core/foundation/files/FileLayer.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/app/WordList.h"
#include "game/framework/effects/ScreenTransition.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/screens/story/ComicScript.h"

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(StoryWindow, TransitionWindow, BaseWindow, TWindow);

namespace {

const char kStoryWindowBackdrop[] = "backgrounds/background2";
const char kArrowUp[] = "buttons/arrowleft_up.png";
const char kArrowOver[] = "buttons/arrowleft_over.png";
const char kArrowDown[] = "buttons/arrowleft_down.png";

const TVec2 kStoryPanelCentre(400.0f, 300.0f);
const TVec2 kBackButtonOffset(-350.0f, 275.0f);
const TVec2 kNextButtonOffset(350.0f, 275.0f);

// A cover that ends in this tick's update is followed by its uncover at the next tick, so
// the close waits for a finished transition that is not a cover.
bool IsUncovered(const ScreenTransition& transition)
{
    return transition.IsFinished() && !ScreenTransition::IsCoveringType(transition.GetType());
}

} // namespace

StoryWindow::StoryWindow()
{
    SetPanelTexture(TTexture::Get(kStoryWindowBackdrop));
    SetPosition(kStoryPanelCentre);
    mBackButton = MakeArrowButton(kBackButtonOffset, "back");
    // Page 0 has no page before it; LoadPage decides this anew for each page it reads.
    mBackButton->SetActive(false);
    mNextButton = MakeArrowButton(kNextButtonOffset, "next");
    // The left arrow, mirrored to point right.
    mNextButton->GetSprite()->GetSpec().flags |= TDrawSpec::kFlipHorizontal;
    mMouseObjects.AddUnnamed(mBackButton);
    mMouseObjects.AddUnnamed(mNextButton);
}

StoryWindow::~StoryWindow()
{
    mMouseObjects.Clear();
    mPage.Clear();
    mNextButton.reset();
    mBackButton.reset();
}

std::shared_ptr<SpriteButton> StoryWindow::MakeArrowButton(const TVec2& offset, const char* label)
{
    auto button = std::make_shared<SpriteButton>();
    button->SetImages(TTexture::Get(kArrowUp), TTexture::Get(kArrowOver), TTexture::Get(kArrowDown));
    button->SetSpriteOffset(offset);
    button->Invalidate();
    button->SetLabel(GetLocalizedString(label));
    return button;
}

void StoryWindow::Init(TWindowStyle& style)
{
    TransitionWindow::Init(style);
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetFocusChild(this);
    }
    SetAnimInterval(kTickMs, 1);
}

void StoryWindow::RequestPage(unsigned int index)
{
    // The index changes at once while the old page stays on screen until LoadPage succeeds. A
    // second request before that replaces the first.
    mPageIndex = index;
    mPageRequested = true;
}

TString StoryWindow::GetPageFileName() const
{
    return TString::Format("%s%d.cms", mPagePrefix, mPageIndex);
}

void StoryWindow::NextPage()
{
    // With a count of 3, next on page 1 requests page 2, and next on page 2 raises the index to 3
    // and starts the close. A further call at 3 returns here, so the cover is not started twice.
    if (mPageIndex >= mPageCount) {
        return;
    }
    RequestPage(mPageIndex + 1);
    if (mPageIndex < mPageCount) {
        return;
    }
    mClosing = true;
    if (ScreenTransition* transition = ScreenTransition::GetCurrent()) {
        // The pair is picked before either type is read, because the uncover that follows later
        // must come from the same pair as this cover.
        transition->PickTypePair();
        transition->Start(transition->GetCoverType(), kCoverSeconds);
    }
}

void StoryWindow::PreviousPage()
{
    // The index is unsigned: without this test, 0 - 1 would wrap to a huge page number.
    if (mPageIndex > 0) {
        RequestPage(mPageIndex - 1);
    }
}

void StoryWindow::LoadPage()
{
    if (!mPageRequested) {
        return;
    }
    const TString fileName = GetPageFileName();
    if (!FileExists(fileName)) {
        return;
    }
    WordList words;
    ReadWordsFromFile(fileName, words);
    ParseComicScript(*this, words, fileName);
    mBackButton->SetActive(mPageIndex > 0);
    MarkScreenChanged();
    mPageRequested = false;
}

void StoryWindow::MarkScreenChanged()
{
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
}

bool StoryWindow::Animate()
{
    ScreenTransition* transition = ScreenTransition::GetCurrent();
    if (!mStarted) {
        StartOpening(transition);
    }
    UpdateTweens();
    // Read after UpdateTweens, which sets the frame time for this tick; the other order would use
    // the previous tick's value.
    const float frameTime = GetFrameTime();
    mPageTime += frameTime;
    RevealDueTexts(frameTime);
    MarkScreenChanged();
    // Comes after RevealDueTexts, so the texts of a new page are first considered in the next
    // tick, against the page time that the reader has reset.
    LoadPage();
    UncoverAfterCover(transition);
    if (transition != nullptr) {
        transition->Update(frameTime);
    }
    if (mClosing && (transition == nullptr || IsUncovered(*transition))) {
        // Nothing but the return follows, so no member is used once the parent dialog has been
        // popped.
        PopParentModal(this);
    }
    return true;
}

void StoryWindow::StartOpening(ScreenTransition* transition)
{
    if (transition != nullptr) {
        transition->Start(transition->GetUncoverType(), kOpeningSeconds);
    }
    mStarted = true;
}

void StoryWindow::UncoverAfterCover(ScreenTransition* transition)
{
    // mClosing plays no part: a finished cover is uncovered here whoever started it.
    if (transition != nullptr && ScreenTransition::IsCoveringType(transition->GetType())
        && transition->IsFinished()) {
        transition->Start(transition->GetUncoverType(), kUncoverSeconds);
    }
}

void StoryWindow::RevealDueTexts(float frameTime)
{
    // Whole seconds: a show time of n is due once the page has been shown for n + 1 s.
    const auto shownSeconds = static_cast<unsigned int>(mPageTime);
    for (std::size_t i = 0; i < mPage.showTimes.size(); ++i) {
        MouseObject& bubble = *mPage.bubbles[i];
        const TVec2 full = mPage.bubbleSizes[i];
        // Skips bubbles larger than their full size, texts already shown and texts not yet due.
        // For a show time of 2, a page time of 2.98 gives 2 whole seconds and waits, while 3.00
        // gives 3 and starts the growth. Even a show time of 0 waits for the first full second.
        if (bubble.GetScale().x > full.x || mPage.texts[i]->IsVisible() || mPage.showTimes[i] >= shownSeconds) {
            continue;
        }
        bubble.SetActive(mPage.bubbleOn[i]);
        const TVec2 grown = bubble.GetScale() + mPage.bubbleGrowth[i] * frameTime;
        bubble.SetScale(grown);
        // Only x decides, and reaching the full size exactly counts as grown. A bubble growing
        // from 0 to 1 at 4 per second gains 0.08 in 20 ms and passes 1 at the 13th tick; setting
        // the full size then removes the overshoot on both axes.
        if (!(full.x > grown.x)) {
            bubble.SetScale(full);
            mPage.pointers[i]->SetActive(mPage.bubbleOn[i]);
            mPage.texts[i]->SetVisible(true);
        }
    }
}

void StoryWindow::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    Scoped2dBlock block(renderer);
    const TDrawSpec panel = UpdatedPanelSpec();
    GetPanel()->Draw(IdentitySpec(), -1);
    // The buttons take the panel's spec and so follow its movement; the page's pictures and texts
    // are drawn without it.
    mBackButton->Draw(panel);
    mNextButton->Draw(panel);
    for (std::size_t i = 0; i < mPage.GetTextCount(); ++i) {
        mPage.pointers[i]->Draw(IdentitySpec());
        mPage.bubbles[i]->Draw(IdentitySpec());
        mPage.texts[i]->Draw(0, 0, 1.0f, 1.0f);
    }
    if (ScreenTransition* transition = ScreenTransition::GetCurrent()) {
        transition->Draw();
    }
}

TPoint StoryWindow::ToPanelFrame(const TPoint& point) const
{
    // Points come in the window's own coordinates, wherever its dialog placed it.
    TPoint screen = point;
    LocalToScreen(screen);
    // Screen point (50, 575) becomes (-350, 275), the offset of the back button.
    return TPoint(screen.x - int(kStoryPanelCentre.x), screen.y - int(kStoryPanelCentre.y));
}

bool StoryWindow::OnMouseDown(const TPoint& point)
{
    if (ScreenTransition::IsCurrentRunning()) {
        return true;
    }
    mMouseDown = true;
    mMouseObjects.OnMouseDown(ToPanelFrame(point), IdentitySpec());
    for (unsigned int& showTime : mPage.showTimes) {
        showTime = 0;
    }
    return true;
}

bool StoryWindow::OnMouseUp(const TPoint& point)
{
    if (ScreenTransition::IsCurrentRunning()) {
        return true;
    }
    mMouseDown = false;
    mMouseObjects.OnMouseUp(ToPanelFrame(point), IdentitySpec());
    // The object hovered once the registry has handled the release is the one that acts; it is not
    // compared here with the one that was pressed.
    const std::shared_ptr<MouseObject> released = mMouseObjects.GetHovered();
    if (released == nullptr) {
        return true;
    }
    if (released == mBackButton) {
        PreviousPage();
    } else if (released == mNextButton) {
        NextPage();
    }
    return true;
}

bool StoryWindow::OnMouseMove(const TPoint& point)
{
    mMouseObjects.OnMouseMove(ToPanelFrame(point), IdentitySpec(), mMouseDown);
    return true;
}
