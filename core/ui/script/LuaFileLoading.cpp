#include "core/ui/script/LuaFileLoading.h"

#include "core/foundation/files/FileLayer.h"
#include "core/ui/script/LuaStateRecords.h"

#include <lua.hpp>

#include <climits>

namespace Velt {

namespace {

// The Lua half: dofile through our loadfile (so that the chunk may yield), and load and
// loadstring limited to source text.
const char kLoaderWrappers[] = R"lua(
local rawload = load
load = function(chunk, chunkname, mode, env) return rawload(chunk, chunkname, "t", env) end
loadstring = function(text, chunkname) return rawload(text, chunkname, "t") end
dofile = function(fileName)
    local chunk, message = loadfile(fileName)
    if not chunk then error(message, 2) end
    return chunk()
end
)lua";

// loadfile (fileName): the compiled chunk, or nil and the error message.
int LoadFileFunction(lua_State* state)
{
    const char* fileName = luaL_checkstring(state, 1);
    if (LoadSourceFile(state, fileName) == 0) {
        return 1;
    }
    lua_pushnil(state);
    lua_insert(state, -2);
    return 2;
}

// The module name with "." as "/" put in place of every "?" of one path template.
TString ExpandTemplate(const char* start, const char* end, const TString& module)
{
    TString path;
    for (const char* at = start; at != end; ++at) {
        if (*at == '?') {
            path += module;
        } else {
            path.Append(at, 1);
        }
    }
    return path;
}

// Looks the module up along package.path. Pushes the compiled chunk (true), or the error
// of a file that exists and does not compile, or the list of the files tried (false: no
// file exists, or one failed, as failed tells).
bool FindModule(lua_State* state, const TString& moduleName, bool& failed)
{
    TString module = moduleName;
    module.Replace(".", "/");
    PushRawGlobal(state, "package");
    const char* path = nullptr;
    if (lua_istable(state, -1)) {
        lua_getfield(state, -1, "path");
        path = lua_tostring(state, -1);
    }
    TString tried;
    for (const char* start = path != nullptr ? path : ""; *start != '\0';) {
        const char* end = start;
        while (*end != '\0' && *end != ';') {
            ++end;
        }
        if (end != start) {
            TString fileName = ExpandTemplate(start, end, module);
            if (FileExists(fileName)) {
                failed = LoadSourceFile(state, fileName) != 0;
                if (failed) {
                    lua_pushfstring(state, "error loading module '%s' from file '%s':\n\t%s",
                        moduleName.c_str(), fileName.c_str(), lua_tostring(state, -1));
                }
                return !failed;
            }
            tried += TString("\n\tno file '") + fileName + "'";
        }
        start = *end == ';' ? end + 1 : end;
    }
    lua_pushstring(state, tried.c_str());
    return false;
}

// The searcher of package.loaders.
int SearchPackagePath(lua_State* state)
{
    bool failed = false;
    FindModule(state, luaL_checkstring(state, 1), failed);
    if (failed) {
        return lua_error(state);
    }
    return 1;
}

// Pushes table[name] of the table at index (negative, below the pushed name) without
// metamethods.
void PushRawField(lua_State* state, int index, const char* name)
{
    lua_pushstring(state, name);
    lua_rawget(state, index - 1);
}

// Pops the value on the stack top into table[name] of the table at index (negative, below
// the value) without metamethods.
void SetRawField(lua_State* state, int index, const char* name)
{
    lua_pushstring(state, name);
    lua_insert(state, -2);
    lua_rawset(state, index - 1);
}

// Raw: a metamethod that a script set on the package table never runs from here.
void ReplacePackageFields(lua_State* state)
{
    PushRawGlobal(state, "package");
    if (!lua_istable(state, -1)) {
        lua_pop(state, 1);
        return;
    }
    PushRawField(state, -1, "loaders");
    lua_newtable(state);
    if (lua_istable(state, -2)) {
        lua_rawgeti(state, -2, 1); // the preload searcher
        lua_rawseti(state, -2, 1);
    }
    lua_pushcfunction(state, SearchPackagePath);
    lua_rawseti(state, -2, int(lua_objlen(state, -2)) + 1);
    SetRawField(state, -3, "loaders");
    lua_pop(state, 1);
    lua_pushstring(state, "");
    SetRawField(state, -2, "cpath");
    lua_pushnil(state);
    SetRawField(state, -2, "loadlib");
    lua_pop(state, 1);
}

} // namespace

bool ReadWholeFile(const TString& fileName, std::string& bytes)
{
    TFile* file = OpenFile(fileName, kFileRead);
    if (file == nullptr) {
        return false;
    }
    long size = file->GetSize();
    bytes.assign(size > 0 && size < INT_MAX ? std::size_t(size) : 0, '\0');
    int read = bytes.empty() ? 0 : ReadFileData(file, &bytes[0], int(bytes.size()));
    bytes.resize(read > 0 ? std::size_t(read) : 0);
    CloseFile(file);
    return true;
}

int LoadSourceFile(lua_State* state, const TString& fileName)
{
    std::string source;
    if (!ReadWholeFile(fileName, source)) {
        lua_pushfstring(state, "cannot open %s", fileName.c_str());
        return LUA_ERRFILE;
    }
    TString chunkName = TString("@") + fileName;
    return luaL_loadbufferx(state, source.data(), source.size(), chunkName.c_str(), "t");
}

void InstallEngineFileLoading(lua_State* state)
{
    lua_pushcfunction(state, LoadFileFunction);
    SetRawGlobal(state, "loadfile");
    int top = lua_gettop(state);
    if (luaL_loadbuffer(state, kLoaderWrappers, sizeof(kLoaderWrappers) - 1, "=loaders") == 0) {
        lua_pcall(state, 0, 0, 0);
    }
    lua_settop(state, top);
    ReplacePackageFields(state);
}

} // namespace Velt
