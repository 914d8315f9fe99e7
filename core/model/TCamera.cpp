/*
 * Marks a camera as loaded on construction, without a separate load.
 */
#include "core/model/TCamera.h"

namespace Velt {

VG_DEFINE_CLASS(TCamera, TAsset);

TCamera::TCamera(const TString& name) : m_name(name)
{
    SetLoadState(kLoaded);
}

} // namespace Velt
