#pragma once
// The live object tree as the automation interface reports it: every object of the loaded
// scenes in hierarchy order, with what a player sees of it (screen rectangle in the reference
// frame, text, sprite, whether it can be pressed).

#include <string_view>

#include "engine/util/Json.h"

namespace engine {
class GameObject;
}

namespace cove {

/// Nodes under `path` (a slash path from a root; empty: everything).
engine::Json DescribeTree(std::string_view path);
/// One node (without its children).
engine::Json DescribeNode(const engine::GameObject& go);
/// The object at a slash path from a scene root ("UIMgr/Top/UIShop/Root/CloseBt"), inactive
/// ones included; nullptr when there is none.
engine::GameObject* FindByPath(std::string_view path);

}  // namespace cove
