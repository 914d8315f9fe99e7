#pragma once

#include "core/foundation/TString.h"

// Lua text for the window script that runs a call as the script's waiting thread: inside the
// thread already running when there is one (a dialog opened from a script), else as a new
// one (a chunk that returns a function starts a thread of its own: a dialog opened from a
// click, a tick or a lost focus). A dialog opened so can wait for its answer either way.
Velt::TString InScriptThread(const Velt::TString& call);

// InScriptThread of DoModal on the dialog script; the path is not escaped, so it must be one
// of the game's own script names.
Velt::TString OpenDialogInScriptThread(const char* scriptPath);
