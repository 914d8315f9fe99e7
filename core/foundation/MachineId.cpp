/*
 * Turns eight bytes into a 16-character identifier, taking them from a network hardware address
 * when there is one and otherwise from a small file of random bytes.
 */
#include "core/foundation/MachineId.h"

#include "core/foundation/OsServices.h"

#include <cstdio>
#include <string>

namespace Velt {

namespace {

const char* const kKeptIdFileName = "/machineid.dat";
const std::size_t kIdBytes = 8;

bool ReadKeptBytes(const std::string& path, unsigned char bytes[kIdBytes])
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    const bool whole = std::fread(bytes, 1, kIdBytes, file) == kIdBytes;
    std::fclose(file);
    return whole;
}

} // namespace

TString MachineIdFromBytes(const unsigned char bytes[8])
{
    char text[17];
    for (int i = 0; i < 8; ++i) {
        // Each half-byte picks one of 16 letters, upper case for the high half, lower case for the
        // low: 0x3f gives "Dp".
        text[2 * i] = static_cast<char>('A' + (bytes[i] >> 4));
        text[2 * i + 1] = static_cast<char>('a' + (bytes[i] & 0x0f));
    }
    text[16] = '\0';
    return TString(text);
}

TString MakeKeptMachineId(const TString& userFolder)
{
    unsigned char bytes[kIdBytes] = {};
    const std::string path = std::string(userFolder.c_str()) + kKeptIdFileName;
    // An empty folder is tested first, since the path would then lie at the file-system root.
    if (userFolder.IsEmpty() || !ReadKeptBytes(path, bytes)) {
        Os::FillRandomBytes(bytes, kIdBytes);
        if (!userFolder.IsEmpty()) {
            Os::ReplaceFileContents(path, bytes, kIdBytes);
        }
    }
    return MachineIdFromBytes(bytes);
}

TString MakeMachineId(const TString& userFolder)
{
    // A hardware address fills only six bytes; the zeros set here keep the last two constant, so
    // that text ends in "AaAa".
    unsigned char bytes[kIdBytes] = {};
    if (Os::FirstHardwareAddress(bytes)) {
        return MachineIdFromBytes(bytes);
    }
    return MakeKeptMachineId(userFolder);
}

} // namespace Velt
