#pragma once

#include "core/ui/TWindowStyle.h"

namespace Velt {

// The creation keys of the developer console's input line, for building it without the
// window library: "name" "editfield", along the bottom 20 pixels of its parent ("x" 0,
// "y" 20 above the far edge, "w" and "h" to the far edges), "utf8" and "length" 128. Every
// other key answers its default. Main thread only.
class TConsoleInputStyle : public TWindowStyle {
public:
    double GetNumber(const TString& key, double defaultValue) override;
    TString GetString(const TString& key, const TString& defaultValue) override;
    bool GetBool(const TString& key, bool defaultValue) override;
};

} // namespace Velt
