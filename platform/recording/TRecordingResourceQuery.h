#pragma once

#include "core/graphics/device/TDeviceResourceQuery.h"

#include <string>
#include <vector>

namespace Velt {

// A resource query of the recording device: it writes down its calls and, after each
// Issue, answers GetData with kQueryDataPending the given number of times before it gives
// the statistics it was made with. A forced failure replaces the next GetData answer.
class TRecordingResourceQuery : public TDeviceResourceQuery {
public:
    TRecordingResourceQuery(const TDeviceResourceStats& textures, int pendingAnswers);

    // "Issue", "GetData" or "GetData flush", in order.
    const std::vector<std::string>& GetCalls() const { return m_calls; }
    void FailGetData(HRESULT result) { m_failure = result; }

    HRESULT Issue() override;
    HRESULT GetData(TDeviceResourceStats& textures, bool flush) override;

private:
    TDeviceResourceStats m_textures;
    int m_pendingAnswers;
    int m_pendingLeft = 0;
    HRESULT m_failure = D3D_OK;
    std::vector<std::string> m_calls;
};

} // namespace Velt
