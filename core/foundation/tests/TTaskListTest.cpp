/*
 * Drives a task list with tasks that write their name to a shared journal when they run and again
 * when they are destroyed. Each test compares those two sequences with the expected order. A body
 * that returns false finishes its task and the list deletes it, whereas Remove hands the task back
 * to the caller, who must then delete it. Several bodies change the list while it is being walked;
 * there a Clear deletes nothing until the walk is over.
 */
#include "core/foundation/TTaskList.h"
#include "core/foundation/TTask.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using Velt::TTask;
using Velt::TTaskList;

namespace {

// Records its runs and its destruction in a journal shared by the tasks of one test.
struct Journal {
    std::vector<std::string> runs;
    std::vector<std::string> deleted;
};

class JournalTask : public TTask {
public:
    // The journal is held by reference, so it must outlive the task, whose destructor still writes
    // to it.
    JournalTask(Journal& journal, std::string name, std::function<bool()> body = nullptr)
        : m_journal(journal), m_name(std::move(name)), m_body(std::move(body))
    {}
    ~JournalTask() override { m_journal.deleted.push_back(m_name); }

    // Phase 0 accepts each journal task; any other phase accepts only those with the flag set, so
    // one test can tell the phases apart.
    bool IsReady(int phase) const override { return phase == 0 || m_readyInDraw; }
    bool Run() override
    {
        m_journal.runs.push_back(m_name);
        // Without a body the task returns true and so stays in the list for the next pass.
        return m_body ? m_body() : true;
    }

    // Needed by bodies that capture their own task's pointer, which is known only after
    // construction.
    void SetBody(std::function<bool()> body) { m_body = std::move(body); }
    bool m_readyInDraw = false;

private:
    Journal& m_journal;
    std::string m_name;
    std::function<bool()> m_body;
};

using Names = std::vector<std::string>;

class TaskListTest : public ::testing::Test {
protected:
    // The list takes ownership, so the returned pointer is good only until the list deletes the
    // task.
    JournalTask* AddTask(const std::string& name, std::function<bool()> body = nullptr)
    {
        auto* task = new JournalTask(journal, name, std::move(body));
        list.Add(task);
        return task;
    }

    // Declared before the list so that it is destroyed after it: the list's destructor deletes the
    // remaining tasks, and they still write here.
    Journal journal;
    TTaskList list;
};

} // namespace

TEST_F(TaskListTest, RunsReadyTasksInOrderAndDeletesThoseThatFinish)
{
    AddTask("a");
    AddTask("b", [] { return false; });
    AddTask("c")->m_readyInDraw = true;

    list.Run(0);
    EXPECT_EQ((Names{"a", "b", "c"}), journal.runs);
    EXPECT_EQ((Names{"b"}), journal.deleted);

    journal.runs.clear();
    list.Run(1);
    EXPECT_EQ((Names{"c"}), journal.runs);
    list.Run(0);
    // The journal was not cleared after phase 1, so the leading "c" comes from that pass and "a",
    // "c" from this one.
    EXPECT_EQ((Names{"c", "a", "c"}), journal.runs);
}

TEST_F(TaskListTest, PlainTaskIsReadyInEveryPhase)
{
    // Leaves IsReady to the base class, whose answer is what the test checks.
    struct Plain : TTask {
        bool Run() override { return true; }
    } task;
    EXPECT_TRUE(task.IsReady(0));
    EXPECT_TRUE(task.IsReady(1));
}

TEST_F(TaskListTest, RemoveOutsideARunUnlinksWithoutDeleting)
{
    JournalTask* a = AddTask("a");
    AddTask("b");
    EXPECT_TRUE(list.Remove(a));
    EXPECT_FALSE(list.Remove(a));
    list.Run(0);
    EXPECT_EQ((Names{"b"}), journal.runs);
    EXPECT_TRUE(journal.deleted.empty());
    // The list no longer holds the task, so its destructor will not delete it.
    delete a;
}

TEST_F(TaskListTest, TaskRemovingItselfIsUnlinkedAfterTheWalkNotDeleted)
{
    JournalTask* self = AddTask("self");
    self->SetBody([&] {
        // The body is still executing inside this task, so deleting it here would destroy the
        // running function.
        EXPECT_TRUE(list.Remove(self));
        return true;
    });
    AddTask("after");

    list.Run(0);
    EXPECT_EQ((Names{"self", "after"}), journal.runs);
    EXPECT_TRUE(journal.deleted.empty());

    journal.runs.clear();
    list.Run(0);
    EXPECT_EQ((Names{"after"}), journal.runs);
    // The unlinking took effect with the first walk, so there is nothing left to remove.
    EXPECT_FALSE(list.Remove(self));
    delete self;
}

TEST_F(TaskListTest, TaskRemovedDuringTheWalkDoesNotRunInIt)
{
    JournalTask* later = nullptr;
    // Captured by reference because "later" is assigned only after this lambda is made. Remove
    // returns true here, which also keeps "first" in the list.
    AddTask("first", [&] { return list.Remove(later); });
    later = AddTask("later");
    AddTask("last");

    list.Run(0);
    EXPECT_EQ((Names{"first", "last"}), journal.runs);
    EXPECT_TRUE(journal.deleted.empty());
    delete later;
}

TEST_F(TaskListTest, TasksAddedDuringTheWalkRunInItUnlessAddedByTheLastTask)
{
    // Stops the bodies from adding more tasks on the second pass, so that pass shows exactly what
    // the first one left.
    bool firstPass = true;
    AddTask("first", [&] {
        if (firstPass) {
            AddTask("added-by-first", [&] {
                // Runs as the last task of the walk: what it adds waits for the next pass.
                if (firstPass)
                    AddTask("added-by-last");
                return true;
            });
        }
        return true;
    });
    AddTask("second");

    list.Run(0);
    EXPECT_EQ((Names{"first", "second", "added-by-first"}), journal.runs);
    firstPass = false;
    journal.runs.clear();
    list.Run(0);
    EXPECT_EQ((Names{"first", "second", "added-by-first", "added-by-last"}), journal.runs);
}

TEST_F(TaskListTest, ClearDuringTheWalkStopsTheRestAndDeletesAllAtTheEnd)
{
    AddTask("a");
    AddTask("clearer", [&] {
        list.Clear();
        EXPECT_TRUE(journal.deleted.empty());
        return true;
    });
    AddTask("c");

    list.Run(0);
    EXPECT_EQ((Names{"a", "clearer"}), journal.runs);
    // "c" never ran but is deleted too, and deletion follows list order.
    EXPECT_EQ((Names{"a", "clearer", "c"}), journal.deleted);

    journal.runs.clear();
    list.Run(0);
    EXPECT_TRUE(journal.runs.empty());
}

TEST_F(TaskListTest, FinishedTaskIsDeletedOnceEvenAfterAClearInTheSameWalk)
{
    AddTask("a");
    AddTask("finisher", [&] {
        list.Clear();
        list.Clear();
        return false;
    });

    list.Run(0);
    // The finished task goes first, ahead of "a", although "a" was added earlier; the two Clear
    // calls must not queue it for a second deletion.
    EXPECT_EQ((Names{"finisher", "a"}), journal.deleted);
}

TEST_F(TaskListTest, TaskTakenBackDuringTheWalkSurvivesAClear)
{
    // Tasks embedded in other objects are handed back with Remove; a Clear in the same
    // walk, before or after, must not delete them.
    JournalTask* removedBefore = AddTask("removed-before");
    JournalTask* removedAfter = AddTask("removed-after");
    AddTask("owned");
    AddTask("driver", [&] {
        list.Remove(removedBefore);
        list.Clear();
        list.Remove(removedAfter);
        return true;
    });

    list.Run(0);
    EXPECT_EQ((Names{"owned", "driver"}), journal.deleted);
    delete removedBefore;
    delete removedAfter;
}

namespace {

// Always allocated in the same single slot, so that a task created after another was
// deleted gets the deleted task's address.
class SlotTask : public JournalTask {
public:
    using JournalTask::JournalTask;
    // Only one object of this class may be alive at a time, since a second would be built over the
    // first.
    static void* operator new(std::size_t size)
    {
        EXPECT_LE(size, sizeof(slot));
        return &slot;
    }
    static void operator delete(void*) {}

private:
    alignas(std::max_align_t) static unsigned char slot[256];
};
alignas(std::max_align_t) unsigned char SlotTask::slot[256];

} // namespace

TEST_F(TaskListTest, ATaskCreatedAtAFinishedTasksAddressIsNotUnlinked)
{
    SlotTask* quitter = new SlotTask(journal, "quitter");
    // The task both removes itself and finishes. If the list kept a note of the removal by
    // address, that note would later hit the new task built in the same slot.
    quitter->SetBody([&] {
        list.Remove(quitter);
        return false;
    });
    list.Add(quitter);
    bool spawned = false;
    AddTask("spawner", [&] {
        if (!spawned)
            list.Add(new SlotTask(journal, "reborn"));
        spawned = true;
        return true;
    });

    list.Run(0);
    journal.runs.clear();
    list.Run(0);
    EXPECT_EQ((Names{"spawner", "reborn"}), journal.runs);
    list.Clear();
}

TEST_F(TaskListTest, DestructorDeletesEveryTaskStillHeld)
{
    // Lives outside the inner scope because the tasks write to it while the local list is being
    // destroyed.
    Journal own;
    {
        TTaskList local;
        local.Add(new JournalTask(own, "x"));
        local.Add(new JournalTask(own, "y"));
    }
    EXPECT_EQ((Names{"x", "y"}), own.deleted);
}

namespace {
// Embedded-task pattern: the task unlinks itself when it is destroyed.
class SelfUnlinkingTask : public JournalTask {
public:
    SelfUnlinkingTask(Journal& journal, TTaskList& list)
        : JournalTask(journal, "self-unlinking"), m_list(list)
    {}
    // Calls back into the list while the list is deleting this very task, so Clear must tolerate a
    // Remove in the middle of its work.
    ~SelfUnlinkingTask() override { m_list.Remove(this); }

private:
    TTaskList& m_list;
};
} // namespace

TEST_F(TaskListTest, ClearCopesWithTasksThatUnlinkThemselvesOnDestruction)
{
    list.Add(new SelfUnlinkingTask(journal, list));
    AddTask("b");
    list.Clear();
    EXPECT_EQ((Names{"self-unlinking", "b"}), journal.deleted);
}
