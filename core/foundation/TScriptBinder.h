#pragma once

#include "core/foundation/TString.h"

#include <functional>

namespace Velt {

// Offers engine functions to the scripts of one Lua state as global functions. The
// scripting layer implements it for the main script's state (TWindowScript); engine
// objects that publish a Lua API describe their functions through it without knowing Lua.
//
// Each binding reads its arguments from the Lua stack positions 1 upward (strings as
// TString) and pushes its result (a string, a boolean or nothing).
class TScriptBinder {
public:
    using StringFunction = std::function<TString(const TString&)>;
    using StringPairFunction = std::function<void(const TString&, const TString&)>;
    using BoolFunction = std::function<bool()>;

    virtual ~TScriptBinder();

    // string (string)
    virtual void BindStringFunction(const char* name, StringFunction function) = 0;
    // nothing (string, string)
    virtual void BindStringPairFunction(const char* name, StringPairFunction function) = 0;
    // boolean ()
    virtual void BindBoolFunction(const char* name, BoolFunction function) = 0;
};

} // namespace Velt
