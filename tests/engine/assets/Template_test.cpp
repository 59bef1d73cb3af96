/*
 * Builds templates from JSON and checks the object trees that come out: nodes, component fields,
 * references, nested templates and reported problems. Valid prefabs are loaded through Resources,
 * while malformed ones are mostly parsed from inline text or written to disk by the test itself.
 * Instantiate then turns a template into live objects and can fill a list of problems, which the
 * tests compare with the log or with exact counts. Probe components in the trees record what they
 * saw at Awake, so build order can be checked after the fact.
 */
#include "engine/assets/Template.h"

#include <gtest/gtest.h>

#include "AssetsFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"

namespace engine::test {
namespace {

using TemplateTest = AssetsTest;

// An empty path means the root itself, so Find is skipped. The result is null both when the node
// is missing and when it has no Probe, so a null alone does not tell which.
Probe* ProbeAt(GameObject* root, const std::string& path) {
    Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<Probe>() : nullptr;
}

TEST_F(TemplateTest, BuildsTheNodeTree) {
    auto panel = Resources::Load<Template>("Prefab/Panel");
    ASSERT_NE(panel, nullptr);
    // Capturing starts after the load, so the check below covers what Instantiate logs. The
    // streamed front() is evaluated only when the expectation fails, which is when there is a
    // first line to show.
    LogCapture log;
    GameObject* root = panel->Instantiate();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    EXPECT_EQ(root->name(), "Panel");
    EXPECT_EQ(root->tag(), "Finish");
    EXPECT_EQ(root->layer(), 5);
    ASSERT_NE(root->rectTransform(), nullptr);
    EXPECT_EQ(root->rectTransform()->anchorMax(), Vector2(1, 1));
    EXPECT_EQ(root->rectTransform()->sizeDelta(), Vector2(0, 0));
    ASSERT_EQ(root->transform()->childCount(), 4);

    RectTransform* body = root->transform()->Find("Body")->gameObject()->rectTransform();
    ASSERT_NE(body, nullptr);  // children of UI objects are UI objects
    EXPECT_EQ(body->pivot(), Vector2(0, 1));
    EXPECT_EQ(body->sizeDelta(), Vector2(200, 100));
    EXPECT_EQ(body->anchoredPosition(), Vector2(10, 20));
    EXPECT_EQ(root->transform()->Find("Body/Icon")->gameObject()->layer(), 5);

    GameObject* world = root->transform()->Find("World")->gameObject();
    EXPECT_EQ(world->rectTransform(), nullptr);
    EXPECT_EQ(world->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(world->transform()->localEulerAngles(), Vector3(0, 0, 90));
    EXPECT_EQ(world->transform()->localScale(), Vector3(2, 2, 1));

    EXPECT_FALSE(root->transform()->Find("Hidden")->gameObject()->activeSelf());
    EXPECT_FALSE(ProbeAt(root, "Off")->enabled());
}

// Root and Icon refer to each other, one down the tree and one up, so no single order of building
// nodes would have both targets ready. References therefore have to be resolved once the nodes
// exist.
TEST_F(TemplateTest, ComponentsReadTheirFieldsAssetsAndReferences) {
    GameObject* root = Resources::Load<Template>("Prefab/Panel")->Instantiate();
    ASSERT_NE(root, nullptr);
    Probe* top = ProbeAt(root, "");
    Probe* icon = ProbeAt(root, "Body/Icon");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(icon, nullptr);

    EXPECT_EQ(icon->label, "icon");
    EXPECT_EQ(icon->speed, 2.5f);
    // The outer parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(icon->counts, (std::vector<int>{1, 2, 3}));
    // Comparing shared pointers compares addresses, so the component must hold the very object
    // that Resources hands out for this path, not an equal copy. A sprite inside an atlas is named
    // by the part after '#'.
    EXPECT_EQ(icon->sprite, Resources::Load<Sprite>("Atlas/Cards#card_B"));
    EXPECT_EQ(icon->material, Resources::Load<Material>("Mat/grey"));
    EXPECT_EQ(icon->clip, Resources::Load<AudioClip>("Audio/click"));
    EXPECT_EQ(icon->target.Get(), root);  // paths start at the template root; "." is the root itself

    EXPECT_EQ(top->sprite, Resources::Load<Sprite>("UI/btn"));
    EXPECT_EQ(top->target.Get(), icon->gameObject());
    EXPECT_EQ(top->peer.Get(), icon);
}

// Awake results are read from the records the probes left, because by the time Instantiate returns
// the tree is complete and could no longer show a premature Awake.
TEST_F(TemplateTest, AwakeRunsOnceTheWholeTreeAndItsReferencesExist) {
    GameObject* root = Resources::Load<Template>("Prefab/Panel")->Instantiate();
    ASSERT_NE(root, nullptr);
    const int treeSize = Probe::CountTree(root->transform());
    // Six nodes are the root, its four children Body, World, Hidden and Off, and Icon under Body.
    // The inactive node counts too.
    EXPECT_EQ(treeSize, 6);
    std::vector<std::string> awoken;
    // The record list is shared by the whole process, so the exact comparison below holds only if
    // it was empty before Instantiate.
    for (const auto& a : Probe::Awakes()) {
        awoken.push_back(a.label);
        // Each probe must have counted the full six. Had the root woken before its children were
        // attached, it would have recorded 1.
        EXPECT_EQ(a.treeSize, treeSize) << a.label;
    }
    // The inactive node's component waits; a disabled component still wakes.
    EXPECT_EQ(awoken, (std::vector<std::string>{"root", "icon", "off"}));
    // This flag was stored inside Awake, so it shows that the reference was already resolved then,
    // not merely by now.
    EXPECT_TRUE(ProbeAt(root, "")->targetSetAtAwake);
    EXPECT_FALSE(ProbeAt(root, "Hidden")->awoken);
}

// The three entries cover plain inline fields, fields nested under "fields", and a mix of both.
// Only nesting can reach a field called "type" or "enabled", since the entry itself uses those
// keys. In the mixed entry the inline label is reported, and that is the single problem expected.
TEST_F(TemplateTest, FieldsNamedLikeEntryKeysGoUnderFields) {
    auto t = Template::Parse("F", "F", R"({"components": [
        {"type": "TestProbe", "label": "inline"},
        {"type": "TestProbe", "enabled": false, "fields": {"type": "Sliced", "label": "nested"}},
        {"type": "TestProbe", "label": "beside", "fields": {}}]})");
    std::vector<std::string> problems;
    GameObject* go = t->Instantiate(nullptr, &problems);
    auto probes = go->GetComponents<Probe>();
    // Asserted rather than expected, because the indexing below needs all three entries to have
    // produced a component, in the order they were written.
    ASSERT_EQ(probes.size(), 3u);
    EXPECT_EQ(probes[0]->label, "inline");
    EXPECT_EQ(probes[0]->type, "");  // the entry's "type" is the component's, not a field
    EXPECT_EQ(probes[1]->label, "nested");
    EXPECT_EQ(probes[1]->type, "Sliced");
    EXPECT_FALSE(probes[1]->enabled());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("unknown key 'label' beside 'fields'"), std::string::npos);
}

// Instantiating the same template twice must give two separate trees under one parent. Each copy's
// reference has to lead to its own Dot, which would fail if targets were resolved once and then
// shared between copies.
TEST_F(TemplateTest, InstantiatesUnderAParent) {
    GameObject* parent = GameObject::Create("Canvas", nullptr, true);
    GameObject* a = Resources::Load<Template>("Prefab/Badge")->Instantiate(parent->transform());
    GameObject* b = Resources::Load<Template>("Prefab/Badge")->Instantiate(parent->transform());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(parent->transform()->childCount(), 2);
    EXPECT_EQ(a->parent(), parent);
    // Each copy refers inside itself.
    EXPECT_EQ(ProbeAt(a, "")->target.Get(), a->transform()->Find("Dot")->gameObject());
    EXPECT_EQ(ProbeAt(b, "")->target.Get(), b->transform()->Find("Dot")->gameObject());
}

// Holder contains two instances of another template. Left has its own name and position, while the
// second falls back to the template's name and gains a child called Extra on top of the template's
// Dot.
TEST_F(TemplateTest, NestedTemplatesAreInstancesWithOverrides) {
    GameObject* root = Resources::Load<Template>("Prefab/Holder")->Instantiate();
    ASSERT_NE(root, nullptr);
    Transform* left = root->transform()->Find("Left");
    Transform* second = root->transform()->Find("Badge");
    ASSERT_NE(left, nullptr);
    ASSERT_NE(second, nullptr);  // named after the template when the node names nothing
    EXPECT_EQ(left->gameObject()->rectTransform()->anchoredPosition(), Vector2(-50, 0));
    EXPECT_EQ(left->gameObject()->rectTransform()->sizeDelta(), Vector2(40, 40));
    EXPECT_NE(second->Find("Extra"), nullptr);
    EXPECT_NE(second->Find("Dot"), nullptr);

    EXPECT_EQ(ProbeAt(root, "Left")->target.Get(), left->Find("Dot")->gameObject());  // inside its instance
    EXPECT_EQ(ProbeAt(root, "")->target.Get(), left->Find("Dot")->gameObject());      // through the instance
    // Six is the whole outer tree: the root, Left with its Dot, and Badge with its Dot and Extra.
    // If nested instances woke as soon as they were built, Left's probe would have counted only
    // itself and Dot, giving 2.
    for (const auto& a : Probe::Awakes()) EXPECT_EQ(a.treeSize, 6) << a.label;
}

// One template packs in many mistakes, and each must be reported by node path without stopping the
// rest. A node that is not an object has no name, so its path ends in '?'.
TEST_F(TemplateTest, ProblemsNameTheTemplateAndNodeWhileTheRestLoads) {
    auto t = Template::Parse("Broken", "Prefab/Broken", R"({
      "name": "Broken",
      "colour": "red",
      "components": [
        {"type": "NoSuchThing", "x": 1},
        {"type": "TestProbe", "label": "kept", "sped": 3, "speed": "fast", "sprite": "UI/none",
         "target": "Missing/Node"},
        {"label": "typeless"}
      ],
      "children": [
        {"name": "Child", "transform": {"position": [1, 2, 3], "spin": 4},
         "components": [{"type": "TestProbe", "label": "child", "counts": [1, "two"]}]},
        {"name": "Flat", "rect": false, "rectTransform": {"sizeDelta": [1, 1]}},
        {"name": "Layered", "layer": "NoLayer"},
        7
      ]})");
    ASSERT_NE(t, nullptr);
    std::vector<std::string> problems;
    // Problems have to reach both the caller's list and the log, so both are collected from the
    // same call.
    LogCapture log;
    GameObject* root = t->Instantiate(nullptr, &problems);
    ASSERT_NE(root, nullptr);

    const char* expected[] = {
        "Template 'Prefab/Broken' node 'Broken': unknown key 'colour'",
        "Template 'Prefab/Broken' node 'Broken': unknown component type 'NoSuchThing'",
        "node 'Broken' component 'TestProbe': field 'speed' should be a number",
        "node 'Broken' component 'TestProbe': unknown field 'sped'",
        "node 'Broken' component 'TestProbe': field 'sprite': asset 'UI/none' not found",
        "node 'Broken' component 'TestProbe': reference 'Missing/Node' not found",
        "node 'Broken': a component has no \"type\"",
        "node 'Broken/Child' transform: unknown field 'spin'",
        "node 'Broken/Child' component 'TestProbe': field 'counts' should be a list of integers",
        "node 'Broken/Flat': has 'rectTransform' but is no UI object",
        "node 'Broken/Layered': 'layer' should be a layer name or 0..31",
        "node 'Broken/?': a node should be an object",
    };
    // Each text may match anywhere in any problem, so the order of reports and the wording around
    // these parts are left open.
    for (const char* text : expected) {
        EXPECT_TRUE(std::any_of(problems.begin(), problems.end(),
                                [&](const std::string& p) { return p.find(text) != std::string::npos; }))
            << "missing: " << text;
        EXPECT_TRUE(log.Contains(text)) << "not logged: " << text;
    }
    // The loop proves that the twelve listed problems are there, and the equal count rules out
    // additional ones, such as a follow-up error caused by the same mistake.
    EXPECT_EQ(problems.size(), std::size(expected));

    // What could load did.
    Probe* kept = ProbeAt(root, "");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->label, "kept");
    // The text "fast" was rejected, so the member keeps its initial value.
    EXPECT_EQ(kept->speed, 0.0f);
    EXPECT_EQ(root->transform()->Find("Child")->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(ProbeAt(root, "Child")->label, "child");
    EXPECT_NE(root->transform()->Find("Flat"), nullptr);
    // Child, Flat and Layered are created despite their faulty keys. The bare 7 produces a problem
    // but no node.
    EXPECT_EQ(root->transform()->childCount(), 3);
}

// The path in the message runs through the outer tree, while the brackets name the template that
// holds the mistake. Outer has no "name" key, so its root takes the name given to Parse, and the
// nested root goes by Slot, giving 'Outer/Slot/Leaf'.
TEST_F(TemplateTest, ProblemsInsideANestedTemplateNameBoth) {
    // The file has to be written before Instantiate, which looks up 'Prefab/Inner' by this path
    // without the folder prefix and the extension.
    Write("Resources/Prefab/Inner.prefab.json",
          R"({"children": [{"name": "Leaf", "components": [{"type": "Nope"}]}]})");
    auto outer = Template::Parse("Outer", "Prefab/Outer",
                                 R"({"children": [{"name": "Slot", "template": "Prefab/Inner"}]})");
    std::vector<std::string> problems;
    outer->Instantiate(nullptr, &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0],
              "Template 'Prefab/Outer' node 'Outer/Slot/Leaf' (in template 'Prefab/Inner'): unknown "
              "component type 'Nope'");
}

// Both kinds of runaway nesting must end in a usable root and exactly one problem, so the report
// comes once where building stops and not again at each level on the way back.
TEST_F(TemplateTest, SelfNestingAndDeepTreesStopWithAProblem) {
    Write("Resources/Prefab/Loop.prefab.json",
          R"({"name": "Loop", "children": [{"template": "Prefab/Loop"}]})");
    std::vector<std::string> problems;
    GameObject* loop = Resources::Load<Template>("Prefab/Loop")->Instantiate(nullptr, &problems);
    ASSERT_NE(loop, nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("contains itself"), std::string::npos);

    std::string deep = R"({"name": "n"})";
    // Each pass wraps the previous text in another node, so the result is a chain of 201 nodes.
    // Parse still accepts it, and the limit is met in Instantiate.
    for (int i = 0; i < 200; ++i) deep = R"({"name": "n", "children": [)" + deep + "]}";
    problems.clear();
    GameObject* top = Template::Parse("Deep", "Deep", deep)->Instantiate(nullptr, &problems);
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("nest deeper"), std::string::npos);

    // Cleared so that the count below belongs to this call alone.
    problems.clear();
    GameObject* missing =
        Template::Parse("M", "M", R"({"children": [{"template": "Prefab/Nope", "name": "Slot"}]})")
            ->Instantiate(nullptr, &problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("template 'Prefab/Nope' not found"), std::string::npos);
    EXPECT_NE(missing->transform()->Find("Slot"), nullptr);  // an empty stand-in keeps the tree's shape
}

// Parse returns null for broken JSON, for valid JSON that is not an object, and for extreme
// nesting. This differs from the deep node chain in the test above, which parses and is cut short
// later.
TEST_F(TemplateTest, TextThatIsNoNodeIsRefused) {
    LogCapture log;
    EXPECT_EQ(Template::Parse("x", "Prefab/x", "{ not json"), nullptr);
    EXPECT_EQ(Template::Parse("x", "Prefab/y", "[]"), nullptr);
    // Nesting that deep would make copying the fields recurse without bound.
    const std::string deep = R"({"components": [{"type": "TestProbe", "label": )" + std::string(100000, '[') +
                             std::string(100000, ']') + "}]}";
    EXPECT_EQ(Template::Parse("x", "Prefab/z", deep), nullptr);
    // The three calls share the name "x", so only the path given as second argument can tell these
    // log lines apart.
    EXPECT_TRUE(log.Contains("Prefab/x"));
    EXPECT_TRUE(log.Contains("Prefab/y"));
    EXPECT_TRUE(log.Contains("Prefab/z' nests deeper"));
}

}  // namespace
}  // namespace engine::test
