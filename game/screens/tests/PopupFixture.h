#pragma once

// What the pop-up panel tests stand on: the game framework's test engine and objects whose
// pictures note the draws they are asked for, so that a test sees which parts of a panel
// were drawn and with which spec.

#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/tests/GameFixture.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/world/MouseObject.h"

#include <memory>
#include <utility>

namespace PopupTest {

// An object with a picture of its own that is hit inside a box of window coordinates.
template <typename Base>
class Pictured : public Base {
public:
    Pictured(int width, int height) : picture(std::make_shared<PixelTexture>(width, height, ""))
    {
        this->GetSprite()->SetTexture(picture);
    }

    bool HitTest(const Velt::TPoint& point, const Velt::TDrawSpec& /*spec*/, int /*alphaThreshold*/,
        int /*layer*/) override
    {
        return hitBox.left <= point.x && point.x < hitBox.right && hitBox.top <= point.y
            && point.y < hitBox.bottom;
    }

    std::shared_ptr<PixelTexture> picture;
    Velt::TRect hitBox = Velt::TRect(0, 0, 0, 0);
};

class PopupFixture : public GameTest::GameFixture {
protected:
    static Velt::TDrawSpec Identity() { return Velt::TDrawSpec(Velt::TVec2(0, 0), 1.0f, 1.0f, 0); }

    // Runs draw inside one frame's 2D block; the number of draws the device recorded.
    std::size_t DeviceDrawsIn(const std::function<void()>& draw)
    {
        DrawIn2dFrame(draw);
        return device.GetDraws().size();
    }
};

} // namespace PopupTest
