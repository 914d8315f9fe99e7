#include "game/framework/app/LetterCase.h"

#include <array>

namespace {

// A run of capitals [firstCapital, lastCapital] whose small forms lie smallOffset code points
// further on; with step 2 every other code point is a capital and the one after it its small
// form.
struct CaseRun {
    unsigned int firstCapital;
    unsigned int lastCapital;
    int smallOffset;
    unsigned int step;
};

constexpr std::array<CaseRun, 17> kCaseRuns = {{
    {0x0041, 0x005A, 0x20, 1}, // A-Z
    {0x00C0, 0x00D6, 0x20, 1}, // À-Ö
    {0x00D8, 0x00DE, 0x20, 1}, // Ø-Þ (the multiplication sign between is no letter)
    {0x0100, 0x012E, 1, 2}, // Ā-Į
    {0x0132, 0x0136, 1, 2}, // Ĳ-Ķ
    {0x0139, 0x0147, 1, 2}, // Ĺ-Ň
    {0x014A, 0x0176, 1, 2}, // Ŋ-Ŷ
    {0x0178, 0x0178, 0x00FF - 0x0178, 1}, // Ÿ
    {0x0179, 0x017D, 1, 2}, // Ź-Ž
    {0x0386, 0x0386, 0x26, 1}, // Ά
    {0x0388, 0x038A, 0x25, 1}, // Έ-Ί
    {0x038C, 0x038C, 0x40, 1}, // Ό
    {0x038E, 0x038F, 0x3F, 1}, // Ύ-Ώ
    {0x0391, 0x03A1, 0x20, 1}, // Α-Ρ
    {0x03A3, 0x03AB, 0x20, 1}, // Σ-Ϋ
    {0x0400, 0x040F, 0x50, 1}, // Ѐ-Џ
    {0x0410, 0x042F, 0x20, 1}, // А-Я
}};

constexpr unsigned int kFinalSmallSigma = 0x03C2;
constexpr unsigned int kCapitalSigma = 0x03A3;

bool IsCapitalOf(const CaseRun& run, unsigned int codePoint)
{
    return codePoint >= run.firstCapital && codePoint <= run.lastCapital
        && (codePoint - run.firstCapital) % run.step == 0;
}

unsigned int Shifted(unsigned int codePoint, int offset)
{
    return static_cast<unsigned int>(static_cast<int>(codePoint) + offset);
}

} // namespace

unsigned int UpperCaseLetter(unsigned int codePoint)
{
    if (codePoint == kFinalSmallSigma) {
        return kCapitalSigma;
    }
    for (const CaseRun& run : kCaseRuns) {
        const unsigned int capital = Shifted(codePoint, -run.smallOffset);
        if (IsCapitalOf(run, capital)) {
            return capital;
        }
    }
    return codePoint;
}

unsigned int LowerCaseLetter(unsigned int codePoint)
{
    for (const CaseRun& run : kCaseRuns) {
        if (IsCapitalOf(run, codePoint)) {
            return Shifted(codePoint, run.smallOffset);
        }
    }
    return codePoint;
}

unsigned int LowerCaseAsciiLetter(unsigned int codePoint)
{
    return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + ('a' - 'A') : codePoint;
}
