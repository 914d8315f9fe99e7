/*
 * Checks the Blowfish cipher against known key, plain text and cipher text triples, then its
 * handling of longer data and of an empty key. Values are written as hex text; FromHex turns them
 * into bytes, the cipher changes those in place, and ToHex makes text again for the comparison.
 */
#include "core/foundation/TBlowfish.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// Reads two digits at a time; an odd last digit is dropped. std::stoul throws if a pair does not
// begin with a number.
std::vector<std::uint8_t> FromHex(const std::string& hex)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(std::uint8_t(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Writes the high half of a byte first, in capitals, because the results are compared as text with
// the capital letters of the tables.
std::string ToHex(const std::vector<std::uint8_t>& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    for (std::uint8_t b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

} // namespace

TEST(TBlowfishTest, MatchesPublishedVectors)
{
    struct Case {
        const char* key;
        const char* plain;
        const char* cipher;
    };
    const Case cases[] = {
        {"0000000000000000", "0000000000000000", "4EF997456198DD78"},
        {"FFFFFFFFFFFFFFFF", "FFFFFFFFFFFFFFFF", "51866FD5B85ECB8A"},
        {"3000000000000000", "1000000000000001", "7D856F9A613063F2"},
        {"1111111111111111", "1111111111111111", "2466DD878B963C9D"},
        {"0123456789ABCDEF", "1111111111111111", "61F9C3802281B096"},
        {"FEDCBA9876543210", "0123456789ABCDEF", "0ACEAB0FC6A0A28D"},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> key = FromHex(c.key);
        const TBlowfish cipher(key.data(), key.size());
        std::vector<std::uint8_t> block = FromHex(c.plain);
        cipher.EncryptEcb(block.data(), block.size());
        EXPECT_EQ(ToHex(block), c.cipher) << "key " << c.key;
        // Decrypting works on the block just encrypted, so getting the plain text back tests both
        // directions with one key schedule.
        cipher.DecryptEcb(block.data(), block.size());
        EXPECT_EQ(ToHex(block), c.plain) << "key " << c.key;
    }
}

TEST(TBlowfishTest, EcbEncryptsBlocksIndependentlyAndLeavesPartialTail)
{
    const std::vector<std::uint8_t> key = FromHex("0000000000000000");
    const TBlowfish cipher(key.data(), key.size());
    // 19 bytes are two blocks of 8 and a rest of 3. Both zero blocks give the same cipher text, as
    // nothing is chained from one to the next, and the rest 00 00 5A must come out untouched.
    std::vector<std::uint8_t> data(19, 0);
    data[18] = 0x5A;
    cipher.EncryptEcb(data.data(), data.size());
    EXPECT_EQ(ToHex(data), "4EF997456198DD784EF997456198DD7800005A");
}

TEST(TBlowfishTest, EmptyKeyKeepsInitialPArray)
{
    // XOR with an all-zero key changes nothing, so an empty key equals the zero key.
    const TBlowfish withEmptyKey(nullptr, 0);
    // The two halves of an all-zero block. The expected values are the first vector above,
    // 4EF99745 6198DD78, split in two with the high byte first.
    std::uint32_t left = 0, right = 0;
    withEmptyKey.EncryptBlock(left, right);
    EXPECT_EQ(left, 0x4EF99745u);
    EXPECT_EQ(right, 0x6198DD78u);
}
