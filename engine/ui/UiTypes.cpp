/*
 * Names the text anchors and reads padding from JSON for the UI components' serialized fields.
 */
#include "engine/ui/UiTypes.h"

#include <algorithm>

#include "engine/core/ComponentRegistry.h"

namespace engine {

const std::vector<std::string_view>& TextAnchorNames() {
    // The order must follow the enum, row * 3 + column: MiddleRight is 1 * 3 + 2 = 5.
    static const std::vector<std::string_view> names = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                        "LowerLeft",  "LowerCenter",  "LowerRight"};
    return names;
}

void ReadRectOffset(FieldReader& reader, std::string_view name, RectOffset& out) {
    const Json* j = reader.Raw(name);
    if (!j) return;
    auto num = [](const Json& v, int& dst) {
        // Clamped before the cast, as converting a double outside int's range is undefined;
        // fractions are cut, so 2.7 gives 2.
        if (v.is_number()) dst = static_cast<int>(std::clamp(v.get<double>(), -100000.0, 100000.0));
    };
    if (j->is_array() && j->size() == 4) {
        // Filled as a copy after all four values are checked, so a bad array leaves out unchanged.
        RectOffset r = out;
        bool ok = true;
        for (const auto& v : *j) ok = ok && v.is_number();
        if (ok) {
            num((*j)[0], r.left);
            num((*j)[1], r.right);
            num((*j)[2], r.top);
            num((*j)[3], r.bottom);
            out = r;
            return;
        }
    } else if (j->is_object()) {
        // Sides not given keep their current value.
        if (j->contains("left")) num((*j)["left"], out.left);
        if (j->contains("right")) num((*j)["right"], out.right);
        if (j->contains("top")) num((*j)["top"], out.top);
        if (j->contains("bottom")) num((*j)["bottom"], out.bottom);
        return;
    }
    reader.AddError(std::string(name) + ": expected [left, right, top, bottom]");
}

}  // namespace engine
