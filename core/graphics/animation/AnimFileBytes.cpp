/*
 * Sizes the buffer from the open file, fills it with a single read and closes the file on success
 * and failure alike.
 */
#include "core/graphics/animation/AnimFileBytes.h"

#include "core/foundation/files/FileLayer.h"

#include <climits>

namespace Velt {

bool ReadAnimFileBytes(const TString& path, std::string& bytes)
{
    bytes.clear();
    TFile* file = OpenFile(path, kFileRead);
    if (file == nullptr)
        return false;
    const long size = file->GetSize();
    // Read takes its count as an int, so larger sizes are refused; an empty file succeeds without
    // a read.
    bool complete = size >= 0 && size <= INT_MAX;
    if (complete && size > 0) {
        bytes.resize(static_cast<std::size_t>(size));
        complete = file->Read(&bytes[0], static_cast<int>(size)) == static_cast<int>(size);
    }
    CloseFile(file);
    if (!complete)
        bytes.clear();
    return complete;
}

} // namespace Velt
