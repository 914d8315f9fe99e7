#pragma once

#include "core/foundation/TString.h"

namespace Velt {

// Keeps one copy running on what a folder holds: an advisory lock (flock) on a file in the
// folder, plus a local socket beside it on which the running copy hears later starts asking
// it to show its window. The lock file belongs to the folder, so every path to the folder
// (a link, another environment) meets the same lock; the socket is found however deep the
// folder lies.
//
// The lock belongs to the open file, so it ends with the process however the process
// ends; programs started by the game do not inherit it.
class TSingleInstanceLock {
public:
    enum class TResult {
        kAcquired,      // this process holds the lock
        kHeldElsewhere, // another process holds it
        kUnavailable,   // no folder, or the lock file could not be opened: nothing is enforced
    };

    TSingleInstanceLock() = default;
    TSingleInstanceLock(const TSingleInstanceLock&) = delete;
    TSingleInstanceLock& operator=(const TSingleInstanceLock&) = delete;
    // Releases the lock and removes the socket.
    ~TSingleInstanceLock();

    // Locks folder/name + "_MUTEX"; the holder listens on folder/name + "_WNDCLASS".
    TResult Acquire(const TString& folder, const TString& name);
    bool IsHeld() const;

    // Asks the holder of the lock to show its window; false when nobody listens.
    static bool RequestRaise(const TString& folder, const TString& name);
    // The holder: true when a later start has asked since the last call. Never waits.
    bool TakeRaiseRequest();

    static TString LockPath(const TString& folder, const TString& name);
    static TString SocketPath(const TString& folder, const TString& name);

private:
    static TString SocketName(const TString& name);
    void Listen(const TString& folder, const TString& name);

    int m_lockFile = -1;
    int m_socket = -1;
    TString m_socketPath;
};

} // namespace Velt
