#include "core/foundation/Guid.h"

#include "core/foundation/TString.h"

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
    EXPECT_FALSE(
        first[0] == second[0] && first[1] == second[1] && first[2] == second[2] && first[3] == second[3]);
}

// Word 0 comes first; the version nibble opens word 1 and the variant bits sit in the
// lowest byte of word 2, which the text shows as its last two digits.
TEST(Guid, StringIsThirtyTwoLowerCaseHexDigitsInWordOrder)
{
    for (int i = 0; i < 20; ++i) {
        const Velt::TString text = Velt::CreateGuidString();
        ASSERT_EQ(32, text.Length());
        for (int c = 0; c < 32; ++c) {
            const unsigned int digit = text.CharAt(c);
            EXPECT_TRUE((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f')) << text.c_str();
        }
        EXPECT_EQ(static_cast<unsigned int>('4'), text.CharAt(8)) << text.c_str();
        const unsigned int variant = text.CharAt(22);
        EXPECT_TRUE(variant == '8' || variant == '9' || variant == 'a' || variant == 'b') << text.c_str();
    }
}

} // namespace
