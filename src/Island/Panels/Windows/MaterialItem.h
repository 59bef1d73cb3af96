#pragma once
// One material slot of the workbench: the material's icon and need/held label (the held count in
// red while short).

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "src/Common/UIText.h"

namespace Island {

class MaterialItem {
public:
    /// `view` may be null (a template without the slot): the slot then only keeps its numbers.
    void Init(engine::GameObject* view);
    /// Shows `needCount` pieces of item `needMaterialsType` against what the backpack holds now.
    void InitData(int needMaterialsType, int needCount);
    void Hide();

    /// The label for `need` pieces with `held` held.
    [[nodiscard]] static std::string Label(int64_t need, int64_t held);

    [[nodiscard]] bool IsMeet() const { return isMeet; }
    [[nodiscard]] bool IsShow() const { return isShow; }
    [[nodiscard]] int BpItemType() const { return bpItemType; }
    [[nodiscard]] int NeedCount() const { return needCount; }

private:
    engine::Handle<engine::GameObject> view;
    engine::Handle<engine::Image> icon;
    engine::Handle<Common::UIText> countText;
    bool isShow = false;
    bool isMeet = false;
    int bpItemType = 0;
    int needCount = 0;
};

}  // namespace Island
