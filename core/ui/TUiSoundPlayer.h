#pragma once

#include "core/foundation/TString.h"

namespace Velt {

// How widgets play their named sounds (a button's click and hover sounds) without depending
// on the sound subsystem, which sits above the window system. The engine installs one
// player at start-up and removes it before the sound manager goes; while none is installed
// widgets play nothing. The installed player is not owned. Main thread only.
class TUiSoundPlayer {
public:
    virtual ~TUiSoundPlayer();

    // Plays the sound of that asset name once; a sound that cannot load plays nothing.
    virtual void PlayOnce(const TString& name) = 0;

    static void Install(TUiSoundPlayer* player);
    static TUiSoundPlayer* GetInstalled();
    // Plays through the installed player; nothing without one or for an empty name.
    static void Play(const TString& name);
};

} // namespace Velt
