#pragma once
// The work-task queues: one first-in-first-out queue per TaskType. Objects post their task record
// (set isTask, then AddTask); the robot dispatcher looks at each queue's head, hands it out or
// rotates it to the tail (DelayTask). Withdrawing a task only clears its isTask: the queued entry
// stays until a worker drops it, except RemoveTask, which takes it out at once.
//
// The queues hold records by shared pointer; Clear() empties them when the island scene unloads,
// since no record's object lives past it. Main thread only.

#include <list>
#include <map>

#include "src/Island/World/Actors/TaskData.h"
#include "src/VelkResFrame/BaseControl.h"

namespace Island {

class TaskMgr : public VelkResFrame::GameCore::BaseControl<TaskMgr> {
public:
    /// Seconds of work credited by one work tick.
    [[nodiscard]] static constexpr float TaskGapTime() { return 0.2f; }
    /// Seconds of work one fishing-platform task takes.
    [[nodiscard]] static constexpr float FishTaskTime() { return 120.0f; }

    /// Appends at the tail of its kind's queue; a record may stand in a queue more than once.
    void AddTask(const TaskDataPtr& taskData);
    /// The head of the kind's queue, or nullptr; the queue is unchanged.
    [[nodiscard]] TaskDataPtr PeekTask(TaskType taskType) const;
    /// Removes and returns the head, or nullptr.
    TaskDataPtr GetTask(TaskType taskType);
    /// Moves the first occurrence of the record to the tail (count unchanged).
    void DelayTask(const TaskDataPtr& taskData);
    /// Takes the first occurrence out; true only when one was found.
    bool RemoveTask(const TaskDataPtr& taskData);
    /// Empties every queue (the island scene unloads).
    void Clear();

    [[nodiscard]] int TaskCount() const { return taskCount; }
    [[nodiscard]] bool IsExistTask() const { return taskCount > 0; }
    /// Entries queued for a kind (0 without a queue).
    [[nodiscard]] int QueueLength(TaskType taskType) const;

private:
    friend class VelkResFrame::GameCore::BaseControl<TaskMgr>;
    TaskMgr() = default;

    int taskCount = 0;
    std::map<TaskType, std::list<TaskDataPtr>> taskDic;
};

}  // namespace Island
