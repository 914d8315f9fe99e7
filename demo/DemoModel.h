#pragma once

#include <memory>

namespace Velt {
class TModelInstance;
class TRenderer;
class TTask;
class TTexture;
} // namespace Velt

// A little segmented worm built in code as a skinned model: a tube on a chain of three
// bones, swayed by a looping skeletal clip, skinned on the processor every frame, toon-
// shaded in pastel mint and outlined in ink. It stands in the lower right of the screen.
class TDemoModel {
public:
    TDemoModel(float screenWidth, float screenHeight);
    ~TDemoModel();

    // Inside a draw block; opens and closes a 3D block of its own.
    void Draw(Velt::TRenderer& renderer);
    // Paints the ramp and the plain texture (again after a device reset).
    void PaintTextures();

private:
    float m_aspect;
    std::shared_ptr<Velt::TTexture> m_ramp;
    std::shared_ptr<Velt::TTexture> m_white;
    std::shared_ptr<Velt::TModelInstance> m_instance;
    Velt::TTask* m_repaint = nullptr; // owned by the device-reset task list while listed
};
