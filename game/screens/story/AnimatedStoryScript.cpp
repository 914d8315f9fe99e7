#include "game/screens/story/AnimatedStory.h"

#include "core/foundation/Log.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"

#include <vector>

using namespace Velt;

namespace {

const char kScriptEnd[] = "end";

// The result of reading one event: whether the words ran out before its closing "end".
struct EventRead {
    bool complete;
};

// The command words after the time, up to the closing "end" or the end of the words, joined
// with single spaces.
EventRead ReadEventCommand(WordList& words, TString& command)
{
    TString word;
    while (TakeWord(words, word)) {
        if (word == kScriptEnd) {
            return {true};
        }
        command = command.IsEmpty() ? word : command + " " + word;
    }
    return {false};
}

} // namespace

void AnimatedStory::LoadScript(WordList& words, AnimatedStory& story, const TString& fileName)
{
    if (words.empty()) {
        return;
    }
    story.mEvents = TimedEventQueue();
    story.Reset();
    bool complete = false;
    TString word;
    while (TakeWord(words, word)) {
        if (word == kScriptEnd) {
            complete = true;
            break;
        }
        if (word == "Background") {
            TString texture;
            TakeWord(words, texture);
            story.mBackground->SetTexture(TTexture::Get(texture));
        } else if (word == "Timed_Events" && !ReadTimedEvents(words, story)) {
            break;
        }
    }
    if (!complete) {
        LogMessage(TString::Format("Warning: story script %s ends early; the events read so far stay", fileName));
    }
}

bool AnimatedStory::ReadTimedEvents(WordList& words, AnimatedStory& story)
{
    TString word;
    while (TakeWord(words, word)) {
        if (word == kScriptEnd) {
            return true;
        }
        if (word != "event") {
            continue;
        }
        TString timeWord;
        if (!TakeWord(words, timeWord)) {
            return false;
        }
        TString command;
        const EventRead read = ReadEventCommand(words, command);
        if (!command.IsEmpty()) {
            story.mEvents.Add(timeWord.ToFloat(), command);
        }
        if (!read.complete) {
            return false;
        }
    }
    return false;
}

void AnimatedStory::AdvanceClock(float dt)
{
    if (mWaiting) {
        return;
    }
    mPreviousStoryTime = mStoryTime;
    mStoryTime += dt;
    // Collected first: a command that starts a wait or restarts the story does not stop the
    // other events of this tick.
    const std::vector<TString> due = mEvents.GetDue(mPreviousStoryTime, mStoryTime);
    for (const TString& command : due) {
        RunTimedEvent(command);
    }
}
