#include "core/foundation/Guid.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(Guid, CreatesDistinctVersion4Guids)
{
    uint32_t first[4];
    uint32_t second[4];
    ASSERT_TRUE(Velt::CreateGuid(first));
    ASSERT_TRUE(Velt::CreateGuid(second));
    for (const uint32_t* words : {first, second}) {
        EXPECT_EQ(0x4u, words[1] >> 28) << "version nibble of the third field";
        EXPECT_EQ(0x80u, words[2] & 0xc0u) << "variant bits of the first final byte";
    }
    EXPECT_FALSE(first[0] == second[0] && first[1] == second[1] && first[2] == second[2]
                 && first[3] == second[3]);
}

} // namespace
