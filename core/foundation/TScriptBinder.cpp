/*
 * Anchors the abstract script binder with its out-of-line virtual destructor.
 */
#include "core/foundation/TScriptBinder.h"

namespace Velt {

TScriptBinder::~TScriptBinder() = default;

} // namespace Velt
