/*
 * Supplies the shared behaviour of game windows: an empty device-reset hook for subclasses to
 * override, the stopping of the owned sound, and two helpers for dialogs.
 */
#include "game/framework/app/BaseWindow.h"

#include "core/sound/TSoundInstance.h"
#include "core/ui/TMessage.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"

using namespace Velt;

VG_DEFINE_FACTORY_CLASS_KINDS(BaseWindow, TWindow);

BaseWindow::BaseWindow() : m_minimizeHandler(this)
{}

BaseWindow::~BaseWindow() = default;

void BaseWindow::OnDeviceReset()
{}

void BaseWindow::StopOwnedSound()
{
    // Leaves the stopped flag as it was, so the flag is set only when there really was a sound to
    // stop.
    if (m_ownedSound == nullptr) {
        return;
    }
    m_ownedSound->Stop(0.0f);
    m_ownedSound.reset();
    m_soundStopped = true;
}

void BaseWindow::PopParentModal(TWindow* window)
{
    TWindowManager* manager = GetWindowManager();
    TModalWindow* modal = window != nullptr ? window->GetModalParent() : nullptr;
    if (manager != nullptr && modal != nullptr) {
        manager->DoPopModal(modal->GetIdText());
    }
}

bool BaseWindow::IsCancelButtonPress(const TMessage* message)
{
    // The null test comes first, so callers may pass on a missing message.
    return message != nullptr && message->GetType() == kButtonPress && message->GetText() == TString(kCancelButtonName);
}
