/*
 * Keeps the last 60 frame ends and upload sizes in two rings that share one index.
 */
#include "core/ui/text/TFrameStatistics.h"

#include <algorithm>

namespace Velt {

void TFrameStatistics::OnFrameEnd(uint32_t nowMs, uint32_t uploadedBytes)
{
    // The slot before m_index, wrapping from 0 to 59, holds the previous frame's end; unsigned
    // subtraction stays right when the timer wraps.
    m_lastFrameMs = nowMs - m_times[(m_index + kFrames - 1) % kFrames];
    m_times[m_index] = nowMs;
    m_uploads[m_index] = uploadedBytes;
    m_index = (m_index + 1) % kFrames;
    if (m_index == 0) {
        const uint32_t span = nowMs - m_times[0];
        if (span != 0) {
            m_fps = 60000.0f / float(span);
        }
    }
    if (nowMs - m_lastRefresh > kRefreshMs) {
        uint64_t sum = 0;
        for (uint32_t bytes : m_uploads) {
            sum += bytes;
        }
        m_averageUpload = uint32_t(sum / kFrames);
        m_largestUpload = *std::max_element(m_uploads, m_uploads + kFrames);
        m_lastRefresh = nowMs;
    }
}

} // namespace Velt
