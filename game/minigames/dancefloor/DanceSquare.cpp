/*
 * Loads a square's dance and plays it up and back, with cyclesDone deciding when the playback
 * stops.
 */
#include "game/minigames/dancefloor/DanceSquare.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "game/framework/world/MouseObject.h"

using namespace Velt;

void DanceSquare::SetAnimation(const TString& animationFile)
{
    const std::shared_ptr<TAnimatedTexture> animation = TAnimatedTexture::Get(animationFile, false);
    frameCount = animation != nullptr ? animation->GetFrameCount() : 0;
    if (dancer != nullptr) {
        dancer->GetSprite()->SetTexture(animation);
    }
    framePosition = 0.0f;
    playDirection = 1.0f;
    cyclesDone = 0;
}

void DanceSquare::AdvanceAnimation(float dt)
{
    if (IsDanceOver()) {
        return;
    }
    framePosition += dt * kFramesPerSecond * playDirection;
    // With 0 frames this test passes at once and sets the position to -1, which the next test
    // counts as a finished run, so a dance without pictures still ends.
    if (framePosition >= float(frameCount)) {
        framePosition = float(frameCount - 1);
        playDirection = -1.0f;
    }
    if (framePosition < 0.0f) {
        framePosition = 0.0f;
        ++cyclesDone;
        playDirection = 1.0f;
    }
    if (dancer != nullptr) {
        dancer->GetSprite()->SetFrame(int(framePosition));
    }
}
