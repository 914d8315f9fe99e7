#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "game/shop/conveyor/CatLine.h"
#include "game/shop/conveyor/ConveyorStationSlot.h"
#include "game/shop/conveyor/ConveyorTray.h"
#include "game/shop/conveyor/TrayPathPoint.h"
#include "game/shop/stations/Station.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Velt {
class TSprite;
}

class Cat;
class MouseObject3D;
class SpriteButton;
class TextPackage;

// A station that carries pets on trays around a closed path of points, one tray per point.
// Two kinds are told apart by the handle alone: the belt ("conveyor", and any other handle),
// whose trays run straight between points and hop over the corners, and to whose points
// grooming stations are attached; and the roundabout ("roundabout"), a four-point carousel
// attached to the belt that takes finished pets into its waiting line and carries them round
// until the player collects them.
//
// Every tick moves every tray (a straight run lasts 1 second, a belt's corner hop 2 and a
// roundabout's hop 1, all scaled by the speed factor), and what a tray meets at the point it
// reaches happens then: an attached station whose service is the pet's current want takes
// it; a finished pet moves into the roundabout's line while that holds fewer than 2; an empty
// tray takes back a station's groomed pet, or, at the roundabout's point 3, the first seated
// pet of its line. A cat on a fast belt may be flung at the wall as its tray starts a run.
// A pet is handed onto a tray only when a free tray is there to carry it: a station keeps a
// groomed pet, and the line its front pet, until an empty tray arrives.
//
// A belt may show a speed control (two arrow buttons and an LED label) that halves or
// doubles the speed factor, within the limits the bought upgrades allow; a button at its
// limit looks greyed, though a press on it still acts as any press does. Its animated belt
// picture runs backwards on a belt and forwards on a roundabout at 14 frames per second
// times the factor. The hover outline is that of the belt's first frame, fetched every tick
// (a cached texture while the conveyor keeps it; none without exactly one texture-trick
// manager); with an animated belt it shows only while the player carries a pet that this
// conveyor takes: unfinished ones on a belt, finished ones on a roundabout.
//
// Definition: the station keys, then "Use_Speed_Button", "NumTrayPathPoints" with each
// "TPP_<n>_pos" (relative to the sprite; a value that is no number counts as 0, and
// positions are kept within a million pixels of the origin), "TPP_<n>_tile" and
// "TPP_<n>_offset", "Belt_Texture" (frame number in place of "[1]") and "Belt_Frame_Number".
// A name the database lacks changes nothing. Nothing of a conveyor is saved.
//
// Owned like every station by the station list; it refers to its pets, trays' pets and
// attached stations weakly, while its waiting line keeps its pets alive. Main thread only.
class Conveyor : public Station {
public:
    VG_DECLARE_CLASS(Conveyor);

    // The picture of the speed control's buttons at rest.
    static constexpr const char* kSpeedButtonUp = "buttons/conv_button_up.png";

    // The handles that make a conveyor the belt and the roundabout.
    static constexpr const char* kBeltHandle = "conveyor";
    static constexpr const char* kRoundaboutHandle = "roundabout";
    static constexpr std::uint32_t kConveyorPriority = 8;
    static constexpr int kMaxAttachedStations = 9;
    // A pet is put on the free tray nearest the point, but never on one this far or further.
    static constexpr float kTrayReach = 9000.0f;
    // The largest metric of pets on one conveyor's trays at once.
    static constexpr int kOccupiedTraysMetric = 19;
    static constexpr float kBeltFramesPerSecond = 14.0f;
    // The roundabout feeds its line's front pet onto a tray at this point.
    static constexpr int kRoundaboutFeedPoint = 3;

    // What the hover outline does in a draw.
    enum class HoverOutline { kNone, kUnderSprite, kOverSprite };

    Conveyor();
    ~Conveyor() override;

    // Nothing while inactive or outside a draw block; otherwise the outline as the hover
    // rules say, the sprite with its children, the belt, and the speed control when shown.
    void Draw(const Velt::TDrawSpec& spec) override;
    // The sprite's own hit test with the caller's arguments.
    bool HitTest(
        const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer) override;
    // Hovers the speed buttons under the point and lets go of the others.
    void OnMouseMove(const Velt::TVec2& localPoint) override;
    // The speed control: a press on a button steps the factor; every press while the control
    // shows clears the game mode's ludicrous-speed flag, which factor 8 sets again.
    void OnMouseDown(const Velt::TVec2& localPoint) override;
    void OnMouseUp() override;
    // The outline, the waiting line, every tray and what it meets, the trophy metric of
    // occupied trays, the belt frames.
    void Update(float dt) override;
    // A conveyor answers no message.
    void HandleMessage(Velt::TString message) override;
    float GetSpeedFactor() override;
    void SetDefinition(const Velt::TString& name) override;
    // Holds the station at the point (at most 9 stations; further ones are ignored): it moves
    // to the point's station position (and, but for the roundabout, 20 lower plus its conveyor
    // offset, mirrored at the points below 4 or its employee mirrored from 4 on, its label
    // turned toward the belt) and onto the point's tile of the conveyor's floor grid. A point
    // outside the path leaves the station where it is. Answers true.
    bool AttachStation(const std::shared_ptr<Station>& station, int trayPoint) override;
    // The names of the belt frames of a conveyor of that database entry, in order (the glow
    // shows the outline of the first); none without a belt.
    static std::vector<Velt::TString> GetBeltFramesOf(const DataObject& definition);

    // Some tray carries no pet (a conveyor without trays has none free).
    bool HasFreeTray() const;
    // The pet takes the conveyor as its place, state 3, and rides the free tray nearest the
    // point, not 9000 or more away (of equally near ones the first); nothing for a pet that
    // is gone or when every tray is taken.
    void PutPetOnTray(const std::weak_ptr<Cat>& pet, const Velt::TVec2& point);
    // The pet leaves the waiting line, or else every tray it rides; its state and place stay.
    void RemovePet(const std::weak_ptr<Cat>& pet);

    // The outline a draw shows for the pet the player carries (null: none).
    HoverOutline ChooseHoverOutline(MouseObject3D* carriedPet) const;
    bool IsRoundabout() const;

    const std::vector<TrayPathPoint>& GetPathPoints() const { return m_pathPoints; }
    const std::vector<ConveyorTray>& GetTrays() const { return m_trays; }
    const std::vector<ConveyorStationSlot>& GetAttachedStations() const { return m_attachedStations; }
    CatLine& GetWaitingLine() { return m_waitingLine; }
    const Velt::TString& GetBeltTextureName() const { return m_beltTextureName; }
    int GetBeltFrameCount() const { return m_beltFrameCount; }
    bool IsBeltAnimated() const { return m_beltAnimated; }
    float GetBeltFrameTime() const { return m_beltFrameTime; }
    const std::shared_ptr<Velt::TSprite>& GetBeltSprite() const { return m_beltSprite; }
    bool IsSpeedControlShown() const { return m_speedControlShown; }
    bool IsPressed() const { return m_pressed; }
    const std::shared_ptr<TextPackage>& GetSpeedLabel() const { return m_speedLabel; }
    const std::shared_ptr<SpriteButton>& GetSlowerButton() const { return m_slowerButton; }
    const std::shared_ptr<SpriteButton>& GetFasterButton() const { return m_fasterButton; }

private:
    // The glow is the belt's outline (set with the belt and on every tick), never that of the
    // conveyor's own picture.
    bool IsOutlinedByOwnPicture() const override { return false; }
    // ---- definition ----
    void ReadPathPoints(const DataObject& definition, int count);
    void SetUpBelt();
    void StartInitialRuns();
    // The belt texture's name for the frame number.
    Velt::TString BeltFrameName(int frame) const;
    // The outline of the belt's first frame; null without exactly one texture-trick manager.
    std::shared_ptr<Velt::TTexture> FetchBeltOutline() const;

    // ---- speed control ----
    bool HitsButton(SpriteButton& button, const Velt::TPoint& point) const;
    void HoverButton(SpriteButton& button, const Velt::TPoint& point);
    float SpeedAfterSlowerPress() const;
    float SpeedAfterFasterPress() const;
    void ShowSpeed();
    // Greys each button while a press on it would leave the factor as it is (the bought
    // upgrades set the limits), and shows its arrow pictures again once it would not.
    void ShowSpeedLimits();

    // ---- the tick ----
    void MoveTray(std::size_t index, float dt);
    // Starts the next move of a tray standing at its target point; true for a straight run.
    bool StartNextMove(ConveyorTray& tray);
    void AnimateBelt(float dt);
    void RecordOccupiedTrays(int occupied) const;

    // ---- hand-overs ----
    void HandOverAtPoint(std::size_t trayIndex);
    // A station at the point takes the tray's pet, or the roundabout queues it; true when the
    // pet left the tray.
    bool OfferPetToStation(const ConveyorStationSlot& slot, const std::shared_ptr<Cat>& pet, int point);
    void TakeIntoStation(const std::shared_ptr<Station>& station, const std::shared_ptr<Cat>& pet);
    void QueueAtRoundabout(const std::shared_ptr<Conveyor>& roundabout, const std::shared_ptr<Cat>& pet);
    void ReturnPetFromStation(Station& station, int point);
    // The front seated pet of the waiting line onto the free tray nearest the line.
    void FeedFrontOfLine();
    void CheckFling(ConveyorTray& tray);
    std::weak_ptr<GSActor> WeakSelf();

    std::vector<TrayPathPoint> m_pathPoints;
    std::vector<ConveyorTray> m_trays;
    std::vector<ConveyorStationSlot> m_attachedStations;
    float m_speedFactor = 1.0f;
    Velt::TString m_beltTextureName;
    int m_beltFrameCount = 0;
    bool m_beltAnimated = false;
    float m_beltFrameTime = 0.0f;
    std::shared_ptr<Velt::TSprite> m_beltSprite;
    bool m_speedControlShown = false;
    std::shared_ptr<TextPackage> m_speedLabel;
    std::shared_ptr<SpriteButton> m_slowerButton;
    std::shared_ptr<SpriteButton> m_fasterButton;
    bool m_pressed = false;
    CatLine m_waitingLine;
};

// The object as a conveyor, sharing its owners' ownership; empty for null and for anything
// that is no conveyor.
std::shared_ptr<Conveyor> CastToConveyor(MouseObject* object);
