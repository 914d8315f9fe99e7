/*
 * Feeds a queue of PCM sources through a ring of two halves. Play leaves the start to the next
 * Update, which fills half 1 and starts the ring; later updates choose a half from the cursors and
 * fill it through FillHalf and ReadData. ReadData steps through the queue and raises the callback
 * events by way of OnQueueEntryFinished. m_restart asks Update to begin at half 1, m_active says
 * that the ring is to be serviced, and m_done that the sound is over. Fades have no timer of their
 * own: they advance, and carry out their stop or pause, when SetVolume is called.
 */
#include "core/sound/TSoundSpooler.h"

#include "core/foundation/Log.h"
#include "core/foundation/TClock.h"
#include "core/foundation/TMutexLock.h"
#include "core/sound/TSound.h"
#include "core/sound/TSoundDataSource.h"
#include "core/sound/TSoundEvent.h"
#include "core/sound/TSoundFade.h"
#include "core/sound/TSoundInstance.h"
#include "core/sound/TSoundManager.h"
#include "core/sound/TSoundManagerData.h"
#include "core/sound/TSoundOutputBuffer.h"
#include "core/sound/TSoundOutputDevice.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace Velt {

namespace {

// Where a fill goes whose half could not be locked, for all spoolers: fills run only on the
// sound thread, under the manager's mutex, so one at a time.
std::uint8_t* FillScratch()
{
    static std::vector<std::uint8_t> scratch(TSoundSpooler::kHalfSize);
    return scratch.data();
}

void LogOutputError(const char* operation, int line)
{
    LogMessage(
        TString::Printf("Sound output error: %s failed, File TSoundSpooler.cpp, Line %d", operation, line));
}

} // namespace

TSoundSpooler::TSoundSpooler(std::shared_ptr<TClock> clock, std::shared_ptr<TSoundDataSource> source,
    std::shared_ptr<TSound> sound, bool loop)
    : m_loop(loop), m_clock(std::move(clock))
{
    m_queue.push_back(TQueueEntry{std::move(sound), std::move(source)});
    CreateBuffer();
}

TSoundSpooler::~TSoundSpooler()
{
    TMutexLock lock(&m_mutex, TMutex::kWaitForever);
    Stop(0.0f);
    m_buffer.reset();
    m_fade.reset();
}

void TSoundSpooler::CreateBuffer()
{
    TSoundOutputDevice* device = GetSoundOutputDevice();
    if (device == nullptr) {
        LogMessage("Warning: No DirectSound handle found. No sound device on system?");
        return;
    }
    const TSoundDataSource* source = m_queue.front().source.get();
    if (source == nullptr) {
        return;
    }
    m_buffer = device->CreateBuffer(source->GetChannels(), source->GetSampleRate(), kBufferSize);
    if (m_buffer == nullptr) {
        LogOutputError("CreateBuffer", __LINE__);
        return;
    }
    m_restart = true;
}

void TSoundSpooler::SetOwner(const std::shared_ptr<TSoundInstance>& owner)
{
    // Held weakly: the instance owns this spooler, and a strong reference back would keep both
    // alive for good.
    m_owner = owner;
}

void TSoundSpooler::SetActive(bool active)
{
    TMutexLock lock(&m_mutex, TMutex::kWaitForever);
    m_active = active;
}

float TSoundSpooler::GetTotalLength() const
{
    TMutexLock lock(&m_mutex, TMutex::kWaitForever);
    double total = 0.0;
    for (const TQueueEntry& entry : m_queue) {
        if (entry.source != nullptr) {
            total += entry.source->GetLength();
        }
    }
    return float(total);
}

void TSoundSpooler::Rewind()
{
    TMutexLock lock(&m_mutex, TMutex::kWaitForever);
    m_readPosition = 0;
    // With an empty queue the end counts as reached at once. GetTotalLength locks again, which
    // relies on the recursive mutex.
    m_endReached = GetTotalLength() <= 0.0f;
}

void TSoundSpooler::Play(bool restart, float fadeInSeconds)
{
    TMutexLock lock(&m_mutex, TMutex::kWaitForever);
    // The new fade must be in place before SetVolume multiplies it in, or the sound would begin at
    // full gain until the next volume update.
    m_fade.reset();
    if (fadeInSeconds > 0.0f) {
        m_fade = std::make_unique<TSoundFade>(fadeInSeconds, 0.0f, 1.0f, false, false);
    }
    SetVolume(m_volume);
    if (restart) {
        if (m_buffer != nullptr) {
            m_buffer->Stop();
        }
        Rewind();
    }
    if (m_buffer != nullptr && !m_active) {
        m_restart = true;
        m_active = true;
    }
}

void TSoundSpooler::Stop(float fadeSeconds)
{
    TMutexLock lock(&m_mutex, TMutex::kWaitForever);
    m_fade.reset();
    if (m_buffer != nullptr && m_active && fadeSeconds > 0.0f) {
        // m_active stays set so that Update keeps streaming during the fade; when the fade runs
        // out, SetVolume calls Stop(0), and that call sets m_done.
        m_fade = std::make_unique<TSoundFade>(fadeSeconds, 1.0f, 0.0f, true, false);
    } else {
        if (m_buffer != nullptr && m_active) {
            m_buffer->Stop();
            m_active = false;
        }
        m_done = true;
    }
    m_restart = true;
}

void TSoundSpooler::SetPaused(bool pause, float fadeSeconds)
{
    TMutexLock lock(&m_mutex, TMutex::kWaitForever);
    m_fade.reset();
    if (pause && fadeSeconds > 0.0f) {
        m_fade = std::make_unique<TSoundFade>(fadeSeconds, 1.0f, 0.0f, false, true);
    } else if (pause) {
        if (m_buffer != nullptr && m_active) {
            m_buffer->Stop();
            m_active = false;
        }
    } else if (m_buffer != nullptr) {
        // Resuming goes straight to the buffer and not through Update: it continues from the
        // cursor that Stop kept, over data already in the ring.
        if (!m_buffer->Play(true)) {
            LogOutputError("Play", __LINE__);
        }
        m_active = true;
    }
}

long TSoundSpooler::GainToAttenuation(float gain)
{
    // Gains just above 0 come out near -5000 below, so full silence at -10000 needs its own case.
    if (gain == 0.0f) {
        return TSoundOutputBuffer::kVolumeMin;
    }
    // Gain 0.5 gives -0.5 x 5000 = -2500, that is -25 dB; a gain above 1 is cut to 0.
    const long attenuation = long((gain - 1.0f) * 5000.0f);
    return std::clamp(attenuation, TSoundOutputBuffer::kVolumeMin, TSoundOutputBuffer::kVolumeMax);
}

void TSoundSpooler::SetVolume(float gain)
{
    TMutexLock lock(&m_mutex, TMutex::kWaitForever);
    // Stored without the fade factor, so that repeated calls during a fade do not compound it.
    m_volume = gain;
    float factor = 1.0f;
    if (m_fade != nullptr && !m_fade->Evaluate(factor)) {
        const bool stop = m_fade->StopsAtEnd();
        const bool pause = m_fade->PausesAtEnd();
        m_fade.reset();
        if (stop) {
            Stop(0.0f);
        } else if (pause) {
            SetPaused(true, 0.0f);
        }
    }
    if (m_buffer == nullptr) {
        return;
    }
    if (m_buffer->GetStatus() == TSoundOutputBuffer::kStatusBufferLost && !m_buffer->Restore()) {
        LogOutputError("Restore", __LINE__);
    }
    if (!m_buffer->SetVolume(GainToAttenuation(m_volume * factor))) {
        LogOutputError("SetVolume", __LINE__);
    }
}

bool TSoundSpooler::Update(bool /*force*/)
{
    TMutexLock lock(&m_mutex, TMutex::kWaitForever);
    if (m_buffer == nullptr) {
        return UpdateWithoutBuffer();
    }
    if (!m_active) {
        return false;
    }
    std::uint32_t play = ~0u;
    std::uint32_t write = ~0u;
    if (!m_buffer->GetCurrentPosition(play, write)) {
        LogOutputError("GetCurrentPosition", __LINE__);
    }
    int target = 1;
    std::uint32_t offset = 0;
    if (!m_restart) {
        // With the write cursor at 100000, half 2 is the target. With write at 270000 and play at
        // 260000 the call waits, since half 1 is still being played; once play has passed 262144,
        // half 1 is the target.
        if (write < kHalfSize) {
            target = 2;
            offset = kHalfSize;
        } else if (play <= kHalfSize) {
            return true;
        }
    }
    // Each half is filled once per turn of the ring. At 44,100 Hz, 2 channels and 16 bits a half
    // lasts 262144 / 176400, about 1.49 s, so dozens of 30 ms passes end here.
    if (target == m_lastFilledHalf) {
        if (m_restart) {
            StartBuffer();
        }
        return true;
    }
    // The play position has left the half that held the last data.
    if (m_endReached && target != m_silentHalf && m_silentHalf != 0) {
        // Say the data ends inside half 1. That fill sets m_endReached, and the next one gets no
        // bytes for half 2 and sets m_silentHalf to 2. When half 1 becomes the target again, the
        // ring is playing the silent half 2, so the last data has been heard.
        m_done = true;
        m_buffer->Stop();
        m_active = false;
        return false;
    }
    // Noted before the fill, so a half that cannot be locked is not tried again: its data has
    // already been read past.
    m_lastFilledHalf = target;
    if (!FillHalf(target, offset)) {
        return false;
    }
    if (m_restart) {
        StartBuffer();
    }
    return true;
}

bool TSoundSpooler::UpdateWithoutBuffer()
{
    const bool playing = double(m_clock->GetTime()) <= double(GetTotalLength()) * 1000.0;
    // Without output a one-shot sound ends after its length, as it would with output.
    if (!playing && !m_loop && !m_done) {
        // Setting m_done keeps the event from being queued twice. A sound of 2 s still plays at
        // 2000 ms and is over at 2001.
        m_done = true;
        if (m_callBack != nullptr) {
            QueueDoneEvent();
        }
    }
    return playing;
}

void TSoundSpooler::StartBuffer()
{
    m_restart = false;
    // The ring itself loops in any case; whether the sound repeats is decided in ReadData.
    if (!m_buffer->Play(true)) {
        LogOutputError("Play", __LINE__);
    }
}

// Decodes straight into the locked half. When the half cannot be locked, the data is read
// all the same (into scratch memory), so that the read position and the end detection move
// on as if it had been written.
bool TSoundSpooler::FillHalf(int half, std::uint32_t offset)
{
    void* region = nullptr;
    const bool locked = m_buffer->Lock(offset, kHalfSize, &region);
    std::uint8_t* destination = locked ? static_cast<std::uint8_t*>(region) : FillScratch();
    std::uint32_t written = 0;
    m_endReached = !ReadData(kHalfSize, destination, written, m_loop);
    if (written == 0) {
        m_silentHalf = half;
    }
    if (!locked) {
        LogOutputError("Lock", __LINE__);
        return false;
    }
    if (!m_buffer->Unlock(region, kHalfSize)) {
        LogOutputError("Unlock", __LINE__);
    }
    return true;
}

bool TSoundSpooler::ReadData(
    std::uint32_t bytes, std::uint8_t* destination, std::uint32_t& written, bool loop)
{
    TMutexLock lock(&m_mutex, TMutex::kWaitForever);
    written = 0;
    bool finished = m_queue.empty();
    // Bytes delivered since the front source last started; a looping source that gives
    // nothing in a whole pass would otherwise be restarted for ever.
    std::uint32_t sincePassStart = m_readPosition;
    std::uint32_t n = bytes;
    while (n > 0 && !finished) {
        TSoundDataSource* source = m_queue.front().source.get();
        const std::uint64_t size = source != nullptr ? source->GetSize() : 0;
        std::uint32_t count = n;
        // Widened to 64 bits so that the sum cannot wrap. A one-shot source of 300000 bytes gives
        // 262144 to the first fill and 37856 to the second, which then ends in 224288 bytes of
        // silence. The >= also finishes a source that ends exactly with the request.
        if (std::uint64_t(m_readPosition) + n >= size) {
            count = size > m_readPosition ? std::uint32_t(size - m_readPosition) : 0;
            finished = true;
        }
        // A null source has size 0, hence count 0, and is not dereferenced.
        const std::uint32_t got = count > 0 ? source->Read(destination + written, m_readPosition, count) : 0;
        if (got < count) {
            count = got;
            finished = true;
        }
        m_readPosition += count;
        written += count;
        n -= count;
        sincePassStart += count;
        if (!finished) {
            continue;
        }
        // A looping source of 100000 bytes fills a half as 100000 + 100000 + 62144. A looping pass
        // that delivered nothing leaves finished set, which ends the loop.
        if (loop && sincePassStart > 0) {
            finished = false;
            m_readPosition = 0;
            sincePassStart = 0;
        } else if (!loop) {
            OnQueueEntryFinished();
            finished = m_queue.empty();
            sincePassStart = 0;
        }
    }
    // What no source filled is silence.
    std::memset(destination + written, 0, bytes - written);
    return !finished;
}

void TSoundSpooler::OnQueueEntryFinished()
{
    m_queue.pop_front();
    m_readPosition = 0;
    std::shared_ptr<TSoundInstance> owner = m_owner.lock();
    TSoundManager* manager = TSoundManager::GetInstance();
    if (owner == nullptr || manager == nullptr) {
        return;
    }
    if (!m_queue.empty()) {
        manager->SetInstanceSound(owner, m_queue.front().sound);
    }
    if (m_callBack != nullptr) {
        // Decoding runs ahead of what is heard, so the last source's event carries the sound's
        // length and waits for the clock; with more sources queued, 0 lets it go out at the next
        // dispatch.
        const std::uint32_t due = m_queue.empty() ? OwnerSoundLengthMs(owner) : 0;
        manager->QueueEvent(TSoundEvent{owner, m_callBack, due});
    }
}

void TSoundSpooler::QueueDoneEvent()
{
    std::shared_ptr<TSoundInstance> owner = m_owner.lock();
    TSoundManager* manager = TSoundManager::GetInstance();
    if (owner != nullptr && manager != nullptr) {
        manager->QueueEvent(TSoundEvent{owner, m_callBack, OwnerSoundLengthMs(owner)});
    }
}

std::uint32_t TSoundSpooler::OwnerSoundLengthMs(const std::shared_ptr<TSoundInstance>& owner) const
{
    const std::shared_ptr<TSound> sound = owner->GetSound();
    return sound != nullptr ? std::uint32_t(sound->GetLength() * 1000.0f) : 0u;
}

} // namespace Velt
