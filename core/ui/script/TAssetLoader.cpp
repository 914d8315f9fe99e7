/*
 * Runs a Lua asset list and loads the files it names. Load binds engine functions into a fresh
 * script, runs the support library and the list file, then calls the script's own global Load with
 * the named table. Those calls gather names in sorted sets, one for plain files and one used while
 * an atlas group is open; closing the group turns its set into an atlas, and Start loads the plain
 * set and keeps the assets. Options set for a name prefix are attached when a file is added, so
 * they must be set before it.
 */
#include "core/ui/script/TAssetLoader.h"

#include "core/foundation/Log.h"
#include "core/foundation/TMutex.h"
#include "core/foundation/TMutexLock.h"
#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/FileRegistry.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/atlas/TTextureAtlas.h"
#include "core/ui/script/AssetLoaderSupport.h"
#include "core/ui/script/LuaStateRecords.h"
#include "core/ui/script/TLuaBoundFunction.h"
#include "core/ui/script/TScript.h"

#include <lua.hpp>

#include <algorithm>
#include <cstring>

namespace Velt {

namespace {

bool BeginsWith(const TString& text, const TString& start)
{
    return std::strncmp(text.c_str(), start.c_str(), size_t(start.ByteLength())) == 0;
}

bool IsRegisteredName(const TString& name)
{
    // The lock is held until the lookup is done; only the yes or no leaves it, not the pointer
    // found.
    TMutexLock lock(GetFileRegistryMutex(), TMutex::kWaitForever);
    return GetFileRegistry().Find(name) != nullptr;
}

// Lua truth: a missing argument or nil is false, but the number 0 is true.
bool BooleanArgument(lua_State* state, int index)
{
    return lua_toboolean(state, index) != 0;
}

} // namespace

// The token's value is never read here; it is passed with each bound function because their
// lambdas capture this.
TAssetLoader::TAssetLoader() : m_alive(std::make_shared<const int>(0))
{}

TAssetLoader::~TAssetLoader() = default;

// True means that the file ran and, when a table is named, that this global is a table.
bool TAssetLoader::Load(const TString& scriptFile, const TString& tableName)
{
    TScript script;
    lua_State* state = script.GetLuaState();
    if (state == nullptr) {
        return false;
    }
    // The functions must be globals before the list file runs, since its top-level code may
    // already call them.
    BindFunctions(script);
    RunSupportLibrary(script);
    if (!script.RunScript(scriptFile)) {
        return false;
    }
    if (tableName.IsEmpty()) {
        return true;
    }
    int top = lua_gettop(state);
    // The function goes below its single argument, the order in which a Lua call expects them.
    PushRawGlobal(state, "Load");
    PushRawGlobal(state, tableName.c_str());
    if (!lua_istable(state, -1)) {
        lua_settop(state, top);
        return false;
    }
    script.RunFunction(1, 0);
    lua_settop(state, top);
    return true;
}

bool TAssetLoader::RunSupportLibrary(TScript& script)
{
    lua_State* state = script.GetLuaState();
    int length = 0;
    const char* source = AssetLoaderSupportSource(length);
    int top = lua_gettop(state);
    // Mode "t" accepts source text only, not bytecode. On failure an error message is left on the
    // stack, which the settop drops.
    if (luaL_loadbufferx(state, source, size_t(length), "assetloadersupport.lua", "t") != 0) {
        lua_settop(state, top);
        return false;
    }
    bool ran = script.RunFunction(0, 0) == 0;
    lua_settop(state, top);
    return ran;
}

void TAssetLoader::BindFunctions(TScript& script)
{
    lua_State* state = script.GetLuaState();
    TLuaBoundFunction::SetGlobal(state, "_AddFiles", m_alive, [this](lua_State* L) {
        AddFiles(TLuaBoundFunction::StringArgument(L, 1), BooleanArgument(L, 2), BooleanArgument(L, 3));
        lua_pushnumber(L, 0);
        return 1;
    });
    TLuaBoundFunction::SetGlobal(state, "SetFlags", m_alive, [this](lua_State* L) {
        SetFlags(TLuaBoundFunction::StringArgument(L, 1), TLuaBoundFunction::StringArgument(L, 2));
        return 0;
    });
    TLuaBoundFunction::SetGlobal(state, "Start", m_alive, [this](lua_State*) {
        Start();
        return 0;
    });
    TLuaBoundFunction::SetGlobal(state, "GetNextFile", m_alive, [this](lua_State* L) {
        TString next = GetNextFile(TLuaBoundFunction::StringArgument(L, 1),
            TLuaBoundFunction::StringArgument(L, 2), BooleanArgument(L, 3));
        // The end of the walk reaches the script as an empty string, which is true in Lua, so a
        // loop there has to compare with "".
        lua_pushlstring(L, next.c_str(), size_t(next.ByteLength()));
        return 1;
    });
    TLuaBoundFunction::SetGlobal(state, "_StartAtlas", m_alive, [this](lua_State* L) {
        StartAtlas(TLuaBoundFunction::StringArgument(L, 1));
        return 0;
    });
    TLuaBoundFunction::SetGlobal(state, "_EndAtlas", m_alive, [this](lua_State*) {
        EndAtlas();
        return 0;
    });
}

// One step of a walk: an empty previous starts it and an empty result ends it. With the mask
// "GFX/A.png" and "gfx/a.png" registered, the first call gives "gfx/a.png" and the next, given
// that name, gives an empty string.
TString TAssetLoader::GetNextFile(const TString& folder, const TString& previous, bool includeSubfolders)
{
    // The registry walk takes a folder: a mask naming one file gives that file.
    TString file = folder;
    file.MakeLower();
    if (previous.IsEmpty() && IsRegisteredName(file)) {
        return file;
    }
    TString name = previous == file ? TString() : previous;
    // The name is empty here although previous is not only when previous was the mask's single
    // file, so the walk is over; going on would start it afresh.
    if (name.IsEmpty() && !previous.IsEmpty()) {
        return TString();
    }
    if (!FindNextRegisteredFile(folder, name, includeSubfolders)) {
        return TString();
    }
    return name;
}

void TAssetLoader::AddFiles(const TString& mask, bool exclude, bool recursive)
{
    TFileSet& files = m_atlasDepth != 0 ? m_atlasFiles : m_mainFiles;
    // The walk goes on from the file's own name: going on from the decorated name would pass
    // over the names that sort between the two ("a.png-2.png" between "a.png" and "a.png?x").
    TString cursor;
    while (!(cursor = GetNextFile(mask, cursor, recursive)).IsEmpty()) {
        if (exclude) {
            files.erase(cursor);
        } else if (files.count(cursor) == 0) {
            // The options are fixed at this point; a later SetFlags does not change names already
            // in the set.
            files.insert(ApplyFlags(cursor));
        }
    }
}

// Setting the same prefix again replaces its options.
void TAssetLoader::SetFlags(const TString& prefix, const TString& options)
{
    m_flags[prefix] = options;
}

TString TAssetLoader::ApplyFlags(const TString& name) const
{
    // Every key the name begins with applies, the name itself included. Such keys sort at or
    // before the name, and a longer one after a shorter one, so walking down from the name
    // appends the more specific options first. The walk passes over the keys between that
    // are no prefix (a sibling folder's "gfx/a/" between "gfx/" and "gfx/b.png"): stopping
    // there would take the folder's options from the files that sort after a flagged
    // subfolder.
    TString decorated = name;
    // upper_bound gives the first key after the name, so the first step back lands on the name
    // itself if it is a key. Testing against begin before stepping also covers an empty map.
    for (auto it = m_flags.upper_bound(name); it != m_flags.begin();) {
        --it;
        if (BeginsWith(name, it->first)) {
            // With "gfx/" set to "a" and "gfx/ui/" to "b", "gfx/ui/x.png" becomes
            // "gfx/ui/x.png?b,a".
            decorated += decorated.FindChar('?') >= 0 ? "," : "?";
            decorated += it->second;
        }
    }
    return decorated;
}

// Groups nest by count and share one file set. The first name that is not empty wins: "" and then
// "ui" gives "ui", and a further inner name is ignored.
void TAssetLoader::StartAtlas(const TString& name)
{
    ++m_atlasDepth;
    if (!name.IsEmpty() && m_atlasName.IsEmpty()) {
        m_atlasName = name;
    }
}

// Only the call that brings the depth back to zero builds the atlas; after two StartAtlas calls
// the first EndAtlas just counts down.
void TAssetLoader::EndAtlas()
{
    if (--m_atlasDepth != 0) {
        return;
    }
    RemoveAnimationCoveredFiles(m_atlasFiles);
    if (m_atlasFiles.empty()) {
        return;
    }
    std::shared_ptr<TTextureAtlas> atlas = TTextureAtlas::Create(m_atlasName);
    m_atlases.push_back(atlas);
    for (const TString& file : m_atlasFiles) {
        atlas->AddFile(file);
    }
    m_atlasFiles.clear();
    atlas->Start(false);
    m_atlasName = TString();
}

void TAssetLoader::Start()
{
    if (m_atlasDepth != 0) {
        EndAtlas();
    }
    RemoveAnimationCoveredFiles(m_mainFiles);
    TAssetManager* manager = GetAssetManager();
    for (const TString& file : m_mainFiles) {
        std::shared_ptr<TAsset> asset = manager != nullptr ? manager->LoadAsset(file, false, false) : nullptr;
        // A failed file is logged and the rest still load; without a manager every file counts as
        // failed.
        if (asset == nullptr) {
            LogMessage(TString::Format("TAssetLoader Failed to load %s", file));
        } else if (std::find(m_loadedAssets.begin(), m_loadedAssets.end(), asset) == m_loadedAssets.end()) {
            // A list loaded again keeps each asset once.
            m_loadedAssets.push_back(asset);
        }
    }
    m_mainFiles.clear();
}

// An animation "gfx/hero.xml" drops the other names in the set that begin with "gfx/hero", such as
// "gfx/hero_01.png", and stays itself.
void TAssetLoader::RemoveAnimationCoveredFiles(TFileSet& files)
{
    // Names are copied first because the loop below erases from the set, possibly other animations
    // too.
    std::vector<TString> animations;
    for (const TString& file : files) {
        if (file.EndsWith(".xml")) {
            animations.push_back(file);
        }
    }
    for (const TString& animation : animations) {
        TString base(animation.c_str(), animation.ByteLength() - 4);
        // In sorted order the names sharing a prefix stand together right after it, so the loop
        // can stop at the first that differs.
        for (auto it = files.upper_bound(base); it != files.end() && BeginsWith(*it, base);) {
            it = *it == animation ? std::next(it) : files.erase(it);
        }
    }
}

} // namespace Velt
