#pragma once

#include <memory>

namespace Velt {
class TClock;
class TEffect;
class TModelInstance;
class TRenderer;
class TTask;
class TTexture;
} // namespace Velt

// A little segmented worm built in code as a skinned model: a tube on a chain of three
// bones, swayed by a looping skeletal clip, skinned on the processor every frame, toon-
// shaded in pastel mint and outlined in ink. It stands in the lower right of the screen.
// Beside it the sample cat, loaded from its COLLADA files by name, walks to and fro along
// the bottom of the screen, toon-shaded in its own colours and inked the same way; without
// its files the worm stands alone.
class TDemoModel {
public:
    TDemoModel(float screenWidth, float screenHeight);
    ~TDemoModel();

    // Inside a draw block; opens and closes a 3D block of its own.
    void Draw(Velt::TRenderer& renderer);
    // Paints the ramp and the plain texture (again after a device reset).
    void PaintTextures();

private:
    void LoadCat();
    // A copy of the toon effect with the ink pass, in the material of a loaded effect.
    std::shared_ptr<Velt::TEffect> ToonLike(const Velt::TEffect* loaded) const;
    void PlaceCat();

    float m_aspect;
    std::shared_ptr<Velt::TEffect> m_toon;
    std::shared_ptr<Velt::TModelInstance> m_cat;
    std::shared_ptr<Velt::TClock> m_catClock;
    std::shared_ptr<Velt::TTexture> m_ramp;
    std::shared_ptr<Velt::TTexture> m_white;
    std::shared_ptr<Velt::TModelInstance> m_instance;
    Velt::TTask* m_repaint = nullptr; // owned by the device-reset task list while listed
};
