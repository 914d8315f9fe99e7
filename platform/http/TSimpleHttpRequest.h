#pragma once

#include "core/foundation/TString.h"

#include <atomic>
#include <string>

namespace Velt {

// One HTTP or HTTPS request running on a worker thread of its own (libcurl, one easy
// handle). The response body goes to a file (written beside it and renamed into place
// once the whole body arrived) or into memory.
//
// Threads and ownership: Start hands the object to its worker, which frees it only after
// the owner called Abandon; until then the owner may read the status and, once the status
// is not 0, the in-memory response. After Abandon the owner must not touch the object. The
// owner and the worker share only the status and the abandoned flag, both atomic.
//
// Status: 0 running; 1 finished with a 2xx response; 2 failed (no connection, refused
// certificate, a response outside 2xx, a transfer error, a transfer that stalls for a
// minute, or a body longer than the cap); 3 the output file cannot be opened. HTTPS always
// verifies the certificate chain and the host name. Failures to connect and bodies over
// the cap are logged; past the cap, neither the file nor the in-memory response keeps any
// of the body, and the transfer stops at the cap (or at once when the announced length is
// over it).
class TSimpleHttpRequest {
public:
    enum Status { kRunning = 0, kFinished = 1, kFailed = 2, kNoOutputFile = 3 };

    // outputPath: an engine path for the body, or empty for an in-memory response. body:
    // the form-encoded parameters of a POST. maxResponseBytes: the longest body accepted.
    TSimpleHttpRequest(const TString& url, const TString& outputPath, const TString& body, bool post,
        std::size_t maxResponseBytes);
    TSimpleHttpRequest(const TSimpleHttpRequest&) = delete;
    TSimpleHttpRequest& operator=(const TSimpleHttpRequest&) = delete;

    // Starts the worker thread, which owns the object from then on.
    void Start();
    void Abandon();
    int GetStatus() const;
    // The in-memory response body; only meaningful once the status is not 0.
    const std::string& GetResponse() const { return m_response; }

    // The requests whose worker has not freed them yet (started or not).
    static int GetLiveCount();

private:
    ~TSimpleHttpRequest();

    void Run();
    int Transfer();
    void WaitForAbandon() const;
    static std::size_t ReceiveBytes(char* bytes, std::size_t size, std::size_t count, void* request);

    std::string m_url;
    std::string m_outputPath;
    std::string m_body;
    bool m_post = false;
    std::size_t m_maxResponseBytes;
    std::FILE* m_outputFile = nullptr;
    std::string m_response;
    // Worker only: the body bytes taken so far, and whether more than the cap came.
    std::size_t m_receivedBytes = 0;
    bool m_overCap = false;
    std::atomic<bool> m_abandoned{false};
    std::atomic<int> m_status{kRunning};
};

} // namespace Velt
