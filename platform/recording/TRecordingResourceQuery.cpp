/*
 * Plays back a scripted answer: Issue reloads a countdown, and GetData spends a forced failure
 * first, then the pending answers, and only then copies out the statistics.
 */
#include "platform/recording/TRecordingResourceQuery.h"

namespace Velt {

TRecordingResourceQuery::TRecordingResourceQuery(const TDeviceResourceStats& textures, int pendingAnswers)
    : m_textures(textures), m_pendingAnswers(pendingAnswers)
{}

HRESULT TRecordingResourceQuery::Issue()
{
    m_calls.push_back("Issue");
    m_pendingLeft = m_pendingAnswers;
    return D3D_OK;
}

HRESULT TRecordingResourceQuery::GetData(TDeviceResourceStats& textures, bool flush)
{
    m_calls.push_back(flush ? "GetData flush" : "GetData");
    // The failure is used up by one call and leaves the countdown alone, so polling resumes where
    // it stood.
    if (m_failure != D3D_OK) {
        const HRESULT failure = m_failure;
        m_failure = D3D_OK;
        return failure;
    }
    if (m_pendingLeft > 0) {
        --m_pendingLeft;
        return kQueryDataPending;
    }
    textures = m_textures;
    return D3D_OK;
}

} // namespace Velt
