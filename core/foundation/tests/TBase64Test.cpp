#include "core/foundation/TBase64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Velt;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& text)
{
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string Text(const std::vector<std::uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(TBase64Test, EncodesAndDecodesStandardVectors)
{
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> plain = Bytes(c.first);
        EXPECT_EQ(TBase64::Encode(plain.data(), plain.size()), c.second);
        EXPECT_EQ(TBase64::EncodedLength(plain.size()), std::string(c.second).size());
        EXPECT_EQ(Text(TBase64::Decode(c.second, std::string(c.second).size())), c.first);
    }
}

TEST(TBase64Test, RoundTripsEveryByteValue)
{
    std::vector<std::uint8_t> all;
    for (int i = 0; i < 256; ++i)
        all.push_back(std::uint8_t(255 - i));
    const std::string text = TBase64::Encode(all.data(), all.size());
    EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
        std::string::npos);
    EXPECT_EQ(TBase64::Decode(text.data(), text.size()), all);
}

TEST(TBase64Test, DecodesUnpaddedAndOddInputSafely)
{
    // Missing padding is added: "Zm8" decodes like "Zm8=".
    EXPECT_EQ(Text(TBase64::Decode("Zm8", 3)), "fo");
    // A 12-character key text gives 9 bytes; 16 characters give 12.
    EXPECT_EQ(TBase64::Decode("ABCDEFGHIJKL", 12).size(), 9u);
    EXPECT_EQ(TBase64::Decode("ABCDEFGHIJKLMNOP", 16).size(), 12u);
    // A lone character pads to "X===": no whole byte, and nothing is taken from before.
    EXPECT_EQ(TBase64::Decode("QUFBX", 5), Bytes("AAA"));
    EXPECT_EQ(TBase64::Decode("QUFB====", 8), Bytes("AAA"));
    // Characters outside the alphabet count as 'A' (zero bits).
    EXPECT_EQ(TBase64::Decode("!!!!", 4), TBase64::Decode("AAAA", 4));
}
