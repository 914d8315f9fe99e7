#pragma once

#include <memory>

namespace Velt {
struct TEvent;
class TSound;
class TSoundInstance;
} // namespace Velt

// The demo's sound: the sample music loops from the start, and a click sounds for every
// left button or key pressed. Missing sound files or output leave the demo silent. Main
// thread only; made once the display mode is set.
class TDemoSound {
public:
    // Loads both sounds and starts the music loop.
    void Start();
    // A click for a left button down or a key down.
    void OnEvent(const Velt::TEvent& event);
    // Stops the music and lets go of the sounds.
    void Stop();

private:
    std::shared_ptr<Velt::TSound> m_click;
    std::shared_ptr<Velt::TSound> m_music;
    std::shared_ptr<Velt::TSoundInstance> m_musicPlaying;
};
