/*
 * Checks how TAnimBinaryReader::Read fills a TAnimDescription from bytes the tests build
 * themselves. WriteAnm and WriteFrame put together well-formed files through AnmWriter, while the
 * tests of damaged input write the values by hand. The fixture stores the bytes as a file and
 * reads it into a description that lives for the whole test, so tests reset it where old values
 * could hide a mistake. A count or length larger than the rest of the file fails the read, but
 * plain numbers past the end read as zero.
 */
#include "AnimFiles.h"

#include "core/graphics/animation/TAnimBinaryReader.h"
#include "core/graphics/animation/TAnimDescription.h"
#include "core/graphics/animation/TKeyFramedAnimation.h"

#include <gtest/gtest.h>

#include <string>

using namespace Velt;

namespace {

// Frame i: registration (i, 2i), rectangle (10i, 0, 8, 9), a transform on odd frames,
// alpha 0.25 from version 2 on, the name "f<i>" and i anchors.
void WriteFrame(AnmWriter& out, int32_t version, int i)
{
    out.Int(i).Int(2 * i).Int(10 * i).Int(0).Int(8).Int(9);
    // A version 1 frame has no alpha; writing one there would shift the values after it by four
    // bytes.
    if (version > 1)
        out.Float(0.25f);
    // kNoTransform as the first of the six values marks a frame without a transform. The other
    // five are still written, so both branches take the same space.
    if (i % 2 == 1)
        out.Float(1).Float(2).Float(3).Float(4).Float(5).Float(6);
    else
        out.Float(TAnimFrame::kNoTransform).Float(0).Float(0).Float(0).Float(0).Float(0);
    out.String("f" + std::to_string(i)).Int(i);
    // Frame 2 gets a0 at (0, 0) and a1 at (1, -1); frame 0 gets no anchors.
    for (int a = 0; a < i; ++a)
        out.Int(a).Int(-a).String("a" + std::to_string(a));
}

// Without a script the bytes end after the last frame, so a test can append a SCRP chunk of its
// own.
std::string WriteAnm(int32_t version, int frames, const char* script = nullptr)
{
    AnmWriter out;
    out.Header(version).Image(version, "walk.png", "walk_mask.png").Tag("FRMS").Int(frames);
    for (int i = 0; i < frames; ++i)
        WriteFrame(out, version, i);
    if (script != nullptr)
        out.Tag("SCRP").String(script);
    return out.Bytes();
}

class TAnimBinaryReaderTest : public ::testing::Test {
protected:
    bool Read(const std::string& bytes)
    {
        return TAnimBinaryReader::Read(files.Add("anims/walk.anm", bytes), description);
    }

    AnimFiles files;
    TAnimDescription description;
};

TEST_F(TAnimBinaryReaderTest, VersionOneHasImageFloatsAndVersionTwoHasFrameAlpha)
{
    for (int32_t version : {1, 2}) {
        SCOPED_TRACE(version);
        // Starts empty again, so that values left by the version 1 pass can't satisfy the checks
        // for version 2.
        description = TAnimDescription();
        ASSERT_TRUE(Read(WriteAnm(version, 3)));
        EXPECT_EQ(description.sequenceName, "walk");
        EXPECT_EQ(description.source, "walk.psd");
        EXPECT_EQ(description.imageRegX, 1);
        EXPECT_EQ(description.imageRegY, 2);
        EXPECT_EQ(description.imageWidth, 256);
        EXPECT_EQ(description.imageHeight, 128);
        EXPECT_EQ(description.imageName, "walk.png");
        EXPECT_EQ(description.maskName, "walk_mask.png");
        ASSERT_EQ(description.GetFrameCount(), 3);
        for (int i = 0; i < 3; ++i) {
            const TAnimFrame& frame = description.frames[i];
            EXPECT_EQ(frame.regx, i);
            EXPECT_EQ(frame.regy, 2 * i);
            EXPECT_EQ(frame.x, 10 * i);
            EXPECT_EQ(frame.w, 8);
            EXPECT_EQ(frame.h, 9);
            // Version 1 stores no alpha, and its frames come out opaque.
            EXPECT_FLOAT_EQ(frame.alpha, version == 1 ? 1.0f : 0.25f);
            EXPECT_EQ(frame.HasTransform(), i % 2 == 1);
            EXPECT_EQ(frame.name, ("f" + std::to_string(i)).c_str());
            ASSERT_EQ(frame.anchors.size(), std::size_t(i));
        }
        EXPECT_FLOAT_EQ(description.frames[1].transform[5], 6.0f);
        EXPECT_EQ(description.frames[2].anchors[1].name, "a1");
        EXPECT_EQ(description.frames[2].anchors[1].y, -1);
    }
    // The four image floats of version 1 are not there in version 2: read as version 1,
    // a version 2 file is misaligned and fails on its strings.
    std::string versionTwo = WriteAnm(2, 3);
    // Byte 8 is the low byte of the version: the four letters of the tag and one four-byte integer
    // come before it.
    versionTwo[8] = 1;
    EXPECT_FALSE(Read(versionTwo));
}

TEST_F(TAnimBinaryReaderTest, AScriptChunkReplacesTheDefaultTimeline)
{
    // No script: the reader makes a "main" timeline with one key frame for each frame. Four frames
    // of 50 ms last 0.2 s.
    ASSERT_TRUE(Read(WriteAnm(2, 4)));
    ASSERT_EQ(description.timelines.size(), 1u);
    TKeyFramedAnimation& main = *description.timelines.at("main");
    EXPECT_EQ(main.GetKeyFrames().Size(), 4);
    EXPECT_EQ(main.GetFrameTime(), 50);
    EXPECT_FLOAT_EQ(main.GetDuration(), 0.2f);

    description = TAnimDescription();
    ASSERT_TRUE(Read(WriteAnm(2, 4, "print('hi')")));
    EXPECT_TRUE(description.timelines.empty());
    EXPECT_EQ(description.scriptText, "print('hi')");
}

TEST_F(TAnimBinaryReaderTest, WrongTagsFailAndNoFramesIsNoError)
{
    std::string wrongImage = WriteAnm(2, 1);
    // The new tag is as long as the old one, so the rest of the file stays where it was and only
    // the tag can cause the failure.
    wrongImage.replace(wrongImage.find("IMGN"), 4, "IMGX");
    EXPECT_FALSE(Read(wrongImage));
    EXPECT_FALSE(Read("ANI"));
    EXPECT_FALSE(Read(""));
    EXPECT_FALSE(TAnimBinaryReader::Read("anims/missing.anm", description));

    for (int32_t count : {0, -5}) {
        description = TAnimDescription();
        // Two old frames show that the read replaces them even when the file has none; a negative
        // count acts like 0.
        description.frames.resize(2);
        AnmWriter out;
        out.Header(2).Image(2, "a.png", "").Tag("FRMS").Int(count);
        ASSERT_TRUE(Read(out.Bytes()));
        EXPECT_EQ(description.GetFrameCount(), 0);
        EXPECT_EQ(description.timelines.at("main")->GetKeyFrames().Size(), 0);
    }
}

TEST_F(TAnimBinaryReaderTest, NumbersPastTheEndReadAsZero)
{
    // The file ends inside the last frame's transform; the long name of the first frame
    // keeps the file large enough for two frames. The rest of the frame reads as zeros.
    AnmWriter out;
    out.Header(2).Image(2, "walk.png", "").Tag("FRMS").Int(2);
    out.Int(0).Int(0).Int(0).Int(0).Int(8).Int(9).Float(1).Float(TAnimFrame::kNoTransform);
    out.Float(0).Float(0).Float(0).Float(0).Float(0).String(std::string(100, 'n')).Int(0);
    out.Int(5).Int(6).Int(7).Int(8).Int(9).Int(10).Float(0.5f).Float(1).Float(2);
    // The count is checked against the smallest size of a frame. In version 2 that is 15 values or
    // 60 bytes, so two frames need 120. The first frame takes 160 with its name and the second 36,
    // which makes 196; without the name it would be 96 and the read would fail.
    ASSERT_TRUE(Read(out.Bytes()));
    ASSERT_EQ(description.GetFrameCount(), 2);
    const TAnimFrame& last = description.frames[1];
    EXPECT_EQ(last.h, 10);
    EXPECT_FLOAT_EQ(last.alpha, 0.5f);
    EXPECT_FLOAT_EQ(last.transform[1], 2.0f);
    EXPECT_FLOAT_EQ(last.transform[2], 0.0f);
    EXPECT_EQ(last.name, "");
    EXPECT_TRUE(last.anchors.empty());
    EXPECT_EQ(description.timelines.count("main"), 1u);
}

TEST_F(TAnimBinaryReaderTest, CountsAndLengthsBeyondTheFileFailTheRead)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    AnmWriter longName;
    // A sequence name that claims 2,147,483,647 characters, with nothing after the length.
    longName.Tag("ANIM").Int(0).Int(2).Int(0x7FFFFFFF);
    AnmWriter manyFrames;
    manyFrames.Header(2).Image(2, "a.png", "").Tag("FRMS").Int(0x10000000);
    // Room for exactly one minimal frame, two are claimed.
    AnmWriter twoForOne;
    twoForOne.Header(1).Image(1, "a.png", "").Tag("FRMS").Int(2);
    // A minimal version 1 frame is 14 values: six integers, six transform floats, the length of an
    // empty name and the anchor count.
    for (int i = 0; i < 14; ++i)
        twoForOne.Int(0);
    AnmWriter manyAnchors;
    manyAnchors.Header(1).Image(1, "a.png", "").Tag("FRMS").Int(1);
    for (int i = 0; i < 13; ++i)
        manyAnchors.Int(0);
    // The 13 zeros reach up to the anchor count. It claims a million anchors, but the three
    // integers after it are room for just one: x, y and an empty name.
    manyAnchors.Int(1000000).Int(0).Int(0).Int(0);
    std::string longScript = WriteAnm(2, 1);
    AnmWriter script;
    // The script claims 100 bytes, but only five follow: the length that String writes and the
    // "x".
    script.Tag("SCRP").Int(100).String("x");
    longScript += script.Bytes();

    const Case cases[] = {
        {"name", longName.Bytes()},
        {"frames", manyFrames.Bytes()},
        {"two frames for one", twoForOne.Bytes()},
        {"anchors", manyAnchors.Bytes()},
        {"script", longScript},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(Read(c.bytes));
    }

    // One minimal frame fits exactly.
    AnmWriter oneFrame;
    oneFrame.Header(1).Image(1, "a.png", "").Tag("FRMS").Int(1);
    for (int i = 0; i < 14; ++i)
        oneFrame.Int(0);
    // The same 14 values that failed for two frames pass for one, so a frame ending right at the
    // end of the file is accepted.
    ASSERT_TRUE(Read(oneFrame.Bytes()));
    EXPECT_EQ(description.GetFrameCount(), 1);
}

} // namespace
