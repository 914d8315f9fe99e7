/*
 * Holds the binder's destructor and its two optional bindings, which drop the function they are
 * given.
 */
#include "core/foundation/TScriptFunctionBinder.h"

namespace Velt {

TScriptFunctionBinder::~TScriptFunctionBinder() = default;

void TScriptFunctionBinder::BindVoidFunction(const char* /*name*/, VoidFunction /*function*/)
{}

void TScriptFunctionBinder::BindNumberFunction(const char* /*name*/, NumberFunction /*function*/)
{}

} // namespace Velt
