#pragma once
// A building that makes items over time, one job at a time: a job makes `count` items of one
// kind, finishing them one by one at equal intervals into a waiting output that the player
// collects into the backpack from the building's window. The running job (saved about once a
// second) and the output are stored under the object number, so a job resumes at the next visit
// from its last save; time away does not advance it. Edit mode does not pause it.
//
// A long frame credits every item it finishes (never more than the job's count); collecting an
// empty output does nothing.
//
// Template: "Point/ProgressBox" (job progress) and "Point/ProductFrame" (the output's bubble);
// the kinds add a legacy animation on the root with their idle and work clips.

#include <optional>
#include <string_view>

#include "engine/animation/Animation.h"
#include "src/Island/World/Data/IslandRecords.h"
#include "src/Island/World/Objects/BaseMapObj.h"

namespace Island {

class ProductFrame;
class ProgressBox;

class BaseMakeObj : public engine::ComponentT<BaseMakeObj, BaseMapObj> {
public:
    static constexpr std::string_view kTypeName = "BaseMakeObj";
    static constexpr std::string_view kBackpackFull = "背包已满";
    static constexpr int kExPerItem = 10;

    BaseMakeObj() = default;
    BaseMakeObj(const BaseMakeObj& other) : ComponentT(other) {}

    void OnInit() override;
    void Update() override;

    /// No job: the idle look. A job runs: the work look.
    virtual void Idle() {}
    virtual void Complete() {}
    [[nodiscard]] virtual std::optional<BpTaskData> GetBpTaskData(int /*objNum*/) { return std::nullopt; }
    virtual void SetBpTaskData(int /*objNum*/, const BpTaskData& /*value*/) {}
    [[nodiscard]] virtual std::optional<BpCompleteData> GetBpCompleteData(int /*objNum*/) {
        return std::nullopt;
    }
    virtual void SetBpCompleteData(int /*objNum*/, const BpCompleteData& /*value*/) {}

    /// Starts a job of `count` items taking count × makeTime seconds, and saves it.
    void AddMakeTask(int bpType, int64_t count, float makeTime);
    /// Puts `count` items of `bpType` into the output at once, replacing it (a failed cook).
    void AddCompleteMake(int bpType, int64_t count);
    /// Collects the output into the backpack, in one store transaction with the emptied output:
    /// false (with a toast) when it has no room, false when nothing waits.
    bool GetMake();

    [[nodiscard]] int GetCompleteBpType() const { return bpCompleteData.bpType; }
    [[nodiscard]] int64_t GetCompleteCount() const { return bpCompleteData.count; }
    [[nodiscard]] bool IsMake() const { return isMake; }
    [[nodiscard]] const std::optional<BpTaskData>& GetTaskData() const { return bpTaskData; }
    [[nodiscard]] float TreeSpeed() const { return treeSpeed; }
    [[nodiscard]] ProgressBox* Progress() const;
    [[nodiscard]] ProductFrame* Frame() const;
    /// A running job with nothing waiting: the building's window has nothing to show.
    [[nodiscard]] bool IsBusyOnly() const { return isMake && bpCompleteData.count <= 0; }

    /// Items of a job of `count` finished after `time` seconds of `total`.
    [[nodiscard]] static int64_t ItemsDone(double time, double total, int64_t count);

protected:
    /// Plays `clip` on the building's legacy animation, when it has one.
    void PlayClip(std::string_view clip);

    engine::Handle<engine::Animation> anim;
    float treeSpeed = 0.0f;

private:
    void Refresh(const BpTaskData& job);
    void EndJob();
    void ShowOutput();

    std::optional<BpTaskData> bpTaskData;
    BpCompleteData bpCompleteData;
    engine::Handle<ProgressBox> progressBox;
    engine::Handle<ProductFrame> productFrame;
    int index = 0;
    bool isMake = false;
};

}  // namespace Island
