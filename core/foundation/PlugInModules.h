#pragma once

namespace Velt {

// Loads the game-state plug-in modules: every top-level name of the file registry that
// ends in ".vgmod" and lies in the program's asset folder (names of the user and common
// folders are passed over, as is "vistrel.vgmod", which the setting "vistrel" stands for).
// Each module that loads is registered with the game-state registry. Returns how many.
int LoadPlugInModules();

// Offers the optional test-harness module "vgHarness.so" of the program's own folder the
// address of the command-line pointer (its export "TestHook"), so that it may replace the
// command line. The module stays loaded. False when there is no module or no export.
bool CallTestHarnessHook(const char** commandLine);

} // namespace Velt
