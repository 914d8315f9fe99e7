#include "game/framework/root/CLocaleFloat.h"

#include <clocale>
#include <string>

using namespace Velt;

namespace {

// The decimal mark of the process locale; "." in the "C" locale.
std::string LocaleDecimalMark()
{
    const std::lconv* conventions = std::localeconv();
    if (conventions == nullptr || conventions->decimal_point == nullptr
        || conventions->decimal_point[0] == '\0') {
        return ".";
    }
    return conventions->decimal_point;
}

void ReplaceEvery(std::string& text, const std::string& pattern, const std::string& replacement)
{
    for (std::size_t at = text.find(pattern); at != std::string::npos;
         at = text.find(pattern, at + replacement.size())) {
        text.replace(at, pattern.size(), replacement);
    }
}

} // namespace

TString FormatFloatInCLocale(float value)
{
    std::string text = TString::Format("%g", value).c_str();
    ReplaceEvery(text, LocaleDecimalMark(), ".");
    return TString(text.c_str());
}

float ReadFloatInCLocale(const TString& text)
{
    const std::string mark = LocaleDecimalMark();
    std::string number = text.c_str();
    if (mark != ".") {
        // The locale's mark is no decimal point in the "C" locale: the number ends there.
        const std::size_t foreignMark = number.find(mark);
        if (foreignMark != std::string::npos) {
            number.erase(foreignMark);
        }
        ReplaceEvery(number, ".", mark);
    }
    return TString(number.c_str()).ToFloat(0);
}
