/*
 * Runs queued announcements through three phase flags that are raised together and cleared one by
 * one. The updater task calls Update, which moves the frame, icon and label for the first flag
 * still set, and takes the next queued trophy once all three are clear. The phases share one
 * clock, m_phaseTime, which AdvancePhase sets back to zero at the end of each. A file-wide pointer
 * holds the pop-up constructed last, so that a new default icon source can reach it.
 */
#include "game/framework/effects/TrophyShow.h"

#include "core/foundation/TPlatform.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameMath.h"
#include "game/framework/app/GameText.h"
#include "game/framework/widgets/TextPackage.h"

using namespace Velt;

VG_DEFINE_CLASS(TrophyShow, MouseObject);

namespace {

TrophyShow* g_trophyShow = nullptr;

TrophyShow::IconSource& DefaultIconSource()
{
    static TrophyShow::IconSource source;
    return source;
}

const TVec2 kRestPoint(-55.0f, 80.0f);
const TVec2 kShownPoint(60.0f, 80.0f);
const int kLabelHoldTopY = 80;
const int kLabelHoldBottomY = 150;
// Equals kLabelHoldBottomY minus the frame's y of 80, so the label leaves at y 150, where the hold
// put it, and does not jump.
const int kLabelSlideOutDrop = 70;

void StyleLabel(TextPackage& label, const TString& title)
{
    label.SetPlacement(int(kRestPoint.x), int(kRestPoint.y), 1, 1);
    label.SetWidth(100);
    label.SetLayoutFlags(TextPackage::kCentreOnBox);
    label.SetColorBytes(210, 231, 236);
    label.SetOutlineWidth(2);
    label.SetOutlineColor(0.2f, 0.623529f, 0.839216f, 1.0f);
    label.SetFont("fonts/advert.mvec");
    label.SetSize(24);
    label.SetText(title);
}

} // namespace

TrophyShow::TrophyShow()
    : m_label(std::make_shared<TextPackage>()),
      m_titleText(GetLocalizedString("trophy_comp")),
      m_icon(std::make_shared<MouseObject>()),
      m_iconSource(DefaultIconSource())
{
    g_trophyShow = this;
    SetSpriteOffset(kRestPoint);
    GetSprite()->SetTexture(TTexture::Get("trophies/trophy_button_up.png"));
    StyleLabel(*m_label, m_titleText);
    m_icon->SetSpriteOffset(kRestPoint);
    // The owner is set before the task is added, so that the first tick already finds it. Without
    // a platform nothing ticks the pop-up, and Update has to be called directly.
    m_updater.SetOwner(this);
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->AddTask(&m_updater);
    }
}

TrophyShow::~TrophyShow()
{
    // A pop-up constructed later may have taken the pointer over; its registration must survive
    // this one's end.
    if (g_trophyShow == this) {
        g_trophyShow = nullptr;
    }
    // The updater is a member and dies with the pop-up, so the task list must let go of it here.
    m_updater.SetOwner(nullptr);
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->RemoveTask(&m_updater);
    }
}

void TrophyShow::SetDefaultIconSource(IconSource source)
{
    // The default takes a copy first; moving into the live pop-up before that would leave nothing
    // to store.
    DefaultIconSource() = source;
    if (g_trophyShow != nullptr) {
        g_trophyShow->SetIconSource(std::move(source));
    }
}

TrophyShow* TrophyShow::GetInstance()
{
    return g_trophyShow;
}

void TrophyShow::QueueTrophy(int number, int state)
{
    // The two vectors run in parallel: entry i of both describes one trophy, so they must grow and
    // shrink together.
    m_queuedNumbers.push_back(number);
    m_queuedStates.push_back(state);
}

void TrophyShow::Draw(const TDrawSpec& spec)
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (!IsActive() || renderer == nullptr || !renderer->IsInDrawBlock()) {
        return;
    }
    ApplyTransform();
    GetSprite()->Draw(spec, -1);
    m_icon->Draw(spec);
    m_label->Draw(0, 0, 1.0f, 1.0f);
}

void TrophyShow::Update(float seconds)
{
    // The order of the branches makes the sequence, since all three flags start out true. At most
    // one phase advances per call.
    if (m_slidingIn) {
        const TVec2 point = LerpVec2(AdvancePhase(m_slidingIn, seconds), kRestPoint, kShownPoint);
        PlaceFrame(point);
        PlaceLabel(int(point.x), int(point.y));
    } else if (m_holding) {
        const float progress = AdvancePhase(m_holding, seconds);
        if (progress > 0.5f) {
            m_label->SetText(m_trophyText);
        }
        const TPoint anchor = LerpPointInt(
            progress, int(kShownPoint.x), kLabelHoldTopY, int(kShownPoint.x), kLabelHoldBottomY);
        PlaceLabel(anchor.x, anchor.y);
    } else if (m_slidingOut) {
        const TVec2 point = LerpVec2(AdvancePhase(m_slidingOut, seconds), kShownPoint, kRestPoint);
        PlaceFrame(point);
        PlaceLabel(int(point.x), int(point.y) + kLabelSlideOutDrop);
    }
    // Checked after the phases, so the call that ends a slide-out also starts the next
    // announcement.
    if (IsIdle() && !m_queuedNumbers.empty()) {
        StartNextAnnouncement();
    }
}

float TrophyShow::AdvancePhase(bool& phaseFlag, float seconds)
{
    // Time beyond the phase's end is dropped, not carried over: 1.99 s plus 0.02 s is held at 2 s,
    // answers exactly 1, and the next phase starts from 0.
    float t = m_phaseTime + seconds;
    const bool ended = t >= kPhaseSeconds;
    if (ended) {
        t = kPhaseSeconds;
        phaseFlag = false;
    }
    m_phaseTime = ended ? 0.0f : t;
    return t / kPhaseSeconds;
}

void TrophyShow::PlaceFrame(const TVec2& point)
{
    SetSpriteOffset(point);
    m_icon->SetSpriteOffset(point);
}

void TrophyShow::PlaceLabel(int x, int y)
{
    m_label->SetPlacement(x, y, 1, 1);
}

void TrophyShow::StartNextAnnouncement()
{
    const int number = m_queuedNumbers.front();
    const int state = m_queuedStates.front();
    m_label->SetText(m_titleText);
    // The source takes the state first, the reverse of QueueTrophy's order.
    if (m_iconSource) {
        m_icon->GetSprite()->SetTexture(m_iconSource(state, number));
    }
    // Each trophy has its own string-table label; the label names count trophies from 1.
    TString label("trophy_label_[1]");
    // Queued numbers count from 0: number 4 looks up "trophy_label_5".
    ReplaceFirst(label, "[1]", IntToString(number + 1));
    m_trophyText = GetLocalizedString(label);
    m_slidingIn = true;
    m_holding = true;
    m_slidingOut = true;
    m_queuedNumbers.erase(m_queuedNumbers.begin());
    m_queuedStates.erase(m_queuedStates.begin());
}
