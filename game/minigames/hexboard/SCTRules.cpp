// The rules of the hex-board dice game: targets, placing, turns, the die and the computer.
#include "game/minigames/kit/MinigameRandom.h"
#include "game/minigames/hexboard/SCT.h"

#include "core/foundation/Log.h"
#include "core/foundation/TPlatform.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/app/GameText.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/FloorGrid.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/minigames/hexmap/City.h"
#include "game/minigames/hexmap/CommandWords.h"
#include "game/minigames/hexmap/HexLattice.h"
#include "game/minigames/hexmap/HexTerrain.h"
#include "game/minigames/hexmap/Road.h"

#include <algorithm>

using namespace Velt;

namespace {

constexpr int kDieFaces = 6;
constexpr const char* kDieFacePictures[kDieFaces] = {"minigames/sct/dice/dice1.png", "minigames/sct/dice/dice2.png",
    "minigames/sct/dice/dice3.png", "minigames/sct/dice/dice4.png", "minigames/sct/dice/dice5.png",
    "minigames/sct/dice/dice6.png"};
constexpr const char* kDieBlur = "minigames/sct/dice/blur.xml";

bool SamePoint(const TPoint& a, const TPoint& b)
{
    return a.x == b.x && a.y == b.y;
}

// Faces 0 to 2 allow a road, 3 and 4 a city, 5 either.
bool FaceAllowsRoad(int face)
{
    return face <= 2 || face == 5;
}

bool FaceAllowsCity(int face)
{
    return face >= 3;
}

// Whether the step from a corner is one of N0, N2, N4 (the even neighbour offsets).
bool IsEvenStep(const TPoint& step)
{
    // A step that is none of the six neighbour offsets counts as odd, so callers must pass the
    // step between two adjoining points.
    for (int k = 0; k < HexLattice::kNeighbourCount; k += 2) {
        if (SamePoint(step, HexLattice::kNeighbours[k])) {
            return true;
        }
    }
    return false;
}

// The three edges at the corner that a road leaves along step: those along N0, N2, N4
// when step is one of them, else those along N1, N3, N5.
void AppendCornerEdges(std::vector<BoardEdge>& edges, const TPoint& corner, const TPoint& step)
{
    // Around a corner the neighbours alternate between corners and hex centres, so one known edge
    // tells which half the edges lie on. For the road (3, 2) to (2, 3), the step at (3, 2) is (-1,
    // 1), or N2, which gives the ends (3, 1), (2, 3) and (4, 2); the skipped (2, 2), (3, 3) and
    // (4, 1) are hex centres. The road itself is among the three, and SelectRoadTargets drops it
    // with the other laid edges.
    for (int k = IsEvenStep(step) ? 0 : 1; k < HexLattice::kNeighbourCount; k += 2) {
        const TPoint end = HexLattice::Neighbour(corner, k);
        edges.push_back(BoardEdge{corner.x, corner.y, end.x, end.y});
    }
}

TPoint FirstEnd(const BoardEdge& edge)
{
    return TPoint(edge.x1, edge.y1);
}

TPoint SecondEnd(const BoardEdge& edge)
{
    return TPoint(edge.x2, edge.y2);
}

} // namespace

// ---- the board ----

bool SCT::TileHasActorOfClass(const TString& className, int x, int y)
{
    if (!mBoard.IsValidTile(x, y)) {
        return false;
    }
    for (const std::weak_ptr<GSTileActor>& entry : GetGrid()->GetTile(x, y).GetActors()) {
        // The tile keeps weak references, so an entry may outlive its actor and has to be skipped.
        const std::shared_ptr<GSTileActor> actor = entry.lock();
        if (actor != nullptr && className == TString(actor->GetClassName())) {
            return true;
        }
    }
    return false;
}

// Compares squared distances from the centre, with a limit of 1.25 times that of an outer hex
// corner. On the 7 x 7 grid the centre is tile 8 * 3 = 24, and tile 4 has the squared distance 7 *
// 80 * 80 = 44800, so the limit is 56000. The outermost corners pass with room for rounding, while
// the next nearest tiles, such as (6, 3) at 57600, fail.
bool SCT::IsOnBoard(const TPoint& point) const
{
    if (!mBoard.IsValidTile(point.x, point.y)) {
        return false;
    }
    FloorGrid& grid = *GetGrid();
    const int centre = (grid.GetWidth() + 1) * HexLattice::kCentreTile;
    const TVec2 middle = grid.GetTile(centre).GetPosition();
    const TVec2 rim = grid.GetTile(4).GetPosition() - middle;
    const TVec2 offset = grid.GetTilePosition(point.x, point.y) - middle;
    const float limit = 1.25f * (rim.x * rim.x + rim.y * rim.y);
    return offset.x * offset.x + offset.y * offset.y <= limit;
}

// ---- targets ----

std::shared_ptr<GSActor> SCT::MakeMarker(const TVec2& position, const char* name)
{
    std::shared_ptr<GSActor> marker = HexBoard::MakeMarker(position);
    // The computer picks from the same target lists, so its markers are made too, but they are not
    // registered for the mouse. mCurrentPlayer must therefore be set before targets are selected.
    if (mCurrentPlayer == kHuman) {
        GetMouseObjects().Add(name, 2, marker);
    }
    return marker;
}

void SCT::AddCityTarget(int x, int y)
{
    mCityTargets.push_back(CityTarget{TPoint(x, y), MakeMarker(mBoard.TilePosition(x, y), kCityMarkerName)});
}

void SCT::AddRoadTarget(const BoardEdge& edge)
{
    if (!mBoard.IsValidEdge(edge)) {
        return;
    }
    mRoadTargets.push_back(RoadTarget{edge, MakeMarker(mBoard.EdgeMiddle(edge), kRoadMarkerName)});
}

void SCT::ClearCityTargets()
{
    // The mouse objects have to go before the list does, since the list is what tells which
    // markers to remove.
    for (const CityTarget& target : mCityTargets) {
        GetMouseObjects().Remove(target.marker);
    }
    mCityTargets.clear();
}

void SCT::ClearRoadTargets()
{
    for (const RoadTarget& target : mRoadTargets) {
        GetMouseObjects().Remove(target.marker);
    }
    mRoadTargets.clear();
}

// Rebuilds the list for mCurrentPlayer. A first city may stand on any hex corner; later ones need
// an end of the player's own road, so a player with a city but no road is offered none.
void SCT::SelectCityTargets()
{
    ClearCityTargets();
    std::vector<TPoint> candidates;
    if (CurrentPlayerOwnsNoCity()) {
        for (const std::shared_ptr<HexTerrain>& hex : GetHexes()) {
            for (int k = 0; k < HexLattice::kNeighbourCount; ++k) {
                candidates.push_back(HexLattice::Neighbour(hex->GetTileXY(), k));
            }
        }
    } else {
        for (const std::shared_ptr<Road>& road : GetRoads()) {
            if (road->GetOwner() == mCurrentPlayer) {
                candidates.push_back(FirstEnd(road->GetEdge()));
                candidates.push_back(SecondEnd(road->GetEdge()));
            }
        }
    }
    candidates.erase(std::unique(candidates.begin(), candidates.end(), SamePoint), candidates.end());
    for (const std::shared_ptr<City>& city : GetCities()) {
        const TPoint site = city->GetTileXY();
        // A city blocks its own point and the six around it, whoever owns it, so offered sites lie
        // at least two edges from it. A city at (3, 2) rules out the corners (3, 1), (2, 3) and
        // (4, 2); its other neighbours are hex centres.
        auto taken = [&site](const TPoint& candidate) {
            if (SamePoint(candidate, site)) {
                return true;
            }
            for (int k = 0; k < HexLattice::kNeighbourCount; ++k) {
                if (SamePoint(candidate, HexLattice::Neighbour(site, k))) {
                    return true;
                }
            }
            return false;
        };
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(), taken), candidates.end());
    }
    for (const TPoint& point : candidates) {
        AddCityTarget(point.x, point.y);
    }
}

// A first road must leave one of the player's cities, and later ones must touch an end of a road
// the player owns. Cities and roads of others do not stop a road from passing their corner; just
// the laid edges themselves are excluded.
void SCT::SelectRoadTargets()
{
    ClearRoadTargets();
    std::vector<BoardEdge> candidates;
    if (CurrentPlayerOwnsNoRoad()) {
        for (const std::shared_ptr<City>& city : GetCities()) {
            if (city->GetOwner() != mCurrentPlayer) {
                continue;
            }
            const TPoint site = city->GetTileXY();
            for (int k = 0; k < HexLattice::kNeighbourCount; ++k) {
                const TPoint centre = HexLattice::Neighbour(site, k);
                if (TileHasActorOfClass("HexTerrain", centre.x, centre.y)) {
                    // These are the two corners of the hex next to the city's own. For a city at
                    // (3, 2), k = 3 finds the hex at (3, 3) and the ends (2, 3) and (4, 2).
                    // Neighbour wraps its index, so k - 1 at k = 0 means N5.
                    const TPoint before = HexLattice::Neighbour(site, k - 1);
                    const TPoint after = HexLattice::Neighbour(site, k + 1);
                    candidates.push_back(BoardEdge{site.x, site.y, before.x, before.y});
                    candidates.push_back(BoardEdge{site.x, site.y, after.x, after.y});
                }
            }
        }
    } else {
        for (const std::shared_ptr<Road>& road : GetRoads()) {
            if (road->GetOwner() != mCurrentPlayer) {
                continue;
            }
            const TPoint first = FirstEnd(road->GetEdge());
            const TPoint second = SecondEnd(road->GetEdge());
            AppendCornerEdges(candidates, first, TPoint(second.x - first.x, second.y - first.y));
            AppendCornerEdges(candidates, second, TPoint(first.x - second.x, first.y - second.y));
        }
    }
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    // The roads of all players count here, and a road laid from the opposite end matches as well,
    // because edges compare equal in either direction.
    for (const std::shared_ptr<Road>& road : GetRoads()) {
        const BoardEdge laid = road->GetEdge();
        candidates.erase(std::remove(candidates.begin(), candidates.end(), laid), candidates.end());
    }
    for (const BoardEdge& edge : candidates) {
        // Roads at the rim also propose edges that point outward. The road (1, 2) to (2, 1)
        // proposes one to (0, 2), which is a valid grid tile and would pass the test in
        // AddRoadTarget, but lies beyond the hexes.
        if (IsOnBoard(FirstEnd(edge)) && IsOnBoard(SecondEnd(edge))) {
            AddRoadTarget(edge);
        }
    }
}

// ---- placing ----

bool SCT::IsValidPlayer(int player) const
{
    return player >= 0 && player < int(mPlayers.size());
}

// Tests the player and the tile but not the placing rules, which are applied when targets are
// selected. The score rises here, so a city founded directly through mBoard would not count
// towards winning.
bool SCT::CreateCity(int player, int x, int y)
{
    if (!IsValidPlayer(player) || !mBoard.IsValidTile(x, y)) {
        return false;
    }
    mBoard.FoundCity(player, mPlayers[std::size_t(player)].flag, x, y);
    ++mPlayers[std::size_t(player)].score;
    return true;
}

bool SCT::CreateRoad(int player, const BoardEdge& edge)
{
    if (!IsValidPlayer(player) || !mBoard.IsValidEdge(edge)) {
        return false;
    }
    mBoard.LayRoad(player, mPlayers[std::size_t(player)].colour, edge);
    return true;
}

bool SCT::CurrentPlayerOwnsNoCity() const
{
    return std::none_of(GetCities().begin(), GetCities().end(),
        [this](const std::shared_ptr<City>& city) { return city->GetOwner() == mCurrentPlayer; });
}

bool SCT::CurrentPlayerOwnsNoRoad() const
{
    return std::none_of(GetRoads().begin(), GetRoads().end(),
        [this](const std::shared_ptr<Road>& road) { return road->GetOwner() == mCurrentPlayer; });
}

// ---- turns ----

void SCT::SetHelp(const char* label)
{
    mHelpLine->SetText(GetLocalizedString(label));
}

// Clears the old targets before the game-over check, which fills and empties the same lists for
// its trials. Once there is a winner, no die is offered and no command queued, so no further turn
// starts by itself. The modulo needs at least one player.
void SCT::StartNextTurn()
{
    ClearRoadTargets();
    ClearCityTargets();
    // A turn that a command ends before the human rolled leaves no die to click.
    GetMouseObjects().Remove(mDie);
    mCurrentPlayer = (mCurrentPlayer + 1) % int(mPlayers.size());
    const int winner = CheckGameOver();
    if (winner >= 0) {
        mGameOver = true;
        mHumanWon = winner == kHuman;
        SetHelp(mHumanWon ? "sct_win" : "sct_loose");
    } else if (mCurrentPlayer == kHuman) {
        GetMouseObjects().Add(kDieName, 2, mDie);
        SetHelp("sct_roll_dice");
    } else {
        SetHelp("sct_comp_roll_dice");
        mCommands.Push("ai_roll_dice", kComputerDelay);
    }
}

// Tries both selections as the given player, whatever the die shows. It leaves mCurrentPlayer
// changed and both target lists empty, so callers restore the player and must not need the targets
// afterwards.
bool SCT::PlayerHasTargets(int player)
{
    mCurrentPlayer = player;
    SelectRoadTargets();
    SelectCityTargets();
    const bool any = !mRoadTargets.empty() || !mCityTargets.empty();
    ClearRoadTargets();
    ClearCityTargets();
    return any;
}

// Returns the winner's index, or -1 while play goes on. Reaching kWinningScore wins at once;
// otherwise the game ends when no player could lay a road or found a city, and the highest score
// wins.
int SCT::CheckGameOver()
{
    for (const SctPlayer& player : mPlayers) {
        if (player.score >= kWinningScore) {
            return player.index;
        }
    }
    const int current = mCurrentPlayer;
    bool anyPlay = false;
    for (int player = 0; player < int(mPlayers.size()) && !anyPlay; ++player) {
        anyPlay = PlayerHasTargets(player);
    }
    // StartNextTurn goes on to compare mCurrentPlayer with kHuman, so the trials must not leave it
    // changed.
    mCurrentPlayer = current;
    if (anyPlay) {
        return -1;
    }
    int winner = -1;
    int best = -1;
    for (const SctPlayer& player : mPlayers) {
        // The >= gives a tie to the player later in the list: scores of 3, 2 and 3 make the third
        // player the winner.
        if (player.score >= best) {
            best = player.score;
            winner = player.index;
        }
    }
    return winner;
}

int SCT::CountBlockedComputers()
{
    const int current = mCurrentPlayer;
    int blocked = 0;
    for (int player = kComputer; player < int(mPlayers.size()); ++player) {
        blocked += PlayerHasTargets(player) ? 0 : 1;
    }
    mCurrentPlayer = current;
    return blocked;
}

void SCT::RollDice()
{
    // The result is settled before the blur starts, and the face doubles as the picture index:
    // face 0 shows dice1.png.
    mLastFace = int(NextPlatformRandom() % kDieFaces);
    mDie->GetSprite()->SetTexture(mAssets.GetTexture(kDieFacePictures[mLastFace]));
    mBlur->Play(kBlurSecondsPerFrame, PaperAnimation::kForever, mAssets.GetAnimatedTexture(kDieBlur));
    mBlur->SetActive(true);
    mRollTime = kRollSeconds;
    // Face 5 passes both tests and fills both lists. Of the six faces, three offer roads alone,
    // two cities alone and one both. A list that the face rules out is not touched, which relies
    // on StartNextTurn having emptied it.
    if (FaceAllowsRoad(mLastFace)) {
        SelectRoadTargets();
    }
    if (FaceAllowsCity(mLastFace)) {
        SelectCityTargets();
    }
}

void SCT::HumanRollDice()
{
    if (mCurrentPlayer != kHuman || mGameOver) {
        return;
    }
    // Without the die among the mouse objects the human cannot click it again this turn;
    // StartNextTurn puts it back.
    GetMouseObjects().Remove(mDie);
    RollDice();
    const bool roads = !mRoadTargets.empty();
    const bool cities = !mCityTargets.empty();
    if (roads && cities) {
        SetHelp("sct_place_marker_line");
    } else if (roads) {
        SetHelp("sct_place_line");
    } else if (cities) {
        SetHelp("sct_place_marker");
    } else {
        SetHelp("sct_no_plays");
        // With targets on offer nothing is queued and the turn waits for the human; without them
        // this command ends it.
        mCommands.Push("start_next_turn", kHumanPassDelay);
    }
}

void SCT::AiRollDice()
{
    RollDice();
    // Cities are tried first, so a computer that rolls face 5 scores if it can. The targets stay
    // in their lists until the queued command picks one.
    if (!mCityTargets.empty()) {
        SetHelp("sct_comp_place_marker");
        mCommands.Push("ai_play_city", kComputerDelay);
    } else if (!mRoadTargets.empty()) {
        SetHelp("sct_comp_place_line");
        mCommands.Push("ai_play_road", kComputerDelay);
    } else {
        SetHelp("sct_comp_no_plays");
        mCommands.Push("start_next_turn", kComputerDelay);
    }
}

void SCT::AiPlayCity()
{
    // Guards the modulo against an empty list. The turn passes on either way, so the game does not
    // wait on the computer.
    if (!mCityTargets.empty()) {
        const TPoint point = mCityTargets[NextPlatformRandom() % mCityTargets.size()].point;
        CreateCity(mCurrentPlayer, point.x, point.y);
    }
    StartNextTurn();
}

void SCT::AiPlayRoad()
{
    if (!mRoadTargets.empty()) {
        const BoardEdge edge = mRoadTargets[NextPlatformRandom() % mRoadTargets.size()].edge;
        CreateRoad(mCurrentPlayer, edge);
    }
    StartNextTurn();
}

// ---- commands ----

void SCT::OnGameMessage(TString message)
{
    if (AnswerQuitOrSkip(message)) {
        return;
    }
    TString rest;
    const TString word = SplitFirstWord(message, rest);
    RunCommand(word, rest);
}

// The words must match those the turn methods queue, since an unknown word is ignored without a
// message. The select and create commands disregard the die and do not end the turn.
void SCT::RunCommand(const TString& word, TString& rest)
{
    if (word == TString("start_next_turn")) {
        StartNextTurn();
    } else if (word == TString("ai_roll_dice")) {
        AiRollDice();
    } else if (word == TString("ai_play_city")) {
        AiPlayCity();
    } else if (word == TString("ai_play_road")) {
        AiPlayRoad();
    } else if (word == TString("selectroad")) {
        SelectRoadTargets();
    } else if (word == TString("selectcity")) {
        SelectCityTargets();
    } else if (word == TString("createcity")) {
        // Each call takes a word off rest, so the reads are separate statements: C++ does not fix
        // the order in which call arguments are evaluated. Missing words read 0, so a bare
        // createcity means player 0 on tile (0, 0).
        const int player = TakeNumberWord(rest);
        const int x = TakeNumberWord(rest);
        const int y = TakeNumberWord(rest);
        if (!CreateCity(player, x, y)) {
            LogMessage(TString::Format("Warning: SCT: createcity %d %d %d names no player or no tile", player, x, y));
        }
    } else if (word == TString("createroad")) {
        const int player = TakeNumberWord(rest);
        BoardEdge edge;
        edge.x1 = TakeNumberWord(rest);
        edge.y1 = TakeNumberWord(rest);
        edge.x2 = TakeNumberWord(rest);
        edge.y2 = TakeNumberWord(rest);
        if (!CreateRoad(player, edge)) {
            LogMessage(TString::Format("Warning: SCT: createroad %d %d %d %d %d names no player or no tile", player,
                edge.x1, edge.y1, edge.x2, edge.y2));
        }
    }
}
