// Reads arbitrary bytes as the words of a level file's "Timed_Events" section (the words
// after the first "Timed_Events" when there is one, else all of them) into a shop game mode
// that has just built the game's first level, in place of that level's own events. Every
// command read is run once at once, as the game mode's command handler, and then the day
// runs for 30 ticks of 20 ms, its clock brought up to the next event every third tick, so
// that the first ten event times fall due on the way, and the shop is drawn once. Commands of every
// keyword with missing, extra and hostile arguments (customers of any record, actors talked
// to by any name, level loads and quits in the middle of the day), event times that are no
// numbers, huge or negative, events without "tend" and sections without "end" come from the
// dictionary (timed_events.dict) and the game's level files.
//
// Aborts when the reader takes a word that is not its own (it takes words from the front
// only and, when words are left, stopped right after the section's "end"), when it makes
// more events than the section has "event" words, or when the level the game mode holds
// afterwards does not write a level file ending in "end".
#include "LevelFileChecks.h"
#include "ShopFuzzEnvironment.h"
#include "WordBlockChecks.h"

#include "game/framework/app/WordList.h"
#include "game/framework/effects/TimedEventQueue.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelWordReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using Velt::TString;

namespace {

constexpr std::size_t kLargestInput = 1 << 14;
constexpr int kTicks = 30;
constexpr int kJumpEvery = 3;
// The clock is brought this far before the next event, less than one tick.
constexpr float kBeforeEvent = 0.01f;

// The words of the game's first level after its "Level_File", read once.
const WordList& FirstLevel()
{
    static const WordList level = [] {
        const std::string text = ShopFuzz::ShopFuzzEnvironment::ReadSourceFile("levels/easy/level1.lvl");
        WordList words;
        AppendWords(text.data(), int(text.size()), words);
        words.pop_front();
        return words;
    }();
    return level;
}

WordList SectionWords(const std::uint8_t* data, std::size_t size)
{
    WordList words;
    AppendWords(reinterpret_cast<const char*>(data), int(size), words);
    const auto keyword = std::find(words.begin(), words.end(), TString("Timed_Events"));
    if (keyword != words.end()) {
        words.erase(words.begin(), keyword + 1);
    }
    return words;
}

// Reads the section into the game mode's emptied queue and checks where the reader stopped.
void ReadSection(GameMode1& mode, const WordList& given)
{
    mode.GetTimedEvents() = TimedEventQueue();
    WordList section = given;
    LevelWordReader reader(section, "fuzz.lvl");
    mode.LoadTimedEvents(reader);
    RequireWordListTail(section, given);
    const std::size_t taken = given.size() - section.size();
    if (!section.empty() && given[taken - 1] != "end") {
        std::abort();
    }
    const auto eventWords = std::count(given.begin(), given.end(), TString("event"));
    if (mode.GetTimedEvents().GetEvents().size() > std::size_t(eventWords)) {
        std::abort();
    }
}

void RunDay(GameMode1& mode, ShopFuzz::ShopFuzzEnvironment& environment)
{
    for (int tick = 1; tick <= kTicks; ++tick) {
        if (tick % kJumpEvery == 0) {
            const float next = mode.GetTimedEvents().NextTimeAfter(mode.GetLevelTime());
            if (next - kBeforeEvent > mode.GetLevelTime()) {
                mode.SetLevelTime(next - kBeforeEvent);
            }
        }
        environment.Tick(mode);
    }
    environment.DrawFrame(mode);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kLargestInput) {
        return 0;
    }
    ShopFuzz::ShopFuzzEnvironment& environment = ShopFuzz::Environment();
    environment.StartInput();
    // The first level, so that the ring, the customers and the staff are the game's.
    environment.game->GetRecord().Current_Level = 0;
    const WordList given = SectionWords(data, size);

    {
        GameMode1 mode;
        WordList level = FirstLevel();
        mode.LoadLevel(level);
        ReadSection(mode, given);
        const std::vector<TimedEventQueue::Event> events = mode.GetTimedEvents().GetEvents();
        for (const TimedEventQueue::Event& event : events) {
            mode.OnGameMessage(event.command);
        }
        RunDay(mode, environment);
        RequireLevelWritten(mode);
    }
    environment.EndInput();
    return 0;
}
