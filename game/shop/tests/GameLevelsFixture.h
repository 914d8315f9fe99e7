#pragma once

// The game's own levels as the program plays them: the built program folder's assets (data
// files, string table, pictures, models, sounds, tutorials, level files) served from disk, a
// game object that read the level manifest, and a game mode started on one level of the
// manifest by its first tick, as the newspaper's start button starts it. The log is captured,
// so that a test sees every line the level's loading wrote.
//
// The manifest that parameterises the tests is read from the source assets, which the build
// copies into the program folder; a test filter on a level's name (level1, level7, ...) runs
// one level alone. Main thread only.

#include "ShopFixture.h"

#include "core/graphics/assets/TAssetManager.h"
#include "game/shop/mode/GameMode1.h"
#include "testing/ScopedWorkingFolder.h"

#include <memory>
#include <string>
#include <vector>

namespace ShopTest {

// A level of the manifest: its 0-based index and its file name.
struct ManifestLevel {
    int index = 0;
    std::string file;
};

// The levels the source assets' manifest lists, in order.
std::vector<ManifestLevel> ReadManifestLevels();

// The level's name in a test's name: its file name without the extension.
std::string LevelTestName(const ManifestLevel& level);

// Whether the newspaper opens the minigame platform for the 0-based level instead of a
// shop day: every fourth level but the last, and the one before the last.
bool IsMinigameLevel(int index);

class GameLevelsFixture : public ShopFixture {
protected:
    GameLevelsFixture();
    ~GameLevelsFixture() override;

    // A fresh game mode whose first tick starts the level (start mode 0 at that level, nothing
    // bought, tutorials on) with the log taken just before; the tick's dt is dtMs.
    GameMode1& StartLevel(const ManifestLevel& level, int dtMs);
    // The same on the game's record as it stands: a career's next day, with what the player
    // has bought and been given so far.
    GameMode1& ContinueWithLevel(const ManifestLevel& level, int dtMs);
    // Runs the game mode that many ticks of dtMs each, the clock moving with them.
    void Tick(int ticks, int dtMs);
    // The log lines written since the last call.
    std::vector<std::string> TakeLog() { return log.Take(); }
    // The level file's words as the level loader reads them, "Level_File" included.
    WordList LevelWords(const ManifestLevel& level) const;

    std::unique_ptr<GameMode1> mode;

private:
    void LoadDatabase();
    void LoadStringTable();

    VeltTest::ScopedWorkingFolder m_programFolder;
    // No loader thread: the pictures and models load on this thread when asked for.
    Velt::TAssetManager m_assets;
};

} // namespace ShopTest
