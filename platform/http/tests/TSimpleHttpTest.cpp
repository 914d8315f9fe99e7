/*
 * Drives TSimpleHttp through real transfers and checks its status, response, output file and log
 * lines. The plain HTTP tests talk to a loopback server whose handler picks the answer, in raw
 * text where the framing itself is under test; the HTTPS test starts an openssl server. A request
 * runs on a worker thread, so the tests send, then poll with a time limit until the status leaves
 * 0. The fixture gives them a temporary user folder and lets no test end before the workers have
 * freed their requests.
 */
#include "platform/http/TSimpleHttp.h"
#include "platform/http/TSimpleHttpRequest.h"

#include "LoopbackHttpServer.h"
#include "core/foundation/files/FileLayer.h"
#include "testing/LogCapture.h"
#include "testing/ScopedEnvironment.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Velt::TSimpleHttp;
using VeltTest::LoopbackRequest;
using VeltTest::LoopbackResponse;
using VeltTest::WaitUntil;

// Requests go straight to the loopback server, whatever proxy the environment names.
class SimpleHttpFixture : public ::testing::Test {
protected:
    // Paths that begin with "user:" lead into this folder, so "user:answer.xml" can be read back
    // as answer.xml in it.
    void SetUp() override { Velt::SetVirtualFolders(m_folder.Path().c_str(), "", ""); }
    // Every request's worker has freed it and its thread's OpenSSL state before the next test,
    // or the end of the program, where the leak checker looks.
    void TearDown() override
    {
        // The count falls in the request's destructor, which runs only after the worker has seen
        // the abandoned flag; it looks every 100 ms. The folder is removed after this, when no
        // worker can still write to it.
        EXPECT_TRUE(WaitUntil([] { return Velt::TSimpleHttpRequest::GetLiveCount() == 0; }));
        Velt::SetVirtualFolders("", "", "");
        Velt::ClearFileRegistry();
    }

    // Sends and waits (bounded) for the end of the request; its status.
    static int SendAndWait(TSimpleHttp& http)
    {
        // Returns while the worker may still be running. After a timeout the returned status is 0,
        // so the caller's own comparison fails as well.
        http.Send(TSimpleHttp::kHttpNoCache);
        EXPECT_TRUE(WaitUntil([&http] { return http.GetStatus() != 0; }));
        return http.GetStatus();
    }

    // A missing file reads as an empty string, just as an empty one does.
    std::string ReadUserFile(const char* name) const
    {
        std::ifstream file(m_folder.Path() + "/" + name, std::ios::binary);
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }

    // libcurl knows both spellings of the variable.
    VeltTest::ScopedEnvironment m_noProxy{"no_proxy", "127.0.0.1"};
    VeltTest::ScopedEnvironment m_noProxyUpper{"NO_PROXY", "127.0.0.1"};
    VeltTest::TempFolder m_folder;
};

// A GET puts "?" before the first parameter and "&" before the later ones; a POST leaves the
// address alone and gathers the same text as its body. Values are escaped but names are not: "3&"
// becomes 3%26 while "th ird" keeps its blank.
TEST_F(SimpleHttpFixture, ParametersJoinIntoTheQueryOfAGetAndTheBodyOfAPost)
{
    TSimpleHttp http;
    http.Open("http://127.0.0.1/x", false, "");
    http.AddParam("first", "1");
    http.AddParam("second", "a b");
    http.AddParam("th ird", "3&");
    EXPECT_STREQ("http://127.0.0.1/x?first=1&second=a%20b&th ird=3%26", http.GetUrl().c_str());
    EXPECT_STREQ("", http.GetBody().c_str());

    // Opening again on the same object starts with no parameters left from the GET.
    http.Open("http://127.0.0.1/y", true, "");
    http.AddParam("first", "1");
    http.AddParam("second", "2");
    EXPECT_STREQ("http://127.0.0.1/y", http.GetUrl().c_str());
    EXPECT_STREQ("first=1&second=2", http.GetBody().c_str());
    EXPECT_EQ(2, http.GetStatus()) << "nothing sent yet";
}

TEST_F(SimpleHttpFixture, ResponsesOutside2xxFailAndLeaveTheOldFileInPlace)
{
    VeltTest::LoopbackHttpServer server([](const LoopbackRequest& request) {
        LoopbackResponse response;
        response.status = request.target == "/ok" ? 200 : request.target == "/missing" ? 404 : 500;
        response.body = request.target == "/ok" ? "<postsettings/>" : "error page";
        return response;
    });
    {
        std::ofstream(m_folder.Path() + "/kept.xml") << "old";
    }
    // A null file means the row checks no file; an empty output keeps the body in memory.
    struct Case {
        const char* path;
        const char* output;
        int status;
        const char* memory;
        const char* file;
    };
    // An error page stays readable in memory although the status is 2, but it never replaces a
    // file: the body went to kept.xml.part, which is deleted. In the last row the folder does not
    // exist, so the file cannot be opened and the request fails with 3 before it connects.
    const Case cases[] = {
        {"/ok", "", 1, "<postsettings/>", nullptr},
        {"/ok", "user:answer.xml", 1, "", "<postsettings/>"},
        {"/missing", "", 2, "error page", nullptr},
        {"/broken", "", 2, "error page", nullptr},
        {"/missing", "user:kept.xml", 2, "", "old"},
        {"/ok", "user:no/such/folder/answer.xml", 3, "", nullptr},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(std::string(item.path) + " into '" + item.output + "'");
        TSimpleHttp http;
        http.Open(server.Url(item.path).c_str(), false, item.output);
        EXPECT_EQ(item.status, SendAndWait(http));
        EXPECT_STREQ(item.memory, http.GetResponse().c_str());
        if (item.file != nullptr) {
            // Drops the 5 characters of "user:".
            const std::string name = std::string(item.output).substr(5);
            EXPECT_EQ(item.file, ReadUserFile(name.c_str()));
        }
    }
}

// Answers the path's raw text and closes.
std::string RawAnswer(const std::string& path)
{
    // No length is given here. Each path adds its own framing, or none, and then the body ends
    // where the connection closes.
    const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    const std::string chunked = head + "Transfer-Encoding: chunked\r\n\r\n";
    if (path == "/cap") {
        // Exactly the cap of 100 that the test sets; the next path announces one byte more.
        return head + "Content-Length: 100\r\n\r\n" + std::string(100, 'c');
    }
    if (path == "/over-cap") {
        return head + "Content-Length: 101\r\n\r\n" + std::string(101, 'c');
    }
    if (path == "/over-cap-unannounced") {
        // With no length to refuse in advance, the bytes must be counted as they arrive.
        return head + "\r\n" + std::string(101, 'c');
    }
    if (path == "/over-cap-in-chunks") {
        // The chunk sizes are hexadecimal: 3c is 60 and 29 is 41, together 101. The first chunk
        // fits under the cap of 100; the second is larger than the 40 bytes left.
        return chunked + "3c\r\n" + std::string(60, 'c') + "\r\n29\r\n" + std::string(41, 'c')
            + "\r\n0\r\n\r\n";
    }
    if (path == "/huge-length") {
        // The largest signed 64-bit number. Only 3 bytes follow, so it is the announced length
        // that fails the request, not the count.
        return head + "Content-Length: 9223372036854775807\r\n\r\nccc";
    }
    if (path == "/overflowing-length") {
        // Too many digits for a 64-bit number; this must count as over the cap, not as an unknown
        // length.
        return head + "Content-Length: 99999999999999999999999999\r\n\r\nccc";
    }
    if (path == "/huge-chunk") {
        // The size of a chunk is not an announced length, so the request fails only when the 101
        // bytes that do arrive pass the cap.
        return chunked + "7fffffffffffffff\r\n" + std::string(101, 'c');
    }
    if (path == "/overflowing-chunk") {
        // 24 hexadecimal digits do not fit into 64 bits, so libcurl gives the answer up as
        // malformed. The status line has already come, so no connection error is logged either.
        return chunked + "ffffffffffffffffffffffff\r\nccc";
    }
    return head + "Content-Length: 0\r\n\r\n";
}

TEST_F(SimpleHttpFixture, AnAnswerOverTheCapFailsAndKeepsNothing)
{
    VeltTest::LoopbackHttpServer server([](const LoopbackRequest& request) {
        LoopbackResponse response;
        response.raw = RawAnswer(request.target);
        return response;
    });
    struct Case {
        const char* path;
        bool overCap; // else a broken answer that fails without the cap's log line
    };
    const Case cases[] = {
        {"/over-cap", true},
        {"/over-cap-unannounced", true},
        {"/over-cap-in-chunks", true},
        {"/huge-length", true},
        {"/overflowing-length", true},
        {"/huge-chunk", true},
        {"/overflowing-chunk", false},
    };
    VeltTest::LogCapture log;
    for (const Case& item : cases) {
        for (const char* output : {"", "user:answer.xml"}) {
            SCOPED_TRACE(std::string(item.path) + " into '" + output + "'");
            // Written anew for each round, so "old" afterwards shows that this round left the file
            // alone.
            std::ofstream(m_folder.Path() + "/answer.xml") << "old";
            TSimpleHttp http;
            http.Open(server.Url(item.path).c_str(), false, output);
            http.SetMaxResponseBytes(100);
            EXPECT_EQ(2, SendAndWait(http));
            EXPECT_STREQ("", http.GetResponse().c_str());
            EXPECT_EQ("old", ReadUserFile("answer.xml"));
            // The worker deletes the partial file before it sets the status, so there is nothing
            // to wait for here.
            EXPECT_FALSE(std::ifstream(m_folder.Path() + "/answer.xml.part").good());
            const std::vector<std::string> expected{
                "HTTP answer from " + server.Url(item.path) + " is longer than 100 bytes"};
            // The whole list is compared, so a second line, or a line for the malformed chunk,
            // fails the test too.
            EXPECT_EQ(item.overCap ? expected : std::vector<std::string>{}, log.Take());
        }
    }
    // A body as long as the cap is still accepted: 100 is not more than the 100 bytes left. The
    // file round replaces the "old" of the loop above.
    for (const char* output : {"", "user:answer.xml"}) {
        SCOPED_TRACE(std::string("/cap into '") + output + "'");
        TSimpleHttp http;
        http.Open(server.Url("/cap").c_str(), false, output);
        http.SetMaxResponseBytes(100);
        EXPECT_EQ(1, SendAndWait(http));
        EXPECT_EQ(*output == '\0' ? std::string(100, 'c') : "", http.GetResponse().c_str());
    }
    EXPECT_EQ(std::string(100, 'c'), ReadUserFile("answer.xml"));
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(SimpleHttpFixture, PostSendsTheFormBodyWithItsContentType)
{
    VeltTest::LoopbackHttpServer server([](const LoopbackRequest&) {
        return LoopbackResponse{200, "thanks"};
    });
    TSimpleHttp http;
    http.Open(server.Url("/servlet/exitStats").c_str(), true, "");
    http.AddParam("game", "pastel pets");
    http.AddParam("game_data", "a,b\r\n\"c\"");
    EXPECT_EQ(1, SendAndWait(http));
    EXPECT_STREQ("thanks", http.GetResponse().c_str());

    const std::vector<LoopbackRequest> requests = server.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("POST", requests[0].method);
    EXPECT_EQ("/servlet/exitStats", requests[0].target);
    // Commas, quotes and blanks are escaped, while the CR LF inside the value travels unchanged.
    EXPECT_EQ("game=pastel%20pets&game_data=a%2Cb\r\n%22c%22", requests[0].body);
    // The CR LF at the end pins the whole value. The server cuts it off the last header line, so
    // this also needs another header to follow.
    EXPECT_NE(
        std::string::npos, requests[0].headers.find("Content-Type: application/x-www-form-urlencoded\r\n"));
    EXPECT_NE(std::string::npos, requests[0].headers.find("User-Agent: vglib"));
}

TEST_F(SimpleHttpFixture, AnAbandonedSlowTransferStopsAndItsWorkerFreesTheRequest)
{
    VeltTest::LoopbackHttpServer server([](const LoopbackRequest&) {
        LoopbackResponse response;
        // The server announces 1000000 bytes more than these 1000, so the transfer cannot finish
        // by itself.
        response.body = std::string(1000, 'x');
        response.holdOpen = true;
        return response;
    });
    {
        TSimpleHttp http;
        http.Open(server.Url("/slow").c_str(), false, "user:slow.bin");
        http.Send(TSimpleHttp::kHttpNoCache);
        // Once the server has recorded the request, the transfer is known to be under way, so the
        // end of the scope interrupts a running one and not one that has yet to connect.
        ASSERT_TRUE(WaitUntil([&server] { return !server.Requests().empty(); }));
        EXPECT_EQ(0, http.GetStatus());
    }
    // Destroying the owner must abandon the request. The worker's loop wakes at least every 10 ms,
    // sees the flag and drops the connection, and the server then notices the close.
    EXPECT_TRUE(server.WaitForClientClose());
    EXPECT_TRUE(WaitUntil([] { return Velt::TSimpleHttpRequest::GetLiveCount() == 0; }));
    // An interrupted transfer counts as unfinished, so the partial file is deleted and never
    // renamed.
    EXPECT_FALSE(std::ifstream(m_folder.Path() + "/slow.bin").good());
    EXPECT_FALSE(std::ifstream(m_folder.Path() + "/slow.bin.part").good());
}

TEST_F(SimpleHttpFixture, AnUnreachableServerFailsWithTheConnectionLogLine)
{
    VeltTest::LogCapture log;
    std::string url;
    {
        // Lives only long enough to yield an address; after the block nothing listens on its port
        // and connections are refused.
        VeltTest::LoopbackHttpServer server([](const LoopbackRequest&) { return LoopbackResponse{}; });
        url = server.Url("/gone");
    }
    TSimpleHttp http;
    http.Open(url.c_str(), true, "");
    EXPECT_EQ(2, SendAndWait(http));
    // The same object sends a second request after the first has failed; only the kind changes,
    // and with it the wording of the log line.
    http.Open(url.c_str(), false, "");
    EXPECT_EQ(2, SendAndWait(http));
    const std::vector<std::string> lines = log.Take();
    // 7 is libcurl's code for a connection that could not be made.
    EXPECT_EQ((std::vector<std::string>{
                  "Error creating connection (POST) 7", "Error creating connection (InternetOpenUrl) 7"}),
        lines);
}

// Whether a loopback port accepts connections.
bool CanConnect(int port)
{
    // A completed TCP connection is enough: it shows that the server listens, and no TLS handshake
    // is tried.
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    const bool connected = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(probe);
    return connected;
}

// Binds a socket to port 0 so that the system picks a port, reads the number back and closes the
// socket, because openssl must be told its port on the command line.
int FreeLoopbackPort()
{
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
    ::close(probe);
    return ntohs(address.sin_port);
}

// "openssl s_server" on 127.0.0.1 with a self-signed certificate made for the test.
class SelfSignedTlsServer {
public:
    // Makes the key and certificate first, then starts the server with them. When either step
    // fails m_pid stays or becomes -1, which WaitReady reports as false.
    explicit SelfSignedTlsServer(const std::string& folder) : m_port(FreeLoopbackPort())
    {
        const std::string cert = folder + "/cert.pem";
        const std::string key = folder + "/key.pem";
        // -nodes leaves the key without a passphrase, so the server can start with nobody to type
        // one. The command goes through the shell, hence the quotes around the paths.
        const std::string make
            = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1"
              " -subj /CN=127.0.0.1 -keyout '"
            + key + "' -out '" + cert + "' >/dev/null 2>&1";
        if (std::system(make.c_str()) != 0) {
            return;
        }
        const std::string accept = "127.0.0.1:" + std::to_string(m_port);
        // Started directly and not through a shell, so m_pid is the server itself and the
        // destructor's signal reaches it. The list must end with a null pointer.
        const char* const argv[] = {"openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(),
            "-cert", cert.c_str(), "-key", key.c_str(), nullptr};
        if (::posix_spawnp(&m_pid, "openssl", nullptr, nullptr, const_cast<char* const*>(argv), environ)
            != 0) {
            // A failed spawn leaves the pid unspecified, so it is set back to the value that means
            // no server.
            m_pid = -1;
        }
    }

    ~SelfSignedTlsServer()
    {
        // The check matters: kill with -1 would signal every process the user may signal. Waiting
        // afterwards collects the ended child, so none is left behind.
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    bool WaitReady() const
    {
        // Without a server the answer is false at once, not after the whole time limit.
        return m_pid > 0 && WaitUntil([this] { return CanConnect(m_port); });
    }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    int m_port;
    pid_t m_pid = -1;
};

// The certificate check fails during the handshake, before any HTTP response, so the status is 2,
// the response stays empty and the HTTPS connection line is logged.
TEST_F(SimpleHttpFixture, HttpsRefusesASelfSignedCertificate)
{
    SelfSignedTlsServer server(m_folder.Path());
    ASSERT_TRUE(server.WaitReady()) << "openssl s_server did not start";
    VeltTest::LogCapture log;
    // The flag about the certificate's name must not loosen the check of who signed it, so both
    // rounds expect the same refusal.
    for (int flags : {TSimpleHttp::kHttpNoCache, TSimpleHttp::kHttpIgnoreCertName}) {
        TSimpleHttp http;
        http.Open(server.Url().c_str(), false, "");
        http.Send(flags);
        ASSERT_TRUE(WaitUntil([&http] { return http.GetStatus() != 0; }));
        EXPECT_EQ(2, http.GetStatus());
        EXPECT_STREQ("", http.GetResponse().c_str());
    }
    // 60 is libcurl's code for a server certificate that fails verification, one line for each
    // round.
    EXPECT_EQ((std::vector<std::string>{
                  "Error creating connection (HTTPS) 60", "Error creating connection (HTTPS) 60"}),
        log.Take());
}

} // namespace
