#pragma once

#include "core/foundation/TString.h"

#include <functional>

namespace Velt {

// Offers engine functions to the scripts of one script state as global functions. The
// script system implements it for the main script; engine objects that publish functions
// to scripts (the game-state bridge) describe them through it without knowing the script
// language.
//
// Each binding reads its arguments from the script's argument positions 1 upward
// (strings as TString) and returns its result to the script (a string, a boolean or
// nothing). Binding a name again replaces the earlier function. Main thread only.
class TScriptFunctionBinder {
public:
    using StringFunction = std::function<TString(const TString&)>;
    using StringPairFunction = std::function<void(const TString&, const TString&)>;
    using BoolFunction = std::function<bool()>;
    using VoidFunction = std::function<void()>;
    // Given NaN when the script passed no number.
    using NumberFunction = std::function<void(double)>;

    virtual ~TScriptFunctionBinder();

    // string (string)
    virtual void BindStringFunction(const char* name, StringFunction function) = 0;
    // nothing (string, string)
    virtual void BindStringPairFunction(const char* name, StringPairFunction function) = 0;
    // boolean ()
    virtual void BindBoolFunction(const char* name, BoolFunction function) = 0;
    // nothing () and nothing (number). A binder whose script system offers no such kind
    // leaves the name unbound; this base offers neither.
    virtual void BindVoidFunction(const char* name, VoidFunction function);
    virtual void BindNumberFunction(const char* name, NumberFunction function);
};

} // namespace Velt
