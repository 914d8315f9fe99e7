#pragma once

#include "core/foundation/TString.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {

class TBlowfish;

// Blowfish in ECB mode with block padding (n bytes of value n, 1 to 8), optionally wrapped
// in Base64 text. The key comes as a short key text (normally the "encryptionkey"
// setting), normalised to 12 characters and Base64-decoded into the Blowfish key. Used by
// the encrypted per-user stores and by the cheat-mode check. One thread at a time.
// The fallback key text and the "encryption" value that keeps a key text as it is are
// settings ("encryptiondefaultkey", "encryptionrawcode") with built-in defaults.
class TDataCipher {
public:
    explicit TDataCipher(const TString& keyText);
    ~TDataCipher();
    TDataCipher(const TDataCipher&) = delete;
    TDataCipher& operator=(const TDataCipher&) = delete;

    // Both return 0 after copying the result into out, or the byte count the result needs
    // when out is null or capacity is too small (nothing is copied then). The text form of
    // Encrypt is Base64 plus a terminating NUL, counted in the size.
    int Encrypt(const void* data, int size, void* out, int capacity, bool asText);
    int Decrypt(const void* data, int size, void* out, int capacity, bool fromText);

    // Byte count of the last result copied out.
    int GetOutputLength() const { return m_lastLength; }

    // Base64 text of the encrypted text including its NUL; empty when nothing results.
    TString EncryptString(const TString& text);
    // The decrypted text up to its first NUL; empty when nothing results.
    TString DecryptString(const TString& text);

private:
    static TString NormaliseKeyText(const TString& keyText);
    std::vector<std::uint8_t> EncryptBytes(const void* data, int size, bool asText) const;
    std::vector<std::uint8_t> DecryptBytes(const void* data, int size, bool fromText) const;
    int CopyOut(const std::vector<std::uint8_t>& result, void* out, int capacity);

    std::unique_ptr<TBlowfish> m_blowfish;
    int m_lastLength = 0;
};

} // namespace Velt
