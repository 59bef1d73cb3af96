#include "src/Island/World/Objects/BaseMapObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Island {

void BaseMapObj::OnInit(bool) { OnInit(); }

void BaseMapObj::SetPos(engine::Vector3 pos) { transform()->SetPosition(pos); }

TaskStateData BaseMapObj::DoTasks(engine::Vector3, float) { return taskStateData; }

void BaseMapObj::Remove() {
    if (gameObject()) engine::Destroy(gameObject());
}

void BaseMapObj::RefreshPoint(engine::Vector3Int newPos) { tileCallPos = {newPos.x, newPos.y, 0}; }

}  // namespace Island
