/*
 * Turns pointer positions into a value from 0 to 1 and draws a rail of up to three images for a
 * child thumb. The style's initial value and each drag step go through SetValue, which clamps,
 * moves the thumb and, unless silent, tells the parent. A press on the thumb starts a drag that
 * m_dragging and m_grab describe until the release; a press beside it only posts a page message.
 * UpdateSize derives the size across the rail from the images and the thumb and keeps the length.
 */
#include "core/ui/TSlider.h"

#include "core/foundation/TColor32.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TVertexArray.h"
#include "core/graphics/effects/TBasicEffect.h"
#include "core/ui/TImage.h"
#include "core/ui/TMessage.h"
#include "core/ui/TWindowStyle.h"

#include <cstdlib>

namespace Velt {

namespace {

const int kAlphaBlending = 0;
const int kNoCulling = 1;
const float kRailDepth = 0.1f;

// Right and bottom edges are outside: a span from 0 to 10 holds 0 and 9 but not 10, and an empty
// rectangle holds no point.
bool IsInside(const TRect& rect, const TPoint& point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

} // namespace

VG_DEFINE_FACTORY_CLASS(TSlider, TWindow);

TSlider::TSlider() : m_thumb(new TImage(true))
{}

TSlider::~TSlider()
{
    // Once a child, the thumb goes with the children.
    if (m_thumb->GetParent() == nullptr) {
        delete m_thumb;
    }
}

// A negative hslider means that the style does not say, so the shape decides: 200 by 20 is
// horizontal, while a square is vertical.
bool TSlider::DecideHorizontal(double hslider, bool hsliderOn, int width, int height)
{
    if (hslider >= 0.0) {
        return hsliderOn;
    }
    return width > height;
}

void TSlider::Init(TWindowStyle& style)
{
    TWindow::Init(style);
    // A repeated Init runs only the base class part and leaves value, images and direction as they
    // are.
    if (m_initialised) {
        return;
    }
    m_initialised = true;

    const int width = style.GetInt("w", 0);
    const int height = style.GetInt("h", 0);
    // This read only tells whether the key is there. In a Lua table a boolean reads as number 0,
    // which is above the -1 default, and GetBool then gives its real value.
    const double hslider = style.GetNumber("hslider", -1.0);
    const bool hsliderOn = hslider >= 0.0 && style.GetBool("hslider", false);
    m_horizontal = DecideHorizontal(hslider, hsliderOn, width, height);

    const TString railTop = style.GetString("railtop", TString());
    const TString railMiddle = style.GetString("railmid", TString());
    const TString railBottom = style.GetString("railbot", TString());
    const TString thumbImage = style.GetString("sliderimage", TString());
    const TString thumbRollover = style.GetString("sliderrollimage", TString());
    const float scale = static_cast<float>(style.GetNumber("scale", 1.0));
    m_thumbOffset = style.GetInt("yoffset", 0);
    SetValue(static_cast<float>(style.GetNumber("value", 0.0)), true);

    std::shared_ptr<TTexture> normal = TTexture::Get(thumbImage);
    std::shared_ptr<TTexture> rollover = TTexture::Get(thumbRollover);
    // Must be set before the images, because SetRailImages and SetThumbImages both measure with
    // it.
    m_scale = scale;
    SetRailImages(TTexture::Get(railTop), TTexture::Get(railMiddle), TTexture::Get(railBottom));
    SetThumbImages(normal, rollover);
    // The thumb was first placed by SetValue, before the images were in; the travel may have
    // changed since, so it is placed again.
    PositionThumb();
}

void TSlider::SetValue(float value, bool silent)
{
    // Written as a negated test so that a NaN, which fails every comparison, becomes 0 as well.
    if (!(value >= 0.0f)) {
        value = 0.0f;
    } else if (value > 1.0f) {
        value = 1.0f;
    }
    m_value = value;
    PositionThumb();
    if (!silent) {
        Post(kSliderValChanged);
    }
}

void TSlider::SetRailImages(
    std::shared_ptr<TTexture> top, std::shared_ptr<TTexture> middle, std::shared_ptr<TTexture> bottom)
{
    m_railTop = std::move(top);
    m_railMiddle = std::move(middle);
    m_railBottom = std::move(bottom);
    UpdateSize();
}

void TSlider::SetThumbImages(std::shared_ptr<TTexture> normal, std::shared_ptr<TTexture> rollover)
{
    m_thumbNormal = std::move(normal);
    m_thumbRollover = std::move(rollover);
    m_thumb->SetTexture(m_thumbNormal, m_scale);
    // Added on the first call only; later calls just swap the pictures. From here on the thumb is
    // freed with the children and not by the destructor.
    if (m_thumb->GetParent() == nullptr) {
        AddChild(m_thumb, true);
    }
    UpdateSize();
}

int TSlider::GetTravel() const
{
    // The thumb's own length is taken off, so value 1 puts its far edge at the end of the rail:
    // 200 long with a thumb of 20 gives 180.
    return m_horizontal ? GetWidth() - m_thumb->GetWidth() : GetHeight() - m_thumb->GetHeight();
}

void TSlider::PositionThumb()
{
    // Cut to whole pixels: with a travel of 180, value 0.5 gives 90 and 0.333 gives 59.
    const int along = static_cast<int>(float(GetTravel()) * m_value);
    if (m_horizontal) {
        m_thumb->SetPosition(along, m_thumbOffset);
    } else {
        m_thumb->SetPosition(m_thumbOffset, along);
    }
}

void TSlider::UpdateSize()
{
    int cross = 0;
    for (const std::shared_ptr<TTexture>* image : {&m_railTop, &m_railMiddle, &m_railBottom}) {
        if (*image == nullptr) {
            continue;
        }
        // The image width is the size across the rail in both directions, because a horizontal
        // rail shows its images on their side.
        const float width = float((*image)->GetWidth()) * m_scale;
        if (width > float(cross)) {
            cross = static_cast<int>(width);
        }
    }
    // The offset widens the slider whichever way it points: -4 with a thumb 20 across needs 24.
    const int thumbAcross
        = std::abs(m_thumbOffset) + (m_horizontal ? m_thumb->GetHeight() : m_thumb->GetWidth());
    if (thumbAcross > cross) {
        cross = thumbAcross;
    }
    m_crossSize = cross;
    if (m_horizontal) {
        SetSize(GetWidth(), cross);
    } else {
        SetSize(cross, GetHeight());
    }
}

// The result is in the slider's own coordinates, the same as the points that the mouse handlers
// receive.
TRect TSlider::GetThumbRect() const
{
    TPoint topLeft(0, 0);
    TPoint bottomRight(m_thumb->GetWidth(), m_thumb->GetHeight());
    m_thumb->LocalToParent(topLeft);
    m_thumb->LocalToParent(bottomRight);
    return TRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
}

void TSlider::ShowThumbPicture(bool rollover)
{
    m_thumb->SetTexture(rollover ? m_thumbRollover : m_thumbNormal, m_scale);
}

void TSlider::Post(std::uint32_t type)
{
    // Sent from the parent upwards, so the slider does not see its own message; the text carries
    // its name to tell sliders apart.
    if (GetParent() != nullptr) {
        GetParent()->SendMessageUp(new TMessage(type, GetName(), nullptr));
    }
}

bool TSlider::OnMouseDown(const TPoint& point)
{
    const TRect thumb = GetThumbRect();
    if (IsInside(thumb, point)) {
        m_grab = point;
        // Keeps the place inside the thumb where it was taken, so it does not jump to the pointer:
        // a thumb at 90 pressed at 97 gives 7 along the rail.
        m_thumb->ParentToLocal(m_grab);
        m_dragging = true;
        SetMouseTracking(true);
        return true;
    }
    const int leadingEdge = m_horizontal ? thumb.left : thumb.top;
    // With the thumb from 90 to 110, a press at 50 posts page up and one at 150 page down. The
    // value is not changed here; that is left to the receiver.
    Post(Along(point) < leadingEdge ? kSliderPageUp : kSliderPageDown);
    return true;
}

bool TSlider::OnMouseMove(const TPoint& point)
{
    // The rollover picture stays on during a drag even when the pointer slips off the thumb.
    ShowThumbPicture(m_dragging || IsInside(GetThumbRect(), point));
    if (m_dragging || IsInside(GetLocalRect(), point)) {
        SetMouseTracking(true);
    } else {
        SetMouseTracking(false);
        ShowThumbPicture(false);
    }
    // A mere hover updates picture and tracking but leaves the move unhandled.
    if (!m_dragging) {
        return false;
    }
    const int travel = GetTravel();
    float value = 0.0f;
    // A thumb as long as the rail or longer has no travel; the value is then 0 and the division is
    // avoided.
    if (travel > 0) {
        // Taking off the grab point gives the thumb's new leading edge: pointer at 127 less 7 is
        // 120, and 120 / 180 is about 0.67.
        const int moved = m_horizontal ? point.x - m_grab.x : point.y - m_grab.y;
        value = float(moved) / float(travel);
    }
    if (value >= 1.0f) {
        value = 1.0f;
    }
    if (!(value > 0.0f)) {
        value = 0.0f;
    }
    // Posts kSliderValChanged on each move of a drag, even when the value stays the same.
    SetValue(value, false);
    return true;
}

bool TSlider::OnMouseUp(const TPoint& point)
{
    if (!m_dragging) {
        return false;
    }
    m_dragging = false;
    ShowThumbPicture(IsInside(GetThumbRect(), point));
    if (!IsInside(GetLocalRect(), point)) {
        SetMouseTracking(false);
        ShowThumbPicture(false);
    }
    // Posted after m_dragging is cleared, so a receiver finds the drag already over.
    Post(kSliderMouseUp);
    m_grab = TPoint(0, 0);
    return true;
}

bool TSlider::OnMouseLeave()
{
    // During a drag tracking must go on outside the slider, so leaving it changes nothing until
    // the release.
    if (!m_dragging) {
        ShowThumbPicture(false);
        SetMouseTracking(false);
    }
    return true;
}

TRect TSlider::BuildRailPiece(TTexture& image, int offset, bool stretch, int& length) const
{
    const int imageWidth = static_cast<int>(image.GetWidth());
    int along = static_cast<int>(image.GetHeight());
    if (stretch) {
        const int railLength = m_horizontal ? GetWidth() : GetHeight();
        const int topLength = m_railTop != nullptr ? static_cast<int>(m_railTop->GetHeight()) : 0;
        const int bottomLength = m_railBottom != nullptr ? static_cast<int>(m_railBottom->GetHeight()) : 0;
        // The middle piece fills what the ends leave: 200 - 10 - 15 = 175. A missing end counts as
        // 0, so the middle reaches further.
        along = railLength - topLength - bottomLength;
    }
    const int cross = m_horizontal ? GetHeight() : GetWidth();
    // Centres the image across the rail: 24 across with an image 16 wide leaves 4 on each side.
    const int across = (cross - imageWidth) / 2;
    length = along;
    if (m_horizontal) {
        return TRect(offset, across, offset + along, across + imageWidth);
    }
    return TRect(across, offset, across + imageWidth, offset + along);
}

std::vector<TRect> TSlider::GetRailRects() const
{
    std::vector<TRect> rects;
    int offset = 0;
    const std::shared_ptr<TTexture>* pieces[3] = {&m_railTop, &m_railMiddle, &m_railBottom};
    for (int i = 0; i < 3; ++i) {
        if (*pieces[i] == nullptr) {
            // An empty rectangle holds the place of a missing image, so there are always three
            // entries and Draw can use the same index for image and rectangle.
            rects.push_back(TRect());
            continue;
        }
        int length = 0;
        rects.push_back(BuildRailPiece(**pieces[i], offset, i == 1, length));
        // Each piece starts where the last one ended: lengths 10, 175 and 15 start at 0, 10 and
        // 185.
        offset += length;
    }
    return rects;
}

void TSlider::DrawRailPiece(const TRect& piece, const std::shared_ptr<TTexture>& image, bool first)
{
    // Corners as (u, v): two triangles. u runs across the rail and v along it, so a
    // horizontal rail shows the images on their side.
    static const float kCorners[6][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}, {0, 1}};
    // m_railAlpha has to lie between 0 and 1 to fit the byte; 0.5 gives 127.
    const TColor32 colour(255, 255, 255, static_cast<std::uint8_t>(m_railAlpha * 255.0f));
    const float left = float(piece.left);
    const float top = float(piece.top);
    const float width = float(piece.right - piece.left);
    const float height = float(piece.bottom - piece.top);
    TSpriteVertex vertices[6];
    for (int i = 0; i < 6; ++i) {
        const float u = kCorners[i][0];
        const float v = kCorners[i][1];
        // For a horizontal rail the axes swap: the corner (1, 0) lands at the left edge and the
        // bottom of the piece.
        vertices[i].x = left + width * (m_horizontal ? v : u);
        vertices[i].y = top + height * (m_horizontal ? u : v);
        vertices[i].z = kRailDepth;
        vertices[i].color = colour;
        vertices[i].u = u;
        vertices[i].v = v;
    }
    TRenderer& renderer = *TRenderer::GetInstance();
    std::shared_ptr<TEffect> effect = renderer.Get2dEffect();
    if (effect == nullptr) {
        return;
    }
    // Blend and cull mode are set once per Draw, by the first piece that has an image, which need
    // not be the top one.
    if (first) {
        effect->SetBlendMode(kAlphaBlending);
        effect->SetCullMode(kNoCulling);
    }
    // The cast relies on the renderer's 2D effect being a TBasicEffect.
    static_cast<TBasicEffect&>(*effect).SetTexture(image);
    renderer.DrawVertices(kTriangleList, TVertexArray::FromSpriteVertices(vertices, 6));
}

void TSlider::Draw()
{
    TRenderer& renderer = *TRenderer::GetInstance();
    const bool began = renderer.Begin2d();
    const std::vector<TRect> rects = GetRailRects();
    const std::shared_ptr<TTexture>* pieces[3] = {&m_railTop, &m_railMiddle, &m_railBottom};
    bool first = true;
    for (int i = 0; i < 3; ++i) {
        if (*pieces[i] != nullptr) {
            DrawRailPiece(rects[std::size_t(i)], *pieces[i], first);
            first = false;
        }
    }
    // A 2D section that the caller had already opened is left open.
    if (began) {
        renderer.End2d();
    }
}

} // namespace Velt
