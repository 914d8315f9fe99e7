#pragma once

#include "core/foundation/TString.h"

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Velt {

class TAsset;
class TScript;
class TTextureAtlas;

// Preloads a list of asset files described by a Lua script and keeps them alive until the
// loader is destroyed. The script names a table of file masks ("images/*", "-images/old",
// nested tables and AsAtlas groups); the support library (assetloadersupport.lua) walks it
// and calls back into the loader, which enumerates the matching names of the file registry,
// decorates them with per-prefix options (SetFlags) and collects them. Start hands every
// collected file to the asset manager (queued, not awaited) and every atlas group to a
// texture atlas.
//
// The loader's Lua functions ("_AddFiles", "SetFlags", "Start", "GetNextFile",
// "_StartAtlas", "_EndAtlas") are globals of the script that Load makes for the duration
// of the call; they never outlive the loader. Failures: a file that the asset manager
// cannot load is logged ("TAssetLoader Failed to load %s") and skipped. Main thread only.
class TAssetLoader {
public:
    TAssetLoader();
    virtual ~TAssetLoader();

    TAssetLoader(const TAssetLoader&) = delete;
    TAssetLoader& operator=(const TAssetLoader&) = delete;

    // Runs scriptFile in a script of its own with the loader's functions and the support
    // library, then, when tableName is not empty, the library's Load with the global table
    // of that name. False when the file does not run or tableName names no table.
    bool Load(const TString& scriptFile, const TString& tableName);
    // Closes an open atlas group, then loads the collected main files.
    void Start();

    // The next registered file name after previous under folder, or empty. A folder text
    // that is itself a registered file gives that file first.
    virtual TString GetNextFile(const TString& folder, const TString& previous, bool includeSubfolders);
    // Adds (or, with exclude, removes) the files that mask enumerates to the atlas group
    // being collected, or else to the main files.
    void AddFiles(const TString& mask, bool exclude, bool recursive);
    // Options appended to every file added later whose name begins with prefix (a file
    // that several prefixes match gets the longest one's options first, joined by ",").
    void SetFlags(const TString& prefix, const TString& options);
    // Opens an atlas group; the first non-empty name since the last atlas was made names it.
    void StartAtlas(const TString& name);
    // Closes a group; closing the outermost makes the atlas when it received files and starts
    // it without waiting: its pages are packed on the background loader.
    void EndAtlas();

    const std::vector<std::shared_ptr<TAsset>>& GetLoadedAssets() const { return m_loadedAssets; }
    const std::vector<std::shared_ptr<TTextureAtlas>>& GetAtlases() const { return m_atlases; }

private:
    using TFileSet = std::set<TString>;

    void BindFunctions(TScript& script);
    bool RunSupportLibrary(TScript& script);
    TString ApplyFlags(const TString& name) const;
    static void RemoveAnimationCoveredFiles(TFileSet& files);

    std::map<TString, TString> m_flags;
    TFileSet m_mainFiles;
    TFileSet m_atlasFiles;
    int m_atlasDepth = 0;
    TString m_atlasName;
    std::vector<std::shared_ptr<TAsset>> m_loadedAssets;
    std::vector<std::shared_ptr<TTextureAtlas>> m_atlases;
    // The guard of the Lua functions bound to this loader.
    std::shared_ptr<const int> m_alive;
};

} // namespace Velt
