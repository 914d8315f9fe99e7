#pragma once

// What the scenes and pictures that show the pets share: the shop's look for its animals, each mesh
// toon-shaded in the animal's skin from a ramp of three tones and outlined in ink.

#include "core/foundation/TColor.h"
#include "core/foundation/TVec3.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/effects/TInkingEffect.h"
#include "core/graphics/effects/TLight.h"
#include "core/graphics/effects/TMaterial.h"
#include "core/graphics/effects/TToonShadingEffect.h"
#include "core/model/TMesh.h"
#include "core/model/TModel.h"
#include "core/model/TModelInstance.h"

#include <cstdint>
#include <memory>

namespace ToonLook {

constexpr uint32_t kRampSize = 32;

// A ramp of three tones: shadow, middle and lit.
inline std::shared_ptr<Velt::TTexture> MakeRamp()
{
    const std::shared_ptr<Velt::TTexture> ramp = Velt::TTexture::CreateBlank(int(kRampSize), int(kRampSize), false, 0);
    uint32_t* pixels = nullptr;
    uint32_t pitch = 0;
    if (ramp == nullptr || !ramp->Lock(pixels, pitch, Velt::TTexture::kLockWriteAll)) {
        return ramp;
    }
    for (uint32_t y = 0; y < ramp->GetHeight(); ++y) {
        for (uint32_t x = 0; x < ramp->GetWidth(); ++x) {
            const float lit = float(x) / float(kRampSize - 1);
            const uint32_t level = lit < 0.35f ? 0xB4 : (lit < 0.75f ? 0xE0 : 0xFF);
            pixels[y * pitch + x] = 0xFF000000u | level << 16 | level << 8 | level;
        }
    }
    ramp->Unlock();
    return ramp;
}

// The skinned mesh of a generated pet's outline shell: the ink pass outlines the pet instead.
constexpr const char* kOutlineShellMesh = "PetRim-skin";

// Every mesh of the instance toon-shaded in the skin, lit from the direction, and outlined
// in the ink colour, the pet's outline shell left out; without a ramp the effect's own one.
inline void ToonShade(Velt::TModelInstance& instance, const std::shared_ptr<Velt::TTexture>& skin,
    const std::shared_ptr<Velt::TTexture>& ramp, const Velt::TColor& ink, float lineWidth,
    Velt::TVec3 lightDirection)
{
    lightDirection.Normalize();
    Velt::TModel::TMeshDataList& parts = instance.GetMeshData();
    for (auto it = parts.Begin(); it != parts.End(); ++it) {
        if (it->mesh != nullptr && it->mesh->GetName() == kOutlineShellMesh) {
            it->mesh = nullptr;
            continue;
        }
        auto toon = std::static_pointer_cast<Velt::TToonShadingEffect>(Velt::TToonShadingEffect::Create());
        toon->SetTexture(skin);
        if (ramp != nullptr) {
            toon->SetRampTexture(ramp);
        }
        Velt::TMaterial material;
        material.diffuse = Velt::TColor(1.0f, 1.0f, 1.0f, 1.0f);
        toon->SetMaterial(material);
        Velt::TLight light;
        light.direction = lightDirection;
        toon->SetLight(0, light);
        auto outline = std::static_pointer_cast<Velt::TInkingEffect>(Velt::TInkingEffect::Create());
        outline->SetInkColour(ink);
        outline->SetLineWidth(lineWidth);
        toon->SetNextPass(outline);
        it->effect = toon;
    }
}

} // namespace ToonLook
