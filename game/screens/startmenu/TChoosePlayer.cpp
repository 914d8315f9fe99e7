/*
 * Lets the player pick, add, rename or delete a profile. The application's user list is the
 * source: SetPlayerChoices copies it onto the name tags after each change, and a tag's index is
 * the user's index. A released click either acts at once or opens a script dialog and sets a
 * pending flag; when that dialog closes, OnMessage hands its answer to TakeAnswer, which reads the
 * flag to know what was asked. The tick runs the opening and closing tweens, and the dialog pops
 * itself only after the closing one has finished.
 */
#include "game/screens/startmenu/TChoosePlayer.h"

#include "core/foundation/TPoint.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TMessage.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "core/ui/script/TLuaGlobalBindings.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/app/ScriptThread.h"
#include "game/framework/widgets/RadioGroup.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteRadio.h"
#include "game/framework/widgets/TextPackage.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(TChoosePlayer, TransitionWindow, BaseWindow, TWindow);

namespace {

// One hook shared by all instances of the dialog. It may be null, so each call is preceded by a
// check.
TChoosePlayer::RefreshHook g_startMenuRefresh = nullptr;

const char kChoosePlayerDialog[] = "chooseplayer";
const char kChoosePlayerPanel[] = "backgrounds/change_play_background.png";
const char kChoosePlayerNameScript[] = "scripts/entername.lua";
const char kChoosePlayerYesNoScript[] = "scripts/yesno.lua";
const char kChoosePlayerFont[] = "fonts/advert.mvec";

const TVec2 kChoosePlayerCentre(400.0f, 300.0f);
constexpr float kChoosePlayerClosedScale = 0.1f;
constexpr float kChoosePlayerResizeSeconds = 0.5f;

const TVec2 kChoosePlayerEditNameAt(400.0f, 200.0f);
const TVec2 kChoosePlayerAcceptAt(400.0f, 475.0f);
const TVec2 kChoosePlayerNewPlayerAt(250.0f, 200.0f);
const TVec2 kChoosePlayerDeleteAt(550.0f, 200.0f);
constexpr float kChoosePlayerRowButtonScale = 0.875f;

// Two columns of five make ten places, so kTagCount must not exceed 10 unless
// kChoosePlayerTagColumnX gets more entries.
constexpr int kChoosePlayerTagsPerColumn = 5;
constexpr float kChoosePlayerTagColumnX[] = {275.0f, 525.0f};
constexpr float kChoosePlayerFirstTagY = 275.0f;
constexpr float kChoosePlayerTagStepY = 40.0f;

constexpr int kChoosePlayerAlignLeft = 0;
constexpr int kChoosePlayerAlignCentre = 1;

// The answers of the name entry that change nothing; a name of blanks only is no name.
bool IsCancelledNameAnswer(const TString& answer)
{
    return TrimmedName(answer).IsEmpty() || answer == TString("--Cancel--");
}

std::shared_ptr<TextPackage> MakeChoosePlayerText(int size, int x, int y)
{
    auto text = std::make_shared<TextPackage>();
    text->SetFont(kChoosePlayerFont);
    text->SetSize(size);
    text->SetWidth(700);
    text->SetPlacement(x, y, kChoosePlayerAlignCentre, kChoosePlayerAlignLeft);
    return text;
}

// The screen position relative to the panel centre, where panel content is placed.
TVec2 OnChoosePlayerPanel(const TVec2& screen)
{
    // The accept button at (400, 475) on the screen, for example, becomes (0, 175) on the panel.
    return TVec2(screen.x - kChoosePlayerCentre.x, screen.y - kChoosePlayerCentre.y);
}

std::shared_ptr<SpriteButton> MakeChoosePlayerButton(const TVec2& screen, const char* label)
{
    auto button = std::make_shared<SpriteButton>();
    button->SetLabel(GetLocalizedString(label));
    button->SetSpriteOffset(OnChoosePlayerPanel(screen));
    return button;
}

// Both flags change together, so a choice that is not shown is not left enabled either.
void SetChoiceShown(SpriteButton& object, bool shown)
{
    object.SetActive(shown);
    object.SetEnabled(shown);
}

} // namespace

void TChoosePlayer::SetStartMenuRefresh(RefreshHook refresh)
{
    g_startMenuRefresh = refresh;
}

TChoosePlayer::RefreshHook TChoosePlayer::GetStartMenuRefresh()
{
    return g_startMenuRefresh;
}

// The panel starts at a tenth of its size and grows to full size in half a second. The buttons and
// tags must all be built before ClickableObjects is called, since it copies their pointers and
// would otherwise hand out null ones.
TChoosePlayer::TChoosePlayer() : mTagGroup(std::make_shared<RadioGroup>())
{
    SetPanelImage(kChoosePlayerPanel);
    SetPosition(kChoosePlayerCentre);
    SetScale(kChoosePlayerClosedScale);
    ScaleTo(1.0f, kChoosePlayerResizeSeconds);
    BuildTexts();
    BuildButtons();
    BuildTags();
    for (const std::shared_ptr<SpriteButton>& object : ClickableObjects()) {
        mObjects.AddUnnamed(object);
    }
    // The labels stay hidden while the panel grows; Animate shows them when the tween ends.
    ShowLabels(false);
    BindLuaFunctions();
}

TChoosePlayer::~TChoosePlayer()
{
    // The bindings hold a raw pointer to this dialog, so they are released first, while its other
    // members still exist.
    mBindings.reset();
}

void TChoosePlayer::BuildTexts()
{
    mTitle = MakeChoosePlayerText(44, 160, 150);
    mTitle->SetColorBytes(210, 231, 236);
    // The outline takes fractions from 0 to 1 while the fill takes bytes, hence the divisions by
    // 255.
    mTitle->SetOutlineColor(51 / 255.0f, 159 / 255.0f, 214 / 255.0f, 1.0f);
    mTitle->SetOutlineWidth(3);
    mTitle->SetText(GetLocalizedString("choose_player_title"));
    mCurrentPlayer = MakeChoosePlayerText(24, 160, 240);
    mCurrentPlayer->SetColorBytes(10, 20, 30);
}

void TChoosePlayer::BuildButtons()
{
    mEditName = MakeChoosePlayerButton(kChoosePlayerEditNameAt, "editname");
    // This label is the pattern for the other three buttons, so it must be fully styled before the
    // loop below copies it.
    TextPackage& label = *mEditName->GetLabelPackage();
    label.SetFont(kChoosePlayerFont);
    label.SetColorBytes(210, 231, 236);
    label.SetOutlineColor(51 / 255.0f, 159 / 255.0f, 214 / 255.0f, 1.0f);
    label.SetOutlineWidth(1);
    mAccept = MakeChoosePlayerButton(kChoosePlayerAcceptAt, "accept");
    mNewPlayer = MakeChoosePlayerButton(kChoosePlayerNewPlayerAt, "newplayer");
    mDeletePlayer = MakeChoosePlayerButton(kChoosePlayerDeleteAt, "deleteplayer");
    for (const std::shared_ptr<SpriteButton>& button : {mAccept, mNewPlayer, mDeletePlayer}) {
        // The copy takes the text too; the button keeps its own.
        const TString text = button->GetLabel();
        button->GetLabelPackage()->CopyFrom(mEditName->GetLabelPackage());
        button->SetLabel(text);
    }
    // The game's button picture is 160 pixels wide and the row's buttons stand 150 apart:
    // drawn smaller, they keep the panel's paper between them.
    for (const std::shared_ptr<SpriteButton>& button : {mNewPlayer, mEditName, mDeletePlayer}) {
        // 160 x 0.875 = 140 pixels, which leaves 10 between neighbours.
        button->SetUniformScale(kChoosePlayerRowButtonScale);
    }
}

void TChoosePlayer::BuildTags()
{
    // The textures are fetched once and shared by all the tags.
    const std::shared_ptr<TTexture> normal = GetGameTexture("buttons/player_nametag_n.png");
    const std::shared_ptr<TTexture> hovered = GetGameTexture("buttons/player_nametag_h.png");
    const std::shared_ptr<TTexture> selected = GetGameTexture("buttons/player_nametag_d.png");
    for (int i = 0; i < kTagCount; ++i) {
        auto tag = std::make_shared<SpriteRadio>();
        tag->SetImages(normal, hovered, selected, hovered);
        // Tags fill the left column from the top, then the right one. Tag 7 gets column 1 and row
        // 2, so it stands at (525, 355) on the screen and (125, 55) on the panel.
        const int column = i / kChoosePlayerTagsPerColumn;
        const float y = kChoosePlayerFirstTagY + kChoosePlayerTagStepY * float(i % kChoosePlayerTagsPerColumn);
        tag->SetSpriteOffset(OnChoosePlayerPanel(TVec2(kChoosePlayerTagColumnX[column], y)));
        tag->SetLabelOffset(-2, 0);
        TextPackage& label = *tag->GetLabelPackage();
        label.SetFont(kChoosePlayerFont);
        label.SetSize(14);
        label.SetWidth(300);
        label.SetColorBytes(10, 20, 30);
        label.SetOutlineColor(194 / 255.0f, 228 / 255.0f, 236 / 255.0f, 1.0f);
        label.SetOutlineWidth(1);
        label.SetPlacement(0, 0, kChoosePlayerAlignCentre, kChoosePlayerAlignCentre);
        mTagGroup->Add(tag);
        // The group and the array hold the same tag: the group is used to select one, the array to
        // turn it into a user index.
        mTags[std::size_t(i)] = tag;
    }
}

void TChoosePlayer::BindLuaFunctions()
{
    // Without a window manager or a script the dialog still works; scripts just cannot call it,
    // and mBindings stays null.
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr || manager->GetScript() == nullptr) {
        return;
    }
    mBindings = std::make_unique<TLuaGlobalBindings>(manager->GetScript()->GetLuaState());
    mBindings->BindMember("SetPlayerChoices", this, &TChoosePlayer::SetPlayerChoices);
    mBindings->BindMember("GetCurrentSelectedUser", this, &TChoosePlayer::GetCurrentSelectedUser);
    mBindings->BindMember("GetSelectedPlayerName", this, &TChoosePlayer::GetSelectedPlayerName);
}

std::vector<std::shared_ptr<SpriteButton>> TChoosePlayer::ClickableObjects() const
{
    // This one list serves both the pointer registry and the label visibility, so a control added
    // here gets both.
    std::vector<std::shared_ptr<SpriteButton>> objects = {mEditName, mNewPlayer, mDeletePlayer, mAccept};
    objects.insert(objects.end(), mTags.begin(), mTags.end());
    return objects;
}

void TChoosePlayer::ShowLabels(bool visible)
{
    for (const std::shared_ptr<SpriteButton>& object : ClickableObjects()) {
        object->GetLabelPackage()->SetVisible(visible);
    }
}

void TChoosePlayer::PostChildrenInit(TWindowStyle& style)
{
    TWindow::PostChildrenInit(style);
    // The tags are filled only now, after the base class has finished its own part of the setup.
    SetPlayerChoices();
    if (TModalWindow* modal = GetModalParent()) {
        modal->SetFocusChild(this);
    }
    // Animate runs from this timer and moves the tweens on, so the opening depends on it.
    SetAnimInterval(kTickMs, 1);
}

// ---- the player list ----

void TChoosePlayer::SetPlayerChoices()
{
    GameApplication* application = GameApplication::GetInstance();
    // Without an application the count is 0, so the loop below does not run and never touches the
    // null pointer.
    const int count = application != nullptr ? application->GetNumUsers() : 0;
    std::vector<TString> names;
    for (int i = 0; i < std::min(count, kTagCount); ++i) {
        names.push_back(application->GetUserName(i));
    }
    const int current = application != nullptr ? application->GetCurrentUserIndex() : -1;
    // The count goes on uncapped although the names stop at kTagCount; ShowChoices compares it
    // with the limit to decide whether another player fits.
    ShowChoices(count, names, current);
    RefreshCurrentPlayerText();
}

void TChoosePlayer::ShowChoices(int count, const std::vector<TString>& names, int current)
{
    // With no players at all this is the one button left; the other three need a player to act on.
    SetChoiceShown(*mNewPlayer, count < kTagCount);
    for (const std::shared_ptr<SpriteButton>& button : {mEditName, mDeletePlayer, mAccept}) {
        SetChoiceShown(*button, count > 0);
    }
    // The smallest of the three limits wins, and a negative count is treated as 0, so neither the
    // tags nor the names are read past their end.
    const int shown = std::min({std::max(count, 0), kTagCount, int(names.size())});
    for (int i = 0; i < kTagCount; ++i) {
        SpriteRadio& tag = *mTags[std::size_t(i)];
        if (i < shown) {
            tag.SetLabel(names[std::size_t(i)]);
        }
        SetChoiceShown(tag, i < shown);
        // Every tag is unchecked, hidden ones too. A check left on a tag that has just been hidden
        // would make GetCurrentSelectedUser return a user who is no longer listed.
        tag.SetChecked(false);
    }
    if (shown > 0) {
        // A current index outside the shown tags falls back to the first: with 3 shown, 5 and -1
        // both select tag 0. This marks the tag only and does not change the application's current
        // user.
        const int selected = current >= 0 && current < shown ? current : 0;
        mTagGroup->Select(mTags[std::size_t(selected)]);
    }
}

int TChoosePlayer::GetCurrentSelectedUser() const
{
    for (int i = 0; i < kTagCount; ++i) {
        if (mTags[std::size_t(i)]->IsChecked()) {
            return i;
        }
    }
    // 0 also comes back when no tag is checked, as with an empty list, so callers cannot tell that
    // case from the first player.
    return 0;
}

TString TChoosePlayer::GetSelectedPlayerName() const
{
    GameApplication* application = GameApplication::GetInstance();
    return application != nullptr ? application->GetUserName(GetCurrentSelectedUser()) : TString();
}

void TChoosePlayer::RefreshCurrentPlayerText()
{
    GameApplication* application = GameApplication::GetInstance();
    TString text = GetLocalizedString("cur_player");
    // The name is the application's current user, not the checked tag, so callers must set the
    // current user before they refresh this text.
    ReplaceFirst(text, "[1]", application != nullptr ? application->GetCurrentUserName() : TString());
    mCurrentPlayer->SetText(text);
}

// ---- clicks and answers ----

void TChoosePlayer::RunClick(const std::shared_ptr<MouseObject>& released)
{
    // The button came up over no object.
    if (released == nullptr) {
        return;
    }
    if (released == mAccept) {
        Accept();
    } else if (released == mEditName) {
        // The flag is passed by reference, so the one helper can mark either question as open.
        AskForName(GetSelectedPlayerName(), mRenamePending);
    } else if (released == mNewPlayer) {
        AskForName(TString(""), mNewPending);
    } else if (released == mDeletePlayer) {
        AskToDelete();
    } else if (std::shared_ptr<SpriteRadio> tag = SpriteRadio::CastToSpriteRadio(released.get())) {
        SelectTag(tag);
    }
}

void TChoosePlayer::Accept()
{
    // This only starts the closing. The window stays until Animate finds the shrinking tween
    // finished.
    mClosing = true;
    ScaleToVec(TVec2(kChoosePlayerClosedScale, kChoosePlayerClosedScale), kChoosePlayerResizeSeconds);
    ShowLabels(false);
    if (GameApplication* application = GameApplication::GetInstance()) {
        // The user is set before the hook runs, so that the menu refreshes for the new player.
        application->SetCurrentUser(GetCurrentSelectedUser());
    }
    if (g_startMenuRefresh != nullptr) {
        g_startMenuRefresh();
    }
}

void TChoosePlayer::AskForName(const TString& startName, bool& pendingFlag)
{
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr || manager->GetScript() == nullptr) {
        return;
    }
    // The starting text is set before the script runs, so the dialog it opens can find it.
    manager->GetScript()->SetGlobalString("gEnterNameValue", startName);
    manager->RunScriptInWindow(
        this, InScriptThread(TString::Format("DisplayDialog{ '%s' }", kChoosePlayerNameScript)));
    // Set only once the script has been handed over; the early return above leaves nothing
    // pending.
    pendingFlag = true;
}

void TChoosePlayer::AskToDelete()
{
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr) {
        return;
    }
    manager->RunScriptInWindow(this,
        InScriptThread(TString::Format(
            "DisplayDialog { '%s', body = 'deleteconfirm', title = 'deletetitle' }", kChoosePlayerYesNoScript)));
    // Nothing is deleted yet; that waits for a "yes" in TakeAnswer.
    mDeletePending = true;
}

void TChoosePlayer::SelectTag(const std::shared_ptr<SpriteRadio>& tag)
{
    // The tag is checked first because GetCurrentSelectedUser reads the checks. Picking a tag
    // changes the current player at once, without waiting for the accept button.
    mTagGroup->Select(tag);
    if (GameApplication* application = GameApplication::GetInstance()) {
        application->SetCurrentUser(GetCurrentSelectedUser());
    }
    if (g_startMenuRefresh != nullptr) {
        g_startMenuRefresh();
    }
    RefreshCurrentPlayerText();
}

bool TChoosePlayer::OnMessage(TMessage* message)
{
    if (message == nullptr || message->GetType() != kModalClosed) {
        return false;
    }
    // A dialog closed that this one did not ask for, so its return value is not an answer to take.
    if (!mRenamePending && !mNewPending && !mDeletePending) {
        return false;
    }
    TWindowManager* manager = GetWindowManager();
    // The answer is used before the flags are cleared, because TakeAnswer reads them. They are
    // cleared after a cancel too, or the next close would be taken for this answer. Without a
    // manager the empty text counts as a cancel.
    TakeAnswer(manager != nullptr ? manager->GetReturnValue() : TString());
    mRenamePending = false;
    mNewPending = false;
    mDeletePending = false;
    // Not swallowed: the script that opened the dialog waits for this close.
    return false;
}

void TChoosePlayer::TakeAnswer(const TString& answer)
{
    GameApplication* application = GameApplication::GetInstance();
    // The test covers the delete question as well: an empty answer stops here, while "yes" and
    // "no" both pass and are told apart below.
    if (application == nullptr || IsCancelledNameAnswer(answer)) {
        return;
    }
    if (mRenamePending) {
        // The renaming works on the current user, so the checked player is made current first.
        application->SetCurrentUser(GetCurrentSelectedUser());
        application->ChangeCurrentUserName(TrimmedName(answer));
        SetPlayerChoices();
        if (g_startMenuRefresh != nullptr) {
            g_startMenuRefresh();
        }
    } else if (mNewPending) {
        application->CreateNewUser(TrimmedName(answer));
        SetPlayerChoices();
    } else if (mDeletePending && answer == TString("yes")) {
        application->DeleteUser(GetCurrentSelectedUser());
        // The number of users has changed, so the tags are filled again from the new list.
        SetPlayerChoices();
    }
}

// ---- tick, drawing and pointer ----

bool TChoosePlayer::Animate()
{
    // The tweens move first, so IsAnimating below tells the state after this tick's step.
    UpdateTweens();
    if (mOpening) {
        if (!IsAnimating()) {
            mOpening = false;
            // The panel has reached full size, so the labels hidden by the constructor can appear.
            ShowLabels(true);
        }
    } else if (mClosing && !IsAnimating()) {
        if (TWindowManager* manager = GetWindowManager()) {
            manager->DoPopModal(kChoosePlayerDialog);
        }
    }
    return true;
}

void TChoosePlayer::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    Scoped2dBlock block(renderer);
    // The buttons and tags are placed relative to the panel's centre, so drawing them with this
    // spec moves and scales them along with it.
    const TDrawSpec panel = UpdatedPanelSpec();
    GetPanel()->Draw(IdentitySpec(), -1);
    for (const std::shared_ptr<SpriteButton>& button : {mEditName, mAccept, mNewPlayer, mDeletePlayer}) {
        button->Draw(panel);
    }
    // These two texts have fixed screen places and full size and do not follow the panel, so they
    // are left out while it grows or shrinks.
    if (!mOpening && !mClosing) {
        mCurrentPlayer->Draw(0, 0, 1.0f, 1.0f);
        mTitle->Draw(0, 0, 1.0f, 1.0f);
    }
    for (const std::shared_ptr<SpriteRadio>& tag : mTags) {
        tag->Draw(panel);
    }
}

TPoint TChoosePlayer::ToScreen(const TPoint& point) const
{
    // Points come in the window's own coordinates, wherever its dialog placed it; the panel
    // is laid out on the screen.
    TPoint screen = point;
    // The conversion changes its argument, so it works on a copy.
    LocalToScreen(screen);
    return screen;
}

bool TChoosePlayer::OnMouseDown(const TPoint& point)
{
    mButtonDown = true;
    // The hit test uses the same panel spec as the drawing, so it matches what is on the screen
    // even while the panel changes size.
    mObjects.OnMouseDown(ToScreen(point), UpdatedPanelSpec());
    return true;
}

bool TChoosePlayer::OnMouseMove(const TPoint& point)
{
    // The registry is also told whether the button is held, which mButtonDown keeps from the last
    // press or release.
    mObjects.OnMouseMove(ToScreen(point), UpdatedPanelSpec(), mButtonDown);
    return true;
}

bool TChoosePlayer::OnMouseUp(const TPoint& point)
{
    mButtonDown = false;
    mObjects.OnMouseUp(ToScreen(point), UpdatedPanelSpec());
    // The click goes to the object hovered at the release, read after the registry has handled it.
    // Where the button went down is not checked here.
    RunClick(mObjects.GetHovered());
    return true;
}
