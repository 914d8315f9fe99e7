#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"

#include <memory>

struct lua_State;

namespace Velt {
class TPrefsDB;
class TVgHiscores;
} // namespace Velt

// The game's persistent player data for the whole run: the preferences database (player
// profiles, their sound settings and saved games, the global full-screen preference) and
// the high-score and medal store, with the current game mode (0 or 1, not stored) and the
// auto-pause flag (off at start). It applies the current profile's sound levels to the
// sound groups (1000 effects, 1001 to 1003 music) and the full-screen preference to the
// display, and publishes 22 global Lua functions for the menu and dialog scripts.
//
// One instance, made by CreateGameApplication and deleted by DestroyGameApplication (the
// init and shutdown callbacks), reached through GetInstance. Its Lua functions stay in
// the state after it is gone; calling one then raises a Lua error instead of running, also
// when a later instance happens to live at the same address (each instance has a serial
// number of its own).
// Every preference write commits at once. The setting "encryptionkey" must be stored
// before construction. Main thread only.
class GameApplication final {
public:
    VG_DECLARE_ROOT_CLASS(GameApplication);

    // Binds the Lua functions into the state's main state (none for a null state), opens
    // the preferences writable and the score store with saving on, sets game mode 0 and
    // re-selects the stored current profile.
    explicit GameApplication(lua_State* luaState);
    ~GameApplication();
    GameApplication(const GameApplication&) = delete;
    GameApplication& operator=(const GameApplication&) = delete;

    static GameApplication* GetInstance();

    // ---- the Lua functions, in the order they are bound ----
    // Switches between full screen and window; stores "fullscreen" and answers true when
    // the switch worked, false (nothing stored) when it did not.
    bool ToggleFullScreen();
    // Flips "soundoff" of the current profile, sets the game state "mute" and the master
    // volume (silent while any game-state handler demands it).
    void ToggleSoundMute();
    // 0 or 1; other values are ignored.
    void SetCurrentGameMode(int mode);
    int GetNumUsers();
    // A new profile named name, with the sound settings of the profile that was current
    // (the global section's when there was none), becomes current.
    void CreateNewUser(const Velt::TString& name);
    // Ignored at or past the profile count; a negative index leaves no current profile.
    void SetCurrentUser(int index);
    void ChangeCurrentUserName(const Velt::TString& name);
    // Removes the profile and selects the one before it (the last one after removing 0).
    void DeleteUser(int index);
    // Case-sensitive unless the collation module replaces the string comparison.
    bool IsNameInUse(const Velt::TString& name);
    // Pops modal windows while the top one has a parent.
    void QuitToMainMenu();
    void LogHighScore(int score, bool medal1, bool medal2);
    int NumMedalsToSubmit();
    int NumEarnedMedals();
    Velt::TString GetMedalName(int index);
    // 0 for an index without a medal.
    int GetMedalType(int index);
    Velt::TString GetMedalGameMode(int index);
    Velt::TString GetMedalGameData(int index);
    Velt::TString GetVGGameModeName(int index);
    Velt::TString GetVGMedalName(int index);
    void EnableAutoPause();
    void DisableAutoPause();
    bool IsAutoPauseEnabled();

    // ---- for the game's native code ----
    // The profile's name as the name box takes names: one line of at most 16 characters,
    // without markup characters (a name edited by hand in the store is cut and cleaned).
    Velt::TString GetUserName(int index);
    Velt::TString GetCurrentUserName();
    // -1 when there is no current profile.
    int GetCurrentUserIndex();
    int GetCurrentGameMode() const { return m_gameMode; }
    // Sound levels of the current profile to groups 1000 to 1003, its mute to the game state
    // "mute" and the master volume.
    void ApplyUserSoundSettings();
    // 800 x 600, full screen as "fullscreen" says (default on), then the sound settings.
    void ApplyDisplaySettings();
    // Stores whether the game now runs full screen.
    void SaveFullScreenSetting();
    bool IsFullScreen();

    // Every frame, with the frame's game time: a save of the preferences that was refused (a
    // full disk) is tried again.
    void Update(float elapsedSeconds);

    Velt::TPrefsDB& GetPrefs() { return *m_prefs; }
    Velt::TVgHiscores& GetHiscores() { return *m_hiscores; }

    // Distinct for every instance made during the run.
    unsigned long long GetSerial() const { return m_serial; }

private:
    void BindLuaFunctions(lua_State* state);
    int GetStoredCurrentUser(int defaultIndex);

    std::unique_ptr<Velt::TPrefsDB> m_prefs;
    std::unique_ptr<Velt::TVgHiscores> m_hiscores;
    int m_gameMode = 0;
    bool m_autoPause = false;
    // The game time of the frames so far: the clock of the preferences' retries.
    double m_runSeconds = 0;
    unsigned long long m_serial = 0;
};

// Deletes the instance when there is one, then makes a new one bound into luaState.
GameApplication* CreateGameApplication(lua_State* luaState);
void DestroyGameApplication();
