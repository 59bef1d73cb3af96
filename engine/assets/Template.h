#pragma once
// Templates: object trees stored as JSON (".prefab.json"), instantiated as game objects. A node:
//
//   {"name": "CloseBt", "active": true, "tag": "Untagged", "layer": 5 or "UI",
//    "rect": true,                                   a RectTransform (UI) instead of a Transform
//    "transform": {"position": [x, y, z], "rotation": [x, y, z] (Euler), "scale": [x, y, z]},
//    "rectTransform": {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta",
//                      "offsetMin", "offsetMax", "rotation", "scale"},
//    "components": [{"type": "Button", "enabled": true, ...the component's own fields},
//                   {"type": "Image", "fields": {"type": "Sliced", ...}}],
//    "children": [nodes],
//    "template": "UI/Common/CloseBt",                this node is an instance of another template
//    "comment": "..."}                               ignored, in nodes and components alike
//
// A component's fields are the keys of its entry other than "type", "enabled" and "comment";
// one whose fields include such a name (Image has a "type") puts them all under "fields".
// Every key is optional. "rect" defaults to true when the node has "rectTransform" or its parent
// is a UI object. A node with "template" is that template's root; its own keys then override
// the root's name, activity, tag, layer and transform, its components and children are added.
// The root is named after the node's "name", else after the template ("UIShop"); no "(Clone)".
//
// Components are made by type name (ComponentRegistry), read their fields, and object
// references in fields (slash paths from the template root) are resolved once the tree exists.
// All of it happens inside one ActivationBatch, so Awake and OnEnable run only after the whole
// tree is built and its references are set. Every problem (unknown component type, unknown
// field, field of the wrong type, missing asset, unresolved reference, bad node) is logged with
// the template and the node path; the rest of the tree still loads.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/util/Json.h"

namespace engine {

class GameObject;
class Transform;

class Template {
public:
    /// `source` names the template in log lines ("UI/UIShop"); `name` defaults its root's name.
    /// nullptr (logged) when the root is no JSON object.
    [[nodiscard]] static std::shared_ptr<Template> FromJson(std::string name, std::string source, Json root);
    [[nodiscard]] static std::shared_ptr<Template> Parse(std::string name, std::string source,
                                                         std::string_view text);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::string& source() const { return source_; }
    [[nodiscard]] const Json& root() const { return root_; }

    /// Builds the tree under `parent` (a root of the active scene when null) and returns its root.
    /// Problems are logged and, when `problems` is given, also appended to it.
    GameObject* Instantiate(Transform* parent = nullptr, std::vector<std::string>* problems = nullptr) const;

    Template(std::string name, std::string source, Json root)
        : name_(std::move(name)), source_(std::move(source)), root_(std::move(root)) {}

private:
    std::string name_;
    std::string source_;
    Json root_;
};

}  // namespace engine
