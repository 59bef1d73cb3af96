/*
 * Supplies the shared setup and default behaviour of grid objects, keeping the footprint corner
 * and the stored record in step.
 */
#include "src/Island/World/Objects/BaseMapObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Island {

void BaseMapObj::Init(const MapObjData& record, const TBL_ConstructData& row, bool isNew) {
    mapObjData = record;
    tblData = row;
    key = row.Key;
    tileCallPos = {record.tileCellPoint.x, record.tileCellPoint.y, 0};
    constructType = row.constructType;
    tileWidth = row.width;
    tileHeight = row.height;
    taskStateData = {};
    // Comes last so that the kind's setup can already use the record, row and footprint.
    OnInit(isNew);
}

// Forwards to the plain overload, so a kind may override whichever form it needs.
void BaseMapObj::OnInit(bool) {
    OnInit();
}

void BaseMapObj::SetPos(engine::Vector3 pos) {
    transform()->SetPosition(pos);
}

TaskStateData BaseMapObj::DoTasks(engine::Vector3, float) {
    return taskStateData;
}

void BaseMapObj::Remove() {
    if (gameObject()) engine::Destroy(gameObject());
}

void BaseMapObj::RefreshPoint(engine::Vector3Int newPos) {
    tileCallPos = {newPos.x, newPos.y, 0};
    if (mapObjData) mapObjData->tileCellPoint = Point(newPos.x, newPos.y);
}

}  // namespace Island
