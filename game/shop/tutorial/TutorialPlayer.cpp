#include "game/shop/tutorial/TutorialPlayer.h"

#include "core/foundation/files/FileLayer.h"
#include "core/foundation/files/TFile.h"
#include "game/framework/app/GameText.h"
#include "game/framework/root/GameBase.h"

using namespace Velt;

VG_DEFINE_ROOT_CLASS(TutorialPlayer);

const char* const TutorialPlayer::kAlwaysShown[5] = {"tutorials/shopping.tut", "tutorials/dog_tut.tut",
    "tutorials/skunk_tut.tut", "tutorials/burrito_tut.tut", "tutorials/tut_cat_jump.tut"};

namespace {

bool AreTutorialsShown()
{
    GameBase* game = GameBase::GetInstance();
    return game == nullptr || game->GetRecord().ShowTutorials;
}

} // namespace

TutorialPlayer::TutorialPlayer() = default;

TutorialPlayer::~TutorialPlayer()
{
    m_ownerRegistry = nullptr;
}

void TutorialPlayer::AttachToWindow(MouseObjectRegistry* ownerRegistry)
{
    m_ownerRegistry = ownerRegistry;
    if (m_ownerRegistry == nullptr) {
        return;
    }
    if (std::shared_ptr<MouseObject> pause = m_ownerRegistry->Get("Pause").lock()) {
        m_overlayRegistry.Add("Pause", 2, pause);
    }
}

bool TutorialPlayer::IsAlwaysShown(const TString& file)
{
    for (const char* name : kAlwaysShown) {
        if (file == name) {
            return true;
        }
    }
    return false;
}

void TutorialPlayer::Load(const TString& file)
{
    if (!FileExists(file) || (!AreTutorialsShown() && !IsAlwaysShown(file))) {
        return;
    }
    TFile* opened = OpenFile(file, 0);
    if (opened == nullptr) {
        return;
    }
    while (!opened->IsEof()) {
        const TString line = ReadFileToken(opened, "\n");
        if (!line.IsEmpty()) {
            m_queue.push_back(line);
        }
    }
    CloseFile(opened);
}

void TutorialPlayer::Update(float /*seconds*/)
{}

void TutorialPlayer::Draw(const TDrawSpec& /*spec*/)
{}

bool TutorialPlayer::OnMouseDown(int /*x*/, int /*y*/)
{
    return !IsRunning();
}

bool TutorialPlayer::OnClick(int /*x*/, int /*y*/)
{
    return !IsRunning();
}

void TutorialPlayer::OnMouseMove(int /*x*/, int /*y*/)
{}

void TutorialPlayer::Stop()
{
    m_queue.clear();
    SetWaits(Waits{});
    m_arrowShown = false;
    m_overlayRegistry.Clear();
}

bool TutorialPlayer::IsWaitingForInteraction() const
{
    return m_waitInteraction && m_overlayRegistry.HoldsAnyObject();
}

bool TutorialPlayer::IsWaiting() const
{
    return IsRunning()
        && (IsWaitingForInteraction() || m_waitClick || m_waitStationDone || m_waitCatPickedUp);
}

bool TutorialPlayer::IsGameFrozen() const
{
    return (m_pauseGame || m_waitClick) && !m_waitStationDone && !m_waitCatPickedUp;
}

void TutorialPlayer::SetWaits(const Waits& waits)
{
    m_waitInteraction = waits.interaction;
    m_interactOnDown = waits.interactOnDown;
    m_interactOnClick = waits.interactOnClick;
    m_waitClick = waits.click;
    m_pauseGame = waits.pauseGame;
    m_waitStationDone = waits.stationDone;
    m_waitCatPickedUp = waits.catPickedUp;
}
