/*
 * Checks where layout groups put their children and when a layout is computed again. Each test
 * adds a group to a 400 x 1000 panel, creates children under it, and then runs frames so that the
 * layout pass can act on the changes; one test forces the pass directly instead. Placement is read
 * back from world corners and compared in coordinates that start at the panel's top-left corner
 * with y pointing down. Later steps in a test build on the children and sizes left by earlier
 * ones, so their order matters.
 */
#include <vector>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// A child's place inside its parent: x from the parent's left edge, y down from its top edge.
struct Placed {
    float x, y, w, h;
};

// Corner 0 is bottom-left, 1 top-left and 2 top-right. Measuring between corners keeps the result
// independent of the child's pivot and anchors, but world distances match layout units only while
// nothing is scaled or rotated. The child must sit under a RectTransform, as the cast is
// unchecked.
Placed PlaceOf(RectTransform* child) {
    auto* parent = static_cast<RectTransform*>(child->parent());
    Vector3 pc[4], cc[4];
    parent->GetWorldCorners(pc);
    child->GetWorldCorners(cc);
    return {cc[1].x - pc[1].x, pc[1].y - cc[1].y, cc[2].x - cc[1].x, cc[1].y - cc[0].y};
}

void ExpectPlaced(RectTransform* child, Placed want) {
    Placed got = PlaceOf(child);
    EXPECT_NEAR(got.x, want.x, 0.01f) << child->gameObject()->name();
    EXPECT_NEAR(got.y, want.y, 0.01f) << child->gameObject()->name();
    EXPECT_NEAR(got.w, want.w, 0.01f) << child->gameObject()->name();
    EXPECT_NEAR(got.h, want.h, 0.01f) << child->gameObject()->name();
}

class LayoutTest : public test::UiTest {
protected:
    RectTransform* panel = nullptr;
    void SetUp() override {
        UiTest::SetUp();
        panel = MakeRect("Panel", canvasGo->transform(), {0, 0}, {400, 1000});
    }
    // Children are laid out in the order they are created here.
    RectTransform* Child(const std::string& name, Vector2 size) {
        return MakeRect(name, panel, {0, 0}, size);
    }
};

// The padding is left, right, top, bottom, so the width is 400 - 10 - 10 = 380 and A starts at y
// 20. C follows at 20 + 100 + 10 = 130 while B is inactive. Once B takes that place, C moves to
// 130 + 50 + 10 = 190.
TEST_F(LayoutTest, VerticalGroupSkipsInactiveChildrenAndStretchesAcross) {
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({10, 10, 20, 20});
    group->SetSpacing(10);
    group->SetChildControlHeight(false);
    group->SetChildForceExpandHeight(false);
    auto* a = Child("A", {50, 100});
    auto* b = Child("B", {50, 50});
    auto* c = Child("C", {50, 80});
    b->gameObject()->SetActive(false);
    Frames(1);
    ExpectPlaced(a, {10, 20, 380, 100});
    ExpectPlaced(c, {10, 130, 380, 80});

    // Activating B puts it back between A and C.
    b->gameObject()->SetActive(true);
    Frames(1);
    ExpectPlaced(b, {10, 130, 380, 50});
    ExpectPlaced(c, {10, 190, 380, 80});
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibleSize) {
    panel->SetSizeDelta({600, 100});
    auto* group = panel->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // Forced expansion is off so that the flexible widths 1 and 3 alone divide the surplus: 380 /
    // 4 = 95 goes to A and 285 to B, which starts at 195 + 20 = 215.
    group->SetChildForceExpandWidth(false);
    group->SetSpacing(20);
    auto* a = Child("A", {0, 0});
    auto* b = Child("B", {0, 0});
    auto* ea = a->gameObject()->AddComponent<LayoutElement>();
    ea->SetPreferredWidth(100);
    ea->SetFlexibleWidth(1);
    auto* eb = b->gameObject()->AddComponent<LayoutElement>();
    eb->SetPreferredWidth(100);
    eb->SetFlexibleWidth(3);
    Frames(1);
    // 600 - 20 spacing - 200 preferred = 380 surplus: A gets a quarter, B three quarters.
    ExpectPlaced(a, {0, 0, 195, 100});
    ExpectPlaced(b, {215, 0, 385, 100});
}

TEST_F(LayoutTest, IgnoreLayoutTakesAChildOut) {
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildControlHeight(false);
    group->SetChildForceExpandHeight(false);
    auto* a = Child("A", {10, 100});
    auto* b = Child("B", {10, 100});
    b->SetAnchoredPosition({33, 44});
    a->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    a->SetAnchoredPosition({77, 88});
    Frames(1);
    // B takes the first slot as if A did not exist, and the group overwrites the position B was
    // given above.
    ExpectPlaced(b, {0, 0, 400, 100});
    EXPECT_EQ(a->anchoredPosition(), (Vector2{77, 88}));
}

struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int count;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    std::vector<std::pair<float, float>> cells;  // x, y of each child's cell from the top-left
};

// The same grid and children serve all the cases, so changing the properties has to be enough to
// trigger a new layout. In the upper right case the first cell is at x 110, not at the panel's far
// edge: the order is mirrored within the 210-wide block of two columns.
TEST_F(LayoutTest, GridWrapsByWidthOrConstraint) {
    using C = GridLayoutGroup::Constraint;
    using K = GridLayoutGroup::Corner;
    using A = GridLayoutGroup::Axis;
    const std::vector<GridCase> cases = {
        {"flexible wraps after three",
         C::Flexible,
         0,
         K::UpperLeft,
         A::Horizontal,
         {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}}},
        {"two columns",
         C::FixedColumnCount,
         2,
         K::UpperLeft,
         A::Horizontal,
         {{0, 0}, {110, 0}, {0, 110}, {110, 110}, {0, 220}}},
        {"two rows fill columns",
         C::FixedRowCount,
         2,
         K::UpperLeft,
         A::Vertical,
         {{0, 0}, {0, 110}, {110, 0}, {110, 110}, {220, 0}}},
        {"from the upper right",
         C::FixedColumnCount,
         2,
         K::UpperRight,
         A::Horizontal,
         {{110, 0}, {0, 0}, {110, 110}, {0, 110}, {110, 220}}},
    };
    // Three cells take 3 * 100 + 2 * 10 = 320 of the 350 width and a fourth would need 430, so the
    // flexible case wraps after three.
    panel->SetSizeDelta({350, 1000});
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    grid->SetSpacing({10, 10});
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 5; ++i) {
        std::string name = "K";
        name += std::to_string(i);
        kids.push_back(Child(name, {1, 1}));
    }
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        grid->SetConstraint(c.constraint);
        // A count of 0 marks a case without a fixed count.
        if (c.count > 0) grid->SetConstraintCount(c.count);
        grid->SetStartCorner(c.corner);
        grid->SetStartAxis(c.axis);
        Frames(1);
        for (size_t i = 0; i < kids.size(); ++i)
            ExpectPlaced(kids[i], {c.cells[i].first, c.cells[i].second, 100, 100});
    }
}

TEST_F(LayoutTest, ContentSizeFitterGrowsWithItsGroup) {
    panel->SetPivot({0.5f, 1.0f});
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetPadding({0, 0, 5, 5});
    group->SetSpacing(10);
    group->SetChildForceExpandHeight(false);
    auto* fitter = panel->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    auto* a = Child("A", {0, 0});
    a->gameObject()->AddComponent<LayoutElement>()->SetPreferredHeight(100);
    auto* b = Child("B", {0, 0});
    auto* eb = b->gameObject()->AddComponent<LayoutElement>();
    eb->SetPreferredHeight(200);
    Frames(1);
    // The fitter replaces the height of 1000 with the sum of padding, children and spacing: 5 +
    // 100 + 10 + 200 + 5 = 320. B starts below A at 5 + 100 + 10 = 115.
    EXPECT_FLOAT_EQ(panel->rect().height, 320.0f);
    ExpectPlaced(b, {0, 115, 400, 200});

    eb->SetPreferredHeight(50);
    Frames(1);
    EXPECT_FLOAT_EQ(panel->rect().height, 170.0f);

    // A text child sizes the group by its lines.
    auto* t = Child("T", {0, 0})->gameObject()->AddComponent<Text>();
    t->SetFont(font);
    t->SetFontSize(40);
    t->SetText("one\ntwo");
    Frames(1);
    // The new child adds one spacing of 10 and two text lines. A line is 25 high at size 20, so at
    // size 40 each takes 50.
    EXPECT_FLOAT_EQ(panel->rect().height, 170.0f + 10.0f + 100.0f);
}

TEST_F(LayoutTest, RebuildsOnlyWhenSomethingChanged) {
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildControlHeight(false);
    group->SetChildForceExpandHeight(false);
    auto* a = Child("A", {10, 100});
    auto* b = Child("B", {10, 100});
    Frames(1);
    // The counter is shared by all layouts, so the test compares it with this starting value and
    // not with a fixed number.
    int rebuilds = LayoutRebuilder::rebuildCount();
    Frames(5);
    EXPECT_EQ(LayoutRebuilder::rebuildCount(), rebuilds);

    // A child with no component of its own: its size change is still seen.
    a->SetSizeDelta({10, 300});
    Frames(1);
    EXPECT_GT(LayoutRebuilder::rebuildCount(), rebuilds);
    ExpectPlaced(b, {0, 300, 400, 100});

    // A child created under the group joins it.
    auto* c = Child("C", {10, 50});
    Frames(1);
    ExpectPlaced(c, {0, 400, 400, 50});

    // A destroyed child leaves a gap that closes.
    Destroy(a->gameObject());
    // Two frames pass, so the test does not demand that the gap close within the frame of the
    // destruction.
    Frames(2);
    ExpectPlaced(b, {0, 0, 400, 100});
}

TEST_F(LayoutTest, ForceRebuildPlacesAtOnce) {
    auto* group = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandHeight(false);
    group->SetChildControlHeight(false);
    Child("A", {10, 100});
    auto* b = Child("B", {10, 100});
    // No frame runs in this test, so the placement has to come from this call.
    LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
    ExpectPlaced(b, {0, 100, 400, 100});
}

}  // namespace
