#pragma once

#include "core/services/HiscoreRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Velt {

class TDataCipher;

// The score file "user:hiscore.dat": the cipher's raw encryption of the XML text
// (THiscoreXml.h) plus NUL, then one 8-byte block, the raw encryption of the checksum of
// the encrypted text as 4 little-endian bytes. The checksum XORs byte i into accumulator
// byte i % 4.
//
// Loading refuses a damaged file (too short, too large, checksum mismatch, text that does
// not parse) with one "HiScores:" log line and yields nothing; a missing file is silent; a
// folder in the file's place yields nothing and is reported as a start-up problem naming
// it (StartUpProblems.h), since no save can replace it.
// Saving replaces the file whole (Os::ReplaceFileContents): the scores on disk are either
// the old or the new ones whatever happens meanwhile, so a damaged file stays until the
// next successful save; a failed save logs an "ERROR:" line. A save first deletes the
// temporary files that a killed save left beside the file (its name, ".", then six letters
// or digits), and no other entry. Each call uses the cipher: one thread at a time per cipher.
class THiscoreFile {
public:
    static constexpr std::size_t kMaxFileBytes = 32u << 20;

    static std::uint32_t Checksum(const std::uint8_t* bytes, std::size_t size);

    // The file's bytes for an XML text.
    static std::vector<std::uint8_t> Encode(TDataCipher& cipher, const std::string& xmlText);
    // The XML text of file bytes (up to the first NUL of the decrypted text); false when the
    // file is 8 bytes or shorter or its checksum does not match.
    static bool Decode(TDataCipher& cipher, const std::vector<std::uint8_t>& bytes, std::string& xmlText);

    // Reads the file into data (emptied first). True when a file was loaded.
    static bool Load(TDataCipher& cipher, HiscoreData& data);
    // Writes data as the file. True when it was saved.
    static bool Save(TDataCipher& cipher, const HiscoreData& data);
};

} // namespace Velt
