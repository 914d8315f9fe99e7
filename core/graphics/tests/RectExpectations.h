#pragma once

#include "core/foundation/TRect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

// A rectangle's edges (left, top, right, bottom) as one comparable and printable value.
using RectTuple = std::tuple<int32_t, int32_t, int32_t, int32_t>;

inline RectTuple AsTuple(const Velt::TRect& rect)
{
    return RectTuple(rect.left, rect.top, rect.right, rect.bottom);
}

inline void ExpectRect(const Velt::TRect& rect, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    EXPECT_EQ(rect.left, left);
    EXPECT_EQ(rect.top, top);
    EXPECT_EQ(rect.right, right);
    EXPECT_EQ(rect.bottom, bottom);
}
