// Reads arbitrary bytes as a data-object file listed by the database's manifest. Loading
// must end (one file per call, the pending list empty afterwards) and every object found
// must answer its accessors, whatever the words held.
#include "core/foundation/files/FileLayer.h"
#include "game/framework/app/Database.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

const char kManifest[] = "fuzz.dat";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 1 << 20) {
        return 0;
    }
    Velt::RegisterMemoryFile("database/manifest.dat", kManifest, int(sizeof(kManifest) - 1));
    Velt::RegisterMemoryFile("database/fuzz.dat", data, int(size));
    {
        Database database;
        database.ReadManifest();
        if (!database.HasFilesToLoad()) {
            std::abort();
        }
        database.LoadFile();
        if (database.HasFilesToLoad()) {
            std::abort();
        }
        for (const char* name : {"A", "New_DataObject", "int", "end_object"}) {
            if (std::shared_ptr<DataObject> object = database.GetObject(name)) {
                object->GetInt("x");
                object->GetString("x");
                object->GetRect("x");
                object->HasValue("");
            }
        }
    }
    Velt::RegisterMemoryFile("database/fuzz.dat", nullptr, 0);
    Velt::RegisterMemoryFile("database/manifest.dat", nullptr, 0);
    return 0;
}
