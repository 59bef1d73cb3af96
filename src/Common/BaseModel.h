#pragma once
// Models and change events. A model is a lazy singleton that broadcasts integer event codes
// (optionally with texts) to its listeners in registration order.
//
// - Listeners are held weakly: a destroyed listener is never called, and its entry is dropped.
// - A broadcast walks the live list: a listener registered during a broadcast is called later in
//   the same broadcast. One unregistered during a broadcast (itself or another) is not called from
//   then on, and the walk still reaches every listener after it: removals are deferred to the
//   end of the outermost broadcast.
// - A listener's exception is logged and the walk goes on; nothing reaches the model's caller.
// - Registering a null or already registered listener, or unregistering one that isn't, does
//   nothing.
// Main thread only.

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "src/Common/Singleton.h"

namespace Common {

/// A listener of models. Copies are new listeners (registered nowhere).
class BaseModelEvent {
public:
    BaseModelEvent() = default;
    BaseModelEvent(const BaseModelEvent&) {}
    BaseModelEvent& operator=(const BaseModelEvent&) { return *this; }
    virtual ~BaseModelEvent() = default;

    virtual void UpdateData(int code) = 0;
    /// Texts with the event; most listeners don't take them.
    virtual void UpdateData(int /*code*/, const std::vector<std::string>& /*value*/) {}

private:
    friend class ModelCore;
    // Shared with the models' entries as weak references; gone with the listener.
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

/// Everything of a model that doesn't depend on its class.
class ModelCore {
public:
    virtual ~ModelCore() = default;
    ModelCore(const ModelCore&) = delete;
    ModelCore& operator=(const ModelCore&) = delete;

    void RegisterDataUpdate(BaseModelEvent* view);
    void UnRegisterDataUpdate(BaseModelEvent* view);

    void DataUpdate(int code);
    void DataUpdate(int code, const std::vector<std::string>& value);
    /// An enum event: the listeners receive its integer value.
    template <class E>
    requires std::is_enum_v<E>
    void DataUpdate(E code) { DataUpdate(static_cast<int>(code)); }
    template <class E>
    requires std::is_enum_v<E>
    void DataUpdate(E code, const std::vector<std::string>& value) {
        DataUpdate(static_cast<int>(code), value);
    }

    /// Listeners that are registered and alive.
    [[nodiscard]] size_t ListenerCount() const;
    [[nodiscard]] bool IsRegistered(const BaseModelEvent* view) const;

protected:
    ModelCore() = default;
    /// Set-up at creation; run once by Instance() after construction.
    virtual void Init() {}

private:
    struct Entry {
        BaseModelEvent* view = nullptr;
        std::weak_ptr<const int> life;
        [[nodiscard]] bool Live() const { return view && !life.expired(); }
    };
    template <class Call>
    void Broadcast(int code, const Call& call);
    void Compact();

    std::vector<Entry> m_DataUpdateViews;
    int broadcasting_ = 0;
    bool hasGaps_ = false;
};

/// T derives from BaseModel<T>, with a default constructor this base can reach.
template <class T>
class BaseModel : public ModelCore {
public:
    static T& Instance() {
        return detail::SingletonSlot<T>::Get([] { return std::unique_ptr<T>(new T()); },
                                             [](T& model) { static_cast<BaseModel&>(model).Init(); });
    }

protected:
    BaseModel() = default;
};

/// The foundation's common events.
enum class BaseModelEventType { RefreshCamMgrBounds = 1000 };

/// The foundation's own model: it carries RefreshCamMgrBounds.
class BaseGameModel final : public BaseModel<BaseGameModel> {};

}  // namespace Common
