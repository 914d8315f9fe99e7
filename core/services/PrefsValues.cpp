/*
 * Turns preference texts into stored bytes and back, either through the cipher or as plain bytes.
 * Both forms carry a closing NUL, and both ways back end in PlainPrefsText, which cuts at the
 * first NUL.
 */
#include "core/services/PrefsValues.h"

#include "core/foundation/TDataCipher.h"

#include <algorithm>

namespace Velt {

std::vector<std::uint8_t> EncryptPrefsValue(TDataCipher& cipher, const TString& text)
{
    const int size = text.ByteLength() + 1; // the NUL goes with it
    // The call without an output buffer yields the size to allocate; the second call, with the
    // same input, fills it.
    std::vector<std::uint8_t> bytes(std::size_t(cipher.Encrypt(text.c_str(), size, nullptr, 0, false)));
    cipher.Encrypt(text.c_str(), size, bytes.data(), int(bytes.size()), false);
    return bytes;
}

TString DecryptPrefsValue(TDataCipher& cipher, const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty())
        return TString();
    const int size = int(bytes.size());
    std::vector<std::uint8_t> plain(std::size_t(cipher.Decrypt(bytes.data(), size, nullptr, 0, false)));
    // A decrypted size of zero leaves no buffer to fill, so the result is the empty text.
    if (plain.empty())
        return TString();
    cipher.Decrypt(bytes.data(), size, plain.data(), int(plain.size()), false);
    return PlainPrefsText(plain);
}

std::vector<std::uint8_t> PlainPrefsValue(const TString& text)
{
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text.c_str());
    std::vector<std::uint8_t> bytes(begin, begin + text.ByteLength());
    bytes.push_back(0);
    return bytes;
}

TString PlainPrefsText(const std::vector<std::uint8_t>& bytes)
{
    // Without a NUL, find returns the end and the whole buffer becomes the text.
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t(0));
    return TString(reinterpret_cast<const char*>(bytes.data()), int(end - bytes.begin()));
}

} // namespace Velt
