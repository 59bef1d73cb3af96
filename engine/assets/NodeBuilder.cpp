/*
 * Turns the JSON node trees of templates and scenes into live objects, reporting bad data as
 * problems and carrying on where it can. BuildInstance and BuildRoots start the work; BuildNode
 * creates one object, applies its keys, attaches its components and recurses into its children,
 * going through BuildNested when a node names a template. References that components can't resolve
 * while reading are collected in a Scope and run by RunFixups once the tree stands. The stack of
 * open templates is shared state: it stops endless nesting and tells Where which template a
 * problem lies in.
 */
#include "engine/assets/NodeBuilder.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"

namespace engine::detail {

namespace {
// Data can't nest without end: deeper trees than these are cut with a problem line.
constexpr int kMaxNodeDepth = 64;
// The outermost template counts as well, so an instance can have seven more open inside it; a
// scene, which starts with an empty stack, can have eight.
constexpr size_t kMaxTemplateNesting = 8;

std::string JoinPath(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
}

// The name an instance of a template gets when its node names none.
std::string RootNameOf(const std::string& templatePath) {
    // The root node's "name" comes first, then the template's own name. A template that can't be
    // loaded still yields a name, the last part of its path ("UI/Shop" gives "Shop"), because the
    // node is then built as a plain object.
    if (auto t = Resources::Load<Template>(templatePath)) {
        if (auto it = t->root().find("name"); it != t->root().end() && it->is_string())
            return it->get<std::string>();
        return t->name();
    }
    size_t slash = templatePath.rfind('/');
    return slash == std::string::npos ? templatePath : templatePath.substr(slash + 1);
}
}  // namespace

// Uses its own stack instead of recursion, so deeply nested data can't exhaust the call stack. The
// outermost value is level 1 and plain values count too: [[1]] has depth 3, so it passes a limit
// of 3 and fails a limit of 2.
bool JsonDepthAtMost(const Json& json, size_t limit) {
    std::vector<std::pair<const Json*, size_t>> stack{{&json, 1}};
    while (!stack.empty()) {
        // The pair is copied, not referenced, because pop_back destroys the element.
        auto [j, depth] = stack.back();
        stack.pop_back();
        if (depth > limit) return false;
        if (j->is_structured())
            for (const auto& child : *j) stack.push_back({&child, depth + 1});
    }
    return true;
}

void NodeBuilder::Problem(std::string text) {
    // Logged before the text is moved into the list. The list is optional; the log line is written
    // either way.
    Log::Error(text);
    if (problems_) problems_->push_back(std::move(text));
}

std::string NodeBuilder::Where(const std::string& nodePath) const {
    std::string where = label_ + " node '" + nodePath + "'";
    // The template is named only inside a nested one, where the label alone wouldn't tell which
    // file holds the node.
    if (!templates_.empty() && templates_.back() != outermost_)
        where += " (in template '" + templates_.back()->source() + "')";
    return where;
}

void NodeBuilder::ReportReader(const FieldReader& reader, const std::string& where) {
    for (const auto& e : reader.errors()) Problem(e);
    for (const auto& f : reader.UnreadFields()) Problem(where + ": unknown field '" + f + "'");
}

GameObject* NodeBuilder::BuildInstance(const Template& t, Transform* parent) {
    // Set only on an empty stack, so the first template opened stays the outermost.
    if (templates_.empty()) outermost_ = &t;
    templates_.push_back(&t);
    Scope scope;
    GameObject* root = nullptr;
    try {
        root = BuildNode(t.root(), parent, "", t.name(), nullptr, scope, 0);
        // References wait until the whole tree is built, so a component may point to a node that
        // comes later in the file.
        RunFixups(scope, root);
    } catch (const std::exception& e) {
        Problem(label_ + ": " + e.what());
    }
    templates_.pop_back();
    return root;
}

void NodeBuilder::BuildRoots(const Json& roots, Transform* container) {
    if (!roots.is_array()) {
        Problem(label_ + ": 'roots' should be a list of nodes");
        return;
    }
    // All roots share one scope, and it is resolved from the container, so a component under one
    // root can refer to an object under another.
    Scope scope;
    try {
        for (const auto& node : roots) BuildNode(node, container, "", "GameObject", nullptr, scope, 0);
        RunFixups(scope, container->gameObject());
    } catch (const std::exception& e) {
        Problem(label_ + ": " + e.what());
    }
}

GameObject* NodeBuilder::BuildNode(const Json& node, Transform* parent, const std::string& parentPath,
                                   const std::string& defaultName, const std::string* nameOverride,
                                   Scope& scope, int depth) {
    // The root is level 0, so levels 0 to 64 are built and level 65 is cut. Depth keeps counting
    // through nested templates, which bounds the whole tree and not just one file.
    if (depth > kMaxNodeDepth) {
        Problem(Where(parentPath) + ": children nest deeper than " + std::to_string(kMaxNodeDepth) +
                " levels; the rest is skipped");
        return nullptr;
    }
    if (!node.is_object()) {
        Problem(Where(JoinPath(parentPath, "?")) + ": a node should be an object");
        return nullptr;
    }
    // Looked up directly, ahead of the reader, because the name can depend on the template and the
    // reader's messages need the path made from that name.
    std::string templatePath;
    if (auto it = node.find("template"); it != node.end() && it->is_string())
        templatePath = it->get<std::string>();
    std::string name = templatePath.empty() ? defaultName : RootNameOf(templatePath);
    if (auto it = node.find("name"); it != node.end() && it->is_string()) name = it->get<std::string>();
    // Later sources win: the default, the template's root name, the node's own "name", then the
    // override. A node with template "UI/Shop" and name "ShopA" becomes "ShopA", and BuildNested
    // passes that name as the override for the template's root.
    if (nameOverride) name = *nameOverride;
    const std::string path = JoinPath(parentPath, name);
    const std::string where = Where(path);

    FieldReader keys(node, where, nullptr);
    std::string ignoredName;
    // The name is already settled; reading it again marks the key as known and reports a value of
    // the wrong type.
    keys.Read("name", ignoredName);
    keys.Raw("comment");

    GameObject* go = nullptr;
    keys.Read("template", templatePath);
    if (!templatePath.empty()) {
        // Takes parentPath and not this node's path, since the inner BuildNode adds the name
        // itself; otherwise it would appear twice in messages.
        go = BuildNested(templatePath, parent, parentPath, name, depth, where);
        bool rect = false;
        // Read only to mark the key as known. The value is dropped.
        keys.Read("rect", rect);  // the template decides
    }
    if (!go) {
        // Also reached when the template couldn't be built: a plain object takes its place, so the
        // node's components and children are still made and checked. It is a UI object if it has
        // "rectTransform" or its parent is one, unless "rect" says otherwise.
        bool rect = node.contains("rectTransform") || (parent && dynamic_cast<RectTransform*>(parent));
        keys.Read("rect", rect);
        go = GameObject::Create(name, parent, rect);
    }

    // Activity first, so a node that starts inactive never sees OnEnable.
    if (keys.Has("active")) {
        // Starts from the current state because a nested template may have set it already. The
        // keys of the outer node are applied on top of what the template built.
        bool active = go->activeSelf();
        keys.Read("active", active);
        go->SetActive(active);
    }
    if (keys.Has("tag")) {
        std::string tag = go->tag();
        keys.Read("tag", tag);
        go->SetTag(tag);
    }
    if (const Json* layer = keys.Raw("layer")) ApplyLayer(*layer, go, where);
    if (const Json* t = keys.Raw("transform")) ApplyTransform(*t, go->transform(), where);
    if (const Json* rt = keys.Raw("rectTransform")) {
        // An object without a RectTransform gets a problem and keeps its plain transform; it isn't
        // converted.
        if (RectTransform* r = go->rectTransform())
            ApplyRectTransform(*rt, r, where);
        else
            Problem(where + ": has 'rectTransform' but is no UI object (\"rect\": false)");
    }
    // Components are read before the node's own children exist, so a reference to a child has to
    // be deferred. On a nested template these are added to the components the template brought.
    if (const Json* components = keys.Raw("components")) {
        if (components->is_array()) {
            for (const auto& entry : *components) BuildComponent(entry, go, where, scope);
        } else {
            Problem(where + ": 'components' should be a list");
        }
    }
    if (const Json* children = keys.Raw("children")) {
        if (children->is_array()) {
            // Children share this node's scope, so their references are resolved together with the
            // rest of the tree. A child that fails returns null and its siblings are still built.
            for (const auto& child : *children)
                BuildNode(child, go->transform(), path, "GameObject", nullptr, scope, depth + 1);
        } else {
            Problem(where + ": 'children' should be a list");
        }
    }
    // Has to come after the last key was asked for, or valid keys would be listed as unknown.
    for (const auto& e : keys.errors()) Problem(e);
    for (const auto& f : keys.UnreadFields()) Problem(where + ": unknown key '" + f + "'");
    return go;
}

GameObject* NodeBuilder::BuildNested(const std::string& templatePath, Transform* parent,
                                     const std::string& parentPath, const std::string& name, int depth,
                                     const std::string& where) {
    // This pointer keeps the template alive while its raw address is on the stack.
    auto t = Resources::Load<Template>(templatePath);
    if (!t) {
        Problem(where + ": template '" + templatePath + "' not found");
        return nullptr;
    }
    // If A contains B and B contains A, the stack holds A and B when A comes up again, and it is
    // refused. The size limit ends long chains without a repeat. Either way the caller gets null
    // and makes a plain object.
    if (std::find(templates_.begin(), templates_.end(), t.get()) != templates_.end() ||
        templates_.size() >= kMaxTemplateNesting) {
        Problem(where + ": template '" + templatePath + "' contains itself or nests too deeply");
        return nullptr;
    }
    templates_.push_back(t.get());
    // A nested template has its own scope, resolved from its own root. Two instances of one
    // template thus each find their own objects, and references inside can't reach children that
    // the outer node adds afterwards.
    Scope inner;
    GameObject* root = BuildNode(t->root(), parent, parentPath, t->name(), &name, inner, depth + 1);
    RunFixups(inner, root);
    templates_.pop_back();
    return root;
}

void NodeBuilder::BuildComponent(const Json& entry, GameObject* go, const std::string& where, Scope& scope) {
    if (!entry.is_object()) {
        Problem(where + ": a component should be an object");
        return;
    }
    std::string type;
    if (auto it = entry.find("type"); it != entry.end() && it->is_string()) type = it->get<std::string>();
    if (type.empty()) {
        Problem(where + ": a component has no \"type\"");
        return;
    }
    const std::string context = where + " component '" + type + "'";

    // The component's fields: every other key of the entry, or the object under "fields" (for a
    // component with a field named like one of the entry's own keys, such as Image's "type").
    Json inlineFields;
    const Json* fields = nullptr;
    if (auto it = entry.find("fields"); it != entry.end()) {
        if (!it->is_object()) {
            Problem(context + ": 'fields' should be an object");
            return;
        }
        fields = &*it;
        // Beside "fields" only "type", "enabled" and "comment" are allowed. Another key is
        // reported but doesn't stop the component from being made.
        for (auto k = entry.begin(); k != entry.end(); ++k)
            if (k.key() != "type" && k.key() != "enabled" && k.key() != "comment" && k.key() != "fields")
                Problem(context + ": unknown key '" + k.key() + "' beside 'fields'");
    } else {
        // A copy, because the entry's own keys are erased from it and the template's JSON has to
        // stay intact for further instances.
        inlineFields = entry;
        inlineFields.erase("type");
        inlineFields.erase("enabled");
        inlineFields.erase("comment");
        fields = &inlineFields;
    }

    // The transform is there already; its fields may still be written as a component.
    if (type == Transform::kTypeName || type == RectTransform::kTypeName) {
        if (type == RectTransform::kTypeName) {
            if (RectTransform* rt = go->rectTransform())
                ApplyRectTransform(*fields, rt, context);
            else
                Problem(context + ": the node is no UI object (\"rect\": false)");
        } else {
            ApplyTransform(*fields, go->transform(), context);
        }
        // Returning here keeps the registry from making a second transform. An "enabled" key has
        // no effect on these two types.
        return;
    }

    std::unique_ptr<Component> made;
    try {
        made = ComponentRegistry::Create(type);
    } catch (const std::exception& e) {
        Problem(context + ": making it threw: " + e.what());
        return;
    }
    if (!made) {
        Problem(where + ": unknown component type '" + type + "'");
        return;
    }
    // Set before attaching, so a component that starts disabled is already disabled when the
    // object receives it.
    if (auto it = entry.find("enabled"); it != entry.end()) {
        if (it->is_boolean())
            made->SetEnabled(it->get<bool>());
        else
            Problem(context + ": 'enabled' should be a bool");
    }
    // Ownership passes to the object. The raw pointer is used from here on, and null means the
    // component wasn't accepted.
    Component* component = go->AttachComponent(std::move(made));
    if (!component) {
        Problem(context + ": the object refused it");
        return;
    }
    // The reader gets the object as its owner, unlike the readers for plain node keys.
    FieldReader reader(*fields, context, go);
    try {
        component->ReadFields(reader);
    } catch (const std::exception& e) {
        // The component stays attached after an exception. Problems and deferred references
        // gathered up to that point are still handled below.
        Problem(context + ": reading its fields threw: " + e.what());
    }
    ReportReader(reader, context);
    // Moved out because the reader ends with this function, while the references must last until
    // RunFixups.
    for (auto& ref : reader.deferred()) scope.fixups.push_back(std::move(ref));
}

// Serves both the "transform" key and a Transform written as a component. A field that is absent
// leaves its value alone, so a node can move a nested template's root without touching its
// rotation or scale.
void NodeBuilder::ApplyTransform(const Json& fields, Transform* t, const std::string& where) {
    const std::string context = where + " transform";
    if (!fields.is_object()) {
        Problem(context + ": should be an object");
        return;
    }
    FieldReader reader(fields, context, t->gameObject());
    if (reader.Has("position")) {
        // Starting from the current value means that a value the reader leaves untouched is
        // written back unchanged.
        Vector3 v = t->localPosition();
        reader.Read("position", v);
        t->SetLocalPosition(v);
    }
    if (reader.Has("rotation")) {
        Vector3 v = t->localEulerAngles();
        reader.Read("rotation", v);
        t->SetLocalEulerAngles(v);
    }
    if (reader.Has("scale")) {
        Vector3 v = t->localScale();
        reader.Read("scale", v);
        t->SetLocalScale(v);
    }
    reader.Raw("comment");
    ReportReader(reader, context);
}

void NodeBuilder::ApplyRectTransform(const Json& fields, RectTransform* rt, const std::string& where) {
    const std::string context = where + " rectTransform";
    if (!fields.is_object()) {
        Problem(context + ": should be an object");
        return;
    }
    FieldReader reader(fields, context, rt->gameObject());
    Vector2 anchorMin = rt->anchorMin(), anchorMax = rt->anchorMax();
    reader.Read("anchorMin", anchorMin);
    reader.Read("anchorMax", anchorMax);
    // Both anchors are set in one call, each starting from its current value, so a file that gives
    // only "anchorMin" keeps the other.
    rt->SetAnchors(anchorMin, anchorMax);
    // Pivot and size before the position: the anchored position is the pivot's.
    if (reader.Has("pivot")) {
        Vector2 v = rt->pivot();
        reader.Read("pivot", v);
        rt->SetPivot(v);
    }
    if (reader.Has("sizeDelta")) {
        Vector2 v = rt->sizeDelta();
        reader.Read("sizeDelta", v);
        rt->SetSizeDelta(v);
    }
    if (reader.Has("anchoredPosition")) {
        Vector2 v = rt->anchoredPosition();
        reader.Read("anchoredPosition", v);
        rt->SetAnchoredPosition(v);
    }
    // Offsets are applied after size and position, so they have the last word when a file gives
    // both.
    if (reader.Has("offsetMin")) {
        Vector2 v = rt->offsetMin();
        reader.Read("offsetMin", v);
        rt->SetOffsetMin(v);
    }
    if (reader.Has("offsetMax")) {
        Vector2 v = rt->offsetMax();
        reader.Read("offsetMax", v);
        rt->SetOffsetMax(v);
    }
    if (reader.Has("rotation")) {
        Vector3 v = rt->localEulerAngles();
        reader.Read("rotation", v);
        rt->SetLocalEulerAngles(v);
    }
    if (reader.Has("scale")) {
        Vector3 v = rt->localScale();
        reader.Read("scale", v);
        rt->SetLocalScale(v);
    }
    reader.Raw("comment");
    ReportReader(reader, context);
}

void NodeBuilder::ApplyLayer(const Json& layer, GameObject* go, const std::string& where) {
    if (layer.is_number_integer()) {
        // Compared as 64 bits before narrowing to int, so a huge number can't wrap into the valid
        // range: 31 is accepted, 32 is not. A number written as 5.0 isn't an integer in JSON terms
        // and ends in the problem below.
        const int64_t v = layer.get<int64_t>();
        if (v >= 0 && v < 32) {
            go->SetLayer(static_cast<int>(v));
            return;
        }
    } else if (layer.is_string()) {
        // A negative result means that no layer has this name; it falls through to the problem.
        const int v = Layers::NameToLayer(layer.get<std::string>());
        if (v >= 0) {
            go->SetLayer(v);
            return;
        }
    }
    Problem(where + ": 'layer' should be a layer name or 0..31, not " + DumpJson(layer));
}

void NodeBuilder::RunFixups(Scope& scope, GameObject* root) {
    for (auto& ref : scope.fixups) {
        bool ok = false;
        try {
            // With no root, as when BuildNode refused the node, each reference counts as not found
            // instead of being run on null.
            ok = root && ref.fn(root);
        } catch (const std::exception& e) {
            Problem(ref.description + ": " + e.what());
            // One reference that throws is reported by its description, and the remaining ones
            // still run.
            continue;
        }
        if (!ok) Problem(ref.description + " not found");
    }
    // Emptied so that a second call on the same scope can't run the references again.
    scope.fixups.clear();
}

}  // namespace engine::detail
