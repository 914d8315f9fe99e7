/*
 * A thread that was never given a number reads zero.
 */
#include "core/foundation/TThread.h"

#include <gtest/gtest.h>

TEST(TThreadNumber, ThreadThatNeverTookANumberReadsZero)
{
    EXPECT_EQ(0, Velt::TThread::GetCurrentThreadNumber());
}
