#include "core/foundation/TVgTLS.h"

#include <atomic>
#include <cstdint>
#include <unordered_map>

namespace Velt {

namespace {

// Slots are told apart by a number that is never reused, so a slot made at the address of
// a destroyed one starts out null on every thread, not with the old slot's values.
std::atomic<std::uint64_t> nextSlotNumber{1};

// The calling thread's values by slot number; a slot without an entry holds null. The
// entry of a destroyed slot stays until its thread ends.
thread_local std::unordered_map<std::uint64_t, void*> threadValues;

} // namespace

struct TVgTLS::TRecord {
    std::uint64_t slot = nextSlotNumber.fetch_add(1);
};

TVgTLS::TVgTLS() : m_record(std::make_unique<TRecord>())
{}

TVgTLS::~TVgTLS() = default;

void TVgTLS::SetValue(void* value)
{
    if (value == nullptr)
        threadValues.erase(m_record->slot);
    else
        threadValues[m_record->slot] = value;
}

void* TVgTLS::GetValue() const
{
    const auto found = threadValues.find(m_record->slot);
    return found != threadValues.end() ? found->second : nullptr;
}

} // namespace Velt
