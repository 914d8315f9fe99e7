// Reads arbitrary bytes as the score file: first as a whole encrypted file (checksum and
// decryption), then the bytes themselves as its decrypted XML text. Whatever reads must
// write back as text that reads again with the same records. (Texts need not come back byte
// for byte: TinyXML's escaping and its reading of malformed UTF-8 are not symmetric.)
#include "core/foundation/TDataCipher.h"
#include "core/services/THiscoreFile.h"
#include "core/services/THiscoreXml.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::size_t> Shape(const Velt::HiscoreData& data)
{
    std::vector<std::size_t> shape{data.users.size(), data.tables.size(), data.medals.size()};
    for (const auto& [mode, table] : data.tables)
        shape.push_back(table.GetRows().size());
    for (const auto& [player, medals] : data.medals)
        shape.push_back(medals.size());
    return shape;
}

void CheckRoundTrip(const char* text, std::size_t size)
{
    Velt::HiscoreData data;
    std::string failure;
    if (!Velt::THiscoreXml::Read(text, size, data, failure))
        return;
    const std::string written = Velt::THiscoreXml::Write(data);
    Velt::HiscoreData again;
    if (!Velt::THiscoreXml::Read(written.data(), written.size(), again, failure))
        std::abort();
    if (Shape(again) != Shape(data))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static Velt::TDataCipher cipher("FUZZKEY42");
    std::string text;
    if (Velt::THiscoreFile::Decode(cipher, std::vector<std::uint8_t>(data, data + size), text))
        CheckRoundTrip(text.data(), text.size());
    CheckRoundTrip(reinterpret_cast<const char*>(data), size);
    return 0;
}
