/*
 * Checks how a timeline finds key frames by name and works out how long they last. Key frames are
 * put straight into the timeline's list, and the total duration changes only when UpdateDuration
 * is called, so it has to follow any edit of the list.
 */
#include "core/graphics/animation/TKeyFramedAnimation.h"
#include "core/graphics/animation/T2dAnimation.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Velt;

namespace {

// Class ids are compared by function address, so an unrelated empty function serves as an id no
// class has.
void OtherClassId()
{}

T2dKeyFrame KeyFrame(int32_t kind, int32_t time, const char* name = "")
{
    T2dKeyFrame keyFrame;
    keyFrame.kind = kind;
    keyFrame.time = time;
    keyFrame.name = name;
    return keyFrame;
}

// The result is an index into the list or -1. Case matters, and an empty name is looked up like
// any other.
TEST(TKeyFramedAnimationTest, FindKeyFrameReturnsTheFirstOfItsName)
{
    TKeyFramedAnimation timeline("t", 100);
    TVgList<T2dKeyFrame>& keyFrames = timeline.GetKeyFrames();
    keyFrames.PushBack(KeyFrame(kFrame, T2dKeyFrame::kTimeDefault, "a"));
    keyFrames.PushBack(KeyFrame(kFrame, T2dKeyFrame::kTimeDefault, ""));
    keyFrames.PushBack(KeyFrame(kFrame, T2dKeyFrame::kTimeDefault, "b"));
    keyFrames.PushBack(KeyFrame(kFrame, T2dKeyFrame::kTimeDefault, "a"));
    keyFrames.PushBack(KeyFrame(kFrame, T2dKeyFrame::kTimeDefault, ""));
    EXPECT_EQ(timeline.FindKeyFrame("a"), 0);
    EXPECT_EQ(timeline.FindKeyFrame("b"), 2);
    EXPECT_EQ(timeline.FindKeyFrame(""), 1);
    EXPECT_EQ(timeline.FindKeyFrame("A"), -1);
}

TEST(TKeyFramedAnimationTest, KeyFrameDurationFollowsKindTimeAndDefault)
{
    TKeyFramedAnimation timeline("t", 100);
    struct Case {
        int32_t kind;
        int32_t time;
        int defaultTime;
        int expected;
    };
    // A key frame's own time wins over the default passed in, which wins over the timeline's 100.
    // Pauses, jumps, switches and scripts last 0, even with a time of 250.
    const Case cases[] = {
        {kFrame, T2dKeyFrame::kTimeDefault, T2dKeyFrame::kTimeDefault, 100},
        {kFrame, T2dKeyFrame::kTimeDefault, 30, 30},
        {kFrame, 250, 30, 250},
        {kNoFrame, T2dKeyFrame::kTimePause, 30, 0},
        {kComment, 70, T2dKeyFrame::kTimeDefault, 70},
        {kJumpTo, 250, 30, 0},
        {kSwitchToTimeline, 250, 30, 0},
        {kLua, 250, 30, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeline.GetKeyFrameDuration(KeyFrame(c.kind, c.time), c.defaultTime), c.expected)
            << "kind " << c.kind << " time " << c.time << " default " << c.defaultTime;
}

TEST(TKeyFramedAnimationTest, DurationIsZeroUntilComputedAndCountsFrameAndNoFrameKeyFrames)
{
    TKeyFramedAnimation timeline("t", 100);
    timeline.GetKeyFrames().PushBack(KeyFrame(kFrame, T2dKeyFrame::kTimeDefault));
    timeline.GetKeyFrames().PushBack(KeyFrame(kNoFrame, 40));
    timeline.GetKeyFrames().PushBack(KeyFrame(kComment, 1000));
    EXPECT_FLOAT_EQ(timeline.GetDuration(), 0.0f);
    timeline.UpdateDuration();
    // 100 + 40 = 140 thousandths of a second; the comment's 1000 is left out, although
    // GetKeyFrameDuration would report a comment's time.
    EXPECT_FLOAT_EQ(timeline.GetDuration(), 0.14f);
}

TEST(TKeyFramedAnimationTest, ClassIdentityAndOwner)
{
    auto timeline = std::make_shared<TKeyFramedAnimation>("walk", 50);
    EXPECT_STREQ(timeline->GetClassName(), "TKeyFramedAnimation");
    for (auto id :
        {&TKeyFramedAnimation::ClassId, &T2dAnimation::ClassId, &TAnimation::ClassId, &TAsset::ClassId}) {
        EXPECT_TRUE(timeline->IsKindOf(id));
        // Here IsA accepts the base classes as well, just as IsKindOf does.
        EXPECT_TRUE(timeline->IsA(id));
    }
    EXPECT_FALSE(timeline->IsKindOf(&OtherClassId));
    EXPECT_EQ(timeline->GetName(), "walk");
    EXPECT_EQ(timeline->GetTexture(), nullptr);
}

} // namespace
