/*
 * Checks the transform hierarchy: how local and world positions convert, how parenting, paths,
 * sibling order and activity behave, and how rectangles are placed from anchors. The cases build
 * small trees, change one transform and read the result from it or from a relative, so they also
 * cover values that depend on a parent. Expected numbers are worked out by hand and compared with
 * a small tolerance where they are computed, or exactly where they are copied.
 */
#include <cmath>

#include "engine/core/Core.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// An absolute tolerance. Floats between 1024 and 2048 lie about 0.00012 apart, so results such as
// 1080 must come out exact to pass.
constexpr float kEps = 1e-4f;

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

using TransformTest = test::EngineTest;

TEST_F(TransformTest, WorldPositionComposesParentScaleRotationAndPosition) {
    auto* p = GameObject::Create("p");
    p->transform()->SetLocalPosition({10, 0, 0});
    p->transform()->SetLocalScale({2, 2, 2});
    p->transform()->SetLocalEulerAngles({0, 0, 90});
    auto* c = GameObject::Create("c", p->transform());
    c->transform()->SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then position: (1,0,0) doubles to (2,0,0), turns by 90 degrees to
    // (0,2,0), and shifts to (10,2,0).
    ExpectNear(c->transform()->position(), {10, 2, 0});
    c->transform()->SetPosition({10, 4, 0});
    // The same steps backwards: (10,4,0) less the parent's position is (0,4,0), turned back it is
    // (4,0,0), and halved it is (2,0,0).
    ExpectNear(c->transform()->localPosition(), {2, 0, 0});
    ExpectNear(c->transform()->InverseTransformPoint({10, 4, 0}), {0, 0, 0});
}

TEST_F(TransformTest, CachedMatrixFollowsParentChanges) {
    auto* p = GameObject::Create("p");
    auto* c = GameObject::Create("c", p->transform());
    c->transform()->SetLocalPosition({1, 1, 0});
    // This read comes before the parent moves so that a cached result exists. Without it, the
    // check below couldn't reveal a stale matrix.
    ExpectNear(c->transform()->position(), {1, 1, 0});
    p->transform()->SetLocalPosition({5, 0, 0});
    ExpectNear(c->transform()->position(), {6, 1, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPositionOrLocal) {
    auto* a = GameObject::Create("a");
    a->transform()->SetPosition({3, 3, 0});
    auto* b = GameObject::Create("b");
    b->transform()->SetPosition({1, 1, 0});
    // True keeps the world position, so the local one becomes (1,1) - (3,3) = (-2,-2). The later
    // call passes false, which keeps that local value and lets it become the world position.
    b->transform()->SetParent(a->transform(), true);
    ExpectNear(b->transform()->position(), {1, 1, 0});
    ExpectNear(b->transform()->localPosition(), {-2, -2, 0});
    b->transform()->SetParent(nullptr, false);
    ExpectNear(b->transform()->position(), {-2, -2, 0});
    EXPECT_EQ(b->transform()->parent(), nullptr);
}

TEST_F(TransformTest, SetParentRefusesCycles) {
    LogCapture log;
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->transform());
    // Would make the parent a child of its own child. The call must leave both links as they were,
    // since a loop would have no root to end a walk up the tree.
    a->transform()->SetParent(b->transform());
    EXPECT_EQ(b->transform()->parent(), a->transform());
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_TRUE(log.Contains("descendant"));
}

TEST_F(TransformTest, FindBySlashPathAndSiblingOrder) {
    auto* root = GameObject::Create("Root");
    auto* top = GameObject::Create("Top", root->transform());
    GameObject::Create("Coin", top->transform());
    auto* text = GameObject::Create("UIText", top->transform()->Find("Coin"));
    text->SetActive(false);
    // A search from a transform reaches inactive children, unlike the global one further down.
    EXPECT_EQ(root->transform()->Find("Top/Coin/UIText"), text->transform());
    EXPECT_EQ(root->transform()->Find("Top/Missing"), nullptr);
    EXPECT_EQ(root->transform()->Find(""), root->transform());
    EXPECT_EQ(text->transform()->GetPath(), "Root/Top/Coin/UIText");
    EXPECT_EQ(GameObject::Find("Root/Top/Coin"), top->transform()->Find("Coin")->gameObject());
    EXPECT_EQ(GameObject::Find("Root/Top/Coin/UIText"), nullptr);  // inactive ones aren't found

    // The children are now Top, B, C. Moving C to the front gives C, Top, B, which puts B at index
    // 2. Index 99 is past the end and is clamped to the last place, again 2.
    auto* b = GameObject::Create("B", root->transform());
    auto* c = GameObject::Create("C", root->transform());
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(root->transform()->GetChild(0), c->transform());
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
    b->transform()->SetSiblingIndex(99);
    EXPECT_EQ(b->transform()->GetSiblingIndex(), 2);
}

TEST_F(TransformTest, GetChildOutOfRangeLogsAndReturnsNull) {
    LogCapture log;
    auto* a = GameObject::Create("a");
    EXPECT_EQ(a->transform()->GetChild(0), nullptr);
    EXPECT_EQ(a->transform()->GetChild(-1), nullptr);
    // One error for each bad index, the negative one included.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

TEST_F(TransformTest, ActiveInHierarchyFollowsAncestors) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b", a->transform());
    auto* c = GameObject::Create("c", b->transform());
    a->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    // The object's own flag never changed; it was inactive through its ancestors alone. Detaching
    // it is enough to make it active again.
    c->transform()->SetParent(nullptr);
    EXPECT_TRUE(c->activeInHierarchy());
}

// The expected rect is measured from the element's own pivot, the expected local position from the
// parent's pivot.
struct RectCase {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expectedRect;
    Vector2 expectedLocal;
};

// Size is the anchor span times the parent's size, plus sizeDelta. In the last case the width is 1
// * 1080 - 40 = 1040 and the height 0 * 1920 + 120 = 120.
TEST_F(TransformTest, RectTransformPlacesByAnchorsPivotAndSize) {
    // Parent 1080 x 1920 centred on its pivot.
    const RectCase cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-540, -960, 1080, 1920}, {0, 0}},
        {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {0, -100, 200, 100}, {-520, 930}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 120}, {-520, 0, 1040, 120}, {0, -950}},
    };
    // The third argument asks for a rect transform, which the next line relies on.
    auto* parent = GameObject::Create("Canvas", nullptr, true);
    parent->rectTransform()->SetSizeDelta({1080, 1920});
    for (const auto& k : cases) {
        auto* go = GameObject::Create("r", parent->transform(), true);
        auto* rt = go->rectTransform();
        rt->SetAnchors(k.anchorMin, k.anchorMax);
        rt->SetPivot(k.pivot);
        rt->SetSizeDelta(k.sizeDelta);
        rt->SetAnchoredPosition(k.anchoredPosition);
        // The lower corner is minus pivot times size: in the third case, pivot (0,1) and size 200
        // x 100 give (0,-100).
        Rect r = rt->rect();
        EXPECT_NEAR(r.x, k.expectedRect.x, kEps);
        EXPECT_NEAR(r.y, k.expectedRect.y, kEps);
        EXPECT_NEAR(r.width, k.expectedRect.width, kEps);
        EXPECT_NEAR(r.height, k.expectedRect.height, kEps);
        // Anchor point plus anchored position. In the third case the anchor is the parent's top
        // left corner (-540,960), and adding (20,-30) gives (-520,930).
        EXPECT_NEAR(rt->localPosition().x, k.expectedLocal.x, kEps);
        EXPECT_NEAR(rt->localPosition().y, k.expectedLocal.y, kEps);
    }
}

TEST_F(TransformTest, RectTransformFollowsParentResizeAndOffsets) {
    auto* parent = GameObject::Create("P", nullptr, true);
    parent->rectTransform()->SetSizeDelta({100, 100});
    auto* child = GameObject::Create("C", parent->transform(), true);
    auto* rt = child->rectTransform();
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    // Insets of 10 on each side leave 100 - 20 = 80. When the parent grows to 200 the insets stay,
    // so the width becomes 180.
    rt->SetOffsetMin({10, 10});
    rt->SetOffsetMax({-10, -10});
    EXPECT_NEAR(rt->rect().width, 80, kEps);
    parent->rectTransform()->SetSizeDelta({200, 100});
    EXPECT_NEAR(rt->rect().width, 180, kEps);
    Vector3 corners[4];
    rt->GetWorldCorners(corners);
    // The parent now spans -100 to 100 and -50 to 50, and the insets take 10 off each edge. Corner
    // 0 is the bottom left, corner 2 the top right.
    ExpectNear(corners[0], {-90, -40, 0});
    ExpectNear(corners[2], {90, 40, 0});
    // The anchors still stretch over 200 units, so a width of 50 needs a sizeDelta of -150.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 50);
    EXPECT_NEAR(rt->rect().width, 50, kEps);
    // Setting the local position solves for the anchored position.
    rt->SetLocalPosition({5, 6, 7});
    // The anchored position has two components, so the z of 7 must be kept apart from it.
    ExpectNear(rt->localPosition(), {5, 6, 7});
}

TEST_F(TransformTest, InstantiateCopiesTransformsAndRects) {
    auto* tpl = GameObject::Create("T", nullptr, true);
    tpl->rectTransform()->SetAnchors({0, 1}, {0, 1});
    tpl->rectTransform()->SetSizeDelta({30, 40});
    tpl->rectTransform()->SetAnchoredPosition({7, 8});
    tpl->transform()->SetLocalScale({2, 2, 1});
    tpl->SetTag("Product");
    auto* copy = Instantiate(*tpl);
    // Stops the test before the lines below would dereference a missing rect transform.
    ASSERT_NE(copy->rectTransform(), nullptr);
    // Compared exactly, as copied values go through no arithmetic.
    EXPECT_EQ(copy->rectTransform()->sizeDelta(), (Vector2{30, 40}));
    EXPECT_EQ(copy->rectTransform()->anchoredPosition(), (Vector2{7, 8}));
    EXPECT_EQ(copy->transform()->localScale(), (Vector3{2, 2, 1}));
    EXPECT_EQ(copy->tag(), "Product");
}

}  // namespace
