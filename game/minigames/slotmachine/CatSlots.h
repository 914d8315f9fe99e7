#pragma once

#include "core/foundation/TString.h"
#include "game/minigames/kit/MinigameWindow.h"
#include "game/minigames/slotmachine/SlotLamp.h"
#include "game/minigames/slotmachine/SlotReel.h"

#include <array>
#include <memory>
#include <vector>

namespace Velt {
class TAssetMap;
class TRenderer;
class TSprite;
} // namespace Velt

class GameBase;
class PawBackground;
class SpriteButton;
class TextPackage;

// The slot machine ("CatSlotsGame", opened by "scripts/cat_slots.lua"): three reels of six
// cat symbols behind nine blinking lamps, 5 credits, one credit a spin. The start/stop
// button ("stop_btn" at (400, 550)) starts a spin while no spin is pending and a credit is
// left, with fresh reels turning at 5, 2 and 3 steps a second; each further release stops
// the next reel, left to right. A reel's symbols show only inside its column of three cells
// (158 x 432, the lamps' tiles), so a symbol sliding past the top or bottom row is cut off
// at the machine's frame. The tick after the last reel has come to rest evaluates the
// spin: three equal symbols on the middle row pay 5, 10, 15, 20, 1 or 25 credits for
// symbols 0 to 5 (the cash register sounds for all but symbol 4) and show the win message
// for 3 s. 50 credits or more win; 0 credits become -1 and lose. The tick after that ends
// the game once: the result panel, and on a win the credits added to the player's money,
// counter 2 raised and the credits reported to the running host, which adds them to the
// money again (so a win raises the money by twice the credits); under the minigame menu the
// game is saved once more. The end writes its result and the money to the log. After the
// end only the panel's OK button reacts.
//
// The frame (MinigameWindow) gives the pause and skip buttons, the result panel, the close
// request and the report. No failure path of its own: a missing picture or text shows what
// the loaders give. Identity: factory ClassId; IsKindOf true for CatSlots, BaseWindow and
// TWindow. Owned by the window tree; main thread only.
class CatSlots final : public MinigameWindow {
public:
    VG_DECLARE_FACTORY_CLASS(CatSlots);

    static constexpr int kStartCredits = 5;
    static constexpr int kWinningCredits = 50;
    static constexpr int kLostCredits = -1;
    static constexpr int kReelCount = 3;
    static constexpr int kLampCount = 9;
    static constexpr float kWinMessageSeconds = 3.0f;
    static constexpr int kWinsMetric = 2;
    static constexpr int kMusicTrack = 5;
    static constexpr int kMusicMode = 2;
    static constexpr const char* kStartStopName = "stop_btn";
    static constexpr const char* kCashSound = "audio/sfx/cash_register.ogg";

    // The credits that three equal symbols of the id pay; 0 for any other id.
    static int GetPayout(int symbol);

    CatSlots();
    ~CatSlots() override;

    bool Animate() override;
    void Draw() override;

    int GetCredits() const { return mCredits; }
    bool IsSpinPending() const { return mSpinPending; }
    bool AreReelsToStop() const { return mReelsToStop; }
    bool HasEnded() const { return mEnded; }
    float GetWinMessageTime() const { return mWinMessageTime; }
    const std::vector<SlotReel>& GetReels() const { return mReels; }
    const std::array<SlotLamp, kLampCount>& GetLamps() const { return mLamps; }
    const std::shared_ptr<SpriteButton>& GetStartStopButton() const { return mStartStop; }
    const std::shared_ptr<TextPackage>& GetCreditLine() const { return mCreditLine; }
    const std::shared_ptr<TextPackage>& GetWinMessage() const { return mWinMessage; }

protected:
    // After the end only the result's OK button reacts.
    void OnObjectReleased(const std::shared_ptr<MouseObject>& released) override;
    void OnGameObjectReleased(const std::shared_ptr<MouseObject>& released) override;

private:
    void PreloadPictures();
    void BuildLegend();
    void BuildLamps();
    void BuildReels();
    void BuildStartStopButton();
    void BuildTexts();

    void PressStartStop();
    void StartSpin();
    void StopNextReel();
    // Evaluates a spin whose three reels rest; nothing while one is still moving.
    void EvaluateSpin();
    void PayOut(int symbol);
    // Ends the game once every reel rests: result panel, money, counter, report.
    void EndGameOnce();
    // One line in the game's log: the result and the player's money after it.
    void LogGameEnd(bool won, GameBase* game) const;
    void RefreshCreditLine();
    // Each reel inside its column of cells, so that its symbols never cover the frame round them.
    void DrawReels(Velt::TRenderer& renderer);
    bool AllReelsAtRest() const;

    std::unique_ptr<Velt::TAssetMap> mAssets;
    std::shared_ptr<PawBackground> mPaws;
    std::shared_ptr<Velt::TSprite> mBackground;
    std::shared_ptr<Velt::TSprite> mLegend;
    std::array<std::shared_ptr<TextPackage>, 6> mLegendAmounts;
    std::array<SlotLamp, kLampCount> mLamps;
    // Built after the lamps, as every spin builds them again.
    std::vector<SlotReel> mReels;
    std::shared_ptr<SpriteButton> mStartStop;
    std::shared_ptr<TextPackage> mCreditLine;
    std::shared_ptr<TextPackage> mTitle;
    std::shared_ptr<TextPackage> mWinMessage;
    int mCredits = kStartCredits;
    bool mSpinPending = false;
    bool mReelsToStop = false;
    bool mEnded = false;
    float mWinMessageTime = 0.0f;
};
