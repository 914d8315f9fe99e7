#include "core/ui/TWindowStyle.h"

namespace Velt {

int TWindowStyle::GetInt(const TString& key, int defaultValue)
{
    return static_cast<int>(GetNumber(key, static_cast<double>(defaultValue)));
}

double TWindowStyle::GetNumber(const TString& /*key*/, double defaultValue)
{
    return defaultValue;
}

TString TWindowStyle::GetString(const TString& /*key*/, const TString& defaultValue)
{
    return defaultValue;
}

bool TWindowStyle::GetBool(const TString& /*key*/, bool defaultValue)
{
    return defaultValue;
}

} // namespace Velt
