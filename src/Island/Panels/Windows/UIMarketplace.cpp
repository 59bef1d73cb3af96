/*
 * Trades backpack goods for coins and fills a second tab with recipe rows. A picked cell arrives
 * through ItemClick; the amount buttons and the input field then change sellCount, and
 * RefreshSellPanel redraws everything from the members. SellClick hands the amount to Sell, which
 * checks it against the stored count and changes goods and coins in one batch. The tech tree
 * delivers the market bonus through a callback into treePrice, which enters both the price shown
 * and the price paid.
 */
#include "src/Island/Panels/Windows/UIMarketplace.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/EventTrigger.h"
#include "engine/util/NumberText.h"
#include "src/Common/AudioMgr.h"
#include "src/Common/BigIntegerFormatter.h"
#include "src/Island/Panels/Windows/MarketplaceGuide.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_TechTree.h"
#include "src/Island/World/Data/TBL_Tool.h"

namespace Island {
namespace {

constexpr int64_t kLongMax = std::numeric_limits<int64_t>::max();
/// Tech line of the market bonus.
constexpr int kMarketTechType = 7;

// Any overflow gives the upper limit, which is right only for sums that cannot run below the lower
// one. Both callers have at least one positive operand, so that holds.
int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? kLongMax : sum;
}

bool IsTool(int bpType) {
    return bpType > 1100 && bpType <= 2000;
}

}  // namespace

int64_t UIMarketplace::SellPrice(int64_t basePrice, int64_t n, float bonus) {
    // A bad row (no price, a negative one) or nothing sold fetches nothing.
    if (basePrice <= 0 || n <= 0) return 0;
    int64_t a = 0;
    if (__builtin_mul_overflow(basePrice, n, &a)) return kLongMax;
    // Single precision, as the price has always been computed; out of range the cast would be
    // undefined, so it stops at the limits.
    const float extra = bonus * static_cast<float>(a);
    // The comparison is negated so that it also catches NaN, for which every comparison is false.
    // NaN falls back to the plain price, a hugely negative extra to 0.
    if (!(extra > -9.2e18f)) return std::isnan(extra) ? a : 0;
    if (extra >= 9.2e18f) return kLongMax;
    // The cast drops the fraction: one item at 3 with a bonus of 0.5 gives 3 + 1 = 4. A bonus
    // below −1 would make the price negative, hence the floor of 0.
    return std::max<int64_t>(0, SaturatingAdd(a, static_cast<int64_t>(extra)));
}

// Returns the number of items really sold, which may be less than wanted: asking for 10 with 4
// held sells 4. All refusals come before the first change, so a result of 0 leaves goods and coins
// as they were.
int64_t UIMarketplace::Sell(int bpType, int64_t wanted, float bonus) {
    if (wanted <= 0 || !IsBpItemType(bpType)) return 0;
    BackpackMgr& bp = BackpackMgr::Instance();
    const auto row = bp.GetData(bpType);
    if (!row) {
        engine::Log::Error("UIMarketplace: no item row for ", bpType, "; nothing sold");
        return 0;
    }
    // What is held now, not what the grid showed when the item was picked.
    const int64_t held = bp.GetCount(bpType);
    const int64_t n = std::min(wanted, held);
    if (n <= 0) return 0;
    const int64_t price = SellPrice(row->coin, n, bonus);
    IslandPrefs& prefs = IslandPrefs::Instance();
    // The goods leave and the coins arrive together, or neither happens.
    engine::PrefBatch batch;
    bp.Set(static_cast<BpItemType>(bpType), held - n);
    prefs.SetCoin(prefs.Coin() + engine::BigInt(price));
    if (!batch.Commit())
        engine::Log::Error("UIMarketplace: the sale of ", n, " × ", bpType, " is not stored yet");
    // The amount is returned even when the commit failed, so the caller goes on as after any other
    // sale.
    return n;
}

void UIMarketplace::OnInit() {
    UIBase_Size::OnInit();
    bpPanel = engine::Handle<BpPanel>(Find<BpPanel>("Root/Content/BpPanel"));
    if (bpPanel) bpPanel->Init(this);
    icon = engine::Handle<engine::Image>(Find<engine::Image>("Root/Content/SellPanel/Target/Item/Icon"));
    countText =
        engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Content/SellPanel/Target/Item/Count"));
    contentText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Content/SellPanel/Content/Text"));
    sellText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Content/SellPanel/SellBt/Count"));
    inputCount = engine::Handle<engine::InputField>(
        Find<engine::InputField>("Root/Content/SellPanel/Count/InputField"));
    inputTextToStr =
        engine::Handle<engine::Text>(Find<engine::Text>("Root/Content/SellPanel/Count/InputField/TextToStr"));
    inputText =
        engine::Handle<engine::Text>(Find<engine::Text>("Root/Content/SellPanel/Count/InputField/Text"));
    countPanel = engine::Handle<engine::GameObject>(Find("Root/Content/SellPanel/Count"));
    sellBt = engine::Handle<Common::UIButton>(Find<Common::UIButton>("Root/Content/SellPanel/SellBt"));
    sellPanel = engine::Handle<engine::GameObject>(Find("Root/Content/SellPanel"));
    buyPanel = engine::Handle<engine::GameObject>(Find("Root/Content/BuyPanel"));
    sellNoSelect = engine::Handle<engine::GameObject>(Find("Root/Content/SellPanelBt/NoSelect"));
    buyNoSelect = engine::Handle<engine::GameObject>(Find("Root/Content/BuyBt/NoSelect"));

    if (auto* close = Find<Common::UIButton>("Root/Top/CloseBt")) close->OnClick([this] { Close(); });
    if (inputCount) {
        inputCount->onEndEdit.AddListener([this](const std::string& value) { OnEndEdit(value); });
        engine::GameObject* field = inputCount->gameObject();
        auto* trigger = field->GetComponent<engine::EventTrigger>();
        // A trigger already on the field is reused, and the new entry joins those it has.
        if (!trigger) trigger = field->AddComponent<engine::EventTrigger>();
        engine::EventTrigger::Entry entry;
        entry.eventID = engine::EventTriggerType::PointerClick;
        entry.callback.AddListener([this](engine::BaseEventData&) { OnInputFieldClicked(); });
        trigger->triggers.push_back(std::move(entry));
    }
    // The names must match the button nodes in the template; a button that is not found is
    // skipped.
    const std::pair<const char*, void (UIMarketplace::*)()> countButtons[] = {
        {"SubRedouble", &UIMarketplace::SubRedouble},
        {"Sub", &UIMarketplace::Sub},
        {"Add", &UIMarketplace::Add},
        {"AddRedouble", &UIMarketplace::AddRedouble},
        {"All", &UIMarketplace::All}};
    // The handler copies the method pointer, because this table is local and gone by the time a
    // button is tapped.
    for (const auto& [name, action] : countButtons) {
        if (auto* bt = Find<Common::UIButton>(std::string("Root/Content/SellPanel/Count/") + name))
            bt->OnClick([this, action = action] { (this->*action)(); });
    }
    if (sellBt) sellBt->OnClick([this] { SellClick(); });
    if (game())
        TBL_TechTree::Instance().AddAction(kMarketTechType, *game(),
                                           [this](float value) { TechTree_Price(value); });

    // The starting tab is chosen here and not in OnShow, which leaves the tab as it was.
    ShowSellTab();
    if (auto* bt = Find<Common::UIButton>("Root/Content/SellPanelBt")) bt->OnClick([this] { ShowSellTab(); });
    if (auto* bt = Find<Common::UIButton>("Root/Content/BuyBt")) bt->OnClick([this] { ShowBuyTab(); });

    // Cleared first, so that running OnInit again does not append a second set of rows.
    buyItems.clear();
    for (int i = 0; i < kBuyRows; ++i) {
        auto row = std::make_unique<BuyItem>();
        row->Init(Find("Root/Content/BuyPanel/Bp/Layout/Item (" + std::to_string(i) + ")"));
        buyItems.push_back(std::move(row));
    }
}

void UIMarketplace::ShowSellTab() {
    if (sellPanel) sellPanel->SetActive(true);
    if (buyPanel) buyPanel->SetActive(false);
    if (sellNoSelect) sellNoSelect->SetActive(false);
    if (buyNoSelect) buyNoSelect->SetActive(true);
}

void UIMarketplace::ShowBuyTab() {
    if (buyPanel) buyPanel->SetActive(true);
    if (sellPanel) sellPanel->SetActive(false);
    if (sellNoSelect) sellNoSelect->SetActive(true);
    if (buyNoSelect) buyNoSelect->SetActive(false);
}

void UIMarketplace::OnShow() {
    std::vector<int> keys;
    for (const auto& row : BackpackMgr::Instance().GetAllData()) keys.push_back(row->numKey);
    if (bpPanel) bpPanel->Show(keys);
    // The selection is dropped before the panel is drawn, so an item picked in an earlier showing
    // cannot be sold with its old count.
    ClearSelect();
    RefreshSellPanel();
    for (int i = 0; i < static_cast<int>(buyItems.size()); ++i) {
        // Rows take consecutive recipe numbers from kFirstRecipe. kRecipeEnd itself is excluded,
        // and rows left over are hidden.
        const int key = kFirstRecipe + i;
        if (key < kRecipeEnd)
            buyItems[static_cast<size_t>(i)]->ShowData(key);
        else
            buyItems[static_cast<size_t>(i)]->Hide();
    }
    if (MarketplaceGuide::IsWaitGuide()) {
        MarketplaceGuide::ClearGuideJump();
        MarketplaceGuide::TryOpen(GuideTaskType::OpenUIMarketplace);
    }
}

void UIMarketplace::ClearSelect() {
    isSelect = false;
    bpType = 0;
    count = 0;
    sellCount = 0;
    sprite = nullptr;
}

void UIMarketplace::ItemClick(int type, int64_t held, std::shared_ptr<engine::Sprite> itemSprite) {
    engine::Log::Info("ItemClick ", type);
    isSelect = true;
    bpType = type;
    count = held;
    sprite = std::move(itemSprite);
    // The amount starts at 1, or at 0 when nothing is held, which SellClick then ignores.
    sellCount = count > 0 ? 1 : 0;
    RefreshSellPanel();
    if (MarketplaceGuide::IsWaitGuide()) MarketplaceGuide::TryOpen(GuideTaskType::Sell_ClickTree);
}

void UIMarketplace::RefreshSellPanel() {
    auto show = [](auto& handle, bool on) {
        if (handle) handle->gameObject()->SetActive(on);
    };
    show(icon, isSelect);
    show(countText, isSelect);
    show(contentText, isSelect);
    if (countPanel) countPanel->SetActive(isSelect);
    show(sellBt, isSelect);
    // Without a selection the old texts stay in place, since the elements holding them have just
    // been hidden.
    if (!isSelect) return;
    const auto row = BackpackMgr::Instance().GetData(bpType);
    // An item without a row is priced from 0, and SellPrice then returns 0.
    const int64_t price = SellPrice(row ? row->coin : 0, sellCount, treePrice);
    if (sellText) sellText->SetText(Common::BigIntegerFormatter::ToStr(price) + " 出售");
    if (contentText) contentText->SetText(row ? row->content : std::string());
    if (icon) icon->SetSprite(sprite);
    if (countText) countText->SetText(Common::BigIntegerFormatter::ToStr(count));
    // The field gets plain digits that OnEndEdit can parse, while the label over it gets the
    // formatted number. Setting it without notifying keeps this redraw from being reported as user
    // input.
    if (inputCount) inputCount->SetTextWithoutNotify(std::to_string(sellCount));
    if (inputTextToStr) inputTextToStr->SetText(Common::BigIntegerFormatter::ToStr(sellCount));
}

void UIMarketplace::SellClick() {
    if (!isSelect || sellCount <= 0) return;
    // Kept aside because ClearSelect sets bpType to 0, while the tool check at the end still needs
    // the type that was sold.
    const int soldType = bpType;
    const int64_t sold = Sell(soldType, sellCount, treePrice);
    if (sold > 0) {
        Common::AudioMgr::PlaySound3D(kSellSound);
        IslandModel::Instance().DataUpdate(IslandModelEvent::RefreshGoods);
    }
    // Still held: the cell reports the new count (and a count of 1) through ItemClick.
    if (!bpPanel || !bpPanel->RefreshBpItem(soldType)) {
        // Reached when the cell has nothing left to show or there is no grid, so the item must not
        // remain selected.
        ClearSelect();
        RefreshSellPanel();
    }
    // Runs after Sell has lowered the count, and for tool numbers 1101 to 2000 only.
    if (sold > 0 && IsTool(soldType)) TBL_Tool::Instance().RefreshIsHaveTool(soldType);
}

void UIMarketplace::Add() {
    sellCount = std::min(sellCount + 1, count);
    RefreshSellPanel();
}

void UIMarketplace::AddRedouble() {
    // Adds 10 rather than doubling, and stops at the held count: 5 of 12 becomes 12. The
    // saturating sum keeps a very large amount from wrapping to a negative one.
    sellCount = std::min(SaturatingAdd(sellCount, 10), count);
    RefreshSellPanel();
}

void UIMarketplace::SetLowered(int64_t value) {
    // Lowering stops at 1 as long as something is held: 5 − 10 gives −5 and so 1. An amount of 0
    // remains for an empty stack.
    sellCount = value < 1 ? (count > 0 ? 1 : 0) : value;
    RefreshSellPanel();
}

void UIMarketplace::Sub() {
    SetLowered(sellCount - 1);
}

void UIMarketplace::SubRedouble() {
    SetLowered(sellCount - 10);
}

void UIMarketplace::All() {
    sellCount = count;
    RefreshSellPanel();
}

void UIMarketplace::OnInputFieldClicked() {
    engine::Log::Info("InputField被点击，开始编辑！");
    // While the field is edited, the raw digits replace the formatted number; OnEndEdit swaps them
    // back.
    if (inputTextToStr) inputTextToStr->gameObject()->SetActive(false);
    if (inputText) inputText->gameObject()->SetActive(true);
}

void UIMarketplace::OnEndEdit(const std::string& value) {
    // The swap comes before parsing, so text that is no number also brings the formatted label
    // back, with the earlier amount kept.
    if (inputTextToStr) inputTextToStr->gameObject()->SetActive(true);
    if (inputText) inputText->gameObject()->SetActive(false);
    engine::Log::Info("OnEndEdit:", value);
    const auto n = engine::ParseInt(value);
    if (!n) return;
    // Typed amounts are clamped to what is held: with 12 held, 50 becomes 12 and −3 becomes 0.
    // Unlike the minus buttons, typing can set 0.
    sellCount = *n < 0 ? 0 : std::min<int64_t>(*n, count);
    RefreshSellPanel();
}

void UIMarketplace::TechTree_Price(float value) {
    treePrice = value;
    // The bonus may change while nothing is picked. It is then just stored, and the next ItemClick
    // uses it.
    if (isSelect) RefreshSellPanel();
}

GuideTarget UIMarketplace::GetGuideBpRect(int bpItemType) const {
    if (!bpPanel) return {};
    for (const auto& cell : bpPanel->BpItems()) {
        // A hidden cell is passed over even if its type matches, so the guide does not point at
        // something invisible. With no match the target is empty.
        if (cell->IsShow() && cell->BpType() == bpItemType) return {cell->Rect(), cell->Bt()};
    }
    return {};
}

GuideTarget UIMarketplace::GetGuideSellBtRect() const {
    if (!sellBt) return {};
    return {sellBt->gameObject()->rectTransform(), sellBt.Get()};
}

}  // namespace Island
