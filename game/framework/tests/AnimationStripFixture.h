#pragma once

#include "GameFixture.h"

#include "core/foundation/TSettings.h"
#include "core/graphics/TAnimatedTexture.h"

#include <memory>
#include <string>

// The game fixture with animated textures of any number of frames, read from descriptions
// served from memory (no picture is loaded: frame selection needs only the description).
class AnimationStripTest : public GameTest::GameFixture {
protected:
    AnimationStripTest() { Velt::SetSetting("animreadoldscript", "1"); }

    std::shared_ptr<Velt::TAnimatedTexture> Strip(int frames)
    {
        const std::string name = "strip" + std::to_string(frames);
        std::string xml = "<" + name + " name='" + name + "'><img name='strip.png'/><framelist>";
        for (int i = 0; i < frames; ++i) {
            xml += "<frame x='" + std::to_string(8 * i) + "' y='0' w='8' h='8'/>";
        }
        xml += "</framelist></" + name + ">";
        AddFile(name + ".xml", xml);
        auto strip = std::make_shared<Velt::TAnimatedTexture>(name.c_str());
        EXPECT_TRUE(strip->ReadAnimationFile((name + ".xml").c_str()));
        strip->SetLoadState(Velt::TAsset::kLoaded);
        EXPECT_EQ(strip->GetFrameCount(), frames);
        return strip;
    }
};
