/*
 * Converts sample table rows to and from JSON. Reading goes field by field: from_json picks a
 * ReadField overload for a single value or a list, and both leave the type decision to ReadValue.
 * A failed conversion comes back as false and becomes a warning here, so one bad field doesn't
 * cost the row its other fields. Writing emits every field, with enum values as integers.
 */
#include "src/Common/DataGameCfg.h"

#include <stdexcept>

namespace Common {
namespace {

using engine::Json;

constexpr const char* kEnNames[] = {"en_0", "en_1", "en_2", "en_3", "en_4"};

// One value of a row field; false when the JSON value isn't of the field's type and range.
template <class T>
bool ReadValue(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, enType>) {
        // Only the members: code that switches over an enType never meets another value.
        int value = 0;
        // The range is checked before the cast: 4 becomes en_4, while 5 falls through, isn't a
        // string either and is refused.
        if (engine::json_detail::ReadNumber(j, value) && value >= 0 && value <= 4) {
            out = static_cast<enType>(value);
            return true;
        }
        // The position in kEnNames is the enum value, so "en_3" matches at i = 3 and gives en_3.
        // The array order must follow the enum, and a new member also needs the bounds 4 and 5
        // raised.
        if (j.is_string()) {
            const auto& name = j.get_ref<const std::string&>();
            for (int i = 0; i < 5; ++i)
                if (name == kEnNames[i]) {
                    out = static_cast<enType>(i);
                    return true;
                }
        }
        return false;
    } else {
        return engine::json_detail::ReadNumber(j, out);
    }
}

template <class T>
void ReadField(const Json& j, const char* name, T& field) {
    auto it = j.find(name);
    if (it == j.end()) return;
    // Converted into a temporary, so a refused value leaves the field as it was.
    T value{};
    if (ReadValue(*it, value))
        field = std::move(value);
    else
        engine::json_detail::WarnField("DataGameType", name, std::string("wrong type: ") + it->type_name());
}

template <class T>
void ReadField(const Json& j, const char* name, std::vector<T>& field) {
    auto it = j.find(name);
    // A null list counts as absent and gives no warning.
    if (it == j.end() || it->is_null()) return;
    if (!it->is_array()) {
        engine::json_detail::WarnField("DataGameType", name, std::string("not a list: ") + it->type_name());
        return;
    }
    // Elements gather in a local list that replaces the field only when all of them convert. For
    // li_s, ["a", 5] stops at 5 and leaves the field untouched, not holding just "a".
    std::vector<T> values;
    values.reserve(it->size());
    for (const auto& element : *it) {
        T value{};
        if (!ReadValue(element, value)) {
            engine::json_detail::WarnField(
                "DataGameType", name, std::string("list element of the wrong type: ") + element.type_name());
            return;
        }
        values.push_back(std::move(value));
    }
    field = std::move(values);
}

}  // namespace

void to_json(Json& j, const enType& value) {
    j = static_cast<int>(value);
}

void from_json(const Json& j, enType& value) {
    // Unlike a row field, a lone enType has no default to fall back on, so a refused value throws.
    if (!ReadValue(j, value))
        throw std::runtime_error("enType expects 0 to 4 or a member name, got " + engine::DumpJson(j));
}

void to_json(Json& j, const DataGameType& row) {
    j = Json::object();
    j["id"] = row.id;
    j["str"] = row.str;
    j["dou"] = row.dou;
    j["bo"] = row.bo;
    j["en"] = row.en;
    j["li_i"] = row.li_i;
    j["li_d"] = row.li_d;
    // std::vector<bool> hands out proxy objects, so the loop turns each into a real bool before
    // adding it.
    Json bools = Json::array();
    for (bool b : row.li_b) bools.push_back(b);
    j["li_b"] = std::move(bools);
    j["li_e"] = row.li_e;
    j["li_s"] = row.li_s;
}

void from_json(const Json& j, DataGameType& row) {
    engine::json_detail::RequireObject(j, "DataGameType");
    ReadField(j, "id", row.id);
    ReadField(j, "str", row.str);
    ReadField(j, "dou", row.dou);
    ReadField(j, "bo", row.bo);
    ReadField(j, "en", row.en);
    ReadField(j, "li_i", row.li_i);
    ReadField(j, "li_d", row.li_d);
    ReadField(j, "li_b", row.li_b);
    ReadField(j, "li_e", row.li_e);
    ReadField(j, "li_s", row.li_s);
}

}  // namespace Common
