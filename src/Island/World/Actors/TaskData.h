#pragma once
// One object's work task. The object makes it once and re-posts the same record for every step,
// so queues and workers share it (std::shared_ptr). It holds its object by handle: a task whose
// object was destroyed reports IsTask() false and is never dereferenced.

#include <memory>

#include "engine/core/Object.h"
#include "src/Island/World/Actors/TaskType.h"
#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class TaskData {
public:
    TaskData(TaskType type, BaseMapObj* object) : taskType(type), obj(object) {}

    /// Pending, and the object still exists.
    [[nodiscard]] bool IsTask() const { return isTask && static_cast<bool>(obj); }
    void SetTask(bool value) { isTask = value; }
    /// The object, or nullptr once it was destroyed.
    [[nodiscard]] BaseMapObj* Obj() const { return obj.Get(); }

    TaskType taskType;
    engine::Handle<BaseMapObj> obj;
    /// The object wants work now: set when it posts, cleared when a step completes or is withdrawn.
    bool isTask = false;
    TaskExtra extra = TaskExtra::None;
};

using TaskDataPtr = std::shared_ptr<TaskData>;

}  // namespace Island
