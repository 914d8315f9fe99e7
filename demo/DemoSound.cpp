/*
 * Holds two sounds and the playing instance of the looping one between Start and Stop; a sound
 * that is null is skipped, so events stay harmless before Start and after Stop.
 */
#include "demo/DemoSound.h"

#include "core/foundation/TEvent.h"
#include "core/sound/TSound.h"
#include "core/sound/TSoundInstance.h"
#include "core/sound/TSoundManager.h"

using namespace Velt;

namespace {

// The music plays in group 1, under the effects.
constexpr float kMusicVolume = 0.8f;

} // namespace

void TDemoSound::Start()
{
    m_click = TSound::Get("audio/click?inmemory", true);
    m_music = TSound::Get("audio/music_loop?group=1", true);
    if (TSoundManager* manager = TSoundManager::GetInstance()) {
        // Set before the loop starts, so its first moments already play at this level.
        manager->SetGroupVolume(1, kMusicVolume);
    }
    if (m_music != nullptr) {
        m_musicPlaying = m_music->Play(true, 0.0f);
    }
}

void TDemoSound::OnEvent(const TEvent& event)
{
    if (m_click != nullptr && (event.type == kEventLeftButtonDown || event.type == kEventKeyDown)) {
        m_click->Play(false, 0.0f);
    }
}

void TDemoSound::Stop()
{
    // Stopped through the instance before the references are dropped.
    if (m_musicPlaying != nullptr) {
        m_musicPlaying->Stop(0.0f);
    }
    m_musicPlaying.reset();
    m_music.reset();
    m_click.reset();
}
