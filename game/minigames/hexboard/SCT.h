#pragma once

#include "core/foundation/TPoint.h"
#include "core/foundation/TVec2.h"
#include "core/graphics/assets/TAssetMap.h"
#include "game/framework/app/FrameTimer.h"
#include "game/framework/effects/PawBackground.h"
#include "game/minigames/hexboard/SctPlayer.h"
#include "game/minigames/hexmap/BoardEdge.h"
#include "game/minigames/hexmap/DelayedCommands.h"
#include "game/minigames/hexmap/HexBoard.h"
#include "game/minigames/kit/MinigameWindow.h"

#include <memory>
#include <vector>

namespace Velt {
class TSprite;
}

class City;
class FloorGrid;
class GSActor;
class HexTerrain;
class PaperAnimation;
class Road;
class TextPackage;

// The hex-board dice game: the human (player 0, blue roads, the hero's flag) races the
// computer (player 1, the dog's flag) to four cities on a board of seven hexagons. Each turn
// the player rolls the die: 1 to 3 allow a road, 4 and 5 a city, 6 either. A road continues
// the player's network (the first one touches a hex at the player's city); a city stands at
// an end of the player's roads, two edges or more from every city; no edge takes two roads.
// The human clicks the die, then one of the markers offered; the computer picks at random,
// a city before a road, paced by a command queue that one delay holds back (about two
// seconds a turn). The game ends at the start of a turn: a player with four cities wins
// (the first in list order), or, when nobody can place anything, the higher score wins and a
// tie goes to the computer. The end dialog then shows; its OK closes the window once no
// screen transition runs.
//
// A human win is credited here, once, when the dialog opens: counter 4, counter 12 once per
// computer that could place nothing more, 100 added to the money, the game saved. A loss
// changes nothing. Either outcome is logged in one line with the money after it. The game
// reports to neither minigame host; its skip button (offered only while a minigame platform
// runs) asks the platform to skip. "quit" closes the window at once, in any state, without a
// report.
//
// Text commands (OnGameMessage, bound to the Lua global "OnGameMessage" while the window
// lives): "quit" and "skip" as the whole message; by first word "start_next_turn",
// "ai_roll_dice", "ai_play_city", "ai_play_road", "selectroad", "selectcity", "createcity p x
// y" and "createroad p x1 y1 x2 y2" (a missing number reads 0). The two create commands found
// or lay without any rule check, but a player other than 0 or 1 or a point that is no tile of
// the board's grid makes them do nothing but log one "Warning:" line.
//
// Construction sets the engine setting "vsync" to "1" for good. Scripts create the window by
// the name "SCT" inside the dialog "sct_modal" (scripts/sct.lua). Without a game object
// nothing is credited; without a window manager nothing opens or closes. Identity: factory
// ClassId; IsKindOf true for SCT, BaseWindow and TWindow. Owned by the window tree; main
// thread only.
class SCT final : public MinigameWindow {
public:
    VG_DECLARE_FACTORY_CLASS(SCT);

    static constexpr int kHuman = 0;
    static constexpr int kComputer = 1;
    static constexpr int kWinningScore = 4;
    static constexpr int kWinPrize = 100;
    static constexpr int kWinsMetric = 4;
    static constexpr int kBlockedComputersMetric = 12;
    // The delays of the command queue, in seconds.
    static constexpr float kComputerDelay = 1.0f;
    static constexpr float kHumanPassDelay = 1.5f;
    static constexpr float kRollSeconds = 1.0f;
    static constexpr float kBlurSecondsPerFrame = 0.125f;
    static constexpr float kUncoverSeconds = 2.0f;
    static constexpr const char* kCityMarkerName = "city_target";
    static constexpr const char* kRoadMarkerName = "road_target";
    static constexpr const char* kDieName = "mDice";

    struct CityTarget {
        Velt::TPoint point;
        std::shared_ptr<GSActor> marker;
    };
    struct RoadTarget {
        BoardEdge edge;
        std::shared_ptr<GSActor> marker;
    };

    SCT();
    ~SCT() override;

    // The live game; null when none.
    static SCT* GetCurrent();

    // Always true.
    bool Animate() override;
    void Draw() override;
    // Escape opens the pause dialog (the music plays on); every key is taken.
    bool OnKeyDown(std::uint8_t key, std::uint32_t modifiers) override;
    // Escape opens the pause dialog and answers true; other keys answer false. The window
    // manager does not call it.
    bool OnKeyPress(int character);
    void OnGameMessage(Velt::TString message) override;

    // ---- the board ----
    // Whether an actor of that class name stands on the tile; false for a tile off the grid.
    bool TileHasActorOfClass(const Velt::TString& className, int x, int y);
    // A valid tile of the grid within 236.6 units (squared 56,000) of the centre tile.
    bool IsOnBoard(const Velt::TPoint& point) const;

    // ---- targets and placing ----
    void SelectCityTargets();
    void SelectRoadTargets();
    void ClearCityTargets();
    void ClearRoadTargets();
    // A marker on the point, registered for the mouse on the human's turn; the point is not
    // checked.
    void AddCityTarget(int x, int y);
    // Nothing unless both ends are tiles of the grid.
    void AddRoadTarget(const BoardEdge& edge);
    // Founds a city for the player (it scores) or lays a road, without any rule check;
    // false, with nothing done, for a player outside the list or a point off the grid.
    bool CreateCity(int player, int x, int y);
    bool CreateRoad(int player, const BoardEdge& edge);
    bool CurrentPlayerOwnsNoCity() const;
    bool CurrentPlayerOwnsNoRoad() const;

    // ---- turns ----
    void StartNextTurn();
    // The winner's index, or -1 while somebody can still place a piece.
    int CheckGameOver();
    // The human's click on the die; nothing unless it is the human's turn with the die
    // offered.
    void HumanRollDice();
    void AiRollDice();
    void AiPlayCity();
    void AiPlayRoad();
    // The computers that can place nothing more, whatever the die.
    int CountBlockedComputers();

    const std::vector<SctPlayer>& GetPlayers() const { return mPlayers; }
    std::vector<SctPlayer>& GetPlayers() { return mPlayers; }
    int GetCurrentPlayer() const { return mCurrentPlayer; }
    const std::vector<CityTarget>& GetCityTargets() const { return mCityTargets; }
    const std::vector<RoadTarget>& GetRoadTargets() const { return mRoadTargets; }
    const std::vector<std::shared_ptr<HexTerrain>>& GetHexes() const { return mBoard.GetHexes(); }
    const std::vector<std::shared_ptr<Road>>& GetRoads() const { return mBoard.GetRoads(); }
    const std::vector<std::shared_ptr<City>>& GetCities() const { return mBoard.GetCities(); }
    const std::shared_ptr<FloorGrid>& GetGrid() const { return mBoard.GetGrid(); }
    const std::vector<Velt::TString>& GetCommandQueue() const { return mCommands.GetCommands(); }
    float GetCommandDelay() const { return mCommands.GetDelay(); }
    bool IsGameOver() const { return mGameOver; }
    bool HasHumanWon() const { return mHumanWon; }
    bool IsDialogShown() const { return mDialogShown; }
    bool IsOkPressed() const { return mOkPressed; }
    int GetLastFace() const { return mLastFace; }
    float GetRollTime() const { return mRollTime; }
    const std::shared_ptr<GSActor>& GetDie() const { return mDie; }
    const std::shared_ptr<PaperAnimation>& GetBlur() const { return mBlur; }
    const std::shared_ptr<TextPackage>& GetTitleLine() const { return mTitleLine; }
    const std::shared_ptr<TextPackage>& GetHelpLine() const { return mHelpLine; }

protected:
    // The dialog's OK, the die, a road marker, a city marker, the pause button, the skip
    // button: the first that applies.
    void OnObjectReleased(const std::shared_ptr<MouseObject>& released) override;

private:
    void PreloadAssets();
    void BuildPlayers();
    void UpdateRoll(float dt);
    void OpenEndDialog();
    void CreditWin();
    // One log line with the outcome and the money after it (and counter 4 after a win).
    void LogGameEnd() const;
    void RunCommand(const Velt::TString& word, Velt::TString& rest);
    // The roll's shared part: the face, the blur, the targets the face allows.
    void RollDice();
    void SetHelp(const char* label);
    bool IsValidPlayer(int player) const;
    // The board's marker on the position, registered for the mouse on the human's turn.
    std::shared_ptr<GSActor> MakeMarker(const Velt::TVec2& position, const char* name);
    // Makes the player current and tells whether a road or a city target exists for it,
    // whatever the die; leaves both lists empty and the player current.
    bool PlayerHasTargets(int player);

    PawBackground mPaws;
    std::shared_ptr<Velt::TSprite> mBackground;
    Velt::TAssetMap mAssets;
    FrameTimer mClock;
    bool mOkPressed = false;
    HexBoard mBoard;
    std::shared_ptr<GSActor> mDie;
    std::shared_ptr<PaperAnimation> mBlur;
    float mRollTime = 0.0f;
    int mLastFace = 5;
    std::shared_ptr<TextPackage> mTitleLine;
    std::shared_ptr<TextPackage> mHelpLine;
    std::vector<SctPlayer> mPlayers;
    std::vector<RoadTarget> mRoadTargets;
    std::vector<CityTarget> mCityTargets;
    int mCurrentPlayer = -1;
    DelayedCommands mCommands;
    bool mGameOver = false;
    bool mHumanWon = false;
    bool mDialogShown = false;
};
