#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"
#include "game/framework/app/WordList.h"

// Hands the words of one level file to its section readers, front first. Every section
// reader loops until its closing "end"; once the words have run out this reader answers
// "end" to every further request, so a truncated section or record stops where the file
// stops. The first such answer marks the file as ended early and logs one line,
// "Warning: level file <name> ends early; its open sections end there", never more for this
// reader.
//
// The word list is not owned and must outlive the reader; the words it hands out are
// removed from the list's front, and the words after the level's own "end" stay in the list.
// Main thread only.
class LevelWordReader final {
public:
    VG_DECLARE_ROOT_CLASS(LevelWordReader);

    // fileName is only reported (the log line, GetFileName).
    LevelWordReader(WordList& words, const Velt::TString& fileName);
    virtual ~LevelWordReader();
    LevelWordReader(const LevelWordReader&) = delete;
    LevelWordReader& operator=(const LevelWordReader&) = delete;

    // Removes and answers the front word; "end" when the list is empty.
    Velt::TString NextWord();
    // The next word read as atoi and atof read it (0 for a word that is no number); once the
    // words have run out, 0 ("end" read as a number) with the same note as NextWord.
    int NextInt();
    float NextFloat();
    // The list itself, for a block whose reader takes the list (the framework's object
    // blocks, which stop where the list ends on their own).
    WordList& GetWords() { return m_words; }

    // True once a word was asked for after the last one.
    bool EndedEarly() const { return m_endedEarly; }
    const Velt::TString& GetFileName() const { return m_fileName; }

private:
    WordList& m_words;
    Velt::TString m_fileName;
    bool m_endedEarly = false;
};
