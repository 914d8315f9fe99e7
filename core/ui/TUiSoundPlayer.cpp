/*
 * Keeps one shared pointer-sized slot for the installed player and forwards named sounds to it.
 */
#include "core/ui/TUiSoundPlayer.h"

namespace Velt {

namespace {

TUiSoundPlayer* gInstalledPlayer = nullptr;

} // namespace

TUiSoundPlayer::~TUiSoundPlayer()
{
    // Destroying a player that is not the installed one leaves the installed one in place.
    if (gInstalledPlayer == this) {
        gInstalledPlayer = nullptr;
    }
}

void TUiSoundPlayer::Install(TUiSoundPlayer* player)
{
    gInstalledPlayer = player;
}

TUiSoundPlayer* TUiSoundPlayer::GetInstalled()
{
    return gInstalledPlayer;
}

void TUiSoundPlayer::Play(const TString& name)
{
    if (gInstalledPlayer != nullptr && !name.IsEmpty()) {
        gInstalledPlayer->PlayOnce(name);
    }
}

} // namespace Velt
