/*
 * Lays floor tiles out on a skewed lattice and answers where a tile lies, which one is nearest to
 * a point and how to walk between two. Each tile caches its point and an off-area flag: a change
 * of shape or size runs UpdateTilePositions, which ends in UpdateOffArea, while a new world area
 * runs only the latter. Save writes the state as a run of words that Load takes back, and
 * LoadDefinition fills it from a database object; both loaders drop closed tiles outside the
 * current size.
 */
#include "game/framework/world/FloorGrid.h"

#include "core/graphics/TRenderer.h"
#include "game/framework/app/Database.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/app/GameText.h"
#include "game/framework/world/GridPathFinder.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(FloorGrid);

namespace {

// A level file's size beyond this is a broken file; the side is capped so that the tile
// array stays small.
const int kMaxSide = 1024;

// Clamps to 1..kMaxSide: 0 and -3 give 1, 5000 gives 1024. The lower bound keeps tile (0, 0) in
// existence, the fallback of the nearest-tile searches.
int ValidSide(int side)
{
    if (side < 1) {
        return 1;
    }
    return side > kMaxSide ? kMaxSide : side;
}

// ok is overwritten by each call, so a caller can take several numbers and test it once
// afterwards: when the list runs out, the last take fails too.
int TakeInt(WordList& words, bool& ok)
{
    TString word;
    ok = TakeWord(words, word);
    return word.ToInt(0);
}

float TakeFloat(WordList& words, bool& ok)
{
    TString word;
    ok = TakeWord(words, word);
    return word.ToFloat(0);
}

const int kMarkRadius = 2;

// A filled screen rectangle, clamped to the screen; nothing when that leaves it empty.
void DrawMark(int centreX, int centreY, const TColor& colour)
{
    // The clamps let a mark straddle the edge: a centre at x = 801 gives left 799 and right 800, a
    // strip one wide, while 802 gives 800 twice and is dropped below.
    const int left = std::max(centreX - kMarkRadius, 0);
    const int top = std::max(centreY - kMarkRadius, 0);
    const int right = std::min(centreX + kMarkRadius, kScreenWidth);
    const int bottom = std::min(centreY + kMarkRadius, kScreenHeight);
    if (right <= left || bottom <= top) {
        return;
    }
    const TVec3 corners[4] = {TVec3(float(left), float(top), 1.0f), TVec3(float(right), float(top), 1.0f),
        TVec3(float(right), float(bottom), 1.0f), TVec3(float(left), float(bottom), 1.0f)};
    DrawColoredPolygon(corners, 4, colour);
}

} // namespace

FloorGrid::FloorGrid() : m_tiles(1)
{
    UpdateTilePositions();
}

void FloorGrid::SetShape(const TVec2& origin, const TVec2& xStep, const TVec2& yStep)
{
    m_origin = origin;
    m_xStep = xStep;
    m_yStep = yStep;
    UpdateTilePositions();
}

void FloorGrid::SetSize(int width, int height)
{
    m_width = ValidSide(width);
    m_height = ValidSide(height);
    // Must come before the position update, which indexes the array by the new width. Data stays
    // with the index, not the coordinates: going from width 4 to 5, what was tile (0, 1), index 4,
    // becomes (4, 0).
    m_tiles.resize(std::size_t(m_width) * std::size_t(m_height));
    UpdateTilePositions();
}

void FloorGrid::SetWorldArea(int left, int top, int right, int bottom)
{
    m_worldArea = TRect(left, top, right, bottom);
    UpdateOffArea();
}

bool FloorGrid::IsValidTile(int x, int y) const
{
    // The index alone is not enough: in a grid 4 wide, (4, 0) has index 4 and would silently stand
    // for tile (0, 1).
    return x >= 0 && y >= 0 && x < m_width && y < m_height && GetTileIndex(x, y) < GetTileCount();
}

TVec2 FloorGrid::GetTilePosition(int x, int y) const
{
    return IsValidTile(x, y) ? m_tiles[std::size_t(GetTileIndex(x, y))].GetPosition() : TVec2();
}

TVec2 FloorGrid::GetTileDelta(int x1, int y1, int x2, int y2) const
{
    const TVec2 a = GetTilePosition(x1, y1);
    const TVec2 b = GetTilePosition(x2, y2);
    return TVec2(a.x - b.x, a.y - b.y);
}

// A 1 x 1 footprint has four equal corners and yields its tile's point. With the default shape, 2
// x 1 at (0, 0) averages (89, -335) and (136.5, -319) to (112.75, -327).
TVec2 FloorGrid::GetAreaCenter(int x, int y, int w, int h) const
{
    const TVec2 corners[4] = {GetTilePosition(x, y), GetTilePosition(x + w - 1, y),
        GetTilePosition(x, y + h - 1), GetTilePosition(x + w - 1, y + h - 1)};
    TVec2 sum;
    for (const TVec2& corner : corners) {
        sum.x += corner.x;
        sum.y += corner.y;
    }
    return TVec2(sum.x / 4.0f, sum.y / 4.0f);
}

int FloorGrid::CountOccupants() const
{
    int count = 0;
    for (const FloorTile& tile : m_tiles) {
        count += tile.GetOccupantCount();
    }
    return count;
}

// Does not stop at the first hit, so an actor listed on several tiles leaves them all.
void FloorGrid::RemoveActor(const std::weak_ptr<GSTileActor>& actor)
{
    for (FloorTile& tile : m_tiles) {
        if (tile.IsOccupied()) {
            tile.RemoveActor(actor);
        }
    }
}

void FloorGrid::RemoveObject3D(const std::weak_ptr<MouseObject3D>& object)
{
    for (FloorTile& tile : m_tiles) {
        if (tile.IsOccupied()) {
            tile.RemoveObject3D(object);
        }
    }
}

// best and bestDistance are input as well as output: the caller seeds them and so decides the
// answer when no tile qualifies. Among equally near tiles the strict comparison keeps the first
// one met.
void FloorGrid::FindNearerTile(const TVec2& point, int group, bool emptyOnly, TPoint& best, float& bestDistance)
{
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            FloorTile& tile = GetTile(x, y);
            if (tile.BlocksStanding(group) || (emptyOnly && tile.IsOccupied())) {
                continue;
            }
            const TVec2 position = tile.GetPosition();
            const float d = std::hypot(position.x - point.x, position.y - point.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = TPoint(x, y);
            }
        }
    }
}

TPoint FloorGrid::FindNearestOpenTile(const TVec2& point, int group, float* distance)
{
    TPoint best(0, 0);
    const TVec2 first = GetTilePosition(0, 0);
    // The seed is tile (0, 0), taken without asking whether it is open, so it can come back closed
    // when no open tile is strictly nearer.
    float bestDistance = std::hypot(first.x - point.x, first.y - point.y);
    FindNearerTile(point, group, false, best, bestDistance);
    if (distance != nullptr) {
        *distance = bestDistance;
    }
    return best;
}

TPoint FloorGrid::FindNearestEmptyTile(const TVec2& point, int group)
{
    TPoint best(0, 0);
    // With infinity as the seed, tile (0, 0) gets no head start and has to qualify like the
    // others. If infinity is still there after the scan, no tile did.
    float bestDistance = std::numeric_limits<float>::infinity();
    FindNearerTile(point, group, true, best, bestDistance);
    return std::isinf(bestDistance) ? FindNearestOpenTile(point, group) : best;
}

// Copies the whole grid's blocking and costs into a fresh finder on each call, so the route
// reflects the tiles as they are now, at a price that grows with the grid's area.
void FloorGrid::FindPath(std::vector<TPoint>& path, int startX, int startY, int goalX, int goalY, int group)
{
    GridPathFinder finder;
    finder.SetSize(m_width, m_height);
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            FloorTile& tile = GetTile(x, y);
            PathNode& node = *finder.GetNode(x, y);
            node.blocked = tile.BlocksRoute(group);
            node.stepCost = tile.GetMoveCost();
        }
    }
    // Whatever stands on the start, the walker is already there.
    if (PathNode* start = finder.GetNode(startX, startY)) {
        start->blocked = false;
    }
    finder.SetStart(TPoint(startX, startY));
    finder.SetGoal(TPoint(goalX, goalY));
    path.clear();
    finder.Search(path);
}

// Needs an array of width times height tiles. With the default shape, tile (2, 1) lands at x = 89
// + 95 - 47.5 = 136.5 and y = -335 + 32 + 16 = -287.
void FloorGrid::UpdateTilePositions()
{
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            const float fx = float(x);
            const float fy = float(y);
            GetTile(x, y).SetPosition(TVec2(m_origin.x + m_xStep.x * fx + m_yStep.x * fy,
                m_origin.y + m_xStep.y * fx + m_yStep.y * fy));
        }
    }
    UpdateOffArea();
}

void FloorGrid::UpdateOffArea()
{
    for (FloorTile& tile : m_tiles) {
        if (!HasWorldArea()) {
            // Clears flags left from an earlier area; without this, ClearWorldArea would leave
            // tiles shut off.
            tile.SetOffArea(false);
            continue;
        }
        // Truncation of a point far outside int's range is undefined; such a point is
        // outside every area anyway.
        const TVec2 p = tile.GetPosition();
        const bool representable = std::fabs(p.x) < 2.0e9f && std::fabs(p.y) < 2.0e9f;
        const int ix = representable ? int(p.x) : m_worldArea.right;
        const int iy = representable ? int(p.y) : m_worldArea.bottom;
        // Left and top are inside, right and bottom are not. Truncation goes toward zero, so with
        // left 0 a point at x = -0.5 becomes 0 and counts as inside.
        const bool inside = m_worldArea.left <= ix && ix < m_worldArea.right && m_worldArea.top <= iy
            && iy < m_worldArea.bottom;
        tile.SetOffArea(!inside);
    }
}

void FloorGrid::Save(WordList& words) const
{
    words.emplace_back("floorgrid");
    words.emplace_back("shape");
    for (float value : {m_origin.x, m_origin.y, m_xStep.x, m_xStep.y, m_yStep.x, m_yStep.y}) {
        words.push_back(FloatToString(value));
    }
    if (m_worldArea.right - m_worldArea.left >= 0) {
        words.emplace_back("worldarea");
        for (int value : {m_worldArea.left, m_worldArea.top, m_worldArea.right, m_worldArea.bottom}) {
            words.push_back(IntToString(value));
        }
    }
    // Size goes ahead of the closed tiles because Load checks each of them against the size it has
    // by then.
    words.emplace_back("size");
    words.push_back(IntToString(m_width));
    words.push_back(IntToString(m_height));
    words.emplace_back("offlimits");
    for (int x = 0; x < m_width; ++x) {
        for (int y = 0; y < m_height; ++y) {
            if (m_tiles[std::size_t(GetTileIndex(x, y))].IsOffLimits()) {
                words.push_back(TString::Format("%d %d", x, y));
            }
        }
    }
    words.emplace_back("endofflimits");
    words.emplace_back("end");
}

// Takes words off the front and leaves what follows "end" to the next reader. The heading
// "floorgrid" matches no branch, so a block loads with or without it.
void FloorGrid::Load(WordList& words)
{
    TString word;
    bool ok = true;
    while (ok && TakeWord(words, word) && word != "end") {
        if (word == "shape") {
            float values[6];
            for (float& value : values) {
                value = TakeFloat(words, ok);
            }
            SetShape(TVec2(values[0], values[1]), TVec2(values[2], values[3]), TVec2(values[4], values[5]));
        } else if (word == "size") {
            const int width = TakeInt(words, ok);
            const int height = TakeInt(words, ok);
            SetSize(width, height);
        } else if (word == "worldarea") {
            int values[4];
            for (int& value : values) {
                value = TakeInt(words, ok);
            }
            SetWorldArea(values[0], values[1], values[2], values[3]);
        } else if (word == "offlimits") {
            // Each closed tile is one word "x y" as written; two separate words read alike.
            while (ok && TakeWord(words, word) && word != "endofflimits") {
                int x = word.ToInt(0);
                int y = 0;
                // For "12 7" the space is at 2 and the text from 3 on gives y = 7. Without a
                // space, the next word must be taken as y even for an invalid tile, to keep the
                // reading in step.
                const int space = word.Find(" ");
                if (space >= 0) {
                    y = word.Mid(space + 1).ToInt(0);
                } else {
                    y = TakeInt(words, ok);
                }
                if (IsValidTile(x, y)) {
                    GetTile(x, y).SetOffLimits(true);
                }
            }
        }
    }
}

void FloorGrid::LoadDefinition(const TString& name)
{
    Database* database = Database::GetInstance();
    const std::shared_ptr<DataObject> definition = database != nullptr ? database->GetObject(name) : nullptr;
    if (definition == nullptr) {
        return;
    }
    SetShape(definition->GetVec2("Base"), definition->GetVec2("xOffset"), definition->GetVec2("yOffset"));
    if (definition->HasValue("worldarea")) {
        const TRect area = definition->GetRect("worldarea");
        SetWorldArea(area.left, area.top, area.right, area.bottom);
    }
    if (definition->HasValue("size")) {
        const TPoint size = definition->GetPoint("size");
        SetSize(size.x, size.y);
    }
    // The cap bounds the loop however large the stored count is, and a count below 1 skips it. The
    // size has to be set by now, as IsValidTile tests against it.
    const int closed = std::min(definition->GetInt("offlimits"), DataObject::kMaxNumberedKeys);
    for (int i = 1; i <= closed; ++i) {
        const TString key = TString::Format("ol%d", i);
        if (!definition->HasValue(key)) {
            continue;
        }
        const TPoint tile = definition->GetPoint(key);
        if (IsValidTile(tile.x, tile.y)) {
            GetTile(tile.x, tile.y).SetOffLimits(true);
        }
    }
}

void FloorGrid::DrawDebug(const TMat3& transform)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr || !renderer->IsInDrawBlock()) {
        return;
    }
    // Listed around the edge, so the polygon does not cross itself as it would in row order.
    const TVec2 corners[4] = {GetTilePosition(0, 0), GetTilePosition(0, m_height - 1),
        GetTilePosition(m_width - 1, m_height - 1), GetTilePosition(m_width - 1, 0)};
    TVec3 underlay[4];
    for (int i = 0; i < 4; ++i) {
        underlay[i] = TVec3(corners[i].x, corners[i].y, 1.0f);
    }
    DrawColoredPolygon(underlay, 4, TColor(0.0f, 0.0f, 0.0f, 0.5f));
    for (FloorTile& tile : m_tiles) {
        const TVec2 p = tile.GetPosition();
        const float x = p.x * transform.m[0].x + p.y * transform.m[1].x + transform.m[2].x;
        const float y = p.x * transform.m[0].y + p.y * transform.m[1].y + transform.m[2].y;
        // The margin of 1 admits centres just off the screen whose mark still shows. The negated
        // form also rejects NaN, which keeps the conversions to int below defined.
        if (!(x >= -1.0f && x <= float(kScreenWidth + 1) && y >= -1.0f && y <= float(kScreenHeight + 1))) {
            continue;
        }
        const TColor colour = tile.IsOffLimits() || tile.IsOffArea() ? TColor(1.0f, 0.0f, 0.0f, 1.0f)
            : tile.IsOccupied()                                    ? TColor(0.0f, 1.0f, 0.0f, 1.0f)
                                                                   : TColor(0.0f, 0.0f, 1.0f, 1.0f);
        DrawMark(int(x), int(y), colour);
    }
}
