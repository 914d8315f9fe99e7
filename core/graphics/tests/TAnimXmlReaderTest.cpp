/*
 * Checks how TAnimXmlReader::Read turns an XML description into frames, timelines and a script.
 * Describe wraps the part a test cares about in a complete document, and the fixture writes it to
 * a file, reads it into a description kept for the whole test and captures the log. The tests
 * compare the captured lines as well as the result, because several failures differ only in their
 * message. Timelines are examined through KeyFramesOf, which copies their key frames into a
 * vector.
 */
#include "AnimFiles.h"

#include "core/graphics/animation/TAnimDescription.h"
#include "core/graphics/animation/TAnimXmlReader.h"
#include "core/graphics/animation/TKeyFramedAnimation.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace Velt;

namespace {

// The framelist text goes inside the framelist element. The rest comes after it but still inside
// the sequence, where the tests put their timeline and script elements.
std::string Describe(const std::string& framelist, const std::string& rest = "")
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<sequence name=\"walk\" source=\"walk.psd\">\n"
           "  <img name=\"walk.png?slow\" mask=\"walk_mask.png\" regx=\"3\" regy=\"4\" w=\"256\" "
           "h=\"128\"/>\n"
           "  <framelist>"
        + framelist + "</framelist>\n" + rest + "</sequence>\n";
}

// The result holds copies, so tests can index them freely and changing one does not touch the
// timeline.
std::vector<T2dKeyFrame> KeyFramesOf(TKeyFramedAnimation& timeline)
{
    std::vector<T2dKeyFrame> keyFrames;
    TVgList<T2dKeyFrame>& list = timeline.GetKeyFrames();
    for (auto it = list.Begin(); it != list.End(); ++it)
        keyFrames.push_back(*it);
    return keyFrames;
}

// Reads six values from expected without checking its size, so callers must pass at least six.
void ExpectTransform(const TAnimFrame& frame, std::vector<float> expected)
{
    for (int i = 0; i < 6; ++i)
        EXPECT_FLOAT_EQ(frame.transform[i], expected[i]) << "value " << i;
}

class TAnimXmlReaderTest : public ::testing::Test {
protected:
    // The file is opened by its full name, while the name without the extension is the one that
    // appears in the reader's messages.
    bool Read(const std::string& text, bool readScript = false)
    {
        return TAnimXmlReader::Read(files.Add("anims/walk.xml", text), "anims/walk", description, readScript);
    }

    AnimFiles files;
    VeltTest::LogCapture log;
    TAnimDescription description;
};

TEST_F(TAnimXmlReaderTest, FramesInheritRegistrationPointsAndTransformsFromThePreviousFrame)
{
    // The second frame sets a registration point and a transform, the third leaves both out and
    // takes them over, and the fourth sets its own again.
    ASSERT_TRUE(Read(
        Describe("<frame x='0' y='0' w='32' h='48' name='stand'/>"
                 "<frame x='32' y='0' w='32' h='48' regx='10' regy='20' xform='1 0.5 -0.5 1 5 6' alpha='0.5'>"
                 "  <anchor name='hand' x='7' y='-8'/><anchor name='foot' x='1' y='2'/>"
                 "</frame>"
                 "<frame x='64' y='0' w='32' h='48' alpha=''/>"
                 "<frame x=' 96' y='+1' w='32px' h='48' regx='-2' regy='x' xform='2 3 4'/>")));

    EXPECT_EQ(description.sequenceName, "walk");
    EXPECT_EQ(description.source, "walk.psd");
    EXPECT_EQ(description.imageName, "walk.png?slow");
    EXPECT_EQ(description.maskName, "walk_mask.png");
    EXPECT_EQ(description.imageRegX, 3);
    EXPECT_EQ(description.imageRegY, 4);
    EXPECT_EQ(description.imageWidth, 256);
    EXPECT_EQ(description.imageHeight, 128);
    ASSERT_EQ(description.GetFrameCount(), 4);

    const TAnimFrame& stand = description.frames[0];
    EXPECT_EQ(stand.name, "stand");
    EXPECT_EQ(stand.regx, 0);
    // The first frame has nothing to inherit from, so it starts at (0, 0) without a transform.
    EXPECT_EQ(stand.regy, 0);
    EXPECT_FALSE(stand.HasTransform());
    EXPECT_FLOAT_EQ(stand.alpha, 1.0f);
    EXPECT_TRUE(stand.anchors.empty());

    const TAnimFrame& second = description.frames[1];
    EXPECT_EQ(second.x, 32);
    EXPECT_EQ(second.regx, 10);
    EXPECT_EQ(second.regy, 20);
    ExpectTransform(second, {1, 0.5f, -0.5f, 1, 5, 6});
    EXPECT_FLOAT_EQ(second.alpha, 0.5f);
    ASSERT_EQ(second.anchors.size(), 2u);
    EXPECT_EQ(second.anchors[0].name, "hand");
    EXPECT_EQ(second.anchors[0].x, 7);
    EXPECT_EQ(second.anchors[0].y, -8);
    EXPECT_EQ(second.anchors[1].name, "foot");

    const TAnimFrame& third = description.frames[2];
    // Name, alpha and anchors are not inherited: the third frame has none of the second's. Its
    // empty alpha counts as missing and gives 1, not 0.5.
    EXPECT_EQ(third.name, "");
    EXPECT_EQ(third.regx, 10);
    EXPECT_EQ(third.regy, 20);
    ExpectTransform(third, {1, 0.5f, -0.5f, 1, 5, 6});
    EXPECT_FLOAT_EQ(third.alpha, 1.0f);
    EXPECT_TRUE(third.anchors.empty());

    // Integers stop at the first other character; missing values of a transform are 0.
    const TAnimFrame& fourth = description.frames[3];
    // A leading blank and a plus sign are accepted, and "32px" gives 32.
    EXPECT_EQ(fourth.x, 96);
    EXPECT_EQ(fourth.y, 1);
    EXPECT_EQ(fourth.w, 32);
    EXPECT_EQ(fourth.regx, -2);
    // The attribute is present but holds no digits, so the value is 0 and not the inherited 20.
    EXPECT_EQ(fourth.regy, 0);
    ExpectTransform(fourth, {2, 3, 4, 0, 0, 0});
    // Badly formed numbers are taken as they come, without a line in the log.
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(TAnimXmlReaderTest, ImageSizeIsTakenOnlyFromNumbersAndRegistrationOnlyWithRegx)
{
    description.imageRegX = 77;
    description.imageRegY = 78;
    description.imageWidth = 640;
    description.imageHeight = 480;
    // "wide" is no number and h is missing, so both sizes keep their old values; regy alone
    // changes nothing, because regx is missing. The root is called anim here: its name is not
    // checked, although the messages speak of a sequence node.
    ASSERT_TRUE(Read("<anim><img name='a.png' w='wide' regy='5'/><framelist><frame/></framelist></anim>"));
    EXPECT_EQ(description.imageRegX, 77);
    EXPECT_EQ(description.imageRegY, 78);
    EXPECT_EQ(description.imageWidth, 640);
    EXPECT_EQ(description.imageHeight, 480);
    EXPECT_EQ(description.maskName, "");
}

TEST_F(TAnimXmlReaderTest, EachMissingPartFailsWithItsMessage)
{
    struct Case {
        const char* what;
        std::string text;
        const char* message;
    };
    // The unclosed sequence in "broken" does not parse, so it is reported like an empty file. A
    // frame outside a framelist does not stand in for the list, and "Frame" is not "frame",
    // because element names are case-sensitive.
    const std::vector<Case> cases = {
        {"empty file", "", "Animation anims/walk does not contain a sequence node"},
        {"no element", "<!-- nothing -->", "Animation anims/walk does not contain a sequence node"},
        {"broken", "<sequence><img name='a.png'/><framelist><frame/></framelist>",
            "Animation anims/walk does not contain a sequence node"},
        {"no img", "<sequence><framelist><frame/></framelist></sequence>",
            "Animation anims/walk does not contain an img node"},
        {"no framelist", "<sequence><img name='a.png'/><frame/></sequence>",
            "Animation anims/walk does not contain a framelist node"},
        {"no frames", "<sequence><img name='a.png'/><framelist><Frame/></framelist></sequence>",
            "Animation anims/walk does not contain any frames!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        description = TAnimDescription();
        // Old frames and an old timeline are put in first, to show what a failed read leaves
        // behind.
        description.frames.resize(3);
        description.timelines["old"] = std::make_shared<TKeyFramedAnimation>("old", 10);
        EXPECT_FALSE(Read(c.text));
        // Take also empties the log, so each case is compared with its own message alone.
        EXPECT_EQ(log.Take(), std::vector<std::string>{c.message});
        // The old timelines go before anything is checked.
        EXPECT_TRUE(description.timelines.empty());
    }
    // A description without frames is left without any.
    EXPECT_EQ(description.GetFrameCount(), 0);
}

// A description the XML reader refuses reads as one without a sequence node, after the
// refusal's own line: 40,000 nested elements used to overflow the stack.
TEST_F(TAnimXmlReaderTest, DeepOrOversizedFilesAreRefusedBeforeTheyParse)
{
    std::string deep;
    // The opening and closing tags match, so the text is well-formed and only its depth can be the
    // reason for the refusal.
    for (int i = 0; i < 40000; ++i)
        deep += "<anchor>";
    for (int i = 0; i < 40000; ++i)
        deep += "</anchor>";
    const std::string frame = "<frame x='0' y='0' w='32' h='48'/>";
    std::string oversized;
    // Stops at the first size above the limit, and Describe adds a little more around it.
    while (oversized.size() <= TAnimXmlReader::kMaxFileBytes)
        oversized += frame;
    const std::pair<std::string, std::string> cases[] = {
        {Describe("<frame>" + deep + "</frame>"),
            "ERROR: XML document anims/walk.xml nests elements deeper than 256 levels"},
        {Describe(oversized), "ERROR: XML document anims/walk.xml is too large"},
    };
    for (const auto& [text, refusal] : cases) {
        SCOPED_TRACE(refusal);
        EXPECT_FALSE(Read(text));
        const std::vector<std::string> lines = log.Take();
        ASSERT_EQ(lines.size(), 2u);
        // Compares only the start of the line, so the log may add details after the refusal.
        EXPECT_EQ(lines[0].rfind(refusal, 0), 0u) << lines[0];
        EXPECT_EQ(lines[1], "Animation anims/walk does not contain a sequence node");
    }
}

TEST_F(TAnimXmlReaderTest, MissingFileFailsAsAMissingSequence)
{
    // A missing file gives the same message as an empty one, with the name from the second
    // argument.
    EXPECT_FALSE(TAnimXmlReader::Read("anims/nothing.xml", "anims/nothing", description, false));
    EXPECT_EQ(
        log.Take(), std::vector<std::string>{"Animation anims/nothing does not contain a sequence node"});
}

TEST_F(TAnimXmlReaderTest, WithoutTimelinesEveryFrameIsShownOnceOnMain)
{
    // None of these frames has attributes; an empty frame element is enough to count as a frame.
    ASSERT_TRUE(Read(Describe("<frame/><frame/><frame/><frame/>")));
    ASSERT_EQ(description.timelines.size(), 1u);
    TKeyFramedAnimation& main = *description.timelines.at("main");
    EXPECT_EQ(main.GetName(), "main");
    EXPECT_EQ(main.GetFrameTime(), 50);
    const std::vector<T2dKeyFrame> keyFrames = KeyFramesOf(main);
    ASSERT_EQ(keyFrames.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(keyFrames[i].kind, kFrame);
        EXPECT_EQ(keyFrames[i].frame, i);
        // The key frames store no time of their own but refer to the frame time of the timeline.
        // Four of them at 50 ms make 0.2 s, and setting the same frame time again must not change
        // that.
        EXPECT_EQ(keyFrames[i].time, T2dKeyFrame::kTimeDefault);
        EXPECT_EQ(keyFrames[i].name, "");
    }
    EXPECT_FLOAT_EQ(main.GetDuration(), 0.2f);
    main.SetFrameTime(50);
    EXPECT_FLOAT_EQ(main.GetDuration(), 0.2f);
    // The reader knows no texture, so the timeline is not tied to one yet.
    EXPECT_EQ(main.GetTexture(), nullptr);
}

TEST_F(TAnimXmlReaderTest, KeyFrameAttributesDecideKindFrameArgumentAndTime)
{
    // Several attributes compete in the first three key frames: jumpto wins over frame, and
    // switchtotimeline wins over both frame and lua. In the fifth, empty attributes count as
    // missing, so only its frame is left.
    ASSERT_TRUE(Read(Describe("<frame/>",
        "<timeline name='idle' frametime='100'>"
        "  <keyframe frame='3' name='loop' jumpto='7'/>"
        "  <keyframe frame='3' lua='PlaySound(\"x\")' time='pause'/>"
        "  <keyframe frame='2' switchtotimeline='walk' lua='ignored' time='PAUSE'/>"
        "  <keyframe comment='a note' time='250'/>"
        "  <keyframe frame='1' jumpto='' switchtotimeline='' lua='' comment='' time=''/>"
        "  <keyframe name='empty'/>"
        "</timeline>")));

    const std::vector<T2dKeyFrame> keyFrames = KeyFramesOf(*description.timelines.at("idle"));
    struct Expected {
        int32_t kind;
        int32_t frame;
        int32_t time;
        const char* name;
        const char* argument;
    };
    // Frames count from 1 in the file and from 0 here, so frame='3' becomes 2. A Lua key frame
    // keeps its frame, while a jump or a switch drops it to 0. "pause" must be in lower case:
    // "PAUSE" is read as a number and gives 0. The jump to 7 stays as written, although the
    // timeline has only six key frames.
    const std::vector<Expected> expected = {
        {kJumpTo, 0, T2dKeyFrame::kTimeDefault, "loop", "7"},
        {kLua, 2, T2dKeyFrame::kTimePause, "", "PlaySound(\"x\")"},
        {kSwitchToTimeline, 0, 0, "", "walk"},
        {kComment, 0, 250, "", "a note"},
        {kFrame, 0, T2dKeyFrame::kTimeDefault, "", ""},
        {kNoFrame, 0, T2dKeyFrame::kTimeDefault, "empty", ""},
    };
    // The loop below indexes both lists by the same number, so their sizes have to agree first.
    ASSERT_EQ(keyFrames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(keyFrames[i].kind, expected[i].kind);
        EXPECT_EQ(keyFrames[i].frame, expected[i].frame);
        EXPECT_EQ(keyFrames[i].time, expected[i].time);
        EXPECT_EQ(keyFrames[i].name, expected[i].name);
        EXPECT_EQ(keyFrames[i].argument, expected[i].argument);
    }
}

TEST_F(TAnimXmlReaderTest, TimelinesAreKeptByNameAndTheLaterOfTwoNamesakesWins)
{
    ASSERT_TRUE(Read(Describe("<frame/><frame/>",
        "<timeline name='walk' frametime='80'><keyframe frame='1'/></timeline>"
        "<timeline frametime='30'><keyframe frame='2'/></timeline>"
        "<timeline name='walk' frametime='90'><keyframe frame='2'/><keyframe frame='1'/></timeline>")));
    ASSERT_EQ(description.timelines.size(), 2u);
    TKeyFramedAnimation& walk = *description.timelines.at("walk");
    EXPECT_EQ(walk.GetFrameTime(), 90);
    // The later "walk" replaces the earlier one as a whole. Merging them would leave three key
    // frames, not two, and the duration is 2 * 90 ms = 0.18 s.
    EXPECT_EQ(walk.GetKeyFrames().Size(), 2);
    EXPECT_FLOAT_EQ(walk.GetDuration(), 0.18f);
    // A timeline without a name is "main".
    EXPECT_EQ(description.timelines.at("main")->GetFrameTime(), 30);
}

TEST_F(TAnimXmlReaderTest, JumpsToNamesBecomeIndexAndName)
{
    // Holds one jump to a later name, one to a missing name, one to a number and one back to an
    // earlier name.
    ASSERT_TRUE(Read(Describe("<frame/>",
        "<timeline name='t' frametime='100'>"
        "  <keyframe frame='1' name='start'/>"
        "  <keyframe jumpto='loop'/>"
        "  <keyframe jumpto='nowhere'/>"
        "  <keyframe frame='1' name='loop'/>"
        "  <keyframe jumpto='5'/>"
        "  <keyframe jumpto='start'/>"
        "</timeline>")));
    const std::vector<T2dKeyFrame> keyFrames = KeyFramesOf(*description.timelines.at("t"));
    ASSERT_EQ(keyFrames.size(), 6u);
    // Key frames count from 0, so "loop" is number 3. It is found although it comes after the
    // jump.
    EXPECT_EQ(keyFrames[1].argument, "3;loop");
    // An unknown name jumps to the first key frame. Only the name after the semicolon and the line
    // in the log tell it apart from a real jump to index 0, such as "0;start".
    EXPECT_EQ(keyFrames[2].argument, "0;nowhere");
    EXPECT_EQ(keyFrames[4].argument, "5");
    EXPECT_EQ(keyFrames[5].argument, "0;start");
    // ToInt stops at the semicolon, so a jump by name and a jump by number are read the same way.
    const std::vector<int> targets
        = {keyFrames[1].argument.ToInt(), keyFrames[2].argument.ToInt(), keyFrames[4].argument.ToInt()};
    EXPECT_EQ(targets, (std::vector<int>{3, 0, 5}));
    EXPECT_EQ(log.Take(), std::vector<std::string>{"Frame name not found: nowhere"});
}

TEST_F(TAnimXmlReaderTest, DurationSumsFrameTimesAndIgnoresPausesJumpsSwitchesAndLua)
{
    // The jump, the switch and the Lua key frame each carry 400 ms, which would show in the sum if
    // they were counted. The Lua one is left out even though it names a frame.
    ASSERT_TRUE(Read(Describe("<frame/>",
        "<timeline name='t' frametime='100'>"
        "  <keyframe frame='1' name='first'/>"
        "  <keyframe frame='2'/>"
        "  <keyframe frame='3' time='250'/>"
        "  <keyframe time='pause'/>"
        "  <keyframe jumpto='first' time='400'/>"
        "  <keyframe switchtotimeline='x' time='400'/>"
        "  <keyframe frame='1' lua='f()' time='400'/>"
        "  <keyframe/>"
        "</timeline>")));
    TKeyFramedAnimation& timeline = *description.timelines.at("t");
    // Three key frames on the frame time (the last names no frame), one of 250 ms.
    EXPECT_NEAR(timeline.GetDuration(), 0.55f, 1e-6f);
    // The frame time applies only to key frames without a time of their own: 3 * 100 + 250 = 550
    // ms before, 3 * 200 + 250 = 850 ms after.
    timeline.SetFrameTime(200);
    EXPECT_NEAR(timeline.GetDuration(), 0.85f, 1e-6f);
    EXPECT_EQ(timeline.GetFrameTime(), 200);
}

TEST_F(TAnimXmlReaderTest, ScriptIsReadOnlyWhenAsked)
{
    const std::string withAttribute = Describe("<frame/>", "<script luascript='attr()'>text()</script>");
    const std::string withText = Describe("<frame/>", "<script luascript=''>text()</script>");

    // The read without the flag comes first, while scriptText is still empty, because the same
    // description serves all three reads.
    ASSERT_TRUE(Read(withAttribute, false));
    EXPECT_EQ(description.scriptText, "");
    ASSERT_TRUE(Read(withAttribute, true));
    EXPECT_EQ(description.scriptText, "attr()");
    // An empty luascript attribute counts as missing, so the text of the element is used. When
    // both are filled, the attribute wins.
    ASSERT_TRUE(Read(withText, true));
    EXPECT_EQ(description.scriptText, "text()");
}

} // namespace
