#pragma once

#include "core/foundation/TWindowTreeOwner.h"

namespace Velt {

class TWindowScript;

// The window manager: owner of the main script object, of the string-table flag and of
// the per-frame passes. It holds no window tree, so Shutdown has no windows to destroy.
// The platform data object owns it; the engine reaches it through GetWindowManager.
// Main thread only.
class TWindowManager : public TWindowTreeOwner {
public:
    TWindowManager();
    TWindowManager(const TWindowManager&) = delete;
    TWindowManager& operator=(const TWindowManager&) = delete;
    // Deletes the main script object.
    virtual ~TWindowManager();

    // Takes ownership of the main script object (replacing and deleting an earlier one).
    void SetScript(TWindowScript* script);
    TWindowScript* GetScript() const;

    // Records that a string table is loaded; returns the previous value.
    bool SetStringTableFlag(bool loaded);

    // The per-frame passes: the platform's task list with phase 0 (update) and 1 (draw).
    void Update();
    void Draw();

    // Destroys every window.
    void Shutdown();

    // The window manager that the platform facade passes on (every data object of the
    // engine holds a TWindowManager).
    static TWindowManager& From(TWindowTreeOwner& owner);

private:
    TWindowScript* m_script = nullptr;
    bool m_stringTableLoaded = false;
};

// The platform facade's window manager; null when there is no facade or it has no data
// object.
TWindowManager* GetWindowManager();

} // namespace Velt
