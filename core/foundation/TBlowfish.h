#pragma once

#include <cstddef>
#include <cstdint>

namespace Velt {

// The Blowfish block cipher: 64-bit blocks, a key of any byte length (only the first 72
// bytes reach the key schedule). Blocks are two 32-bit halves read and written
// big-endian, so results match every conforming Blowfish implementation.
class TBlowfish {
public:
    // Runs the key schedule. A key of length 0 leaves the P-array at its initial value.
    TBlowfish(const std::uint8_t* key, std::size_t keyLength);

    void EncryptBlock(std::uint32_t& left, std::uint32_t& right) const;
    void DecryptBlock(std::uint32_t& left, std::uint32_t& right) const;

    // ECB over whole 8-byte blocks in place; a trailing partial block is left untouched.
    void EncryptEcb(std::uint8_t* data, std::size_t size) const;
    void DecryptEcb(std::uint8_t* data, std::size_t size) const;

private:
    static constexpr int kRounds = 16;

    std::uint32_t RoundFunction(std::uint32_t x) const;
    void ScheduleKey(const std::uint8_t* key, std::size_t keyLength);

    std::uint32_t m_s[4][256];
    std::uint32_t m_p[kRounds + 2];
};

} // namespace Velt
