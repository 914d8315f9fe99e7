#include "core/foundation/MachineId.h"

#include "core/foundation/Guid.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace Velt {

namespace {

const char* const kNetFolder = "/sys/class/net";

std::vector<std::string> ListAdapterNames()
{
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(kNetFolder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name[0] != '.' && name != "lo") {
            names.push_back(name);
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The adapter's six-byte hardware address; false when it has none or it is all zero.
bool ReadHardwareAddress(const std::string& adapter, unsigned char address[6])
{
    std::string path = std::string(kNetFolder) + "/" + adapter + "/address";
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return false;
    }
    unsigned int parts[6] = {};
    int count = std::fscanf(
        file, "%2x:%2x:%2x:%2x:%2x:%2x", &parts[0], &parts[1], &parts[2], &parts[3], &parts[4], &parts[5]);
    std::fclose(file);
    if (count != 6) {
        return false;
    }
    unsigned int any = 0;
    for (int i = 0; i < 6; ++i) {
        address[i] = static_cast<unsigned char>(parts[i]);
        any |= parts[i];
    }
    return any != 0;
}

} // namespace

TString MachineIdFromBytes(const unsigned char bytes[8])
{
    char text[17];
    for (int i = 0; i < 8; ++i) {
        text[2 * i] = static_cast<char>('A' + (bytes[i] >> 4));
        text[2 * i + 1] = static_cast<char>('a' + (bytes[i] & 0x0f));
    }
    text[16] = '\0';
    return TString(text);
}

TString MakeMachineId()
{
    unsigned char bytes[8] = {};
    for (const std::string& adapter : ListAdapterNames()) {
        if (ReadHardwareAddress(adapter, bytes)) {
            return MachineIdFromBytes(bytes);
        }
    }
    std::uint32_t guid[4] = {};
    CreateGuid(guid);
    std::memcpy(bytes, guid, sizeof(bytes));
    return MachineIdFromBytes(bytes);
}

} // namespace Velt
