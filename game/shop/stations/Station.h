#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "game/framework/world/GSTileActor.h"
#include "game/shop/stations/LabelPlate.h"

#include <cstdint>
#include <memory>

namespace Velt {
class TAnimatedSprite;
class TDrawSpec;
} // namespace Velt

class Cat;
class DataObject;
class Employee;
class PaperAnimation;
class ParticleEffect;
class TextPackage;

// A piece of shop furniture on the floor grid that performs one grooming service on the pet
// placed on it, either with an employee at its post (a manned station) or by itself (a
// robotic one). Besides its sprite it owns a job label in the LED font on a dark plate, a job
// timer above it, a work cloud shown over the pet while it works, an optional particle effect
// and a drop shadow, which the station list hands to the game mode's shadow list.
//
// Its data-object definition (SetDefinition) sets name, placement, look, service and
// conveyor attachment; a name the database lacks and keys an entry lacks change nothing.
// Counters, conveyors and the dance floor derive from it and reuse its keys.
//
// The job cycle: TakePet puts a pet on the station and, when the station is ready (no
// employee needed, or a healthy one at its post who is neither selected by the player nor
// scratched), starts a timed job; Update ends it when the job timer has run out: the pet's
// want for the station's service is marked done, the pet reacts to the employee and to the
// station and picks its next want, and the employee loses a health point. The pet stays
// until it is released. SetEmployee keeps the station's employee, the employee's station
// and the employees' waiting line consistent when employees are assigned, swapped or sent
// away.
//
// Held by shared pointers: the level's station list owns it; pets, employees and conveyors
// refer to it weakly, and it refers to its pet and employee weakly. A reference that no
// longer locks counts as absent. Main thread only.
class Station : public GSTileActor {
public:
    VG_DECLARE_CLASS(Station);

    static constexpr int kNoJob = 8;
    // The hover priority of stations, and of those whose name holds "_rob" (lower wins).
    static constexpr std::uint32_t kStationPriority = 9;
    static constexpr std::uint32_t kRoboticPriority = 11;
    // The animation of the clock over a working station.
    static constexpr const char* kTimerAnimation = "timer/timer";

    Station();
    ~Station() override;

    // Places the shadow: its sprite stands at the station sprite's translation plus the
    // shadow offset (plus the shadow's own position).
    void Invalidate() override;
    // Nothing while inactive or outside a draw block; else, under the spec with the draw
    // scale applied: the outline only as a target for the employee the player selected
    // (a manned station, hovered, its pet hovered or highlighted), the sprite, then the label
    // unless the job is none.
    void Draw(const Velt::TDrawSpec& spec) override;
    // The sprite's hit test with the caller's arguments; the station named "burrito" counts
    // its whole bounding rectangle. The station's own hit threshold is not consulted.
    bool HitTest(
        const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer) override;
    // While the running tutorial waits for a click in its "Down" mode, a manned station
    // without a pet steps to its next job (minJob after maxJob); otherwise nothing.
    void OnMouseDown(const Velt::TVec2& localPoint) override;
    // One tick: outline, job timer and its picture, the work cloud, the end of a finished
    // job, the blinking label and the unmanned station's own animation, the particles.
    void Update(float dt) override;
    // Only the first word counts: "CatDone" marks the pet's want for the job done,
    // "EmpNoHealth" turns the label brown; other words are ignored.
    void HandleMessage(Velt::TString message) override;
    // A station keeps no record of its own in a level file: it is rebuilt from its type word
    // and definition name.
    void Save(WordList& words) override;

    // The factor by which a pet waiting here loses health: 1.
    virtual float GetSpeedFactor();
    // The work visuals drawn over the pet while the station works: the work cloud, the
    // particles and the job timer, under the caller's spec with the draw scale applied and
    // the station sprite's spec before it.
    virtual void DrawEffects(const Velt::TDrawSpec& spec);
    // Applies the database entry of that name (see the class comment). An attachment to a
    // conveyor that already holds the station keeps it at the point it holds it at.
    virtual void SetDefinition(const Velt::TString& name);
    // A conveyor takes the station at the tray point and answers true; anything else that
    // holds no trays answers false and changes nothing.
    virtual bool AttachStation(const std::shared_ptr<Station>& station, int trayPoint);

    // The job timer shows frame progress x 9 (truncated) when that is 0 to 8; otherwise it
    // is hidden.
    void ShowTimerProgress(float progress);
    // Sets the service; the label shows its name for the services 0 to 5 and nothing for
    // the others; a manned station's sprite takes the service's tint. The same job again
    // changes nothing.
    void SetJob(int job);

    // ---- the job cycle ----
    // Takes the pet (nothing when the station needs an employee and has none), moves it to
    // the pet position and tells it its place; a pet that refuses the place is left alone.
    // When the station is ready, the job starts.
    void TakePet(const std::weak_ptr<Cat>& pet);
    bool IsReadyToWork() const;
    // Lets go of the pet (a running job starts its timer afresh), which keeps no place.
    void ReleasePet();
    // The pet has gone on its own (fled, or sent home at closing): the station holds it no
    // longer, and a job it ran for the pet stops undone, its timer idle.
    void LosePet();
    // Assigns, swaps or (with an empty reference) sends away the station's employee.
    void SetEmployee(const std::weak_ptr<Employee>& employee);
    // Seconds a job started now lasts: 2 manned, 1 unmanned, doubled in hard mode; x 1.25
    // for the employees "emp_2" and "emp_3"; x 0.75 when the job's upgrade is bought.
    float ComputeJobLength() const;

    bool IsWorking() const { return m_working; }
    bool NeedsEmployee() const { return m_needsEmployee; }
    int GetJob() const { return m_job; }
    int GetMinJob() const { return m_minJob; }
    int GetMaxJob() const { return m_maxJob; }
    int GetConveyorIndex() const { return m_conveyorIndex; }
    void SetConveyorIndex(int index) { m_conveyorIndex = index; }
    std::uint32_t GetEmployeeSpriteFlags() const { return m_employeeSpriteFlags; }
    void SetEmployeeSpriteFlags(std::uint32_t flags) { m_employeeSpriteFlags = flags; }
    Velt::TVec3 GetPetPosition() const { return m_petPosition; }
    Velt::TVec2 GetEmployeeOffset() const { return m_employeeOffset; }
    Velt::TVec3 GetConveyorOffset() const { return m_conveyorOffset; }
    // The offset from its conveyor point that the next attachment uses; a definition with
    // "Conveyor_Offset" replaces it.
    void SetConveyorOffset(const Velt::TVec3& offset) { m_conveyorOffset = offset; }
    Velt::TVec2 GetShadowOffset() const { return m_shadowOffset; }
    float GetUnmannedFrameTime() const { return m_unmannedFrameTime; }
    float GetUnmannedFrame() const { return m_unmannedFrame; }
    float GetWorkTime() const { return m_workTime; }
    std::shared_ptr<Employee> GetEmployee() const { return m_employee.lock(); }
    std::shared_ptr<Cat> GetPet() const { return m_pet.lock(); }
    const std::shared_ptr<Velt::TAnimatedSprite>& GetTimerSprite() const { return m_timerSprite; }
    const std::shared_ptr<PaperAnimation>& GetWorkAnimation() const { return m_workAnimation; }
    const std::shared_ptr<MouseObject>& GetShadow() const { return m_shadow; }
    const std::shared_ptr<ParticleEffect>& GetParticles() const { return m_particles; }
    const std::shared_ptr<TextPackage>& GetLabel() const { return m_label; }

    // The label colours: yellow while the station can work, brown while it waits for an
    // employee.
    static void SetLabelReady(TextPackage& label);
    static void SetLabelWaiting(TextPackage& label);

protected:
    // Whether the glow drawn around the station is the outline of its own picture, made when
    // its definition gives the picture; a station whose glow has another shape answers false
    // and sets its outline itself.
    virtual bool IsOutlinedByOwnPicture() const { return true; }
    // spec with its translation's x and y multiplied by the actor's draw scale.
    Velt::TDrawSpec ScaledByDrawScale(const Velt::TDrawSpec& spec) const;
    // The database entry of that name; null without a database or such an entry.
    static std::shared_ptr<DataObject> FindDefinition(const Velt::TString& name);

private:
    void ApplyIdentity(const DataObject& definition);
    void ApplyPlacement(const DataObject& definition, const Velt::TString& name);
    void ApplyFloorPosition(const DataObject& definition, const Velt::TString& name);
    void ApplyLook(const DataObject& definition);
    void ApplyService(const DataObject& definition);
    void ApplyPositions(const DataObject& definition);
    void ApplyShadowAndParticles(const DataObject& definition);
    void AttachToConveyor(const Velt::TString& value);
    void MakeParticles(const Velt::TString& textureName);
    bool IsFlipped() const;
    bool IsOutlinedForSelectedEmployee() const;
    void StartJob();
    void FinishJob();
    // The job's looks go back to rest: no work time, frame 0, no particles, the label shown.
    void StopWorking();
    void PleasePetByEmployee(Cat& pet, const Employee& employee) const;
    void BlinkLabel(float dt);
    void AnimateUnmanned(float dt);
    // Sends the live employee away: no station, the station's sprite flags off, no
    // queued animations.
    void DismissEmployee(Employee& employee);

    bool m_working = false;
    bool m_needsEmployee = false;
    std::weak_ptr<Employee> m_employee;
    std::uint32_t m_employeeSpriteFlags = 0;
    std::shared_ptr<Velt::TAnimatedSprite> m_timerSprite;
    int m_job = kNoJob;
    int m_maxJob = kNoJob;
    int m_minJob = kNoJob;
    Velt::TVec3 m_petPosition = Velt::TVec3(0.0f, 0.0f, 0.0f);
    Velt::TVec2 m_employeeOffset = Velt::TVec2(0.0f, 0.0f);
    std::shared_ptr<PaperAnimation> m_workAnimation;
    float m_workTime = 0.0f;
    // The length of the job last started, for a restart when its pet is let go.
    float m_jobSeconds = 0.0f;
    float m_unmannedFrame = 0.0f;
    float m_unmannedFrameTime = 0.0f;
    Velt::TVec3 m_conveyorOffset = Velt::TVec3(0.0f, 0.0f, 0.0f);
    std::shared_ptr<MouseObject> m_shadow;
    Velt::TVec2 m_shadowOffset = Velt::TVec2(0.0f, 0.0f);
    std::shared_ptr<ParticleEffect> m_particles;
    std::weak_ptr<Cat> m_pet;
    std::shared_ptr<TextPackage> m_label;
    LabelPlate m_labelPlate;
    int m_conveyorIndex = 0;
};
