#pragma once
// One tool card of the workbench: the tool's icon and name, a "Select" mark, and a button that
// selects the tool in the window.

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "src/Island/World/Data/TBL_Tool.h"

namespace Island {

class UIWorkbench;

class ToolItem {
public:
    using RowPtr = std::shared_ptr<const TBL_ToolData>;

    /// `view` may be null: the card then only keeps its row.
    void Init(engine::GameObject* view, RowPtr data, UIWorkbench* ui);
    void Click();
    void Select(bool selected);

    [[nodiscard]] const RowPtr& Data() const { return data; }
    [[nodiscard]] std::shared_ptr<engine::Sprite> Icon() const;
    [[nodiscard]] bool IsSelected() const;

private:
    engine::Handle<engine::GameObject> view;
    engine::Handle<engine::GameObject> select;
    RowPtr data;
    UIWorkbench* ui = nullptr;
};

}  // namespace Island
