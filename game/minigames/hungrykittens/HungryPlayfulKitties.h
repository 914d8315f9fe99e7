#pragma once

#include "core/graphics/assets/TAssetMap.h"
#include "game/minigames/hungrykittens/HpcItem.h"
#include "game/minigames/hungrykittens/HpcKitten.h"
#include "game/minigames/hungrykittens/HpcLight.h"
#include "game/minigames/kit/MinigameWindow.h"

#include <array>
#include <memory>
#include <vector>

namespace Velt {
class TSprite;
}

class PawBackground;
class SpriteButton;
class TextPackage;

// The hungry-kittens minigame ("HungryPlayfulKitties", opened by "scripts/hpc.lua"): four
// kittens at the corners of a walled field snap at sixty balls that start at its centre and
// bounce off the walls; the player's kitten (bottom left, index 0) snaps through the bite
// button, the other three at random (one chance in kComputerSnapOdds a tick). A kitten in
// the first half of its snap catches the balls its rectangle meets and scores their value.
// When the last ball is caught the player wins unless another kitten has strictly more
// points: the best score goes to counter 11 when it beats it, a win raises counter 3 and
// reports kReward to the running host, a loss reports 0.
//
// Built whole by the constructor (lights from the engine's 15-bit generator, balls from the
// platform's random numbers, music track 5 in mode 3). The first tick opens the instructions
// ("scripts/ok.lua": "hpc_info" under the game's title "hpc_title"), which hold the game while
// they are open. After the end only the result's OK button acts and the other clicks answer
// false. Missing pictures and animations draw nothing; a kitten without its animation snaps
// one frame long (HpcKitten).
// Identity: factory ClassId; IsKindOf true for HungryPlayfulKitties, BaseWindow and TWindow.
// Owned by the window tree; main thread only.
class HungryPlayfulKitties final : public MinigameWindow {
public:
    VG_DECLARE_FACTORY_CLASS(HungryPlayfulKitties);

    static constexpr int kKittenCount = 4;
    static constexpr int kPlayerKitten = 0;
    static constexpr int kBallCount = 60;
    static constexpr int kLightCount = 9;
    static constexpr std::uint32_t kComputerSnapOdds = 40;
    static constexpr int kReward = 100;
    static constexpr int kWinsCounter = 3;
    static constexpr int kBestScoreCounter = 11;
    static constexpr const char* kInstructions
        = "DisplayDialog{'scripts/ok.lua', title='hpc_title', body='hpc_info'};";

    HungryPlayfulKitties();
    ~HungryPlayfulKitties() override;

    bool Animate() override;
    void Draw() override;

    // One tick's play with the frame time dt: the kittens (unless the game has ended), then
    // every ball moved by 2 dt, bounced or caught.
    void Play(float dt);
    // Each kitten in turn: a resting computer kitten may start to snap; a snapping one
    // advances.
    void AdvanceKittens(float dt);
    // Each ball in list order moves by 2 dt and meets, for k = 0 to 3, wall k (it bounces and
    // is done) and then kitten k (caught when the kitten can catch).
    void MoveItems(float dt);
    // Ends the game when no ball is left and it has not ended yet.
    void EndIfAllCaught();
    bool HasEnded() const { return mEnded; }
    // The kitten with the highest score, the lowest index on a tie.
    int GetWinner() const;

    std::array<HpcKitten, kKittenCount>& GetKittens() { return mKittens; }
    std::vector<HpcItem>& GetItems() { return mItems; }
    std::vector<HpcLight>& GetLights() { return mLights; }
    const std::shared_ptr<SpriteButton>& GetBiteButton() const { return mBiteButton; }
    bool IsShowingInstructions() const { return mShowInstructions; }

protected:
    void OnGameObjectReleased(const std::shared_ptr<MouseObject>& released) override;

private:
    void LoadLightPictures();
    void MakeLights();
    void MakeKittens();
    void MakeBalls();
    void OpenInstructions();
    // Moves the ball and bounces or catches it; true when it was caught.
    bool MoveItem(HpcItem& item, float step);
    void EndGame();

    std::shared_ptr<PawBackground> mBackdrop;
    Velt::TAssetMap mAssets;
    std::shared_ptr<Velt::TSprite> mBackground;
    std::vector<HpcLight> mLights;
    std::array<HpcKitten, kKittenCount> mKittens;
    std::vector<HpcItem> mItems;
    std::shared_ptr<TextPackage> mTitle;
    std::shared_ptr<SpriteButton> mBiteButton;
    bool mShowInstructions = false;
    bool mEnded = false;
};
