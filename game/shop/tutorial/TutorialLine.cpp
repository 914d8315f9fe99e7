/*
 * Walks a script line with one byte position that only moves forward and, between calls, stands on
 * the first byte of a word or at the end of the text.
 */
#include "game/shop/tutorial/TutorialLine.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(TutorialLine);

namespace {

bool IsLineSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

TutorialLine::TutorialLine(const TString& line) : m_text(line.c_str(), std::size_t(line.ByteLength()))
{
    SkipWhiteSpace();
}

TString TutorialLine::TakeWord()
{
    // For "Tell  hi" the word is bytes 0 to 3, and the position ends at 6, on the h.
    const std::size_t start = m_position;
    while (m_position < m_text.size() && !IsLineSpace(m_text[m_position])) {
        ++m_position;
    }
    const TString word(m_text.data() + start, int(m_position - start));
    SkipWhiteSpace();
    return word;
}

TString TutorialLine::Rest() const
{
    return TString(m_text.data() + m_position, int(m_text.size() - m_position));
}

void TutorialLine::SkipWhiteSpace()
{
    while (m_position < m_text.size() && IsLineSpace(m_text[m_position])) {
        ++m_position;
    }
}
