/*
 * Checks when usage data may be posted and what is then sent, through ReadPostSettings,
 * ShouldPostMetrics and SendExitMetrics. The tests arrange settings and files in a temporary user
 * folder, make the calls, and compare the results with the requests the loopback server recorded,
 * the captured log lines or the stored file. The server's handler returns the fixture's m_answer,
 * so a test changes the reply by assigning it between calls. Tear-down waits for the request
 * workers before it clears the settings and folders they may still depend on.
 */
#include "platform/http/ExitMetrics.h"
#include "platform/http/TSimpleHttpRequest.h"

#include "LoopbackHttpServer.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/files/FileLayer.h"
#include "testing/LogCapture.h"
#include "testing/ScopedEnvironment.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

using VeltTest::LoopbackRequest;
using VeltTest::LoopbackResponse;

// A user folder, a loopback usage server named by "site" and posting switched on.
class ExitMetricsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Velt::SetVirtualFolders(m_folder.Path().c_str(), "", "");
        Velt::SetSetting("site", ("127.0.0.1:" + m_server.Url("").substr(17)).c_str());
        Velt::SetSetting("postmetrics", "1");
        Velt::SetSetting("gamename", "Pastel Pets");
    }

    // Every request's worker has let go of it before the next test or the end of the program.
    void TearDown() override
    {
        // A finished worker looks for the abandoned flag every 100 ms, so the count can fall a
        // little after the owner has gone.
        EXPECT_TRUE(VeltTest::WaitUntil([] { return Velt::TSimpleHttpRequest::GetLiveCount() == 0; }));
        Velt::ClearSettings();
        Velt::SetVirtualFolders("", "", "");
        Velt::ClearFileRegistry();
    }

    void WriteUserFile(const char* name, const std::string& text)
    {
        // The temporary stream closes at the end of the statement, so the whole text is in the
        // file before the tested code reads it.
        std::ofstream(m_folder.Path() + "/" + name, std::ios::binary) << text;
    }

    static std::string Disable(const char* until)
    {
        return std::string("<postsettings><disablepostmetrics until=\"") + until + "\"/></postsettings>";
    }

    // libcurl takes proxies from the environment; exempting the address in both spellings makes
    // the requests go straight to the loopback server.
    VeltTest::ScopedEnvironment m_noProxy{"no_proxy", "127.0.0.1"};
    VeltTest::ScopedEnvironment m_noProxyUpper{"NO_PROXY", "127.0.0.1"};
    VeltTest::TempFolder m_folder;
    // Declared before the server, so it exists before the server's thread can run the handler that
    // reads it, and it outlives that thread.
    std::string m_answer = "<postsettings/>";
    VeltTest::LoopbackHttpServer m_server{[this](const LoopbackRequest&) {
        return LoopbackResponse{200, m_answer};
    }};
};

TEST_F(ExitMetricsFixture, StoredPostSettingsSwitchPostingOffForGoodOrUntilADate)
{
    // The day is an argument, so the results do not depend on the clock.
    const int today = 20261212;
    struct Case {
        const char* content; // null: no file
        bool off;
    };
    // A negative number switches posting off for good, a later day until that day comes: 20261213
    // is off, while 20261212 equals today and is not. Leading blanks and a plus sign are accepted.
    // Zero, a word, a missing attribute, another element, an unclosed element or an empty file
    // does not switch it off.
    const Case cases[] = {
        {nullptr, false},
        {"<a><disablepostmetrics until=\"-1\"/></a>", true},
        {"<a><disablepostmetrics until=\"  -5\"/></a>", true},
        {"<a><disablepostmetrics until=\"20261213\"/></a>", true},
        {"<a><disablepostmetrics until=\"+20261213\"/></a>", true},
        {"<a><disablepostmetrics until=\"20261212\"/></a>", false},
        {"<a><disablepostmetrics until=\"20200101\"/></a>", false},
        {"<a><disablepostmetrics until=\"0\"/></a>", false},
        {"<a><disablepostmetrics until=\"soon\"/></a>", false},
        {"<a><disablepostmetrics/></a>", false},
        {"<a><other until=\"-1\"/></a>", false},
        {"<a><disablepostmetrics until=\"-1\"", false},
        {"", false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.content != nullptr ? item.content : "(no file)");
        // The file of the row before must not decide a row that has none.
        std::remove((m_folder.Path() + "/postsettings.xml").c_str());
        if (item.content != nullptr) {
            WriteUserFile("postsettings.xml", item.content);
        }
        EXPECT_EQ(item.off, Velt::ReadPostSettings(today));
    }
}

TEST_F(ExitMetricsFixture, NothingIsAskedOrSentWhilePostingIsNotSwitchedOn)
{
    Velt::SetSetting("postmetrics", "0");
    // Metrics are present, so their absence cannot be why nothing reaches the server.
    WriteUserFile("metrics.txt", "Level,12.12.2026,10:00:00,5,3\r\n");
    EXPECT_FALSE(Velt::ShouldPostMetrics(false));
    EXPECT_FALSE(Velt::ShouldPostMetrics(true));
    EXPECT_TRUE(m_server.Requests().empty());
}

// Five calls make two requests. The second call asks and stores an answer that allows posting, so
// the third asks again and stores the -1. The fourth finds that stored and asks nothing. The calls
// with false go by the stored file alone.
TEST_F(ExitMetricsFixture, TheServersAnswerIsStoredAndDecides)
{
    EXPECT_TRUE(Velt::ShouldPostMetrics(false));
    EXPECT_TRUE(Velt::ShouldPostMetrics(true));
    m_answer = Disable("-1");
    // The setting replaces the whole default query, game name included.
    Velt::SetSetting("postsettingsparam", "?game=pets&build=7");
    EXPECT_FALSE(Velt::ShouldPostMetrics(true));
    EXPECT_FALSE(Velt::ShouldPostMetrics(true)) << "the stored answer is read before any request";
    EXPECT_FALSE(Velt::ShouldPostMetrics(false));

    const std::vector<LoopbackRequest> requests = m_server.Requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("GET", requests[0].method);
    EXPECT_EQ("/servlet/postSettings?game=Pastel%20Pets", requests[0].target);
    EXPECT_EQ("/servlet/postSettings?game=pets&build=7", requests[1].target);
}

TEST_F(ExitMetricsFixture, AnUnreachableServerKeepsTheStoredAnswer)
{
    WriteUserFile("postsettings.xml", Disable("20991231"));
    // Nothing is expected to listen on port 1, so the connection fails.
    Velt::SetSetting("site", "127.0.0.1:1");
    EXPECT_FALSE(Velt::ShouldPostMetrics(true));
    std::remove((m_folder.Path() + "/postsettings.xml").c_str());
    // With neither a stored file nor an answer, posting goes ahead.
    EXPECT_TRUE(Velt::ShouldPostMetrics(true));
}

TEST_F(ExitMetricsFixture, AnswersOver64KiBAreRefusedAndNotStored)
{
    VeltTest::LogCapture log;
    WriteUserFile("postsettings.xml", "<kept/>");
    WriteUserFile("metrics.txt", "Level,12.12.2026,10:00:00,5,3\r\n");
    // The dashes alone fill 65536 bytes, so the markup around them takes the answer over the
    // limit. Were it read all the same, its -1 would turn the next result to false.
    m_answer = "<a><disablepostmetrics until=\"-1\"/><!--" + std::string(65536, '-') + "--></a>";
    EXPECT_TRUE(Velt::ShouldPostMetrics(true));
    std::ifstream stored(m_folder.Path() + "/postsettings.xml");
    EXPECT_EQ("<kept/>", std::string(std::istreambuf_iterator<char>(stored), {}));
    Velt::SendExitMetrics();

    const std::string site = m_server.Url("/servlet/");
    std::vector<std::string> lines = log.Take();
    // The line between the two refusals is the PostMetrics line, whose text the next test checks.
    ASSERT_EQ(3u, lines.size());
    EXPECT_EQ(
        "HTTP answer from " + site + "postSettings?game=Pastel%20Pets is longer than 65536 bytes", lines[0]);
    EXPECT_EQ("HTTP answer from " + site + "exitStats is longer than 65536 bytes", lines[2]);
}

TEST_F(ExitMetricsFixture, ExitReportPostsTheMetricsWithTheGamesNames)
{
    VeltTest::LogCapture log;
    Velt::SetSetting("vggamehandle", "pets");
    Velt::SetSetting("version", "1.2");
    Velt::SetSetting("portalname", "web");
    Velt::SetSetting("computerid", "AbCdEfGhIjKlMnOp");
    WriteUserFile("metrics.txt", "Level,12.12.2026,10:00:00,5,\"a b\"\r\n");
    Velt::SendExitMetrics();
    // This setting takes the place of computerid in the guid field.
    Velt::SetSetting("postmetricsid", "override");
    Velt::SendExitMetrics();

    const std::vector<LoopbackRequest> requests = m_server.Requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("POST", requests[0].method);
    EXPECT_EQ("/servlet/exitStats", requests[0].target);
    // The game field comes from vggamehandle, not from gamename. Commas, colons, quotes and blanks
    // are escaped, but the CR LF that ends a metrics line goes out as it is.
    EXPECT_EQ("game=pets&game_version=1.2&game_variant=linux&portalname=web&guid=AbCdEfGhIjKlMnOp"
              "&game_data=Level%2C12.12.2026%2C10%3A00%3A00%2C5%2C%22a%20b%22\r\n",
        requests[0].body);
    EXPECT_NE(std::string::npos, requests[1].body.find("&guid=override&"));
    const std::vector<std::string> lines = log.Take();
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("PostMetrics{ game = 'pets', game_version = '1.2', game_variant = 'linux', portalname = 'web', "
              "guid = 'AbCdEfGhIjKlMnOp' }",
        lines[0]);
}

TEST_F(ExitMetricsFixture, MissingOrEmptyMetricsSendNothing)
{
    Velt::SendExitMetrics();
    WriteUserFile("metrics.txt", "");
    Velt::SendExitMetrics();
    EXPECT_TRUE(m_server.Requests().empty());
}

TEST_F(ExitMetricsFixture, OnlyTheFirst64KiBOfTheMetricsAreSent)
{
    WriteUserFile("metrics.txt", std::string(70000, '7'));
    Velt::SendExitMetrics();
    const std::vector<LoopbackRequest> requests = m_server.Requests();
    ASSERT_EQ(1u, requests.size());
    const std::string& body = requests[0].body;
    // The 11 is the length of "&game_data=". A digit needs no escaping, so one byte of the file is
    // one byte of the body, and 70000 are cut to 65536.
    EXPECT_EQ(65536u, body.size() - (body.find("&game_data=") + 11));
}

} // namespace
