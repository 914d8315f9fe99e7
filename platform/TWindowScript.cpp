/*
 * Ignores its flags and answers null when asked for a binder.
 */
#include "platform/TWindowScript.h"

namespace Velt {

TWindowScript::TWindowScript(int /*flags*/)
{}

TWindowScript::~TWindowScript() = default;

TScriptFunctionBinder* TWindowScript::GetScriptBinder()
{
    return nullptr;
}

} // namespace Velt
