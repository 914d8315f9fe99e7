/*
 * Moves word lists between memory, text files and the current player's preferences. Both readers
 * split with IsWordSeparator, one over a byte buffer and one byte by byte from a file; the writers
 * join words with the caller's separator and consume the list as they go. Each preference call
 * goes through UserPrefs first, which looks the player up anew, so a change of player takes effect
 * at the next call.
 */
#include "game/framework/app/WordList.h"

#include "core/foundation/files/FileLayer.h"
#include "core/services/TPrefsDB.h"
#include "game/framework/app/GameApplication.h"

#include <cstring>
#include <string>

using namespace Velt;

// A file that cannot be opened is reported with this very pointer, so a caller can compare
// addresses to tell it from the other reasons.
const char* const kFileMissing = "it is missing or cannot be opened";

namespace {

// The preference reads and writes of the word lists go to this profile.
constexpr int kDefaultUser = 0;

// The preferences of the game application and the player whose values the word lists use;
// null without a game application.
TPrefsDB* UserPrefs(int& user)
{
    GameApplication* application = GameApplication::GetInstance();
    if (application == nullptr) {
        return nullptr;
    }
    TPrefsDB& prefs = application->GetPrefs();
    // Read from the global preferences because it names the player whose own values are used next.
    user = prefs.GetInt("curuser", kDefaultUser, TPrefsDB::kGlobalPrefs);
    return &prefs;
}

bool IsSeparatorCode(int code)
{
    return IsWordSeparator(static_cast<unsigned char>(code));
}

// A byte no text file holds: a control character other than white space.
bool IsControlCode(int code)
{
    return (code < 32 && !IsSeparatorCode(code)) || code == 127;
}

} // namespace

bool IsWordSeparator(unsigned char byte)
{
    switch (byte) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
        return true;
    default:
        return byte > 127;
    }
}

void AppendWords(const char* bytes, int count, WordList& words)
{
    int index = 0;
    while (index < count) {
        while (index < count && IsWordSeparator(static_cast<unsigned char>(bytes[index]))) {
            ++index;
        }
        const int start = index;
        while (index < count && !IsWordSeparator(static_cast<unsigned char>(bytes[index]))) {
            ++index;
        }
        // In "10  7 " the words are bytes 0 to 1 and byte 4; the trailing space then leaves start
        // at 6, the count, and no empty word is added.
        if (index > start) {
            words.emplace_back(bytes + start, index - start);
        }
    }
}

bool TakeWord(WordList& words, TString& word)
{
    if (words.empty()) {
        word = TString();
        return false;
    }
    word = words.front();
    words.pop_front();
    return true;
}

int TakeInt(WordList& words)
{
    TString word;
    // The result needs no check: on an empty list TakeWord leaves word empty, which reads as 0.
    TakeWord(words, word);
    return word.ToInt(0);
}

float TakeFloat(WordList& words)
{
    TString word;
    TakeWord(words, word);
    return word.ToFloat(0);
}

void ReadWordsFromFile(const TString& path, WordList& words)
{
    ReadWordsFromTextFile(path, words);
}

const char* ReadWordsFromTextFile(const TString& path, WordList& words)
{
    words.clear();
    TFile* file = OpenFile(path, 0);
    if (file == nullptr) {
        return kFileMissing;
    }
    // Byte 255 is a separator like any other byte above 127: only ReadFileChar's -1 ends
    // the file, so nothing after a 0xFF byte is lost.
    std::string word;
    bool empty = true;
    bool text = true;
    for (int code = ReadFileChar(file); code >= 0; code = ReadFileChar(file)) {
        empty = false;
        // One control byte settles the answer for the whole file, but reading goes on and the byte
        // stays in its word.
        text = text && !IsControlCode(code);
        if (IsSeparatorCode(code)) {
            if (!word.empty()) {
                words.emplace_back(word.data(), int(word.size()));
                word.clear();
            }
        } else {
            word += static_cast<char>(code);
        }
    }
    // A file that does not end in a separator leaves its last word here.
    if (!word.empty()) {
        words.emplace_back(word.data(), int(word.size()));
    }
    CloseFile(file);
    if (empty) {
        return "it is empty";
    }
    return text ? nullptr : "it holds bytes that are not text";
}

void WriteWordsToFile(WordList& words, const TString& path, const TString& separator)
{
    const bool hasPrefix
        = std::strncmp(path.c_str(), "user:", 5) == 0 || std::strncmp(path.c_str(), "common:", 7) == 0;
    // "scores.txt" becomes "common:scores.txt", while "user:scores.txt" stays as it is.
    const TString target = hasPrefix ? path : TString::Format("common:%s", path);
    TFile* file = OpenFile(target, 1);
    if (file == nullptr) {
        return;
    }
    while (!words.empty()) {
        // No space is added here, unlike in SaveUserWords, so a separator without white space
        // makes the file read back as one word: "3" and "5" with "," give "3,5,".
        const TString line = TString::Format("%s%s", words.front(), separator);
        WriteFileData(file, line.c_str(), line.ByteLength());
        words.pop_front();
    }
    CloseFile(file);
}

void LoadUserWords(const TString& key, WordList& words)
{
    words.clear();
    int user = kDefaultUser;
    TPrefsDB* prefs = UserPrefs(user);
    if (prefs == nullptr) {
        return;
    }
    const TString text = prefs->GetString(key, TString(""), user);
    AppendWords(text.c_str(), text.ByteLength(), words);
}

void SaveUserWords(WordList& words, const TString& key, const TString& separator)
{
    int user = kDefaultUser;
    TPrefsDB* prefs = UserPrefs(user);
    if (prefs == nullptr) {
        return;
    }
    TString text;
    while (!words.empty()) {
        // The space keeps the words apart, but a separator that is not white space stays attached
        // when read back: "3" with "," is stored as "3, " and comes back as "3,".
        text += TString::Format("%s%s ", words.front(), separator);
        words.pop_front();
    }
    prefs->SetString(key, text, user, true);
}

bool HasUserValue(const TString& key)
{
    int user = kDefaultUser;
    TPrefsDB* prefs = UserPrefs(user);
    return prefs != nullptr && prefs->HasValue(key, user);
}

bool CopyUserValue(const TString& fromKey, const TString& toKey)
{
    int user = kDefaultUser;
    TPrefsDB* prefs = UserPrefs(user);
    return prefs != nullptr && prefs->CopyValue(fromKey, toKey, user, true);
}
