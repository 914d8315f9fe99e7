/*
 * Parses the value arrays of COLLADA source elements and builds the accessors that say how to step
 * through them. ReadSource first enters the arrays in one map per value kind, then resolves the
 * accessor's reference against those maps and files the accessor under the source's id. The last
 * array seen is remembered between the two steps for accessors that refer to their own source.
 * Lookups by id return null for an unknown id. The free functions read attributes for this code
 * and for the skin reader.
 */
#include "core/model/dae/TDaeSourceTables.h"

#include "core/model/dae/DaeText.h"

#include <tinyxml.h>

namespace Velt {

namespace {

// The pointer goes to the entry inside the map. std::map does not move its entries when others are
// added, which is what lets accessors hold pointers to the arrays while more sources are read.
template <class T>
const T* FindIn(const std::map<TString, T>& table, const TString& id)
{
    const auto found = table.find(id);
    return found != table.end() ? &found->second : nullptr;
}

// The array's declared value count, or -1 when it is negative or too large to read.
int ArrayCount(const TiXmlElement& array)
{
    const int count = DaeIntAttribute(array, "count", 0);
    return count >= 0 && count <= TDaeSourceTables::kMaxArrayValues ? count : -1;
}

} // namespace

TString DaeAttribute(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    return text != nullptr ? TString(text) : TString();
}

std::string DaePlace(const char* kind, const TString& id)
{
    return std::string(kind) + " \"" + id.c_str() + "\"";
}

TString DaeReference(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    // The empty text is tested first so that text + 1 stays inside the string. "#pos-a" gives
    // "pos-a"; a lone "#" gives an empty id.
    return text != nullptr && text[0] != '\0' ? TString(text + 1) : TString();
}

int DaeIntAttribute(const TiXmlElement& element, const char* name, int fallback)
{
    int value = 0;
    return element.QueryIntAttribute(name, &value) == TIXML_SUCCESS ? value : fallback;
}

bool TDaeSourceTables::ReadSource(const TiXmlElement& source)
{
    // Arrays come first because the accessor may name one of them. The accessor is tried even
    // after an array was refused, and either failure makes the result false.
    const bool arraysRead = ReadArrays(source);
    return ReadAccessor(source) && arraysRead;
}

bool TDaeSourceTables::ReadArrays(const TiXmlElement& source)
{
    bool ok = true;
    if (const TiXmlElement* array = source.FirstChildElement("float_array")) {
        const TString id = DaeAttribute(*array, "id");
        auto found = m_floatArrays.find(id);
        if (found == m_floatArrays.end()) {
            const int count = ArrayCount(*array);
            // Refused before the id is entered, so the map holds no entry for an array that was
            // turned down here.
            if (count < 0)
                return false;
            found = m_floatArrays.emplace(id, std::vector<float>()).first;
            const int nonNumbersBefore = m_nonNumbers.count;
            ParseFloatArrayText(found->second, array->GetText(), count, &m_nonNumbers);
            m_nonNumbers.PlaceFirst(nonNumbersBefore, DaePlace("float_array", id));
        }
        SetLastArray(id, &found->second, nullptr, nullptr);
    }
    if (const TiXmlElement* array = source.FirstChildElement("int_array")) {
        const TString id = DaeAttribute(*array, "id");
        auto found = m_intArrays.find(id);
        if (found == m_intArrays.end()) {
            const int count = ArrayCount(*array);
            if (count < 0)
                return false;
            found = m_intArrays.emplace(id, std::vector<int>()).first;
            ParseIntArrayText(found->second, array->GetText(), count);
        }
        SetLastArray(id, nullptr, &found->second, nullptr);
    }
    // Name_array wins when a source has both; the two kinds share one map and so one set of ids.
    const TiXmlElement* names = source.FirstChildElement("Name_array");
    if (names == nullptr)
        names = source.FirstChildElement("IDREF_array");
    if (names != nullptr) {
        const TString id = DaeAttribute(*names, "id");
        auto found = m_nameArrays.find(id);
        if (found == m_nameArrays.end()) {
            const int count = ArrayCount(*names);
            if (count < 0)
                return false;
            found = m_nameArrays.emplace(id, std::vector<TString>()).first;
            ok = ParseNameArrayText(found->second, names->GetText(), count);
        }
        SetLastArray(id, nullptr, nullptr, &found->second);
    }
    return ok;
}

void TDaeSourceTables::SetLastArray(const TString& id, const std::vector<float>* floats,
    const std::vector<int>* ints, const std::vector<TString>* names)
{
    m_lastArrayId = id;
    m_lastFloats = floats;
    m_lastInts = ints;
    m_lastNames = names;
}

bool TDaeSourceTables::ReadAccessor(const TiXmlElement& source)
{
    const TString sourceId = DaeAttribute(source, "id");
    if (FindFloatAccessor(sourceId) != nullptr || FindIntAccessor(sourceId) != nullptr
        || FindNameAccessor(sourceId) != nullptr)
        return true;
    const TiXmlElement* common = source.FirstChildElement("technique_common");
    const TiXmlElement* element = common != nullptr ? common->FirstChildElement("accessor") : nullptr;
    if (element == nullptr)
        return true;

    const TString arrayId = DaeReference(*element, "source");
    // The kinds are tried in the order float, int, name, and at most one of the three pointers
    // ends up set.
    const std::vector<float>* floats = FindFloatArray(arrayId);
    const std::vector<int>* ints = floats == nullptr ? FindIntArray(arrayId) : nullptr;
    const std::vector<TString>* names
        = floats == nullptr && ints == nullptr ? FindNameArray(arrayId) : nullptr;
    if (floats == nullptr && ints == nullptr && names == nullptr) {
        // An accessor may name its own source instead of an array; the last array read then stands
        // in for it. For source "pos" holding array "pos-a", the reference "#pos" matches no array
        // but equals the source id, so the values of "pos-a" are used. The count of kinds is 0
        // before any array has been read.
        const int lastKinds
            = int(m_lastFloats != nullptr) + int(m_lastInts != nullptr) + int(m_lastNames != nullptr);
        if (arrayId != sourceId || lastKinds != 1)
            return false;
        floats = m_lastFloats;
        ints = m_lastInts;
        names = m_lastNames;
    }

    TDaeAccessor accessor;
    accessor.floats = floats;
    accessor.ints = ints;
    accessor.names = names;
    const size_t arraySize = floats != nullptr ? floats->size()
        : ints != nullptr                      ? ints->size()
                                               : names->size();
    LayOut(accessor, *element, arraySize);
    // Filed by the kind of the array found, not by the accessor's own pointers, because LayOut
    // clears those when the count is 0 or less.
    if (floats != nullptr)
        m_floatAccessors[sourceId] = accessor;
    else if (ints != nullptr)
        m_intAccessors[sourceId] = accessor;
    else
        m_nameAccessors[sourceId] = accessor;
    return true;
}

void TDaeSourceTables::LayOut(TDaeAccessor& accessor, const TiXmlElement& element, size_t arraySize)
{
    accessor.count = DaeIntAttribute(element, "count", 0);
    accessor.offset = DaeIntAttribute(element, "offset", 0);
    accessor.stride = DaeIntAttribute(element, "stride", 0);
    if (accessor.stride <= 0)
        accessor.stride = 1;
    if (accessor.count <= 0) {
        accessor.count = 0;
        accessor.floats = nullptr;
        accessor.ints = nullptr;
        accessor.names = nullptr;
        return;
    }
    // An empty array keeps its pointer but gets no component offsets.
    if (arraySize == 0)
        return;
    int position = 0;
    for (const TiXmlElement* param = element.FirstChildElement("param"); param != nullptr;
         param = param->NextSiblingElement("param")) {
        // A param without a name is skipped but still takes up its values. With three params of
        // one component each, the middle one unnamed, the offsets are 0 and 2; a named param of 16
        // components adds 16 offsets in a row.
        const int components = ComponentCountOfType(param->Attribute("type"));
        const char* name = param->Attribute("name");
        if (name != nullptr && name[0] != '\0') {
            for (int k = 0; k < components; ++k)
                accessor.componentOffsets.push_back(position + k);
        }
        position += components;
    }
}

const std::vector<float>* TDaeSourceTables::FindFloatArray(const TString& id) const
{
    return FindIn(m_floatArrays, id);
}

const std::vector<int>* TDaeSourceTables::FindIntArray(const TString& id) const
{
    return FindIn(m_intArrays, id);
}

const std::vector<TString>* TDaeSourceTables::FindNameArray(const TString& id) const
{
    return FindIn(m_nameArrays, id);
}

const TDaeAccessor* TDaeSourceTables::FindFloatAccessor(const TString& sourceId) const
{
    return FindIn(m_floatAccessors, sourceId);
}

const TDaeAccessor* TDaeSourceTables::FindIntAccessor(const TString& sourceId) const
{
    return FindIn(m_intAccessors, sourceId);
}

const TDaeAccessor* TDaeSourceTables::FindNameAccessor(const TString& sourceId) const
{
    return FindIn(m_nameAccessors, sourceId);
}

} // namespace Velt
