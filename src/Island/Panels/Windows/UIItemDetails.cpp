/*
 * Shows one item at a time from values its caller hands over. The three entry points differ in how
 * the item is named and in whether they set isShowClick; all of them end in MainOpen, which must
 * store the members before the base class opens the panel, because OnShow fills the labels from
 * them. The item's row is looked up by name on each showing, and its number decides what Click
 * does.
 */
#include "src/Island/Panels/Windows/UIItemDetails.h"

#include "src/Common/BigIntegerFormatter.h"
#include "src/Island/Panels/Windows/ItemGoods.h"
#include "src/Island/Panels/Windows/UIRecipe.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

void UIItemDetails::Open(int bpType, int64_t held, std::shared_ptr<engine::Sprite> icon) {
    isShowClick = false;
    // The row lookup in OnShow goes by name, so the number is turned into a name first.
    MainOpen(ItemGoods::NameOf(bpType), held, std::move(icon));
}

void UIItemDetails::Open(const std::string& key, int64_t held, std::shared_ptr<engine::Sprite> icon) {
    isShowClick = false;
    MainOpen(key, held, std::move(icon));
}

void UIItemDetails::BpOpen(const std::string& key, int64_t held, std::shared_ptr<engine::Sprite> icon) {
    isShowClick = true;
    MainOpen(key, held, std::move(icon));
}

void UIItemDetails::MainOpen(const std::string& key, int64_t held, std::shared_ptr<engine::Sprite> icon) {
    bpKey = key;
    count = held;
    sprite = std::move(icon);
    UIBase::Open();
}

void UIItemDetails::OnInit() {
    UIBase_Size::OnInit();
    nameText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Panel/Name"));
    icon = engine::Handle<engine::Image>(Find<engine::Image>("Root/Panel/IconPanel/Icon"));
    coinText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Panel/Details/CoinItem/Text"));
    countText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Panel/Details/CountItem/Text"));
    contentText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Panel/Content/Text"));
    clickBt = engine::Handle<Common::UIButton>(Find<Common::UIButton>("Root/Panel/ClickBt"));
    clickText = engine::Handle<Common::UIText>(Find<Common::UIText>("Root/Panel/ClickBt/Text"));
    if (clickBt) clickBt->OnClick([this] { Click(); });
    if (auto* bg = Find<Common::UIButton>("BG")) bg->OnClick([this] { Close(); });
}

void UIItemDetails::OnShow() {
    const std::optional<ItemGoods::ItemRow> row = ItemGoods::Row(bpKey);
    // Without a row only the count and the icon are known; nothing of the last item stays.
    bpItemType = row ? row->numKey : 0;
    if (nameText) nameText->SetText(row ? row->name : std::string());
    if (contentText) contentText->SetText(row ? row->content : std::string());
    if (coinText) {
        coinText->SetText(row ? "基础价格: " + Common::BigIntegerFormatter::ToStr(row->coin) : std::string());
        // No price known: no empty price line either.
        if (engine::Transform* coinItem = coinText->transform()->parent())
            coinItem->gameObject()->SetActive(row.has_value());
    }
    // The count is the one passed at opening; it is not read again from the backpack.
    if (countText) countText->SetText("持有: " + Common::BigIntegerFormatter::ToStr(count));
    if (icon) {
        icon->SetSprite(sprite);
        icon->SetEnabled(sprite != nullptr);  // no white box for a missing icon
    }
    // The button needs a row, an opening through BpOpen and a row that can be used. Otherwise its
    // old caption stays, hidden together with it.
    const bool showClick = row && isShowClick && row->canUse;
    if (clickBt) clickBt->gameObject()->SetActive(showClick);
    if (showClick && clickText) clickText->SetText(row->clickText);
}

void UIItemDetails::Click() {
    // An item without a row has number 0 and so falls outside the range as well. Item 6001 opens
    // recipe 1 and item 6006 opens recipe 6.
    if (!isShowClick || bpItemType < kFirstRecipe || bpItemType > kLastRecipe) return;
    VelkResFrame::UIMgr::GetUI<UIRecipe>().Open(bpItemType - kFirstRecipe + 1);
}

}  // namespace Island
