#pragma once

// The look of the pets in headless pictures and scene programs: every mesh of a model
// instance toon-shaded in a skin, lit from the upper left, and outlined in ink.

#include "core/foundation/TColor.h"
#include "core/foundation/TVec3.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/effects/TInkingEffect.h"
#include "core/graphics/effects/TLight.h"
#include "core/graphics/effects/TMaterial.h"
#include "core/graphics/effects/TToonShadingEffect.h"
#include "core/model/TModel.h"
#include "core/model/TModelInstance.h"

#include <memory>

// ramp, when given, is the light ramp of the toon shading.
inline void ToonShadeInInk(Velt::TModelInstance& instance, const std::shared_ptr<Velt::TTexture>& skin,
    const std::shared_ptr<Velt::TTexture>& ramp, const Velt::TColor& ink)
{
    Velt::TModel::TMeshDataList& parts = instance.GetMeshData();
    for (auto it = parts.Begin(); it != parts.End(); ++it) {
        auto toon = std::static_pointer_cast<Velt::TToonShadingEffect>(Velt::TToonShadingEffect::Create());
        toon->SetTexture(skin);
        if (ramp != nullptr) {
            toon->SetRampTexture(ramp);
        }
        Velt::TMaterial material;
        material.diffuse = Velt::TColor(1.0f, 1.0f, 1.0f, 1.0f);
        toon->SetMaterial(material);
        Velt::TLight light;
        light.direction = Velt::TVec3(0.4f, -0.6f, -0.7f);
        light.direction.Normalize();
        toon->SetLight(0, light);
        auto outline = std::static_pointer_cast<Velt::TInkingEffect>(Velt::TInkingEffect::Create());
        outline->SetInkColour(ink);
        outline->SetLineWidth(3.0f);
        toon->SetNextPass(outline);
        it->effect = toon;
    }
}
