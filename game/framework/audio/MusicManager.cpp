/*
 * Keeps the music as a small state machine over three slots. A start call frees what plays, moves
 * m_slot on and fills the new slot through the output; a pool start also attaches a completion
 * callback. Update, driven by the embedded task, watches that callback's flag and moves slot and
 * pool index on together. A pool run is on while m_shuffle is set and m_doneCallback exists. The
 * playlist is read once, in the constructor.
 */
#include "game/framework/audio/MusicManager.h"

#include "core/foundation/TPlatform.h"
#include "core/sound/TSound.h"
#include "core/sound/TSoundInstance.h"
#include "game/framework/audio/EngineMusicOutput.h"
#include "game/framework/audio/SoundDonePlaying.h"

#include <algorithm>

using namespace Velt;

namespace {

MusicManager* g_musicManager = nullptr;

// The pool starts at a random one of its first six tracks.
constexpr std::uint32_t kPoolStartChoices = 6;

} // namespace

MusicManager::MusicManager() : MusicManager(std::make_unique<EngineMusicOutput>()) {}

MusicManager::MusicManager(std::unique_ptr<MusicOutput> output) : m_output(std::move(output)), m_task(this)
{
    g_musicManager = this;
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->AddTask(&m_task);
    }
    ReadPlaylistFile();
}

MusicManager::~MusicManager()
{
    // A later instance may have replaced the pointer, so only this one's own entry is cleared.
    if (g_musicManager == this) {
        g_musicManager = nullptr;
    }
    m_doneCallback.reset();
    // Without an owner a tick does nothing, so the task is harmless even before its removal from
    // the list.
    m_task.SetOwner(nullptr);
    if (TPlatform* platform = TPlatform::GetInstance()) {
        platform->RemoveTask(&m_task);
    }
    for (Slot& slot : m_slots) {
        slot = Slot();
    }
}

MusicManager* MusicManager::GetInstance()
{
    return g_musicManager;
}

void MusicManager::ReadPlaylist(WordList& words, std::vector<TString>& tracks, int& poolSize)
{
    tracks.clear();
    poolSize = 0;
    if (words.empty()) {
        return;
    }
    poolSize = words.front().ToInt();
    words.pop_front();
    if (poolSize < 1) {
        return;
    }
    // Only the names the list holds: a count larger than the list reads no further.
    const std::size_t wanted = std::size_t(poolSize) + kFixedTracks;
    // With a count of 8, 13 names are wanted; if 10 words remain, those 10 are taken. Words after
    // the taken names stay in the list.
    const std::size_t count = std::min(wanted, words.size());
    tracks.assign(words.begin(), words.begin() + std::ptrdiff_t(count));
    words.erase(words.begin(), words.begin() + std::ptrdiff_t(count));
}

void MusicManager::ReadPlaylistFile()
{
    WordList words;
    ReadWordsFromFile(kPlaylist, words);
    ReadPlaylist(words, m_tracks, m_poolSize);
}

TString MusicManager::GetTrackName(int index) const
{
    return index >= 0 && index < int(m_tracks.size()) ? m_tracks[std::size_t(index)] : TString();
}

std::shared_ptr<TSoundInstance> MusicManager::GetSlotInstance(int slot) const
{
    return slot >= 0 && slot < kSlots ? m_slots[slot].instance : nullptr;
}

void MusicManager::ReleaseSlot(Slot& slot)
{
    if (slot.instance != nullptr) {
        m_output->Stop(*slot.instance);
    }
    slot = Slot();
}

void MusicManager::AdvanceSlot()
{
    m_slot = (m_slot + 1) % kSlots;
}

void MusicManager::PlayInCurrentSlot(const TString& name, bool loop)
{
    Slot& slot = m_slots[m_slot];
    // An unknown name or a failed start leaves the instance null; the slot still becomes the
    // current one, and the other methods test for null.
    slot.sound = m_output->GetSound(name);
    slot.instance = slot.sound != nullptr ? m_output->Play(*slot.sound, loop) : nullptr;
}

void MusicManager::PlayPoolTrack()
{
    // The done flag is never cleared, so each track needs a new callback; a reused one would make
    // Update skip on at the next tick.
    m_doneCallback = std::make_unique<SoundDonePlaying>();
    // The pool follows the fixed tracks in m_tracks: pool index 2 is track 7.
    PlayInCurrentSlot(GetTrackName(kFixedTracks + m_poolIndex), false);
    if (m_slots[m_slot].instance != nullptr) {
        m_output->SetCallBack(*m_slots[m_slot].instance, m_doneCallback.get());
    }
}

void MusicManager::PlayTrack(int track, int mode, bool loop)
{
    StopMusic();
    if (m_slot == kNoSlot) {
        // Parked on slot 2, so that AdvanceSlot lands on slot 0 for the first start.
        m_slot = kSlots - 1;
        mode = 0;
    }
    AdvanceSlot();
    m_mode = mode;
    if (track == kPoolTrack && (mode == 2 || mode == 3) && m_poolSize > 0) {
        m_shuffle = true;
        // A pool of 4 starts at index 0 to 3, a pool of 12 at 0 to 5.
        const std::uint32_t choices = std::min(kPoolStartChoices, std::uint32_t(m_poolSize));
        TPlatform* platform = TPlatform::GetInstance();
        m_poolIndex = platform != nullptr ? int(platform->Random() % choices) : 0;
        PlayPoolTrack();
    } else {
        m_doneCallback.reset();
        m_shuffle = false;
        PlayInCurrentSlot(GetTrackName(track), loop);
    }
    // StopMusic above left the flag set.
    m_paused = false;
}

void MusicManager::PlayNamed(const TString& name, int mode, bool loop)
{
    if (m_slot == kNoSlot) {
        m_slot = kSlots - 1;
    } else {
        ReleaseSlot(m_slots[m_slot]);
    }
    AdvanceSlot();
    m_mode = mode;
    m_doneCallback.reset();
    m_shuffle = false;
    PlayInCurrentSlot(name, loop);
    m_paused = false;
}

void MusicManager::StopMusic()
{
    for (Slot& slot : m_slots) {
        ReleaseSlot(slot);
    }
    m_paused = true;
}

void MusicManager::SetPaused(bool pause)
{
    if (m_slot != kNoSlot && m_slots[m_slot].instance != nullptr) {
        m_output->SetPaused(*m_slots[m_slot].instance, pause);
    }
    m_paused = pause;
}

void MusicManager::SetVolume(float volume)
{
    m_output->SetGroupVolume(m_volumeGroup, volume);
}

void MusicManager::Update(float /*dt*/)
{
    if (!m_shuffle || m_doneCallback == nullptr || !m_doneCallback->IsDone()) {
        return;
    }
    AdvanceSlot();
    // In a pool of 8, index 7 goes back to 0. The divisor is at least 1, because m_shuffle is set
    // only for a pool that is not empty.
    m_poolIndex = (m_poolIndex + 1) % m_poolSize;
    PlayPoolTrack();
    m_paused = false;
}
