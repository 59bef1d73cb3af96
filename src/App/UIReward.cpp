/*
 * Stores granted goods and then reveals them as rows of icons. Open calls Grant, which writes the
 * entries through RewardData in one batch, and then Show, which keeps the set in dic and opens the
 * window. OnShow clears the old rows and starts RevealIE, which adds rows and items with pauses
 * between them, announces the new balances and closes the window. Because storing comes first, a
 * reveal that is cut short takes nothing from the player.
 */
#include "src/App/UIReward.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/routine/Waits.h"
#include "engine/storage/PrefStore.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/App/Game/SoundId.h"
#include "src/App/Game/Utils_Game.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/TBL_AllProps.h"
#include "src/Common/AudioMgr.h"

namespace App {
namespace {

// Four goods need two rows, so their reveal lasts 0.5 + 2 x 0.2 + 4 x 0.3 + 1.0 = 3.1 s.
constexpr float kStartWait = 0.5f;
constexpr float kRowWait = 0.2f;
constexpr float kItemWait = 0.3f;
constexpr float kEndWait = 1.0f;

// The row grows past its height and settles, keeping whatever width the layout gives it.
engine::Tween RowHeight(engine::RectTransform* rect, float height, float duration) {
    // The row can be destroyed while the tween runs, so both callbacks test a handle instead of
    // holding the raw pointer.
    engine::Handle<engine::RectTransform> target(rect);
    return engine::Tween::To([target] { return target ? target->sizeDelta().y : 0.0f; },
                             [target](float h) {
                                 if (target) target->SetSizeDelta({target->sizeDelta().x, h});
                             },
                             height, duration)
        .SetTarget(target);
}

}  // namespace

void UIReward::Open(RewardDic goods) {
    (void)Grant(goods);
    // The set is moved away here, so Grant has to read it first.
    Show(std::move(goods));
}

void UIReward::Show(RewardDic goods) {
    engine::PrefStore& store = engine::PlayerPrefs::Current();
    if (store.InBatch()) {
        // The goods move into the callback, and Show then runs from the top, checking again for an
        // open batch.
        store.WhenBatchEnds([this, goods = std::move(goods)](bool) mutable { Show(std::move(goods)); });
        return;
    }
    engine::Log::Info("aaaaaaaaaaa", goods.size());
    // Must be set before the window opens, because OnShow passes dic to the reveal.
    dic = std::move(goods);
    UIBase::Open();
    if (!game()) {
        // Nowhere to show them; they are the player's all the same.
        engine::Log::Error("UIReward: the window can't show ", dic.size(), " granted goods");
        // RevealIE normally raises this event at its end; with no view it doesn't run, so the
        // event is raised here.
        GameModel::Instance().DataUpdate(GameModelEvent::GoodsValue);
    }
}

bool UIReward::Grant(const RewardDic& goods) {
    engine::PrefBatch batch;
    // No event is raised between entries, so no listener redraws on half a set.
    for (const auto& [type, count] : goods) RewardData(type, count);
    return batch.Commit();
}

void UIReward::RewardData(AllPropsType allPropsType, int count) {
    GamePrefs& prefs = GamePrefs::Instance();
    if (allPropsType == AllPropsType::Diamond) {
        prefs.AddDiamond(count);
    } else if (allPropsType == AllPropsType::Coin) {
        prefs.AddCoin(count);
    } else if (Game::Utils_Game::IsPregamePropsType(allPropsType)) {
        prefs.PregamePropsAdd(Game::Utils_Game::ToPregamePropsType(allPropsType), true, count);
    }
}

void UIReward::OnInit() {
    UIBase_Size::OnInit();
    lr_layout = Find("Root/UD_Layout/LR_Layout");
    item = Find("Root/UD_Layout/LR_Layout/Item");
    // Both are only templates. AddRow and AddItem switch their copies on, since a copy of a hidden
    // object starts hidden.
    if (lr_layout) lr_layout->SetActive(false);
    if (item) item->SetActive(false);
}

void UIReward::OnShow() {
    // A second open while the first still reveals: the first must not run on over the new rows.
    reveal_ = StopCor(reveal_);
    ClearRows();
    // The routine gets its own copy of the set, so a later Show can replace dic without disturbing
    // the loop.
    reveal_ = StartCor(RevealIE(dic));
}

void UIReward::ClearRows() {
    // A row may already be gone, hence the test. Its items are its children and go with it.
    for (auto& row : lr_layoutObjs)
        if (row) engine::Destroy(row.Get());
    lr_layoutObjs.clear();
}

engine::GameObject* UIReward::AddRow() {
    if (!lr_layout) return nullptr;
    engine::GameObject* row = engine::Instantiate(*lr_layout, lr_layout->transform()->parent());
    if (!row) return nullptr;
    row->SetActive(true);
    if (engine::RectTransform* rect = row->rectTransform()) {
        // The height starts at 0, overshoots to 350 in 0.3 s and settles at 300 in another 0.2 s.
        rect->SetSizeDelta({rect->sizeDelta().x, 0.0f});
        engine::Sequence::Create()
            .Append(RowHeight(rect, 350.0f, 0.3f))
            .Append(RowHeight(rect, 300.0f, 0.2f))
            .SetTarget(engine::Handle<engine::Object>(row));
    }
    lr_layoutObjs.emplace_back(row);
    return row;
}

void UIReward::AddItem(engine::GameObject* row, AllPropsType type, int count) {
    // A row that could not be made skips its items, and the reveal carries on.
    if (!row || !item) return;
    engine::GameObject* made = engine::Instantiate(*item, row->transform());
    if (!made) return;
    made->SetActive(true);
    if (engine::Transform* icon = made->transform()->Find("Icon"))
        if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
            image->SetSprite(TBL_AllProps::Instance().GetPropsSprite(type));
    if (engine::Transform* text = made->transform()->Find("Text"))
        if (auto* label = text->gameObject()->GetComponent<engine::Text>())
            label->SetText("x" + std::to_string(count));
    if (engine::RectTransform* rect = made->rectTransform()) {
        // The size goes from -90 past 180 to 210 and back to 180. That takes 0.5 s, longer than
        // kItemWait, so the next item appears while this one still settles.
        rect->SetSizeDelta({-90.0f, -90.0f});
        engine::Sequence::Create()
            .Append(engine::DoSizeDelta(rect, {210.0f, 210.0f}, 0.3f))
            .Append(engine::DoSizeDelta(rect, {180.0f, 180.0f}, 0.2f))
            .SetTarget(engine::Handle<engine::Object>(made));
    }
    Common::AudioMgr::PlaySound(Game::SoundId::Booster);
}

engine::Routine UIReward::RevealIE(RewardDic goods) {
    co_await engine::WaitForSeconds(kStartWait);
    // A handle, because the row must be checked again after each wait.
    engine::Handle<engine::GameObject> row;
    int i = 0;
    for (const auto& [type, count] : goods) {
        // Five goods start rows at i = 0 and i = 3, giving rows of three and two.
        if (i % kItemsPerRow == 0) {
            row = AddRow();
            co_await engine::WaitForSeconds(kRowWait);
        }
        AddItem(row.Get(), type, count);
        co_await engine::WaitForSeconds(kItemWait);
        ++i;
    }
    co_await engine::WaitForSeconds(kEndWait);
    GameModel::Instance().DataUpdate(GameModelEvent::GoodsValue);
    // Comes last because closing stops the window's routines, this one included.
    Close();
}

}  // namespace App
