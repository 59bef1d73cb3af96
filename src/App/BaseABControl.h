#pragma once
// The base of remotely configurable data sets, each known as "AB_" + its number (ID): one lazy
// instance per subclass holding a map from text keys to records of one type, filled from a JSON
// object whose members are the records.
//
//   struct AB_Bonus final : App::BaseABControl<AB_Bonus, BonusRow> {
//       int ID() const override { return 12; }
//   protected:
//       void InitDefAB() override { Load(R"({"1": {...}})"); }   // built-in defaults
//       void InitNetAB() override { ... fetch, then Load(reply) ... }
//   };
//   BonusRow row = AB_Bonus::Instance().GetData(1);
//
// Instance() makes the object and then runs Init, so the subclass's hooks run (a constructor
// can't dispatch to them): OnInit = InitDefAB, then InitNetAB, once. DataT needs a default
// constructor (the record of a missing key) and nlohmann from_json; a record of the wrong shape
// rejects the whole text, so a set is never half replaced. Timed sequences run on the shared
// host CoroutineMgr and outlive scenes. Main thread only.

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/util/Json.h"
#include "src/Common/Singleton.h"
#include "src/VelkResFrame/BaseControl.h"

namespace App {

template <class T, class DataT>
class BaseABControl {
public:
    using Dictionary = std::map<std::string, DataT, std::less<>>;

    virtual ~BaseABControl() = default;
    BaseABControl(const BaseABControl&) = delete;
    BaseABControl& operator=(const BaseABControl&) = delete;

    /// The one instance; the first call makes it and runs Init.
    [[nodiscard]] static T& Instance() {
        return Common::detail::SingletonSlot<T>::Get(
            [] { return std::unique_ptr<T>(new T()); },
            [](T& made) { static_cast<BaseABControl&>(made).Init(); });
    }

    /// Runs OnInit unless it has run.
    void Init() {
        if (isInit) return;
        isInit = true;
        OnInit();
    }

    virtual void OnInit() {
        InitDefAB();
        InitNetAB();
    }
    /// Built-in defaults; nothing in the base.
    virtual void InitDefAB() {}
    /// Starts the network fetch; nothing in the base.
    virtual void InitNetAB() {}

    /// Replaces the set with the records of `json`. Text that is not an object of records keeps
    /// the old set and logs the set's name with the reason. True when replaced.
    virtual bool Load(std::string_view json) {
        Dictionary next;
        // A downloaded text nested this deep would overflow the stack while parsing.
        if (!engine::JsonTextDepthAtMost(json)) {
            LogFailure("the text nests too deep");
            return false;
        }
        try {
            const auto parsed = nlohmann::json::parse(json);
            if (!parsed.is_object()) {
                LogFailure("the text is not an object");
                return false;
            }
            for (auto it = parsed.begin(); it != parsed.end(); ++it)
                next.emplace(it.key(), it.value().template get<DataT>());
        } catch (const std::exception& e) {
            LogFailure(e.what());
            return false;
        }
        dDataObj = std::move(next);
        return true;
    }

    /// The set's number.
    [[nodiscard]] virtual int ID() const = 0;

    /// The record of `key`; a default record when there is none.
    [[nodiscard]] DataT GetData(std::string_view key) const {
        auto it = dDataObj.find(key);
        return it == dDataObj.end() ? DataT{} : it->second;
    }
    /// An integer key is looked up by its decimal text.
    [[nodiscard]] DataT GetData(int key) const { return GetData(std::to_string(key)); }
    /// Every record, in key order.
    [[nodiscard]] std::vector<DataT> GetAllData() const {
        std::vector<DataT> all;
        all.reserve(dDataObj.size());
        for (const auto& [key, value] : dDataObj) all.push_back(value);
        return all;
    }
    [[nodiscard]] const Dictionary& GetDic() const { return dDataObj; }
    [[nodiscard]] bool IsInit() const { return isInit; }

    /// Starts a sequence on CoroutineMgr; an empty handle when refused.
    engine::RoutineHandle StartCor(engine::Routine sequence) {
        return VelkResFrame::GameCore::detail::StartOnHost(std::move(sequence));
    }
    /// Stops it; nothing for an empty or ended handle.
    void StopCor(const engine::RoutineHandle& handle) { VelkResFrame::GameCore::detail::StopOnHost(handle); }
    /// Calls `cb` at the end of the current frame.
    engine::RoutineHandle WaitForFrame(std::function<void()> cb) {
        return StartCor(VelkResFrame::GameCore::detail::WaitForFrameIE(std::move(cb)));
    }
    /// Calls `action` after `sec` seconds of game time.
    engine::RoutineHandle WaitForSeconds(float sec, std::function<void()> action) {
        return StartCor(VelkResFrame::GameCore::detail::WaitForSecondsIE(sec, std::move(action)));
    }

protected:
    BaseABControl() {
        static_assert(std::is_default_constructible_v<DataT>,
                      "BaseABControl records need a default constructor");
    }

    bool isInit = false;
    Dictionary dDataObj;

private:
    void LogFailure(std::string_view why) const { engine::Log::Error("AB_", ID(), " 解析失败: ", why); }
};

}  // namespace App
