// The usage server's post settings ("user:postsettings.xml"), parsed as the exit report
// reads them, for a date before, on and after any stored one.
#include "core/foundation/TXmlDocumentReader.h"
#include "platform/http/ExitMetrics.h"

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TiXmlDocument document;
    if (Velt::TXmlDocumentReader::ParseXmlDocument(
            reinterpret_cast<const char*>(data), size, 64 * 1024, "postsettings.xml", document)) {
        for (int today : {0, 20261212, 99991231}) {
            Velt::PostSettingsSwitchOff(document, today);
        }
    }
    return 0;
}
