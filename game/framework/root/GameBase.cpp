/*
 * Loads the game in small steps behind a loading screen and then opens the start menu. The
 * constructor sets up the asset map, the preload list and the loading pictures, and Init reads the
 * data manifest. From then on Animate does one load step a tick: first the preload assets, then
 * the data files, and when nothing is left and the dialog queue is empty it queues the start menu.
 * Draw follows the preloader's state, showing the loading screen until it is done and black
 * afterwards, with the trophy pop-up on top.
 */
#include "game/framework/root/GameBase.h"

#include "core/foundation/TRect.h"
#include "core/graphics/TAnimatedTexture.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/services/TPrefsDB.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/script/TAssetLoader.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/audio/AssetPreloader.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/PreloadList.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/PaperAnimation.h"

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(GameBase, DelegateWindow, BaseWindow, TWindow);

namespace {

GameBase* g_game = nullptr;

// The asset list whose table gathers the small pictures into texture atlases.
const char kAtlasList[] = "scripts/atlases.lua";
const char kAtlasTable[] = "pictures";

// An asset and its position on the 800 x 600 screen; the background's (400, 300) is the middle.
struct PicturePlace {
    const char* asset;
    float x;
    float y;
};

const PicturePlace kBackground = {"loading/loading_background.png", 400.0f, 300.0f};
const PicturePlace kLoadingBar = {"loading/loading_bar.png", 60.0f, 506.0f};
const PicturePlace kLogo = {"menu_logo.png", 610.0f, 185.0f};
const PicturePlace kLights = {"loading/lights.png", 319.0f, 212.0f};

struct DancerPlace {
    PicturePlace place;
    // Time each picture stays up: 0.075 s is about 13 pictures a second, 0.125 s is 8.
    float secondsPerFrame;
};

// Dancers 1 to 3, then the disco ball.
const DancerPlace kDancers[] = {
    {{"loading/hero_dance.xml", 230.0f, 330.0f}, 0.075f},
    {{"loading/mivo_w_dance.xml", 280.0f, 280.0f}, 0.075f},
    {{"loading/mivo_b_dance.xml", 180.0f, 310.0f}, 0.075f},
    {{"misc/disco.xml", 236.0f, 148.0f}, 0.125f},
};

std::shared_ptr<TSprite> MakePicture(const PicturePlace& place, std::uint32_t flags = 0)
{
    std::shared_ptr<TSprite> sprite = TSprite::Create(0, GetGameTexture(place.asset));
    // Replaces the sprite's whole draw spec, so any flag a picture needs has to come in through
    // the flags argument.
    sprite->GetSpec() = TDrawSpec(TVec2(place.x, place.y), 1.0f, 1.0f, flags);
    return sprite;
}

std::shared_ptr<TextPackage> MakeLoadingMessage()
{
    auto message = std::make_shared<TextPackage>();
    message->SetFont("fonts/advert.mvec");
    message->SetSize(60);
    message->SetWidth(350);
    message->SetColorBytes(210, 231, 236);
    message->SetOutlineColor(0.2f, 0.6235294f, 0.8392157f, 1.0f);
    message->SetOutlineWidth(1);
    message->SetText(GetLocalizedString("loading_message"));
    // Right edge at x 760, centred on y 370.
    message->SetPlacement(760, 370, 1, 2);
    return message;
}

} // namespace

GameBase::GameBase()
{
    g_game = this;
    m_background = MakePicture(kBackground);
    ReadLevelManifest();
    m_gameAssets.SetAutoLoad(true);
    SetGameAssetMap(&m_gameAssets);
    // Creates m_preloader, which GetLoadedFraction, IsPreloading and LoadForOneTick use without a
    // null check, so it must happen before the first tick or draw.
    BuildPreloadList();
    BuildLoadingScreen();
    // The progress record was made from the new-player defaults, the current player's
    // difficulty and then that player's saved game, which nothing here may reset; a new game
    // starts from the story's next level.
    GetRecord().LevelStartMode = 0;
}

GameBase::~GameBase()
{
    g_game = nullptr;
    // Undoes the registration made in Init; the manager must not keep a listener that is gone.
    if (TWindowManager* manager = GetWindowManager()) {
        manager->RemoveEventListener(this);
    }
    // The asset map is a member and ends with this window, so the global pointer is cleared, but
    // only if no other map has replaced it meanwhile.
    if (GetGameAssetMap() == &m_gameAssets) {
        SetGameAssetMap(nullptr);
    }
}

GameBase* GameBase::GetInstance()
{
    return g_game;
}

void GameBase::BuildLoadingScreen()
{
    m_message = MakeLoadingMessage();
    // The source rectangle lets CropLoadingBar show part of the bar, and the origin anchor keeps
    // its start in place while the visible part widens.
    m_loadingBar = MakePicture(kLoadingBar, TDrawSpec::kUseSourceRect | TDrawSpec::kAnchorAtOrigin);
    m_logo = MakePicture(kLogo);
    m_lights = MakePicture(kLights);
    // Indexes kDancers by the size of m_dancers, so m_dancers may not hold more entries than the
    // four listed there.
    for (std::size_t index = 0; index < m_dancers.size(); ++index) {
        const DancerPlace& dancer = kDancers[index];
        m_dancers[index] = std::make_shared<PaperAnimation>();
        m_dancers[index]->SetSpriteOffset(TVec2(dancer.place.x, dancer.place.y));
        m_dancers[index]->Play(dancer.secondsPerFrame, PaperAnimation::kForever,
            m_gameAssets.GetAnimatedTexture(dancer.place.asset));
    }
    // Nothing of the bar shows before the first asset has loaded.
    m_loadingBar->GetSpec().sourceRect = TRect(0, 0, 0, 0);
    // The pop-up registers itself as the live instance and animates from its own task, so Animate
    // never advances it.
    m_trophyPopup = std::make_shared<TrophyShow>();
}

// Copies the state of the preferences, lets m_notices choose a dialog from it and the progress,
// and then clears the start notices that have been told. Without an application the state keeps
// its defaults and nothing is cleared.
TString GameBase::TakeNextNoticeDialog()
{
    PlayerNotices::PrefsState prefsState;
    GameApplication* application = GameApplication::GetInstance();
    if (application != nullptr) {
        const TPrefsDB& prefs = application->GetPrefs();
        prefsState.saveProblem = prefs.GetSaveProblem();
        prefsState.setAsidePath = prefs.GetSetAsidePath();
        prefsState.lastSessionLoss = prefs.GetLastSessionLoss();
    }
    const TString dialog = m_notices.TakeNextDialog(prefsState, m_progress);
    // The start notices stay due for later starts until their dialog opens.
    if (application != nullptr) {
        TPrefsDB& prefs = application->GetPrefs();
        if (m_notices.HasToldSetAside()) {
            prefs.ForgetSetAside();
        }
        if (m_notices.HasToldLastSession()) {
            prefs.ForgetLastSessionLoss();
        }
    }
    return dialog;
}

void GameBase::BuildPreloadList()
{
    // The atlas pages are packed on the background loader while the preload goes on, one
    // asset a tick, so that the loading screen's progress stays the preload's.
    m_atlasLoader = std::make_unique<TAssetLoader>();
    // If the atlas list cannot be loaded the loader is not started, and the preload goes on
    // without it.
    if (m_atlasLoader->Load(kAtlasList, kAtlasTable)) {
        m_atlasLoader->Start();
    }
    m_preloader = std::make_unique<AssetPreloader>(&m_gameAssets);
    for (const TString& name : GetPreloadNames()) {
        m_preloader->Add(name);
    }
}

float GameBase::GetLoadedFraction() const
{
    return m_preloader->GetProgress();
}

bool GameBase::IsPreloading() const
{
    return !m_preloader->IsDone();
}

void GameBase::Init(TWindowStyle& style)
{
    DelegateWindow::Init(style);
    // LoadForOneTick asks the database for files still to load, so the manifest has to be read
    // before the preload ends.
    m_database.ReadManifest();
    if (TWindowManager* manager = GetWindowManager()) {
        manager->AddEventListener(this);
    }
}

bool GameBase::Animate()
{
    const float seconds = ClampedFrameTime(m_frameClock);
    const LoadStep step = LoadForOneTick();
    TWindowManager* manager = GetWindowManager();
    if (step != LoadStep::kNothing && manager != nullptr) {
        manager->SetDirty();
    }
    // The bar and the dancers move only on ticks that preloaded an asset; once data files are
    // being read, nothing of the loading screen needs updating.
    if (step == LoadStep::kPreloaded) {
        CropLoadingBar();
        AdvanceLoadingScreen(seconds);
    } else if (step == LoadStep::kNothing && IsQueueEmpty()) {
        // Reached again whenever the queue runs empty after loading, so the start menu is what the
        // game falls back to.
        QueueDialog(kStartMenuScript);
    }
    // The base class's Animate runs only while the queue holds something; with an empty queue the
    // answer is true without it.
    return IsQueueEmpty() || DelegateWindow::Animate();
}

// Does at most one load per call, so that the screen can be redrawn between assets. Data files
// wait until the preloader has nothing more to load.
GameBase::LoadStep GameBase::LoadForOneTick()
{
    if (m_preloader->LoadNext()) {
        return LoadStep::kPreloaded;
    }
    if (m_database.HasFilesToLoad()) {
        m_database.LoadFile();
        return LoadStep::kReadDataFile;
    }
    return LoadStep::kNothing;
}

void GameBase::CropLoadingBar()
{
    TDrawSpec& spec = m_loadingBar->GetSpec();
    // The flag is cleared while measuring, so that GetBounds gives the full picture and not the
    // last crop. Measured with the crop on, the empty rectangle set at the start would keep the
    // width at 0.
    spec.flags &= ~TDrawSpec::kUseSourceRect;
    TRect bounds;
    m_loadingBar->GetBounds(bounds, IdentitySpec(), 0);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    // The width is cut to whole pixels: a bar 350 wide at a fraction of 0.25 shows 87.
    spec.sourceRect = TRect(0, 0, int(float(width) * GetLoadedFraction()), height);
    spec.flags |= TDrawSpec::kUseSourceRect;
}

void GameBase::AdvanceLoadingScreen(float seconds)
{
    for (auto dancer = m_dancers.rbegin(); dancer != m_dancers.rend(); ++dancer) {
        (*dancer)->Update(seconds);
    }
}

void GameBase::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    // The block stays open until Draw returns. The pop-up draws nothing outside a draw block, so
    // its call has to stay within this scope, and last, to lie over the rest.
    Scoped2dBlock block(renderer);
    if (IsPreloading()) {
        DrawLoadingScreen();
    } else {
        renderer->FillRect(TRect(0, 0, 800, 600), TColor(0.0f, 0.0f, 0.0f, 1.0f), nullptr);
    }
    m_trophyPopup->Draw(IdentitySpec());
}

void GameBase::DrawLoadingScreen()
{
    m_background->Draw(IdentitySpec(), 0);
    m_message->Draw(0, 0, 1.0f, 1.0f);
    m_loadingBar->Draw(IdentitySpec(), 0);
    // Goes backwards, so the disco ball is drawn first and the first dancer lands on top of the
    // others; the lights and the logo then cover them all.
    for (auto dancer = m_dancers.rbegin(); dancer != m_dancers.rend(); ++dancer) {
        (*dancer)->Draw(IdentitySpec());
    }
    m_lights->Draw(IdentitySpec(), 0);
    m_logo->Draw(IdentitySpec(), 0);
}
