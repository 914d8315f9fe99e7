#pragma once

#include "core/foundation/TMutex.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>

namespace Velt {

class TClock;
class TSound;
class TSoundCallBack;
class TSoundDataSource;
class TSoundFade;
class TSoundInstance;
class TSoundOutputBuffer;

// Streams one sound instance's PCM data into an output buffer of kBufferSize bytes used as
// two halves: while one half plays, the sound thread refills the other (Update, every
// 30 ms). It carries the instance's fades, turns linear gain into attenuation, detects the
// end of a non-looping sound through the half that its last fill left silent, and queues
// the completion events of the instance's callback with the sound manager.
//
// Without an output device (or when the buffer cannot be made) every operation works on
// the flags only, and a non-looping sound is done once its clock has passed its length.
//
// Threads: the main thread plays, stops, pauses and sets the volume; the sound thread
// updates and sets the volume while holding the sound manager's mutex. Every operation
// takes the spooler's own recursive mutex for its whole run; the lock order is manager
// mutex first, spooler mutex second. Owned by its TSoundInstance.
class TSoundSpooler {
public:
    static constexpr std::uint32_t kBufferSize = 524288;
    static constexpr std::uint32_t kHalfSize = kBufferSize / 2;

    // Queues the sound's data source; with a device, creates the buffer in the source's
    // format and sets the restart flag.
    TSoundSpooler(std::shared_ptr<TClock> clock, std::shared_ptr<TSoundDataSource> source,
        std::shared_ptr<TSound> sound, bool loop);
    // Stops the buffer and releases it.
    virtual ~TSoundSpooler();
    TSoundSpooler(const TSoundSpooler&) = delete;
    TSoundSpooler& operator=(const TSoundSpooler&) = delete;

    void SetOwner(const std::shared_ptr<TSoundInstance>& owner);
    // The caller holds the manager and spooler mutexes.
    void SetCallBack(TSoundCallBack* callBack) { m_callBack = callBack; }
    TSoundCallBack* GetCallBack() const { return m_callBack; }
    void SetActive(bool active);
    bool IsDone() const { return m_done.load(); }
    // All queued data has been written into the buffer.
    bool IsEndReached() const { return m_endReached; }
    bool HasBuffer() const { return m_buffer != nullptr; }
    TMutex& GetMutex() { return m_mutex; }

    // Seconds of all queued sources.
    float GetTotalLength() const;
    void Rewind();
    // Playback begins at the next update.
    void Play(bool restart, float fadeInSeconds);
    // Fade 0 stops at once; otherwise the sound fades out and stops when the fade ends.
    void Stop(float fadeSeconds);
    void SetPaused(bool pause, float fadeSeconds);
    // Applies gain times the running fade's gain, ending the fade when it is over.
    void SetVolume(float gain);
    // The streaming step; true while the sound goes on.
    bool Update(bool force);
    // Reads up to bytes bytes of the queue into destination (zeroing it first); true while
    // more data follows.
    bool ReadData(std::uint32_t bytes, std::uint8_t* destination, std::uint32_t& written, bool loop);

    // Linear gain to hundredths of a decibel: 0 is silence (-10000), otherwise
    // (gain - 1) x 5000 truncated toward zero, kept within -10000..0.
    static long GainToAttenuation(float gain);

private:
    struct TQueueEntry {
        std::shared_ptr<TSound> sound;
        std::shared_ptr<TSoundDataSource> source;
    };

    void CreateBuffer();
    bool UpdateWithoutBuffer();
    void OnQueueEntryFinished();
    void QueueDoneEvent();
    void StartBuffer();
    bool FillHalf(int half, std::uint32_t offset);
    std::uint32_t OwnerSoundLengthMs(const std::shared_ptr<TSoundInstance>& owner) const;

    std::deque<TQueueEntry> m_queue;
    std::uint32_t m_readPosition = 0;
    TSoundCallBack* m_callBack = nullptr;
    std::weak_ptr<TSoundInstance> m_owner;
    float m_volume = 1.0f;
    std::unique_ptr<TSoundFade> m_fade;
    int m_lastFilledHalf = 2;
    int m_silentHalf = 0;
    std::unique_ptr<TSoundOutputBuffer> m_buffer;
    bool m_restart = false;
    bool m_active = false;
    std::atomic<bool> m_done{false};
    bool m_loop;
    bool m_endReached = false;
    mutable TMutex m_mutex;
    std::shared_ptr<TClock> m_clock;
};

} // namespace Velt
