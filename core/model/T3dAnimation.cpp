/*
 * Defines the class identity of T3dAnimation, with TAnimation as its base.
 */
#include "core/model/T3dAnimation.h"

namespace Velt {

VG_DEFINE_CLASS(T3dAnimation, TAnimation);

} // namespace Velt
