#include "core/foundation/TScriptFunctionBinder.h"

namespace Velt {

TScriptFunctionBinder::~TScriptFunctionBinder() = default;

} // namespace Velt
