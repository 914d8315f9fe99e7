#pragma once

#include "testing/TestDeadline.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VeltTest {

struct LoopbackRequest {
    std::string method;
    std::string target;
    std::string headers; // the header lines as received, CR LF separated
    std::string body;
};

struct LoopbackResponse {
    int status = 200;
    std::string body;
    // Announce a longer body than body holds, send body, then hold the connection open until
    // the client closes it or the server stops.
    bool holdOpen = false;
    // When not empty: sent as it is (status line, headers and body) in place of the above,
    // then the connection is closed.
    std::string raw{};
};

// A small HTTP/1.1 server on 127.0.0.1 and a port of the system's choice, answering one
// connection at a time from a thread of its own. Every loop is bounded: reads give up after
// a few seconds, and the server stops by itself after a minute at the latest. The destructor
// stops it and waits for its thread.
class LoopbackHttpServer {
public:
    using Handler = std::function<LoopbackResponse(const LoopbackRequest&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Url(const std::string& path) const;
    std::vector<LoopbackRequest> Requests() const;
    // Waits (bounded) until a held-open connection was closed by its client.
    bool WaitForClientClose();

private:
    void Serve();
    void Answer(int connection);

    Handler m_handler;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<LoopbackRequest> m_requests;
    bool m_clientClosed = false;
    std::thread m_thread;
};

// Polls condition every few milliseconds until it holds or timeout passes; its last answer.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit = kHangDeadline);

} // namespace VeltTest
