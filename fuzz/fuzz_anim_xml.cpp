// Any bytes as an XML animation description, read through a registered memory file: the
// read either fails or yields at least one frame and timelines whose key frames are
// walked and whose durations are computed.
#include "core/graphics/animation/TAnimDescription.h"
#include "core/graphics/animation/TAnimXmlReader.h"
#include "core/graphics/animation/TKeyFramedAnimation.h"
#include "testing/ScopedMemoryFile.h"

#include <cstdint>
#include <cstdlib>

using namespace Velt;

namespace {
volatile int32_t touched;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 1 << 20)
        return 0;
    const VeltTest::ScopedMemoryFile file("fuzz/anim.xml", data, size);

    TAnimDescription description;
    if (TAnimXmlReader::Read("fuzz/anim.xml", "fuzz/anim", description, true)) {
        if (description.GetFrameCount() < 1 || description.timelines.empty())
            std::abort();
        for (auto& entry : description.timelines) {
            TKeyFramedAnimation& timeline = *entry.second;
            if (timeline.GetName() != entry.first)
                std::abort();
            TVgList<T2dKeyFrame>& keyFrames = timeline.GetKeyFrames();
            for (auto it = keyFrames.Begin(); it != keyFrames.End(); ++it)
                touched = it->frame + it->argument.ToInt();
            timeline.SetFrameTime(timeline.GetFrameTime());
            touched = int32_t(timeline.GetDuration());
        }
    }
    return 0;
}
