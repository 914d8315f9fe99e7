// Decrypts arbitrary bytes, as binary and as Base64 text, under a key text taken from the
// input's first bytes; then checks that encryption round-trips the same bytes.
#include "core/foundation/TDataCipher.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Calls the cipher twice: a null buffer with capacity 0 asks for the output size, then a buffer of
// that capacity takes the result. Aborts when the size is negative, the second call returns
// nonzero or the reported length differs.
std::vector<std::uint8_t> Run(
    Velt::TDataCipher& cipher, const std::uint8_t* data, int size, bool encrypt, bool text)
{
    const int needed = encrypt ? cipher.Encrypt(data, size, nullptr, 0, text)
                               : cipher.Decrypt(data, size, nullptr, 0, text);
    if (needed < 0)
        std::abort();
    // The spare byte gives the second call a non-null buffer even when needed is 0; the capacity
    // passed stays needed.
    std::vector<std::uint8_t> out(std::size_t(needed) + 1);
    const int result = encrypt ? cipher.Encrypt(data, size, out.data(), needed, text)
                               : cipher.Decrypt(data, size, out.data(), needed, text);
    if (result != 0 || cipher.GetOutputLength() != needed)
        std::abort();
    out.resize(std::size_t(needed));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Key lengths run from 0 to 19: a first byte of 45 gives 5, so the key is bytes 1 to 5 and the
    // payload starts at byte 6.
    const std::size_t keyLength = size > 0 ? data[0] % 20 : 0;
    if (size < 1 + keyLength)
        return 0;
    const Velt::TString key(reinterpret_cast<const char*>(data + 1), int(keyLength));
    const std::uint8_t* payload = data + 1 + keyLength;
    const int payloadSize = int(size - 1 - keyLength);

    Velt::TDataCipher cipher(key);
    // Run aborts on failure, so even bytes that were never encrypted must decrypt without an
    // error.
    Run(cipher, payload, payloadSize, false, false);
    Run(cipher, payload, payloadSize, false, true);
    const Velt::TString text(reinterpret_cast<const char*>(payload), payloadSize);
    cipher.DecryptString(text);

    for (bool asText : {false, true}) {
        const std::vector<std::uint8_t> encrypted = Run(cipher, payload, payloadSize, true, asText);
        const std::vector<std::uint8_t> decrypted
            = Run(cipher, encrypted.data(), int(encrypted.size()), false, asText);
        // An empty payload skips memcmp, since an empty vector may hand it a null pointer.
        if (decrypted.size() != std::size_t(payloadSize)
            || (payloadSize > 0 && std::memcmp(decrypted.data(), payload, decrypted.size()) != 0))
            std::abort();
    }
    return 0;
}
