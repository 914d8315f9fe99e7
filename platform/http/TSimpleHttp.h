#pragma once

#include "core/foundation/TString.h"

namespace Velt {

class TSimpleHttpRequest;

// An HTTP client for one request at a time: Open a URL, AddParam form parameters (joined
// into the query of a GET or the body of a POST), Send, then poll GetStatus until it is
// not 0. The response body goes to the engine file named at Open, or stays in memory for
// GetResponse. The proxy comes from the environment (http_proxy, https_proxy, no_proxy).
//
// Threads: the client belongs to one thread; each Send runs its request on a worker thread
// (TSimpleHttpRequest). Opening, sending again or destroying the client abandons the
// running request, which its worker then stops and frees; the client never waits.
//
// Answers are capped (SetMaxResponseBytes): a longer body fails the request with a log line
// and nothing of it is kept, in the file or in memory.
class TSimpleHttp {
public:
    // Send flags. A plain GET is never cached here; certificate names are always checked.
    static constexpr int kHttpNoCache = 1;
    static constexpr int kHttpIgnoreCertName = 2;
    static constexpr int kDefaultMaxResponseBytes = 1 << 20;

    TSimpleHttp();
    TSimpleHttp(const TSimpleHttp&) = delete;
    TSimpleHttp& operator=(const TSimpleHttp&) = delete;
    virtual ~TSimpleHttp();

    // outputPath: an engine path for the body, empty for an in-memory response.
    void Open(const TString& url, bool post, const TString& outputPath);
    // "name=value" with the value per-cent encoded (the name is taken as it is), joined
    // with "&" (a GET's first one with "?").
    void AddParam(const TString& name, const TString& value);
    // The longest answer body that the requests sent from now on accept (negative counts as
    // 0); kDefaultMaxResponseBytes until set.
    void SetMaxResponseBytes(int bytes);
    void Send(int flags);
    // TSimpleHttpRequest's status; 2 (failed) when nothing was sent.
    int GetStatus() const;
    // The in-memory body of a request that ended (status not 0); empty otherwise.
    TString GetResponse() const;

    const TString& GetUrl() const { return m_url; }
    const TString& GetBody() const { return m_body; }

private:
    void AbandonRequest();

    TString m_url;
    TString m_outputPath;
    TString m_body;
    bool m_post = false;
    bool m_firstParam = true;
    int m_maxResponseBytes = kDefaultMaxResponseBytes;
    TSimpleHttpRequest* m_request = nullptr;
};

} // namespace Velt
