/*
 * Compiles Lua script files into stripped bytecode and shares the result through the asset
 * manager. LoadScriptCode cuts the options from the name, looks for a registered asset and, if
 * there is none, has CompileStripped build the code in a Lua state that lives for that one call.
 * The creator registered for "lua" leads to the same function.
 */
#include "core/ui/script/TScriptCode.h"

#include "core/foundation/TFatalProblem.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/ui/script/LuaFileLoading.h"

#include <lua.hpp>

#include <utility>

namespace Velt {

VG_DEFINE_CLASS(TScriptCode, TAsset);

namespace {

// Compiles the file in state and dumps the function stripped. False with the error text.
bool CompileStripped(lua_State* state, const TString& fileName, std::string& bytecode, TString& errorText)
{
    // Only the string library is opened, since string.dump is all the compile needs; lua_pcall
    // turns an error raised while opening it into an error text.
    lua_pushcfunction(state, luaopen_string);
    lua_pushstring(state, LUA_STRLIBNAME);
    if (lua_pcall(state, 1, 1, 0) != 0) {
        errorText = lua_tostring(state, -1);
        return false;
    }
    lua_getfield(state, -1, "dump");
    // The chunk must land right above "dump" on the stack, as the first argument of the call
    // below.
    if (LoadSourceFile(state, fileName) != 0) {
        errorText = lua_tostring(state, -1);
        return false;
    }
    lua_pushboolean(state, 1); // strip
    if (lua_pcall(state, 2, 1, 0) != 0 || !lua_isstring(state, -1)) {
        errorText = lua_tostring(state, -1);
        return false;
    }
    size_t length = 0;
    const char* bytes = lua_tolstring(state, -1, &length);
    // Copied with its length, because bytecode may hold zero bytes and the string belongs to the
    // state, which the caller closes.
    bytecode.assign(bytes, length);
    return true;
}

TString CutOptions(const TString& fileName)
{
    int options = fileName.FindChar('?');
    return options >= 0 ? fileName.Mid(0, options) : fileName;
}

} // namespace

TScriptCode::TScriptCode(std::string bytecode) : m_bytecode(std::move(bytecode))
{
    SetLoadState(kLoaded);
}

void TScriptCode::RegisterAssetCreator()
{
    TAssetManager::RegisterCreator(
        "lua", [](const TString& name) -> std::shared_ptr<TAsset> { return LoadScriptCode(name); });
}

std::shared_ptr<TScriptCode> CastToScriptCode(const std::shared_ptr<TAsset>& asset)
{
    if (asset == nullptr || !asset->IsKindOf(&TScriptCode::ClassId)) {
        return nullptr;
    }
    return std::static_pointer_cast<TScriptCode>(asset);
}

std::shared_ptr<TScriptCode> LoadScriptCode(const TString& fileName, TString* errorText)
{
    if (fileName.IsEmpty()) {
        return nullptr;
    }
    TString name = CutOptions(fileName);
    TAssetManager* manager = GetAssetManager();
    if (manager != nullptr) {
        // An asset of another type under this name counts as not found, and the compile goes on.
        if (std::shared_ptr<TScriptCode> found = CastToScriptCode(manager->FindAsset(name))) {
            return found;
        }
    }

    lua_State* state = luaL_newstate();
    if (state == nullptr) {
        const TString work = TString::Format("compile %s", name);
        TFatalProblem::ReportMemoryShortage("%s", work.c_str());
        if (errorText != nullptr) {
            *errorText = "not enough memory to " + work;
        }
        return nullptr;
    }
    std::string bytecode;
    TString error;
    bool compiled = CompileStripped(state, name, bytecode, error);
    // Closed before the result is looked at, so that the failure path frees the state too.
    lua_close(state);
    if (!compiled) {
        if (errorText != nullptr) {
            *errorText = error;
        }
        return nullptr;
    }

    auto code = std::make_shared<TScriptCode>(std::move(bytecode));
    if (manager != nullptr) {
        manager->RegisterAsset(name, code, false);
    }
    return code;
}

} // namespace Velt
