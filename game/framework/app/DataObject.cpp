/*
 * Turns the flat word list of a data file into typed fields and answers lookups on them.
 * ParseField takes a type keyword and a field name from the front of the list, then ReadValue
 * draws the value's words through a FieldReader, which logs missing words and bad numbers, and the
 * result lands in m_fields. The typed getters share Find, whose null makes them fall back to a
 * zero value. A keyword's position in kTypeKeywords is the tag that ReadValue switches on, so the
 * two must change together.
 */
#include "game/framework/app/DataObject.h"

#include "core/foundation/Log.h"

#include <cstdlib>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(DataObject);

namespace {

const char kEndObject[] = "end_object";

// The type keywords in the order of the value's tags.
const char* const kTypeKeywords[]
    = {"int", "TVec2", "TVec3", "TPoint", "float", "bool", "string", "TColor", "TRect"};
constexpr int kTypeCount = int(sizeof(kTypeKeywords) / sizeof(kTypeKeywords[0]));

// The result is the index in kTypeKeywords: "TPoint" gives 3. With -1 the caller knows that the
// word opens no field.
int TypeTagOf(const TString& word)
{
    for (int tag = 0; tag < kTypeCount; ++tag) {
        if (word == TString(kTypeKeywords[tag])) {
            return tag;
        }
    }
    return -1;
}

// Takes the value words of one field from the front of the list and reports what was
// wrong with them, naming the object and the field.
class FieldReader {
public:
    FieldReader(WordList& words, const TString& objectName, const TString& fieldName)
        : m_words(words), m_objectName(objectName), m_fieldName(fieldName)
    {}

    // The next word; empty when the list has run out (noted once).
    TString Take()
    {
        if (m_words.empty()) {
            // A TColor or TRect calls Take four times, so the flag keeps a list that is cut short
            // to one log line per field.
            if (!m_ranOut) {
                Report("the words end inside its value; the missing numbers read 0");
            }
            m_ranOut = true;
            return TString();
        }
        TString word = m_words.front();
        m_words.pop_front();
        return word;
    }

    int TakeInt()
    {
        const TString word = Take();
        // The check only logs; the conversion below goes ahead with the same word in either case.
        CheckNumber(word);
        return word.ToInt(0);
    }

    float TakeFloat()
    {
        const TString word = Take();
        CheckNumber(word);
        return float(std::atof(word.c_str()));
    }

    bool RanOut() const { return m_ranOut; }

private:
    void CheckNumber(const TString& word)
    {
        // Take answers an empty word when the list has run out and has logged that already, so it
        // is not reported a second time.
        if (word.IsEmpty()) {
            return;
        }
        char* end = nullptr;
        std::strtod(word.c_str(), &end);
        // strtod leaves end at the start when it could convert nothing. So "abc" is reported,
        // while "12abc" passes unreported and reads as 12.
        if (end == word.c_str()) {
            Report(TString::Format("the value \"%s\" is not a number; it reads 0", word));
        }
    }

    void Report(const TString& problem)
    {
        LogMessage(TString::Format("DataObject %s: field %s: %s", m_objectName, m_fieldName, problem));
    }

    // The reader holds references only, so the list and both names must outlive it; ParseField
    // makes a new reader for each field.
    WordList& m_words;
    const TString& m_objectName;
    const TString& m_fieldName;
    bool m_ranOut = false;
};

DataObject::Value ReadValue(int tag, FieldReader& reader)
{
    switch (tag) {
    case 0:
        return reader.TakeInt();
    case 1: {
        // x is read in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated: with both reads inside the constructor call, the coordinates
        // could come out swapped. The other types with several numbers do the same, leaving only
        // their last read in the call.
        const float x = reader.TakeFloat();
        return TVec2(x, reader.TakeFloat());
    }
    case 2: {
        const float x = reader.TakeFloat();
        const float y = reader.TakeFloat();
        return TVec3(x, y, reader.TakeFloat());
    }
    case 3: {
        const int x = reader.TakeInt();
        return TPoint(x, reader.TakeInt());
    }
    case 4:
        return reader.TakeFloat();
    case 5:
        // Any other word, "1" included, gives false without a log line, because the number check
        // is not part of Take.
        return reader.Take() == TString("true");
    case 6:
        return reader.Take();
    case 7: {
        TColor color;
        color.r = reader.TakeFloat();
        color.g = reader.TakeFloat();
        color.b = reader.TakeFloat();
        color.a = reader.TakeFloat();
        return color;
    }
    // TypeTagOf yields 0 to 8 for a keyword and ParseField drops -1, so only tag 8, "TRect",
    // arrives here. A new keyword needs its own case, or it would be read as a rectangle.
    default: {
        const int left = reader.TakeInt();
        const int top = reader.TakeInt();
        const int right = reader.TakeInt();
        return TRect(left, top, right, reader.TakeInt());
    }
    }
}

} // namespace

bool DataObject::ParseField(WordList& words, const TString& objectName)
{
    while (!words.empty()) {
        const TString word = words.front();
        words.pop_front();
        if (word == TString(kEndObject)) {
            return true;
        }
        const int tag = TypeTagOf(word);
        if (tag < 0) {
            continue;
        }
        TString fieldName;
        // The keyword may be the last word of the list; the name then stays empty and the reader
        // runs out at once.
        if (!words.empty()) {
            fieldName = words.front();
            words.pop_front();
        }
        FieldReader reader(words, objectName, fieldName);
        Value value = ReadValue(tag, reader);
        // Dropped is only a field with no name whose value words ran out too. A named field that
        // is cut short is kept: a list ending in "int lives" stores 0 under "lives".
        if (!fieldName.IsEmpty() || !reader.RanOut()) {
            m_fields.emplace(fieldName, std::move(value));
        }
    }
    LogMessage(TString::Format("DataObject %s: the words end before \"%s\"", objectName, kEndObject));
    return false;
}

template <typename T>
const T* DataObject::Find(const TString& name) const
{
    if (name.IsEmpty()) {
        return nullptr;
    }
    // The pointer returned leads into the map's own entry, so no copy is made here; the getters
    // copy the value out before they return.
    const auto found = m_fields.find(name);
    return found != m_fields.end() ? std::get_if<T>(&found->second) : nullptr;
}

// Looks at the name alone, not the type: for a float field this is true although GetInt answers 0.
bool DataObject::HasValue(const TString& name) const
{
    return !name.IsEmpty() && m_fields.count(name) != 0;
}

int DataObject::GetInt(const TString& name) const
{
    const int* value = Find<int>(name);
    return value != nullptr ? *value : 0;
}

float DataObject::GetFloat(const TString& name) const
{
    const float* value = Find<float>(name);
    return value != nullptr ? *value : 0.0f;
}

bool DataObject::GetBool(const TString& name) const
{
    const bool* value = Find<bool>(name);
    return value != nullptr && *value;
}

TVec2 DataObject::GetVec2(const TString& name) const
{
    const TVec2* value = Find<TVec2>(name);
    return value != nullptr ? *value : TVec2();
}

TVec3 DataObject::GetVec3(const TString& name) const
{
    const TVec3* value = Find<TVec3>(name);
    return value != nullptr ? *value : TVec3();
}

TPoint DataObject::GetPoint(const TString& name) const
{
    const TPoint* value = Find<TPoint>(name);
    return value != nullptr ? *value : TPoint();
}

bool DataObject::HasPoint(const TString& name) const
{
    return Find<TPoint>(name) != nullptr;
}

TString DataObject::GetString(const TString& name) const
{
    const TString* value = Find<TString>(name);
    return value != nullptr ? *value : TString();
}

TRect DataObject::GetRect(const TString& name) const
{
    const TRect* value = Find<TRect>(name);
    return value != nullptr ? *value : TRect();
}
