#pragma once

#include "core/foundation/TString.h"
#include "game/framework/world/GSTileWalker.h"

#include <deque>
#include <memory>

class Cat;
class Counter;
class GSActor;
class LevelWordReader;

// The owner of one pet. It brings the pet to the drop-off counter, hands it over, stays away
// while the pet is groomed, comes back when the pet is declared ready, takes it at the counter
// where the player put it, pays through the pet into the level's cash and leaves for good.
// A customer never walks: when it has somewhere to be it appears on the approach tile of its
// target counter (occupant group 1, drawn at depth 750); otherwise it is hidden. It is never
// hovered and never takes the mouse.
//
// States: 3 idle (the start; only here does it carry out the messages put aside by
// "buffer", one per update), 1 bringing the pet, 0 away (hidden), 2 collecting. Orders
// arrive as text messages (HandleMessage): "buffer <message>", "target <name>",
// "gotoCounter", "gotoCat", "delete"; other first words are ignored. A customer that is done
// sets its removal flag; its list removes it after the update.
//
// Types 0 to 9 choose the picture folder (9 is the dog catcher, who never shows the happy
// reaction); the starting type 10 shows no picture. A pose names a picture of the folder:
// 0 back view, 1 side view, 2 the happy reaction.
//
// Always held by a shared pointer (the customer list's). The pet and the target counter are
// referred to weakly, locked for each use; a target that is gone or no counter makes the
// customer wait, a full counter makes it ask again on the next update, and a customer that
// reaches the drop-off counter without its pet frees the position it reserved and leaves.
// Save writes nothing, so a saved level keeps no customers. Main thread only.
class Customer : public GSTileWalker {
public:
    VG_DECLARE_CLASS(Customer);

    static constexpr int kStateAway = 0;
    static constexpr int kStateBringing = 1;
    static constexpr int kStateCollecting = 2;
    static constexpr int kStateIdle = 3;

    static constexpr int kPoseBack = 0;
    static constexpr int kPoseSide = 1;
    static constexpr int kPoseHappy = 2;

    static constexpr int kDogCatcherType = 9;
    // The starting type, which has no picture folder.
    static constexpr int kNoPictureType = 10;
    // The picture of a customer of the type in the pose; empty for a type without pictures.
    static Velt::TString GetPosePicture(int type, int pose);

    static constexpr float kDrawDepth = 750.0f;

    // Idle, type 10, no pet, no target, no counter position, hidden, occupant group 1.
    Customer();
    ~Customer() override;

    // While active and inside a draw block: the sprite with its children under spec, its
    // translation scaled by the draw scale; never an outline.
    void Draw(const Velt::TDrawSpec& spec) override;
    bool IsMouseEnabled() override;
    bool CapturesMouse() override;
    // The sprite's own hit test with the caller's arguments.
    bool HitTest(
        const Velt::TPoint& point, const Velt::TDrawSpec& spec, int alphaThreshold, int layer) override;
    // The depth is always 750.
    void Refresh() override;
    // A running wait counts down and nothing else happens; otherwise an idle customer carries
    // out its oldest put-aside message, then the state acts: away hides the customer,
    // bringing runs the drop-off, collecting runs the pick-up.
    void Update(float dt) override;
    void HandleMessage(Velt::TString message) override;
    // Writes nothing.
    void Save(WordList& words) override;
    // Reads a customer record from the front of the list (ReadRecord).
    void Load(WordList& words) override;

    // The customer record up to and including its "end": "Type" <number> sets the type;
    // "Cat" <pet record> makes the pet in the level's pet list, and unless it is a runner
    // sends the customer to the counter named "counter" with it; other words are skipped.
    // Words that run out end the record; a "Type" cut off by the end changes nothing.
    void ReadRecord(LevelWordReader& words);

    // Stores the type; 0 to 9 also choose the picture folder. Then the back view shows.
    void SetType(int type);
    // The folder's "[1]" replaced by the pose's picture; another number shows the folder
    // text as it is.
    void SetPose(int pose);
    // Stores the pet and hands it to this customer (Cat::PlaceOnStation, answer ignored).
    void SetPet(const std::weak_ptr<Cat>& pet);
    // Sent home before it handed its pet over: the drop-off position it reserved is free
    // again. Nothing in any other state.
    void GiveUpCounterPosition();

    std::shared_ptr<Cat> GetPet() const { return m_pet.lock(); }
    std::shared_ptr<GSActor> GetTarget() const { return m_target.lock(); }
    int GetState() const { return m_state; }
    int GetType() const { return m_type; }
    int GetCounterPosition() const { return m_counterPosition; }
    float GetWaitTimer() const { return m_waitTimer; }
    bool IsMarkedForRemoval() const { return m_remove; }
    // False while the happy reaction is still to be shown before the pet is taken.
    bool IsReactionDone() const { return m_reactionDone; }
    const Velt::TString& GetPictureFolder() const { return m_pictureFolder; }
    const std::deque<Velt::TString>& GetMessageQueue() const { return m_messages; }

private:
    // The target when it is a live counter.
    std::shared_ptr<Counter> GetTargetCounter() const;
    // Moves onto the tile unless it stands there already; true when it moved.
    bool StepOntoApproachTile(const Counter& counter);
    void StartCollecting();
    void UpdateDropOff();
    void HandOverPet(const std::shared_ptr<Counter>& counter, Cat& pet);
    void UpdatePickUp();
    void TakePetAndPay(Counter& counter, const std::shared_ptr<Cat>& pet);
    void ReadPet(LevelWordReader& words);
    std::shared_ptr<Customer> Self();

    std::weak_ptr<Cat> m_pet;
    int m_counterPosition = -1;
    std::deque<Velt::TString> m_messages;
    int m_state = kStateIdle;
    std::weak_ptr<GSActor> m_target;
    int m_type = kNoPictureType;
    float m_waitTimer = 0.0f;
    bool m_remove = false;
    Velt::TString m_pictureFolder;
    bool m_reactionDone = false;
};
