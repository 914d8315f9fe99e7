#pragma once

#include <atomic>
#include <functional>
#include <string>

struct sqlite3_vfs;

namespace VeltTest {

// A full disk for SQLite: a file layer over the system's own, made the process's default
// while the object lives, that refuses every write to a file (SQLITE_FULL, the answer SQLite
// gives for a disk without room) while the predicate says the disk is full for that file's
// path; files are still created, read, shrunk and deleted. Without a predicate the disk is
// full while SetFull(true) holds. One at a time, on any thread SQLite runs on.
class FullDiskVfs final {
public:
    using FullPredicate = std::function<bool(const char* path)>;

    explicit FullDiskVfs(FullPredicate isFull = nullptr);
    ~FullDiskVfs();
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    void SetFull(bool full) { m_full = full; }
    // The writes refused so far.
    int GetRefusedWrites() const { return m_refusedWrites; }

    // Whether a write to the file at path is refused just now; counts it when it is.
    bool RefusesWrite(const char* path);
    sqlite3_vfs* GetSystemVfs() const { return m_system; }

private:
    FullPredicate m_isFull;
    // Set on the test's thread and read on SQLite's.
    std::atomic<bool> m_full{false};
    std::atomic<int> m_refusedWrites{0};
    sqlite3_vfs* m_system = nullptr;
    sqlite3_vfs* m_own = nullptr;
};

} // namespace VeltTest
