#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"

#include <string>

// One line of a tutorial script, read word by word. Words are separated by white space
// (space, tab, line feed, vertical tab, form feed, carriage return). The rest after a word is
// everything after it and the white space that follows it, up to the end of the line, so a
// carriage return that ends the last word's line stays out of the word but a message that
// follows keeps its own inner spaces and trailing characters. Reading past the last word
// gives an empty word. A value type; any thread.
class TutorialLine final {
public:
    VG_DECLARE_ROOT_CLASS(TutorialLine);

    // Leading white space is skipped.
    explicit TutorialLine(const Velt::TString& line);

    // The next word; the rest moves past it and the white space after it.
    Velt::TString TakeWord();
    // What follows the words read so far.
    Velt::TString Rest() const;
    bool IsEmpty() const { return m_position >= m_text.size(); }

private:
    void SkipWhiteSpace();

    std::string m_text;
    std::size_t m_position = 0;
};
