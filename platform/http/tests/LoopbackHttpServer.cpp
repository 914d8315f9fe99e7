/*
 * Serves canned HTTP answers to the tests from a single thread: Serve accepts a connection, Answer
 * reads the request, records it, asks the handler for a response and sends it. The test's thread
 * meets that thread through the atomic stop flag and through the request list and client-closed
 * flag, both guarded by m_mutex. Waits are cut into short polls so that the stop flag or a
 * deadline is noticed while nothing arrives.
 */
#include "LoopbackHttpServer.h"

#include "testing/TestDeadline.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace VeltTest {

namespace {

using Clock = std::chrono::steady_clock;

// The longest that one poll delays the look at the stop flag or the deadline.
const int kPollMilliseconds = 20;
const auto kReadLimit = kHangDeadline;
const auto kServerLifetime = 2 * kHangDeadline;

// Waits for the socket to be readable; false on timeout.
bool WaitReadable(int socket, int milliseconds)
{
    // A hang-up or an error also counts as readable, so the recv that follows reports it. A
    // failing poll counts as a timeout.
    pollfd entry{socket, POLLIN, 0};
    return ::poll(&entry, 1, milliseconds) > 0;
}

// Collects bytes until the headers and the announced body are complete. False when the client
// closes, the read fails or the time runs out; the caller then drops what was parsed.
bool ReadRequest(int connection, LoopbackRequest& request)
{
    std::string data;
    const auto deadline = Clock::now() + kReadLimit;
    std::size_t headerEnd = std::string::npos;
    std::size_t bodyLength = 0;
    while (Clock::now() < deadline) {
        // Runs until the blank line is found, then no more, so the headers are parsed once however
        // many pieces the body comes in.
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                const std::string head = data.substr(0, headerEnd);
                const std::size_t lineEnd = head.find("\r\n");
                const std::string line = head.substr(0, lineEnd);
                const std::size_t space = line.find(' ');
                request.method = line.substr(0, space);
                // The target lies between the first and the last blank: in "GET /ok HTTP/1.1"
                // these are at 3 and 7, which gives the 3 characters "/ok".
                request.target = line.substr(space + 1, line.rfind(' ') - space - 1);
                request.headers = lineEnd == std::string::npos ? std::string() : head.substr(lineEnd + 2);
                // The search depends on this exact spelling, and 16 is its length with the blank.
                // Without the header the length is 0 and the request ends at the blank line.
                const std::size_t length = head.find("Content-Length: ");
                bodyLength
                    = length == std::string::npos ? 0 : std::strtoul(head.c_str() + length + 16, nullptr, 10);
            }
        }
        // The 4 steps over the CR LF CR LF that ends the headers. Checked before reading, or a
        // request that came in one piece would wait for bytes that never come.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + bodyLength) {
            request.body = data.substr(headerEnd + 4, bodyLength);
            return true;
        }
        if (!WaitReadable(connection, kPollMilliseconds)) {
            continue;
        }
        char buffer[4096];
        const ssize_t count = ::recv(connection, buffer, sizeof(buffer), 0);
        if (count <= 0) {
            return false;
        }
        data.append(buffer, static_cast<std::size_t>(count));
    }
    return false;
}

void SendAll(int connection, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes. MSG_NOSIGNAL turns a closed connection into an
        // error return; the SIGPIPE would otherwise end the test program. Clients that stop at
        // their cap do close early.
        const ssize_t count = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (count <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(count);
    }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : m_handler(std::move(handler))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname then tells which port it was.
    address.sin_port = 0;
    socklen_t size = sizeof(address);
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::listen(m_listener, 8) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        // The destructor does not run after a throwing constructor, so the socket is closed here.
        if (m_listener >= 0) {
            ::close(m_listener);
        }
        throw std::runtime_error("the loopback server cannot listen");
    }
    m_port = ntohs(address.sin_port);
    // Started last, when the socket listens and the port is known.
    m_thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    m_stop.store(true);
    // Joined before the socket is closed, so the thread never polls a descriptor that is gone.
    m_thread.join();
    ::close(m_listener);
}

std::string LoopbackHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<LoopbackRequest> LoopbackHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A copy made under the lock, which the caller can look through while the server records more.
    return m_requests;
}

bool LoopbackHttpServer::WaitForClientClose()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The flag is never reset, so a close that came before this call counts too.
    return m_changed.wait_for(lock, kHangDeadline, [this] { return m_clientClosed; });
}

void LoopbackHttpServer::Serve()
{
    const auto end = Clock::now() + kServerLifetime;
    while (!m_stop.load() && Clock::now() < end) {
        if (!WaitReadable(m_listener, kPollMilliseconds)) {
            continue;
        }
        const int connection = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            // Answered on this thread: while a connection is held open, the next client waits in
            // the listen queue.
            Answer(connection);
            ::close(connection);
        }
    }
}

void LoopbackHttpServer::Answer(int connection)
{
    LoopbackRequest request;
    if (!ReadRequest(connection, request)) {
        return;
    }
    {
        // Recorded before the answer is made, so a test can see a request whose response is still
        // under way. The lock ends before the handler runs, which may therefore call Requests.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
    }
    const LoopbackResponse response = m_handler(request);
    if (!response.raw.empty()) {
        SendAll(connection, response.raw);
        return;
    }
    // With holdOpen a body of 1000 bytes is announced as 1001000, so the client goes on waiting
    // for the rest.
    const std::size_t announced = response.body.size() + (response.holdOpen ? 1000000 : 0);
    SendAll(connection,
        "HTTP/1.1 " + std::to_string(response.status) + " Status\r\nContent-Length: "
            + std::to_string(announced) + "\r\nConnection: close\r\n\r\n" + response.body);
    if (!response.holdOpen) {
        return;
    }
    const auto end = Clock::now() + kServerLifetime;
    while (!m_stop.load() && Clock::now() < end) {
        if (!WaitReadable(connection, kPollMilliseconds)) {
            continue;
        }
        char buffer[256];
        // Bytes that still arrive are thrown away; 0 or an error means the client has gone.
        if (::recv(connection, buffer, sizeof(buffer), 0) <= 0) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_clientClosed = true;
            m_changed.notify_all();
            return;
        }
    }
}

// The condition runs on the caller's thread and is asked before the clock, so one that already
// holds succeeds even with a limit of 0.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    const auto deadline = Clock::now() + limit;
    while (!condition()) {
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace VeltTest
