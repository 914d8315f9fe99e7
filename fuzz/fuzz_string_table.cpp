// Feeds arbitrary bytes to the string-file scanner, as given (plain, or packed when the
// fuzzer finds the "ZXML" header) and wrapped into a valid packed file, then looks up
// every label the scanner found that the Flash label collector reports.
#include "core/foundation/TStringTable.h"
#include "core/foundation/TVgVectorList.h"

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void LookUpFlashLabels(const Velt::TStringTable& table)
{
    TVgVectorList<Velt::TString> labels;
    table.CollectFlashLabels(labels);
    const Velt::TString args[3] = {"%FLASH_A%", "%%", "plain"};
    for (auto it = labels.Begin(); it != labels.End(); ++it) {
        const Velt::TString label = *it;
        Velt::TString out;
        table.LookupString(out, label, 3, args);
        table.LookupStringWithArgs(out, label, "1", "%x", "%FLASH_B%", "", "");
    }
}

std::string Pack(const std::uint8_t* data, std::size_t size)
{
    uLongf packedSize = compressBound(size);
    std::string stream(packedSize, '\0');
    if (compress(reinterpret_cast<Bytef*>(&stream[0]), &packedSize, data, size) != Z_OK)
        return std::string();
    stream.resize(packedSize);
    std::string file = "ZXML";
    for (std::uint32_t value : {std::uint32_t(packedSize), std::uint32_t(size)}) {
        for (int i = 0; i < 4; ++i)
            file += char((value >> (8 * i)) & 0xFF);
    }
    return file + stream;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Velt::TStringTable table;
    table.LoadStringTableData(data, size);
    LookUpFlashLabels(table);

    if (size > 0 && (data[0] & 1) != 0) {
        const std::string packed = Pack(data + 1, size - 1);
        Velt::TStringTable unpacked;
        unpacked.LoadStringTableData(packed.data(), packed.size());
        LookUpFlashLabels(unpacked);
    }
    return 0;
}
