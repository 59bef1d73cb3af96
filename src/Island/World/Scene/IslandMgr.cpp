/*
 * Keeps the one object that turns scene and pause changes into a single online state and stores
 * the departure time when that state ends. SetScene, SetPause and IslandControl's direct writes to
 * inScene all lead to SetOnLine, which acts only on a change of the combined state. The times live
 * in IslandPrefs, so they can be read on a later return.
 */
#include "src/Island/World/Scene/IslandMgr.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PrefStore.h"
#include "src/Common/AudioMgr.h"
#include "src/Common/TBL_Audio.h"
#include "src/Common/TimeMgr.h"
#include "src/Common/TimeUtil.h"
#include "src/Island/Panels/Bars/UIMain_Island.h"
#include "src/Island/World/Data/IslandPrefs.h"
#include "src/Island/World/Data/TBL_Audio_Island.h"
#include "src/Island/World/Grid/MapConstructControl.h"
#include "src/Island/World/IAppFace.h"
#include "src/Island/World/Rules/OfflineTimeRules.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Island {

IslandMgr::~IslandMgr() {
    if (instance == this) instance = nullptr;
}

IslandMgr& IslandMgr::Ensure() {
    if (instance) return *instance;
    auto* go = engine::GameObject::Create("IslandMgr");
    auto* mgr = go->AddComponent<IslandMgr>();
    // Awake has run inside AddComponent when the object is live; make sure of the instance.
    if (!instance) instance = mgr;
    return *instance;
}

void IslandMgr::Awake() {
    // A duplicate leaves before the audio merge, so the sounds are not added twice; its OnDestroy
    // then finds another instance and keeps the pointer.
    if (instance && instance != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
    MergeAudio();
}

void IslandMgr::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void IslandMgr::MergeAudio() {
    const std::string text = TBL_Audio_Island::Instance().GetTableData();
    if (!text.empty()) Common::TBL_Audio::Instance().AddData(text);
    // Runs after AddData so that the island's rows are in the table when the audio loads, and runs
    // even when there were none to add.
    Common::AudioMgr::LoadAudio();
    ++mergeCount;
}

void IslandMgr::OnApplicationPause(bool paused) {
    SetPause(paused);
}

void IslandMgr::SetPause(bool value) {
    if (value == inPause) return;
    inPause = value;
    SetOnLine();
}

void IslandMgr::SetScene(bool value) {
    if (value == inScene) return;
    inScene = value;
    SetOnLine();
}

void IslandMgr::SetOnLine() {
    // Unloading the scene while paused writes nothing: the pause already ended the online state,
    // so the stored departure stays the moment of the pause.
    const bool online = inScene && !inPause;
    const int64_t now = Common::TimeUtil::ToTimeSecond(Common::TimeMgr::Instance().NowTime());
    auto& prefs = IslandPrefs::Instance();
    if (onLine) {
        if (online) return;
        onLine = false;
        engine::PrefBatch batch;  // the departure and its flag go together
        prefs.SetOfflineTime(now);
        prefs.SetIsOffline(true);
        return;
    }
    if (!online) return;
    onLine = true;
    // No departure is on record, as on a first visit, so offlineTime keeps its value.
    if (!prefs.IsOffline()) return;
    const int64_t away = Rules::OfflineSeconds(now, prefs.OfflineTime());
    if (Rules::IsLoggedAway(away)) engine::Log::Info("离线", away, "秒 奖励");
    offlineTime = static_cast<float>(away);
    // Clears the record once it is measured, so the same absence is not counted again.
    prefs.SetIsOffline(false);
}

void IslandMgr::ExitIsland() {
    // Saves first, while the scene and its construction control still exist. The departure time is
    // stored later, by IslandControl::OnDestroy.
    if (auto* construct = MapConstructControl::Instance()) construct->Save();
    VelkResFrame::UIMgr::CloseUI<UIMain_Island>();
    AppFace::Instance().Exit();
}

}  // namespace Island
