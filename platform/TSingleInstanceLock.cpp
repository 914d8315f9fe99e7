#include "platform/TSingleInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Velt {

namespace {

TString JoinPath(const TString& folder, const TString& name)
{
    if (folder.IsEmpty() || folder.CharAt(-1) == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

// False when the path is too long for a socket address.
bool MakeSocketAddress(const TString& path, sockaddr_un& address)
{
    std::memset(&address, 0, sizeof(address));
    address.sun_family = AF_UNIX;
    if (path.IsEmpty() || size_t(path.ByteLength()) >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), size_t(path.ByteLength()));
    return true;
}

} // namespace

TSingleInstanceLock::~TSingleInstanceLock()
{
    if (m_socket >= 0) {
        close(m_socket);
        unlink(m_socketPath.c_str());
    }
    if (m_lockFile >= 0) {
        close(m_lockFile);
    }
}

TString TSingleInstanceLock::LockPath(const TString& folder, const TString& name)
{
    return JoinPath(folder, name + "_MUTEX");
}

TString TSingleInstanceLock::SocketPath(const TString& folder, const TString& name)
{
    return JoinPath(folder, name + "_WNDCLASS");
}

TSingleInstanceLock::TResult TSingleInstanceLock::Acquire(const TString& folder, const TString& name)
{
    if (m_lockFile >= 0) {
        return TResult::kAcquired;
    }
    if (folder.IsEmpty() || name.IsEmpty()) {
        return TResult::kUnavailable;
    }
    TString lockPath = LockPath(folder, name);
    int file = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        return TResult::kUnavailable;
    }
    while (flock(file, LOCK_EX | LOCK_NB) != 0) {
        int error = errno;
        if (error == EINTR) {
            continue;
        }
        close(file);
        return error == EWOULDBLOCK ? TResult::kHeldElsewhere : TResult::kUnavailable;
    }
    m_lockFile = file;
    Listen(SocketPath(folder, name));
    return TResult::kAcquired;
}

bool TSingleInstanceLock::IsHeld() const
{
    return m_lockFile >= 0;
}

// Only the lock holder gets here, so a socket file left by a copy that crashed is stale.
void TSingleInstanceLock::Listen(const TString& socketPath)
{
    sockaddr_un address;
    if (!MakeSocketAddress(socketPath, address)) {
        return;
    }
    int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0) {
        return;
    }
    unlink(socketPath.c_str());
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || listen(listener, 4) != 0) {
        close(listener);
        return;
    }
    // Only this user's later starts may ask.
    chmod(socketPath.c_str(), 0600);
    m_socket = listener;
    m_socketPath = socketPath;
}

bool TSingleInstanceLock::RequestRaise(const TString& folder, const TString& name)
{
    sockaddr_un address;
    if (!MakeSocketAddress(SocketPath(folder, name), address)) {
        return false;
    }
    int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) {
        return false;
    }
    bool sent = connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    close(connection);
    return sent;
}

// A connection is the whole request; nothing is read from it.
bool TSingleInstanceLock::TakeRaiseRequest()
{
    if (m_socket < 0) {
        return false;
    }
    bool asked = false;
    for (;;) {
        int connection = accept4(m_socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) {
            if (errno == EINTR) {
                continue;
            }
            return asked;
        }
        close(connection);
        asked = true;
    }
}

} // namespace Velt
