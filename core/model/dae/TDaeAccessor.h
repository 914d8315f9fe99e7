#pragma once

#include "core/foundation/TString.h"

#include <vector>

namespace Velt {

// How records lie in one array of a COLLADA source: count records, the first at offset,
// stride values apart, and per readable component its position inside a record. The
// accessor points into the read's source tables (exactly one of its array pointers is set
// when it has an array) and is valid while they live. Reads outside the array give 0 (or
// an empty name); IsValidRecord tells whether every component of a record lies inside.
class TDaeAccessor {
public:
    const std::vector<float>* floats = nullptr;
    const std::vector<int>* ints = nullptr;
    const std::vector<TString>* names = nullptr;
    int count = 0;
    int offset = 0;
    int stride = 1;
    std::vector<int> componentOffsets;

    int GetComponentCount() const { return int(componentOffsets.size()); }
    // The record is one of the count records and all its components lie inside the array.
    bool IsValidRecord(int record) const;

    float GetFloat(int record, int component) const;
    int GetInt(int record, int component) const;
    TString GetName(int record, int component) const;

private:
    size_t ArraySize() const;
    // The array position of a component, or -1 when it lies outside the array or the
    // component is not one of the accessor's.
    long Position(int record, int component) const;
};

} // namespace Velt
