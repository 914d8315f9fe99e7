// Any bytes as an ".anm" animation description, read through a registered memory file:
// the read either fails or yields frames whose anchors are walked; no count or length in
// the file may make the reader allocate more than the file could hold.
#include "core/graphics/animation/TAnimBinaryReader.h"
#include "core/graphics/animation/TAnimDescription.h"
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
    const VeltTest::ScopedMemoryFile file("fuzz/anim.anm", data, size);

    TAnimDescription description;
    if (TAnimBinaryReader::Read("fuzz/anim.anm", description)) {
        // Every frame record takes at least 56 bytes of the file.
        if (size_t(description.GetFrameCount()) > size / 56)
            std::abort();
        for (const TAnimFrame& frame : description.frames) {
            // A wrapping sum: an anchor may sit at INT_MAX.
            for (const TAnimAnchor& anchor : frame.anchors)
                touched = int32_t(uint32_t(anchor.x) + uint32_t(anchor.name.Length()));
            touched = frame.name.Length();
        }
        for (auto& entry : description.timelines)
            touched = int32_t(entry.second->GetDuration());
    }
    return 0;
}
