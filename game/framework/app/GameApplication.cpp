/*
 * Ties the stored player profiles and scores to sound, display and game state. Profile data sits
 * in m_prefs in sections chosen by profile index, with shared values under kGlobal; the global
 * "curuser" names the current profile and is read from the store each time instead of being kept
 * in a member. SetCurrentUser is the path by which a profile takes effect: it writes "curuser",
 * passes the player's name to the score store and applies the sound levels. Both stores must be
 * open before it runs, which sets the order in the constructor.
 */
#include "game/framework/app/GameApplication.h"

#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/services/TPrefsDB.h"
#include "core/services/TVgHiscores.h"
#include "core/sound/TSoundManager.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TTextEdit.h"
#include "core/ui/TWindowManager.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(GameApplication);

namespace {

constexpr int kGlobal = TPrefsDB::kGlobalPrefs;
constexpr int kDefaultLevel = 750;
constexpr float kLevelScale = 1000.0f;
constexpr int kEffectsGroup = 1000;
constexpr int kFirstMusicGroup = 1001;
constexpr int kLastMusicGroup = 1003;
constexpr int kDisplayWidth = 800;
constexpr int kDisplayHeight = 600;
constexpr int kGameModeCount = 2;
const char* const kGameModeNames[kGameModeCount] = {"gamemode1", "gamemode2"};
const char* const kMedalNames[kGameModeCount] = {"medal1", "medal2"};
// The game data recorded with every medal the game awards.
const char kMedalGameData[] = "12345";
// The name box's own rules ("scripts/entername.lua": its field's length and ignore list).
constexpr int kNameLength = 16;

GameApplication* g_application = nullptr;

// Serves both name tables, as both have kGameModeCount entries. Indexes can come from scripts, so
// one outside 0 and 1 gives an empty text instead of a read past the array.
TString NameFromTable(const char* const* names, int index)
{
    return index >= 0 && index < kGameModeCount ? TString(names[index]) : TString("");
}

void SetVolume(int group, float volume)
{
    if (TSoundManager* sound = TSoundManager::GetInstance()) {
        sound->SetGroupVolume(group, volume);
    }
}

void SetMasterVolume(float volume)
{
    if (TSoundManager* sound = TSoundManager::GetInstance()) {
        sound->SetMasterVolume(volume);
    }
}

} // namespace

GameApplication::GameApplication(lua_State* luaState)
{
    static unsigned long long s_lastSerial = 0;
    m_serial = ++s_lastSerial;
    BindLuaFunctions(luaState);
    m_prefs = std::make_unique<TPrefsDB>(true);
    m_hiscores = std::make_unique<TVgHiscores>(true);
    m_gameMode = 0;
    m_hiscores->SetContextString(TVgHiscores::kGameMode, kGameModeNames[0]);
    // The instance is published before the profile is selected: nothing the selection
    // calls looks for it, but a script run from here on may.
    g_application = this;
    // When no profile was ever stored the index is -1: it passes the upper bound check, is written
    // as "curuser", and neither a player name nor sound levels are set.
    SetCurrentUser(GetStoredCurrentUser(-1));
}

GameApplication::~GameApplication()
{
    // Cleared in the body, before the members are destroyed, so nothing that runs while the stores
    // close can reach this object through GetInstance.
    if (g_application == this) {
        g_application = nullptr;
    }
}

GameApplication* GameApplication::GetInstance()
{
    return g_application;
}

int GameApplication::GetStoredCurrentUser(int defaultIndex)
{
    return m_prefs->GetInt("curuser", defaultIndex, kGlobal);
}

bool GameApplication::ToggleFullScreen()
{
    TPlatform* platform = TPlatform::GetInstance();
    if (platform == nullptr) {
        return false;
    }
    const bool goFullScreen = !platform->IsFullScreen();
    if (!platform->SetFullScreen(goFullScreen)) {
        return false;
    }
    m_prefs->SetInt("fullscreen", goFullScreen ? 1 : 0, kGlobal, true);
    return true;
}

void GameApplication::ToggleSoundMute()
{
    const int user = GetStoredCurrentUser(-1);
    // Turns 0 into 1, since (0 + 1) % 2 is 1, and 1 into 0, since (1 + 1) % 2 is 0.
    const int muted = (m_prefs->GetInt("soundoff", 0, user) + 1) % 2;
    if (TGameState* state = TGameState::Instance()) {
        state->SetStateInt("mute", muted);
    }
    m_prefs->SetInt("soundoff", muted, user, true);
    // The volume follows QueryMuteGame rather than the flag just stored, so the game can stay
    // silent although the profile has been unmuted.
    SetMasterVolume(QueryMuteGame() ? 0.0f : 1.0f);
}

void GameApplication::SetCurrentGameMode(int mode)
{
    if (mode < 0 || mode >= kGameModeCount) {
        return;
    }
    m_gameMode = mode;
    m_hiscores->SetContextString(TVgHiscores::kGameMode, kGameModeNames[mode]);
}

int GameApplication::GetNumUsers()
{
    return m_prefs->GetUserCount();
}

void GameApplication::CreateNewUser(const TString& name)
{
    // Profiles are numbered from 0, so the count is the next free index: with profiles 0 and 1 the
    // new one is 2. SetCurrentUser ignores an index at or past the count, so the call at the end
    // relies on the writes here having added the profile.
    const int index = m_prefs->GetUserCount();
    m_prefs->SetString("name", name, index, true);
    // Read before SetCurrentUser moves "curuser"; afterwards the new profile would copy its sound
    // settings from itself.
    const int current = GetStoredCurrentUser(-1);
    const int soundLevel = m_prefs->GetInt("soundlevel", kDefaultLevel, current);
    const int musicLevel = m_prefs->GetInt("musiclevel", kDefaultLevel, current);
    const int soundOff = m_prefs->GetInt("soundoff", 0, current);
    m_prefs->SetInt("soundlevel", soundLevel, index, true);
    m_prefs->SetInt("musiclevel", musicLevel, index, true);
    m_prefs->SetInt("soundoff", soundOff, index, true);
    SetCurrentUser(index);
}

void GameApplication::SetCurrentUser(int index)
{
    if (index >= m_prefs->GetUserCount()) {
        return;
    }
    // Must come before the sound settings are applied, because ApplyUserSoundSettings reads the
    // profile index back from the store.
    m_prefs->SetInt("curuser", index, kGlobal, true);
    // A negative index stops here, so the previous player's name in the score store and the
    // volumes stay as they were.
    if (index >= 0) {
        m_hiscores->SetContextString(TVgHiscores::kPlayerName, GetUserName(index));
        ApplyUserSoundSettings();
    }
}

void GameApplication::ChangeCurrentUserName(const TString& name)
{
    m_prefs->SetString("name", name, GetStoredCurrentUser(0), true);
}

void GameApplication::DeleteUser(int index)
{
    m_prefs->DeleteUser(index);
    // Removing 2 selects 1. Removing 0 gives -1, which is replaced by the last index counted after
    // the removal: 1 when two profiles remain, and -1, no current profile, when none do.
    int next = index - 1;
    if (next < 0) {
        next = m_prefs->GetUserCount() - 1;
    }
    SetCurrentUser(next);
}

bool GameApplication::IsNameInUse(const TString& name)
{
    const int count = m_prefs->GetUserCount();
    for (int index = 0; index < count; ++index) {
        // Compares names as GetUserName cleans them, so a stored name that differs only in what
        // the cleaning removes counts as in use.
        if (GetUserName(index) == name) {
            return true;
        }
    }
    return false;
}

void GameApplication::QuitToMainMenu()
{
    TWindowManager* manager = GetWindowManager();
    if (manager == nullptr) {
        return;
    }
    // The top is fetched anew after each pop, since the pop changes it. A window without a parent
    // is never popped and ends the loop.
    for (TModalWindow* top = manager->GetTopModal(); top != nullptr && top->GetParent() != nullptr;
         top = manager->GetTopModal()) {
        // Kept for comparison only and never followed afterwards, so it does not matter whether
        // the pop destroyed the window.
        const TModalWindow* before = top;
        manager->DoPopModal(top->GetIdText());
        // A modal that did not leave the stack would be met again and again.
        if (manager->GetTopModal() == before) {
            return;
        }
    }
}

void GameApplication::LogHighScore(int score, bool medal1, bool medal2)
{
    // The player and mode names reach the score store beforehand as context strings, through
    // SetCurrentUser and SetCurrentGameMode, so a change of either has to precede the score it is
    // meant for.
    m_hiscores->AddScore(score, m_gameMode != 1, TString(""));
    if (medal1) {
        m_hiscores->AwardMedal(kMedalNames[0], 0, kMedalGameData);
    }
    if (medal2) {
        m_hiscores->AwardMedal(kMedalNames[1], 1, kMedalGameData);
    }
    if (TGameState* state = TGameState::Instance()) {
        state->SetStateInt("LastGameHiScore", score);
    }
}

int GameApplication::NumMedalsToSubmit()
{
    return m_hiscores->GetUnsubmittedMedalCount();
}

int GameApplication::NumEarnedMedals()
{
    return m_hiscores->GetMedalCount();
}

// Asks for one part of the medal and uses it only when GetMedal answers true, so an index without
// a medal gives an empty text. The three getters that follow work the same way for the other
// parts.
TString GameApplication::GetMedalName(int index)
{
    TString name;
    return m_hiscores->GetMedal(index, &name, nullptr, nullptr, nullptr) ? name : TString("");
}

int GameApplication::GetMedalType(int index)
{
    int type = 0;
    return m_hiscores->GetMedal(index, nullptr, &type, nullptr, nullptr) ? type : 0;
}

TString GameApplication::GetMedalGameMode(int index)
{
    TString mode;
    return m_hiscores->GetMedal(index, nullptr, nullptr, &mode, nullptr) ? mode : TString("");
}

TString GameApplication::GetMedalGameData(int index)
{
    TString data;
    return m_hiscores->GetMedal(index, nullptr, nullptr, nullptr, &data) ? data : TString("");
}

// The index starts at 0 while the names count from 1: 0 gives "gamemode1".
TString GameApplication::GetVGGameModeName(int index)
{
    return NameFromTable(kGameModeNames, index);
}

TString GameApplication::GetVGMedalName(int index)
{
    return NameFromTable(kMedalNames, index);
}

void GameApplication::EnableAutoPause()
{
    m_autoPause = true;
}

void GameApplication::DisableAutoPause()
{
    m_autoPause = false;
}

bool GameApplication::IsAutoPauseEnabled()
{
    return m_autoPause;
}

void GameApplication::Update(float elapsedSeconds)
{
    // The retry gets the running total, not the single frame's time. The sum is a double because
    // small frame times added to a large float would be rounded away in a long run.
    m_runSeconds += elapsedSeconds;
    m_prefs->RetryRefusedSave(m_runSeconds);
}

TString GameApplication::GetUserName(int index)
{
    // A name edited by hand in the store is shown as the name box would have taken it; the
    // stored value stays as it is.
    return TTextEdit::CleanText(
        m_prefs->GetString("name", TString(""), index), kNameLength, TTextEdit::kMarkupCharacters);
}

TString GameApplication::GetCurrentUserName()
{
    return GetUserName(GetStoredCurrentUser(0));
}

int GameApplication::GetCurrentUserIndex()
{
    return GetStoredCurrentUser(-1);
}

void GameApplication::ApplyUserSoundSettings()
{
    const int user = GetStoredCurrentUser(-1);
    // Levels are stored in thousandths: the default 750 becomes 0.75. The cast comes before the
    // division, which in whole numbers would turn each level from 0 to 999 into 0.
    const float effects = float(m_prefs->GetInt("soundlevel", kDefaultLevel, user)) / kLevelScale;
    const float music = float(m_prefs->GetInt("musiclevel", kDefaultLevel, user)) / kLevelScale;
    SetVolume(kEffectsGroup, effects);
    for (int group = kFirstMusicGroup; group <= kLastMusicGroup; ++group) {
        SetVolume(group, music);
    }
    // The game state "mute" follows the stored mute, so that what shows the mute (the options'
    // box) and what flips it next see the mute in force from the start.
    const int muted = m_prefs->GetInt("soundoff", 0, user) == 0 ? 0 : 1;
    if (TGameState* state = TGameState::Instance()) {
        state->SetStateInt("mute", muted);
    }
    SetMasterVolume(muted == 0 ? 1.0f : 0.0f);
}

void GameApplication::ApplyDisplaySettings()
{
    const bool fullScreen = m_prefs->GetInt("fullscreen", 1, kGlobal) == 1;
    // Without a platform only the display step is skipped; the sound settings below still apply.
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->SetDisplayMode(kDisplayWidth, kDisplayHeight, fullScreen, false, 0);
    }
    ApplyUserSoundSettings();
}

void GameApplication::SaveFullScreenSetting()
{
    // Records what the platform reports rather than what was last requested. Without a platform
    // IsFullScreen is false, so 0 is stored.
    m_prefs->SetInt("fullscreen", IsFullScreen() ? 1 : 0, kGlobal, true);
}

bool GameApplication::IsFullScreen()
{
    TPlatform* platform = TPlatform::GetInstance();
    return platform != nullptr && platform->IsFullScreen();
}

GameApplication* CreateGameApplication(lua_State* luaState)
{
    // The old instance goes first because the constructor overwrites g_application; the old one
    // could then no longer be deleted through it, and two instances would hold the stores at once.
    DestroyGameApplication();
    return new GameApplication(luaState);
}

void DestroyGameApplication()
{
    // Deleting null does nothing and the destructor clears the pointer, so a repeated call is
    // harmless.
    delete g_application;
}
