/*
 * Drives a kitten's snap from one timer counted in animation frames: AdvanceSnap moves it, picks
 * the sprite frame from it and refreshes the rectangle, while CanCatch reads the same timer.
 * Points go through AddScore, so the shown text follows the number.
 */
#include "game/minigames/hungrykittens/HpcKitten.h"

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"

#include <algorithm>

using namespace Velt;

void HpcKitten::AdvanceSnap(float dt)
{
    if (!snapping) {
        return;
    }
    snapTimer += kFramesPerSecond * dt;
    // With 10 frames, a timer of 10.4 still snaps and shows frame 9; at 11 it returns to 0, so
    // frame 0 is shown at rest.
    if (int(snapTimer) > GetFrameCount()) {
        snapping = false;
        snapTimer = 0.0f;
    }
    if (object != nullptr) {
        object->GetSprite()->SetFrame(std::max(0, std::min(int(snapTimer), GetFrameCount() - 1)));
    }
    UpdateBounds();
}

bool HpcKitten::CanCatch() const
{
    // With 10 frames this holds between 0 and 5, the first eighth of a second.
    return snapTimer > 0.0f && snapTimer < 0.5f * float(GetFrameCount());
}

int HpcKitten::GetFrameCount() const
{
    return object != nullptr ? object->GetSprite()->GetFrameCount() : 0;
}

void HpcKitten::UpdateBounds()
{
    if (object == nullptr) {
        return;
    }
    // Scale, turn and place reach the sprite only at a draw; the rectangle must not wait.
    object->ApplyTransform();
    object->GetSprite()->GetBounds(bounds, IdentitySpec(), -1);
}

void HpcKitten::AddScore(int points)
{
    score += points;
    ShowScore();
}

void HpcKitten::ShowScore()
{
    if (scoreText == nullptr) {
        return;
    }
    TString text = GetLocalizedString("hpc_score");
    ReplaceFirst(text, "[1]", IntToString(score));
    scoreText->SetText(text);
}
