/*
 * Checks that a slot reads null in a thread that has not set it, and that a write by one thread or
 * to one slot stays hidden from the others.
 */
#include "core/foundation/TVgTLS.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Velt::TVgTLS;

TEST(TVgTLS, EachThreadAndSlotKeepsItsOwnValue)
{
    TVgTLS first;
    TVgTLS second;
    int mainValue = 0;
    int otherValue = 0;
    EXPECT_EQ(nullptr, first.GetValue());
    first.SetValue(&mainValue);

    // Starts non-null, so the null check below proves that the thread really read its empty slot.
    void* seenBeforeSet = &mainValue;
    void* seenAfterSet = nullptr;
    std::thread other([&] {
        seenBeforeSet = first.GetValue();
        first.SetValue(&otherValue);
        seenAfterSet = first.GetValue();
    });
    other.join();

    EXPECT_EQ(nullptr, seenBeforeSet);
    EXPECT_EQ(&otherValue, seenAfterSet);
    EXPECT_EQ(&mainValue, first.GetValue());
    EXPECT_EQ(nullptr, second.GetValue());
}

} // namespace
