#pragma once

#include "core/foundation/TString.h"
#include "game/framework/effects/TransitionWindow.h"
#include "game/framework/world/MouseObjectRegistry.h"

#include <array>
#include <memory>
#include <vector>

namespace Velt {
class TLuaGlobalBindings;
}

class MouseObject;
class RadioGroup;
class SpriteButton;
class SpriteRadio;
class TextPackage;

// The player choice dialog that the start menu opens: a panel that grows out of the screen's
// centre in 0.5 s, a title, the current player's name, ten name tags in two columns (one per
// player row of the preferences database, at most ten) of which one is selected, and the
// buttons new player, edit name, delete player and accept. A click on a tag makes its player
// current at once; accept does the same, shrinks the panel in 0.5 s and then pops the dialog
// "chooseplayer". Names are asked for with "scripts/entername.lua" (starting from the Lua
// global "gEnterNameValue") and deletions with "scripts/yesno.lua"; their answers arrive as
// the close of that dialog (kModalClosed) with the answer in "gReturnValue". The answers "",
// " " and "--Cancel--" change nothing, and a deletion needs the answer "yes".
//
// The player list is read afresh from the preferences database on every refresh; a
// "curuser" outside the rows shown selects tag 0, the row that rename, delete and accept then
// act on. After the current player changes, the dialog calls the start-menu refresh hook
// when one is set (the start menu sets it while it exists); without it nothing is refreshed.
//
// Scripts create it by the class name "ChoosePlayerWindow" inside the dialog
// "chooseplayer" (scripts/chooseplayer.lua). The Lua globals "SetPlayerChoices",
// "GetCurrentSelectedUser" and "GetSelectedPlayerName" serve this dialog while it lives; a
// call after it is gone does nothing. Without a game application the dialog shows no
// players. Identity: factory ClassId; IsKindOf true for TChoosePlayer, TransitionWindow,
// BaseWindow and TWindow. Owned by the window tree; main thread only.
class TChoosePlayer final : public TransitionWindow {
public:
    VG_DECLARE_FACTORY_CLASS(TChoosePlayer);

    static constexpr int kTagCount = 10;
    static constexpr int kTickMs = 20;

    // What the dialog calls after it changed the current player or the player's name.
    using RefreshHook = void (*)();
    // Null removes the hook.
    static void SetStartMenuRefresh(RefreshHook refresh);
    static RefreshHook GetStartMenuRefresh();

    TChoosePlayer();
    ~TChoosePlayer() override;

    // Fills the list, takes the focus of its dialog and starts the tick.
    void PostChildrenInit(Velt::TWindowStyle& style) override;
    // Panel, buttons, the two texts (only while the panel rests) and the tags, in one 2D
    // block.
    void Draw() override;
    // The close of the name or yes/no dialog that a button opened: acts on its answer and
    // clears the pending flags. The message then goes on to the script, whose wait for that
    // dialog ends with it; true only for no message, as the dialog never swallows it.
    bool OnMessage(Velt::TMessage* message) override;
    // Moves the panel; shows the labels when it has grown, pops the dialog when it has
    // shrunk after accept. Always true.
    bool Animate() override;
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseMove(const Velt::TPoint& point) override;
    // Runs the action of the object the release ended on.
    bool OnMouseUp(const Velt::TPoint& point) override;

    // The action of a release that ended on the object (null: nothing).
    void RunClick(const std::shared_ptr<MouseObject>& released);
    // Reads the player rows and "curuser" and shows them.
    void SetPlayerChoices();
    // The first selected tag's row; 0 when none is selected.
    int GetCurrentSelectedUser() const;
    Velt::TString GetSelectedPlayerName() const;
    // Buttons and tags for count players (names of the first ten), tag current selected,
    // or tag 0 when current is not one of the rows shown.
    void ShowChoices(int count, const std::vector<Velt::TString>& names, int current);

    bool IsOpening() const { return mOpening; }
    bool IsClosing() const { return mClosing; }
    bool IsRenamePending() const { return mRenamePending; }
    bool IsNewPending() const { return mNewPending; }
    bool IsDeletePending() const { return mDeletePending; }
    const std::shared_ptr<TextPackage>& GetTitle() const { return mTitle; }
    const std::shared_ptr<TextPackage>& GetCurrentPlayerText() const { return mCurrentPlayer; }
    const std::shared_ptr<SpriteButton>& GetEditNameButton() const { return mEditName; }
    const std::shared_ptr<SpriteButton>& GetNewPlayerButton() const { return mNewPlayer; }
    const std::shared_ptr<SpriteButton>& GetDeletePlayerButton() const { return mDeletePlayer; }
    const std::shared_ptr<SpriteButton>& GetAcceptButton() const { return mAccept; }
    const std::shared_ptr<SpriteRadio>& GetTag(int index) const { return mTags[std::size_t(index)]; }

private:
    void BuildTexts();
    void BuildButtons();
    void BuildTags();
    void BindLuaFunctions();
    // The four buttons and the ten tags.
    std::vector<std::shared_ptr<SpriteButton>> ClickableObjects() const;
    void ShowLabels(bool visible);
    void RefreshCurrentPlayerText();
    Velt::TPoint ToScreen(const Velt::TPoint& point) const;

    void Accept();
    void AskForName(const Velt::TString& startName, bool& pendingFlag);
    void AskToDelete();
    void SelectTag(const std::shared_ptr<SpriteRadio>& tag);
    void TakeAnswer(const Velt::TString& answer);

    bool mOpening = true;
    bool mClosing = false;
    std::shared_ptr<TextPackage> mTitle;
    std::shared_ptr<TextPackage> mCurrentPlayer;
    std::shared_ptr<SpriteButton> mEditName;
    std::shared_ptr<SpriteButton> mNewPlayer;
    std::shared_ptr<SpriteButton> mDeletePlayer;
    std::shared_ptr<SpriteButton> mAccept;
    bool mRenamePending = false;
    bool mNewPending = false;
    bool mDeletePending = false;
    std::shared_ptr<RadioGroup> mTagGroup;
    std::array<std::shared_ptr<SpriteRadio>, kTagCount> mTags;
    MouseObjectRegistry mObjects;
    bool mButtonDown = false;
    std::unique_ptr<Velt::TLuaGlobalBindings> mBindings;
};
