#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TPoint.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "game/framework/app/WordList.h"

#include <map>
#include <memory>
#include <variant>

// One named record of the data-object database: a map from field name to a typed value
// (int, TVec2, TVec3, TPoint, float, bool, string, TColor, TRect), read from the words of
// a data file. The object does not know its own name (that is its key in the database).
// Accessors answer the field's value only when it exists under a non-empty name with the
// accessor's own type; otherwise the zero value of the type. There is no conversion
// between types. Held by shared pointers; main thread only.
class DataObject final : public std::enable_shared_from_this<DataObject> {
public:
    VG_DECLARE_ROOT_CLASS(DataObject);

    // Readers of keys numbered from 1 ("fg1", "fg2", ...) up to a count field look up at most
    // this many: a broken count must not stall the game.
    static constexpr int kMaxNumberedKeys = 1 << 16;

    // The value types in the order of their tags (0 "int" ... 8 "TRect").
    using Value = std::variant<int, Velt::TVec2, Velt::TVec3, Velt::TPoint, float, bool, Velt::TString,
        Velt::TColor, Velt::TRect>;

    // Reads fields from the front of the list up to and including "end_object": a type
    // keyword, the field name, then the value words of that type. Other words are skipped;
    // a field name met again keeps its first value. Numbers read as atoi and atof do, a
    // "bool" is true exactly for "true". The words are removed as they are read. False
    // when the list ran out before "end_object" (missing values then read 0); every
    // problem with a value or the missing end is logged with the object's name.
    bool ParseField(WordList& words, const Velt::TString& objectName = Velt::TString());

    bool HasValue(const Velt::TString& name) const;
    int GetInt(const Velt::TString& name) const;
    float GetFloat(const Velt::TString& name) const;
    bool GetBool(const Velt::TString& name) const;
    Velt::TVec2 GetVec2(const Velt::TString& name) const;
    Velt::TVec3 GetVec3(const Velt::TString& name) const;
    Velt::TPoint GetPoint(const Velt::TString& name) const;
    // True when the field exists and holds a TPoint (GetPoint cannot tell a missing field
    // or one of another type from the point (0, 0)).
    bool HasPoint(const Velt::TString& name) const;
    Velt::TString GetString(const Velt::TString& name) const;
    Velt::TRect GetRect(const Velt::TString& name) const;

private:
    // The field's value when it holds type T; null otherwise.
    template <typename T>
    const T* Find(const Velt::TString& name) const;

    std::map<Velt::TString, Value> m_fields;
};
