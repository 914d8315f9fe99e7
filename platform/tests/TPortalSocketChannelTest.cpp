/*
 * Tests the channel over a real Unix socket, with the fixture playing the host in the same thread.
 * The fixture listens first, the channel connects while it is constructed, and accept then yields
 * the host's end. Host packets are queued with send and read by a later poll, which passes
 * accepted codes to a callback and logs refusals. Pieces go the other way and are read straight
 * from the host's descriptor. Comparing both codes and log lines shows what happened to the
 * packets and in which order.
 */
#include "platform/TPortalSocketChannel.h"

#include "testing/LogCapture.h"
#include "testing/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace Velt;
using namespace VeltTest;

namespace {

// The host's end: a listening sequenced-packet socket in a short temporary folder, and the
// connection the channel made to it.
class PortalSocketTest : public ::testing::Test {
protected:
    PortalSocketTest() : m_path(m_folder.Path() + "/host.sock")
    {
        m_listener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // The zeroed structure and the copy of at most size - 1 characters keep the path
        // terminated. A longer path would be cut and name another file, hence the short temporary
        // folder.
        std::strncpy(address.sun_path, m_path.c_str(), sizeof(address.sun_path) - 1);
        EXPECT_EQ(0, bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)));
        EXPECT_EQ(0, listen(m_listener, 1));
    }
    ~PortalSocketTest() override
    {
        // A test that closes the host's end itself must set m_host to -1, or the descriptor would
        // be closed twice.
        if (m_host >= 0) {
            close(m_host);
        }
        close(m_listener);
    }

    std::unique_ptr<TPortalSocketChannel> Connect()
    {
        auto channel = std::make_unique<TPortalSocketChannel>(m_path.c_str());
        // The kernel completes the connection into the listen queue, so the constructor returns
        // before accept is called. accept waits when no connection is queued, and it overwrites
        // m_host, so an earlier host end must be closed first.
        m_host = accept(m_listener, nullptr, nullptr);
        return channel;
    }

    void SendFromHost(const std::vector<unsigned char>& bytes)
    {
        // A sequenced-packet socket keeps message borders: one send is one packet, and an empty
        // vector makes a packet of 0 bytes.
        ASSERT_EQ(ssize_t(bytes.size()), send(m_host, bytes.data(), bytes.size(), 0));
    }

    std::vector<int> Poll(TPortalSocketChannel& channel)
    {
        std::vector<int> codes;
        channel.PollEvents([&codes](int code) { codes.push_back(code); });
        return codes;
    }

    LogCapture m_log;
    // Declared before m_path, which is built from this folder's path in the constructor's
    // initialiser list.
    TempFolder m_folder{TempFolder::Place::kShortSystemPath};
    std::string m_path;
    int m_listener = -1;
    int m_host = -1;
};

TEST_F(PortalSocketTest, PiecesReachTheHostAsEightBytePackets)
{
    auto channel = Connect();
    ASSERT_TRUE(channel->IsOpen());
    // The words arrive low byte first: 0x44434241 gives 41 42 43 44, "ABCD", and 0x45 gives "E"
    // followed by three zero bytes.
    EXPECT_TRUE(channel->SendPiece(0x44434241u, 0x00000045u));
    // Larger than a piece, so a packet that is too long would show as more than 8 bytes.
    unsigned char received[16] = {};
    ASSERT_EQ(8, recv(m_host, received, sizeof(received), 0));
    // Length 6 takes in the literal's terminating zero, so the byte after "E" is compared too.
    EXPECT_EQ(std::string("ABCDE", 6), std::string(reinterpret_cast<char*>(received), 6));
    EXPECT_EQ(0, received[7]);
}

TEST_F(PortalSocketTest, OnlyFourByteCodesFromOneToTenGetThrough)
{
    auto channel = Connect();
    EXPECT_TRUE(Poll(*channel).empty()); // nothing waiting: no blocking
    struct Case {
        std::vector<unsigned char> bytes;
        bool passes;
    };
    // The codes are written low byte first: {7, 0, 0, 1} is 7 + 1 * 16777216 = 16777223, the
    // number in the log. A check of the first byte alone would let it through as 7.
    const Case cases[] = {
        {{1, 0, 0, 0}, true},
        {{10, 0, 0, 0}, true},
        {{0, 0, 0, 0}, false},
        {{11, 0, 0, 0}, false},
        {{0xFF, 0xFF, 0xFF, 0xFF}, false}, // -1
        {{7, 0, 0, 1}, false},             // 7 + 2^24
        {{7, 0, 0}, false},                // short
        {{7, 0, 0, 0, 0}, false},          // oversized
        {std::vector<unsigned char>(100, 7), false},
        {{5, 0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SendFromHost(c.bytes);
    }
    // All ten packets are queued before this single poll, so the per-poll bound must be at least
    // ten. The good code at the end shows that refusals do not stop the reading.
    EXPECT_EQ((std::vector<int>{1, 10, 5}), Poll(*channel));
    // The 100-byte packet is logged with 64 bytes, the part that was read; the socket drops the
    // rest of a packet, so the next one starts at its own first byte.
    EXPECT_EQ((std::vector<std::string>{
                  "TPortalSocketChannel: refused the event code 0",
                  "TPortalSocketChannel: refused the event code 11",
                  "TPortalSocketChannel: refused the event code -1",
                  "TPortalSocketChannel: refused the event code 16777223",
                  "TPortalSocketChannel: refused an event of 3 bytes",
                  "TPortalSocketChannel: refused an event of 5 bytes",
                  "TPortalSocketChannel: refused an event of 64 bytes",
              }),
        m_log.Take());
}

TEST_F(PortalSocketTest, AGoneHostClosesTheChannel)
{
    auto channel = Connect();
    close(m_host);
    m_host = -1;
    // The poll is what notices the end of the connection, so IsOpen is checked after it.
    EXPECT_TRUE(Poll(*channel).empty());
    EXPECT_FALSE(channel->IsOpen());
    EXPECT_FALSE(channel->SendPiece(1, 2));
}

// An empty packet reads as 0 bytes, just as the end of the connection does; only the host
// going away may close the channel, and not before what it sent first has been read.
TEST_F(PortalSocketTest, EmptyPacketsAreRefusedAndOnlyTheHostsEndClosesTheChannel)
{
    // Shutting the sending side ends the stream for the channel while the host's descriptor stays
    // open; closing ends both directions.
    enum class End { kStaysConnected, kCloses, kShutsItsSendingSide };
    struct Case {
        std::vector<std::vector<unsigned char>> packets;
        End end;
        std::vector<int> codes;
        bool open;
        std::vector<std::string> log;
    };
    const std::string empty = "TPortalSocketChannel: refused an event of 0 bytes";
    const std::string closed = "TPortalSocketChannel: the host closed the channel";
    // In the third case the reads give 0 bytes (refused), code 3, then 0 bytes again, this time
    // for the end: one code, two log lines and a closed channel.
    const Case cases[] = {
        {{{}, {3, 0, 0, 0}}, End::kStaysConnected, {3}, true, {empty}},
        {{{}, {}, {3, 0, 0, 0}, {}}, End::kStaysConnected, {3}, true, {empty, empty, empty}},
        {{{}, {3, 0, 0, 0}}, End::kCloses, {3}, false, {empty, closed}},
        {{{}, {}, {4, 0, 0, 0}}, End::kShutsItsSendingSide, {4}, false, {empty, empty, closed}},
        {{}, End::kCloses, {}, false, {closed}},
        {{}, End::kShutsItsSendingSide, {}, false, {closed}},
    };
    for (const Case& c : cases) {
        auto channel = Connect();
        ASSERT_TRUE(channel->IsOpen());
        for (const auto& packet : c.packets) {
            SendFromHost(packet);
        }
        if (c.end == End::kCloses) {
            close(m_host);
            m_host = -1;
        } else if (c.end == End::kShutsItsSendingSide) {
            shutdown(m_host, SHUT_WR);
        }
        EXPECT_EQ(c.codes, Poll(*channel)) << c.packets.size() << " packets";
        EXPECT_EQ(c.open, channel->IsOpen()) << c.packets.size() << " packets";
        // A second poll must add neither codes nor log lines; the log is taken after it, so a
        // closing reported twice would show.
        EXPECT_TRUE(Poll(*channel).empty());
        EXPECT_EQ(c.open, channel->IsOpen());
        EXPECT_EQ(c.log, m_log.Take()) << c.packets.size() << " packets";
        if (m_host >= 0) {
            close(m_host);
            m_host = -1;
        }
    }
}

TEST_F(PortalSocketTest, AFloodOfBadPacketsIsReadABoundedNumberAtATime)
{
    auto channel = Connect();
    const int bound = TPortalSocketChannel::kMaxPacketsPerPoll;
    // Two full polls and a rest of 10. The third poll reads those 10 and the good packet, which
    // takes a bound of at least 11.
    const int flood = 2 * bound + 10;
    // Empty packets and the bad code 11 alternate, so both kinds of refusal must count towards the
    // bound.
    for (int i = 0; i < flood; ++i) {
        SendFromHost(i % 2 == 0 ? std::vector<unsigned char>{} : std::vector<unsigned char>{11, 0, 0, 0});
    }
    SendFromHost({6, 0, 0, 0});
    std::vector<int> codes;
    int refusedBefore = 0;
    int polls = 0;
    // The limit of 10 ends the loop if the good code does not arrive.
    while (codes.empty() && polls < 10) {
        codes = Poll(*channel);
        ++polls;
        const int refused = int(m_log.Take().size());
        // Take starts the log afresh, so the count is for this poll alone: bound, bound, then 10.
        EXPECT_EQ(std::min(bound, flood - refusedBefore), refused) << "poll " << polls;
        refusedBefore += refused;
    }
    EXPECT_EQ(std::vector<int>{6}, codes);
    EXPECT_EQ(3, polls);
    EXPECT_EQ(flood, refusedBefore);
    EXPECT_TRUE(channel->IsOpen());
}

TEST(PortalSocketChannel, RefusesPathsItCannotOrMustNotUse)
{
    LogCapture log;
    // 205 characters, more than the path field of a Unix socket address holds.
    const std::string tooLong = "/tmp/" + std::string(200, 'x');
    for (const std::string& path : {std::string("relative.sock"), std::string(""), tooLong,
             std::string("/nonexistent-folder/host.sock")}) {
        TPortalSocketChannel channel(path.c_str());
        EXPECT_FALSE(channel.IsOpen()) << path;
        EXPECT_FALSE(channel.SendPiece(0, 0));
    }
    // One message for each of the four paths, so SendPiece on a channel that is not open adds
    // none.
    EXPECT_EQ(4u, log.Take().size());
}

} // namespace
