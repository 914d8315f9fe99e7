/*
 * Takes words off the front of a shared list one at a time and, once it is empty, keeps answering
 * "end"; the number readers go through the same path.
 */
#include "game/shop/mode/LevelWordReader.h"

#include "core/foundation/Log.h"

#include <cstdlib>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(LevelWordReader);

LevelWordReader::LevelWordReader(WordList& words, const TString& fileName)
    : m_words(words), m_fileName(fileName)
{}

LevelWordReader::~LevelWordReader() = default;

TString LevelWordReader::NextWord()
{
    TString word;
    if (TakeWord(m_words, word)) {
        return word;
    }
    // Later requests still get "end" but skip the log.
    if (!m_endedEarly) {
        m_endedEarly = true;
        LogMessage(
            TString::Format("Warning: level file %s ends early; its open sections end there", m_fileName));
    }
    return "end";
}

int LevelWordReader::NextInt()
{
    return std::atoi(NextWord().c_str());
}

float LevelWordReader::NextFloat()
{
    return float(std::atof(NextWord().c_str()));
}
