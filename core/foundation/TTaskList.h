#pragma once

#include <cstdint>
#include <list>
#include <vector>

namespace Velt {

class TTask;

// An ordered list of tasks run once per pass. The list owns its tasks: it deletes a task
// whose Run returns false, and every task it still holds when cleared or destroyed.
// Remove hands a task back to the caller without deleting it.
//
// Tasks may add, remove and clear tasks of the list while it runs: removals and
// deletions requested during a walk are deferred to its end. Main thread only.
class TTaskList {
public:
    TTaskList() = default;
    TTaskList(const TTaskList&) = delete;
    TTaskList& operator=(const TTaskList&) = delete;
    ~TTaskList();

    // Appends the task; no duplicate check.
    void Add(TTask* task);
    // Unlinks the task (at the end of the walk when the list is running); the caller
    // keeps it. False when the task is not in the list.
    bool Remove(TTask* task);
    // Runs every ready task once, in the order added.
    void Run(int phase);
    // Deletes every task; while running, they stop running at once and are deleted when
    // the walk ends.
    void Clear();
    // The nearest time ahead at which one of its tasks comes due, in milliseconds; 0 when
    // no task has one ahead.
    unsigned GetMillisecondsUntilNextDue() const;

private:
    bool IsPendingRemoval(const TTask* task) const;
    void DeleteFinishedTask(std::list<TTask*>::iterator position);
    void UnlinkPendingRemovals();
    void DeletePendingDeletions();
    void Unlink(const TTask* task);

    std::int32_t m_running = 0;
    std::list<TTask*> m_tasks;
    std::vector<TTask*> m_pendingRemovals;
    std::vector<TTask*> m_pendingDeletions;
};

} // namespace Velt
