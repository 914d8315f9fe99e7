#pragma once

#include "FakeTexture.h"
#include "SurfaceFixture.h"

#include "core/foundation/TSettings.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TAnimatedTextureData.h"
#include "core/graphics/TDrawSpec.h"

#include <memory>
#include <string>
#include <vector>

// Animated textures over a real sheet image in the test's folder: "sheet.png", 96 x 32,
// six frames of 16 x 32 with the red channel 40 * (frame + 1). "walk.xml" cuts them:
// frame 0 has its registration point at (10, 20) and alpha 0.5, which frame 1 inherits
// with alpha 1; frame 2 is scaled by 2 through its transform.
class AnimatedTextureTest : public SurfaceTest {
protected:
    void SetUp() override
    {
        SurfaceTest::SetUp();
        // Both kinds of description are read in these tests.
        Velt::SetSetting("animreadoldscript", "1");
        WritePng(
            "sheet.png", 96, 32, [](int x, int) { return 0xFF000000u | uint32_t(40 * (x / 16 + 1)) << 16; });
        WriteText("walk.xml",
            "<walk name='walk'><img name='sheet.png'/><framelist>"
            "<frame x='0' y='0' w='16' h='32' regx='10' regy='20' alpha='0.5'/>"
            "<frame x='16' y='0' w='16' h='32'/>"
            "<frame x='32' y='0' w='16' h='32' regx='0' regy='0' xform='2 0 0 2 0 0'/>"
            "<frame x='48' y='0' w='16' h='32' xform='1 0 0 1 0 0'/>"
            "<frame x='64' y='0' w='16' h='32'/>"
            "<frame x='80' y='0' w='16' h='32'/>"
            "</framelist><timeline name='run' frametime='100'><keyframe frame='1'/><keyframe frame='2'/>"
            "</timeline></walk>");
    }

    void WriteText(const std::string& name, const std::string& text)
    {
        WriteBytes(name, std::vector<uint8_t>(text.begin(), text.end()));
    }

    // Puts spec recorders of the frame size in place of the frame textures.
    std::vector<std::shared_ptr<SpecRecorder>> RecordFrames(Velt::TAnimatedTexture& texture)
    {
        std::vector<std::shared_ptr<SpecRecorder>> recorders;
        Velt::TAnimatedTextureData& data = texture.GetData();
        data.frameTextures.clear();
        for (int i = 0; i < data.GetFrameCount(); ++i) {
            recorders.push_back(std::make_shared<SpecRecorder>(16, 32));
            data.frameTextures.push_back(recorders.back());
        }
        return recorders;
    }
};
