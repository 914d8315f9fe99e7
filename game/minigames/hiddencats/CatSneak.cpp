/*
 * Runs a timed search in which clicking 3D cats among stacked 2D pictures finds them. The
 * constructor builds the texts, then the layers with their cats, filling mCats, mBobbingCats and
 * mCatCount. Animate adds the tick's time, moves the bobbing cats and chooses between Win and
 * Lose; OnMouseDown and FindCat only count and raise mAllFound, which a later Animate turns into
 * the win. Draw switches between 2D blocks for the pictures and 3D drawing for the cats still
 * active.
 */
#include "game/minigames/hiddencats/CatSneak.h"

#include "core/foundation/TPlatform.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/app/Scoped2dBlock.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/audio/SFXManager.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/hiddencats/CatHidingPlace.h"
#include "game/minigames/kit/MinigameRandom.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatModelsByType.h"

#include <algorithm>
#include <optional>

using namespace Velt;

VG_DEFINE_MINIGAME_WINDOW_CLASS(CatSneak);

namespace {

// The corner display: each text in the LED font, turned about the screen's origin.
struct LedTextRow {
    // A key for GetLocalizedString, not the text itself; null in the rows that hold a number or
    // the time.
    const char* label;
    int x;
    int y;
    int horizontal;
    unsigned red, green, blue;
};

constexpr int kLedLeft = 0;
constexpr int kLedCentred = 1;
constexpr int kMiddle = 1;
constexpr int kLedSize = 24;
constexpr float kLedTurnDegrees = 17.0f;
const char kLedFont[] = "fonts/led_font.mvec";

// In the order of CatSneak::LedText; a row without a label shows "0" until it is set.
const LedTextRow kLedRows[CatSneak::kLedTextCount] = {
    {"cat_n_sneak", 581, 53, kLedLeft, 95, 255, 92},
    {"num_cats", 726, 143, kLedLeft, 92, 71, 255},
    {nullptr, 726, 183, kLedLeft, 92, 71, 255},
    {"num_found", 576, 103, kLedLeft, 92, 71, 255},
    {nullptr, 576, 133, kLedLeft, 92, 71, 255},
    {nullptr, 670, 155, kLedCentred, 255, 234, 0},
};

const TVec2 kSeasonPosition(270.0f, 150.0f);
const char kSeasonPicture[] = "seasons/season1.png";
const char kSeasonTopPicture[] = "seasons/season1_top.png";
const TVec2 kLayerPosition(400.0f, 300.0f);

constexpr std::uint32_t kButtonPriority = 0;
constexpr std::uint32_t kOkPriority = 1;
constexpr int kMusicTrack = 5;
constexpr int kMusicRandomChain = 3;
constexpr std::uint32_t kPurrChance = 4;
constexpr int kFirstPetType = 1;
constexpr std::uint32_t kPetTypes = 7;

std::shared_ptr<TSprite> MakeSeasonSprite(const char* picture)
{
    std::shared_ptr<TSprite> sprite = TSprite::Create(0, TTexture::Get(picture));
    // Only x and y are set; the sprite keeps the depth it was created with.
    sprite->GetSpec().transform.m[2].x = kSeasonPosition.x;
    sprite->GetSpec().transform.m[2].y = kSeasonPosition.y;
    return sprite;
}

// Layers are numbered from 1 while the arrays start at 0, so callers subtract 1 after this test.
bool IsLayer(int layer)
{
    return layer >= 1 && layer <= CatSneak::kLayerCount;
}

} // namespace

CatSneak::CatSneak() : MinigameWindow(MinigameClass::kCatSneak)
{
    LeaveOnlyOkAfterResult();
    // Comes before anything that writes to a text, because the entries of mLedTexts are null until
    // it has run.
    MakeLedTexts();
    for (int layer = 1; layer <= kLayerCount; ++layer) {
        MakeLayer(layer);
    }
    // MakeLayer adds to the count, so it is complete only after the loop: 5 layers of 5 cats show
    // 25.
    mLedTexts[kCatCountValue]->SetText(IntToString(int(mCatCount)));
    MakeSeasonPictures();
    GetResultPanel().GetOkButton()->SetPriority(kOkPriority);
    if (MusicManager* music = MusicManager::GetInstance()) {
        music->PlayTrack(kMusicTrack, kMusicRandomChain, false);
    }
    GetPauseButton()->SetPriority(kButtonPriority);
    GetSkipButton()->SetPriority(kButtonPriority);
}

CatSneak::~CatSneak() = default;

void CatSneak::MakeLedTexts()
{
    for (int text = 0; text < kLedTextCount; ++text) {
        const LedTextRow& row = kLedRows[text];
        auto package = std::make_shared<TextPackage>();
        package->SetFont(kLedFont);
        package->SetRotation(kLedTurnDegrees, 0, 0);
        package->SetSize(kLedSize);
        package->SetPlacement(row.x, row.y, kMiddle, row.horizontal);
        package->SetText(row.label != nullptr ? GetLocalizedString(row.label) : TString("0"));
        package->SetColorBytes(row.red, row.green, row.blue);
        mLedTexts[std::size_t(text)] = package;
    }
    // Replaces the "0" of the time row with the full time: 90 seconds show as "1:30".
    SetTimerText(int(kGameSeconds));
}

void CatSneak::MakeLayer(int layer)
{
    auto picture = std::make_shared<MouseObject>();
    picture->SetSpriteOffset(kLayerPosition);
    picture->Invalidate();
    TString name = kLayerPicture;
    // Layer 3 loads "minigames/cns/cns_layer_3.png".
    ReplaceFirst(name, "[1]", IntToString(layer));
    picture->GetSprite()->SetTexture(TTexture::Get(name));
    GetMouseObjects().AddUnnamed(picture);
    mLayers[std::size_t(layer - 1)] = picture;

    std::vector<std::shared_ptr<Cat>>& cats = mCats[std::size_t(layer - 1)];
    cats.resize(kCatsPerLayer);
    mCatCount += kCatsPerLayer;
    for (int index = 0; index < kCatsPerLayer; ++index) {
        cats[std::size_t(index)] = CreateCat();
        HideCat(cats[std::size_t(index)], layer, index);
    }
}

std::shared_ptr<Cat> CatSneak::CreateCat()
{
    auto cat = std::make_shared<Cat>();
    cat->SetOverlayOff(true);
    cat->SetScale(TVec3(100.0f, 100.0f, 100.0f));
    // The remainder runs from 0 to 6, which gives pet types 1 to 7.
    CatModelsByType(*cat, kFirstPetType + int(NextPlatformRandom() % kPetTypes));
    // Puts the cat in the registry that OnMouseDown asks for the hovered object; an unregistered
    // cat could not be found by a press.
    GetMouseObjects().AddUnnamed3D(cat);
    return cat;
}

void CatSneak::HideCat(const std::shared_ptr<Cat>& cat, int layer, int index)
{
    const CatHidingPlace& place = CatHidingPlace::Of(layer, index);
    cat->SetOffset2D(place.offset.x, place.offset.y);
    if (place.animation != nullptr) {
        cat->QueueAnimation(place.animation, MouseObject3D::kUntilReplaced);
    }
    if (place.turns) {
        cat->SetRotation(place.rotation);
    }
    if (place.bobs) {
        // The record shares the cat, so its later offsets move the same object that Draw shows.
        // Its point A is the offset set above, so the cat does not jump when its first move
        // starts.
        mBobbingCats.emplace_back(cat, place.offset, place.loweredOffset);
    }
    // Runs after the place, animation and rotation are set, so this first short step already works
    // with them.
    cat->Update(kSettleSeconds);
}

void CatSneak::MakeSeasonPictures()
{
    mSeason = MakeSeasonSprite(kSeasonPicture);
    mSeasonTop = MakeSeasonSprite(kSeasonTopPicture);
}

const std::vector<std::shared_ptr<Cat>>& CatSneak::GetCats(int layer) const
{
    // A layer outside 1 to 5 answers with the cats of layer 1 rather than reading past the array.
    return mCats[std::size_t(IsLayer(layer) ? layer - 1 : 0)];
}

const std::shared_ptr<MouseObject>& CatSneak::GetLayer(int layer) const
{
    return mLayers[std::size_t(IsLayer(layer) ? layer - 1 : 0)];
}

bool CatSneak::IsReportShown()
{
    return GetResultPanel().IsShown();
}

void CatSneak::SetTimerText(int seconds)
{
    const int minutes = seconds / 60;
    const int rest = seconds - 60 * minutes;
    // A remainder of 9 or less needs the extra zero: 65 seconds split into 1 and 5 and show as
    // "1:05", while 70 show as "1:10".
    mLedTexts[kTimeLeft]->SetText(TString::Format(rest > 9 ? "%d:%d" : "%d:0%d", minutes, rest));
}

int CatSneak::GetSecondsLeft() const
{
    // Clamped before the conversion, so a long game cannot overflow it.
    return int(std::max(0.0f, kGameSeconds - mElapsed));
}

bool CatSneak::Animate()
{
    const float dt = BeginMinigameTick();
    mElapsed += dt;
    for (BobbingCat& cat : mBobbingCats) {
        cat.Update(dt);
    }
    // Win and Lose both show the result, so this test keeps the end from being reported again and
    // freezes the time text. The elapsed time and the bobbing above go on.
    if (!IsReportShown()) {
        const int left = GetSecondsLeft();
        SetTimerText(left);
        // The seconds are cut to whole ones, so 0 is reached as soon as more than 89 seconds have
        // passed. If the last cat was found before this tick, mAllFound blocks the loss and the
        // win is paid with 0 seconds left.
        if (!mAllFound && left == 0) {
            mTimeUp = true;
        }
        if (mAllFound) {
            Win(left);
        } else if (mTimeUp) {
            Lose();
        }
    }
    // Asks for a redraw on every tick, since bobbing cats and the countdown change without any
    // input.
    if (TWindowManager* manager = GetWindowManager()) {
        manager->SetDirty();
    }
    return true;
}

bool CatSneak::OnMouseDown(const TPoint& point)
{
    MinigameWindow::OnMouseDown(point);
    // A cat pressed keeps the registry's hover until the release, so a second press before
    // it would name the cat found by the first again.
    const std::shared_ptr<MouseObject3D> hovered = GetMouseObjects().GetHovered3D();
    if (hovered != nullptr && hovered->IsActive()) {
        FindCat(*hovered);
    }
    return true;
}

void CatSneak::FindCat(MouseObject3D& cat)
{
    ++mFoundCount;
    mLedTexts[kFoundValue]->SetText(IntToString(int(mFoundCount)));
    SFXManager* sounds = SFXManager::GetInstance();
    // The random number is drawn before the sound manager is tested, so the generator advances by
    // one for each cat found, with or without sound.
    if (NextPlatformRandom() % kPurrChance == 0 && sounds != nullptr) {
        sounds->PlayRandom(kHappyKittenSounds);
    }
    // Only raises the flag; Animate shows the result, so the prize uses the seconds left at that
    // tick.
    if (mFoundCount >= mCatCount) {
        mAllFound = true;
    }
    // Takes the cat out of play: OnMouseDown ignores inactive cats and Draw skips them.
    cat.SetActive(false);
}

void CatSneak::Win(int secondsLeft)
{
    // With 42 seconds left the prize is 142; a win at 0 seconds still pays 100.
    const int prize = secondsLeft + kPrizeBase;
    TString text = GetLocalizedString("cns_game_win");
    ReplaceFirst(text, "[1]", IntToString(prize));
    ShowResult(GetLocalizedString("cat_n_sneak"), text);
    if (GameBase* game = GameBase::GetInstance()) {
        game->IncrementMetric(kWinsCounter);
    }
    KeepBestTime();
    ReportGameEnd(true, prize);
}

void CatSneak::KeepBestTime()
{
    GameBase* game = GameBase::GetInstance();
    if (game == nullptr) {
        return;
    }
    // 0 stands for no best time yet; a smaller time is a better one.
    const float best = game->GetFloatMetric();
    // With a best of 60, a win after 47.5 seconds is stored, and a later one after 50 changes
    // nothing. Trophies are checked only after a new best is stored.
    if (best > mElapsed || best == 0.0f) {
        game->SetFloatMetric(mElapsed);
        game->CheckTrophies();
    }
}

void CatSneak::Lose()
{
    ShowResult(GetLocalizedString("cat_n_sneak"), GetLocalizedString("mini_game_lose"));
    ReportGameEnd(false, 0);
}

void CatSneak::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    const TDrawSpec identity = IdentitySpec();
    // Held in an optional so that the 2D block can be closed and reopened within the loop.
    std::optional<Scoped2dBlock> block;
    block.emplace(renderer);
    mSeason->Draw(identity, -1);
    mSeasonTop->Draw(identity, -1);
    // Each layer picture covers the cats of the layers behind it; its own cats stand in front.
    for (int layer = 0; layer < kLayerCount; ++layer) {
        mLayers[std::size_t(layer)]->Draw(identity);
        // Closes the 2D block before the layer's cats are drawn in 3D.
        block.reset();
        for (const std::shared_ptr<Cat>& cat : mCats[std::size_t(layer)]) {
            if (cat->IsActive()) {
                mDrawer.Draw3D(cat);
            }
        }
        // Reopens the block for the next layer's picture; after the last layer it stays open for
        // the texts and controls below.
        block.emplace(renderer);
    }
    // Drawn after all the layers, so that neither pictures nor cats cover the texts.
    for (const std::shared_ptr<TextPackage>& text : mLedTexts) {
        text->Draw(0, 0, 1.0f, 1.0f);
    }
    DrawFrameControlsAndTrophies(identity);
}
