#pragma once

#include "core/foundation/TString.h"
#include "core/foundation/TVec2.h"
#include "core/foundation/TVec3.h"
#include "game/framework/world/GSTileActor.h"

#include <cstdint>
#include <memory>

namespace Velt {
class TAnimatedSprite;
class TDrawSpec;
} // namespace Velt

class DataObject;
class Employee;
class MouseObject3D;
class PaperAnimation;
class ParticleEffect;
class TextPackage;

// A piece of shop furniture on the floor grid that performs one grooming service on the pet
// placed on it, either with an employee at its post (a manned station) or by itself (a
// robotic one). Besides its sprite it owns a job label in the LED font, a job timer above it,
// a work cloud shown over the pet while it works, an optional particle effect and a drop
// shadow, which the station list hands to the game mode's shadow list.
//
// Its data-object definition (SetDefinition) sets name, placement, look, service and
// conveyor attachment; a name the database lacks and keys an entry lacks change nothing.
// Counters, conveyors and the dance floor derive from it and reuse its keys.
//
// Held by shared pointers: the level's station list owns it; pets, employees and conveyors
// refer to it weakly. The pet on it is held weakly as the 3D object it is. Main thread only.
class Station : public GSTileActor {
public:
    VG_DECLARE_CLASS(Station);

    static constexpr int kNoJob = 8;
    // The hover priority of stations, and of those whose name holds "_rob" (lower wins).
    static constexpr std::uint32_t kStationPriority = 9;
    static constexpr std::uint32_t kRoboticPriority = 11;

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
    // Job selection by click while a tutorial waits for it; part of the job cycle, which
    // does nothing with it here.
    void OnMouseDown(const Velt::TVec2& localPoint) override;
    // One tick of the job cycle (taking pets, timing and ending jobs); the station list calls
    // it once per game tick. The job cycle does nothing here.
    void Update(float dt) override;
    // The job cycle's orders: "CatDone" ends the job, "EmpNoHealth" turns the label brown;
    // other words are ignored. Nothing is done with them here.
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
    // Applies the database entry of that name (see the class comment).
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
    Velt::TVec2 GetShadowOffset() const { return m_shadowOffset; }
    float GetUnmannedFrameTime() const { return m_unmannedFrameTime; }
    float GetUnmannedFrame() const { return m_unmannedFrame; }
    float GetWorkTime() const { return m_workTime; }
    std::shared_ptr<Employee> GetEmployee() const { return m_employee.lock(); }
    std::shared_ptr<MouseObject3D> GetPet() const { return m_pet.lock(); }
    const std::shared_ptr<Velt::TAnimatedSprite>& GetTimerSprite() const { return m_timerSprite; }
    const std::shared_ptr<PaperAnimation>& GetWorkAnimation() const { return m_workAnimation; }
    const std::shared_ptr<MouseObject>& GetShadow() const { return m_shadow; }
    const std::shared_ptr<ParticleEffect>& GetParticles() const { return m_particles; }
    const std::shared_ptr<TextPackage>& GetLabel() const { return m_label; }

    // The label colours: yellow while the station can work, brown while it waits for an
    // employee.
    static void SetLabelReady(TextPackage& label);
    static void SetLabelWaiting(TextPackage& label);

    void ReleasePet();

protected:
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
    float m_unmannedFrame = 0.0f;
    float m_unmannedFrameTime = 0.0f;
    Velt::TVec3 m_conveyorOffset = Velt::TVec3(0.0f, 0.0f, 0.0f);
    std::shared_ptr<MouseObject> m_shadow;
    Velt::TVec2 m_shadowOffset = Velt::TVec2(0.0f, 0.0f);
    std::shared_ptr<ParticleEffect> m_particles;
    std::weak_ptr<MouseObject3D> m_pet;
    std::shared_ptr<TextPackage> m_label;
    int m_conveyorIndex = 0;
};
