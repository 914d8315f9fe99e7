/*
 * Encrypts and decrypts buffers and strings with one Blowfish key that the constructor fixes for
 * the object's lifetime. The key text is either taken as it is or normalised with the help of a
 * default key, then Base64-decoded. EncryptBytes and DecryptBytes do the work for both interfaces:
 * the buffer calls hand their result to CopyOut, the string calls turn it into a TString, and both
 * record its size in m_lastLength.
 */
#include "core/foundation/TDataCipher.h"

#include "core/foundation/TBase64.h"
#include "core/foundation/TBlowfish.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"

#include <cstring>
#include <string>

namespace Velt {

namespace {

// Twelve Base64 characters of 6 bits each decode to 9 key bytes.
const std::size_t kKeyTextLength = 12;
const char kBuiltInDefaultKey[] = "HWQZRKTMVPNB";
const char kBuiltInRawKeyCode[] = "sfjqkytq44";

bool IsUsableDefaultKey(const std::string& key)
{
    if (key.size() != kKeyTextLength)
        return false;
    for (char c : key) {
        if (c < 'A' || c > 'Z')
            return false;
    }
    return true;
}

// The fallback key text: the setting when it holds 12 upper-case letters, else the
// built-in one (normalisation needs exactly that shape).
std::string DefaultKeyText()
{
    const TString configured = GetSetting(TSettingKeys::kEncryptionDefaultKey, kBuiltInDefaultKey);
    const std::string key(configured.c_str(), std::size_t(configured.ByteLength()));
    return IsUsableDefaultKey(key) ? key : std::string(kBuiltInDefaultKey);
}

bool UsesRawKeyText()
{
    const TString code = GetSetting(TSettingKeys::kEncryptionRawCode, kBuiltInRawKeyCode);
    // When the code itself reads as empty nothing matches, so an empty code turns raw key texts
    // off.
    return !code.IsEmpty() && GetSetting(TSettingKeys::kEncryption, "") == code;
}

bool HasNonAsciiByte(const std::string& text)
{
    for (char c : text) {
        // Plain char may be signed; without the cast, bytes from 0x80 up would compare as negative
        // and go unnoticed.
        if (static_cast<unsigned char>(c) > 0x7F)
            return true;
    }
    return false;
}

} // namespace

// The result is always 12 characters long, and a non-ASCII byte anywhere discards the whole key
// text. A text of 4 characters keeps those 4, takes the next 5 from the start of the default key
// and the last 3 from its end. Longer texts count only with their first 9 characters.
TString TDataCipher::NormaliseKeyText(const TString& keyText)
{
    const std::string defaultKey = DefaultKeyText();
    std::string key(keyText.c_str(), std::size_t(keyText.ByteLength()));
    if (HasNonAsciiByte(key))
        key = defaultKey;
    if (key.size() != kKeyTextLength)
        key = (key + defaultKey).substr(0, kKeyTextLength);
    // Both strings are 12 characters long here, which these positions rely on; a shorter default
    // key would break the replacement.
    key.replace(9, 3, defaultKey, 9, 3);
    return TString(key.data(), int(key.size()));
}

TDataCipher::TDataCipher(const TString& keyText)
{
    const TString text = UsesRawKeyText() ? keyText : NormaliseKeyText(keyText);
    const std::vector<std::uint8_t> key = TBase64::Decode(text.c_str(), std::size_t(text.ByteLength()));
    m_blowfish = std::make_unique<TBlowfish>(key.data(), key.size());
}

TDataCipher::~TDataCipher() = default;

std::vector<std::uint8_t> TDataCipher::EncryptBytes(const void* data, int size, bool asText) const
{
    const std::size_t length = data != nullptr && size > 0 ? std::size_t(size) : 0;
    // A full block is added when the length is already a multiple of 8, so the last byte is a
    // count in every case: 5 bytes get 3 more, 8 bytes get 8 more.
    const std::size_t padding = 8 - length % 8;
    // The whole buffer starts out filled with the padding value; copying the data over its front
    // leaves just the padding behind it.
    std::vector<std::uint8_t> bytes(length + padding, std::uint8_t(padding));
    if (length > 0)
        std::memcpy(bytes.data(), data, length);
    m_blowfish->EncryptEcb(bytes.data(), bytes.size());
    if (!asText)
        return bytes;

    const std::string text = TBase64::Encode(bytes.data(), bytes.size());
    std::vector<std::uint8_t> result(text.begin(), text.end());
    result.push_back(0);
    return result;
}

std::vector<std::uint8_t> TDataCipher::DecryptBytes(const void* data, int size, bool fromText) const
{
    const std::size_t length = data != nullptr && size > 0 ? std::size_t(size) : 0;
    const auto* input = static_cast<const char*>(data);
    std::vector<std::uint8_t> bytes;
    // The scan stops at a NUL or at the given size, so the text form from Encrypt can be passed
    // back with its terminating NUL counted in.
    if (fromText)
        bytes = TBase64::Decode(input, length == 0 ? 0 : strnlen(input, length));
    else
        bytes.assign(input, input + length);
    if (bytes.empty())
        return bytes;

    const std::size_t decryptedSize = bytes.size();
    // The cipher works on whole blocks, so 13 bytes are filled up with zeros to 16. The result
    // size below is still reckoned from the 13.
    bytes.resize((decryptedSize + 7) / 8 * 8, 0);
    m_blowfish->DecryptEcb(bytes.data(), bytes.size());

    // The padding count is the last byte taken as signed: a "count" of 0x80 or more would
    // make the result longer than the data, so it gives nothing.
    const int padding = static_cast<signed char>(bytes.back());
    // 16 bytes ending in 3 leave 13; a count larger than the data makes the size negative and
    // gives an empty result.
    const long resultSize = long(decryptedSize) - padding;
    if (resultSize < 0 || resultSize > long(decryptedSize))
        return {};
    bytes.resize(std::size_t(resultSize));
    return bytes;
}

int TDataCipher::CopyOut(const std::vector<std::uint8_t>& result, void* out, int capacity)
{
    const int needed = int(result.size());
    if (out == nullptr || capacity < needed)
        return needed;
    if (needed > 0)
        std::memcpy(out, result.data(), result.size());
    // Reached only after a successful copy, so a call that merely asks for the size leaves the
    // last length as it was.
    m_lastLength = needed;
    return 0;
}

// The whole result is computed before the capacity is looked at, so asking for the size first
// costs the full encryption twice.
int TDataCipher::Encrypt(const void* data, int size, void* out, int capacity, bool asText)
{
    return CopyOut(EncryptBytes(data, size, asText), out, capacity);
}

int TDataCipher::Decrypt(const void* data, int size, void* out, int capacity, bool fromText)
{
    return CopyOut(DecryptBytes(data, size, fromText), out, capacity);
}

TString TDataCipher::EncryptString(const TString& text)
{
    // The extra byte encrypts the text's own NUL, where DecryptString later stops.
    const std::vector<std::uint8_t> result = EncryptBytes(text.c_str(), text.ByteLength() + 1, true);
    m_lastLength = int(result.size());
    // The result ends with its NUL.
    return TString(reinterpret_cast<const char*>(result.data()));
}

TString TDataCipher::DecryptString(const TString& text)
{
    const std::vector<std::uint8_t> result = DecryptBytes(text.c_str(), text.ByteLength(), true);
    m_lastLength = int(result.size());
    if (result.empty())
        return TString();
    const auto* chars = reinterpret_cast<const char*>(result.data());
    // Decrypted data need not contain a NUL, so the scan is bounded by its size.
    return TString(chars, int(strnlen(chars, result.size())));
}

} // namespace Velt
