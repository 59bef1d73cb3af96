#pragma once
// JSON for records and tables: nlohmann::ordered_json, so objects keep the order their keys were
// written or read in. Parsing and record reading never throw; bad data is logged and the
// affected value keeps its default.
//
// A record is a struct with public fields, declared next to it at namespace scope:
//
//     struct Reward { std::string id; int count = 1; std::vector<int> levels; };
//     COVE_JSON_RECORD(Reward, id, count, levels)
//
// Writing puts the fields in the order listed. Reading takes each field present in the
// object; a missing field keeps its default, a field of the wrong type keeps its default and
// logs a warning naming the record and the field, and the other fields are still read.
// Dictionaries that must keep their order use JsonDict<V>.

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

using Json = nlohmann::ordered_json;

/// A string-keyed map that keeps insertion order when written and the document's order when
/// read (look-up is linear: meant for the small dictionaries of records).
template <class V>
class JsonDict : public nlohmann::ordered_map<std::string, V> {
public:
    using nlohmann::ordered_map<std::string, V>::ordered_map;
};

template <class J, class V>
void to_json(J& j, const JsonDict<V>& dict) {
    j = J::object();
    for (const auto& [key, value] : dict) j[key] = value;
}

/// Any entry of the wrong type fails the whole dictionary (which then keeps its default).
template <class J, class V>
void from_json(const J& j, JsonDict<V>& dict) {
    if (!j.is_object())
        throw std::runtime_error(std::string("dictionary expects an object, got ") + j.type_name());
    JsonDict<V> result;
    for (auto it = j.begin(); it != j.end(); ++it) result[it.key()] = it.value().template get<V>();
    dict = std::move(result);
}

/// The deepest nesting of arrays and objects ParseJson accepts. Parsing, copying and freeing a
/// value recurse once per level, so text nested much deeper would overflow the stack.
inline constexpr size_t kMaxJsonTextDepth = 512;
/// True when no array or object in `text` opens more than `limit` levels deep. One linear scan
/// that skips strings; it doesn't check that the text is JSON.
[[nodiscard]] bool JsonTextDepthAtMost(std::string_view text, size_t limit = kMaxJsonTextDepth);

/// nullopt (and a warning) for anything that is not one complete JSON value, and for text nested
/// deeper than kMaxJsonTextDepth (refused before parsing). `source` names the text in the log
/// line (a file, a table), when the caller knows it.
[[nodiscard]] std::optional<Json> ParseJson(std::string_view text, std::string_view source = {});
/// Compact text (or indented with indent >= 0); ill-formed UTF-8 in strings is replaced, so
/// this never throws.
[[nodiscard]] std::string DumpJson(const Json& json, int indent = -1);

namespace json_detail {

/// Thrown inside record reading when the JSON value has the wrong shape; never escapes FromJsonSafe.
struct ShapeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class J>
inline constexpr bool kIsJson =
    std::is_same_v<J, nlohmann::json> || std::is_same_v<J, nlohmann::ordered_json>;

/// A float field goes out as the shortest decimal that reads back as the same float ("0.1",
/// not "0.10000000149011612").
double ShortestFloat(float value);

template <class T>
struct IsFloatVector : std::false_type {};
template <class A>
struct IsFloatVector<std::vector<float, A>> : std::true_type {};

template <class J, class T>
void WriteField(J& j, const char* name, const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        j[name] = ShortestFloat(value);
    } else if constexpr (IsFloatVector<T>::value) {
        J array = J::array();
        for (float f : value) array.push_back(ShortestFloat(f));
        j[name] = std::move(array);
    } else {
        j[name] = value;
    }
}

void WarnField(const char* type, const char* field, std::string_view why);

// Numbers go through explicit range checks: nlohmann's own conversion is a plain cast, which
// is undefined for an out-of-range double and silently wraps integers.
template <class J, class T>
bool ReadNumber(const J& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return false;
        out = j.template get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            auto v = j.template get<uint64_t>();
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_integer()) {
            auto v = j.template get<int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (v < 0 || static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max()))
                    return false;
            } else {
                if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                    v > static_cast<int64_t>(std::numeric_limits<T>::max()))
                    return false;
            }
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_float()) {
            // A whole number written with a point ("3.0") is accepted; anything else is not an integer.
            double d = j.template get<double>();
            if (!std::isfinite(d) || d != std::trunc(d)) return false;
            if (d < static_cast<double>(std::numeric_limits<T>::min()) ||
                d >= static_cast<double>(std::numeric_limits<T>::max()) + 1.0)
                return false;
            out = static_cast<T>(d);
            return true;
        }
        return false;
    } else {
        if (!j.is_number()) return false;
        double d = j.template get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
                return false;
        }
        out = static_cast<T>(d);
        return true;
    }
}

template <class J, class T>
void ReadField(const J& j, const char* type, const char* name, T& field) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if constexpr (std::is_arithmetic_v<T>) {
        T value{};
        if (ReadNumber(*it, value))
            field = value;
        else
            WarnField(type, name,
                      std::string("no number of the field's type and range, got ") + it->type_name());
    } else {
        // Read into a temporary so a failure half-way (say, in a list) leaves the default whole.
        try {
            T value = it->template get<T>();
            field = std::move(value);
        } catch (const std::exception& e) {
            WarnField(type, name, e.what());
        }
    }
}

template <class J>
void RequireObject(const J& j, const char* type) {
    if (!j.is_object()) throw ShapeError(std::string(type) + " expects an object, got " + j.type_name());
}

}  // namespace json_detail

/// Reads a record (or any type nlohmann can read) from a parsed value; nullopt with a warning
/// when the value is not the right shape at the top (an object, for a record). J is deduced, so
/// text arguments never pick this overload.
template <class T, class J>
requires json_detail::kIsJson<J>
[[nodiscard]] std::optional<T> FromJsonSafe(const J& json) {
    try {
        return json.template get<T>();
    } catch (const std::exception& e) {
        Log::Warning("JSON read failed: ", e.what());
        return std::nullopt;
    }
}

/// From JSON text; nullopt with a warning when it is not JSON or not the right shape.
template <class T>
[[nodiscard]] std::optional<T> FromJsonSafe(std::string_view text) {
    auto json = ParseJson(text);
    if (!json) return std::nullopt;
    return FromJsonSafe<T>(*json);
}

/// A record as compact JSON text with its fields in declaration order.
template <class T>
[[nodiscard]] std::string ToJsonText(const T& value, int indent = -1) {
    return DumpJson(Json(value), indent);
}

}  // namespace engine

#define COVE_JSON_DETAIL_WRITE(field) \
    ::engine::json_detail::WriteField(cove_json_j, #field, cove_json_t.field);
#define COVE_JSON_DETAIL_READ(field) \
    ::engine::json_detail::ReadField(cove_json_j, cove_json_type, #field, cove_json_t.field);

/// Declares JSON writing and lenient reading of a record's listed public fields (up to 63).
/// Use at namespace scope, in the record's own namespace.
#define COVE_JSON_RECORD(Type, ...)                                                    \
    template <class J, std::enable_if_t<::engine::json_detail::kIsJson<J>, int> = 0>   \
    void to_json(J& cove_json_j, const Type& cove_json_t) {                            \
        cove_json_j = J::object();                                                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(COVE_JSON_DETAIL_WRITE, __VA_ARGS__)) \
    }                                                                                  \
    template <class J, std::enable_if_t<::engine::json_detail::kIsJson<J>, int> = 0>   \
    void from_json(const J& cove_json_j, Type& cove_json_t) {                          \
        constexpr const char* cove_json_type = #Type;                                  \
        ::engine::json_detail::RequireObject(cove_json_j, cove_json_type);             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(COVE_JSON_DETAIL_READ, __VA_ARGS__))  \
    }
