#pragma once

#include "core/foundation/TScriptFunctionBinder.h"

#include <memory>

namespace Velt {

class TScript;

// Publishes engine functions as globals of a script's main state. The functions stay
// with the state, but they run only while the binder lives: after it is gone (with the
// script object that hands it out) calling one raises a Lua error instead of running.
// The script must outlive the binder. Main thread only.
class TLuaFunctionBinder : public TScriptFunctionBinder {
public:
    explicit TLuaFunctionBinder(TScript& script);
    ~TLuaFunctionBinder() override;

    TLuaFunctionBinder(const TLuaFunctionBinder&) = delete;
    TLuaFunctionBinder& operator=(const TLuaFunctionBinder&) = delete;

    // Arguments that are not strings read as empty texts.
    void BindStringFunction(const char* name, StringFunction function) override;
    void BindStringPairFunction(const char* name, StringPairFunction function) override;
    void BindBoolFunction(const char* name, BoolFunction function) override;
    void BindVoidFunction(const char* name, VoidFunction function) override;
    // An argument that is not a number reads as NaN.
    void BindNumberFunction(const char* name, NumberFunction function) override;

private:
    TScript& m_script;
    std::shared_ptr<const int> m_alive;
};

} // namespace Velt
