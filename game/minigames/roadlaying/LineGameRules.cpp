// The rules of the road-laying game: the rings, the offer of free segments, roads and
// claims, the turns, the computer's move and the text commands.
#include "game/minigames/roadlaying/LineGame.h"

#include "core/foundation/Log.h"
#include "core/foundation/TPlatform.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/app/GameText.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/GSActor.h"
#include "game/minigames/hexmap/City.h"
#include "game/minigames/hexmap/CommandWords.h"
#include "game/minigames/hexmap/HexLattice.h"
#include "game/minigames/hexmap/HexTerrain.h"
#include "game/minigames/hexmap/Road.h"
#include "game/minigames/kit/MinigameRandom.h"

#include <algorithm>
#include <iterator>

using namespace Velt;

namespace {

// The ring of a hex starts at its upper-right neighbour (lattice offset N5) and runs
// through N0 to N4.
constexpr int kLineRingStart = 5;

} // namespace

// ---- the board ----

std::vector<BoardEdge> LineGame::RingOf(int x, int y)
{
    const TPoint hex(x, y);
    std::vector<BoardEdge> ring;
    // Each segment joins two neighbours that follow one another: k = 0 gives N5 to N0, k = 5 gives
    // N4 to N5. Neighbour is asked for numbers from 5 to 11, so closing the ring relies on it
    // wrapping round after 5.
    for (int k = 0; k < kRingSize; ++k) {
        const TPoint first = HexLattice::Neighbour(hex, kLineRingStart + k);
        const TPoint second = HexLattice::Neighbour(hex, kLineRingStart + k + 1);
        ring.push_back(BoardEdge{first.x, first.y, second.x, second.y});
    }
    return ring;
}

bool LineGame::HasRoad(const BoardEdge& segment) const
{
    // Two hexes share some sides, so this relies on BoardEdge equality matching a side whichever
    // hex's ring it came from.
    return std::any_of(GetRoads().begin(), GetRoads().end(),
        [&segment](const std::shared_ptr<Road>& road) { return road->GetEdge() == segment; });
}

bool LineGame::HasFlag(int x, int y) const
{
    return std::any_of(GetFlags().begin(), GetFlags().end(), [x, y](const std::shared_ptr<City>& flag) {
        return flag->GetTileXY().x == x && flag->GetTileXY().y == y;
    });
}

bool LineGame::IsValidPlayer(int player) const
{
    return player >= 0 && player < int(mPlayers.size());
}

bool LineGame::IsHexCell(int x, int y)
{
    return std::any_of(std::begin(HexLattice::kHexCentres), std::end(HexLattice::kHexCentres),
        [x, y](const TPoint& centre) { return centre.x == x && centre.y == y; });
}

// ---- road targets ----

void LineGame::SelectRoad()
{
    ClearRoadTargets();
    // Seven rings of six make 42 segments; the 12 shared ones turn up twice, which leaves 30.
    // Without the search a shared side would get two markers and double the chance of being picked
    // by the computer.
    std::vector<BoardEdge> candidates;
    for (const std::shared_ptr<HexTerrain>& hex : GetHexes()) {
        for (const BoardEdge& segment : RingOf(hex->GetTileXY().x, hex->GetTileXY().y)) {
            if (std::find(candidates.begin(), candidates.end(), segment) == candidates.end()) {
                candidates.push_back(segment);
            }
        }
    }
    for (const BoardEdge& segment : candidates) {
        if (!HasRoad(segment)) {
            AddRoadTarget(segment);
        }
    }
}

void LineGame::AddRoadTarget(const BoardEdge& segment)
{
    if (!mBoard.IsValidEdge(segment)) {
        return;
    }
    std::shared_ptr<GSActor> marker = HexBoard::MakeMarker(SegmentMiddle(segment));
    mRoadTargets.push_back(RoadTarget{segment, marker});
    // Registering the marker is what lets a click reach it. On the computer's turn the target
    // merely waits in the list for AiPlayRoad.
    if (mCurrentPlayer == kHuman) {
        GetMouseObjects().Add(kRoadMarkerName, 2, marker);
    }
}

void LineGame::ClearRoadTargets()
{
    for (const RoadTarget& target : mRoadTargets) {
        // This also runs for markers made on the computer's turn, which were not added to the
        // registry.
        GetMouseObjects().Remove(target.marker);
    }
    mRoadTargets.clear();
}

// ---- roads and claims ----

bool LineGame::CreateRoad(int player, const BoardEdge& segment)
{
    if (!IsValidPlayer(player) || !mBoard.IsValidEdge(segment)) {
        return false;
    }
    mBoard.LayRoad(player, mPlayers[std::size_t(player)].colour, segment);
    // Every hex is tested again after each road, so hexes claimed earlier are found complete
    // again. Each adds an extra turn here and CreateCity takes it back: with three flagged hexes
    // and a fourth just completed, four are added and three removed, which leaves 1.
    for (const std::shared_ptr<HexTerrain>& hex : GetHexes()) {
        const TPoint cell = hex->GetTileXY();
        const std::vector<BoardEdge> ring = RingOf(cell.x, cell.y);
        if (std::all_of(ring.begin(), ring.end(), [this](const BoardEdge& side) { return HasRoad(side); })) {
            ++mExtraTurns;
            // The claim goes to the player of the turn, who need not be the player named in a
            // "createroad" command.
            CreateCity(mCurrentPlayer, cell.x, cell.y);
        }
    }
    return true;
}

bool LineGame::CreateCity(int player, int x, int y)
{
    // A flag anywhere but on a hex would count as an eighth claim, and the claims would
    // never again add up to seven.
    if (!IsValidPlayer(player) || !IsHexCell(x, y)) {
        return false;
    }
    if (HasFlag(x, y)) {
        // The first flag stays, whoever asks. A "createcity" command on a flagged hex can bring
        // the count to -1, which StartNextTurn treats like 0.
        --mExtraTurns;
        return true;
    }
    LineGamePlayer& owner = mPlayers[std::size_t(player)];
    mBoard.FoundCity(player, owner.flag, x, y);
    // Flag and claim are added together; CheckResult reads the claims, not the flags.
    ++owner.claims;
    return true;
}

// ---- turns ----

void LineGame::StartNextTurn()
{
    ClearRoadTargets();
    // From -1 the turns run 0, 1, 0, 1. A positive count leaves the player as it is.
    if (mExtraTurns <= 0) {
        mCurrentPlayer = (mCurrentPlayer + 1) % int(mPlayers.size());
    }
    // Clearing the whole count means that a road completing two hexes at once still earns a single
    // extra turn.
    mExtraTurns = 0;
    // Must follow the change of player, because AddRoadTarget looks at mCurrentPlayer to decide
    // whether the markers can be clicked.
    SelectRoad();
    if (mCurrentPlayer != kHuman) {
        // Queued instead of called: it gives the pause before the move and keeps AiPlayRoad, which
        // ends in StartNextTurn, from calling itself through a run of extra turns.
        mCommands.Push(kComputerMove, kComputerDelay);
    }
    const int result = CheckResult();
    if (result >= 0) {
        mGameOver = true;
        mWon = result == kHuman;
        mInfoText->SetText(GetLocalizedString(mWon ? "lg_win" : "lg_loose"));
    }
}

void LineGame::AiPlayRoad()
{
    if (!mRoadTargets.empty()) {
        // The test above keeps the remainder from dividing by zero. The segment is copied because
        // StartNextTurn clears the targets.
        const BoardEdge segment = mRoadTargets[NextPlatformRandom() % mRoadTargets.size()].segment;
        CreateRoad(mCurrentPlayer, segment);
    }
    // Runs without a free segment as well, so the turn still passes on.
    StartNextTurn();
}

int LineGame::CheckResult() const
{
    const int human = mPlayers[kHuman].claims;
    const int computer = mPlayers[kComputer].claims;
    if (human + computer != kHexCount) {
        return -1;
    }
    // Seven claims cannot split evenly, so the comparison meets no tie: 4 to 3 gives the human, 3
    // to 4 the computer.
    return human <= computer ? kComputer : kHuman;
}

int LineGame::CountPlayersWithoutClaims() const
{
    // Starts after the first entry, the human.
    return int(std::count_if(mPlayers.begin() + 1, mPlayers.end(),
        [](const LineGamePlayer& player) { return player.claims == 0; }));
}

// ---- commands ----

void LineGame::OnGameMessage(TString message)
{
    if (AnswerQuitOrSkip(message)) {
        return;
    }
    TString rest;
    const TString word = SplitFirstWord(message, rest);
    RunCommand(word, rest);
}

void LineGame::RunCommand(const TString& word, TString& rest)
{
    // A word that matches none of the branches is dropped without a log line.
    if (word == TString("start_next_turn")) {
        StartNextTurn();
    } else if (word == TString(kComputerMove)) {
        AiPlayRoad();
    } else if (word == TString("selectroad")) {
        SelectRoad();
    } else if (word == TString("createcity")) {
        // Each call takes the next word off the rest, so the order of these statements is the
        // order of the numbers: "createcity 1 3 2" reads player 1, x 3, y 2. As arguments of one
        // call they could be read in another order.
        const int player = TakeNumberWord(rest);
        const int x = TakeNumberWord(rest);
        const int y = TakeNumberWord(rest);
        if (!CreateCity(player, x, y)) {
            LogMessage(TString::Format("Warning: LineGame: createcity %d %d %d names no player or no hex", player, x, y));
        }
    } else if (word == TString("createroad")) {
        const int player = TakeNumberWord(rest);
        BoardEdge segment;
        segment.x1 = TakeNumberWord(rest);
        segment.y1 = TakeNumberWord(rest);
        segment.x2 = TakeNumberWord(rest);
        segment.y2 = TakeNumberWord(rest);
        if (!CreateRoad(player, segment)) {
            LogMessage(TString::Format("Warning: LineGame: createroad %d %d %d %d %d names no player or no cell",
                player, segment.x1, segment.y1, segment.x2, segment.y2));
        }
    }
}
