#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"

#include <memory>

namespace Velt {

// Plays one Flash movie over the game window for the window script's movie functions.
// This platform has no Flash player: IsFlashInstalled answers false, so Open fails at once
// and leaves the host as constructed (cursor untouched), IsPlaying is false and the movie
// variables read their defaults. Close still does its whole teardown (dialog-box mode
// off, the root window's colour over the screen, the cursor back to its saved state), so
// a script that closes a movie that never opened leaves the game as it was.
// BuildFlashVars makes the movie's localised texts from the string table. Main thread
// only; one movie at a time.
class TFlashHost {
public:
    VG_DECLARE_ROOT_CLASS(TFlashHost);

    explicit TFlashHost(const TString& movieName);
    TFlashHost(const TFlashHost&) = delete;
    TFlashHost& operator=(const TFlashHost&) = delete;
    // Close, then frees the state.
    virtual ~TFlashHost();

    // Starts the movie; false (nothing changed) when it cannot be played.
    bool Open(bool loop, bool passTexts, bool modal);
    // Safe to call more than once, and on a host that never opened.
    void Close();
    bool IsPlaying();
    bool IsReady() const { return true; }
    bool SetVariable(const TString& name, const TString& value);
    // The default when the movie gives no value (or "undefined").
    TString GetVariable(const TString& name, const TString& defaultValue);
    // The player's major version; 0 when unknown.
    int GetFlashVersion();
    static bool IsFlashInstalled();
    // "&"-joined name=value pairs of the string table's Flash labels, in the table's
    // order: "FLASH_NAME" gives NAME=, "flashNN_NN" keeps its whole label; each value is
    // the label's text, percent-encoded.
    static TString BuildFlashVars();

    const TString& GetMovieName() const { return m_movieName; }

private:
    struct TState;

    TString m_movieName;
    std::unique_ptr<TState> m_state;
};

} // namespace Velt
