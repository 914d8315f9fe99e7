#pragma once

#include "core/foundation/TVec2.h"
#include "game/framework/effects/TrophyShowUpdater.h"
#include "game/framework/world/MouseObject.h"

#include <functional>
#include <memory>
#include <vector>

namespace Velt {
class TTexture;
}

class TextPackage;

// The pop-up that announces an earned trophy: a frame slides in from the left edge with a
// title and the trophy's icon, holds while its label moves down and, one second in, shows
// the trophy's name, then slides out. Trophies queued together are announced one after the
// other, first queued first, each taking three 2-second phases of clamped game time.
//
// One instance lives as long as the game's root window; while it exists GetInstance
// answers it so that every screen can draw it last in its 2D block. It animates itself
// from its own 20 ms task on the platform's task list (added at construction when a
// platform exists, removed at destruction). The icon comes from an icon source (state,
// number -> texture): each pop-up starts with the process-wide default source, which the
// game program sets at start-up, and SetIconSource replaces it; without one the icon stays
// blank. Missing textures and strings show what the lookups answer. Main thread only.
class TrophyShow : public MouseObject, private FrameTickTask::Owner {
public:
    VG_DECLARE_CLASS(TrophyShow);

    using IconSource = std::function<std::shared_ptr<Velt::TTexture>(int state, int number)>;

    static constexpr float kPhaseSeconds = 2.0f;

    TrophyShow();
    ~TrophyShow() override;

    // The live pop-up, or null.
    static TrophyShow* GetInstance();

    void QueueTrophy(int number, int state);
    void SetIconSource(IconSource source) { m_iconSource = std::move(source); }
    // The source of every pop-up made from now on, and of the live one at once.
    static void SetDefaultIconSource(IconSource source);
    // Frame, icon, then label; nothing while inactive or outside a draw block.
    void Draw(const Velt::TDrawSpec& spec) override;
    // Advances the running phase by seconds, or starts the next announcement when idle.
    void Update(float seconds) override;

    bool IsSlidingIn() const { return m_slidingIn; }
    bool IsHolding() const { return m_holding; }
    bool IsSlidingOut() const { return m_slidingOut; }
    bool IsIdle() const { return !m_slidingIn && !m_holding && !m_slidingOut; }
    float GetPhaseTime() const { return m_phaseTime; }
    std::size_t GetQueuedCount() const { return m_queuedNumbers.size(); }
    const Velt::TString& GetTrophyText() const { return m_trophyText; }
    const std::shared_ptr<TextPackage>& GetLabel() const { return m_label; }
    const std::shared_ptr<MouseObject>& GetIcon() const { return m_icon; }
    TrophyShowUpdater& GetUpdater() { return m_updater; }

private:
    // The phase time plus seconds, held at the phase length; clears the phase flag and
    // resets the phase time when the phase ends. Answers the phase's progress in [0, 1].
    float AdvancePhase(bool& phaseFlag, float seconds);
    void PlaceFrame(const Velt::TVec2& point);
    void PlaceLabel(int x, int y);
    void StartNextAnnouncement();

    std::shared_ptr<TextPackage> m_label;
    Velt::TString m_titleText;
    Velt::TString m_trophyText;
    std::shared_ptr<MouseObject> m_icon;
    std::vector<int> m_queuedNumbers;
    std::vector<int> m_queuedStates;
    bool m_slidingIn = false;
    bool m_holding = false;
    bool m_slidingOut = false;
    float m_phaseTime = 0.0f;
    TrophyShowUpdater m_updater;
    IconSource m_iconSource;
};
