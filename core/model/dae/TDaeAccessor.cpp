/*
 * Maps a record and component to a place in a flat value array and reads it with bounds checks.
 * The getters go through Position and return 0 or an empty name when it gives -1 or when the
 * accessor holds another kind of array.
 */
#include "core/model/dae/TDaeAccessor.h"

namespace Velt {

size_t TDaeAccessor::ArraySize() const
{
    if (floats != nullptr)
        return floats->size();
    if (ints != nullptr)
        return ints->size();
    return names != nullptr ? names->size() : 0;
}

long TDaeAccessor::Position(int record, int component) const
{
    if (record < 0 || component < 0 || component >= GetComponentCount())
        return -1;
    // Widened before multiplying so large strides cannot overflow int. Offset 1, stride 3, record
    // 2 and component offset 1 give 1 + 6 + 1 = 8.
    const long long position
        = (long long)offset + (long long)stride * record + (long long)componentOffsets[size_t(component)];
    if (position < 0 || position >= (long long)ArraySize())
        return -1;
    return long(position);
}

bool TDaeAccessor::IsValidRecord(int record) const
{
    // Position does not test count, so this is the check that keeps a record within the declared
    // number.
    if (record < 0 || record >= count)
        return false;
    const long long base = (long long)offset + (long long)stride * record;
    const long long size = (long long)ArraySize();
    for (const int componentOffset : componentOffsets) {
        const long long position = base + componentOffset;
        if (position < 0 || position >= size)
            return false;
    }
    return true;
}

float TDaeAccessor::GetFloat(int record, int component) const
{
    const long position = Position(record, component);
    return position >= 0 && floats != nullptr ? (*floats)[size_t(position)] : 0.0f;
}

int TDaeAccessor::GetInt(int record, int component) const
{
    const long position = Position(record, component);
    return position >= 0 && ints != nullptr ? (*ints)[size_t(position)] : 0;
}

TString TDaeAccessor::GetName(int record, int component) const
{
    const long position = Position(record, component);
    return position >= 0 && names != nullptr ? (*names)[size_t(position)] : TString();
}

} // namespace Velt
