/*
 * Turns a level into JSON text and back. Writing goes from WriteLevelJson through ToJson to
 * TypeJson. Reading goes from ReadLevelJson down to small readers that share one error list and a
 * "where" label, so a wrong member is reported with its card or stock entry and reading goes on. A
 * failed member keeps the value it had before, so a level can come back together with errors and
 * callers must look at both.
 */
#include "tools/levels/LevelText.h"

#include <charconv>
#include <limits>

namespace levels {

// The switch names each kind, and "unknown" is reached for a value outside them, which can occur
// because StoredType and ReadEnum cast stored integers without a range check.
std::string_view KindName(MyCardSpecialType kind) {
    switch (kind) {
        case MyCardSpecialType::Normal:
            return "normal";
        case MyCardSpecialType::Wild:
            return "wild";
        case MyCardSpecialType::Clear_3:
            return "clear3";
        case MyCardSpecialType::Tornado:
            return "tornado";
        case MyCardSpecialType::Vine:
            return "vine";
        case MyCardSpecialType::Lock:
            return "lock";
        case MyCardSpecialType::Key:
            return "key";
    }
    return "unknown";
}

namespace {

engine::Json TypeJson(const LevelCardTypeData& t) {
    engine::Json j = engine::Json::object();
    j["cardType"] = Stored(t.cardType);
    j["cardColor"] = Stored(t.cardColor);
    j["cardSpecialType"] = Stored(t.cardSpecialType);
    j["myCardSpecialType"] = Stored(t.myCardSpecialType);
    return j;
}

// Returns true only when out was set. A missing member returns false without an error and leaves
// out at its default, while a wrong type or a value outside int adds an error. A number written as
// 3.0 is parsed as floating point and so is rejected too.
bool ReadInt(const engine::Json& object, const char* name, int& out, const std::string& where,
             std::vector<std::string>& errors) {
    auto it = object.find(name);
    if (it == object.end()) return false;
    if (it->is_number_integer() || it->is_number_unsigned()) {
        auto v = it->get<int64_t>();
        // A huge unsigned number would wrap when read as int64_t: 18446744073709551615 becomes -1
        // and would pass the range test below. Replacing it with the int64_t maximum makes that
        // test fail.
        if (it->is_number_unsigned() &&
            it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))
            v = std::numeric_limits<int64_t>::max();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
            out = static_cast<int>(v);
            return true;
        }
    }
    errors.push_back(where + ": \"" + name + "\" is not a whole number in range");
    return false;
}

// False means the member is missing or not a list, and only the second adds an error, so a caller
// that cares must ask which it was. A list with bad entries still returns true.
bool ReadIntList(const engine::Json& object, const char* name, std::vector<int>& out,
                 const std::string& where, std::vector<std::string>& errors) {
    auto it = object.find(name);
    if (it == object.end()) return false;
    if (!it->is_array()) {
        errors.push_back(where + ": \"" + name + "\" is not a list");
        return false;
    }
    out.clear();
    for (size_t i = 0; i < it->size(); ++i) {
        const auto& v = (*it)[i];
        if (!(v.is_number_integer() || v.is_number_unsigned()) ||
            v.get<int64_t>() < std::numeric_limits<int>::min() ||
            v.get<int64_t>() > std::numeric_limits<int>::max() ||
            (v.is_number_unsigned() &&
             v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max()))) {
            errors.push_back(where + ": \"" + name + "\" entry " + std::to_string(i) +
                             " is not a card index");
            // The bad entry is dropped, so out can be shorter than the list in the file; the error
            // gives the position in the file.
            continue;
        }
        out.push_back(static_cast<int>(v.get<int64_t>()));
    }
    return true;
}

// Goes through an int that starts at the current value. Any whole number in range is cast as it
// stands, so a value that names no enum member is kept for later checks to judge.
template <class Enum>
void ReadEnum(const engine::Json& object, const char* name, Enum& out, const std::string& where,
              std::vector<std::string>& errors) {
    int v = Stored(out);
    if (ReadInt(object, name, v, where, errors)) out = static_cast<Enum>(v);
}

// Absent members keep their defaults without an error; something other than an object gives a
// wholly default type and one error.
LevelCardTypeData ReadType(const engine::Json& j, const std::string& where,
                           std::vector<std::string>& errors) {
    LevelCardTypeData t;
    if (!j.is_object()) {
        errors.push_back(where + ": not an object");
        return t;
    }
    ReadEnum(j, "cardType", t.cardType, where, errors);
    ReadEnum(j, "cardColor", t.cardColor, where, errors);
    ReadEnum(j, "cardSpecialType", t.cardSpecialType, where, errors);
    ReadEnum(j, "myCardSpecialType", t.myCardSpecialType, where, errors);
    return t;
}

}  // namespace

// Both lists are written even when empty, because ReadLevelJson reports a missing one. downCards
// is also written for a card whose source had none.
engine::Json ToJson(const LevelData& level) {
    engine::Json show = engine::Json::array();
    for (const auto& card : level.showCards) {
        engine::Json j = engine::Json::object();
        j["cardTypeData"] = TypeJson(card.cardTypeData);
        j["pos_x"] = card.pos_x;
        j["pos_y"] = card.pos_y;
        j["pos_z"] = card.pos_z;
        j["rot_z"] = card.rot_z;
        j["upCards"] = card.upCards;
        j["downCards"] = card.downCards;
        show.push_back(std::move(j));
    }
    engine::Json bottom = engine::Json::array();
    for (const auto& entry : level.bottomCards) bottom.push_back(TypeJson(entry));
    engine::Json root = engine::Json::object();
    root["showCards"] = std::move(show);
    root["bottomCards"] = std::move(bottom);
    return root;
}

std::string WriteLevelJson(const LevelData& level, int indent) {
    return engine::DumpJson(ToJson(level), indent);
}

LevelReadResult ReadLevelJson(std::string_view text) {
    LevelReadResult result;
    engine::Json root;
    try {
        // The parser throws on malformed text; the catch turns that into an error and leaves level
        // unset.
        root = engine::Json::parse(text.begin(), text.end());
    } catch (const std::exception& e) {
        result.errors.push_back(std::string("not valid JSON: ") + e.what());
        return result;
    }
    if (!root.is_object()) {
        result.errors.push_back("the level is not a JSON object");
        return result;
    }
    LevelData level;
    auto show = root.find("showCards");
    if (show == root.end()) {
        result.errors.push_back("the list \"showCards\" is missing");
    } else if (!show->is_array()) {
        result.errors.push_back("\"showCards\" is not a list");
    } else {
        for (size_t i = 0; i < show->size(); ++i) {
            const auto& j = (*show)[i];
            std::string where = "card " + std::to_string(i);
            LevelCardData card;
            if (!j.is_object()) {
                result.errors.push_back(where + ": not an object");
                // A placeholder keeps later cards at their file index, which cover lists refer to.
                // Were card 2 left out, card 3 would move to index 2 and an entry of 3 would point
                // at the wrong card.
                level.showCards.push_back(card);
                continue;
            }
            if (auto t = j.find("cardTypeData"); t != j.end())
                card.cardTypeData = ReadType(*t, where, result.errors);
            ReadInt(j, "pos_x", card.pos_x, where, result.errors);
            ReadInt(j, "pos_y", card.pos_y, where, result.errors);
            ReadInt(j, "pos_z", card.pos_z, where, result.errors);
            ReadInt(j, "rot_z", card.rot_z, where, result.errors);
            // ReadIntList has already reported a member that is not a list, so the second test
            // adds an error only when upCards is absent.
            if (!ReadIntList(j, "upCards", card.upCards, where, result.errors) && !j.contains("upCards"))
                result.errors.push_back(where + ": the list \"upCards\" is missing");
            // Absence is noted, not reported as an error. A downCards of the wrong type gets its
            // error from ReadIntList and is not noted here.
            if (!ReadIntList(j, "downCards", card.downCards, where, result.errors) &&
                !j.contains("downCards"))
                result.withoutDownCards.push_back(static_cast<int>(i));
            level.showCards.push_back(std::move(card));
        }
    }
    auto bottom = root.find("bottomCards");
    // The list must be there but may be empty; an empty one makes the played deals compute a
    // stock.
    if (bottom == root.end()) {
        result.errors.push_back("the list \"bottomCards\" is missing");
    } else if (!bottom->is_array()) {
        result.errors.push_back("\"bottomCards\" is not a list");
    } else {
        for (size_t i = 0; i < bottom->size(); ++i)
            level.bottomCards.push_back(
                ReadType((*bottom)[i], "stock entry " + std::to_string(i), result.errors));
    }
    result.level = std::move(level);
    return result;
}

std::string LevelFileName(int number) {
    return "Level_" + std::to_string(number) + ".txt";
}

// Accepts 1 to 999999999 in the exact spelling. "Level_12.txt" has 12 characters, less 6 and 4
// leaves the 2 digits "12"; "Level_012.txt" and "Level_.txt" give nullopt.
std::optional<int> LevelFileNumber(std::string_view name) {
    constexpr std::string_view kPrefix = "Level_";
    constexpr std::string_view kSuffix = ".txt";
    if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
        !name.ends_with(kSuffix))
        return std::nullopt;
    std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // Only the canonical spelling: no sign, no leading zero.
    if (digits.empty() || digits.size() > 9 || digits[0] == '0') return std::nullopt;
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    // At most nine digits get here, so the value fits a 32-bit int.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

}  // namespace levels
