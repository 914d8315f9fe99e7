/*
 * Supplies the default PVR loader, which reads nothing: it logs both names and reports failure.
 */
#include "core/graphics/TTextureData.h"

#include "core/foundation/Log.h"

namespace Velt {

bool TTextureData::LoadPvr(const TString& file, const TString& mask)
{
    LogMessage(TString::Format(
        "PVR textures can not be loaded on devices other than iPhone. Color = %s\tAlpha = %s", file, mask));
    return false;
}

} // namespace Velt
