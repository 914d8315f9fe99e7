#pragma once

#include "core/foundation/TString.h"
#include "core/graphics/assets/TAssetMap.h"
#include "game/framework/app/Database.h"
#include "game/framework/app/FrameTimer.h"
#include "game/framework/app/PictureWarmUp.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/audio/SFXManager.h"
#include "game/framework/dialogs/DelegateWindow.h"
#include "game/framework/root/GameProgress.h"
#include "game/framework/root/LevelList.h"
#include "game/framework/root/PlayerNotices.h"
#include "game/framework/world/TexTrickManager.h"

#include <array>
#include <memory>

struct lua_State;

namespace Velt {
class TAssetLoader;
class TSprite;
} // namespace Velt

class AssetPreloader;
class PaperAnimation;
class ShopLevelLoader;
class TextPackage;
class TrophyShow;

// The game's root window and game object. Scripts create it by the class name "GameBase"
// inside a modal dialog of its own; it lives until the window tree goes at shutdown, and
// while it lives GetInstance answers it.
//
// It owns the game-wide services and publishes them through their own accessors while it
// lives: the asset map (GetGameAssetMap, auto-load on), the texture tricks, the music and
// sound-effect managers, the data-object database and the trophy pop-up (their
// GetInstance), and it holds the progress record of the current player (GameProgress) with
// the level list. Construction ends with the current player's saved game loaded into that
// record, and starts no music: each screen starts its own. Its members go in the reverse
// order of their making; the process-wide pointer is cleared first.
//
// Its life has three phases, one step per 20 ms tick: the loading screen while the preload
// list loads (one asset per tick, the bar growing), a black screen while the database reads
// its data files (one per tick), so that the loading screen keeps drawing and moving between
// loads, then the screens. The screens are the queue of screen scripts, run one
// after another, each as "DoModal('<path>')", and refilled with "scripts/startmenu.lua"
// whenever it runs dry. The window manager ticks only the top modal dialog, so nothing
// loads or starts while a screen's dialog is above the root. An asset that fails to load is
// logged by the asset map and counts as loaded. Main thread only.
//
// Lua: BindLuaFunctions publishes "QueueScreen(path)", which queues a screen script on the
// live root window so that a screen can hand over to the next one and close itself.
class GameBase final : public DelegateWindow {
public:
    VG_DECLARE_FACTORY_CLASS(GameBase);

    static constexpr const char* kStartMenuScript = "scripts/startmenu.lua";
    static constexpr int kTickMs = 20;

    GameBase();
    ~GameBase() override;

    // The live game object; null when there is none.
    static GameBase* GetInstance();
    // Binds the global "QueueScreen(path)" into the state's main state (nothing for a null
    // state). The function queues the path on the live root window; a path that is not a
    // string, or a call while no root window lives, raises a Lua error and queues nothing.
    static void BindLuaFunctions(lua_State* luaState);

    // The delegate window's Init (a kTickMs tick, focus in its dialog); then the database
    // reads its manifest and the window listens to the window manager's events.
    void Init(Velt::TWindowStyle& style) override;
    // The loading screen while assets remain to load, else black; the trophy pop-up last.
    void Draw() override;
    // One loading step, or the next screen script (see the class comment). Always true.
    bool Animate() override;

    // Makes a fresh preload list of the game's preload names into the game's asset map.
    void BuildPreloadList();
    // The part of the loading bar that shows: loaded / (loaded + still queued).
    float GetLoadedFraction() const;
    bool IsPreloading() const;
    AssetPreloader& GetPreloader() { return *m_preloader; }
    const std::shared_ptr<Velt::TSprite>& GetLoadingBar() const { return m_loadingBar; }

    // ---- the progress record and the level list ----
    GameProgress& GetProgress() { return m_progress; }
    ProgressRecord& GetRecord() { return m_progress.GetRecord(); }
    void ResetGameState() { m_progress.ResetGameState(); }
    void LoadSettings() { m_progress.LoadSettings(); }
    void SaveSettings() { m_progress.SaveSettings(); }
    void SaveOptions() { m_progress.SaveOptions(); }
    // The message-dialog call of the next thing the player is to be told (PlayerNotices):
    // a saved game set aside, progress that cannot be saved; empty when there is none.
    Velt::TString TakeNextNoticeDialog();
    Velt::TString MakeDifficultyPath(const Velt::TString& prefix, const Velt::TString& name) const
    {
        return m_progress.MakeDifficultyPath(prefix, name);
    }
    LevelData GetLevelData(int level) const { return m_progress.GetLevelData(level); }
    void SetLevelData(int level, const LevelData& data) { m_progress.SetLevelData(level, data); }
    int GetPlayLevel() const { return m_progress.GetPlayLevel(); }
    void AdvanceLevel() { m_progress.AdvanceLevel(); }
    void SetReplayLevel(int level) { m_progress.SetReplayLevel(level); }
    void PlayLevelAgain(int level, bool replay) { m_progress.PlayLevelAgain(level, replay); }
    int AddMoney(int delta) { return m_progress.AddMoney(delta); }
    int AddLevelCash(int delta) { return m_progress.AddLevelCash(delta); }
    int GetUpgradeState(int upgrade) const { return m_progress.GetUpgradeState(upgrade); }
    bool IsUpgradeAvailable(int upgrade) const { return m_progress.IsUpgradeAvailable(upgrade); }
    bool IsUpgradeBought(int upgrade) const { return m_progress.IsUpgradeBought(upgrade); }
    void SetUpgradeBought(int upgrade) { m_progress.SetUpgradeBought(upgrade); }
    void UnlockUpgradesForLevel() { m_progress.UnlockUpgradesForLevel(); }
    void SetStoryRequest(const Velt::TString& script, int value)
    {
        m_progress.SetStoryRequest(script, value);
    }
    GameProgress::StoryRequest GetStoryRequest() const { return m_progress.GetStoryRequest(); }
    int GetTrophyState(int trophy) const { return m_progress.GetTrophyState(trophy); }
    void SetTrophyState(int trophy, int grade) { m_progress.SetTrophyState(trophy, grade); }
    int IncrementMetric(int index) { return m_progress.IncrementMetric(index); }
    int SetMetric(int index, int value) { return m_progress.SetMetric(index, value); }
    int GetIntMetric(int index) const { return m_progress.GetIntMetric(index); }
    float SetFloatMetric(float value) { return m_progress.SetFloatMetric(value); }
    float GetFloatMetric() const { return m_progress.GetFloatMetric(); }
    void CheckTrophies() { m_progress.CheckTrophies(); }

    void ReadLevelManifest() { m_levels.ReadLevelManifest(); }
    // Starts the level for the registered shop game mode; see LevelList::LoadLevel.
    void LoadLevel(int level, bool replay)
    {
        m_levels.LoadLevel(level, replay, m_progress, m_shopLevelLoader);
    }
    const LevelList& GetLevels() const { return m_levels; }
    bool ReadLevelWords(int level, WordList& words) const { return m_levels.ReadLevelWords(level, m_progress, words); }
    // The running shop game mode registers itself here while it lives (null unregisters).
    void SetShopLevelLoader(ShopLevelLoader* loader) { m_shopLevelLoader = loader; }
    ShopLevelLoader* GetShopLevelLoader() const { return m_shopLevelLoader; }

    // ---- the game-wide services ----
    FrameTimer& GetFrameClock() { return m_frameClock; }
    Velt::TAssetMap& GetGameAssets() { return m_gameAssets; }
    // The pictures of the level that the newspaper announces, made ready while it shows and
    // held until the next page replaces them.
    PictureWarmUp& GetComingPictures() { return m_comingPictures; }
    MusicManager& GetMusic() { return m_music; }
    SFXManager& GetEffects() { return m_effects; }
    Database& GetDatabase() { return m_database; }
    TrophyShow& GetTrophyPopup() { return *m_trophyPopup; }

private:
    // What a tick loaded: one preload asset, one data file, or nothing because everything is
    // loaded.
    enum class LoadStep { kNothing, kPreloaded, kReadDataFile };

    LoadStep LoadForOneTick();
    void BuildLoadingScreen();
    void AdvanceLoadingScreen(float seconds);
    void CropLoadingBar();
    void DrawLoadingScreen();

    std::shared_ptr<Velt::TSprite> m_background;
    FrameTimer m_frameClock;
    TexTrickManager m_texTricks;
    MusicManager m_music;
    SFXManager m_effects;
    // Packs the picture list's atlases before the preloader asks for their pictures, so
    // that those names resolve to rectangles of the atlas pages.
    std::unique_ptr<Velt::TAssetLoader> m_atlasLoader;
    std::unique_ptr<AssetPreloader> m_preloader;
    std::shared_ptr<TextPackage> m_message;
    std::shared_ptr<Velt::TSprite> m_loadingBar;
    std::shared_ptr<Velt::TSprite> m_logo;
    std::shared_ptr<Velt::TSprite> m_lights;
    // Dancers 1 to 3, then the disco ball.
    std::array<std::shared_ptr<PaperAnimation>, 4> m_dancers;
    Database m_database;
    LevelList m_levels;
    GameProgress m_progress;
    PlayerNotices m_notices;
    std::shared_ptr<TrophyShow> m_trophyPopup;
    ShopLevelLoader* m_shopLevelLoader = nullptr;
    Velt::TAssetMap m_gameAssets;
    PictureWarmUp m_comingPictures;
};
