/*
 * Stores water that grows by one unit per production period. A coroutine started in OnInit calls
 * Tick once a second; Tick raises the count and writes it through SetWaterData, and Get empties it
 * into the backpack. The open panel is remembered in ui so that Tick can refresh it, until UIClose
 * or OnDestroy drops it.
 */
#include "src/Island/World/Objects/BaseWaterCollectionObj.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/routine/Coroutines.h"
#include "engine/routine/Waits.h"
#include "engine/storage/PrefStore.h"
#include "src/Island/Panels/Windows/UIRainCollector.h"
#include "src/Island/World/Data/BackpackMgr.h"
#include "src/Island/World/Data/BpItemType.h"
#include "src/Island/World/Data/IslandModel.h"
#include "src/Island/World/IAppFace.h"
#include "src/Island/World/Objects/ProductFrame.h"

namespace Island {

namespace {

// The handle is looked up again after each wait, so the loop ends by itself once the building is
// gone.
engine::Routine ProduceIE(engine::Handle<BaseWaterCollectionObj> obj) {
    for (;;) {
        co_await engine::WaitForSeconds(1.0f);
        auto* o = obj.Get();
        if (!o) co_return;
        o->Tick();
    }
}

}  // namespace

void BaseWaterCollectionObj::OnInit() {
    if (engine::Transform* frame = transform()->Find("Point/ProductFrame")) {
        productFrame = frame->GetComponent<ProductFrame>();
        frame->gameObject()->SetActive(false);
    }
    count = GetWaterData(objNumber());
    engine::StartCoroutine(this, ProduceIE(this));
    if (auto* f = productFrame.Get()) f->SetIcon(BackpackMgr::GetIcon(kWater));
    SetFrameShown(count > 0);
}

void BaseWaterCollectionObj::Tick() {
    curTime += 1.0f;
    // With the default 10 s, the tenth tick resets the timer and adds one unit. The timer also
    // cycles at full capacity, so after collecting, the first new unit can arrive in less than a
    // full period.
    if (curTime >= totalTime()) {
        curTime = 0.0f;
        if (count < maxCount()) {
            ++count;
            SetWaterData(objNumber(), count);
            SetFrameShown(true);
        }
    }
    if (ui && ui->Collector() == this) ui->Refresh();
}

void BaseWaterCollectionObj::TriggerCircle() {
    auto& panel = VelkResFrame::UIMgr::GetUI<UIRainCollector>();
    panel.Open(this);
    ui = &panel;
}

void BaseWaterCollectionObj::OnDestroy() {
    if (ui) ui->ForgetCollector(this);
    ui = nullptr;
}

void BaseWaterCollectionObj::Get() {
    if (count <= 0) return;
    // Without room only the message appears: the count and its stored value stay, so the player
    // can collect later.
    if (IslandModel::Instance().PD_CanInBp(BpItemType::Water)) {
        // The water reaches the backpack as the stored count empties, or neither happens.
        engine::PrefBatch batch;
        BackpackMgr::Instance().Add(BpItemName(BpItemType::Water), count);
        count = 0;
        SetWaterData(objNumber(), 0);
        if (!batch.Commit()) engine::Log::Error("BaseWaterCollectionObj: the water is not stored yet");
        SetFrameShown(false);
    } else {
        AppFace::Instance().NoticeMsg(std::string(kBackpackFull));
    }
}

void BaseWaterCollectionObj::UIClose() {
    ui = nullptr;
}

ProductFrame* BaseWaterCollectionObj::Frame() const {
    return productFrame.Get();
}

void BaseWaterCollectionObj::SetFrameShown(bool shown) {
    if (auto* f = productFrame.Get()) f->SetActive(shown);
}

}  // namespace Island
