#include "platform/http/TSimpleHttpRequest.h"

#include "core/foundation/Log.h"
#include "core/foundation/files/FileLayer.h"

#include <curl/curl.h>
#include <openssl/crypto.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace Velt {

namespace {

const long kPollMilliseconds = 10;
const auto kAbandonCheckInterval = std::chrono::milliseconds(100);
const std::size_t kReadChunkBytes = 32768;
const long kStalledSeconds = 60;
const char* const kFormContentType = "Content-Type: application/x-www-form-urlencoded";

std::atomic<int> g_liveRequests{0};

bool IsHttps(const std::string& url)
{
    return url.compare(0, 6, "https:") == 0;
}

// The connection error line of the request's kind.
const char* ConnectionErrorFormat(const std::string& url, bool post)
{
    if (IsHttps(url)) {
        return "Error creating connection (HTTPS) %d";
    }
    return post ? "Error creating connection (POST) %d" : "Error creating connection (InternetOpenUrl) %d";
}

// Runs the easy handle through a multi handle so that the abandoned flag is looked at
// every few milliseconds, also while the server sends nothing.
CURLcode Perform(CURL* easy, const std::atomic<bool>& abandoned)
{
    CURLM* multi = curl_multi_init();
    if (multi == nullptr) {
        return CURLE_OUT_OF_MEMORY;
    }
    curl_multi_add_handle(multi, easy);
    CURLcode result = CURLE_ABORTED_BY_CALLBACK;
    int running = 1;
    while (!abandoned.load(std::memory_order_acquire)) {
        if (curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_RECV_ERROR;
            break;
        }
        if (running == 0) {
            int pending = 0;
            CURLMsg* message = curl_multi_info_read(multi, &pending);
            result = message != nullptr && message->msg == CURLMSG_DONE ? message->data.result
                                                                        : CURLE_RECV_ERROR;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    curl_multi_remove_handle(multi, easy);
    curl_multi_cleanup(multi);
    return result;
}

// Closes the body's file and moves it into place when keep is set; otherwise, or when
// closing or moving fails, deletes it. True when the file is in place.
bool PutOutputFileInPlace(
    std::FILE*& file, const std::string& partPath, const std::string& finalPath, bool keep)
{
    const bool written = std::fclose(file) == 0;
    file = nullptr;
    if (keep && written && std::rename(partPath.c_str(), finalPath.c_str()) == 0) {
        return true;
    }
    std::remove(partPath.c_str());
    return false;
}

} // namespace

TSimpleHttpRequest::TSimpleHttpRequest(const TString& url, const TString& outputPath, const TString& body,
    bool post, std::size_t maxResponseBytes)
    : m_url(url.c_str()),
      m_outputPath(outputPath.c_str()),
      m_body(body.c_str()),
      m_post(post),
      m_maxResponseBytes(maxResponseBytes)
{
    g_liveRequests.fetch_add(1);
}

TSimpleHttpRequest::~TSimpleHttpRequest()
{
    g_liveRequests.fetch_sub(1);
}

int TSimpleHttpRequest::GetLiveCount()
{
    return g_liveRequests.load();
}

void TSimpleHttpRequest::Start()
{
    std::thread([this] { Run(); }).detach();
}

void TSimpleHttpRequest::Abandon()
{
    m_abandoned.store(true, std::memory_order_release);
}

int TSimpleHttpRequest::GetStatus() const
{
    return m_status.load(std::memory_order_acquire);
}

void TSimpleHttpRequest::Run()
{
    m_status.store(Transfer(), std::memory_order_release);
    WaitForAbandon();
    // The thread's own OpenSSL state (its error queue and random generators) is freed now,
    // while the request still counts as live, not by the thread's exit after it: once the
    // live count falls, the worker holds nothing more (a program that ends then leaks none).
    OPENSSL_thread_stop();
    delete this;
}

void TSimpleHttpRequest::WaitForAbandon() const
{
    while (!m_abandoned.load(std::memory_order_acquire)) {
        std::this_thread::sleep_for(kAbandonCheckInterval);
    }
}

int TSimpleHttpRequest::Transfer()
{
    std::string partPath;
    std::string finalPath;
    if (!m_outputPath.empty()) {
        finalPath = ResolveFilePath(m_outputPath.c_str(), false).c_str();
        partPath = finalPath + ".part";
        m_outputFile = finalPath.empty() ? nullptr : std::fopen(partPath.c_str(), "wb");
        if (m_outputFile == nullptr) {
            return kNoOutputFile;
        }
    }
    CURL* easy = curl_easy_init();
    curl_slist* headers = nullptr;
    CURLcode result = CURLE_FAILED_INIT;
    if (easy != nullptr) {
        curl_easy_setopt(easy, CURLOPT_URL, m_url.c_str());
        curl_easy_setopt(easy, CURLOPT_USERAGENT, "vglib");
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, long(kReadChunkBytes));
        // A server that stops sending would otherwise keep a waiting owner (the exit report)
        // waiting for ever.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
        // An announced length over the cap (or too large to be a number) ends the transfer
        // before the body; ReceiveBytes stops the bodies that announce none. 0 means no cap
        // to libcurl, so an empty cap is left to ReceiveBytes alone.
        if (m_maxResponseBytes > 0) {
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(m_maxResponseBytes));
        }
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &TSimpleHttpRequest::ReceiveBytes);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        headers = curl_slist_append(headers, "Pragma: no-cache");
        headers = curl_slist_append(headers, "Cache-Control: no-cache");
        if (m_post) {
            headers = curl_slist_append(headers, kFormContentType);
            // The body follows the headers at once, without waiting for a "100 Continue".
            headers = curl_slist_append(headers, "Expect:");
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_body.c_str());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, long(m_body.size()));
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
        result = Perform(easy, m_abandoned);
    }
    long responseCode = 0;
    if (easy != nullptr) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &responseCode);
        curl_easy_cleanup(easy);
    }
    curl_slist_free_all(headers);

    const bool overCap = m_overCap || result == CURLE_FILESIZE_EXCEEDED;
    const bool finished = !overCap && result == CURLE_OK && responseCode >= 200 && responseCode < 300;
    if (overCap) {
        LogMessage(TString::Printf("HTTP answer from %s is longer than %lu bytes", m_url.c_str(),
            static_cast<unsigned long>(m_maxResponseBytes)));
        std::string().swap(m_response);
    } else if (result != CURLE_OK && result != CURLE_ABORTED_BY_CALLBACK && responseCode == 0) {
        LogMessage(TString::Printf(ConnectionErrorFormat(m_url, m_post), int(result)));
    }
    if (m_outputFile != nullptr && !PutOutputFileInPlace(m_outputFile, partPath, finalPath, finished)) {
        return kFailed;
    }
    return finished ? kFinished : kFailed;
}

std::size_t TSimpleHttpRequest::ReceiveBytes(char* bytes, std::size_t size, std::size_t count, void* request)
{
    auto* self = static_cast<TSimpleHttpRequest*>(request);
    // libcurl passes size 1; the product is checked all the same.
    if (size != 0 && count > SIZE_MAX / size) {
        self->m_overCap = true;
        return 0;
    }
    const std::size_t total = size * count;
    if (self->m_abandoned.load(std::memory_order_acquire)) {
        return 0;
    }
    // m_receivedBytes never passes the cap, so the subtraction cannot wrap.
    if (total > self->m_maxResponseBytes - self->m_receivedBytes) {
        self->m_overCap = true;
        return 0;
    }
    self->m_receivedBytes += total;
    if (self->m_outputFile != nullptr) {
        return std::fwrite(bytes, 1, total, self->m_outputFile);
    }
    self->m_response.append(bytes, total);
    return total;
}

} // namespace Velt
