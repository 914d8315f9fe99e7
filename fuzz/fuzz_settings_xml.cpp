// Feeds arbitrary bytes to the settings-document reader.
#include "core/foundation/SettingsFile.h"
#include "core/foundation/TSettings.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Velt::ApplySettingsXml(reinterpret_cast<const char*>(data), size);
    Velt::ClearSettings();
    return 0;
}
