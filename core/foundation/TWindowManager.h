#pragma once

namespace Velt {

class TWindowScript;

// The window manager: owner of the main script object and of the window tree. This is
// the part the platform needs (script, string-table flag, per-frame task passes); the
// window tree itself is not built yet, so Shutdown has no windows to destroy.
class TWindowManager {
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

private:
    TWindowScript* m_script = nullptr;
    bool m_stringTableLoaded = false;
};

// The platform facade's window manager, or null when there is no facade yet.
TWindowManager* GetWindowManager();

} // namespace Velt
