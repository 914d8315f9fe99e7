/*
 * Pins down the data format and key handling of TDataCipher by comparing it with TBlowfish and
 * TBase64 used directly. Key tests encrypt eight known bytes and compare the first block with that
 * of a reference key, so two key texts count as equal when they yield the same block. The other
 * tests cover padding, the Base64 text form, the size query that comes before the real call, and
 * damaged or partial input. Key choice also depends on global settings, which the fixture clears
 * around each test.
 */
#include "core/foundation/TDataCipher.h"
#include "core/foundation/TBase64.h"
#include "core/foundation/TBlowfish.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace Velt;

namespace {

const char kDefaultKey[] = "HWQZRKTMVPNB";

class TDataCipherTest : public ::testing::Test {
protected:
    void SetUp() override { ClearSettings(); }
    void TearDown() override { ClearSettings(); }
};

// Runs the two-step protocol: a call with no buffer returns the number of bytes needed, and a
// second call with that much room returns 0 for success. Clamping a negative size to 0 keeps the
// conversion to size_t from asking for a huge vector.
std::vector<std::uint8_t> EncryptAll(TDataCipher& cipher, const std::string& plain, bool asText)
{
    const int needed = cipher.Encrypt(plain.data(), int(plain.size()), nullptr, 0, asText);
    std::vector<std::uint8_t> out(std::size_t(needed > 0 ? needed : 0));
    EXPECT_EQ(cipher.Encrypt(plain.data(), int(plain.size()), out.data(), needed, asText), 0);
    return out;
}

// Mirrors EncryptAll and also checks that the cipher reports the same length it announced. With
// nothing to decrypt, &out[0] is still a valid address, because a string has its terminator there.
std::string DecryptAll(TDataCipher& cipher, const std::vector<std::uint8_t>& data, bool fromText)
{
    const int needed = cipher.Decrypt(data.data(), int(data.size()), nullptr, 0, fromText);
    std::string out(std::size_t(needed > 0 ? needed : 0), '\0');
    EXPECT_EQ(cipher.Decrypt(data.data(), int(data.size()), &out[0], needed, fromText), 0);
    EXPECT_EQ(cipher.GetOutputLength(), needed);
    return out;
}

// The first encrypted block of eight known bytes identifies the Blowfish key in use.
std::vector<std::uint8_t> Fingerprint(const std::string& keyText)
{
    TDataCipher cipher(keyText.c_str());
    std::vector<std::uint8_t> out = EncryptAll(cipher, "12345678", false);
    // Eight bytes of text encrypt to 16, since a whole block of padding follows; only the first
    // block holds just the known text.
    out.resize(8);
    return out;
}

// Decodes the key text and encrypts with TBlowfish directly, so no defaulting, cutting or tail
// replacement of TDataCipher takes part.
std::vector<std::uint8_t> ReferenceFingerprint(const std::string& keyText)
{
    const std::vector<std::uint8_t> key = TBase64::Decode(keyText.data(), keyText.size());
    const TBlowfish reference(key.data(), key.size());
    std::vector<std::uint8_t> block = {'1', '2', '3', '4', '5', '6', '7', '8'};
    reference.EncryptEcb(block.data(), block.size());
    return block;
}

} // namespace

TEST_F(TDataCipherTest, PadsToWholeBlocksAndSizesTheTextForm)
{
    struct Case {
        int plainSize;
        int binarySize;
        int textSize; // Base64 characters plus the NUL
    };
    // Padding adds one to eight bytes, so 8 bytes of text take 16. The text form needs four
    // characters for each started group of three bytes: 104 bytes make 35 groups, 140 characters,
    // and 141 with the NUL.
    const Case cases[]
        = {{0, 8, 13}, {1, 8, 13}, {7, 8, 13}, {8, 16, 25}, {9, 16, 25}, {16, 24, 33}, {100, 104, 141}};
    TDataCipher cipher("");
    for (const Case& c : cases) {
        const std::string plain(std::size_t(c.plainSize), 'q');
        EXPECT_EQ(cipher.Encrypt(plain.data(), c.plainSize, nullptr, 0, false), c.binarySize);
        EXPECT_EQ(cipher.Encrypt(plain.data(), c.plainSize, nullptr, 0, true), c.textSize);
    }
}

TEST_F(TDataCipherTest, RoundTripsBinaryAndText)
{
    TDataCipher cipher("MYGAMEKEY123");
    // The inputs cover no data, less than a block, exactly one block, a leading NUL that only an
    // explicit length preserves, and bytes above 0x7F.
    for (const std::string& plain : {std::string(), std::string("a"), std::string("exactly8"),
             std::string("\0\1\2\3\4", 5), std::string(1000, '\xFF')}) {
        EXPECT_EQ(DecryptAll(cipher, EncryptAll(cipher, plain, false), false), plain);
        std::vector<std::uint8_t> text = EncryptAll(cipher, plain, true);
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), 0);
        // With or without the NUL counted, the text form decodes the same.
        EXPECT_EQ(DecryptAll(cipher, text, true), plain);
        text.pop_back();
        EXPECT_EQ(DecryptAll(cipher, text, true), plain);
    }
}

TEST_F(TDataCipherTest, SizeQueryCopiesNothingUntilTheBufferIsLargeEnough)
{
    TDataCipher cipher("");
    const char plain[] = "hello";
    std::vector<std::uint8_t> out(16, 0xEE);
    // Seven bytes of room are one too few, so the call acts as a size query: it returns 8, leaves
    // the buffer alone and reports no output.
    EXPECT_EQ(cipher.Encrypt(plain, 5, out.data(), 7, false), 8);
    EXPECT_EQ(out, std::vector<std::uint8_t>(16, 0xEE));
    EXPECT_EQ(cipher.GetOutputLength(), 0);
    EXPECT_EQ(cipher.Encrypt(plain, 5, out.data(), 16, false), 0);
    EXPECT_EQ(cipher.GetOutputLength(), 8);
    // The buffer has room for 16 bytes, but nothing is written past the 8 that the output takes.
    EXPECT_EQ(out[8], 0xEE);
}

TEST_F(TDataCipherTest, UsesTheBase64DecodedKeyText)
{
    // Characters 9 to 11 always come from the default key.
    EXPECT_EQ(Fingerprint("ABCDEFGHIJKL"), ReferenceFingerprint("ABCDEFGHIPNB"));
    // The default key already ends in its own tail, so replacing characters 9 to 11 leaves it
    // unchanged.
    EXPECT_EQ(Fingerprint(kDefaultKey), ReferenceFingerprint(kDefaultKey));
}

TEST_F(TDataCipherTest, NormalisesTheKeyText)
{
    const std::string defaultKey = kDefaultKey;
    // Each pair must end up as the same 12-character key. A short text is filled from the start of
    // the default key: "abcde" takes its first seven characters, after which the tail is replaced
    // as usual.
    const std::pair<std::string, std::string> sameKey[] = {
        {"abcde", "abcde" + defaultKey.substr(0, 7)}, {"", defaultKey},
        {"caf\xC3\xA9XYZWVUT", defaultKey},   // non-ASCII: the default key
        {"ABCDEFGHIXYZ", "ABCDEFGHIQQQ"},     // the tail is replaced anyway
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKL"}, // cut to 12 characters
    };
    for (const auto& pair : sameKey)
        EXPECT_EQ(Fingerprint(pair.first), Fingerprint(pair.second)) << pair.first;
    // Shows that the fingerprint does react to the key; otherwise the equalities above would prove
    // nothing.
    EXPECT_NE(Fingerprint("ABCDEFGHIJKL"), Fingerprint("BBCDEFGHIJKL"));
}

TEST_F(TDataCipherTest, RawKeyCodeDecodesTheWholeKeyText)
{
    const std::string key16 = "ABCDEFGHIJKLMNOP";
    // Normalisation cuts the text to 12 characters, which decode to 9 bytes, while the whole 16
    // characters decode to 12, so the two Blowfish keys differ.
    EXPECT_NE(Fingerprint(key16), ReferenceFingerprint(key16));
    SetSetting("encryption", "sfjqkytq44");
    EXPECT_EQ(Fingerprint(key16), ReferenceFingerprint(key16));
    // One different character in the setting brings normalisation back. Fingerprint builds a new
    // cipher for each call, so a changed setting takes effect at once.
    SetSetting("encryption", "sfjqkytq45");
    EXPECT_NE(Fingerprint(key16), ReferenceFingerprint(key16));
}

TEST_F(TDataCipherTest, DefaultKeyAndRawCodeComeFromSettings)
{
    // Taken before any setting is made, as the value that unusable default keys must fall back to.
    const std::vector<std::uint8_t> builtIn = Fingerprint("");
    SetSetting(TSettingKeys::kEncryptionDefaultKey, "ZYXWVUTSRQPO");
    EXPECT_EQ(Fingerprint(""), ReferenceFingerprint("ZYXWVUTSRQPO"));
    // The configured default key also supplies the tail: its characters 9 to 11 are "QPO", which
    // replace "JKL".
    EXPECT_EQ(Fingerprint("ABCDEFGHIJKL"), ReferenceFingerprint("ABCDEFGHIQPO"));
    // A default key of any other shape cannot serve and is not used.
    for (const char* unusable : {"", "SHORT", "lowercaseabc", "ABCDEFGHIJKLM"}) {
        SetSetting(TSettingKeys::kEncryptionDefaultKey, unusable);
        EXPECT_EQ(Fingerprint(""), builtIn) << unusable;
    }

    const std::string key16 = "ABCDEFGHIJKLMNOP";
    SetSetting(TSettingKeys::kEncryptionRawCode, "opensesame");
    SetSetting("encryption", "opensesame");
    EXPECT_EQ(Fingerprint(key16), ReferenceFingerprint(key16));
    // A configured code replaces the built-in one, so the code that worked without it no longer
    // does.
    SetSetting("encryption", "sfjqkytq44");
    EXPECT_NE(Fingerprint(key16), ReferenceFingerprint(key16));
    // An empty code never switches normalisation off.
    SetSetting(TSettingKeys::kEncryptionRawCode, "");
    SetSetting("encryption", "");
    EXPECT_NE(Fingerprint(key16), ReferenceFingerprint(key16));
}

TEST_F(TDataCipherTest, StringFormsCarryTheNul)
{
    TDataCipher cipher("");
    const TString encrypted = cipher.EncryptString("abc");
    // The short text fits one block, and 8 bytes become 12 Base64 characters; ByteLength leaves
    // out the closing NUL.
    EXPECT_EQ(encrypted.ByteLength(), 12);
    EXPECT_EQ(cipher.DecryptString(encrypted), TString("abc"));
    EXPECT_EQ(cipher.DecryptString(cipher.EncryptString("")), TString(""));
    EXPECT_TRUE(cipher.DecryptString("").IsEmpty());
    const TString text("gr\xC3\xBC\xC3\x9F dich, 100% sicher");
    EXPECT_EQ(cipher.DecryptString(cipher.EncryptString(text)), text);
}

TEST_F(TDataCipherTest, PaddingCountDecidesTheDecryptedLength)
{
    TDataCipher cipher("");
    // An empty key text makes the cipher use the default key, so blocks encrypted with this
    // reference decrypt to exactly the bytes chosen below.
    const std::vector<std::uint8_t> key = TBase64::Decode(kDefaultKey, 12);
    const TBlowfish reference(key.data(), key.size());
    struct Case {
        std::uint8_t lastByte;
        int expectedSize;
    };
    // 0 keeps the whole block; a count above the size, or a byte of 0x80 or more (a
    // negative count), leaves nothing.
    const Case cases[] = {{0, 8}, {1, 7}, {8, 0}, {9, 0}, {0x7F, 0}, {0x80, 0}, {0xFF, 0}};
    for (const Case& c : cases) {
        // The last decrypted byte is read as the padding count. A final byte of 1 leaves 7 bytes,
        // and a final byte of 8 removes the whole block.
        std::vector<std::uint8_t> block = {'A', 'B', 'C', 'D', 'E', 'F', 'G', c.lastByte};
        reference.EncryptEcb(block.data(), block.size());
        EXPECT_EQ(cipher.Decrypt(block.data(), 8, nullptr, 0, false), c.expectedSize) << int(c.lastByte);
    }
}

TEST_F(TDataCipherTest, DecryptsDataThatIsNotWholeBlocks)
{
    TDataCipher cipher("");
    // A trailing partial block is completed with zeros; whatever it gives stays in range.
    const std::uint8_t odd[11] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    const int size = cipher.Decrypt(odd, 11, nullptr, 0, false);
    // The byte that lands in the padding position is unpredictable here, so only the bounds of the
    // size can be checked.
    EXPECT_GE(size, 0);
    EXPECT_LE(size, 11);
    EXPECT_EQ(cipher.Decrypt(nullptr, 5, nullptr, 0, false), 0);
    EXPECT_EQ(cipher.Decrypt(odd, -3, nullptr, 0, false), 0);
    // A null pointer with a negative size counts as empty text, which still encrypts to one full
    // block of padding.
    EXPECT_EQ(cipher.Encrypt(nullptr, -3, nullptr, 0, false), 8);
}
