#pragma once
// The bridge the game uses to call the Android side: a class looked up by its Java name, its
// static methods (such as "getInstance", which answers an object) and instance methods called by
// name with at most one argument (text, int, bool or none), answering nothing, a bool or a text.
//
// Class names map to implementations registered with AndroidBridge (on the desktop the stand-in
// platform registers itself). Calls are synchronous on the main thread. An unknown class or
// method, or an answer of the wrong kind, is logged and the call answers the default (nothing,
// false, the empty text, a null object); nothing throws.

#include <algorithm>
#include <climits>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

/// One call argument. Constructors are spelled out so a text literal never becomes a bool.
struct JavaArg {
    std::variant<std::monostate, std::string, int, bool> value;

    JavaArg() = default;
    JavaArg(std::string s) : value(std::move(s)) {}             // NOLINT: implicit on purpose
    JavaArg(std::string_view s) : value(std::string(s)) {}      // NOLINT
    JavaArg(const char* s) : value(std::string(s ? s : "")) {}  // NOLINT
    JavaArg(int i) : value(i) {}                                // NOLINT
    JavaArg(bool b) : value(b) {}                               // NOLINT
    /// Other integers travel as a Java int, saturated to its range.
    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, int>) JavaArg(T i)
        : value(SaturateToInt(i)) {}  // NOLINT

    template <std::integral T>
    static int SaturateToInt(T i) {
        if constexpr (std::is_signed_v<T>) {
            return static_cast<int>(std::clamp<long long>(i, INT_MIN, INT_MAX));
        } else {
            return static_cast<int>(std::min<unsigned long long>(i, INT_MAX));
        }
    }

    [[nodiscard]] bool IsNone() const { return std::holds_alternative<std::monostate>(value); }
    /// Text form for logs: "" for none, the decimal for an int, "true"/"false" for a bool.
    [[nodiscard]] std::string ToText() const;
};

class JavaObjectImpl;

/// What a method answered. monostate: a void method.
using JavaValue = std::variant<std::monostate, bool, std::string, std::shared_ptr<JavaObjectImpl>>;

/// An object of the Android side. Invoke answers std::nullopt when it has no such method.
class JavaObjectImpl {
public:
    virtual ~JavaObjectImpl() = default;
    virtual std::optional<JavaValue> Invoke(std::string_view method, const JavaArg& arg) = 0;
};

/// A class of the Android side; Invoke serves its static methods.
class JavaClassImpl {
public:
    virtual ~JavaClassImpl() = default;
    virtual std::optional<JavaValue> InvokeStatic(std::string_view method, const JavaArg& arg) = 0;
};

class AndroidBridge {
public:
    /// Registers (or replaces) the implementation of a class name.
    static void RegisterClass(std::string_view className, std::shared_ptr<JavaClassImpl> impl);
    static void UnregisterClass(std::string_view className);
    static void Clear();
    [[nodiscard]] static std::shared_ptr<JavaClassImpl> FindClass(std::string_view className);
};

class AndroidJavaObject {
public:
    AndroidJavaObject() = default;
    AndroidJavaObject(std::shared_ptr<JavaObjectImpl> impl, std::string description)
        : impl_(std::move(impl)), description_(std::move(description)) {}

    /// False for a null object (its calls log and answer defaults).
    [[nodiscard]] bool IsValid() const { return impl_ != nullptr; }

    void Call(std::string_view method, const JavaArg& arg = {}) const;
    [[nodiscard]] bool CallBool(std::string_view method, const JavaArg& arg = {}) const;
    [[nodiscard]] std::string CallString(std::string_view method, const JavaArg& arg = {}) const;
    [[nodiscard]] AndroidJavaObject CallObject(std::string_view method, const JavaArg& arg = {}) const;

private:
    std::optional<JavaValue> Invoke(std::string_view method, const JavaArg& arg) const;

    std::shared_ptr<JavaObjectImpl> impl_;
    std::string description_;
};

class AndroidJavaClass {
public:
    /// Looks the class up once; an unknown name is logged and gives a class whose calls default.
    explicit AndroidJavaClass(std::string_view className);

    [[nodiscard]] bool IsValid() const { return impl_ != nullptr; }
    [[nodiscard]] const std::string& className() const { return className_; }

    void CallStatic(std::string_view method, const JavaArg& arg = {}) const;
    [[nodiscard]] bool CallStaticBool(std::string_view method, const JavaArg& arg = {}) const;
    [[nodiscard]] std::string CallStaticString(std::string_view method, const JavaArg& arg = {}) const;
    /// A static method answering an object, such as "getInstance".
    [[nodiscard]] AndroidJavaObject CallStaticObject(std::string_view method, const JavaArg& arg = {}) const;

private:
    std::optional<JavaValue> Invoke(std::string_view method, const JavaArg& arg) const;

    std::string className_;
    std::shared_ptr<JavaClassImpl> impl_;
};

}  // namespace engine
