/*
 * Gathers a URL, its parameters and a size cap, then hands them to a request object that does the
 * transfer. Open comes first because it clears the body and the parameter state; the cap survives
 * it. Whatever is added after Send reaches only the next request.
 */
#include "platform/http/TSimpleHttp.h"

#include "core/services/UrlEncode.h"
#include "platform/http/TSimpleHttpRequest.h"

#include <curl/curl.h>

#include <mutex>

namespace Velt {

namespace {

// libcurl's global set-up is not thread-safe and must happen once, before any worker.
void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

TSimpleHttp::TSimpleHttp() = default;

TSimpleHttp::~TSimpleHttp()
{
    AbandonRequest();
}

void TSimpleHttp::Open(const TString& url, bool post, const TString& outputPath)
{
    InitCurlOnce();
    m_url = url;
    m_post = post;
    m_outputPath = outputPath;
    m_body = TString();
    m_firstParam = true;
    AbandonRequest();
}

void TSimpleHttp::AddParam(const TString& name, const TString& value)
{
    // For a GET, x = 1 and then y = 2 append "?x=1" and "&y=2" to the URL; a POST collects
    // "x=1&y=2" in the body.
    const TString param = name + TString("=") + UrlEncode(value);
    if (m_post) {
        m_body += m_firstParam ? param : TString("&") + param;
    } else {
        m_url += (m_firstParam ? TString("?") : TString("&")) + param;
    }
    m_firstParam = false;
}

void TSimpleHttp::SetMaxResponseBytes(int bytes)
{
    // Send casts this to an unsigned size, where a negative number would become a huge cap.
    m_maxResponseBytes = bytes < 0 ? 0 : bytes;
}

void TSimpleHttp::Send(int /*flags*/)
{
    InitCurlOnce();
    AbandonRequest();
    m_request = new TSimpleHttpRequest(m_url, m_outputPath, m_post ? m_body : TString(), m_post,
        static_cast<std::size_t>(m_maxResponseBytes));
    m_request->Start();
}

int TSimpleHttp::GetStatus() const
{
    return m_request != nullptr ? m_request->GetStatus() : TSimpleHttpRequest::kFailed;
}

TString TSimpleHttp::GetResponse() const
{
    // The body is read only after the worker has finished with it.
    if (m_request == nullptr || m_request->GetStatus() == TSimpleHttpRequest::kRunning) {
        return TString();
    }
    const std::string& response = m_request->GetResponse();
    return TString(response.data(), static_cast<int>(response.size()));
}

void TSimpleHttp::AbandonRequest()
{
    if (m_request != nullptr) {
        m_request->Abandon();
        // Cleared at once, since the worker may free the request after Abandon.
        m_request = nullptr;
    }
}

} // namespace Velt
