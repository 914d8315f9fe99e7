// Reads arbitrary bytes as the words of a level file's sections (the goal tests, the pets,
// the employees, the stations and conveyors, the customers) and as one customer record, each
// reader on its own copy of the words: truncated sections and entries, entries without "end",
// numbers that are no numbers, pet and customer types outside the known ones, customers with
// no pet or several. Each reader must stop, take words from the front of the list only, and
// empty it only when it ran out of words; what the goal tests write must read back from the
// words of a file to the same tests, and every question on them must answer; the employee and
// customer lists write an empty section whatever they read, and the customers must bear
// being ticked, closed for the day and cleared; with a dance floor defined, the station
// list's section, as written after reading, reads back to the same section. The whole level
// reader of the game mode takes the same words as a level file: it stops at the top-level
// "end" or where the words run out, and what it built is written out again.
#include "LevelFileChecks.h"
#include "WordBlockChecks.h"

#include "core/foundation/files/FileLayer.h"
#include "game/framework/app/Database.h"
#include "game/framework/app/WordList.h"
#include "game/shop/customers/Customer.h"
#include "game/shop/customers/CustomerManager.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelTests.h"
#include "game/shop/mode/LevelWordReader.h"
#include "game/shop/pets/CatManager.h"
#include "game/shop/staff/EmployeeManager.h"
#include "game/shop/stations/StationManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <memory>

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

// Aborts unless the list writes its section keyword and "end" with nothing between.
template <typename List>
void RequireEmptySectionWritten(const List& list, const char* keyword)
{
    WordList written;
    list.Save(written);
    if (written != WordList{keyword, "end"}) {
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
    RequireEmptySectionWritten(staff, "Employee_Manager");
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

// A dance floor on a grid of its own, for the "FloorStation" entries to name.
const char kDanceFloorManifest[] = "floors.dat";
const char kDanceFloorDefinitions[]
    = "New_DataObject disco string handle disco string Floor disco_grid end_object\n"
      "New_DataObject disco_grid TPoint size 3 3 end_object\nend_file\n";

// Runs the check with a database of the dance floor's definitions, served from memory for
// the check's length.
template <typename Check>
void WithDanceFloorDatabase(Check check)
{
    Velt::RegisterMemoryFile(
        "database/manifest.dat", kDanceFloorManifest, int(sizeof(kDanceFloorManifest) - 1));
    Velt::RegisterMemoryFile(
        "database/floors.dat", kDanceFloorDefinitions, int(sizeof(kDanceFloorDefinitions) - 1));
    {
        Database database;
        database.ReadManifest();
        while (database.HasFilesToLoad()) {
            database.LoadFile();
        }
        check();
    }
    Velt::RegisterMemoryFile("database/floors.dat", nullptr, 0);
    Velt::RegisterMemoryFile("database/manifest.dat", nullptr, 0);
}

// What the station list writes after reading the section (the records of the dance floors
// it made) reads back into a list that writes the same words again.
void ReadStationSectionWithDanceFloor(const WordList& given)
{
    WithDanceFloorDatabase([&given] {
        WordList words = given;
        StationManager stations;
        LevelWordReader reader(words, kFuzzLevelFile);
        stations.LoadFromLevel(reader);
        RequireReaderStopped(reader, words, given);
        stations.UpdateAll(0.02f);
        WordList written;
        stations.SaveToLevel(written);
        stations.Clear();

        WordList section(std::next(written.begin()), written.end());
        LevelWordReader again(section, kFuzzLevelFile);
        stations.LoadFromLevel(again);
        WordList rewritten;
        stations.SaveToLevel(rewritten);
        stations.Clear();
        if (again.EndedEarly() || !section.empty() || rewritten != written) {
            std::abort();
        }
    });
}

// The customers' section with the level's pet list beside it, as a level load has it; no
// game mode runs, so no customer finds its counter.
void ReadCustomerSection(const WordList& given)
{
    WordList words = given;
    CatManager pets;
    CustomerManager customers;
    LevelWordReader reader(words, kFuzzLevelFile);
    customers.Load(reader);
    RequireReaderStopped(reader, words, given);
    RequireEmptySectionWritten(customers, "Customer_Manager");
    for (int tick = 0; tick < 4; ++tick) {
        customers.Update(0.5f);
        pets.UpdateAll(0.5f);
    }
    customers.CloseShop();
    customers.Clear();
    pets.Clear();
    if (!customers.GetCustomers().empty()) {
        std::abort();
    }
}

// One customer record, read by a customer that every order reaches afterwards.
void ReadCustomerRecord(const WordList& given)
{
    WordList words = given;
    CatManager pets;
    const auto customer = std::make_shared<Customer>();
    LevelWordReader reader(words, kFuzzLevelFile);
    customer->ReadRecord(reader);
    RequireReaderStopped(reader, words, given);
    for (const char* order : {"buffer gotoCounter", "target counter", "gotoCat", "delete"}) {
        customer->HandleMessage(order);
        customer->Update(0.5f);
    }
    pets.Clear();
}

// The game mode's whole reader over the words, with the station database of the dance floor.
void ReadWholeLevel(const WordList& given)
{
    WithDanceFloorDatabase([&given] {
        WordList words = given;
        GameMode1 mode;
        mode.LoadLevel(words);
        RequireWordListTail(words, given);
        RequireLevelWritten(mode);
    });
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
    ReadStationSectionWithDanceFloor(words);
    ReadCustomerSection(words);
    ReadCustomerRecord(words);
    ReadWholeLevel(words);
    // Every input also names a conveyor's definition with its first word.
    WordList conveyorFirst = words;
    conveyorFirst.push_front("Conveyor");
    ReadStationSection(conveyorFirst);
    return 0;
}
