/*
 * Guards a folder with a flock and lets later starts signal the holder over a local socket.
 * Acquire takes the lock first and only then has Listen replace the socket file, so a live
 * holder's socket is not removed. A start that gets kHeldElsewhere can call RequestRaise, whose
 * bare connection the holder picks up in TakeRaiseRequest. The socket is an extra: Acquire reports
 * kAcquired even when Listen gives up.
 */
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

// An empty folder gives the bare name, and a folder ending in a slash gets no second one: "/a" and
// "/a/" with "b" both give "/a/b".
TString JoinPath(const TString& folder, const TString& name)
{
    if (folder.IsEmpty() || folder.CharAt(-1) == '/') {
        return folder + name;
    }
    return folder + "/" + name;
}

// The address of the socket file name in folder. A path too long for a socket address is
// reached through a descriptor of the folder ("/proc/self/fd/N/name"), held open as long
// as the address is in use, so that a deep folder still has its socket.
class FolderSocketAddress {
public:
    FolderSocketAddress(const TString& folder, const TString& name)
    {
        m_address.sun_family = AF_UNIX;
        const TString path = JoinPath(folder, name);
        if (Fits(path)) {
            Copy(path);
            return;
        }
        // O_PATH opens the folder only as a location, so read permission on it is not needed. If
        // this fails, the address stays invalid.
        m_folder = open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (m_folder >= 0) {
            Copy(TString::Format("/proc/self/fd/%d/%s", m_folder, name));
        }
    }
    ~FolderSocketAddress()
    {
        if (m_folder >= 0) {
            close(m_folder);
        }
    }
    FolderSocketAddress(const FolderSocketAddress&) = delete;
    FolderSocketAddress& operator=(const FolderSocketAddress&) = delete;

    bool IsValid() const { return m_valid; }
    const sockaddr* Get() const { return reinterpret_cast<const sockaddr*>(&m_address); }
    socklen_t Size() const { return sizeof(m_address); }

private:
    // Strictly less, to leave a byte for the terminating zero: with Linux's 108-byte sun_path, the
    // longest path that fits has 107 bytes.
    bool Fits(const TString& path) const { return size_t(path.ByteLength()) < sizeof(m_address.sun_path); }

    void Copy(const TString& path)
    {
        // The /proc form can be too long as well when the name itself is long; the address then
        // stays invalid.
        if (path.IsEmpty() || !Fits(path)) {
            return;
        }
        // The terminator is not copied; it comes from the zero-initialised m_address.
        std::memcpy(m_address.sun_path, path.c_str(), size_t(path.ByteLength()));
        m_valid = true;
    }

    sockaddr_un m_address = {};
    int m_folder = -1;
    bool m_valid = false;
};

} // namespace

TSingleInstanceLock::~TSingleInstanceLock()
{
    // The socket file goes while the lock is still held. After the lock is released, another
    // process could already have bound its own socket at this path, and unlink would remove that
    // one.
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
    return JoinPath(folder, SocketName(name));
}

TString TSingleInstanceLock::SocketName(const TString& name)
{
    return name + "_WNDCLASS";
}

TSingleInstanceLock::TResult TSingleInstanceLock::Acquire(const TString& folder, const TString& name)
{
    // A repeated call succeeds without looking at its arguments, so one object holds at most one
    // lock.
    if (m_lockFile >= 0) {
        return TResult::kAcquired;
    }
    if (folder.IsEmpty() || name.IsEmpty()) {
        return TResult::kUnavailable;
    }
    TString lockPath = LockPath(folder, name);
    // O_NOFOLLOW makes the open fail when the lock name itself is a symbolic link, which ends as
    // kUnavailable.
    int file = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (file < 0) {
        return TResult::kUnavailable;
    }
    while (flock(file, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because close may overwrite errno.
        int error = errno;
        if (error == EINTR) {
            continue;
        }
        close(file);
        return error == EWOULDBLOCK ? TResult::kHeldElsewhere : TResult::kUnavailable;
    }
    m_lockFile = file;
    Listen(folder, name);
    return TResult::kAcquired;
}

bool TSingleInstanceLock::IsHeld() const
{
    return m_lockFile >= 0;
}

// Only the lock holder gets here, so a socket file left by a copy that crashed is stale.
void TSingleInstanceLock::Listen(const TString& folder, const TString& name)
{
    const FolderSocketAddress address(folder, SocketName(name));
    if (!address.IsValid()) {
        return;
    }
    // Non-blocking, so that accept4 in TakeRaiseRequest returns at once when nobody has connected.
    int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listener < 0) {
        return;
    }
    const TString socketPath = SocketPath(folder, name);
    // bind fails on a path that already exists, so the old file has to go first.
    unlink(socketPath.c_str());
    if (bind(listener, address.Get(), address.Size()) != 0 || listen(listener, 4) != 0) {
        close(listener);
        return;
    }
    // Only this user's later starts may ask.
    chmod(socketPath.c_str(), 0600);
    // Stored only after bind and listen have succeeded; the destructor unlinks the path only when
    // m_socket is set.
    m_socket = listener;
    m_socketPath = socketPath;
}

bool TSingleInstanceLock::RequestRaise(const TString& folder, const TString& name)
{
    const FolderSocketAddress address(folder, SocketName(name));
    if (!address.IsValid()) {
        return false;
    }
    int connection = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0) {
        return false;
    }
    // connect succeeds once the connection is queued at the listener, before it is accepted, so
    // closing it right away does not lose the request.
    bool sent = connect(connection, address.Get(), address.Size()) == 0;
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
            // The queue is emptied before returning, so three starts since the last call give one
            // true, not three.
            return asked;
        }
        close(connection);
        asked = true;
    }
}

} // namespace Velt
