#include "core/graphics/TSprite.h"

#include "core/foundation/Log.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <mutex>
#include <utility>

namespace Velt {

namespace {

// The bounds of a sprite without any texture; any union replaces them.
constexpr TRect kNoBounds(10000000, 10000000, -10000000, -10000000);

// The side of the hit-test probe and the pixel that the point lands on.
constexpr int kProbeSize = 4;
constexpr int kProbePixel = 1;
constexpr int kRenderTargetUsage = 1;

std::atomic<int32_t> s_liveCount{0};

// The hit-test probe lives while any sprite does.
//
// Lock order: the renderer mutex (TRenderer::GetMutex) before s_probeMutex, never the
// other way round. s_probeMutex is innermost: it is held only to read or swap s_probe,
// never while a texture is made or destroyed (both take the renderer mutex), so the last
// sprite may go while its thread holds the renderer mutex (inside a draw block, a
// texture lock or a device operation).
std::mutex s_probeMutex;
std::shared_ptr<TTexture> s_probe;

void PublishLiveCount(int32_t count)
{
    SetSetting(TSettingKeys::kCurrentSpriteCount, TString::Printf("%d", int(count)));
}

std::shared_ptr<TTexture> CurrentProbe()
{
    std::lock_guard<std::mutex> lock(s_probeMutex);
    return s_probe;
}

// The probe is made outside s_probeMutex. Two threads may each make one: the first one
// installed is kept, and the other is dropped after the lock is released.
std::shared_ptr<TTexture> AcquireProbe()
{
    if (std::shared_ptr<TTexture> probe = CurrentProbe()) {
        return probe;
    }
    const std::shared_ptr<TTexture> made
        = TTexture::CreateBlank(kProbeSize, kProbeSize, true, kRenderTargetUsage);
    std::shared_ptr<TTexture> probe;
    {
        std::lock_guard<std::mutex> lock(s_probeMutex);
        if (s_probe == nullptr) {
            s_probe = made;
        }
        probe = s_probe;
    }
    return probe;
}

void ReleaseProbe()
{
    std::shared_ptr<TTexture> probe;
    {
        std::lock_guard<std::mutex> lock(s_probeMutex);
        probe.swap(s_probe);
    }
}

// Truncation toward zero, held inside the integer range so that a quad far off any screen
// cannot overflow the conversion.
int32_t TruncateToInt(float value)
{
    if (std::isnan(value)) {
        return 0;
    }
    const float limit = 2147483520.0f; // the largest float below 2^31
    return int32_t(std::max(-limit, std::min(limit, value)));
}

TRect BoundsOfQuad(const TVec2 corners[4])
{
    float left = corners[0].x;
    float right = corners[0].x;
    float top = corners[0].y;
    float bottom = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        left = std::min(left, corners[i].x);
        right = std::max(right, corners[i].x);
        top = std::min(top, corners[i].y);
        bottom = std::max(bottom, corners[i].y);
    }
    return TRect(TruncateToInt(left), TruncateToInt(top), TruncateToInt(right), TruncateToInt(bottom));
}

bool IsInside(const TPoint& point, const TRect& rect)
{
    return rect.left <= point.x && point.x < rect.right && rect.top <= point.y && point.y < rect.bottom;
}

} // namespace

bool TVgListLess<std::shared_ptr<TSprite>>::operator()(
    const std::shared_ptr<TSprite>& a, const std::shared_ptr<TSprite>& b) const
{
    return a->GetLayer() < b->GetLayer();
}

VG_DEFINE_ROOT_CLASS(TSprite);

std::shared_ptr<TSprite> TSprite::Create(int32_t layer, std::shared_ptr<TTexture> texture)
{
    std::shared_ptr<TSprite> sprite(new TSprite(layer));
    if (texture != nullptr) {
        sprite->SetTexture(std::move(texture));
    }
    return sprite;
}

int32_t TSprite::GetLiveCount()
{
    return s_liveCount.load();
}

TSprite::TSprite(int32_t layer) : m_layer(layer), m_spec(TVec2(0, 0), 1.0f, 1.0f, 0)
{
    PublishLiveCount(++s_liveCount);
}

TSprite::~TSprite()
{
    RemoveAllChildren();
    const int32_t remaining = --s_liveCount;
    if (remaining == 0) {
        ReleaseProbe();
    }
    PublishLiveCount(remaining);
}

void TSprite::Draw(const TDrawSpec& parentSpec, int32_t depth)
{
    if (!m_visible) {
        return;
    }
    const TDrawSpec world = m_spec.Concat(parentSpec);
    if (depth == 0) {
        DrawTexture(world);
        return;
    }
    TChildList::TIterator child = m_children.Begin();
    const TChildList::TIterator end = m_children.End();
    for (; child != end && (*child)->GetLayer() < 0; ++child) {
        (*child)->Draw(world, depth - 1);
    }
    DrawTexture(world);
    for (; child != end; ++child) {
        (*child)->Draw(world, depth - 1);
    }
}

bool TSprite::RemoveChild(std::shared_ptr<TSprite> child)
{
    for (TChildList::TIterator it = m_children.Begin(); it != m_children.End(); ++it) {
        if (*it == child) {
            child->m_parent = nullptr;
            m_children.Erase(it);
            return true;
        }
    }
    return false;
}

void TSprite::GetBounds(TRect& bounds, const TDrawSpec& parentSpec, int32_t depth)
{
    const TDrawSpec world = m_spec.Concat(parentSpec);
    bounds = kNoBounds;
    if (m_texture != nullptr) {
        TVec2 corners[4];
        m_texture->GetQuad(world, corners, nullptr);
        bounds = BoundsOfQuad(corners);
    }
    if (depth == 0) {
        return;
    }
    for (TChildList::TIterator it = m_children.Begin(); it != m_children.End(); ++it) {
        TRect childBounds;
        (*it)->GetBounds(childBounds, world, depth - 1);
        bounds.Union(bounds, childBounds);
    }
}

bool TSprite::HitTest(const TPoint& point, const TDrawSpec& parentSpec, int32_t alphaThreshold, int32_t depth)
{
    if (!m_visible) {
        return false;
    }
    TRect bounds;
    GetBounds(bounds, parentSpec, depth);
    if (!IsInside(point, bounds)) {
        return false;
    }
    if (alphaThreshold < 0) {
        return true;
    }
    const int32_t alpha = ReadAlphaAt(point, parentSpec, depth);
    return alpha >= 0 && alpha >= alphaThreshold;
}

int32_t TSprite::ReadAlphaAt(const TPoint& point, const TDrawSpec& parentSpec, int32_t depth)
{
    const std::shared_ptr<TTexture> probe = AcquireProbe();
    if (probe == nullptr) {
        return -1;
    }
    TRenderer* renderer = TRenderer::GetInstance();
    if (!renderer->BeginRenderTarget(probe)) {
        return -1;
    }
    // Only the probe's pixel is read: clipping to it keeps the other pixels from being drawn,
    // and lets the textures cull the quads that miss it before they are drawn at all. A
    // renderer without a clip rectangle of its own could not get back to having none.
    const TRect pixel(kProbePixel, kProbePixel, kProbePixel + 1, kProbePixel + 1);
    const bool clipped = renderer->HasClipRect();
    if (clipped) {
        renderer->PushClipRect(pixel);
        renderer->SetCullingToClip(true);
    }
    renderer->FillRect(pixel, TColor(0, 0, 0, 0), nullptr);
    const bool in2d = renderer->Begin2d();
    // Moving the whole subtree puts the point on the probe's pixel.
    TDrawSpec moved = parentSpec;
    moved.transform.m[2].x += float(kProbePixel - point.x);
    moved.transform.m[2].y += float(kProbePixel - point.y);
    Draw(moved, depth);
    if (in2d) {
        renderer->End2d();
    }
    if (clipped) {
        renderer->SetCullingToClip(false);
        renderer->PopClipRect();
    }
    renderer->EndRenderTarget();

    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    if (!probe->Lock(pixels, pitch, TTexture::kLockReadOnly)) {
        return -1;
    }
    const int32_t alpha = int32_t(pixels[size_t(kProbePixel) * pitch + kProbePixel] >> 24);
    probe->Unlock();
    return alpha;
}

void TSprite::SetTexture(std::shared_ptr<TTexture> texture)
{
    m_texture = std::move(texture);
}

void TSprite::SortChildren()
{
    m_children.Sort();
}

void TSprite::DrawTexture(const TDrawSpec& spec)
{
    if (m_texture != nullptr) {
        m_texture->DrawSprite(spec);
    }
}

void TSprite::AddChild(std::shared_ptr<TSprite> child, bool noSort)
{
    if (child == nullptr || child->m_parent == this) {
        return;
    }
    if (IsSelfOrDescendantOf(*child)) {
        // The tree would become a cycle: endless draws and sprites that never die.
        LogMessage("TSprite::AddChild: a sprite can not become a child of itself or of its own children");
        return;
    }
    if (child->m_parent != nullptr) {
        child->m_parent->RemoveChild(child);
    }
    m_children.PushBack(child);
    if (!noSort) {
        SortChildren();
    }
    child->m_parent = this;
}

bool TSprite::IsSelfOrDescendantOf(const TSprite& sprite) const
{
    for (const TSprite* node = this; node != nullptr; node = node->m_parent) {
        if (node == &sprite) {
            return true;
        }
    }
    return false;
}

void TSprite::RemoveAllChildren()
{
    for (TChildList::TIterator it = m_children.Begin(); it != m_children.End(); ++it) {
        (*it)->m_parent = nullptr;
    }
    m_children.Clear();
}

} // namespace Velt
