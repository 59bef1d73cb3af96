#pragma once
// The island's effect pool, a component of the island scene: hands out short-lived world effects
// by name and takes them back after a delay, for reuse.
//
//   auto* fx = FxControl::Instance()->GetItem(FxName::Fx_ObjReward);
//   if (fx) { fx->transform()->SetPosition(pos); fx->Init(icon, 3);
//             FxControl::Instance()->RecoveryItem(FxName::Fx_ObjReward, fx, 2); }
//
// Templates come from "MapObj/Fx" (ResIslandMgr::GetFxPrefab) and are kept once loaded. New and
// returned effects hang under the pool's object; returned ones are inactive until their Init
// shows them. A delayed return holds a handle: an effect destroyed before its time is not
// pooled, and neither is one already waiting in the pool. Pending returns and pooled effects go
// with the pool's object when the scene unloads. Main thread only.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace engine {
class Template;
}

namespace Island {

class BaseFx;

/// The pooled effects by name.
enum class FxName : int {
    Fx_ObjReward = 0,  // the reward popup: an item icon and "+" with a count (Fx_CropReward)
};

/// The member name ("Fx_ObjReward"); "" for a value that is none.
[[nodiscard]] std::string_view MemberName(FxName name);

class FxControl final : public engine::ComponentT<FxControl> {
public:
    static constexpr std::string_view kTypeName = "FxControl";

    /// The pool of the island scene; nullptr while none lives.
    [[nodiscard]] static FxControl* Instance();

    /// A pooled effect, or a new one from its template; nullptr when the name is none, the
    /// template is missing or its root carries no BaseFx (logged).
    BaseFx* GetItem(FxName name);
    /// Returns `obj` to the pool after `time` seconds of game time (if it still exists then).
    void RecoveryItem(FxName name, BaseFx* obj, float time);
    /// Returns `obj` to the pool now.
    void RecoveryItem(FxName name, BaseFx* obj);

    /// Effects waiting in the pool under that name.
    [[nodiscard]] size_t PooledCount(FxName name) const;

    void Awake() override;
    void OnDestroy() override;

    /// Effect templates loaded so far.
    std::map<std::string, std::shared_ptr<engine::Template>, std::less<>> itemPrefabs;
    /// Returned effects waiting for reuse, oldest first.
    std::map<std::string, std::deque<engine::Handle<BaseFx>>, std::less<>> fxObjPools;

private:
    engine::Routine RecoveryIE(FxName name, engine::Handle<BaseFx> obj, float time);
    void Recover(std::string_view name, BaseFx* obj);
};

}  // namespace Island
