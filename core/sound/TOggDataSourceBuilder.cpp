/*
 * Opens an Ogg source and decides whether it is wrapped in a fully decoded TMemDataSource or
 * handed out as it is.
 */
#include "core/sound/TOggDataSourceBuilder.h"

#include "core/foundation/TSettings.h"
#include "core/sound/TMemDataSource.h"
#include "core/sound/TOggDataSource.h"

namespace Velt {

void TOggDataSourceBuilder::Create(
    std::shared_ptr<TSoundDataSource>& result, const TString& path, bool streaming)
{
    auto source = std::make_shared<TOggDataSource>();
    if (!source->Open(path, streaming)) {
        result.reset();
        return;
    }
    // A length of 0, as from an unknown total, also counts as short.
    const bool decodeNow = !streaming
        && (source->GetLength() < kDecodeBelowSeconds || IsSettingEnabled("keepogguncompressed"));
    if (decodeNow) {
        result = std::make_shared<TMemDataSource>(source);
    } else {
        result = source;
    }
}

} // namespace Velt
