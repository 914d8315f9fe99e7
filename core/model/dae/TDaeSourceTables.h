#pragma once

#include "core/foundation/TString.h"
#include "core/model/dae/DaeText.h"
#include "core/model/dae/TDaeAccessor.h"

#include <map>
#include <string>
#include <vector>

class TiXmlElement;

namespace Velt {

// The arrays and accessors of the <source> elements of one COLLADA read, by id. An id is
// read once: a second array or source of a known id keeps the first. The tables own the
// arrays; accessors point into them and stay valid as long as the tables live. One read,
// one thread.
class TDaeSourceTables {
public:
    // The most values an array may declare; a larger "count" refuses the array.
    static constexpr int kMaxArrayValues = 1 << 24;

    // Reads the source's array (float, int, Name or IDREF) and builds its accessor. False
    // when the array is refused or its text holds fewer words than its count, or when the
    // accessor names no known array (and not the source's own id).
    bool ReadSource(const TiXmlElement& source);

    const std::vector<float>* FindFloatArray(const TString& id) const;
    const std::vector<int>* FindIntArray(const TString& id) const;
    const std::vector<TString>* FindNameArray(const TString& id) const;
    const TDaeAccessor* FindFloatAccessor(const TString& sourceId) const;
    const TDaeAccessor* FindIntAccessor(const TString& sourceId) const;
    const TDaeAccessor* FindNameAccessor(const TString& sourceId) const;
    // The values of the float arrays read so far that are not wholly numbers.
    const TDaeNonNumbers& GetNonNumbers() const { return m_nonNumbers; }

private:
    bool ReadArrays(const TiXmlElement& source);
    bool ReadAccessor(const TiXmlElement& source);
    // Fills the layout of an accessor over an array of arraySize values.
    static void LayOut(TDaeAccessor& accessor, const TiXmlElement& element, size_t arraySize);
    void SetLastArray(const TString& id, const std::vector<float>* floats, const std::vector<int>* ints,
        const std::vector<TString>* names);

    std::map<TString, std::vector<int>> m_intArrays;
    std::map<TString, std::vector<float>> m_floatArrays;
    std::map<TString, std::vector<TString>> m_nameArrays;
    std::map<TString, TDaeAccessor> m_floatAccessors;
    std::map<TString, TDaeAccessor> m_intAccessors;
    std::map<TString, TDaeAccessor> m_nameAccessors;
    TString m_lastArrayId;
    const std::vector<int>* m_lastInts = nullptr;
    const std::vector<float>* m_lastFloats = nullptr;
    const std::vector<TString>* m_lastNames = nullptr;
    TDaeNonNumbers m_nonNumbers;
};

// The attribute's text as a TString; empty when absent.
TString DaeAttribute(const TiXmlElement& element, const char* name);
// The attribute without its first character (the "#" of a reference); empty when absent.
TString DaeReference(const TiXmlElement& element, const char* name);
// The attribute as an int; fallback when absent or not a number.
int DaeIntAttribute(const TiXmlElement& element, const char* name, int fallback);
// Where in a document something stands, for log lines: kind "geometry" and id "body" give
// geometry "body".
std::string DaePlace(const char* kind, const TString& id);

} // namespace Velt
