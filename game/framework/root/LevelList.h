#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"
#include "game/framework/app/WordList.h"

#include <vector>

class GameProgress;
class ShopLevelLoader;

// The game's levels in order, as "levels/manifest.dat" names them (white-space separated
// file names, nothing else), and the start of a level by its 0-based index. Each
// difficulty keeps its own copy of every level file, at "levels/" + the difficulty's path
// label + the name; a level file begins with the word "Level_File".
//
// A missing manifest leaves the list as it was. A level that cannot start (index outside
// the list, missing or empty file, another first word) leaves the progress record and the
// game mode untouched and logs one "Warning:" line naming the level (from 1) and the reason.
// Main thread only.
class LevelList final {
public:
    VG_DECLARE_ROOT_CLASS(LevelList);

    static constexpr const char* kManifest = "levels/manifest.dat";
    static constexpr const char* kFolder = "levels/";
    static constexpr const char* kFileKeyword = "Level_File";

    // Replaces the list with the words of the manifest; nothing when it does not exist.
    void ReadLevelManifest();

    // Starts level: clears the level's cash, stores replay and the level as the one being
    // played, then hands the file's remaining words to loader (when there is one). False,
    // with nothing changed, when the level cannot start.
    bool LoadLevel(int level, bool replay, GameProgress& progress, ShopLevelLoader* loader) const;

    // The words of level's file after "Level_File", without starting it; false, quietly,
    // when the level cannot start.
    bool ReadLevelWords(int level, const GameProgress& progress, WordList& words) const;

    // The level file names, level i at index i.
    const std::vector<Velt::TString>& GetLevelFiles() const { return m_levelFiles; }

private:
    // Reads the level file's words; the reason it cannot start a level ("is missing", ...),
    // or null when its first word is "Level_File".
    static const char* ReadLevelFile(const Velt::TString& path, WordList& words);

    std::vector<Velt::TString> m_levelFiles;
};
