/*
 * Scrolls six symbols round a ring and brings one to rest on the middle row. Update moves a single
 * scroll position, and Layout turns it into each symbol's place, opacity and active flag, which
 * the next Update and Draw use to pick the symbols to animate and draw. Stop fixes the target, so
 * the result is known before the reel rests.
 */
#include "game/minigames/slotmachine/SlotReel.h"

#include "core/foundation/TPlatform.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/world/PaperAnimation.h"

#include <algorithm>
#include <cstdint>

using namespace Velt;

namespace {

constexpr float kShownAlpha = 0.5f;

// 0.10 to 0.18 seconds per frame from one draw of the platform's generator.
float DrawSecondsPerFrame()
{
    TPlatform* platform = TPlatform::GetInstance();
    const std::uint32_t draw = platform != nullptr ? platform->Random() : 0u;
    return float(draw % 9u) / 100.0f + 0.1f;
}

// The opacity of a symbol at the offset from the middle row.
float AlphaAtOffset(float offset)
{
    if (offset >= -2.0f && offset <= -1.0f) {
        return 2.0f + offset;
    }
    if (offset > -1.0f && offset <= 1.0f) {
        return 1.0f;
    }
    if (offset > 1.0f && offset <= 2.0f) {
        return 2.0f - offset;
    }
    return 0.0f;
}

} // namespace

SlotReel::SlotReel()
{
    for (int k = 0; k < kSymbolCount; ++k) {
        SlotSymbol symbol;
        symbol.animation = std::make_shared<PaperAnimation>();
        const std::shared_ptr<TAnimatedTexture> texture =
            TAnimatedTexture::Get(TString::Format("minigames/cat_slots/item_%d.xml", k + 1), false);
        symbol.animation->Play(DrawSecondsPerFrame(), PaperAnimation::kForever, texture);
        symbol.id = k;
        symbols.push_back(symbol);
    }
    Layout();
}

void SlotReel::Update(float dt)
{
    for (SlotSymbol& symbol : symbols) {
        if (symbol.animation->IsActive()) {
            symbol.animation->Update(dt);
        }
    }
    if (!stopping) {
        Advance(dt);
        Layout();
    } else if (int(position) != int(stopIndex)) {
        Advance(dt);
        // Refreshed on each step so that the ease starts where the run-on ends, for instance at
        // 3.1 for a stop index of 3.
        settleFrom = position;
        Layout();
    } else if (settleTime < kSettleSeconds) {
        settleTime = std::min(settleTime + dt, kSettleSeconds);
        const float share = 2.0f * settleTime;
        // The share reaches exactly 1 at 0.5 s, so the reel lands on the whole index; easing from
        // 2.3 to 2, it stands at 2.15 after 0.25 s.
        position = (1.0f - share) * settleFrom + share * stopIndex;
        Layout();
    }
}

void SlotReel::Advance(float dt)
{
    position += speed * dt;
    // Update compares whole parts, so without the wrap a reel past 5 could never reach a stop
    // index of 0.
    while (position >= float(kSymbolCount)) {
        position -= float(kSymbolCount);
    }
}

void SlotReel::Stop()
{
    settleFrom = position;
    stopping = true;
    // 2.3 gives 2, 2.6 gives 3, and 5.6 gives 6, which wraps to 0.
    stopIndex = float(int(position + 0.5f) % kSymbolCount);
}

int SlotReel::GetResult() const
{
    if (!stopping) {
        return kNoResult;
    }
    // Inverts Layout: symbol k is on the middle row when k plus the position is 0 or 6, so stop
    // index 2 gives entry 4.
    const int entry = (kSymbolCount - int(stopIndex)) % kSymbolCount;
    return entry < int(symbols.size()) ? symbols[entry].id : kNoResult;
}

bool SlotReel::IsSettling() const
{
    // The settle ends by clamping to exactly kSettleSeconds, so the comparison is exact.
    return stopping && settleTime != kSettleSeconds;
}

void SlotReel::Layout()
{
    const int count = int(symbols.size());
    for (int k = 0; k < count; ++k) {
        float offset = float(k) + position;
        // The jump from 4 back to -2 happens at zero opacity, so it is never seen.
        while (offset >= float(count - 2)) {
            offset -= float(count);
        }
        PaperAnimation& animation = *symbols[k].animation;
        animation.SetSpriteOffset(centre + step * offset);
        const float alpha = AlphaAtOffset(offset);
        animation.SetAlpha(alpha);
        animation.SetActive(alpha >= kShownAlpha);
    }
}

void SlotReel::Draw()
{
    const TDrawSpec identity = IdentitySpec();
    for (SlotSymbol& symbol : symbols) {
        if (symbol.animation->IsActive()) {
            symbol.animation->Draw(identity);
        }
    }
}

void SlotReel::SetPosition(const TVec2& newCentre)
{
    centre = newCentre;
    Layout();
}
