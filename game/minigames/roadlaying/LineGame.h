#pragma once

#include "core/foundation/TVec2.h"
#include "core/graphics/assets/TAssetMap.h"
#include "game/framework/app/FrameTimer.h"
#include "game/framework/effects/DebugPanel.h"
#include "game/framework/effects/PawBackground.h"
#include "game/minigames/hexmap/BoardEdge.h"
#include "game/minigames/hexmap/DelayedCommands.h"
#include "game/minigames/hexmap/HexBoard.h"
#include "game/minigames/hexmap/RoadTarget.h"
#include "game/minigames/kit/MinigameWindow.h"
#include "game/minigames/roadlaying/LineGamePlayer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {
class TSprite;
}

class City;
class FloorGrid;
class GSActor;
class HexTerrain;
class Road;
class TextPackage;

// The road-laying game: the human (player 0, blue roads, the hero's flag) against the
// computer (player 1, untinted roads, the manx flag) on a board of seven hexes, each ringed
// by six segments (30 in all, 12 of them shared by two hexes). A turn lays one road on a free
// segment; a road that completes the rings of one or more hexes claims them for the player
// of the turn and earns one extra turn. The human clicks one of the markers offered; the
// computer picks a free segment at random (the platform generator) 1.0 s after its turn,
// or its extra turn, starts. Once all seven hexes are claimed the player with more wins.
//
// At the end, once: counter 4 on a win plus counter 12 for each opponent left without a hex,
// and the frame's report (100 on a win, 0 on a loss); the result panel then shows and its OK
// closes the window at the next tick once no screen transition runs.
//
// Text commands (OnGameMessage, bound to the Lua global "OnGameMessage" while the window
// lives): "quit" and "skip" as the whole text; by first word "start_next_turn",
// "ai_play_road", "selectroad", "createcity p x y" and "createroad p x1 y1 x2 y2" (a missing
// number reads 0). The create commands follow no rule, but a player other than 0 or 1, a
// cell off the 7 x 7 grid, or for "createcity" a cell that holds none of the seven hexes,
// makes them do nothing but log one "Warning:" line.
//
// Construction sets the engine setting "vsync" to "1" for good and does not touch the
// auto-pause flag. Scripts create the window by the name "LineGame" (scripts/linegame.lua).
// Without a game object nothing is counted; without a window manager nothing opens or
// closes. Identity: factory ClassId; IsKindOf true for LineGame, BaseWindow and TWindow.
// Owned by the window tree; main thread only.
class LineGame final : public MinigameWindow {
public:
    VG_DECLARE_FACTORY_CLASS(LineGame);

    static constexpr int kHuman = 0;
    static constexpr int kComputer = 1;
    static constexpr int kHexCount = 7;
    static constexpr int kRingSize = 6;
    static constexpr int kWinCash = 100;
    static constexpr int kWinsMetric = 4;
    static constexpr int kShutoutMetric = 12;
    static constexpr float kComputerDelay = 1.0f;
    static constexpr float kUncoverSeconds = 2.0f;
    static constexpr const char* kRoadMarkerName = "road_target";
    static constexpr const char* kComputerMove = "ai_play_road";

    LineGame();
    ~LineGame() override;

    // The live game; null when none.
    static LineGame* GetCurrent();

    // Always true.
    bool Animate() override;
    void Draw() override;
    // Escape opens the pause dialog; while a debug panel lives every key is taken (backquote
    // hides the panel); without one other keys are not.
    bool OnKeyDown(std::uint8_t key, std::uint32_t modifiers) override;
    void OnGameMessage(Velt::TString message) override;

    // ---- the board ----
    // The six ring segments of the hex at (x, y), in ring order.
    static std::vector<BoardEdge> RingOf(int x, int y);
    bool HasRoad(const BoardEdge& segment) const;
    bool HasFlag(int x, int y) const;

    // ---- the game ----
    void StartNextTurn();
    // Offers every free segment once: hexes in board order, each ring in ring order.
    void SelectRoad();
    // Nothing unless both cells lie on the grid; the marker joins the mouse registry only on
    // the human's turn.
    void AddRoadTarget(const BoardEdge& segment);
    void ClearRoadTargets();
    // Lays the player's road, then claims for the player of the turn every complete hex
    // (one extra turn each); false, with nothing done, for a player other than 0 or 1 or a
    // cell off the grid.
    bool CreateRoad(int player, const BoardEdge& segment);
    // Plants the player's flag on the hex at the cell; a hex flagged already takes one extra
    // turn back instead. False, with nothing done, for a bad player or a cell without a hex.
    bool CreateCity(int player, int x, int y);
    // A random free segment for the player of the turn (when any), then the next turn.
    void AiPlayRoad();
    // -1 until the claims add up to seven; then 0 when the human holds more, else 1.
    int CheckResult() const;
    // The opponents (players after the first) without a claim.
    int CountPlayersWithoutClaims() const;

    const std::vector<LineGamePlayer>& GetPlayers() const { return mPlayers; }
    int GetCurrentPlayer() const { return mCurrentPlayer; }
    int GetExtraTurns() const { return mExtraTurns; }
    const std::vector<RoadTarget>& GetRoadTargets() const { return mRoadTargets; }
    const std::vector<std::shared_ptr<HexTerrain>>& GetHexes() const { return mBoard.GetHexes(); }
    const std::vector<std::shared_ptr<Road>>& GetRoads() const { return mBoard.GetRoads(); }
    const std::vector<std::shared_ptr<City>>& GetFlags() const { return mBoard.GetCities(); }
    const std::shared_ptr<FloorGrid>& GetGrid() const { return mBoard.GetGrid(); }
    const std::vector<Velt::TString>& GetCommandQueue() const { return mCommands.GetCommands(); }
    float GetCommandDelay() const { return mCommands.GetDelay(); }
    bool IsGameOver() const { return mGameOver; }
    bool HasWon() const { return mWon; }
    bool IsOkPressed() const { return mOkPressed; }
    const std::shared_ptr<TextPackage>& GetTitleText() const { return mTitleText; }
    const std::shared_ptr<TextPackage>& GetInfoText() const { return mInfoText; }
    // The midpoint of the segment on the screen.
    Velt::TVec2 SegmentMiddle(const BoardEdge& segment) const { return mBoard.EdgeMiddle(segment); }

protected:
    // While the result shows only its OK acts; else a road marker, the pause button, the
    // skip button: the first that applies.
    void OnObjectReleased(const std::shared_ptr<MouseObject>& released) override;

private:
    void BuildPlayers();
    void EndGame();
    void RunCommand(const Velt::TString& word, Velt::TString& rest);
    bool IsValidPlayer(int player) const;
    // Whether one of the seven hexes stands on the cell.
    static bool IsHexCell(int x, int y);

    PawBackground mPaws;
    std::shared_ptr<Velt::TSprite> mBackground;
    Velt::TAssetMap mAssets;
    FrameTimer mClock;
    DebugPanel mDebugPanel;
    bool mOkPressed = false;
    HexBoard mBoard;
    std::shared_ptr<TextPackage> mTitleText;
    std::shared_ptr<TextPackage> mInfoText;
    std::vector<LineGamePlayer> mPlayers;
    std::vector<RoadTarget> mRoadTargets;
    int mCurrentPlayer = -1;
    DelayedCommands mCommands;
    bool mGameOver = false;
    bool mWon = false;
    int mExtraTurns = 0;
};
