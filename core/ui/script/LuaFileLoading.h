#pragma once

#include "core/foundation/TString.h"

#include <string>

struct lua_State;

namespace Velt {

// Lua's file loading over the engine's file layer (FileLayer.h), so that registry names,
// pack entries, memory files and "::" names all work and nothing else on disk is reached.
// Script files are Lua source only: a precompiled chunk in a file is refused, because
// malformed bytecode can crash the VM. Main thread only.

// The whole contents of a file of the file layer; false when it does not open.
bool ReadWholeFile(const TString& fileName, std::string& bytes);

// Compiles a script file as source text with the chunk name "@" + fileName. Pushes the
// compiled function (0) or an error message (a Lua error code; LUA_ERRFILE when the file
// does not open).
int LoadSourceFile(lua_State* state, const TString& fileName);

// Puts the engine's loaders into a state whose base and package libraries are open:
// loadfile and dofile over the file layer; load and loadstring for source text only;
// package.loaders holding the preload searcher and a searcher that walks package.path
// through the file layer; package.cpath empty and package.loadlib removed, so that
// scripts never load native code.
void InstallEngineFileLoading(lua_State* state);

} // namespace Velt
