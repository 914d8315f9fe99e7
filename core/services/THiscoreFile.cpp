/*
 * Moves the high-score data between memory and its encrypted file. Save has THiscoreXml write the
 * data as text, Encode encrypts it and appends an encrypted checksum, and the result replaces the
 * file in one step. Load goes the other way: read the whole file, compare the checksum, decrypt,
 * parse, and stop at the first step that fails. Encode and Decode must change together, since they
 * share the layout of text first and checksum block last. No state is kept between calls; the
 * caller supplies the cipher and the data.
 */
#include "core/services/THiscoreFile.h"

#include "core/foundation/Log.h"
#include "core/foundation/OsServices.h"
#include "core/foundation/StartUpProblems.h"
#include "core/foundation/TDataCipher.h"
#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/FilePaths.h"
#include "core/services/THiscoreXml.h"

#include <algorithm>

namespace Velt {

namespace {

const char kFileName[] = "user:hiscore.dat";
// Size of the checksum once encrypted: its 4 bytes must come out of the cipher as exactly 8,
// because Decode finds the block by counting back from the end of the file.
const std::size_t kChecksumBlockBytes = 8;
const std::size_t kChecksumBytes = 4;

std::vector<std::uint8_t> EncryptRaw(TDataCipher& cipher, const void* bytes, int size)
{
    // The first call, without a buffer, gives the output size, and the second writes the bytes.
    std::vector<std::uint8_t> out(std::size_t(cipher.Encrypt(bytes, size, nullptr, 0, false)));
    cipher.Encrypt(bytes, size, out.data(), int(out.size()), false);
    return out;
}

std::vector<std::uint8_t> DecryptRaw(TDataCipher& cipher, const std::uint8_t* bytes, std::size_t size)
{
    std::vector<std::uint8_t> out(std::size_t(cipher.Decrypt(bytes, int(size), nullptr, 0, false)));
    if (!out.empty())
        cipher.Decrypt(bytes, int(size), out.data(), int(out.size()), false);
    return out;
}

// Load treats these outcomes differently: a missing file is normal on a first run, while a folder
// or an oversized file has to be reported.
enum class ReadResult { kRead, kMissing, kFolder, kTooLarge };

ReadResult ReadWholeFile(std::vector<std::uint8_t>& bytes)
{
    TFile* file = OpenFile(kFileName, kFileRead);
    // A folder also fails to open as a file, so the path is looked at again to tell it from a
    // missing file.
    if (file == nullptr)
        return IsFolder(ResolveFilePath(kFileName, false)) ? ReadResult::kFolder : ReadResult::kMissing;
    SeekFile(file, 0, kSeekEnd);
    const long size = TellFile(file);
    SeekFile(file, 0, kSeekSet);
    // The limit is tested before the buffer is allocated. A negative size, meaning the position
    // could not be told, ends here too, as the cast would otherwise turn it into a huge count.
    if (size < 0 || std::size_t(size) > THiscoreFile::kMaxFileBytes) {
        CloseFile(file);
        return ReadResult::kTooLarge;
    }
    bytes.resize(std::size_t(size));
    const int read = size > 0 ? ReadFileData(file, bytes.data(), int(size)) : 0;
    // Shrinks the buffer to what was really read; a failed read gives an empty buffer, which Load
    // then refuses as too short.
    bytes.resize(std::size_t(std::max(read, 0)));
    CloseFile(file);
    return ReadResult::kRead;
}

} // namespace

// For the bytes 01 02 03 04 05 the fifth falls on accumulator 0 again, 01 ^ 05 = 04, and the
// result is 0x04030204. Zero bytes give 0.
std::uint32_t THiscoreFile::Checksum(const std::uint8_t* bytes, std::size_t size)
{
    std::uint8_t accumulator[kChecksumBytes] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < size; ++i)
        accumulator[i % kChecksumBytes] ^= bytes[i];
    return std::uint32_t(accumulator[0]) | std::uint32_t(accumulator[1]) << 8
        | std::uint32_t(accumulator[2]) << 16 | std::uint32_t(accumulator[3]) << 24;
}

std::vector<std::uint8_t> THiscoreFile::Encode(TDataCipher& cipher, const std::string& xmlText)
{
    std::vector<std::uint8_t> bytes = EncryptRaw(cipher, xmlText.c_str(), int(xmlText.size() + 1));
    // Taken over the encrypted bytes and before the block is appended, so that Decode can compare
    // it without decrypting the text.
    const std::uint32_t checksum = Checksum(bytes.data(), bytes.size());
    const std::uint8_t checksumBytes[kChecksumBytes] = {std::uint8_t(checksum), std::uint8_t(checksum >> 8),
        std::uint8_t(checksum >> 16), std::uint8_t(checksum >> 24)};
    const std::vector<std::uint8_t> block = EncryptRaw(cipher, checksumBytes, int(kChecksumBytes));
    bytes.insert(bytes.end(), block.begin(), block.end());
    return bytes;
}

bool THiscoreFile::Decode(TDataCipher& cipher, const std::vector<std::uint8_t>& bytes, std::string& xmlText)
{
    xmlText.clear();
    // A file of exactly 8 bytes would be a checksum block with no text, so it is refused as well.
    // A 24-byte file splits into 16 bytes of text and the block.
    if (bytes.size() <= kChecksumBlockBytes)
        return false;
    const std::size_t textBytes = bytes.size() - kChecksumBlockBytes;
    const std::vector<std::uint8_t> stored
        = DecryptRaw(cipher, bytes.data() + textBytes, kChecksumBlockBytes);
    if (stored.size() < kChecksumBytes)
        return false;
    const std::uint32_t storedChecksum = std::uint32_t(stored[0]) | std::uint32_t(stored[1]) << 8
        | std::uint32_t(stored[2]) << 16 | std::uint32_t(stored[3]) << 24;
    if (storedChecksum != Checksum(bytes.data(), textBytes))
        return false;
    const std::vector<std::uint8_t> text = DecryptRaw(cipher, bytes.data(), textBytes);
    const auto end = std::find(text.begin(), text.end(), std::uint8_t(0));
    xmlText.assign(text.begin(), end);
    return true;
}

bool THiscoreFile::Load(TDataCipher& cipher, HiscoreData& data)
{
    // Emptied before anything can fail, so a caller that goes on after false starts with no scores
    // instead of stale ones.
    data = HiscoreData();
    std::vector<std::uint8_t> bytes;
    const ReadResult read = ReadWholeFile(bytes);
    if (read == ReadResult::kMissing)
        return false;
    if (read == ReadResult::kFolder) {
        // Every score and medal of the run would be lost without a word: the player is told.
        ReportStartUpProblem(
            TString::Format("ERROR: score file %s is a folder, not a file; no high scores or "
                            "medals are loaded, and none can be saved",
                ResolveFilePath(kFileName, false)));
        return false;
    }
    if (read == ReadResult::kTooLarge) {
        LogMessage("HiScores: The score file is too large. Ignoring saved score data.");
        return false;
    }
    // Decode makes the same test, but doing it here gives a short file its own message instead of
    // the checksum one.
    if (bytes.size() <= kChecksumBlockBytes) {
        LogMessage("HiScores: The score file is too short. Ignoring saved score data.");
        return false;
    }
    std::string text;
    if (!Decode(cipher, bytes, text)) {
        LogMessage("HiScores: Checksum did not match! Ignoring saved score data.\n");
        return false;
    }
    std::string failure;
    if (!THiscoreXml::Read(text.data(), text.size(), data, failure)) {
        LogMessage(
            TString::Format("HiScores: The score data %s. Ignoring saved score data.", failure.c_str()));
        return false;
    }
    return true;
}

bool THiscoreFile::Save(TDataCipher& cipher, const HiscoreData& data)
{
    const TString path = ResolveFilePath(kFileName, false);
    // An empty path means the "user:" prefix led nowhere, so there is no place to write.
    if (path.IsEmpty()) {
        LogMessage("ERROR: HiScores: Scores not saved: there is no user folder.");
        return false;
    }
    const std::vector<std::uint8_t> bytes = Encode(cipher, THiscoreXml::Write(data));
    std::string reason;
    if (!Os::ReplaceFileContents(path.c_str(), bytes.data(), bytes.size(), &reason)) {
        LogMessage(
            TString::Format("ERROR: HiScores: Scores not saved to \"%s\": %s", path.c_str(), reason.c_str()));
        return false;
    }
    return true;
}

} // namespace Velt
