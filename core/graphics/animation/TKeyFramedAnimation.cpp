/*
 * Prepares a timeline for playing: ResolveJumps turns the names that jumps aim at into list
 * indexes, and UpdateDuration adds up the key frames that take time. The duration is stored, so
 * edits made through GetKeyFrames show in it only after one of these two calls or SetFrameTime.
 */
#include "core/graphics/animation/TKeyFramedAnimation.h"

#include "core/foundation/Log.h"

#include <cstdint>

namespace Velt {

namespace {

bool StartsWithAsciiDigit(const TString& text)
{
    const unsigned int first = text.CharAt(0);
    return first >= '0' && first <= '9';
}

} // namespace

VG_DEFINE_CLASS(TKeyFramedAnimation, T2dAnimation);

TKeyFramedAnimation::TKeyFramedAnimation(const TString& name, int frameTimeMs)
    : T2dAnimation(name), m_frameTime(frameTimeMs)
{}

int TKeyFramedAnimation::FindKeyFrame(const TString& name)
{
    int index = 0;
    for (auto it = m_keyFrames.Begin(); it != m_keyFrames.End(); ++it, ++index) {
        // With duplicate names the first key frame wins.
        if (it->name == name)
            return index;
    }
    return -1;
}

void TKeyFramedAnimation::SetFrameTime(int ms)
{
    m_frameTime = ms;
    UpdateDuration();
}

void TKeyFramedAnimation::ResolveJumps()
{
    for (auto it = m_keyFrames.Begin(); it != m_keyFrames.End(); ++it) {
        T2dKeyFrame& keyFrame = *it;
        if (keyFrame.kind != kJumpTo || StartsWithAsciiDigit(keyFrame.argument))
            continue;
        int index = FindKeyFrame(keyFrame.argument);
        if (index == -1) {
            LogMessage(TString::Format("Frame name not found: %s", keyFrame.argument));
            index = 0;
        }
        // A jump to "walk" at index 3 becomes "3;walk". The leading digit also makes a second
        // ResolveJumps skip the entry, so repeated calls do not stack prefixes.
        keyFrame.argument = TString::Format("%d;%s", index, keyFrame.argument);
    }
    UpdateDuration();
}

void TKeyFramedAnimation::UpdateDuration()
{
    // Times are counted as unsigned milliseconds, as the players read them.
    double seconds = 0.0;
    for (auto it = m_keyFrames.Begin(); it != m_keyFrames.End(); ++it) {
        if (it->kind != kFrame && it->kind != kNoFrame)
            continue;
        const uint32_t ms = static_cast<uint32_t>(GetKeyFrameDuration(*it, T2dKeyFrame::kTimeDefault));
        seconds += ms / 1000.0;
    }
    m_duration = static_cast<float>(seconds);
}

} // namespace Velt
