#pragma once
// The plain twin of BaseGamePrefsSecret: the same shape without hashing, encryption or cache.
// Entries live in the engine preference store under prefix + key name, with the store's own
// kinds: int and float entries for those types, text entries for strings, longs (decimal
// text) and objects (JSON text, the empty text for null); a bool is the integer 1 or 0.
// Nothing here throws; a stored long that isn't a decimal number gives the default and the
// error log "long.TryParse:" + name + ":" + text.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/util/Json.h"
#include "src/Common/Singleton.h"

namespace Common {

class GamePrefsPlainCore {
public:
    virtual ~GamePrefsPlainCore() = default;
    GamePrefsPlainCore(const GamePrefsPlainCore&) = delete;
    GamePrefsPlainCore& operator=(const GamePrefsPlainCore&) = delete;

    /// The key prefix.
    [[nodiscard]] const std::string& Key() const { return key; }
    void SetKey(std::string prefix) { key = std::move(prefix); }

protected:
    GamePrefsPlainCore() = default;
    /// Stores the prefix; run once by Instance() with the empty text.
    virtual void Init(std::string prefix) { key = std::move(prefix); }

    void SetInt(std::string_view name, int value);
    [[nodiscard]] int GetInt(std::string_view name, int def) const;
    void SetFloat(std::string_view name, float value);
    [[nodiscard]] float GetFloat(std::string_view name, float def) const;
    void SetString(std::string_view name, std::string_view value);
    [[nodiscard]] std::string GetString(std::string_view name, std::string_view def) const;
    void SetBool(std::string_view name, bool value);
    /// True only when the stored integer is 1.
    [[nodiscard]] bool GetBool(std::string_view name, bool def) const;
    void SetLong(std::string_view name, int64_t value);
    [[nodiscard]] int64_t GetLong(std::string_view name, int64_t def) const;
    template <class R>
    void SetObj(std::string_view name, const R& value) {
        SetString(name, engine::ToJsonText(value));
    }
    void SetObj(std::string_view name, std::nullptr_t) { SetString(name, ""); }
    [[nodiscard]] std::string GetObj(std::string_view name) const;

    std::string key;

private:
    [[nodiscard]] std::string FullName(std::string_view name) const;
};

template <class T>
class BaseGamePrefs : public GamePrefsPlainCore {
public:
    static T& Instance() {
        return detail::SingletonSlot<T>::Get([] { return std::unique_ptr<T>(new T()); },
                                             [](T& store) { static_cast<BaseGamePrefs&>(store).Init(""); });
    }

protected:
    BaseGamePrefs() = default;
};

}  // namespace Common
