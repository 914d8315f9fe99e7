/*
 * Tests word lists read from and written to files and player preferences. Reading replaces
 * whatever the list held, splitting the text at separators, while a successful write empties the
 * list and a failed one keeps it. The tests therefore start from lists holding a stale or kept
 * word to tell these outcomes apart. Written files are also checked byte by byte through the
 * native file system.
 */
#include "core/services/TPrefsDB.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/WordList.h"

#include "GameFixture.h"
#include "WordListTexts.h"

#include <fstream>
#include <sstream>

using namespace Velt;

namespace {

// Reads in binary so that line ends arrive unchanged, and goes around the game's own file code. A
// file that cannot be opened gives an empty string.
std::string ReadNative(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class WordListTest : public GameTest::GameFixture {};

TEST_F(WordListTest, FilesSplitAtWhiteSpaceAndAtEveryByteAbove127)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> words;
    };
    // Runs of separators never make empty words: the two bytes of the accented letter in the UTF-8
    // case leave only "caf" and "s". The split literals keep the letters after a hex escape from
    // being read as part of it.
    const Case cases[] = {
        {"spaces, CR, LF and tab", "a  b\r\n\tc", {"a", "b", "c"}},
        {"vertical tab and form feed", "one\vtwo\fthree", {"one", "two", "three"}},
        {"a high byte inside a word is lost",
            "ab\xE9"
            "cd",
            {"ab", "cd"}},
        {"UTF-8 letters split the word", "caf\xC3\xA9s end", {"caf", "s", "end"}},
        {"0xFF separates and reading goes on",
            "before\xFF"
            "after \xFF\xFF last",
            {"before", "after", "last"}},
        {"a last word without a line end", "x y", {"x", "y"}},
        {"white space only", " \r\n\t ", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        AddFile("words.txt", c.bytes);
        WordList words{"stale"};
        ReadWordsFromFile("words.txt", words);
        EXPECT_EQ(c.words, Texts(words)) << c.what;
    }
}

TEST_F(WordListTest, AMissingFileGivesAnEmptyList)
{
    WordList words{"stale"};
    ReadWordsFromFile("nothing/here.dat", words);
    EXPECT_TRUE(words.empty());
}

TEST_F(WordListTest, WritingPutsBarePathsUnderCommonAndConsumesTheList)
{
    WordList words{"New_DataObject", "Tub", "end_object"};
    WriteWordsToFile(words, "default.lvl", "\n");
    EXPECT_TRUE(words.empty());
    EXPECT_EQ("New_DataObject\nTub\nend_object\n", ReadNative(CommonPath("default.lvl")));

    WordList more{"a", "b"};
    WriteWordsToFile(more, "user:saved.txt", ",");
    // The separator follows every word, the last one included, so two words give two commas. The
    // user: prefix selects the user folder in place of the common one.
    EXPECT_EQ("a,b,", ReadNative(UserPath("saved.txt")));

    WordList back;
    ReadWordsFromFile("common:default.lvl", back);
    EXPECT_EQ((std::vector<std::string>{"New_DataObject", "Tub", "end_object"}), Texts(back));
}

TEST_F(WordListTest, AFileThatCannotBeOpenedKeepsTheList)
{
    SetVirtualFolders("", "", "");
    WordList words{"kept"};
    // The list is emptied only once the file is open, so a failed write loses no words.
    WriteWordsToFile(words, "default.lvl", "\n");
    EXPECT_EQ(std::vector<std::string>{"kept"}, Texts(words));
}

TEST_F(WordListTest, PlayerWordsRoundTripThroughTheCurrentProfile)
{
    GameApplication* application = CreateGameApplication(nullptr);
    // The player created last becomes the current one, so the words below belong to Bo, player 1,
    // and Ann, player 0, must have none.
    application->CreateNewUser("Ann");
    application->CreateNewUser("Bo");

    WordList saved{"Settings_Version", "3", "LevelData", "1", "-20"};
    SaveUserWords(saved, "gamesettings0", "\n");
    EXPECT_TRUE(saved.empty());
    // In preferences a space is added after each separator. Loading splits at white space and
    // drops both, so the words come back unchanged.
    EXPECT_EQ("Settings_Version\n 3\n LevelData\n 1\n -20\n ",
        std::string(application->GetPrefs().GetString("gamesettings0", "", 1).c_str()));
    EXPECT_TRUE(application->GetPrefs().GetString("gamesettings0", "", 0).IsEmpty());

    WordList loaded{"stale"};
    LoadUserWords("gamesettings0", loaded);
    EXPECT_EQ((std::vector<std::string>{"Settings_Version", "3", "LevelData", "1", "-20"}), Texts(loaded));

    // A value without any separator is still one whole word.
    application->GetPrefs().SetString("single", "word", 1, true);
    LoadUserWords("single", loaded);
    EXPECT_EQ(std::vector<std::string>{"word"}, Texts(loaded));
    // A missing key must clear the list, or the word loaded just before would pass for this key's
    // value.
    LoadUserWords("absent", loaded);
    EXPECT_TRUE(loaded.empty());
    // The application outlives this test unless it is destroyed here, and the next test depends on
    // there being none.
    DestroyGameApplication();
}

TEST_F(WordListTest, WithoutAGameApplicationNothingIsStoredOrRead)
{
    WordList words{"kept"};
    // Without an application saving keeps the words, as with a file that cannot be opened, while
    // loading still clears the list.
    SaveUserWords(words, "gamesettings0", "\n");
    EXPECT_EQ(std::vector<std::string>{"kept"}, Texts(words));
    LoadUserWords("gamesettings0", words);
    EXPECT_TRUE(words.empty());
}

} // namespace
