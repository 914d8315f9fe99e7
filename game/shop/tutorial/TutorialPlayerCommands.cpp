#include "game/shop/tutorial/TutorialPlayer.h"

#include "core/foundation/TColor.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDrawSpec.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/app/GameText.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/GSActor.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/shop/conveyor/Conveyor.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/staff/Employee.h"
#include "game/shop/tutorial/TutorialLine.h"

#include <algorithm>

using namespace Velt;

namespace {

const char kArrowAnimation[] = "tutorials/tut_arrow.xml";
constexpr float kArrowSecondsPerFrame = 0.125f;
// The arrow stands above and to the right of what it points at; the belt is long, so its
// arrow stands further right.
const TVec2 kArrowOffset(75.0f, -75.0f);
const TVec2 kConveyorArrowOffset(350.0f, -75.0f);
// The jukebox's picture stands up and right of its place, on the wall clear of the belt's
// speed sign, which lies over the place itself: the arrow points at its record window.
const TVec2 kJukeboxWindowOffset(64.0f, -49.0f);
// Where the arrow's tip stands by a groomer, from her picture's point (its middle): just off
// the top of her head, so that the arrow lies clear of her figure. Standing at a station she
// fills her picture, and the arrow reaches up and right from its tip. Seated in the line she
// is small and high in her picture, and her neighbour towards the front of the line sits up
// and right of her: there the arrow is mirrored, reaching up and left over the wall, clear of
// every groomer of the line. Each clears every pose of its kind in our pictures (the raised
// hand's glow, the idle and working frames, both uniforms).
const TVec2 kSeatedGroomerTip(-15.0f, -66.0f);
const TVec2 kStandingGroomerTip(20.0f, -58.0f);
// The mirrored arrow stands above and to the left of its tip.
const TVec2 kMirroredArrowOffset(-75.0f, -75.0f);
// Beyond the edge of a wall pet's hit area, the room the arrow's outline takes.
constexpr int kPetArrowClearance = 2;
// The host talks one second for every 20 bytes of his text.
constexpr float kTalkBytesPerSecond = 20.0f;
// The speech panel's two columns and two rows.
constexpr float kPanelRightX = 350.0f;
constexpr float kPanelLeftX = 450.0f;
constexpr float kPanelBottomY = 400.0f;
constexpr float kPanelTopY = 200.0f;
const TColor kHighlight(0.0f, 1.0f, 1.0f, 1.0f);

// The 2D actor behind the object, or null.
GSActor* AsOverlayActor(MouseObject* object)
{
    return object != nullptr && object->IsKindOf(&GSActor::ClassId) ? static_cast<GSActor*>(object) : nullptr;
}

// The belt's arrow stands over the middle of the belt, where its trays run, and beside it
// by the usual offset; a belt without a path keeps the offset from its picture's point.
TVec2 ConveyorArrowOffset(const MouseObject& target)
{
    const Conveyor* belt = target.IsKindOf(&Conveyor::ClassId) ? static_cast<const Conveyor*>(&target) : nullptr;
    if (belt == nullptr || belt->GetPathPoints().empty()) {
        return kConveyorArrowOffset;
    }
    TVec2 sum(0.0f, 0.0f);
    for (const TrayPathPoint& point : belt->GetPathPoints()) {
        sum = sum + point.position;
    }
    const TVec2 middle = sum * (1.0f / float(belt->GetPathPoints().size()));
    return middle - target.GetSpritePosition() + kArrowOffset;
}

// The arrow's tip, at the height of its bob, touches the point 75 left of and below the
// arrow's own point. Over a pet on the wall (flying there or clinging) the arrow stands off up
// and to the right until that tip meets the edge of the pet's hit area, where its figure, its
// row of hearts and its bubble lie: drawn over everything, the arrow hid the head and the
// hearts of the pet it showed, and a wall pet's hearts tell where it goes (red ones to the
// burrito station). Its head then lies wholly right of or above that area. Elsewhere the tip
// lands on the pet, where a press takes it.
TVec2 ArrowOffset3D(const MouseObject3D& target)
{
    if (!target.IsKindOf(&Cat::ClassId)) {
        return kArrowOffset;
    }
    const int state = static_cast<const Cat&>(target).GetState();
    if (state != Cat::kStateFlyingToWall && state != Cat::kStateOnWall) {
        return kArrowOffset;
    }
    const TRect area = target.GetHitArea();
    const float standOff = float(std::max(0, std::min(area.right, -area.top)) + kPetArrowClearance);
    return kArrowOffset + TVec2(standOff, -standOff);
}

// The groomer behind the object, or null.
const Employee* AsGroomer(const MouseObject& object)
{
    return object.IsKindOf(&Employee::ClassId) ? static_cast<const Employee*>(&object) : nullptr;
}

TVec2 GroomerArrowOffset(const Employee& groomer)
{
    return groomer.HasStation() ? kArrowOffset + kStandingGroomerTip : kMirroredArrowOffset + kSeatedGroomerTip;
}

// The arrow is mirrored on a groomer seated in the line only.
bool IsArrowMirroredFor(const Employee* groomer)
{
    return groomer != nullptr && !groomer->HasStation();
}

TVec2 ArrowOffsetFor(const TString& name, const MouseObject& target)
{
    if (name == "conveyor") {
        return ConveyorArrowOffset(target);
    }
    if (const Employee* groomer = AsGroomer(target)) {
        return GroomerArrowOffset(*groomer);
    }
    if (name == "JUKEBOX") {
        return kArrowOffset + kJukeboxWindowOffset;
    }
    return kArrowOffset;
}

// Sets or clears one mirroring flag of the object's sprite.
void SetSpriteFlip(MouseObject& object, std::uint32_t flag, bool on)
{
    std::uint32_t& flags = object.GetSprite()->GetSpec().flags;
    flags = on ? (flags | flag) : (flags & ~flag);
}

} // namespace

void TutorialPlayer::RunCommand(const TString& line)
{
    TutorialLine words(line);
    if (words.IsEmpty()) {
        return;
    }
    const TString command = words.TakeWord();
    if (command.CharAt(0) == '#') {
        return;
    }
    if (command == "PauseGame") {
        PauseGame(words);
    } else if (command == "SetTitle") {
        SetTitle(words);
    } else if (command == "SetText") {
        SetText(words);
    } else if (command == "UseBigBG") {
        UseBigBackground();
    } else if (command == "SetImage") {
        SetImage(words);
    } else if (command == "Clear") {
        m_dialogText->SetText(TString());
    } else if (command == "PointAt") {
        PointAt(words);
    } else if (command == "PauseTill") {
        PauseTill(words);
    } else if (command == "Tell") {
        Tell(words);
    } else if (command == "MovePos") {
        MoveHost(words);
    } else if (command == "SetYesNo") {
        SetYesNo(words);
    }
}

void TutorialPlayer::PauseGame(const TutorialLine& line)
{
    m_pauseGame = line.Rest() == "true";
}

void TutorialPlayer::SetTitle(TutorialLine& line)
{
    const TString label = line.TakeWord();
    m_titleText->SetText(label.IsEmpty() ? TString() : GetLocalizedString(label));
}

void TutorialPlayer::SetText(TutorialLine& line)
{
    m_arrowShown = false;
    m_panel->GetSprite()->SetTexture(GetGameTexture(kSpeechPanel));
    m_titleText->SetPlacement(250, 205, 1, 0);
    TString text = GetLocalizedString(line.TakeWord());
    if (line.TakeWord() == "roredu") {
        m_host.Talk(float(text.ByteLength()) / kTalkBytesPerSecond);
        GameApplication* application = GameApplication::GetInstance();
        ReplaceFirst(text, "[1]", application != nullptr ? application->GetCurrentUserName() : TString());
        m_speechText->SetText(text);
        m_displayMode = 0;
        return;
    }
    m_dialogText->SetText(text);
    m_overlayRegistry.AddUnnamed(m_okButton);
    m_displayMode = 1;
}

void TutorialPlayer::UseBigBackground()
{
    m_panel->GetSprite()->SetTexture(GetGameTexture(kLargeSpeechPanel));
}

void TutorialPlayer::SetImage(TutorialLine& line)
{
    const TString side = line.TakeWord();
    const TString texture = line.TakeWord();
    MouseObject& slot = side == "left" ? *m_leftImage : side == "right" ? *m_rightImage : *m_centreImage;
    slot.GetSprite()->SetTexture(GetGameTexture(texture));
}

void TutorialPlayer::PointAt(TutorialLine& line)
{
    m_arrowShown = true;
    const TString kind = line.TakeWord();
    const TString name = line.TakeWord();
    if (kind == "Special") {
        PointAtSpecial();
    } else if (kind == "2D") {
        PointAt2D(name);
    } else {
        PointAt3D(name);
    }
}

void TutorialPlayer::PauseTill(TutorialLine& line)
{
    m_arrowShown = true;
    const TString condition = line.TakeWord();
    if (condition == "Interact" || condition == "Interact3D") {
        WaitForInteraction(line, condition == "Interact3D");
    } else if (condition == "Special" || condition == "Special3D") {
        WaitForSpecial(line, condition == "Special3D");
    } else if (condition == "Click") {
        m_waitClick = true;
        m_clickWaitSeconds = 0.0f;
    } else if (condition == "StationDone") {
        m_waitStationDone = true;
    } else if (condition == "CatPickedUp") {
        m_waitCatPickedUp = true;
    }
}

void TutorialPlayer::WaitForInteraction(TutorialLine& line, bool threeD)
{
    ClearOverlay();
    m_waitInteraction = true;
    m_arrowTarget.reset();
    m_arrowTarget3D.reset();
    const TString name = line.TakeWord();
    if (threeD) {
        m_waitHasObject = PointAt3D(name) != nullptr;
    } else {
        const std::shared_ptr<MouseObject> target = PointAt2D(name);
        Highlight(target);
        m_waitHasObject = target != nullptr;
    }
    ReadInteractionMode(line);
}

void TutorialPlayer::WaitForSpecial(TutorialLine& line, bool threeD)
{
    m_waitInteraction = true;
    m_waitHasObject = true;
    m_arrowTarget.reset();
    m_arrowTarget3D.reset();
    if (threeD) {
        if (const std::shared_ptr<MouseObject3D> target = m_specialTarget3D.lock()) {
            m_overlayRegistry.Add3D(target->GetName(), 2, target);
            AimArrowAt3D(target);
            // The held day does not step the pet: it takes its hover rank for the wait now.
            if (target->IsKindOf(&Cat::ClassId)) {
                static_cast<Cat&>(*target).UpdateHoverPriority();
            }
        }
    } else {
        Highlight(PointAtSpecial());
    }
    ReadInteractionMode(line);
}

std::shared_ptr<MouseObject> TutorialPlayer::PointAtSpecial()
{
    const std::shared_ptr<MouseObject> target = m_specialTarget.lock();
    if (target == nullptr) {
        return nullptr;
    }
    if (m_overlayRegistry.FindName(target.get()).IsEmpty()) {
        m_overlayRegistry.Add(target->GetName(), 2, target);
    }
    AimArrowAt(target, ArrowOffsetFor(target->GetName(), *target));
    return target;
}

void TutorialPlayer::ReadInteractionMode(TutorialLine& line)
{
    m_interactOnDown = line.TakeWord() == "Down";
    m_interactOnClick = !m_interactOnDown;
}

std::shared_ptr<MouseObject> TutorialPlayer::PointAt2D(const TString& name)
{
    const std::shared_ptr<MouseObject> target
        = m_ownerRegistry != nullptr ? m_ownerRegistry->Get(name).lock() : nullptr;
    if (target == nullptr) {
        return nullptr;
    }
    m_overlayRegistry.Add(name, 2, target);
    AimArrowAt(target, ArrowOffsetFor(name, *target));
    return target;
}

std::shared_ptr<MouseObject3D> TutorialPlayer::PointAt3D(const TString& name)
{
    const std::shared_ptr<MouseObject3D> target
        = m_ownerRegistry != nullptr ? m_ownerRegistry->Get3D(name).lock() : nullptr;
    if (target == nullptr) {
        return nullptr;
    }
    m_overlayRegistry.Add3D(name, 2, target);
    AimArrowAt3D(target);
    return target;
}

void TutorialPlayer::AimArrowAt(const std::shared_ptr<MouseObject>& target, const TVec2& offset)
{
    m_arrowTarget = target;
    m_arrowTarget3D.reset();
    m_arrowOffset = offset;
    PlayArrow();
}

void TutorialPlayer::AimArrowAt3D(const std::shared_ptr<MouseObject3D>& target)
{
    m_arrowTarget.reset();
    m_arrowTarget3D = target;
    m_arrowOffset = kArrowOffset;
    PlayArrow();
}

bool TutorialPlayer::IsArrowShown() const
{
    if (!m_arrowShown || !m_arrowAimed) {
        return false;
    }
    // An owner walks in with the pet in her arms behind the pick-up counter, where the arrow
    // showed the hidden pet and then followed it along; the arrow comes once the pet is down.
    const std::shared_ptr<MouseObject3D> target = m_arrowTarget3D.lock();
    const bool inOwnersArms = target != nullptr && target->IsKindOf(&Cat::ClassId)
        && static_cast<const Cat&>(*target).GetState() == Cat::kStateWithOwner;
    return !inOwnersArms;
}

void TutorialPlayer::PlayArrow()
{
    m_arrowAimed = true;
    m_arrow->Play(kArrowSecondsPerFrame, PaperAnimation::kForever, GetGameAnimatedTexture(kArrowAnimation));
    FollowArrowTarget();
}

void TutorialPlayer::FollowArrowTarget()
{
    if (const std::shared_ptr<MouseObject3D> target = m_arrowTarget3D.lock()) {
        // A pet shown leaps at the wall or is pulled off it meanwhile.
        m_arrow->SetSpriteOffset(target->GetDrawPositionXY() + ArrowOffset3D(*target));
    } else if (const std::shared_ptr<MouseObject> target = m_arrowTarget.lock()) {
        // A groomer shown stands up at a station or sits down in the line meanwhile.
        const Employee* groomer = AsGroomer(*target);
        m_arrow->SetSpriteOffset(target->GetSpritePosition()
            + (groomer != nullptr ? GroomerArrowOffset(*groomer) : m_arrowOffset));
        SetSpriteFlip(*m_arrow, TDrawSpec::kFlipHorizontal, IsArrowMirroredFor(groomer));
        return;
    }
    SetSpriteFlip(*m_arrow, TDrawSpec::kFlipHorizontal, false);
}

void TutorialPlayer::Highlight(const std::shared_ptr<MouseObject>& target)
{
    if (GSActor* actor = AsOverlayActor(target.get())) {
        actor->SetOutlineColour(kHighlight);
    }
}

void TutorialPlayer::RemoveHighlight()
{
    for (int index = 0; index < m_overlayRegistry.GetCount(); ++index) {
        if (GSActor* actor = AsOverlayActor(m_overlayRegistry.GetAt(index).get())) {
            TColor colour = actor->GetOutlineColour();
            colour.a = 0.0f;
            actor->SetOutlineColour(colour);
        }
    }
}

void TutorialPlayer::Tell(TutorialLine& line)
{
    const TString target = line.TakeWord();
    if (target == "Game") {
        GameMode1* mode = GameMode1::GetRunning();
        // Only the game mode's own tutorial player reaches it; the upgrade shop's does not.
        if (mode != nullptr && m_ownerRegistry == &mode->GetObjects()) {
            mode->OnGameMessage(line.Rest());
        }
        return;
    }
    if (m_ownerRegistry == nullptr) {
        return;
    }
    if (target == "3D") {
        const TString name = line.TakeWord();
        if (const std::shared_ptr<MouseObject3D> object = m_ownerRegistry->Get3D(name).lock()) {
            object->HandleMessage(line.Rest());
        }
        return;
    }
    const std::shared_ptr<MouseObject> object = m_ownerRegistry->Get(target).lock();
    if (GSActor* actor = AsOverlayActor(object.get())) {
        actor->HandleMessage(line.Rest());
    }
}

void TutorialPlayer::MoveHost(TutorialLine& line)
{
    bool left = false;
    bool top = false;
    const TString horizontal = line.TakeWord();
    const TString vertical = line.TakeWord();
    const TPoint textAt = m_speechText->GetAnchor();
    int textX = textAt.x;
    int textY = textAt.y;
    if (horizontal == "Left" || horizontal == "Right") {
        left = horizontal == "Left";
        const float x = left ? kPanelLeftX : kPanelRightX;
        m_panel->OffsetSpriteX(x);
        textX = int(x);
        SetSpriteFlip(*m_panel, TDrawSpec::kFlipHorizontal, left);
    }
    if (vertical == "Top" || vertical == "Bottom") {
        top = vertical == "Top";
        const float y = top ? kPanelTopY : kPanelBottomY;
        m_panel->OffsetSpriteY(y);
        textY = int(y);
        SetSpriteFlip(*m_panel, TDrawSpec::kFlipVertical, top);
    }
    m_speechText->SetPlacement(textX, textY, 1, 1);
    m_host.SetPlacement(top, left);
}

void TutorialPlayer::SetYesNo(TutorialLine& line)
{
    m_yesNoShown = true;
    m_noFile = line.TakeWord();
    m_yesFile = line.TakeWord();
    m_overlayRegistry.AddUnnamed(m_yesButton);
    m_overlayRegistry.AddUnnamed(m_noButton);
    RunCommand("UseBigBG");
}
