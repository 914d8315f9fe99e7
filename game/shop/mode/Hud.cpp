/*
 * Builds the shop's level board and keeps its readouts in step with the running level.
 * Construction fills the readouts from one look table and remembers the served counter as a
 * baseline; Update then takes in the level's cash and lets separate helpers refresh the clock,
 * cash, goal and served count. Texts go through ShowReadoutText, which filters out repeats, and
 * the clock and goal helpers share the mode's banner, so an announcement waits until it is free.
 */
#include "game/shop/mode/Hud.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/effects/MessageBanner.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/shop/customers/CustomerManager.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelTests.h"
#include "game/shop/mode/ShopRecord.h"

#include <algorithm>
#include <climits>

using namespace Velt;

VG_DEFINE_CLASS(Hud, MouseObject);

namespace {

const TVec2 kBoardPlace(666.0f, 123.0f);

const char* const kBoardFont = "fonts/led_font.mvec";
constexpr int kBoardFontSize = 24;
constexpr float kBoardTiltDegrees = 17.0f;
constexpr int kBoardCentred = 1;
constexpr int kBoardLeftAligned = 0;

// The metric that counts the pets put on the pick-up counter.
constexpr int kBoardServedMetric = 1;

// Hard mode keeps the shop open a minute longer.
constexpr int kHardModeExtraClockSeconds = 60;
constexpr int kHurryUpSeconds = 10;
// Farther than any day lasts; keeps the conversion to whole seconds defined.
constexpr float kLongestClockSeconds = 1.0e9f;

constexpr float kBoardSparkleRate = 10.0f;

// How each readout starts: a string-table label or a fixed text, its place on the board
// and its colour.
struct ReadoutLook {
    // Null selects the text below; otherwise the label is looked up and the text is ignored.
    const char* label;
    const char* text;
    int x;
    int y;
    unsigned int red;
    unsigned int green;
    unsigned int blue;
};

// CreateReadouts indexes this table by readout number, so the rows must stay in the order of
// Hud::Readout.
const ReadoutLook kReadoutLooks[Hud::kReadoutCount] = {
    {"cur_cash_title", "", 50, 29, 80, 200, 80},
    {nullptr, "0", 50, 59, 95, 255, 92},
    {"goal_title", "", 50, -31, 0, 135, 156},
    {nullptr, "0", 50, -2, 0, 203, 234},
    {"level_title", "", -95, -80, 92, 71, 255},
    {nullptr, "", -95, -50, 125, 100, 255},
    {"cats_served", "", -95, -20, 202, 10, 0},
    {nullptr, "0", -92, 8, 255, 12, 0},
    {nullptr, "", 10, -50, 255, 234, 0},
};

// The goal title's colour while it names the bonus goal.
const ReadoutLook kBonusTitleLook = {"bonus_title", "", 50, -31, 0, 169, 195};

// A value readout takes its settings from the title above it.
bool IsBoardValueReadout(int readout)
{
    // Each of these sits directly after its title in the enum, which lets CreateReadouts find the
    // title at readout - 1. The clock has no title and is built from scratch.
    return readout == Hud::kCashValue || readout == Hud::kGoalValue || readout == Hud::kLevelValue
        || readout == Hud::kServedValue;
}

std::shared_ptr<TextPackage> MakeBoardText()
{
    auto text = std::make_shared<TextPackage>();
    text->SetFont(kBoardFont);
    text->SetSize(kBoardFontSize);
    text->SetRotation(kBoardTiltDegrees, 0, 0);
    text->SetOutlineWidth(0);
    return text;
}

// Only a changed text is set, so that an unchanged readout is not laid out again.
void ShowReadoutText(TextPackage& readout, const TString& text)
{
    if (readout.GetText() != text) {
        readout.SetText(text);
    }
}

void ShowReadoutLook(TextPackage& readout, const ReadoutLook& look)
{
    ShowReadoutText(readout, look.label != nullptr ? GetLocalizedString(look.label) : TString(look.text));
    readout.SetColorBytes(look.red, look.green, look.blue);
}

// The pets served since the baseline; a counter from a damaged record stays in range.
int ServedSince(int baseline)
{
    // Widened before the subtraction, because a very low counter minus a positive baseline would
    // overflow int.
    const long long served = static_cast<long long>(ShopRecord::IntMetric(kBoardServedMetric)) - baseline;
    return int(std::max<long long>(INT_MIN, std::min<long long>(served, INT_MAX)));
}

// The whole seconds left of the day, truncated toward zero; a limit that is no number
// counts as long gone.
int SecondsLeftOfDay(float limit, float elapsed, bool hardMode)
{
    // The argument order matters for a NaN: std::min hands back its first argument and std::max
    // then keeps -kLongestClockSeconds, as less-than with a NaN is false. The bounds also leave
    // room in int for the extra minute.
    const float left = std::max(-kLongestClockSeconds, std::min(limit - elapsed, kLongestClockSeconds));
    // With a limit of 180 and 175.5 seconds elapsed, 4.5 becomes 4, or 64 in hard mode.
    return int(left) + (hardMode ? kHardModeExtraClockSeconds : 0);
}

// "m:ss" for a positive number of seconds.
TString DayClockText(int seconds)
{
    const int minutes = seconds / 60;
    const int rest = seconds - 60 * minutes;
    // 125 seconds give 2 and 5, shown as "2:05"; 130 give 2 and 10, shown as "2:10".
    return TString::Format(rest > 9 ? "%d:%d" : "%d:0%d", minutes, rest);
}

// The goal readout's text for a count test: its value as the level asks for it.
TString BoardGoalText(const TString& test)
{
    return IntToString(LevelTests::ReadCountValue(test));
}

void AnnounceOnBoardBanner(GameMode1& mode, const char* label)
{
    mode.GetBanner().Show(GetLocalizedString(label), kBoardSparkleRate, true);
}

} // namespace

Hud::Hud()
{
    GetSprite()->SetTexture(TTexture::Get(Hud::kBoardPicture));
    SetSpriteOffset(kBoardPlace);
    CreateReadouts();
    // Later counts are shown relative to this, so the board starts at 0 whatever the counter
    // already holds.
    m_servedBaseline = ShopRecord::IntMetric(kBoardServedMetric);
    m_hurryUpDone = !ShopRecord::IsHardMode();
    m_closingPass = [] {
        if (CustomerManager* customers = CustomerManager::GetInstance()) {
            customers->CloseShop();
        }
    };
}

Hud::~Hud() = default;

void Hud::CreateReadouts()
{
    for (int readout = 0; readout < kReadoutCount; ++readout) {
        std::shared_ptr<TextPackage> text;
        if (IsBoardValueReadout(readout)) {
            text = std::make_shared<TextPackage>();
            // Needs the title to be stored already, so the loop must run upward; the value's own
            // place and look are then set over the copy.
            text->CopyFrom(m_readouts[readout - 1]);
        } else {
            text = MakeBoardText();
        }
        const ReadoutLook& look = kReadoutLooks[readout];
        text->SetPlacement(
            look.x, look.y, kBoardCentred, readout == kClock ? kBoardCentred : kBoardLeftAligned);
        ShowReadoutLook(*text, look);
        m_readouts[readout] = text;
    }
    ShowReadoutText(*m_readouts[kLevelValue], IntToString(ShopRecord::PlayLevelNumber()));
}

void Hud::Draw(const TDrawSpec& spec)
{
    if (!IsActive() || !IsRendererDrawing()) {
        return;
    }
    ApplyTransform();
    GetSprite()->Draw(spec, -1);
    // Readout places are relative to the board, so the sprite's own spec is combined with the
    // caller's.
    const TDrawSpec onBoard = GetSprite()->GetSpec().Concat(spec);
    for (const std::shared_ptr<TextPackage>& readout : m_readouts) {
        DrawTextWithTransform(onBoard, readout.get());
    }
}

bool Hud::HitTest(const TPoint& point, const TDrawSpec& spec, int alphaThreshold, int layer)
{
    ApplyTransform();
    return GetSprite()->HitTest(point, spec, alphaThreshold, layer);
}

void Hud::Update(float dt)
{
    // UpdateDayClock and AdvanceGoalStage dereference the running mode unchecked, so this test
    // must come first.
    if (GameMode1::GetRunning() == nullptr) {
        return;
    }
    // Must precede CountCash, which counts toward this value.
    m_earnedCash = ShopRecord::LevelCash();
    ShowReadoutText(*m_readouts[kLevelValue], IntToString(ShopRecord::PlayLevelNumber()));
    UpdateDayClock();
    CountCash(dt);
    AdvanceGoalStage();
    UpdateServedCount();
}

void Hud::HandleMessage(TString /*message*/)
{}

void Hud::Save(WordList& /*words*/)
{}

void Hud::Load(WordList& /*words*/)
{}

void Hud::UpdateDayClock()
{
    GameMode1& mode = *GameMode1::GetRunning();
    const bool hardMode = ShopRecord::IsHardMode();
    const int secondsLeft = SecondsLeftOfDay(mode.GetTests().GetTimeLimit(), mode.GetLevelTime(), hardMode);
    // The flag is set only together with the announcement, so a busy banner merely delays the
    // warning to a later tick.
    if (secondsLeft < kHurryUpSeconds && !m_hurryUpDone && !mode.GetBanner().IsShowing() && hardMode) {
        m_hurryUpDone = true;
        AnnounceOnBoardBanner(mode, "hurry_up");
    }
    // In normal mode a remaining 0.9 seconds truncates to 0 and already counts as closed.
    if (secondsLeft > 0) {
        ShowReadoutText(*m_readouts[kClock], DayClockText(secondsLeft));
        return;
    }
    ShowReadoutText(*m_readouts[kClock], GetLocalizedString("closed"));
    // Calling an empty std::function throws, and SetClosingPass may store one.
    if (m_closingPass) {
        m_closingPass();
    }
}

void Hud::CountCash(float dt)
{
    // Exact equality is reached because the clamp below assigns this very value.
    if (m_displayedCash == float(m_earnedCash)) {
        return;
    }
    m_displayedCash += dt * kCashCountPerSecond;
    // Handles overshoot and falling cash alike: at 12 with 30 earned, a 0.05 second tick gives
    // 12.5 and shows 12; if earnings drop from 30 to 20, 30.5 is cut to 20.
    if (m_displayedCash > float(m_earnedCash)) {
        m_displayedCash = float(m_earnedCash);
    }
    ShowReadoutText(*m_readouts[kCashValue], IntToString(int(m_displayedCash)));
}

void Hud::AdvanceGoalStage()
{
    GameMode1& mode = *GameMode1::GetRunning();
    LevelTests& tests = mode.GetTests();
    switch (m_goalStage) {
    case kGoalNotShown:
        m_goalStage = kGoalShown;
        if (!tests.GetWinTests().empty()) {
            ShowReadoutText(*m_readouts[kGoalValue], BoardGoalText(tests.GetWinTests().front()));
        }
        break;
    case kGoalShown:
        // Stage and announcement move together, so while the banner is busy the check repeats on
        // the next tick.
        if (tests.AllWinTestsMet() && !mode.GetBanner().IsShowing()) {
            m_goalStage = kGoalReached;
            AnnounceOnBoardBanner(mode, "normal_goal_achived");
            // Without a bonus test the board keeps showing the win goal.
            if (!tests.GetBonusTests().empty()) {
                ShowReadoutText(*m_readouts[kGoalValue], BoardGoalText(tests.GetBonusTests().front()));
                ShowReadoutLook(*m_readouts[kGoalTitle], kBonusTitleLook);
            }
        }
        break;
    case kGoalReached:
        if (tests.AllBonusTestsMet() && !mode.GetBanner().IsShowing()) {
            m_goalStage = kBonusReached;
            AnnounceOnBoardBanner(mode, "bonus_goal_achived");
        }
        break;
    default:
        break;
    }
}

void Hud::UpdateServedCount()
{
    const int served = ServedSince(m_servedBaseline);
    if (served != m_servedShown) {
        m_servedShown = served;
        ShowReadoutText(*m_readouts[kServedValue], IntToString(served));
    }
}
