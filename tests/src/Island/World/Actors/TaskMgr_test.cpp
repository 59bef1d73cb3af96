// Task queues: FIFO per kind, duplicates, peek/get/delay/remove, and records of destroyed objects.

#include "src/Island/World/Actors/TaskMgr.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "src/Island/World/Objects/BaseMapObj.h"
#include "support/EngineFixture.h"

using namespace Island;

namespace {

// The tests count from zero, for example expecting TaskCount() to be 3 after three adds, so they
// rely on no record from an earlier test still being queued in the shared manager.
class TaskMgrTest : public test::EngineTest {
protected:
    // Sets isTask by hand, since the destroyed-object test expects IsTask() to be true before its
    // object goes. The other tests leave `obj` null because they only compare records by pointer.
    static TaskDataPtr Task(TaskType type, BaseMapObj* obj = nullptr) {
        auto t = std::make_shared<TaskData>(type, obj);
        t->isTask = true;
        return t;
    }
    TaskMgr& mgr() { return TaskMgr::Instance(); }
};

// Posting the stone task between the two tree tasks shows that the kinds don't mix: the tree queue
// still gives a, then b.
TEST_F(TaskMgrTest, QueuesAreFirstInFirstOutPerKind) {
    auto a = Task(TaskType::Tree), b = Task(TaskType::Tree), s = Task(TaskType::Stone);
    mgr().AddTask(a);
    mgr().AddTask(s);
    mgr().AddTask(b);
    EXPECT_EQ(mgr().TaskCount(), 3);
    EXPECT_EQ(mgr().PeekTask(TaskType::Tree), a);
    EXPECT_EQ(mgr().TaskCount(), 3);
    EXPECT_EQ(mgr().GetTask(TaskType::Tree), a);
    EXPECT_EQ(mgr().GetTask(TaskType::Tree), b);
    EXPECT_EQ(mgr().GetTask(TaskType::Stone), s);
    EXPECT_EQ(mgr().TaskCount(), 0);
    EXPECT_FALSE(mgr().IsExistTask());
}

// Nothing merges duplicates: two adds of one pointer make two entries, and the third get finds the
// queue empty and returns null.
TEST_F(TaskMgrTest, TheSameRecordTwiceIsHandedOutTwice) {
    auto a = Task(TaskType::Crop);
    mgr().AddTask(a);
    mgr().AddTask(a);
    EXPECT_EQ(mgr().GetTask(TaskType::Crop), a);
    EXPECT_EQ(mgr().GetTask(TaskType::Crop), a);
    EXPECT_EQ(mgr().GetTask(TaskType::Crop), nullptr);
}

TEST_F(TaskMgrTest, NeverPostedKindsAndMissingRecordsChangeNothing) {
    EXPECT_EQ(mgr().PeekTask(TaskType::Fish), nullptr);
    EXPECT_EQ(mgr().GetTask(TaskType::Fish), nullptr);
    EXPECT_EQ(mgr().TaskCount(), 0);
    auto queued = Task(TaskType::Animal), other = Task(TaskType::Animal);
    mgr().AddTask(queued);
    // `other` has the same kind as the queued record but is a different object, so removal goes by
    // record and not by kind.
    EXPECT_FALSE(mgr().RemoveTask(other));
    EXPECT_FALSE(mgr().RemoveTask(Task(TaskType::Fish)));
    EXPECT_EQ(mgr().TaskCount(), 1);
    EXPECT_TRUE(mgr().RemoveTask(queued));
    EXPECT_FALSE(mgr().RemoveTask(queued));
    EXPECT_EQ(mgr().TaskCount(), 0);
}

// With a and b queued, delaying a leaves the order b, a. The count stays 2, so the record is moved
// and not copied.
TEST_F(TaskMgrTest, DelayMovesTheHeadToTheTail) {
    auto a = Task(TaskType::Tree), b = Task(TaskType::Tree);
    mgr().AddTask(a);
    mgr().AddTask(b);
    mgr().DelayTask(mgr().PeekTask(TaskType::Tree));
    EXPECT_EQ(mgr().TaskCount(), 2);
    EXPECT_EQ(mgr().GetTask(TaskType::Tree), b);
    EXPECT_EQ(mgr().GetTask(TaskType::Tree), a);
}

TEST_F(TaskMgrTest, ADestroyedObjectsTaskStaysQueuedButIsNotPending) {
    auto* go = engine::GameObject::Create("Tree");
    auto* obj = go->AddComponent<BaseMapObj>();
    auto task = Task(TaskType::Tree, obj);
    mgr().AddTask(task);
    EXPECT_TRUE(task->IsTask());
    // Destroys at once instead of at the end of the frame, so the next checks already see the
    // object gone. The queue isn't purged, so whoever takes a task has to ask IsTask() before
    // using its object.
    engine::DestroyImmediate(go);
    EXPECT_FALSE(task->IsTask());
    EXPECT_EQ(task->Obj(), nullptr);
    EXPECT_EQ(mgr().PeekTask(TaskType::Tree), task);
}

TEST_F(TaskMgrTest, ClearEmptiesEveryQueue) {
    mgr().AddTask(Task(TaskType::Tree));
    mgr().AddTask(Task(TaskType::Stone));
    mgr().Clear();
    EXPECT_EQ(mgr().TaskCount(), 0);
    EXPECT_EQ(mgr().PeekTask(TaskType::Tree), nullptr);
    EXPECT_EQ(mgr().QueueLength(TaskType::Stone), 0);
}

}  // namespace
