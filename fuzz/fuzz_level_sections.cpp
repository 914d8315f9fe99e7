// Reads arbitrary bytes as the words of a level file's sections (the goal tests, the pets,
// the employees, the stations and conveyors), each section reader on its own copy of the
// words: truncated sections and entries, entries without "end", numbers that are no numbers,
// pet types outside the known ones. Each reader must stop, take words from the front of the
// list only, and empty it only when it ran out of words; what the goal tests write must read
// back from the words of a file to the same tests, and every question on them must answer;
// the employee list writes an empty section whatever it read.
#include "WordBlockChecks.h"

#include "game/framework/app/WordList.h"
#include "game/shop/mode/LevelTests.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/StationManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const char* const kFuzzLevelFile = "fuzz.lvl";

// Aborts unless the reader left the tail of the given words, and left none only when it
// ran out of them.
void RequireReaderStopped(const LevelWordReader& reader, const WordList& words, const WordList& given)
{
    RequireWordListTail(words, given);
    if (reader.EndedEarly() && !words.empty()) {
        std::abort();
    }
}

// The words a level file holds after the elements were written one per line.
WordList AsFileWords(const WordList& elements)
{
    WordList words;
    for (const Velt::TString& element : elements) {
        AppendWords(element.c_str(), element.ByteLength(), words);
    }
    return words;
}

void RequireTestsReadBack(const LevelTests& tests)
{
    WordList written;
    tests.Save(written);
    WordList words = AsFileWords(written);
    Velt::TString keyword;
    if (!TakeWord(words, keyword) || keyword != "Level_Tests") {
        std::abort();
    }
    LevelTests copy;
    LevelWordReader reader(words, kFuzzLevelFile);
    copy.Load(reader);
    WordList rewritten;
    copy.Save(rewritten);
    if (reader.EndedEarly() || !words.empty() || rewritten != written) {
        std::abort();
    }
}

void ReadLevelTestsSection(const WordList& given)
{
    WordList words = given;
    LevelTests tests;
    LevelWordReader reader(words, kFuzzLevelFile);
    tests.Load(reader);
    RequireReaderStopped(reader, words, given);
    RequireTestsReadBack(tests);

    tests.AnyEndTestMet();
    tests.AnyLoseTestMet();
    tests.Update();
    tests.AllWinTestsMet();
    tests.AllBonusTestsMet();
    tests.GetTimeLimit();
}

// The pets' section: it stops at its "end" or where the words run out, and leaves what
// follows it.
void ReadPetSection(const WordList& given)
{
    WordList words = given;
    ReadCatManagerSection(words);
    RequireWordListTail(words, given);
}

// Without a database every employee keeps its defaults; the list must still stop, write
// an empty section and run every operation on what it made.
void ReadEmployeeManagerSection(const WordList& given)
{
    WordList words = given;
    EmployeeManager staff;
    LevelWordReader reader(words, kFuzzLevelFile);
    staff.Load(reader);
    RequireReaderStopped(reader, words, given);

    WordList written;
    staff.Save(written);
    if (written != WordList{"Employee_Manager", "end"}) {
        std::abort();
    }
    staff.Update(0.02f);
    staff.RestoreAllHealth();
    staff.Clear();
    if (!staff.GetEmployees().empty()) {
        std::abort();
    }
}

void ReadStationSection(const WordList& given)
{
    WordList words = given;
    LevelWordReader reader(words, kFuzzLevelFile);
    ReadStationManagerSection(reader);
    RequireReaderStopped(reader, words, given);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 16) {
        return 0;
    }
    WordList words;
    AppendWords(reinterpret_cast<const char*>(data), int(size), words);

    ReadLevelTestsSection(words);
    ReadPetSection(words);
    ReadEmployeeManagerSection(words);
    ReadStationSection(words);
    // Every input also names a conveyor's definition with its first word.
    WordList conveyorFirst = words;
    conveyorFirst.push_front("Conveyor");
    ReadStationSection(conveyorFirst);
    return 0;
}
