/*
 * Fills component fields from JSON and creates components by type name. Each typed Read looks its
 * field up through Field, which records the name, and checks the type before assigning, so a value
 * of the wrong type leaves the caller's default and adds an error. References to other objects
 * need the finished tree, so they are queued as closures in deferred_ and later run with the root.
 * UnreadFields compares the JSON keys with the recorded names, so it means something only after
 * the component has read its fields.
 */
#include "engine/core/ComponentRegistry.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Factories() {
    // Built on the first call, so registrations run by static initialisers in other source files
    // work in whatever order those run. The transparent std::less<> lets a string_view be looked
    // up without making a string.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> factories;
    return factories;
}
std::shared_ptr<AssetResolver>& Resolver() {
    static std::shared_ptr<AssetResolver> resolver;
    return resolver;
}

bool ReadFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Takes two hex digits per channel: "#FF8000" has 7 characters, so the loop runs three times and
// gives 255, 128, 0, while alpha keeps its preset 255. out is written only after all digits have
// parsed.
bool ParseHexColor(const std::string& s, Color& out) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    int v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
        int hi = HexDigit(s[1 + i * 2]), lo = HexDigit(s[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        v[i] = hi * 16 + lo;
    }
    out = Color::FromRGBA8(static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
                           static_cast<uint8_t>(v[3]));
    return true;
}

// N comes from the caller's array and the JSON list must have exactly that many numbers, so
// callers can try one length after another. Values go through tmp so that a bad element halfway
// leaves out untouched.
template <size_t N>
bool ReadFloats(const Json& j, float (&out)[N]) {
    if (!j.is_array() || j.size() != N) return false;
    float tmp[N];
    for (size_t i = 0; i < N; ++i)
        if (!ReadFloat(j[i], tmp[i])) return false;
    std::copy(tmp, tmp + N, out);
    return true;
}
}  // namespace

// Only a reference to the JSON is kept, so the JSON must outlive the reader.
FieldReader::FieldReader(const Json& fields, std::string context, GameObject* owner)
    : fields_(fields), context_(std::move(context)), owner_(owner) {}

bool FieldReader::Has(std::string_view name) const {
    return fields_.is_object() && fields_.contains(name);
}

const Json* FieldReader::Field(std::string_view name) {
    // An absent field returns null without an error, which makes fields optional for the typed
    // reads.
    if (!fields_.is_object()) return nullptr;
    auto it = fields_.find(name);
    if (it == fields_.end()) return nullptr;
    // Recorded before the type is checked, so a field with a bad value is reported once as the
    // wrong type and not again as unread.
    read_.emplace_back(name);
    return &*it;
}

const Json* FieldReader::Raw(std::string_view name) {
    return Field(name);
}

void FieldReader::WrongType(std::string_view name, const char* expected) {
    AddError("field '" + std::string(name) + "' should be " + expected);
}

void FieldReader::Read(std::string_view name, bool& out) {
    if (const Json* j = Field(name)) {
        if (j->is_boolean())
            out = j->get<bool>();
        else if (j->is_number_integer())
            out = j->get<int64_t>() != 0;
        else
            WrongType(name, "a bool");
    }
}

void FieldReader::Read(std::string_view name, int& out) {
    if (const Json* j = Field(name)) {
        if (j->is_number_integer()) {
            int64_t v = j->get<int64_t>();
            // Checked in 64 bits before narrowing: 3000000000 is a valid JSON integer but would
            // not fit an int, so it is reported and out stays as it was.
            if (v >= INT32_MIN && v <= INT32_MAX)
                out = static_cast<int>(v);
            else
                WrongType(name, "a 32-bit integer");
        } else {
            WrongType(name, "an integer");
        }
    }
}

void FieldReader::Read(std::string_view name, float& out) {
    if (const Json* j = Field(name))
        if (!ReadFloat(*j, out)) WrongType(name, "a number");
}

void FieldReader::Read(std::string_view name, double& out) {
    if (const Json* j = Field(name)) {
        if (j->is_number())
            out = j->get<double>();
        else
            WrongType(name, "a number");
    }
}

void FieldReader::Read(std::string_view name, std::string& out) {
    if (const Json* j = Field(name)) {
        if (j->is_string())
            out = j->get<std::string>();
        else
            WrongType(name, "a text");
    }
}

void FieldReader::Read(std::string_view name, Vector2& out) {
    if (const Json* j = Field(name)) {
        float v[2];
        if (ReadFloats(*j, v))
            out = {v[0], v[1]};
        else
            WrongType(name, "[x, y]");
    }
}

void FieldReader::Read(std::string_view name, Vector3& out) {
    if (const Json* j = Field(name)) {
        float v[3];
        // A two-number list is accepted as well, with z set to 0: [3, 4] becomes (3, 4, 0).
        float v2[2];
        if (ReadFloats(*j, v))
            out = {v[0], v[1], v[2]};
        else if (ReadFloats(*j, v2))
            out = {v2[0], v2[1], 0.0f};
        else
            WrongType(name, "[x, y, z]");
    }
}

void FieldReader::Read(std::string_view name, Vector4& out) {
    if (const Json* j = Field(name)) {
        float v[4];
        if (ReadFloats(*j, v))
            out = {v[0], v[1], v[2], v[3]};
        else
            WrongType(name, "[x, y, z, w]");
    }
}

void FieldReader::Read(std::string_view name, Color& out) {
    if (const Json* j = Field(name)) {
        float v[4];
        float v3[3];
        // Text that is not a valid hex colour falls through; ReadFloats refuses anything but a
        // list, so it ends at the WrongType call.
        if (j->is_string() && ParseHexColor(j->get<std::string>(), out)) return;
        if (ReadFloats(*j, v)) {
            out = {v[0], v[1], v[2], v[3]};
            return;
        }
        // Three numbers mean an opaque colour: [1, 0.5, 0] gets alpha 1.
        if (ReadFloats(*j, v3)) {
            out = {v3[0], v3[1], v3[2], 1.0f};
            return;
        }
        WrongType(name, "a colour (\"#RRGGBB[AA]\" or [r, g, b, a])");
    }
}

void FieldReader::Read(std::string_view name, Rect& out) {
    if (const Json* j = Field(name)) {
        float v[4];
        if (ReadFloats(*j, v))
            out = {v[0], v[1], v[2], v[3]};
        else
            WrongType(name, "[x, y, w, h]");
    }
}

// All or nothing: one refused element leaves out unchanged, while an empty list replaces it with
// an empty vector. The check must refuse whatever get<T> can't convert, because get throws on a
// type mismatch.
template <class T, class Check>
static bool ReadList(const Json& j, std::vector<T>& out, Check ok) {
    if (!j.is_array()) return false;
    std::vector<T> tmp;
    for (const auto& e : j) {
        if (!ok(e)) return false;
        tmp.push_back(e.template get<T>());
    }
    out = std::move(tmp);
    return true;
}

void FieldReader::Read(std::string_view name, std::vector<int>& out) {
    if (const Json* j = Field(name))
        if (!ReadList<int>(*j, out, [](const Json& e) {
                // The type test has to come first, so that get is never called on a text or a
                // list.
                return e.is_number_integer() && e.get<int64_t>() >= INT32_MIN &&
                       e.get<int64_t>() <= INT32_MAX;
            }))
            WrongType(name, "a list of integers");
}

void FieldReader::Read(std::string_view name, std::vector<float>& out) {
    if (const Json* j = Field(name))
        if (!ReadList<float>(*j, out, [](const Json& e) { return e.is_number(); }))
            WrongType(name, "a list of numbers");
}

void FieldReader::Read(std::string_view name, std::vector<std::string>& out) {
    if (const Json* j = Field(name))
        if (!ReadList<std::string>(*j, out, [](const Json& e) { return e.is_string(); }))
            WrongType(name, "a list of texts");
}

void FieldReader::Read(std::string_view name, std::vector<Vector3>& out) {
    if (const Json* j = Field(name)) {
        if (!j->is_array()) {
            WrongType(name, "a list of [x, y, z]");
            return;
        }
        std::vector<Vector3> tmp;
        for (const auto& e : *j) {
            float v[3];
            float v2[2];
            if (ReadFloats(e, v))
                tmp.push_back({v[0], v[1], v[2]});
            else if (ReadFloats(e, v2))
                tmp.push_back({v2[0], v2[1], 0});
            else {
                WrongType(name, "a list of [x, y, z]");
                return;
            }
        }
        out = std::move(tmp);
    }
}

// An integer is stored without being compared with names. A text is stored as its position, so
// with names {"Left", "Right"} the text "Right" gives 1; the order of names must therefore follow
// the enum's values.
void FieldReader::ReadEnumIndex(std::string_view name, int& out, const std::vector<std::string_view>& names) {
    const Json* j = Field(name);
    if (!j) return;
    if (j->is_number_integer()) {
        int64_t v = j->get<int64_t>();
        if (v >= INT32_MIN && v <= INT32_MAX) {
            out = static_cast<int>(v);
            return;
        }
    } else if (j->is_string()) {
        const std::string s = j->get<std::string>();
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == s) {
                out = static_cast<int>(i);
                return;
            }
        AddError("field '" + std::string(name) + "' has no value named '" + s + "'");
        return;
    }
    // Reached by integers outside 32 bits as well as by other types; an unknown name has already
    // reported its own error.
    WrongType(name, "an enum name or integer");
}

// Null and an empty text both mean no asset: they return false without an error, and ReadAsset
// then leaves the caller's pointer as it was.
bool FieldReader::ReadAssetPath(std::string_view name, std::string& out) {
    const Json* j = Field(name);
    if (!j || j->is_null()) return false;
    if (!j->is_string()) {
        WrongType(name, "an asset path");
        return false;
    }
    out = j->get<std::string>();
    return !out.empty();
}

// ReadAsset casts the result to its T unchecked, so a resolver must return an object of exactly
// the type that kind names. With no resolver installed, the path is reported as not found.
std::shared_ptr<void> FieldReader::ResolveAsset(std::type_index kind, const std::string& path,
                                                std::string_view field) {
    std::shared_ptr<void> asset;
    if (auto& r = Resolver()) asset = r->Resolve(kind, path);
    if (!asset) AddError("field '" + std::string(field) + "': asset '" + path + "' not found");
    return asset;
}

// Unlike an asset path, an empty text is valid here, because FindPath takes it as the root.
bool FieldReader::ReadObjectPath(std::string_view name, std::string& out) {
    const Json* j = Field(name);
    if (!j || j->is_null()) return false;
    if (!j->is_string()) {
        WrongType(name, "an object path");
        return false;
    }
    out = j->get<std::string>();
    return true;
}

void FieldReader::Defer(Fixup fn, const std::string& path) {
    // The context is stored with the closure so that a reference failing later can still be traced
    // to its component.
    deferred_.push_back({std::move(fn), context_ + ": reference '" + path + "'"});
}

void FieldReader::ReadObject(std::string_view name, Handle<GameObject>& out) {
    std::string path;
    if (!ReadObjectPath(name, path)) return;
    // The closure keeps the address of the caller's handle, so whatever holds that handle must
    // stay alive and in place until the deferred references have run.
    Handle<GameObject>* target = &out;
    Defer(
        [target, path](GameObject* root) {
            Transform* t = FindPath(root, path);
            *target = t ? Handle<GameObject>(t->gameObject()) : Handle<GameObject>();
            // False tells whoever runs the closure that the path led nowhere; the handle has been
            // cleared by then.
            return t != nullptr;
        },
        path);
}

Transform* FieldReader::FindPath(GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    if (path.empty() || path == ".") return root->transform();
    return root->transform()->Find(path);
}

std::vector<std::string> FieldReader::UnreadFields() const {
    std::vector<std::string> out;
    if (!fields_.is_object()) return out;
    // Only top-level keys are compared; names nested inside a field's value are not looked at.
    for (auto it = fields_.begin(); it != fields_.end(); ++it)
        if (std::find(read_.begin(), read_.end(), it.key()) == read_.end()) out.push_back(it.key());
    return out;
}

void FieldReader::SetResolver(std::shared_ptr<AssetResolver> resolver) {
    Resolver() = std::move(resolver);
}

void ComponentRegistry::Register(std::string typeName, Factory make) {
    // Registering a name again replaces its earlier factory.
    Factories()[std::move(typeName)] = std::move(make);
}

bool ComponentRegistry::Has(std::string_view typeName) {
    return Factories().find(typeName) != Factories().end();
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view typeName) {
    auto it = Factories().find(typeName);
    if (it == Factories().end()) return nullptr;
    // The new component is handed to the caller, not yet attached to an object and with its fields
    // still at their defaults.
    return it->second();
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    // The map is ordered, so the names come out sorted.
    for (const auto& [name, f] : Factories()) out.push_back(name);
    return out;
}

}  // namespace engine
