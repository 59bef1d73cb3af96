/*
 * Shows one item for sale and carries out its purchase. ShowData caches the key, item row and
 * price that the buttons use later, so BuyClick charges the price on the label rather than working
 * it out again. BuyClick checks the row and price, then backpack room, then coins, and touches the
 * stores only when all of them pass. The owned mark depends on the live backpack count, so it is
 * refreshed both when an item is shown and after a purchase.
 */
#include "src/Island/Panels/Windows/BuyItem.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "src/Island/Panels/Windows/UIItemDetails.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/IAppFace.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {
namespace {

template <class T>
engine::Handle<T> ChildOf(engine::GameObject* view, const char* path) {
    engine::Transform* t = view ? view->transform()->Find(path) : nullptr;
    return engine::Handle<T>(t ? t->gameObject()->GetComponent<T>() : nullptr);
}

}  // namespace

void BuyItem::Init(engine::GameObject* viewObject) {
    view = engine::Handle<engine::GameObject>(viewObject);
    icon = ChildOf<engine::Image>(viewObject, "Icon");
    coinText = ChildOf<Common::UIText>(viewObject, "BuyBt/Count");
    engine::Transform* mark = viewObject ? viewObject->transform()->Find("Green") : nullptr;
    green = engine::Handle<engine::GameObject>(mark ? mark->gameObject() : nullptr);
    // "Icon" is looked up a second time here because the same child carries both the image and a
    // button. Both callbacks capture this, so the row must not move or be destroyed while its
    // buttons can still fire.
    if (auto bt = ChildOf<Common::UIButton>(viewObject, "Icon")) bt->OnClick([this] { IconClick(); });
    if (auto bt = ChildOf<Common::UIButton>(viewObject, "BuyBt")) bt->OnClick([this] { BuyClick(); });
}

void BuyItem::ShowData(int key) {
    if (view) view->SetActive(true);
    bpkey = key;
    if (icon) icon->SetSprite(BackpackMgr::GetIcon(key));
    data = BackpackMgr::Instance().GetData(key);
    if (!data) engine::Log::Error("BuyItem: no item row for ", key);
    // A base price of 30 gives 150. Without an item row the price is 0, which BuyClick refuses.
    priceCoin = data ? Price(data->coin) : 0;
    if (coinText) coinText->SetText(std::to_string(priceCoin));
    RefreshGreen();
}

void BuyItem::RefreshGreen() {
    if (!green) return;
    green->SetActive(data && data->isOnly && BackpackMgr::Instance().GetCount(bpkey) > 0);
}

void BuyItem::Hide() {
    if (view) view->SetActive(false);
}

void BuyItem::IconClick() {
    VelkResFrame::UIMgr::GetUI<UIItemDetails>().Open(bpkey, BackpackMgr::Instance().GetCount(bpkey),
                                                     BackpackMgr::GetIcon(bpkey));
}

void BuyItem::BuyClick() {
    // A row without its item row sells nothing: no price was ever shown for it.
    if (!data || priceCoin <= 0) return;
    IslandModel& model = IslandModel::Instance();
    // Room is checked before coins, so a player short of both sees only the backpack message.
    if (!model.PD_CanInBp(BpItemName(bpkey))) {
        AppFace::Instance().NoticeMsg("背包已满");
        return;
    }
    IslandPrefs& prefs = IslandPrefs::Instance();
    if (prefs.Coin() < engine::BigInt(priceCoin)) {
        AppFace::Instance().NoticeMsg("硬币不足");
        return;
    }
    {
        // The coins and the piece land together, or neither does.
        engine::PrefBatch batch;
        // The check above keeps the balance from going below zero: at a price of 150, 149 coins
        // are refused and 150 leave 0.
        prefs.SetCoin(prefs.Coin() - engine::BigInt(priceCoin));
        model.DataUpdate(IslandModelEvent::RefreshGoods);
        (void)model.AddBp(bpkey, count);
        if (!batch.Commit()) engine::Log::Error("BuyItem: the purchase of ", bpkey, " is not stored yet");
    }
    // Reads the count after the piece was added, so buying a one-of-a-kind item can turn its mark
    // on at once.
    RefreshGreen();
}

}  // namespace Island
