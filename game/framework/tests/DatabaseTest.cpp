/*
 * Tests the object database that is read from text files: a manifest lists data files, and each
 * file defines named objects with typed fields. Each test puts file contents in place with
 * AddFile, creates a Database and loads it through the manifest, then asks for objects and fields.
 * The cases go from well-formed input through duplicates and stray words to cut, damaged and
 * missing files, where the log must also say what went wrong. A Database registers itself as the
 * single instance, so each one lives in its own scope.
 */
#include "game/framework/app/Database.h"

#include "GameFixture.h"

using namespace Velt;

namespace {

class DatabaseTest : public GameTest::GameFixture {
protected:
    // Reads the manifest and loads every file it lists.
    void LoadAll(Database& database)
    {
        database.ReadManifest();
        // The guard ends the loop after 100 files, so a list that never empties fails the check
        // below and does not hang the test.
        for (int guard = 0; database.HasFilesToLoad() && guard < 100; ++guard) {
            database.LoadFile();
        }
        EXPECT_FALSE(database.HasFilesToLoad());
    }
};

TEST_F(DatabaseTest, FieldsOfEveryTypeReadBackOnlyThroughTheirOwnAccessor)
{
    AddFile("database/manifest.dat", "stations.dat\n");
    // One object with a field of each type. The three bool spellings matter: only the exact word
    // "true" counts as true, so "1" and "True" both read false.
    AddFile("database/stations.dat",
        "New_DataObject Shampoo\n"
        "  int cost 3\n  float speed 1.5\n  bool fancy true\n  bool plain 1\n  bool shouting True\n"
        "  TVec2 pos 10.5 -2\n  TVec3 offset 1 2 3\n  TPoint tile 4 -5\n  string sound audio/sfx/bubbles\n"
        "  TColor tint 0.1 0.2 0.3 0.4\n  TRect area 1 2 30 40\n"
        "end_object\nend_file\n");
    Database database;
    LoadAll(database);
    std::shared_ptr<DataObject> shampoo = database.GetObject("Shampoo");
    ASSERT_NE(nullptr, shampoo);

    EXPECT_EQ(3, shampoo->GetInt("cost"));
    // Asking with the accessor of another type converts nothing: cost is an int of 3, but as a
    // float it reads 0.
    EXPECT_EQ(0.0f, shampoo->GetFloat("cost"));
    EXPECT_EQ(1.5f, shampoo->GetFloat("speed"));
    EXPECT_EQ(0, shampoo->GetInt("speed"));
    EXPECT_TRUE(shampoo->GetBool("fancy"));
    EXPECT_FALSE(shampoo->GetBool("plain"));
    EXPECT_FALSE(shampoo->GetBool("shouting"));
    EXPECT_EQ(10.5f, shampoo->GetVec2("pos").x);
    EXPECT_EQ(-2.0f, shampoo->GetVec2("pos").y);
    EXPECT_EQ(3.0f, shampoo->GetVec3("offset").z);
    // pos holds two numbers as a TVec2; read as a TVec3 it gives zeros, not its first two parts.
    EXPECT_EQ(0.0f, shampoo->GetVec3("pos").x);
    EXPECT_EQ(-5, shampoo->GetPoint("tile").y);
    EXPECT_STREQ("audio/sfx/bubbles", shampoo->GetString("sound").c_str());
    EXPECT_TRUE(shampoo->GetString("cost").IsEmpty());
    EXPECT_TRUE(shampoo->HasValue("tint"));
    EXPECT_EQ(40, shampoo->GetRect("area").bottom);
    EXPECT_EQ(0, shampoo->GetRect("tile").right);
    // HasValue is what tells a missing field from one that holds 0, since GetInt answers 0 for
    // both.
    EXPECT_FALSE(shampoo->HasValue("missing"));
    EXPECT_EQ(0, shampoo->GetInt("missing"));
    EXPECT_FALSE(shampoo->HasValue(""));
    EXPECT_TRUE(database.FindObject("Shampoo"));
    // Object names are compared with exact case.
    EXPECT_FALSE(database.FindObject("shampoo"));
    EXPECT_EQ(nullptr, database.GetObject("Dryer"));
    EXPECT_EQ(&database, Database::GetInstance());
}

TEST_F(DatabaseTest, TheFirstDefinitionOfAnObjectOrFieldWinsAcrossFilesAndWithinOne)
{
    // Names may be parted by spaces as well as line ends, and listing first.dat twice must not
    // change the result.
    AddFile("database/manifest.dat", "first.dat second.dat first.dat");
    // Tests two duplicates: a repeated field, where legs stays 4 and not 3, and a repeated object.
    AddFile("database/first.dat",
        "New_DataObject Cat int legs 4 int legs 3 end_object\n"
        "New_DataObject Cat int legs 2 int tails 9 end_object\n"
        "end_file");
    AddFile("database/second.dat",
        "New_DataObject Cat int legs 1 end_object\nNew_DataObject Dog int legs 4 end_object\nend_file");
    Database database;
    LoadAll(database);
    ASSERT_NE(nullptr, database.GetObject("Cat"));
    EXPECT_EQ(4, database.GetObject("Cat")->GetInt("legs"));
    // The second Cat is dropped whole; its new field is not merged into the first one.
    EXPECT_FALSE(database.GetObject("Cat")->HasValue("tails"));
    EXPECT_EQ(4, database.GetObject("Dog")->GetInt("legs"));
}

TEST_F(DatabaseTest, OnlyTheGrammarsOwnWordsDefineObjects)
{
    // missing.dat is never added, yet its name must still be taken off the list or LoadAll would
    // fail.
    AddFile("database/manifest.dat", "a.dat b.dat c.dat missing.dat");
    // Words between objects are skipped; nothing after end_file is read.
    AddFile("database/a.dat",
        "stray words New_DataObject Tub junk int size 7 end_object more New_DataObject Towel end_object\n"
        "end_file New_DataObject Late int x 1 end_object");
    AddFile("database/b.dat", "end_file New_DataObject Never end_object");
    // Two spaces do not make an empty name: the next word, "float", becomes the name, and "x 1" is
    // left over as words that start no field.
    AddFile("database/c.dat", "New_DataObject  float x 1 end_object end_file");
    Database database;
    LoadAll(database);
    // The word "junk" before the field is skipped without losing the field after it.
    EXPECT_EQ(7, database.GetObject("Tub")->GetInt("size"));
    EXPECT_TRUE(database.FindObject("Towel"));
    EXPECT_FALSE(database.FindObject("Late"));
    EXPECT_FALSE(database.FindObject("Never"));
    // An object may carry the empty name only by accident of the words; "float" became
    // the name here, and the empty name never finds anything.
    EXPECT_TRUE(database.FindObject("float"));
    EXPECT_EQ(nullptr, database.GetObject(""));
}

TEST_F(DatabaseTest, TruncatedFilesKeepWhatTheyHoldAndSayWhatWasMissing)
{
    struct Case {
        const char* what;
        const char* text;
        const char* logged;
    };
    // Each text stops at a different point of the grammar. All but the second name the object A
    // and complete its field x first.
    const Case cases[] = {
        {"no end_file", "New_DataObject A int x 5 end_object", "ends without \"end_file\""},
        {"no name", "New_DataObject", "without a name"},
        {"no end_object", "New_DataObject A int x 5", "ends inside the object A"},
        {"inside the values", "New_DataObject A int x 5 TRect r 1 2",
            "field r: the words end inside its value"},
        {"no field name", "New_DataObject A int x 5 float", "ends inside the object A"},
    };
    for (const Case& c : cases) {
        AddFile("database/manifest.dat", "cut.dat");
        AddFile("database/cut.dat", c.text);
        // Empties the log, so that LogHas sees only lines from this round.
        log.Take();
        Database database;
        LoadAll(database);
        EXPECT_TRUE(LogHas(c.logged)) << c.what;
        // The case without a name defines no A; wherever A exists, the field read before the cut
        // must have survived.
        if (std::shared_ptr<DataObject> object = database.GetObject("A")) {
            EXPECT_EQ(5, object->GetInt("x")) << c.what;
        }
    }
    // The manifest still names cut.dat from the loop. The rectangle has only 1 and 2, so left and
    // top are filled, and right and bottom read 0.
    AddFile("database/cut.dat", cases[3].text);
    Database database;
    LoadAll(database);
    ASSERT_NE(nullptr, database.GetObject("A"));
    EXPECT_EQ(2, database.GetObject("A")->GetRect("r").top);
    EXPECT_EQ(0, database.GetObject("A")->GetRect("r").right);
}

TEST_F(DatabaseTest, EveryDataFileThatCannotBeReadWholeIsNamedInOneLineWithWhy)
{
    const std::string good = "New_DataObject A int x 5 end_object\nend_file\n";
    std::string random(3000, '\0');
    // A fixed start value gives the same bytes on every run, so a failure can be repeated. The top
    // byte of the state is taken because the low bits of such a generator repeat quickly.
    unsigned state = 7;
    for (char& byte : random) {
        state = state * 1103515245u + 12345u;
        byte = char(state >> 24);
    }
    struct Case {
        const char* what;
        bool exists;
        std::string bytes;
        const char* reason;
    };
    // The truncated case keeps 20 characters, "New_DataObject A int", so it ends inside A before
    // the field has a name. In the case without objects, "shop settings here" are the three words
    // counted.
    const Case cases[] = {
        {"zeroed", true, std::string(good.size(), '\0'), "it holds bytes that are not text"},
        {"random bytes", true, random, "it holds bytes that are not text"},
        {"truncated", true, good.substr(0, 20), "it ends inside the object A"},
        {"empty", true, "", "it is empty"},
        {"missing", false, "", "it is missing"},
        {"no object", true, "shop settings here end_file", "3 words outside its objects are not understood"},
        {"only white space", true, " \n\t ", "it ends without \"end_file\""},
    };
    for (const Case& c : cases) {
        AddFile("database/manifest.dat", "good.dat damaged.dat");
        AddFile("database/good.dat", good);
        AddFile("database/damaged.dat", c.exists ? c.bytes : good);
        // The missing case points the manifest at a name that was never added, since damaged.dat
        // exists from the earlier rounds.
        if (!c.exists) {
            AddFile("database/manifest.dat", "good.dat damaged-missing.dat");
        }
        log.Take();
        Database database;
        LoadAll(database);
        const char* damaged = c.exists ? "\"database/damaged.dat\"" : "\"database/damaged-missing.dat\"";
        std::vector<std::string> named;
        for (const std::string& line : log.Take()) {
            if (line.find("database/") != std::string::npos) {
                named.push_back(line);
            }
        }
        // Exactly one line may mention a data file: two would repeat the report or blame good.dat
        // as well.
        ASSERT_EQ(1u, named.size()) << c.what;
        EXPECT_NE(std::string::npos, named[0].find(damaged)) << c.what << ": " << named[0];
        EXPECT_NE(std::string::npos, named[0].find(c.reason)) << c.what << ": " << named[0];
        // good.dat is listed first, so its A wins even over the truncated A, which has no x;
        // damage in one file must not cost the objects of another.
        EXPECT_EQ(5, database.GetObject("A")->GetInt("x")) << c.what;
    }
}

TEST_F(DatabaseTest, AManifestThatCannotBeReadIsNamed)
{
    // 64 zero bytes and an empty manifest give different reasons, so the expected text below stops
    // at "(it", which both share.
    for (const std::string& manifest : {std::string(64, '\0'), std::string()}) {
        AddFile("database/manifest.dat", manifest);
        log.Take();
        Database database;
        database.ReadManifest();
        EXPECT_TRUE(LogHas("\"database/manifest.dat\" cannot be read whole (it")) << manifest.size();
        EXPECT_FALSE(database.HasFilesToLoad()) << manifest.size();
    }
    // The words that are text still name their files.
    AddFile("database/manifest.dat", std::string("a.dat \0\0\0 b.dat", 15));
    // The length 15 is given because the text contains zero bytes, at which a plain C string would
    // end: 6 characters, 3 zeros and 6 more.
    Database database;
    database.ReadManifest();
    database.LoadFile();
    database.LoadFile();
    // Two calls use up the list, so the zero bytes between the names did not count as a third.
    EXPECT_FALSE(database.HasFilesToLoad());
}

TEST_F(DatabaseTest, AValueThatIsNotANumberReadsZeroAndIsReported)
{
    AddFile("database/manifest.dat", "bad.dat");
    AddFile("database/bad.dat",
        "New_DataObject A int count many float speed -2.5x TVec2 p 1 two end_object end_file");
    Database database;
    LoadAll(database);
    std::shared_ptr<DataObject> object = database.GetObject("A");
    ASSERT_NE(nullptr, object);
    // "many" has no number at its start and reads 0, while "-2.5x" keeps the number it begins
    // with.
    EXPECT_EQ(0, object->GetInt("count"));
    EXPECT_EQ(-2.5f, object->GetFloat("speed"));
    EXPECT_EQ(1.0f, object->GetVec2("p").x);
    EXPECT_EQ(0.0f, object->GetVec2("p").y);
    const std::vector<std::string> lines = log.Take();
    int reports = 0;
    for (const std::string& line : lines) {
        reports += line.find("is not a number") != std::string::npos ? 1 : 0;
    }
    // The two words without a number, "many" and "two", are reported; "-2.5x" is not among them.
    EXPECT_EQ(2, reports);
}

TEST_F(DatabaseTest, AMissingManifestLoadsNothingAndTheDatabaseOutlivesNoObject)
{
    std::shared_ptr<DataObject> kept;
    {
        Database database;
        database.ReadManifest();
        EXPECT_FALSE(database.HasFilesToLoad());
        // With nothing to load this call must simply do nothing.
        database.LoadFile();
        AddFile("database/manifest.dat", "one.dat");
        AddFile("database/one.dat", "New_DataObject Keep int x 1 end_object end_file");
        // The same database reads the manifest again, so an earlier failed attempt does not block
        // a later one.
        LoadAll(database);
        kept = database.GetObject("Keep");
    }
    EXPECT_EQ(nullptr, Database::GetInstance());
    // The shared pointer keeps the object alive after its database is gone, and its fields can
    // still be read.
    ASSERT_NE(nullptr, kept);
    EXPECT_EQ(1, kept->GetInt("x"));
}

} // namespace
