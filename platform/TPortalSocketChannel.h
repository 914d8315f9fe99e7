#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TString.h"

#include <cstdint>
#include <functional>

namespace Velt {

// The channel between the game and a portal host program: a local (Unix) sequenced-packet
// socket whose path the host gives on the command line. Outbound, each 8-byte piece of a
// command text is one packet; inbound, each event is one packet of exactly 4 bytes, a
// little-endian 32-bit code from 1 to 10. Packets of any other size or with a code out of
// range are refused and logged; nothing else reaches the bridge.
//
// A channel that could not connect (or whose host went away) is closed: sends are dropped
// and polls find nothing. Main thread only.
class TPortalSocketChannel {
public:
    VG_DECLARE_ROOT_CLASS(TPortalSocketChannel);

    static constexpr int kFirstEvent = 1;
    static constexpr int kLastEvent = 10;
    // The most packets one poll takes, so that a host flooding the channel cannot hold up a
    // frame; whatever is left waits for the next poll.
    static constexpr int kMaxPacketsPerPoll = 64;

    // Connects to the socket at the absolute path; a relative or over-long path, or a
    // failed connection, leaves the channel closed (logged).
    explicit TPortalSocketChannel(const TString& path);
    TPortalSocketChannel(const TPortalSocketChannel&) = delete;
    TPortalSocketChannel& operator=(const TPortalSocketChannel&) = delete;
    virtual ~TPortalSocketChannel();

    bool IsOpen() const { return m_socket >= 0; }
    // False when the piece could not be sent.
    bool SendPiece(std::uint32_t low, std::uint32_t high);
    // Reads the packets waiting now (at most kMaxPacketsPerPoll) without blocking and hands
    // the valid events to the handler; returns how many were handed on.
    int PollEvents(const std::function<void(int)>& handler);

private:
    void Close();

    int m_socket = -1;
};

} // namespace Velt
