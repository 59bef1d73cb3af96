#pragma once
// The island's stored records. Each is written as a JSON object whose members are the fields
// below in this order (numbers as numbers, texts as strings, nested records as objects, lists as
// arrays), and read leniently: a missing member keeps its default.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/util/Json.h"
#include "src/Island/World/Grid/Point.h"

namespace Island {

/// The unlocked ground blocks.
struct MapGroundData {
    /// Block coordinates of every unlocked block, centred on the middle block of the 5 × 5 block
    /// layout, in the order of unlocking; the first is (0, 0).
    std::vector<Point> points;
};
COVE_JSON_RECORD(MapGroundData, points)

/// One placed object.
struct MapObjData {
    /// Serial number, drawn from IslandPrefs::ObjNumber when the object was created; it names the
    /// object's key families.
    int number = 0;
    /// Key of its TBL_Construct row.
    int constructKey = 0;
    /// Axis cell of the footprint's lowest corner.
    Point tileCellPoint;
};
COVE_JSON_RECORD(MapObjData, number, constructKey, tileCellPoint)

/// The layout of placed objects.
struct MapConstructData {
    /// Every saved placed object, in creation order.
    std::vector<MapObjData> mapObjDatas;
};
COVE_JSON_RECORD(MapConstructData, mapObjDatas)

/// One backpack stack.
struct BpItemsData {
    /// The item's BpItemType member name.
    std::string bpType;
    int64_t count = 0;
    /// 1 for every stack the game creates.
    int quality = 1;
};
COVE_JSON_RECORD(BpItemsData, bpType, count, quality)

/// A running make job of a workbench or cooking station.
struct BpTaskData {
    BpTaskData() = default;
    BpTaskData(float totalMakeTime_, int bpType_, int64_t count_)
        : totalMakeTime(totalMakeTime_), curMakeTime(0), bpType(bpType_), count(count_) {}

    /// Seconds the whole job takes.
    float totalMakeTime = 0;
    /// Seconds done so far.
    float curMakeTime = 0;
    /// Never assigned; always 0.
    int64_t startTime = 0;
    /// The item made (BpItemType value).
    int bpType = 0;
    /// Number of items in the job.
    int64_t count = 0;
};
COVE_JSON_RECORD(BpTaskData, totalMakeTime, curMakeTime, startTime, bpType, count)

/// Finished output waiting to be collected.
struct BpCompleteData {
    /// The item (BpItemType value).
    int bpType = 0;
    int64_t count = 0;
};
COVE_JSON_RECORD(BpCompleteData, bpType, count)

/// Carried for completeness; never stored or read.
struct BpOtherData {
    int onlyNum = 0;
    int key = 0;
    int equipType = 0;
    int level = 0;
    int quality = 0;
};
COVE_JSON_RECORD(BpOtherData, onlyNum, key, equipType, level, quality)

}  // namespace Island
