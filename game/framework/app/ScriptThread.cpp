/*
 * Builds Lua source by pasting text into templates; the call becomes the body of Run unchanged, so
 * it must be complete Lua statements.
 */
#include "game/framework/app/ScriptThread.h"

using namespace Velt;

TString InScriptThread(const TString& call)
{
    return TString::Format(
        "local function Run() %s end if coroutine.running() then Run() else return Run end", call);
}

TString OpenDialogInScriptThread(const char* scriptPath)
{
    return InScriptThread(TString::Format("DoModal('%s')", scriptPath));
}
