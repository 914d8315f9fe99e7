/*
 * Loads the whole file into memory and decodes it front to back with one cursor, m_position, which
 * each primitive read advances. The sections are therefore read strictly in file order, and even
 * unused fields must be consumed. Tags, counts and string lengths decide failure, while plain
 * numbers cannot fail. On failure the description keeps whatever was filled before.
 */
#include "core/graphics/animation/TAnimBinaryReader.h"

#include "core/graphics/animation/AnimFileBytes.h"
#include "core/graphics/animation/TAnimDescription.h"

#include <cstring>

namespace Velt {

namespace {

// The smallest frame record: six int32, six float32, an empty name and no anchors.
constexpr std::size_t kMinFrameBytes = 6 * 4 + 6 * 4 + 4 + 4;
// The smallest anchor record: x, y and an empty name.
constexpr std::size_t kMinAnchorBytes = 3 * 4;

} // namespace

bool TAnimBinaryReader::Read(const TString& path, TAnimDescription& description)
{
    std::string bytes;
    if (!ReadAnimFileBytes(path, bytes))
        return false;
    // The reader keeps only a reference to bytes, so bytes must outlive it.
    TAnimBinaryReader reader(bytes);
    return reader.ReadDescription(description);
}

bool TAnimBinaryReader::ReadDescription(TAnimDescription& description)
{
    if (!ExpectTag("ANIM"))
        return false;
    // The value is dropped, but the read moves the cursor on to the version.
    ReadInt32();
    const int32_t version = ReadInt32();
    if (!ReadString(description.sequenceName) || !ReadString(description.source))
        return false;

    if (!ExpectTag("IMGN"))
        return false;
    description.imageRegX = ReadInt32();
    description.imageRegY = ReadInt32();
    description.imageWidth = ReadInt32();
    description.imageHeight = ReadInt32();
    if (version == 1) {
        for (int i = 0; i < 4; ++i)
            ReadFloat32();
    }
    if (!ReadString(description.imageName) || !ReadString(description.maskName))
        return false;

    if (!ExpectTag("FRMS"))
        return false;
    const int32_t count = ReadInt32();
    description.frames.clear();
    if (count > 0) {
        // Dividing what is left avoids an overflowing multiplication: 112 bytes allow at most two
        // frames of 56. The minimum leaves out alpha, so it holds for every version.
        if (static_cast<std::size_t>(count) > Remaining() / kMinFrameBytes)
            return false;
        description.frames.resize(static_cast<std::size_t>(count));
        for (TAnimFrame& frame : description.frames) {
            if (!ReadFrame(version, frame))
                return false;
        }
    }

    // The script is the last section, so it does not matter that a failed match may already have
    // consumed four bytes. Without a script the read still succeeds.
    if (ExpectTag("SCRP"))
        return ReadString(description.scriptText);
    description.BuildDefaultTimeline();
    return true;
}

bool TAnimBinaryReader::ReadFrame(int32_t version, TAnimFrame& frame)
{
    frame.regx = ReadInt32();
    frame.regy = ReadInt32();
    frame.x = ReadInt32();
    frame.y = ReadInt32();
    frame.w = ReadInt32();
    frame.h = ReadInt32();
    // Older versions store no alpha, and the frame keeps its default of 1.
    if (version > 1)
        frame.alpha = ReadFloat32();
    for (float& value : frame.transform)
        value = ReadFloat32();
    if (!ReadString(frame.name))
        return false;

    const int32_t anchors = ReadInt32();
    // The count is tested for sign before the cast below, which would turn a negative number into
    // a huge one.
    if (anchors <= 0)
        return true;
    if (static_cast<std::size_t>(anchors) > Remaining() / kMinAnchorBytes)
        return false;
    frame.anchors.resize(static_cast<std::size_t>(anchors));
    for (TAnimAnchor& anchor : frame.anchors) {
        anchor.x = ReadInt32();
        anchor.y = ReadInt32();
        if (!ReadString(anchor.name))
            return false;
    }
    return true;
}

// A tag that cannot be read does not match.
bool TAnimBinaryReader::ExpectTag(const char* tag)
{
    if (Remaining() < 4)
        return false;
    // The cursor moves past the four bytes whether they match or not.
    const bool matches = std::memcmp(m_bytes.data() + m_position, tag, 4) == 0;
    m_position += 4;
    return matches;
}

int32_t TAnimBinaryReader::ReadInt32()
{
    if (Remaining() < 4) {
        // Jumping to the end drops a partial number, so later reads cannot pick up its stray bytes
        // as a value of their own.
        m_position = m_bytes.size();
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(m_bytes.data() + m_position);
    m_position += 4;
    // Built from unsigned bytes, so the result does not depend on the host's byte order or on char
    // being signed: 01 02 00 00 gives 1 + 2 * 256 = 513.
    const uint32_t value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return static_cast<int32_t>(value);
}

float TAnimBinaryReader::ReadFloat32()
{
    const uint32_t bits = static_cast<uint32_t>(ReadInt32());
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool TAnimBinaryReader::ReadString(TString& text)
{
    // A length cut off by the end of the file reads as 0 and so gives an empty string, not a
    // failure.
    const int32_t count = ReadInt32();
    if (count <= 0) {
        text = TString();
        return true;
    }
    if (static_cast<std::size_t>(count) > Remaining())
        return false;
    text = TString(m_bytes.data() + m_position, count);
    m_position += static_cast<std::size_t>(count);
    return true;
}

} // namespace Velt
