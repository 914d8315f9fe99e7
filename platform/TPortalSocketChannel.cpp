#include "platform/TPortalSocketChannel.h"

#include "core/foundation/Log.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Velt {

namespace {

constexpr std::size_t kEventBytes = 4;
// Larger than any valid packet, so that an oversized one shows as oversized.
constexpr std::size_t kReceiveBytes = 64;

void PutLittleEndian(unsigned char* bytes, std::uint32_t word)
{
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<unsigned char>(word >> (8 * i));
    }
}

// On a sequenced-packet socket recv answers 0 both for an empty packet and for the end of
// the connection, and the end is only reported once the queue is empty. So a 0 means the end
// only when the host has shut its side and nothing is left queued; a trailing empty packet
// taken for the end costs nothing, since no event can follow it.
bool HostHasFinished(int socket)
{
    pollfd entry = {socket, POLLRDHUP, 0};
    if (poll(&entry, 1, 0) < 0 || (entry.revents & (POLLRDHUP | POLLHUP | POLLERR)) == 0) {
        return false;
    }
    int queued = 0;
    return ioctl(socket, FIONREAD, &queued) != 0 || queued == 0;
}

} // namespace

VG_DEFINE_ROOT_CLASS(TPortalSocketChannel);

TPortalSocketChannel::TPortalSocketChannel(const TString& path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const std::size_t length = std::size_t(path.ByteLength());
    if (length == 0 || path.c_str()[0] != '/' || length >= sizeof(address.sun_path)) {
        LogMessage(TString::Format("TPortalSocketChannel: refused the socket path '%s'", path));
        return;
    }
    std::memcpy(address.sun_path, path.c_str(), length);
    m_socket = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_socket < 0) {
        LogMessage(TString::Format("TPortalSocketChannel: no socket: %s", std::strerror(errno)));
        return;
    }
    if (connect(m_socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        LogMessage(
            TString::Format("TPortalSocketChannel: cannot connect to '%s': %s", path, std::strerror(errno)));
        Close();
    }
}

TPortalSocketChannel::~TPortalSocketChannel()
{
    Close();
}

void TPortalSocketChannel::Close()
{
    if (m_socket >= 0) {
        close(m_socket);
        m_socket = -1;
    }
}

bool TPortalSocketChannel::SendPiece(std::uint32_t low, std::uint32_t high)
{
    if (!IsOpen()) {
        return false;
    }
    unsigned char piece[8];
    PutLittleEndian(piece, low);
    PutLittleEndian(piece + 4, high);
    const ssize_t sent = send(m_socket, piece, sizeof(piece), MSG_NOSIGNAL);
    if (sent != ssize_t(sizeof(piece))) {
        LogMessage(
            TString::Format("TPortalSocketChannel: the host took no message: %s", std::strerror(errno)));
        if (errno == EPIPE || errno == ECONNRESET) {
            Close();
        }
        return false;
    }
    return true;
}

int TPortalSocketChannel::PollEvents(const std::function<void(int)>& handler)
{
    int handled = 0;
    for (int packets = 0; packets < kMaxPacketsPerPoll && IsOpen(); ++packets) {
        unsigned char bytes[kReceiveBytes];
        const ssize_t received = recv(m_socket, bytes, sizeof(bytes), MSG_DONTWAIT);
        if (received < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                Close();
            }
            break;
        }
        if (received == 0 && HostHasFinished(m_socket)) {
            LogMessage("TPortalSocketChannel: the host closed the channel");
            Close();
            break;
        }
        if (std::size_t(received) != kEventBytes) {
            LogMessage(TString::Format("TPortalSocketChannel: refused an event of %d bytes", int(received)));
            continue;
        }
        const std::int32_t code = std::int32_t(std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8
            | std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24);
        if (code < kFirstEvent || code > kLastEvent) {
            LogMessage(TString::Format("TPortalSocketChannel: refused the event code %d", int(code)));
            continue;
        }
        handler(int(code));
        ++handled;
    }
    return handled;
}

} // namespace Velt
