/*
 * Lays out, slides and switches the panel that first shows which cat to count and later takes the
 * guess. The parts have no common parent: Layout places them all from one centre point, and both
 * the slide and the mode switch end in it. The window drives the panel by calling SlideTo once and
 * Animate on each tick, and by registering the controls when a slide has ended at the centre.
 */
#include "game/minigames/catcounting/GuessPanel.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/app/GameText.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObjectRegistry.h"
#include "game/shop/pets/Cat.h"

using namespace Velt;

namespace {

constexpr int kCentred = 1;
constexpr int kTextSize = 24;
constexpr int kTextWidth = 350;
constexpr int kNumberSize = 28;
constexpr float kTextRise = 100.0f;
constexpr float kRailDrop = 50.0f;
constexpr float kRailHalfLength = 100.0f;
constexpr float kConfirmDrop = 100.0f;

std::shared_ptr<TextPackage> MakePanelText(int size)
{
    auto text = std::make_shared<TextPackage>();
    text->SetSize(size);
    text->SetColorBytes(255, 255, 255);
    text->SetOutlineColor(0.0f, 0.0f, 0.0f, 1.0f);
    text->SetOutlineWidth(1);
    return text;
}

} // namespace

GuessPanel::GuessPanel()
    : m_background(std::make_shared<MouseObject>())
    , m_text(MakePanelText(kTextSize))
    , m_sampleCat(std::make_shared<Cat>())
    , m_number(MakePanelText(kNumberSize))
    , m_scrollbar(std::make_shared<SpriteScrollbar>())
    , m_confirm(std::make_shared<SpriteButton>())
{
    m_background->GetSprite()->SetTexture(TTexture::Get(kPicture));
    m_text->SetWidth(kTextWidth);
    m_sampleCat->SetOverlayOff(true);
    m_scrollbar->MakeHorizontal();
    m_confirm->SetLabel(GetLocalizedString("ok"));
    // Light letters: the button's face is deep blue.
    m_confirm->GetLabelPackage()->SetColorBytes(210, 231, 236);
    // The slide fields already hold their defaults here, so this places the parts at the centre
    // without starting a slide.
    Layout(m_to);
}

GuessPanel::~GuessPanel() = default;

// The start is the previous target, not the place reached so far, so a call in the middle of a
// slide makes the panel jump there. A target equal to the previous one gives a pure wait. The
// duration must be above 0: with 0 the slide counts as over at once and Animate never moves the
// parts.
void GuessPanel::SlideTo(const TVec2& target, float duration)
{
    m_from = m_to;
    m_to = target;
    m_time = 0.0f;
    m_duration = duration;
}

void GuessPanel::Animate(float dt)
{
    if (!IsSliding()) {
        return;
    }
    m_time += dt;
    // The last step lays out at the target itself, so the panel lands exactly and the easing gets
    // no value of 1 or more.
    if (m_time >= m_duration) {
        Layout(m_to);
        return;
    }
    // Leaving from y 300 for 850, a quarter of the time gives an eased 0.104 and y of about 357;
    // half the time gives 0.5 and y 575.
    Layout(LerpVec2(Smootherstep(m_time / m_duration), m_from, m_to));
}

bool GuessPanel::IsAtCentre() const
{
    return m_to == kCentre;
}

// Around (400, 300) the text stands at y 200, the number at 300, the rail runs from (300, 350) to
// (500, 350) and the button is at y 400. The cat is at y 250 with the scroll bar active, otherwise
// at 300.
void GuessPanel::Layout(const TVec2& centre)
{
    m_background->SetSpriteOffset(centre);
    const float catY = m_scrollbar->IsActive() ? centre.y - kSampleCatLift : centre.y;
    m_sampleCat->SetOffset(TVec3(centre.x, catY, kSampleCatDepth));
    m_confirm->SetSpriteOffset(TVec2(centre.x, centre.y + kConfirmDrop));
    m_scrollbar->SetRail(TVec2(centre.x - kRailHalfLength, centre.y + kRailDrop),
        TVec2(centre.x + kRailHalfLength, centre.y + kRailDrop));
    const int x = int(centre.x);
    const int y = int(centre.y);
    m_text->SetPlacement(x, y - int(kTextRise), kCentred, kCentred);
    m_number->SetPlacement(x, y, kCentred, kCentred);
}

void GuessPanel::SetStartMode()
{
    SetMode(false, "minigame_count_start", kStartModeCatScale);
}

void GuessPanel::SetGuessMode()
{
    SetMode(true, "minigame_count_guess", kGuessModeCatScale);
}

void GuessPanel::SetMode(bool guessing, const char* label, float catScale)
{
    m_number->SetVisible(guessing);
    m_scrollbar->SetActive(guessing);
    TString text = GetLocalizedString(label);
    ReplaceFirst(text, "[1]", GetLocalizedString("minigame_count_otc"));
    m_text->SetText(text);
    m_sampleCat->SetUniformScale(catScale);
    // Must follow SetActive, since Layout reads that flag to choose the cat's height. The
    // background's position serves as the record of where the panel stands now.
    Layout(m_background->GetSpritePosition());
}

void GuessPanel::RegisterControls(MouseObjectRegistry& registry)
{
    registry.Add(kScrollbarName, 2, m_scrollbar);
    registry.Add(kConfirmName, 2, m_confirm);
}

void GuessPanel::UnregisterControls(MouseObjectRegistry& registry)
{
    registry.Remove(m_scrollbar);
    registry.Remove(m_confirm);
}

int GuessPanel::GetGuess() const
{
    return m_scrollbar->GetStep();
}

void GuessPanel::UpdateNumber()
{
    m_number->SetText(IntToString(GetGuess()));
}

void GuessPanel::SetMaxGuess(int most)
{
    // Guesses start at 0, so 15 cats need 16 steps. The number is a separate text and has to be
    // refreshed after the reset.
    m_scrollbar->SetStepCount(most + 1);
    m_scrollbar->ResetStep();
    UpdateNumber();
}

// The background is drawn first so that the other parts lie over it.
void GuessPanel::Draw(const TDrawSpec& spec)
{
    m_background->Draw(spec);
    m_text->Draw(0, 0, 1.0f, 1.0f);
    m_number->Draw(0, 0, 1.0f, 1.0f);
    m_scrollbar->Draw(spec);
    m_confirm->Draw(spec);
}
