/*
 * Implements a script object that ignores its flags and returns a null binder.
 */
#include "core/foundation/TWindowScript.h"

namespace Velt {

TWindowScript::TWindowScript(int /*flags*/) {}

TWindowScript::~TWindowScript() = default;

TScriptBinder* TWindowScript::GetScriptBinder()
{
    return nullptr;
}

} // namespace Velt
