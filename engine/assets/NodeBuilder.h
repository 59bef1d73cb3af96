#pragma once
// Builds game objects from template and scene nodes (the format is in Template.h). Internal to
// the assets library: Template and SceneAsset use it.

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/util/Json.h"

namespace engine {

class GameObject;
class RectTransform;
class Template;
class Transform;

namespace detail {

/// JSON nested deeper than this is refused whole: copying or printing it would recurse that deep.
inline constexpr size_t kMaxJsonDepth = 512;
/// True when no value of `json` lies deeper than `limit` levels; looks without recursing.
[[nodiscard]] bool JsonDepthAtMost(const Json& json, size_t limit);

class NodeBuilder {
public:
    /// `label` names what is built in every problem line ("Template 'UI/UIShop'").
    NodeBuilder(std::string label, std::vector<std::string>* problems)
        : label_(std::move(label)), problems_(problems) {}

    /// One template instance under `parent`; its references are resolved against its root.
    GameObject* BuildInstance(const Template& t, Transform* parent);
    /// The roots of a scene under `container`; references are slash paths from the scene top, so
    /// their first part names a root ("Canvas/Top/CloseBt").
    void BuildRoots(const Json& roots, Transform* container);

private:
    /// Object references of one template instance, resolved once its tree is complete.
    struct Scope {
        std::vector<FieldReader::DeferredRef> fixups;
    };

    GameObject* BuildNode(const Json& node, Transform* parent, const std::string& parentPath,
                          const std::string& defaultName, const std::string* nameOverride, Scope& scope,
                          int depth);
    GameObject* BuildNested(const std::string& templatePath, Transform* parent, const std::string& parentPath,
                            const std::string& name, int depth, const std::string& where);
    void BuildComponent(const Json& entry, GameObject* go, const std::string& where, Scope& scope);
    void ApplyTransform(const Json& fields, Transform* t, const std::string& where);
    void ApplyRectTransform(const Json& fields, RectTransform* rt, const std::string& where);
    void ApplyLayer(const Json& layer, GameObject* go, const std::string& where);
    void RunFixups(Scope& scope, GameObject* root);
    void ReportReader(const FieldReader& reader, const std::string& where);
    [[nodiscard]] std::string Where(const std::string& nodePath) const;
    void Problem(std::string text);

    std::string label_;
    std::vector<std::string>* problems_;
    std::vector<const Template*> templates_;  // being built, outermost first: against self-nesting
    const Template* outermost_ = nullptr;     // the template built, when not a scene
};

}  // namespace detail
}  // namespace engine
