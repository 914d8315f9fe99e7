/*
 * Runs the menu from which unlocked minigames are started, and keeps a count of wins and losses.
 * The constructor makes the window the current MinigameMenuHost and builds its parts, with as many
 * entries as the play level allows at that moment. A release on an entry sets mSelected, which
 * Draw reads to show the details and the play button; a release on that button runs the entry's
 * script command in this window. OnMinigameFinished later takes the outcome, pays out a win and
 * renews the texts.
 */
#include "game/minigames/menu/GameMode1_5.h"

#include "core/foundation/Log.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/app/ScriptThread.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/kit/MinigameButton.h"
#include "game/screens/shared/ScreenTextLook.h"

#include <algorithm>
#include <cmath>

using namespace Velt;

VG_DEFINE_MINIGAME_WINDOW_CLASS(GameMode1_5);

namespace {

constexpr int kMenuEntriesPerColumn = 4;
constexpr float kMenuLeftColumnX = 65.0f;
constexpr float kMenuRightColumnX = 735.0f;
constexpr float kMenuFirstRowY = 120.0f;
constexpr float kMenuRowStep = 135.0f;
constexpr float kMenuThumbnailRise = 10.0f;
constexpr int kMenuSmallTitleDrop = 38;

// Alignments of TextPackage::SetPlacement.
constexpr int kMenuCentred = 1;
constexpr int kMenuBottomEdge = 2;

// The heading's light text with the blue outline, the teal of the counts and details with the
// pale outline, the black hint and the lavender of the entries' small titles.
constexpr ScreenTextLook kMenuTitleLook{"fonts/advert.mvec", 40, 750, 210, 231, 236, 2, 51, 159, 214};
constexpr ScreenTextLook kMenuInfoLook{"fonts/advert.mvec", 18, 425, 0, 0, 0, 0, 0, 0, 0};
constexpr ScreenTextLook kMenuScoreLook{"fonts/advert.mvec", 24, 500, 4, 86, 109, 2, 124, 203, 236};
constexpr ScreenTextLook kMenuStatLook{"fonts/advert.mvec", 18, 300, 4, 86, 109, 0, 0, 0, 0};
constexpr ScreenTextLook kMenuSmallTitleLook{"fonts/advert.mvec", 13, 90, 222, 217, 237, 0, 0, 0, 0};
constexpr ScreenTextLook kMenuLargeTitleLook{"fonts/advert.mvec", 30, 500, 4, 86, 109, 2, 124, 203, 236};
constexpr ScreenTextLook kMenuDescriptionLook{"fonts/advert.mvec", 17, 425, 4, 86, 109, 1, 124, 203, 236};

// A text of the look centred on the point, centred on its box as well.
std::shared_ptr<TextPackage> MakeMenuBoxText(const ScreenTextLook& look, const TString& text, int x, int y)
{
    std::shared_ptr<TextPackage> package = MakeScreenText(look, text, x, y, kMenuCentred, kMenuCentred);
    package->SetLayoutFlags(TextPackage::kCentreOnBox);
    return package;
}

std::shared_ptr<MouseObject> MakeMenuPicture(const std::shared_ptr<TTexture>& texture, const TVec2& position)
{
    auto picture = std::make_shared<MouseObject>();
    picture->GetSprite()->SetTexture(texture);
    picture->SetSpriteOffset(position);
    return picture;
}

// Where entry i stands: the left column for the first four, then the right one.
TVec2 MenuOptionPosition(int index)
{
    // Entry 2 stands at (65, 390); entry 5 is row 1 of the right column, at (735, 255).
    const bool left = index < kMenuEntriesPerColumn;
    const int row = left ? index : index - kMenuEntriesPerColumn;
    return TVec2(left ? kMenuLeftColumnX : kMenuRightColumnX, kMenuFirstRowY + kMenuRowStep * float(row));
}

TString MenuCountText(const char* label, int count)
{
    return TString::Format("%s %d", GetLocalizedString(label).c_str(), count);
}

} // namespace

GameMode1_5::GameMode1_5() : MinigameFrame(MinigameClass::kGameMode1_5)
{
    if (GameBase* game = GameBase::GetInstance()) {
        game->GetRecord().LevelStartMode = 0;
    }
    // The destructor undoes this with the same pointer, so that a finished minigame does not
    // report to a menu that is gone.
    MinigameMenuHost::SetCurrent(this);
    BuildBackground();
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->PlayTrack(kMusicTrack, kMusicMode, false);
    }
    BuildControls();
    BuildOptions();
    BuildStats();
}

GameMode1_5::~GameMode1_5()
{
    MinigameMenuHost::ClearCurrent(this);
}

// Four levels open one more entry: play level 2 gives 3 / 4 = 0, level 3 gives one entry and level
// 7 two. The clamp turns a negative level into none and holds a high one at kMostOptions.
int GameMode1_5::CountUnlockedOptions(int playLevel)
{
    // Widened so that the largest level a damaged saved game may hold does not overflow.
    const long long unlocked = (static_cast<long long>(playLevel) + 1) / 4;
    return int(std::max(0LL, std::min<long long>(kMostOptions, unlocked)));
}

void GameMode1_5::BuildBackground()
{
    mBackground = TSprite::Create(0, GetGameTexture("minigames/minigame_story_bg.png"));
    mBackground->GetSpec().transform.m[2].x = 400.0f;
    mBackground->GetSpec().transform.m[2].y = 300.0f;
    mBackground->GetSpec().transform.m[2].z = 1.0f;
}

void GameMode1_5::BuildControls()
{
    mMenuButton = MakeMinigameCornerButton("menu", TVec2(734.0f, 18.0f));
    GetMouseObjects().AddUnnamed(mMenuButton);
    mTitleText = MakeScreenText(kMenuTitleLook, GetLocalizedString("minigame_story_title"), 400, 50, kMenuCentred, kMenuCentred);
    mSelected = -1;
    mPlayButton = MakeMinigameButton("play_minigame", TVec2(400.0f, 495.0f));
    mPlayButton->GetLabelPackage()->SetColorBytes(255, 255, 255);
    // Registered from the start although it is drawn only with a selection, so a release may reach
    // it while it is unseen; OnObjectReleased therefore asks HasSelection before it plays.
    GetMouseObjects().AddUnnamed(mPlayButton);
    // Shares its place at (400, 555) with the entries' descriptions, so Draw shows it only while
    // nothing is selected.
    mInfoText = MakeMenuBoxText(kMenuInfoLook, GetLocalizedString("minigame_story_info"), 400, 555);
    mScoreText = MakeScreenText(kMenuScoreLook, GetLocalizedString("score_label"), 595, 95, kMenuBottomEdge, kMenuCentred);
}

void GameMode1_5::BuildOptions()
{
    GameBase* game = GameBase::GetInstance();
    // Without a GameBase the level counts as -1, which unlocks nothing and leaves the menu without
    // entries.
    const int count = CountUnlockedOptions(game != nullptr ? game->GetPlayLevel() : -1);
    // The two frames are the same for every entry, so they are fetched once, by the names of entry
    // 0.
    const MinigameOptionNames shared = GetMinigameOptionNames(0);
    const std::shared_ptr<TTexture> bottomFrame = GetGameTexture(shared.bottomFrame);
    const std::shared_ptr<TTexture> topFrame = GetGameTexture(shared.topFrame);
    for (int i = 0; i < count; ++i) {
        const MinigameOptionNames names = GetMinigameOptionNames(i);
        const TVec2 at = MenuOptionPosition(i);
        MinigameOption option;
        // The array order is the drawing order: DrawOption puts the thumbnail over the bottom
        // frame and the top frame over both.
        option.mSprites[0] = MakeMenuPicture(bottomFrame, at);
        option.mSprites[1] = MakeMenuPicture(GetGameTexture(names.thumbnail), TVec2(at.x, at.y - kMenuThumbnailRise));
        option.mSprites[2] = MakeMenuPicture(topFrame, at);
        for (const std::shared_ptr<MouseObject>& piece : option.mSprites) {
            // All three pieces are registered because a click may land on whichever lies there;
            // OnObjectReleased finds the entry by searching its pieces.
            GetMouseObjects().AddUnnamed(piece);
        }
        const TString title = GetLocalizedString(names.titleLabel);
        option.mTitle = MakeMenuBoxText(
            kMenuSmallTitleLook, title, int(std::trunc(at.x)) - 1, int(std::trunc(at.y)) + kMenuSmallTitleDrop);
        option.mDetailTitle = MakeMenuBoxText(kMenuLargeTitleLook, title, 400, 465);
        // Not registered as a mouse object, so a click on the large picture selects nothing.
        option.mScreenshot = MakeMenuPicture(GetGameTexture(names.screenshot), TVec2(400.0f, 330.0f));
        option.mDescription = MakeMenuBoxText(kMenuDescriptionLook, GetLocalizedString(names.descriptionLabel), 400, 555);
        option.mCommand = names.command;
        mOptions.push_back(option);
    }
}

void GameMode1_5::BuildStats()
{
    // The counts live in this window alone: opening the menu again starts them at zero.
    mWins = 0;
    mLosses = 0;
    // Holds only the look: both count texts copy it and then take their own rows, at 115 and 130.
    mStatStyle = MakeScreenText(kMenuStatLook, "", 0, 0, kMenuBottomEdge, kMenuCentred);
    mWinsText = std::make_shared<TextPackage>();
    mWinsText->CopyFrom(mStatStyle);
    mWinsText->SetPlacement(595, 115, kMenuBottomEdge, kMenuCentred);
    mLossesText = std::make_shared<TextPackage>();
    mLossesText->CopyFrom(mStatStyle);
    mLossesText->SetPlacement(595, 130, kMenuBottomEdge, kMenuCentred);
    UpdateStats();
}

void GameMode1_5::UpdateStats()
{
    mWinsText->SetText(MenuCountText(kWinsLabel, mWins));
    mLossesText->SetText(MenuCountText(kLossesLabel, mLosses));
}

bool GameMode1_5::Animate()
{
    BeginTick();
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    return true;
}

// PlaySelected indexes mOptions with no check of its own and relies on its caller having asked
// this.
bool GameMode1_5::HasSelection() const
{
    return mSelected >= 0 && mSelected < int(mOptions.size());
}

void GameMode1_5::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    Scoped2dBlock block(renderer);
    const TDrawSpec identity = IdentitySpec();
    mBackground->Draw(identity, -1);
    mTitleText->Draw(0, 0, 1.0f, 1.0f);
    if (mSelected == -1) {
        mInfoText->Draw(0, 0, 1.0f, 1.0f);
    }
    mScoreText->Draw(0, 0, 1.0f, 1.0f);
    mWinsText->Draw(0, 0, 1.0f, 1.0f);
    mLossesText->Draw(0, 0, 1.0f, 1.0f);
    for (int i = 0; i < int(mOptions.size()); ++i) {
        DrawOption(mOptions[std::size_t(i)], i == mSelected, identity);
    }
    mMenuButton->Draw(identity);
    if (HasSelection()) {
        mPlayButton->Draw(identity);
    }
    if (TrophyShow* trophies = TrophyShow::GetInstance()) {
        trophies->Draw(identity);
    }
}

void GameMode1_5::DrawOption(const MinigameOption& option, bool selected, const TDrawSpec& spec)
{
    for (const std::shared_ptr<MouseObject>& piece : option.mSprites) {
        piece->Draw(spec);
    }
    option.mTitle->Draw(0, 0, 1.0f, 1.0f);
    if (selected) {
        option.mDetailTitle->Draw(0, 0, 1.0f, 1.0f);
        option.mScreenshot->Draw(spec);
        option.mDescription->Draw(0, 0, 1.0f, 1.0f);
    }
}

void GameMode1_5::Select(int index)
{
    // An index outside the list clears the selection, so mSelected is either -1 or a valid index,
    // and Draw can test for -1 to choose the hint.
    mSelected = index >= 0 && index < int(mOptions.size()) ? index : -1;
}

void GameMode1_5::OnObjectReleased(const std::shared_ptr<MouseObject>& released)
{
    if (released == nullptr) {
        return;
    }
    if (released == mMenuButton) {
        PopParentModal(this);
    } else if (released == mPlayButton && HasSelection()) {
        PlaySelected();
    }
    // The menu and play buttons are not pieces of an entry, so this search finds nothing for them.
    // A release on any other object outside the entries keeps the selection.
    for (int i = 0; i < int(mOptions.size()); ++i) {
        const auto& pieces = mOptions[std::size_t(i)].mSprites;
        if (std::find(pieces.begin(), pieces.end(), released) != pieces.end()) {
            Select(i);
        }
    }
}

void GameMode1_5::PlaySelected()
{
    TWindowManager* manager = GetWindowManager();
    const TString& command = mOptions[std::size_t(mSelected)].mCommand;
    // Without a window manager, or for an entry with an empty command, nothing happens. The menu
    // is not closed here, so it can still count the result.
    if (manager != nullptr && !command.IsEmpty()) {
        manager->RunScriptInWindow(this, InScriptThread(command));
    }
}

void GameMode1_5::OnGameMessage(TString message)
{
    TString rest;
    const TString word = SplitFirstWord(message, rest);
    if (word == TString("quit")) {
        PopParentModal(this);
    } else if (word == TString("talk")) {
        TString text;
        // For "talk cat wave" the name is "cat" and the text is "wave".
        const TString name = SplitFirstWord(rest, text);
        // The registry gives out a weak pointer; the locked copy keeps the object alive while it
        // handles the message, even if that takes it out of the registry. An object that is not a
        // GSActor is passed over.
        const std::shared_ptr<MouseObject> object = GetMouseObjects().Get(name).lock();
        if (GSActor* actor = KindCast<GSActor>(object.get())) {
            actor->HandleMessage(text);
        }
    }
}

void GameMode1_5::OnMinigameFinished(bool won, int cash)
{
    // The cash is paid only on a win. A loss may carry an amount as well, since the kitten memory
    // game reports its reward either way, and that amount is ignored.
    if (won) {
        ++mWins;
        if (GameBase* game = GameBase::GetInstance()) {
            game->AddMoney(cash);
            // Saved at once, so that the winnings do not depend on how the menu is left.
            game->SaveSettings();
        }
    } else {
        ++mLosses;
    }
    UpdateStats();
    LogFinishedGame(won);
}

// Runs after the counting and the payment, so the line shows the new totals; the money is given as
// 0 without a GameBase.
void GameMode1_5::LogFinishedGame(bool won) const
{
    GameBase* game = GameBase::GetInstance();
    const int money = game != nullptr ? game->GetRecord().Money_Available : 0;
    LogMessage(TString::Format("The minigame menu counted a %s (wins %d, losses %d), the money is now %d",
        won ? "win" : "loss", mWins, mLosses, money));
}

bool GameMode1_5::OnOtherKey(int character)
{
    mDebugPanel.OnKey(static_cast<unsigned int>(character));
    // Every key that gets here counts as taken, whatever the debug panel does with it.
    return true;
}
