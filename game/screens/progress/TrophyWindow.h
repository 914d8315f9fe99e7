#pragma once

#include "core/foundation/TPoint.h"
#include "core/foundation/TVec2.h"
#include "game/framework/app/BaseWindow.h"
#include "game/framework/app/FrameTimer.h"
#include "game/framework/effects/PawBackground.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/screens/progress/TrophyRecord.h"

#include <array>
#include <memory>

namespace Velt {
class TSprite;
}

class MouseObject;
class SpriteButton;
class TextPackage;

// The trophy cabinet: the 24 trophies as icon buttons in a U around a lit stage, the one
// selected turning on the stage at one radian per second with its name, medal word and
// (once won) description under it, and an OK button that closes the cabinet. The trophy
// states are read from the game object once, at construction (all locked without one);
// a state outside 1..3 shows as locked. The cabinet opens with the first trophy selected,
// its model shown only when that trophy is won; a click on any trophy's button selects it,
// a locked one too (its model in the locked skin, without description), and the new model
// takes the running spin angle so that the turn goes on without a jump.
//
// Scripts create it by the class name "TrophyWindow" inside a dialog of its own
// (scripts/trophywindow.lua); the OK button pops that dialog. It binds no script globals
// and takes no keys. Identity: factory ClassId; IsKindOf true for TrophyWindow, BaseWindow
// and TWindow. Main thread only.
class TrophyWindow final : public BaseWindow {
public:
    VG_DECLARE_FACTORY_CLASS(TrophyWindow);

    static constexpr int kTickMs = 20;
    static constexpr int kTrophyCount = 24;
    static constexpr float kFullTurn = 6.2831855f;

    TrophyWindow();
    ~TrophyWindow() override;

    // The place of the trophy's button and icon on the U-shaped grid.
    static Velt::TVec2 GridPosition(int trophy);

    // Takes the focus of its dialog and starts the tick.
    void Init(Velt::TWindowStyle& style) override;
    // Scrolls the backdrop and turns the selected model by the frame time, wrapping the
    // angle below a full turn. Always true.
    bool Animate() override;
    // The cabinet and the texts of the selection in one 2D block, then the models over it.
    void Draw() override;
    bool OnMouseDown(const Velt::TPoint& point) override;
    bool OnMouseMove(const Velt::TPoint& point) override;
    // Runs the click of the object the release ended on.
    bool OnMouseUp(const Velt::TPoint& point) override;

    // The action of a release that ended on the object: the OK button closes the cabinet, a
    // trophy's button selects that trophy; any other object or none does nothing.
    void RunClick(const std::shared_ptr<MouseObject>& released);
    // Shows the trophy (0..23) on the stage in place of the selected one, at the current
    // spin angle; an index outside the cabinet changes nothing.
    void Select(int trophy);

    int GetSelected() const { return mSelected; }
    float GetSpinAngle() const { return mSpinAngle; }
    const TrophyRecord& GetRecord(int trophy) const { return mRecords[std::size_t(trophy)]; }
    const std::shared_ptr<SpriteButton>& GetOkButton() const { return mOkButton; }
    const std::shared_ptr<TextPackage>& GetTitle() const { return mTitle; }
    const Draw3DManager& GetDrawList() const { return mDraw3D; }
    Velt::TPoint GetLastPointer() const { return mLastPointer; }

private:
    void BuildBackground();
    void BuildOkButton();
    void BuildRecords();
    float NextFrameTime();

    Velt::TPoint mLastPointer = Velt::TPoint(-1, -1);
    bool mButtonDown = false;
    MouseObjectRegistry mObjects;
    std::shared_ptr<SpriteButton> mOkButton;
    std::shared_ptr<TextPackage> mTitle;
    PawBackground mPaws;
    std::shared_ptr<Velt::TSprite> mBackground;
    std::array<TrophyRecord, kTrophyCount> mRecords;
    int mSelected = 0;
    Draw3DManager mDraw3D;
    float mSpinAngle = 0.0f;
    FrameTimer mFrameClock;
};
