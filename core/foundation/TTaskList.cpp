#include "core/foundation/TTaskList.h"

#include "core/foundation/SoonerDelay.h"
#include "core/foundation/TTask.h"

#include <algorithm>
#include <utility>

namespace Velt {

namespace {

template <typename Container>
bool Contains(const Container& tasks, const TTask* task)
{
    return std::find(tasks.begin(), tasks.end(), task) != tasks.end();
}

void Forget(std::vector<TTask*>& tasks, const TTask* task)
{
    tasks.erase(std::remove(tasks.begin(), tasks.end(), task), tasks.end());
}

} // namespace

TTaskList::~TTaskList()
{
    Clear();
}

void TTaskList::Add(TTask* task)
{
    m_tasks.push_back(task);
}

bool TTaskList::Remove(TTask* task)
{
    if (!Contains(m_tasks, task))
        return false;
    if (!m_running) {
        Unlink(task);
        return true;
    }
    if (!IsPendingRemoval(task))
        m_pendingRemovals.push_back(task);
    // The caller takes the task back, so a deletion requested by an earlier Clear in
    // this walk must not happen.
    Forget(m_pendingDeletions, task);
    return true;
}

void TTaskList::Run(int phase)
{
    m_running = 1;
    for (auto it = m_tasks.begin(); it != m_tasks.end();) {
        // Taken before the task runs: the task's node may be unlinked below.
        const auto next = std::next(it);
        TTask* task = *it;
        if (!IsPendingRemoval(task) && task->IsReady(phase) && !task->Run())
            DeleteFinishedTask(it);
        it = next;
    }
    m_running = 0;
    UnlinkPendingRemovals();
    DeletePendingDeletions();
}

void TTaskList::Clear()
{
    if (m_running) {
        for (TTask* task : m_tasks) {
            // Tasks already removed in this walk belong to their owners again.
            if (IsPendingRemoval(task))
                continue;
            m_pendingRemovals.push_back(task);
            m_pendingDeletions.push_back(task);
        }
        return;
    }
    // Detach the lists before deleting: a task's destructor may call back into the list.
    std::list<TTask*> tasks;
    std::vector<TTask*> removals;
    std::vector<TTask*> deletions;
    tasks.swap(m_tasks);
    removals.swap(m_pendingRemovals);
    deletions.swap(m_pendingDeletions);
    for (TTask* task : tasks) {
        if (!Contains(removals, task))
            delete task;
    }
    for (TTask* task : deletions)
        delete task;
}

bool TTaskList::IsPendingRemoval(const TTask* task) const
{
    return !m_pendingRemovals.empty() && Contains(m_pendingRemovals, task);
}

void TTaskList::DeleteFinishedTask(std::list<TTask*>::iterator position)
{
    TTask* task = *position;
    m_tasks.erase(position);
    if (!m_pendingDeletions.empty())
        Forget(m_pendingDeletions, task);
    // Also forget a removal the task asked for itself: after the delete its address may
    // be reused by a new task, which the end of the walk would then unlink by mistake.
    if (!m_pendingRemovals.empty())
        Forget(m_pendingRemovals, task);
    delete task;
}

void TTaskList::UnlinkPendingRemovals()
{
    if (m_pendingRemovals.empty())
        return;
    for (const TTask* task : m_pendingRemovals)
        Unlink(task);
    m_pendingRemovals.clear();
}

void TTaskList::DeletePendingDeletions()
{
    if (m_pendingDeletions.empty())
        return;
    std::vector<TTask*> deletions;
    deletions.swap(m_pendingDeletions);
    for (TTask* task : deletions)
        delete task;
}

void TTaskList::Unlink(const TTask* task)
{
    const auto position = std::find(m_tasks.begin(), m_tasks.end(), task);
    if (position != m_tasks.end())
        m_tasks.erase(position);
}

unsigned TTaskList::GetMillisecondsUntilNextDue() const
{
    unsigned nearest = 0;
    for (const TTask* task : m_tasks) {
        if (!IsPendingRemoval(task)) {
            nearest = SoonerDelay(nearest, task->GetMillisecondsUntilDue());
        }
    }
    return nearest;
}

} // namespace Velt
