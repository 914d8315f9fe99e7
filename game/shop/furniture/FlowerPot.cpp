/*
 * Runs a plant from one growth clock, then lets the pointer take leaves off it one at a time. A
 * press detaches a full leaf, a move turns that into a drag, and the leaf returns through
 * PutPickedLeafBack, either full on release or shrunk to nothing by ConsumeLeaf. ConsumeLeaf has
 * to come before the release, which ends the drag it depends on. The leaf sprites and their
 * regrowth timers lie in two lists under the same index, so both must change together.
 */
#include "game/shop/furniture/FlowerPot.h"

#include "core/foundation/Log.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/DataObject.h"
#include "game/framework/app/Database.h"
#include "game/framework/app/GameDraw.h"
#include "game/shop/furniture/SpritePlacement.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/stations/DefinitionFloorTile.h"

#include <algorithm>
#include <cmath>

using namespace Velt;

VG_DEFINE_CLASS_KINDS(FlowerPot, GSTileActor, GSActor, MouseObject);

namespace {

const char* const kPotPicture = "flowers/temp_pot.png";
const char* const kStemPicture = "flowers/stem.png";
const char* const kBudPicture = "flowers/bud.png";
const char* const kLeftLeafPicture = "flowers/left_leaf.png";
const char* const kRightLeafPicture = "flowers/right_leaf.png";

// The stem's visible part always ends this far above the pot's centre.
constexpr float kStemFoot = 11.0f;
constexpr float kStemX = -0.5f;
// The bud climbs from its first point through the middle one to the stem's top.
const TVec2 kBudStart(-2.0f, -10.0f);
const TVec2 kBudMiddle(1.0f, -28.0f);
const TVec2 kBudTop(0.0f, -45.0f);
// Leaf i sits at y = -16 - 6i; the right-hand leaves 2 pixels to the right.
constexpr float kFirstLeafY = -16.0f;
constexpr float kLeafStep = -6.0f;
constexpr float kRightLeafX = 2.0f;

TVec2 PictureSize(const TSprite& sprite)
{
    // A sprite without a texture counts as 0 by 0, which puts its anchor at the picture's corner
    // instead of failing.
    const std::shared_ptr<TTexture>& texture = sprite.GetTexture();
    return texture != nullptr ? TVec2(float(texture->GetWidth()), float(texture->GetHeight())) : TVec2(0.0f, 0.0f);
}

// A sprite of the picture anchored at the point of the picture given by its share of the
// width and the height.
std::shared_ptr<TSprite> AnchoredSprite(const char* picture, float shareOfWidth, float shareOfHeight)
{
    std::shared_ptr<TSprite> sprite = TSprite::Create(0, GetGameTexture(picture));
    const TVec2 size = PictureSize(*sprite);
    // The shares (0.5, 1) give the middle of the bottom edge: a picture of 40 by 20 is anchored at
    // (20, 20).
    sprite->GetSpec().origin = TVec2(size.x * shareOfWidth, size.y * shareOfHeight);
    sprite->GetSpec().flags |= TDrawSpec::kAnchorAtOrigin;
    return sprite;
}

TVec2 Blend(const TVec2& from, const TVec2& to, float u)
{
    return from * (1.0f - u) + to * u;
}

TVec2 BudPosition(float t)
{
    // Each half of the growth covers one leg, stretched to a share from 0 to 1. At t = 0.25 the
    // bud is halfway along the first leg, at (-0.5, -19); at t = 0.5 the second leg starts exactly
    // at the middle point, so the bud doesn't jump.
    if (t < 0.5f) {
        return Blend(kBudStart, kBudMiddle, 2.0f * t);
    }
    if (t < 1.0f) {
        return Blend(kBudMiddle, kBudTop, 2.0f * t - 1.0f);
    }
    return kBudTop;
}

} // namespace

FlowerPot::FlowerPot()
    : m_stem(AnchoredSprite(kStemPicture, 0.5f, 1.0f)), m_bud(AnchoredSprite(kBudPicture, 0.5f, 1.0f))
{
    SetPriority(kHoverPriority);
    GetSprite()->SetTexture(GetGameTexture(kPotPicture));
    m_stem->GetSpec().flags |= TDrawSpec::kUseSourceRect;
    PlaceSprite(*m_stem, TVec2(kStemX, 0.0f));
    GetSprite()->AddChild(m_stem, false);
    GetSprite()->AddChild(m_bud, false);
    // A step of no time still runs Grow, which cuts the stem to nothing and scales the bud to 0.
    // Without it both would keep their full pictures until the first tick.
    Update(0.0f);
}

FlowerPot::~FlowerPot() = default;

float FlowerPot::LeafGrowthScale(int index, float t)
{
    // Each leaf starts 4/54 after the one before and takes 16/54 to unfold. At t = 0.5, which is
    // 27/54, leaf 0 has the scale (27 - 16) / 16 = 0.69 and leaf 1 has (27 - 20) / 16 = 0.44.
    const float lo = float(16 + 4 * index) / 54.0f;
    const float hi = float(32 + 4 * index) / 54.0f;
    if (t <= lo) {
        return 0.0f;
    }
    if (t >= hi) {
        return 1.0f;
    }
    return (t - lo) / (hi - lo);
}

void FlowerPot::BuildLeaves(int count)
{
    for (const std::shared_ptr<TSprite>& leaf : m_leaves) {
        GetSprite()->RemoveChild(leaf);
    }
    m_leaves.clear();
    m_regrowth.clear();
    // A pick from the old set must not survive: its index would point at a new leaf, and putting
    // it back would give that leaf the old one's placement.
    m_dragging = false;
    m_pickedLeaf = kNoLeaf;
    const int leaves = std::clamp(count, 0, kMaxLeaves);
    // Leaves built while the plant is growing start at the size that fits its present growth, not
    // at 0.
    const float t = m_growth / kGrowSeconds;
    for (int i = 0; i < leaves; ++i) {
        // Even leaves go left, anchored at their bottom right corner, and odd ones right, anchored
        // at their bottom left, so the inner corner meets the stem. Leaf 3 is a right one at (2,
        // -34).
        const bool left = i % 2 == 0;
        std::shared_ptr<TSprite> leaf =
            left ? AnchoredSprite(kLeftLeafPicture, 1.0f, 1.0f) : AnchoredSprite(kRightLeafPicture, 0.0f, 1.0f);
        PlaceSprite(*leaf, TVec2(left ? 0.0f : kRightLeafX, kFirstLeafY + kLeafStep * float(i)));
        ScaleSprite(*leaf, LeafGrowthScale(i, t));
        GetSprite()->AddChild(leaf, true);
        m_leaves.push_back(leaf);
        // A full timer marks the leaf as ready to pluck; it says nothing about how far the plant
        // has grown.
        m_regrowth.push_back(kRegrowSeconds);
    }
    GetSprite()->SortChildren();
}

bool FlowerPot::IsMouseEnabled()
{
    return IsGrown() && IsActive();
}

bool FlowerPot::CapturesMouse()
{
    return IsGrown();
}

void FlowerPot::OnMouseMove(const TVec2& localPoint)
{
    if (!HasPickedLeaf()) {
        return;
    }
    // Once set, the flag stays until the leaf is put back, so the registry is asked only for the
    // start of the drag. Before that the leaf rests at the point of the press and ConsumeLeaf
    // refuses it.
    if (!m_dragging) {
        if (!IsPointerDragging()) {
            return;
        }
        m_dragging = true;
    }
    PlaceSprite(*m_leaves[std::size_t(m_pickedLeaf)], localPoint);
}

void FlowerPot::OnMouseDown(const TVec2& localPoint)
{
    if (!IsGrown()) {
        return;
    }
    // A leaf still picked from an earlier press goes back first; otherwise its index and saved
    // placement would be overwritten and it would stay off the pot.
    PutPickedLeafBack();
    const int index = ChooseLeafToPluck(localPoint);
    if (index == kNoLeaf) {
        return;
    }
    TSprite& leaf = *m_leaves[std::size_t(index)];
    GetSprite()->RemoveChild(m_leaves[std::size_t(index)]);
    // The whole spec is saved, since the next line replaces position, scale and anchor together
    // with a plain one at the pointer.
    m_savedPlacement = leaf.GetSpec();
    leaf.GetSpec() = TDrawSpec(localPoint, 1.0f, 1.0f, 0);
    m_pickedLeaf = index;
}

// The first full leaf under the point, else the first full leaf; none when every leaf regrows.
int FlowerPot::ChooseLeafToPluck(const TVec2& point) const
{
    const TPoint at(int(point.x), int(point.y));
    const TDrawSpec& potSpec = GetSprite()->GetSpec();
    // With leaf 0 regrowing and leaves 1 and 2 full, a press on leaf 2 gives 2 and a press on no
    // leaf gives 1.
    int firstFull = kNoLeaf;
    for (std::size_t i = 0; i < m_leaves.size(); ++i) {
        if (m_regrowth[i] < kRegrowSeconds) {
            continue;
        }
        if (m_leaves[i]->HitTest(at, potSpec, -1, -1)) {
            return int(i);
        }
        if (firstFull == kNoLeaf) {
            firstFull = int(i);
        }
    }
    return firstFull;
}

void FlowerPot::OnMouseUp()
{
    // A release without a drag puts the leaf back too, or it would be lost for the level.
    PutPickedLeafBack();
}

bool FlowerPot::ConsumeLeaf()
{
    if (!m_dragging || !HasPickedLeaf()) {
        return false;
    }
    // Copied because PutPickedLeafBack resets m_pickedLeaf, and the leaf is still needed after it.
    const std::size_t index = std::size_t(m_pickedLeaf);
    m_regrowth[index] = 0.0f;
    PutPickedLeafBack();
    // Has to follow PutPickedLeafBack, which restores the saved placement and with it the full
    // scale.
    ScaleSprite(*m_leaves[index], 0.0f);
    return true;
}

void FlowerPot::DrawDetachedLeaf(const TDrawSpec& spec)
{
    if (HasPickedLeaf()) {
        m_leaves[std::size_t(m_pickedLeaf)]->Draw(spec, -1);
    }
}

bool FlowerPot::HitTest(const TPoint& point, const TDrawSpec& spec, int alphaThreshold, int layer)
{
    ApplyTransform();
    if (GSTileActor::HitTest(point, spec, alphaThreshold, layer)) {
        return true;
    }
    // A picked leaf is no longer a child of the pot's sprite, so the test above can't find it. It
    // takes the caller's spec without the pot's placement, as in DrawDetachedLeaf.
    return HasPickedLeaf() && m_leaves[std::size_t(m_pickedLeaf)]->HitTest(point, spec, alphaThreshold, layer);
}

void FlowerPot::Update(float dt)
{
    // A NaN added to the growth would stay there and the plant would never count as grown.
    const float step = std::isfinite(dt) && dt > 0.0f ? dt : 0.0f;
    Grow(step);
    Regrow(step);
    UpdateOutline();
}

void FlowerPot::Grow(float dt)
{
    if (IsGrown()) {
        return;
    }
    // The cut to kGrowSeconds makes the last pass run at exactly t = 1, after which IsGrown holds
    // and this method does nothing more.
    m_growth = std::min(m_growth + dt, kGrowSeconds);
    const float t = m_growth / kGrowSeconds;

    const TVec2 stem = PictureSize(*m_stem);
    // For a stem picture 60 high at t = 0.5, 30 rows show: the source is rows 30 to 60 and the
    // sprite is placed at y = 60 - 11 - 30 = 19. The anchor lies 60 below the top of the cut
    // piece, so the piece runs from -41 to -11 and its foot stays put while the top rises.
    const int shown = int(stem.y * t);
    TDrawSpec& stemSpec = m_stem->GetSpec();
    stemSpec.sourceRect = TRect(0, int(stem.y) - shown, int(stem.x), int(stem.y));
    PlaceSprite(*m_stem, TVec2(kStemX, stem.y - kStemFoot - float(shown)));

    ScaleSprite(*m_bud, t);
    PlaceSprite(*m_bud, BudPosition(t));

    for (std::size_t i = 0; i < m_leaves.size(); ++i) {
        ScaleSprite(*m_leaves[i], LeafGrowthScale(int(i), t));
    }
}

void FlowerPot::Regrow(float dt)
{
    for (std::size_t i = 0; i < m_leaves.size(); ++i) {
        // Full leaves are passed over, and that includes a picked one, since only full leaves can
        // be plucked. No timer is below full while the plant still grows, so Grow and this method
        // don't compete for a leaf's scale.
        if (m_regrowth[i] < kRegrowSeconds) {
            // The timer must land exactly on kRegrowSeconds, because ChooseLeafToPluck takes
            // anything below it as still regrowing. After 4 s the leaf has a quarter of its size.
            m_regrowth[i] = std::min(m_regrowth[i] + dt, kRegrowSeconds);
            ScaleSprite(*m_leaves[i], m_regrowth[i] / kRegrowSeconds);
        }
    }
}

void FlowerPot::Save(WordList& /*words*/)
{}

void FlowerPot::Load(WordList& words)
{
    TString word;
    // The end of the words ends the block as its "end" would.
    while (TakeWord(words, word) && word != "end") {
        if (word == "TileActor") {
            GSTileActor::Load(words);
        } else if (word == "Num_Leafs") {
            BuildLeaves(TakeInt(words));
        }
    }
}

void FlowerPot::SetDefinition(const TString& name)
{
    const Database* database = Database::GetInstance();
    // Having no database is treated like having no entry of that name.
    const std::shared_ptr<DataObject> definition = database != nullptr ? database->GetObject(name) : nullptr;
    if (definition == nullptr) {
        return;
    }
    if (definition->HasValue("Num_Leafs")) {
        BuildLeaves(definition->GetInt("Num_Leafs"));
    }
    if (definition->HasValue("handle")) {
        SetName(definition->GetString("handle"));
    }
    if (definition->HasValue("imageOffset")) {
        SetPosition(TVec3(definition->GetVec2("imageOffset"), 0.0f));
    }
    if (definition->HasValue("size")) {
        const TPoint size = definition->GetPoint("size");
        SetSize(size.x, size.y);
    }
    if (definition->HasValue("floorpos")) {
        ApplyFloorPosition(definition->GetVec3("floorpos"), name);
    }
}

void FlowerPot::ApplyFloorPosition(const TVec3& place, const TString& name)
{
    TPoint tile;
    const std::shared_ptr<FloorGrid> grid = FindDefinitionFloorTile(place, tile);
    if (grid == nullptr) {
        LogMessage(TString::Format(
            "Warning: flower pot definition %s: floorpos %g %g %g names no tile of the floor; the pot keeps its place",
            name, place.x, place.y, place.z));
        return;
    }
    SetTile(grid, tile.x, tile.y);
}

bool FlowerPot::HasPickedLeaf() const
{
    return m_pickedLeaf >= 0 && std::size_t(m_pickedLeaf) < m_leaves.size();
}

void FlowerPot::PutPickedLeafBack()
{
    if (HasPickedLeaf()) {
        const std::shared_ptr<TSprite>& leaf = m_leaves[std::size_t(m_pickedLeaf)];
        // Brings back the place on the stem before the leaf becomes a child again; until then its
        // spec holds pointer coordinates.
        leaf->GetSpec() = m_savedPlacement;
        GetSprite()->AddChild(leaf, false);
    }
    // Cleared even when no leaf was picked, so a second call, such as a release after ConsumeLeaf,
    // changes nothing.
    m_dragging = false;
    m_pickedLeaf = kNoLeaf;
}

bool FlowerPot::IsPointerDragging() const
{
    GameMode1* mode = GameMode1::GetRunning();
    return mode != nullptr && mode->GetObjects().IsDragging();
}
