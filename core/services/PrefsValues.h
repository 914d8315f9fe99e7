#pragma once

#include "core/foundation/TString.h"

#include <cstdint>
#include <vector>

namespace Velt {

class TDataCipher;

// The stored form of a preferences value and of an install key. Each call uses the
// cipher, so one thread at a time per cipher.

// The cipher's raw encryption of the text's UTF-8 bytes followed by one NUL.
std::vector<std::uint8_t> EncryptPrefsValue(TDataCipher& cipher, const TString& text);

// The decrypted bytes taken as text up to the first NUL (all of them when there is none).
// Bytes that do not decrypt give whatever text they hold; nothing is checked.
TString DecryptPrefsValue(TDataCipher& cipher, const std::vector<std::uint8_t>& bytes);

// Bytes stored as plain text plus NUL (the "lastkey" meta value), and back to the text up
// to the first NUL.
std::vector<std::uint8_t> PlainPrefsValue(const TString& text);
TString PlainPrefsText(const std::vector<std::uint8_t>& bytes);

} // namespace Velt
