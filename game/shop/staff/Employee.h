#pragma once

#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "game/framework/world/GSTileWalker.h"
#include "game/framework/world/WalkAnimEntry.h"

#include <memory>
#include <vector>

namespace Velt {
class TSprite;
} // namespace Velt

class Cat;
class DataObject;
class GameBase;
class PaperAnimation;
class SpeechBubble;
class Station;

// A member of the shop's staff: a picture on floor grid 0 (occupant group 2) that waits in
// the employees' line or works at a station. It carries health points (a heart stands for
// 4), a speech bubble that asks for coffee below 4 points, and a heart animation that pops
// up over its head when a heart is lost.
//
// Pictures ("poses") are the picture folder followed by a fixed file name (GetPosePath);
// the definition from the data-object database names the folder, the health and the idle
// and working animations, and the employees "emp_1" to "emp_4" wear their second uniform
// (the folder's "type2/" pictures and 4 more points) once their upgrade is bought. The pose
// messages of HandleMessage switch the still pictures; only their first word counts.
//
// At work: Update scratches it while a refusing pet flies to or clings on the wall, drains
// 0.4 health a second at a station (without a lower bound) and gives one point back every 2 s
// off a station, queues idle animations, sends it back to the line when a skunk on the run
// comes close or its health is gone (the latter not while a tutorial runs nor while it is
// scratched), blinks the hearts and keeps the bubble current. Draw shows the picture
// (highlighted while hovered), the bubble, the pop-up and a row of full and empty hearts.
// While the game mode's registry drags, the picture follows the pointer; the mark ends when
// the employee is placed at a station or on the line, or when the drag has ended. The
// employee never captures the mouse; Save writes nothing, so a saved level keeps no
// employees.
//
// Always owned by a shared pointer (the employee list's). A missing definition, a missing
// picture or an absent game object leaves the employee as it was. Main thread only.
class Employee : public GSTileWalker {
public:
    VG_DECLARE_CLASS(Employee);

    // The still and animated pictures, by number.
    enum Pose {
        kPoseAtLine = 0,
        kPoseSitIdle = 1,
        kPoseOnMouse = 2,
        kPoseAtStation = 3,
        kPoseStationIdle = 4,
        kPoseWash = 5,
        kPoseHandRaisedLine = 6,
        kPoseHandRaisedStation = 7,
    };

    // One place in the row of hearts over the head.
    struct HeartMark {
        bool full = true;
        float scale = 1.0f;
        bool operator==(const HeartMark& other) const { return full == other.full && scale == other.scale; }
    };

    static constexpr float kPointsPerHeart = 4.0f;
    static constexpr float kCoffeeBelow = 4.0f;
    // The row of hearts stops here: more would run off the screen.
    static constexpr int kMaxHeartMarks = 64;

    Employee();
    ~Employee() override;

    // A new employee with the definition applied; the fuzz target's way in, which needs no
    // database.
    static std::shared_ptr<Employee> CreateFromDefinition(const DataObject& definition);

    // Places the bubble over the picture, mirrored while she has no station.
    void Invalidate() override;
    void Draw(const Velt::TDrawSpec& spec) override;
    // The hit rectangle around the picture (the seated figure's box while in the line, none
    // while she has a station), then the bubble, then the picture's pixels.
    bool HitTest(const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer) override;
    void Update(float dt) override;
    void HandleMessage(Velt::TString message) override;
    void OnMouseMove(const Velt::TVec2& localPoint) override;
    // Writes nothing.
    void Save(WordList& words) override;

    // Applies the database entry of that name; nothing without a database or such an entry.
    void SetDefinition(const Velt::TString& name);
    // Reads the keys present: "handle", "Texture", "Health", "Type", "Level", "Idle_Sit",
    // "Idle_Station", "Work_Station".
    void ApplyDefinition(const DataObject& definition);

    // The picture folder plus the pose's file name; "" for a number that is no pose.
    Velt::TString GetPosePath(int pose) const;
    // The picture an employee of the definition shows at the line when made, with the
    // uniform the game's bought upgrades give (game may be null); "" without a "Texture".
    static Velt::TString GetLinePictureOf(const DataObject& definition, const GameBase* game);

    // Adds the points, keeps health within 0 and the maximum, then asks for coffee or not.
    void AddHealth(int points);
    // One point less; the heart pop-up plays when a heart is lost below the maximum.
    void LoseHealthPoint();
    // Back to the maximum's whole points, then asks for coffee or not.
    void RestoreFullHealth();
    // Shows the coffee icon in the bubble below 4 points and takes it out from 4 points on.
    void UpdateCoffeeBubble();
    // The row of hearts Draw shows now: full hearts first, then the empty ones.
    std::vector<HeartMark> GetHeartRow() const;

    // ---- at work ----
    // To the end of the waiting line (staying put when already in it), with the drop-off
    // sound, the still line picture and no queued animations.
    void GoToLine();
    // Placed at the station: the still station picture, out of the line, at the station's
    // picture plus its employee offset, sorted just in front of it. An empty or gone
    // station sends the employee to the line instead. Only Station::SetEmployee calls it.
    void SetStation(const std::weak_ptr<Station>& station);
    // Queues a random animation of the pose: 1 sitting idle, 4 idle at the station, 5
    // working; other poses and empty lists queue nothing. A scratched employee's station
    // idle plays five times as fast for a fifth of the time, taken from the asset named
    // like the chosen one without its last five characters (none for a shorter name).
    void PlayPoseAnimation(int pose);
    // The pet scratches the employee: a point lost every 2.5 s while the pet is flying to
    // or clinging on the wall; the scratching ends when it leaves the wall or is gone.
    void StartScratch(const std::weak_ptr<Cat>& pet);

    // What the employee at a station sees of a pet near it.
    struct PetSighting {
        bool runner = false;
        int petType = 0;
        float runnerCountdown = 0.0f;
        int state = 0;
        bool carried = false;
    };
    // A skunk on the run, past its start countdown, neither collected nor carried.
    static bool IsScaryPet(const PetSighting& pet);

    float GetHealth() const { return m_health; }
    float GetMaxHealth() const { return m_maxHealth; }
    void SetHealth(float health) { m_health = health; }
    int GetType() const { return m_type; }
    int GetLevel() const { return m_level; }
    const Velt::TString& GetPictureFolder() const { return m_pictureFolder; }
    const Velt::TRect& GetHitRect() const { return m_hitRect; }
    std::shared_ptr<Station> GetStation() const { return m_station.lock(); }
    bool HasStation() const { return !m_station.expired(); }
    bool IsDragged() const { return m_dragged; }
    bool IsScratched() const { return m_scratched; }
    bool IsCoffeeShown() const { return m_coffeeShown; }
    bool IsBlinkOn() const { return m_blinkOn; }
    const std::vector<WalkAnimEntry>& GetIdleSitAnimations() const { return m_idleSitAnims; }
    const std::vector<WalkAnimEntry>& GetIdleStationAnimations() const { return m_idleStationAnims; }
    const std::vector<WalkAnimEntry>& GetWorkAnimations() const { return m_workAnims; }
    const std::shared_ptr<SpeechBubble>& GetBubble() const { return m_bubble; }
    const std::shared_ptr<Velt::TSprite>& GetCoffeeIcon() const { return m_coffeeIcon; }
    const std::shared_ptr<PaperAnimation>& GetHeartPop() const { return m_heartPop; }

private:
    // True when the employee's name and its bought upgrade call for the second uniform.
    bool WearsSecondUniform() const;
    static bool WearsSecondUniform(const Velt::TString& name, const GameBase* game);
    // The definition's "Texture" folder, in the second uniform's folder where it is worn.
    static Velt::TString PictureFolderOf(const DataObject& definition, const Velt::TString& name, const GameBase* game);
    void ShowPose(int pose);
    WalkAnimEntry MakePoseAnimation(int pose, const Velt::TVec2& rateAndLength) const;
    void ReadPictureFolder(const DataObject& definition);
    void ReadHealth(const DataObject& definition);
    void ReadType(const DataObject& definition);
    void ReadAnimations(const DataObject& definition);
    void UpdateHeartPop(float dt);
    void UpdateBlink(float dt);
    void DrawHeartRow(const Velt::TDrawSpec& spec);
    std::shared_ptr<Employee> SharedEmployee();
    void UpdateScratching(float dt);
    void UpdateRest(float dt);
    void UpdateIdle(float dt);
    // True when a skunk came close and sent the employee off its station.
    bool FleeFromSkunk();
    void LeaveWhenExhausted();
    // The station gives the employee up, which sends it to the line.
    void LeaveStation();
    bool IsHeldByPlayer();
    bool IsWaitingInLine();
    void QueueScratchedVariant(const WalkAnimEntry& chosen);

    float m_health = 0.0f;
    float m_maxHealth = 0.0f;
    std::weak_ptr<Station> m_station;
    int m_type = 2;
    int m_level = 5;
    bool m_dragged = false;
    std::vector<WalkAnimEntry> m_idleSitAnims;
    std::vector<WalkAnimEntry> m_idleStationAnims;
    std::vector<WalkAnimEntry> m_workAnims;
    float m_blinkTimer = 0.5f;
    bool m_blinkOn = true;
    Velt::TString m_pictureFolder = "employee/";
    std::shared_ptr<SpeechBubble> m_bubble;
    std::shared_ptr<Velt::TSprite> m_coffeeIcon;
    bool m_coffeeShown = false;
    Velt::TVec2 m_bubbleOffset = Velt::TVec2(0.0f, -80.0f);
    Velt::TRect m_hitRect;
    std::shared_ptr<PaperAnimation> m_heartPop;
    bool m_scratched = false;
    float m_restTimer = 0.0f;
    float m_idleTimer = 0.0f;
    float m_scratchTimer = 0.0f;
    std::weak_ptr<Cat> m_scratchingPet;
};

// The employee behind a clickable object; empty for null or an object that is no employee.
std::shared_ptr<Employee> CastToEmployee(MouseObject* object);
