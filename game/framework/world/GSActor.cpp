/*
 * Draws a sprite actor with its glow outline, hit-tests it, orders it against other actors and
 * turns it into level-file words and back. Invalidate and MarkOutlineDirty only set flags; Refresh
 * later recomputes the depth and Update fetches the outline, so an actor that has not been updated
 * draws without one. Draw and HitTest pass the window's spec through the same scaling, which keeps
 * the clickable area on the drawn sprite. Load reads the words in the form that Save appends them.
 */
#include "game/framework/world/GSActor.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/world/TexTrickManager.h"

using namespace Velt;

VG_DEFINE_CLASS_KINDS(GSActor, MouseObject);

namespace {

const TColor kHoverOutlineColour(1.0f, 1.0f, 0.0f, 1.0f);
// Equals the starting value of both floor coordinates, so an actor never put on a floor is left
// out of floor ordering. The comparison is exact.
const float kNotPlaced = -1.0f;

// Shared by all actors and read at each outline draw, so a change shows at the next draw without
// touching any actor.
bool s_highlightShown = true;

// The order of two floor coordinates when both are placed and differ; false otherwise.
bool OrderByFloor(float a, float b, bool& before)
{
    // Returning false leaves before unset and sends DrawsBefore on to its next criterion.
    if (a == b || a == kNotPlaced || b == kNotPlaced) {
        return false;
    }
    before = a < b;
    return true;
}

} // namespace

GSActor::GSActor() : m_resetListener(this)
{}

GSActor::~GSActor()
{
    m_resetListener.ClearOwner();
}

void GSActor::Invalidate()
{
    m_placementDirty = true;
}

TDrawSpec GSActor::ScaledSpec(const TDrawSpec& spec) const
{
    TDrawSpec scaled = spec;
    // Only the translation is scaled, not the size of the sprite: with a draw scale of (0.5, 1), a
    // translation of (100, 40) becomes (50, 40).
    scaled.transform.m[2].x *= m_drawScale.x;
    scaled.transform.m[2].y *= m_drawScale.y;
    return scaled;
}

void GSActor::Draw(const TDrawSpec& spec)
{
    if (!IsActive() || !IsRendererDrawing()) {
        return;
    }
    const TDrawSpec scaled = ScaledSpec(spec);
    ApplyTransform();
    // The outline goes first so that the sprite is painted over it and only the part that sticks
    // out shows.
    if (IsHovered() || m_outlineColour.a > 0.0f) {
        DrawOutline(scaled);
    }
    GetSprite()->Draw(scaled, -1);
}

void GSActor::DrawOutline(const TDrawSpec& spec)
{
    // Subclasses can call this directly, so the checks made in Draw are repeated. The outline is
    // null until a fetch has succeeded.
    if (!IsActive() || !IsRendererDrawing() || !s_highlightShown || m_outline == nullptr) {
        return;
    }
    // The colour is replaced after the specs are combined, so the sprite's own tint does not reach
    // the outline. The offset is also added afterwards and is not scaled by either spec: the
    // default (-1, 0, 0) moves the outline by exactly one unit in x.
    TDrawSpec outline = GetSprite()->GetSpec().Concat(spec);
    outline.color = IsHovered() ? kHoverOutlineColour : m_outlineColour;
    TVec3& translation = outline.transform.m[2];
    translation = TVec3(translation.x + m_outlineOffset.x, translation.y + m_outlineOffset.y,
        translation.z + m_outlineOffset.z);
    m_outline->DrawSprite(outline);
}

bool GSActor::HitTest(const TPoint& point, const TDrawSpec& spec, int alphaThreshold, int layer)
{
    // A threshold of 0 or more set on the actor overrides the caller's; a negative one means the
    // actor has none of its own.
    const int threshold = GetHitThreshold() >= 0 ? GetHitThreshold() : alphaThreshold;
    TDrawSpec scaled = ScaledSpec(spec);
    if (const TSprite* parent = GetSprite()->GetParent()) {
        scaled = parent->GetSpec().Concat(scaled);
    }
    return GetSprite()->HitTest(point, scaled, threshold, layer);
}

void GSActor::Refresh()
{
    if (m_placementDirty) {
        // Clearing the flag lets a depth set through SetDepth stand until the placement is marked
        // dirty again.
        m_depth = GetSpriteY();
        m_placementDirty = false;
    }
}

void GSActor::MarkOutlineDirty()
{
    m_outlineDirty = true;
}

void GSActor::Update(float /*dt*/)
{
    UpdateOutline();
}

void GSActor::HandleMessage(TString /*message*/)
{}

void GSActor::UpdateOutline()
{
    const std::shared_ptr<TTexture>& texture = GetSprite()->GetTexture();
    // Leaving early keeps the dirty flag set, so each later Update tries again until both a
    // texture and the manager are there.
    if (!m_outlineDirty || texture == nullptr || !TexTrickManager::Exists()) {
        return;
    }
    TexTrickManager* tricks = TexTrickManager::GetInstance();
    if (tricks == nullptr) {
        return;
    }
    m_outline = tricks->GetOutline(TString(), texture);
    m_outlineSource = texture;
    m_outlineDirty = false;
}

float GSActor::GetDepth()
{
    Refresh();
    return m_depth;
}

bool GSActor::DrawsBefore(const std::shared_ptr<GSActor>& a, const std::shared_ptr<GSActor>& b)
{
    if (a == nullptr || b == nullptr) {
        return false;
    }
    bool before = false;
    // Floor order counts only between different orientations. A tall actor at floor x 3 is drawn
    // before one of orientation 0 at floor x 5, whatever their depths. For a tall and a wide actor
    // x decides first, and y only when x is equal or not placed.
    if (a->m_orientation != b->m_orientation) {
        const bool eitherTall = a->m_orientation == kOrientationTall || b->m_orientation == kOrientationTall;
        const bool eitherWide = a->m_orientation == kOrientationWide || b->m_orientation == kOrientationWide;
        if (eitherTall && OrderByFloor(a->m_floorPosition.x, b->m_floorPosition.x, before)) {
            return before;
        }
        if (eitherWide && OrderByFloor(a->m_floorPosition.y, b->m_floorPosition.y, before)) {
            return before;
        }
    }
    // Both depths may be stale, so they are refreshed before being compared. When depth, y and x
    // all tie the result is false both ways, as a strict ordering needs for equal items.
    a->Refresh();
    b->Refresh();
    if (a->m_depth != b->m_depth) {
        return a->m_depth < b->m_depth;
    }
    if (a->GetSpriteY() != b->GetSpriteY()) {
        return a->GetSpriteY() < b->GetSpriteY();
    }
    return a->GetSpriteX() < b->GetSpriteX();
}

void GSActor::SetHighlightShown(bool shown)
{
    s_highlightShown = shown;
}

bool GSActor::IsHighlightShown()
{
    return s_highlightShown;
}

void GSActor::Save(WordList& words)
{
    const std::shared_ptr<TTexture>& texture = GetSprite()->GetTexture();
    const TString imageName = texture != nullptr ? texture->GetFileName() : TString();
    const TVec3 anchor = GetPosition();
    words.emplace_back("actor");
    if (!imageName.IsEmpty()) {
        words.emplace_back("image");
        words.push_back(imageName);
    }
    words.emplace_back("imageOffset");
    words.push_back(FloatToString(anchor.x));
    words.push_back(FloatToString(anchor.y));
    words.emplace_back("position");
    // Stored relative to the anchor: a sprite at (110, 60) with its anchor at (10, 5) is written
    // as 100 55.
    words.push_back(FloatToString(GetSpriteX() - anchor.x));
    words.push_back(FloatToString(GetSpriteY() - anchor.y));
    if (!GetName().IsEmpty()) {
        words.emplace_back("handle");
        words.push_back(GetName());
    }
    words.emplace_back("end");
}

void GSActor::Load(WordList& words)
{
    TString word;
    if (!TakeWord(words, word)) {
        return;
    }
    // A leading "actor" matches no branch and is skipped like an unknown word. The block therefore
    // loads the same whether the caller left the keyword in the list or, like GSTileActor::Load,
    // has already taken it.
    while (word != "end") {
        if (word == "image") {
            TString imageName;
            if (TakeWord(words, imageName)) {
                GetSprite()->SetTexture(TTexture::Get(imageName));
            }
        } else if (word == "imageOffset") {
            // Each number is taken in its own statement because the evaluation order of function
            // arguments is unspecified, and x and y could be swapped.
            const float x = TakeFloat(words);
            const float y = TakeFloat(words);
            // The block holds no z, so loading resets it to 0.
            SetPosition(TVec3(x, y, 0.0f));
        } else if (word == "position") {
            const float x = TakeFloat(words);
            const float y = TakeFloat(words);
            SetSpriteOffset(TVec2(x, y));
        } else if (word == "handle") {
            TString handle;
            TakeWord(words, handle);
            SetName(handle);
        }
        if (!TakeWord(words, word)) {
            return;
        }
    }
}
