#pragma once

#include <cstdint>

namespace Velt {

// Running statistics of the frames, fed once at the end of every frame with the time and
// the texture bytes uploaded during it: frames per second (over the last 60 frames,
// refreshed every 60 frames), the length of the last frame, and the average and largest
// upload per frame of the last 60 (refreshed at most once a second). Main thread only.
class TFrameStatistics {
public:
    static constexpr int kFrames = 60;
    static constexpr uint32_t kRefreshMs = 1000;

    void OnFrameEnd(uint32_t nowMs, uint32_t uploadedBytes);

    float GetFramesPerSecond() const { return m_fps; }
    uint32_t GetLastFrameMs() const { return m_lastFrameMs; }
    uint32_t GetAverageUpload() const { return m_averageUpload; }
    uint32_t GetLargestUpload() const { return m_largestUpload; }

private:
    uint32_t m_uploads[kFrames] = {};
    uint32_t m_times[kFrames] = {};
    int m_index = 0;
    float m_fps = 0.0f;
    uint32_t m_lastFrameMs = 0;
    uint32_t m_averageUpload = 0;
    uint32_t m_largestUpload = 0;
    uint32_t m_lastRefresh = 0;
};

} // namespace Velt
