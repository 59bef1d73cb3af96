/*
 * Keeps the task records in one list per kind, with taskCount as the sum of all list lengths.
 * Adding and removing change both together, while DelayTask only reorders, so any new way in or
 * out has to adjust the count too.
 */
#include "src/Island/World/Actors/TaskMgr.h"

#include <algorithm>

namespace Island {

void TaskMgr::AddTask(const TaskDataPtr& taskData) {
    if (!taskData) return;
    // Creates the kind's queue on first use; the lookups use find and so add no empty queues.
    taskDic[taskData->taskType].push_back(taskData);
    ++taskCount;
}

TaskDataPtr TaskMgr::PeekTask(TaskType taskType) const {
    auto it = taskDic.find(taskType);
    if (it == taskDic.end() || it->second.empty()) return nullptr;
    return it->second.front();
}

TaskDataPtr TaskMgr::GetTask(TaskType taskType) {
    auto it = taskDic.find(taskType);
    if (it == taskDic.end() || it->second.empty()) return nullptr;
    TaskDataPtr head = it->second.front();
    it->second.pop_front();
    --taskCount;
    return head;
}

void TaskMgr::DelayTask(const TaskDataPtr& taskData) {
    if (!taskData) return;
    auto it = taskDic.find(taskData->taskType);
    if (it == taskDic.end() || it->second.empty()) return;
    auto& queue = it->second;
    // Compares shared pointers, so it finds this very record, not one with equal contents.
    auto found = std::find(queue.begin(), queue.end(), taskData);
    if (found == queue.end()) return;
    // Relinks the list node without copying the record; an entry already last stays where it is.
    queue.splice(queue.end(), queue, found);
}

bool TaskMgr::RemoveTask(const TaskDataPtr& taskData) {
    if (!taskData) return false;
    auto it = taskDic.find(taskData->taskType);
    if (it == taskDic.end() || it->second.empty()) return false;
    auto& queue = it->second;
    auto found = std::find(queue.begin(), queue.end(), taskData);
    if (found == queue.end()) return false;
    queue.erase(found);
    --taskCount;
    return true;
}

void TaskMgr::Clear() {
    for (auto& [type, queue] : taskDic) queue.clear();
    taskCount = 0;
}

int TaskMgr::QueueLength(TaskType taskType) const {
    auto it = taskDic.find(taskType);
    return it == taskDic.end() ? 0 : static_cast<int>(it->second.size());
}

}  // namespace Island
