/*
 * Turns named calls on string-keyed classes and objects into plain C++ results. Each call goes
 * through Invoke, which runs the implementation under Guarded and gives an optional answer; Expect
 * or ToObject then unpacks that answer or falls back to a default. An empty optional means "no
 * such method" and is logged in Invoke, while a wrong kind of answer is logged during unpacking.
 * The class registry is one process-wide map, and a class must be in it before an AndroidJavaClass
 * is constructed for its name.
 */
#include "engine/platform/AndroidJava.h"

#include <exception>
#include <map>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<JavaClassImpl>, std::less<>>& Classes() {
    // Allocated once and not deleted, so the map outlives static destructors that may still use
    // it. std::less<> lets find() take a string_view without building a string.
    static auto* classes = new std::map<std::string, std::shared_ptr<JavaClassImpl>, std::less<>>();
    return *classes;
}

const char* KindName(const JavaValue& v) {
    // The cases follow the order of the alternatives in JavaValue; reordering that variant means
    // changing them too.
    switch (v.index()) {
        case 0:
            return "nothing";
        case 1:
            return "a bool";
        case 2:
            return "a text";
        default:
            return "an object";
    }
}

// An implementation that throws must not take the frame down with it.
template <class Fn>
std::optional<JavaValue> Guarded(std::string_view where, std::string_view method, Fn&& fn) {
    try {
        return fn();
    } catch (const std::exception& e) {
        Log::Error("AndroidJava: ", where, ".", method, " failed: ", e.what());
    } catch (...) {
        Log::Error("AndroidJava: ", where, ".", method, " failed");
    }
    // A throw gives an engaged "nothing", not std::nullopt, so Invoke doesn't also report the
    // method as missing.
    return JavaValue{};
}

template <class T>
T Expect(const std::optional<JavaValue>& answer, std::string_view where, std::string_view method,
         T fallback) {
    // Silent, because Invoke has already logged the missing method or null target.
    if (!answer) return fallback;
    // The kind must match exactly: a text "1" answered to CallBool gives a warning and false.
    if (const T* v = std::get_if<T>(&*answer)) return *v;
    Log::Warning("AndroidJava: ", where, ".", method, " answered ", KindName(*answer), ", not ",
                 KindName(JavaValue{fallback}));
    return fallback;
}

AndroidJavaObject ToObject(const std::optional<JavaValue>& answer, std::string_view where,
                           std::string_view method) {
    auto impl = Expect<std::shared_ptr<JavaObjectImpl>>(answer, where, method, nullptr);
    if (!impl) {
        // Expect hands back a null pointer of the right kind without a word, so that case is told
        // apart and logged here.
        if (answer && std::holds_alternative<std::shared_ptr<JavaObjectImpl>>(*answer))
            Log::Warning("AndroidJava: ", where, ".", method, " gave a null object");
        return {};
    }
    // The description grows with the chain, as in "Foo.getInstance()", so later log lines show
    // where the object came from.
    return AndroidJavaObject(std::move(impl), std::string(where) + "." + std::string(method) + "()");
}

}  // namespace

std::string JavaArg::ToText() const {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* i = std::get_if<int>(&value)) return std::to_string(*i);
    if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
    return {};
}

void AndroidBridge::RegisterClass(std::string_view className, std::shared_ptr<JavaClassImpl> impl) {
    if (className.empty() || !impl) {
        Log::Error("AndroidBridge: a class needs a name and an implementation");
        return;
    }
    Classes().insert_or_assign(std::string(className), std::move(impl));
}

void AndroidBridge::UnregisterClass(std::string_view className) {
    auto& classes = Classes();
    if (auto it = classes.find(className); it != classes.end()) classes.erase(it);
}

void AndroidBridge::Clear() {
    Classes().clear();
}

// The caller gets shared ownership, so an implementation in use survives being unregistered or
// replaced.
std::shared_ptr<JavaClassImpl> AndroidBridge::FindClass(std::string_view className) {
    auto& classes = Classes();
    auto it = classes.find(className);
    return it == classes.end() ? nullptr : it->second;
}

std::optional<JavaValue> AndroidJavaObject::Invoke(std::string_view method, const JavaArg& arg) const {
    if (!impl_) {
        Log::Warning("AndroidJava: call of ", method, " on a null object");
        return std::nullopt;
    }
    auto answer = Guarded(description_, method, [&] { return impl_->Invoke(method, arg); });
    if (!answer) Log::Warning("AndroidJava: ", description_, " has no method ", method);
    return answer;
}

// The answer's kind isn't checked here, so a method that returns a value can be called this way
// without a warning.
void AndroidJavaObject::Call(std::string_view method, const JavaArg& arg) const {
    Invoke(method, arg);
}

bool AndroidJavaObject::CallBool(std::string_view method, const JavaArg& arg) const {
    return Expect<bool>(Invoke(method, arg), description_, method, false);
}

std::string AndroidJavaObject::CallString(std::string_view method, const JavaArg& arg) const {
    return Expect<std::string>(Invoke(method, arg), description_, method, std::string());
}

AndroidJavaObject AndroidJavaObject::CallObject(std::string_view method, const JavaArg& arg) const {
    return ToObject(Invoke(method, arg), description_, method);
}

// A class registered after this lookup isn't picked up; construct a new AndroidJavaClass to see
// it.
AndroidJavaClass::AndroidJavaClass(std::string_view className)
    : className_(className), impl_(AndroidBridge::FindClass(className)) {
    if (!impl_) Log::Error("AndroidJavaClass: no class ", className_);
}

std::optional<JavaValue> AndroidJavaClass::Invoke(std::string_view method, const JavaArg& arg) const {
    if (!impl_) {
        Log::Warning("AndroidJava: static call of ", method, " on the missing class ", className_);
        return std::nullopt;
    }
    auto answer = Guarded(className_, method, [&] { return impl_->InvokeStatic(method, arg); });
    if (!answer) Log::Warning("AndroidJava: ", className_, " has no static method ", method);
    return answer;
}

void AndroidJavaClass::CallStatic(std::string_view method, const JavaArg& arg) const {
    Invoke(method, arg);
}

bool AndroidJavaClass::CallStaticBool(std::string_view method, const JavaArg& arg) const {
    return Expect<bool>(Invoke(method, arg), className_, method, false);
}

std::string AndroidJavaClass::CallStaticString(std::string_view method, const JavaArg& arg) const {
    return Expect<std::string>(Invoke(method, arg), className_, method, std::string());
}

AndroidJavaObject AndroidJavaClass::CallStaticObject(std::string_view method, const JavaArg& arg) const {
    return ToObject(Invoke(method, arg), className_, method);
}

}  // namespace engine
