#pragma once

#include "core/foundation/TString.h"

namespace Velt {

class TLuaFunction;
class TLuaTable;

// The typed reader through which a window's Init and PostChildrenInit read its creation
// keys. A missing key gives the default; a value of another kind converts; no key is ever an
// error. This base reads over no creation table: every key answers its default, and tables
// and functions are absent. Readers over real tables derive from it (TLuaWindowStyle). A
// window never keeps its style: it copies what it needs during initialisation. Main thread
// only.
class TWindowStyle {
public:
    TWindowStyle() = default;
    TWindowStyle(const TWindowStyle&) = delete;
    TWindowStyle& operator=(const TWindowStyle&) = delete;
    virtual ~TWindowStyle() = default;

    // GetNumber truncated toward zero (clamped to the range of int; NaN gives 0).
    virtual int GetInt(const TString& key, int defaultValue);
    virtual double GetNumber(const TString& key, double defaultValue);
    virtual TString GetString(const TString& key, const TString& defaultValue);
    virtual bool GetBool(const TString& key, bool defaultValue);
    // A new holder of the value found, owned by the caller; null when the key is missing.
    virtual TLuaTable* GetTable(const TString& key);
    virtual TLuaFunction* GetFunction(const TString& key);
};

} // namespace Velt
