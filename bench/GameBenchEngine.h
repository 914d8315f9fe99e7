#pragma once

// The engine under the game, for the benchmarks that play it from its generated sample
// assets: the game's folder as the working folder, so that the platform registers its
// "assets" folder as the file source; the engine on the recording device over the caller's
// platform data object, with the whole engine's neighbours (texture, sound and container
// asset creators); the process's asset manager, made before the platform, with the game's
// loader thread running; and the game object with what its loading screen loads (the preload
// list, into the game's asset map) and its database (string table and level lists), every
// queued load finished. Pictures asked for later load on the loader thread as in the game. The
// recording device only counts draws and keeps no vertices of lines.
//
// The platform takes the data object and deletes it with itself; the caller may keep a
// pointer to it (a clock to step, a random sequence to seed) for this object's life. Every
// piece is taken down in reverse order, the container asset creators unregistered. One per
// process at a time; main thread only.

#include "core/graphics/assets/TAssetManager.h"
#include "game/framework/tests/EngineOnRecordingDevice.h"
#include "platform/TEngineNeighbours.h"
#include "testing/ScopedWorkingFolder.h"

#include <memory>

namespace Velt {
class TPlatformDataInterface;
}

class GameBase;

class GameBenchEngine {
public:
    explicit GameBenchEngine(Velt::TPlatformDataInterface* platformData);
    ~GameBenchEngine();

    GameBenchEngine(const GameBenchEngine&) = delete;
    GameBenchEngine& operator=(const GameBenchEngine&) = delete;

    GameBase& Game() { return *m_game; }

private:
    // In this order: the platform builds the file registry from the working folder, and the
    // first asset manager made is the one the engine uses.
    VeltTest::ScopedWorkingFolder m_workingFolder;
    Velt::TEngineNeighbours m_neighbours;
    Velt::TAssetManager m_assets;
    GameTest::EngineOnRecordingDevice m_engine;
    std::unique_ptr<GameBase> m_game;
};
