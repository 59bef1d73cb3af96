/*
 * Pays reward rows into the stores and then reveals them line by line. Open keeps the rows and the
 * close action; OnShow pays at once through PayRows and starts the AnimIE routine, which only
 * displays what was paid and closes the window at the end. Closing runs the gathered close
 * actions. PayRows also serves other windows, and Open uses it directly when no window object
 * exists.
 */
#include "src/Island/Panels/Windows/UIReward_Island.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/routine/Waits.h"
#include "engine/storage/PrefStore.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/Common/AudioMgr.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/World/IAppFace.h"

namespace Island {
namespace {

constexpr float kStartWait = 0.5f;
constexpr float kLineWait = 0.2f;
constexpr float kIconWait = 0.3f;
constexpr float kEndWait = 1.0f;
constexpr float kGrowTime = 0.5f;

// The line grows past its height and settles, keeping the width the layout gives it.
engine::Tween LineHeight(engine::RectTransform* rect, float height) {
    // A handle, since the line may be destroyed while its tween still runs; the getter then
    // answers 0 and the setter does nothing.
    engine::Handle<engine::RectTransform> target(rect);
    return engine::Tween::To([target] { return target ? target->sizeDelta().y : 0.0f; },
                             [target](float h) {
                                 if (target) target->SetSizeDelta({target->sizeDelta().x, h});
                             },
                             height, kGrowTime)
        .SetTarget(target);
}

}  // namespace

void UIReward_Island::Open(const std::vector<UIRewardData>& rows, std::function<void()> closeCall) {
    uIRewardDatas = rows;
    // Added to the list rather than replacing it, so a second open before the close keeps the
    // first caller's action.
    if (closeCall) closeCalls_.push_back(std::move(closeCall));
    UIBase::Open();
    // Payment normally happens in OnShow; with no window object this branch pays, reports and runs
    // the close actions in its place.
    if (!game()) {
        // Nowhere to show them: the goods are still the player's, and the caller goes on.
        engine::Log::Error("UIReward_Island: the window can't show; paying ", uIRewardDatas.size(),
                           " rows directly");
        bool anyRefused = false;
        PayRows(uIRewardDatas, anyRefused);
        if (anyRefused) AppFace::Instance().NoticeMsg(kBackpackFull);
        ItemGoods::RefreshGoods();
        RunCloseCalls();
    }
}

void UIReward_Island::Open(const UIRewardData& row, std::function<void()> closeCall) {
    Open(std::vector<UIRewardData>{row}, std::move(closeCall));
}

// Pays one row and returns the pieces that did not fit; coins are never refused, so they return 0.
int64_t UIReward_Island::Reward(const UIRewardData& data) {
    if (!data.IsBpType()) {
        // Any other goods are coins.
        ItemGoods::AddCoins(data.count);
        ItemGoods::RefreshGoods();
        return 0;
    }
    return ItemGoods::AddItem(data.bpType, data.count);
}

std::vector<UIRewardData> UIReward_Island::PayRows(const std::vector<UIRewardData>& rows, bool& anyRefused) {
    anyRefused = false;
    std::vector<UIRewardData> paid;
    // One grant: the coins and every stack land in the stores together, or none of them does.
    engine::PrefBatch batch;
    for (const UIRewardData& row : rows) {
        const int64_t refused = Reward(row);
        // Of 10 pieces with 4 refused, the row is listed with 6; with all 10 refused it is left
        // out. Both set anyRefused.
        if (refused > 0) {
            anyRefused = true;
            if (row.count - refused <= 0) continue;
        }
        UIRewardData shown = row;
        shown.count = static_cast<int>(row.count - refused);
        paid.push_back(std::move(shown));
    }
    // Not stored now, the stores keep the values and write them with their next write.
    if (!batch.Commit())
        engine::Log::Error("UIReward_Island: a reward of ", rows.size(), " rows is not stored yet");
    // Returned even when the commit failed, because the stores already hold the new values.
    return paid;
}

void UIReward_Island::OnInit() {
    UIBase_Size::OnInit();
    lr_layout = Find("Root/UD_Layout/LR_Layout");
    item = Find("Root/UD_Layout/LR_Layout/Item");
    // Both are templates: AddLine and AddIcon copy them and switch the copies on.
    if (lr_layout) lr_layout->SetActive(false);
    if (item) item->SetActive(false);
}

void UIReward_Island::OnShow() {
    // A second open while the first still reveals: the first must not run on over the new lines.
    anim_ = StopCor(anim_);
    ClearLines();
    // Paid before the reveal starts, so closing early cuts short the animation and not the reward.
    bool anyRefused = false;
    std::vector<UIRewardData> shown = PayRows(uIRewardDatas, anyRefused);
    if (anyRefused) AppFace::Instance().NoticeMsg(kBackpackFull);
    anim_ = StartCor(AnimIE(std::move(shown)));
}

void UIReward_Island::OnClose() {
    anim_ = {};
    RunCloseCalls();
}

void UIReward_Island::RunCloseCalls() {
    // Taken first: a close action may open this window again with a new one.
    std::vector<std::function<void()>> calls;
    calls.swap(closeCalls_);
    for (auto& call : calls) call();
}

void UIReward_Island::ClearLines() {
    for (auto& line : lr_layoutObjs)
        if (line) engine::Destroy(line.Get());
    lr_layoutObjs.clear();
}

engine::GameObject* UIReward_Island::AddLine() {
    if (!lr_layout) return nullptr;
    engine::GameObject* line = engine::Instantiate(*lr_layout, lr_layout->transform()->parent());
    if (!line) return nullptr;
    line->SetActive(true);
    if (engine::RectTransform* rect = line->rectTransform()) {
        // Starts flat; the sequence then grows it to 350 and settles it at 300, half a second
        // each.
        rect->SetSizeDelta({rect->sizeDelta().x, 0.0f});
        engine::Sequence::Create()
            .Append(LineHeight(rect, 350.0f))
            .Append(LineHeight(rect, 300.0f))
            .SetTarget(engine::Handle<engine::Object>(line));
    }
    lr_layoutObjs.emplace_back(line);
    return line;
}

void UIReward_Island::AddIcon(engine::GameObject* line, const UIRewardData& row) {
    if (!line || !item) return;
    engine::GameObject* made = engine::Instantiate(*item, line->transform());
    if (!made) return;
    made->SetActive(true);
    if (auto* icon = Find<engine::Image>(made, "Icon", false)) {
        icon->SetSprite(row.sprite);
        icon->SetEnabled(row.sprite != nullptr);  // no white box for a missing icon
    }
    if (auto* text = Find<engine::Text>(made, "Text", false)) text->SetText("x" + std::to_string(row.count));
    if (engine::RectTransform* rect = made->rectTransform()) {
        // Starts at a negative size, grows to 210 and settles at 180. The two steps take a second
        // together, longer than the wait between icons, so neighbouring icons animate at the same
        // time.
        rect->SetSizeDelta({-90.0f, -90.0f});
        engine::Sequence::Create()
            .Append(engine::DoSizeDelta(rect, {210.0f, 210.0f}, kGrowTime))
            .Append(engine::DoSizeDelta(rect, {180.0f, 180.0f}, kGrowTime))
            .SetTarget(engine::Handle<engine::Object>(made));
    }
    Common::AudioMgr::PlaySound3D(kRevealSound);
}

// Takes the rows by value, because the routine outlives the OnShow call that started it. A single
// row takes 0.5 + 0.2 + 0.3 + 1.0 = 2 s until the close.
engine::Routine UIReward_Island::AnimIE(std::vector<UIRewardData> shown) {
    co_await engine::WaitForSeconds(kStartWait);
    // Kept as a handle across the waits: if the line is destroyed meanwhile, AddIcon gets null and
    // skips the icon.
    engine::Handle<engine::GameObject> line;
    for (size_t i = 0; i < shown.size(); ++i) {
        // True for the first row and again after each full line, so no line is made when nothing
        // was paid.
        if (i % kItemsPerLine == 0) {
            line = AddLine();
            co_await engine::WaitForSeconds(kLineWait);
        }
        AddIcon(line.Get(), shown[i]);
        co_await engine::WaitForSeconds(kIconWait);
    }
    co_await engine::WaitForSeconds(kEndWait);
    // Item rows are paid without a refresh in Reward, so the goods are refreshed here, once the
    // reveal is over.
    ItemGoods::RefreshGoods();
    Close();
}

}  // namespace Island
