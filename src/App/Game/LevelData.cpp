/*
 * Converts level cards to and from JSON and turns their stored integer coordinates into world
 * positions. Index lists take a stricter path than the other fields: ReadIndexList throws on a bad
 * shape, and ReadIndexField turns that into a warning, so the rest of the card still loads.
 */
#include "src/App/Game/LevelData.h"

#include <string>

namespace Game {
namespace {

// A list of indices; one element that isn't a 32-bit integer fails the whole field (it then
// keeps its default, as any other field of the wrong type does).
std::vector<int> ReadIndexList(const engine::Json& j) {
    if (!j.is_array())
        throw engine::json_detail::ShapeError(std::string("expects a list, got ") + j.type_name());
    std::vector<int> out;
    out.reserve(j.size());
    for (const auto& element : j) {
        int v = 0;
        if (!engine::json_detail::ReadNumber(element, v))
            throw engine::json_detail::ShapeError(std::string("expects 32-bit integers, got ") +
                                                  element.type_name());
        out.push_back(v);
    }
    return out;
}

void ReadIndexField(const engine::Json& j, const char* name, std::vector<int>& field) {
    auto it = j.find(name);
    // An absent list is accepted without a warning.
    if (it == j.end()) return;
    try {
        // Assigned only once the whole list has been read: [3, "x"] throws at the second element
        // and the field stays untouched.
        field = ReadIndexList(*it);
    } catch (const std::exception& e) {
        engine::json_detail::WarnField("LevelCardData", name, e.what());
    }
}

}  // namespace

const engine::Vector3& LevelCardData::Pos() const {
    // Stored units are thousandths, so pos_x 1500 gives 1.5. The result is cached on the first
    // call, and later changes to pos_x, pos_y or pos_z don't reach it.
    if (!isPosInit) {
        pos = {static_cast<float>(pos_x) / 1000.0f, static_cast<float>(pos_y) / 1000.0f,
               static_cast<float>(pos_z) / 1000.0f};
        isPosInit = true;
    }
    return pos;
}

void LevelData::NormaliseTableCards() {
    for (auto& card : showCards) card.cardTypeData.InitSetMyCardSpecialType();
}

void to_json(engine::Json& j, const LevelCardData& card) {
    j = engine::Json::object();
    j["cardTypeData"] = card.cardTypeData;
    // Writes the raw integers, not Pos(), so saving and loading again brings no rounding.
    j["pos_x"] = card.pos_x;
    j["pos_y"] = card.pos_y;
    j["pos_z"] = card.pos_z;
    j["rot_z"] = card.rot_z;
    j["upCards"] = card.upCards;
    j["downCards"] = card.downCards;
}

void from_json(const engine::Json& j, LevelCardData& card) {
    constexpr const char* type = "LevelCardData";
    engine::json_detail::RequireObject(j, type);
    engine::json_detail::ReadField(j, type, "cardTypeData", card.cardTypeData);
    engine::json_detail::ReadField(j, type, "pos_x", card.pos_x);
    engine::json_detail::ReadField(j, type, "pos_y", card.pos_y);
    engine::json_detail::ReadField(j, type, "pos_z", card.pos_z);
    engine::json_detail::ReadField(j, type, "rot_z", card.rot_z);
    ReadIndexField(j, "upCards", card.upCards);
    ReadIndexField(j, "downCards", card.downCards);
}

}  // namespace Game
