// The line-drawn vine on hierarchies built here: its growing pace, leaves and branches that wait
// for the tip, and the retraction that ends with the effect object.

#include "src/App/Game/Fx_Card_Vine.h"

#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/render/LineRenderer.h"
#include "src/Common/CommonFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using Game::Fx_Card_Vine_Old;

// The component sits on the effect object, the line on its child "Vine", and the markers below
// that give the path. The raw pointers are valid while the effect lives; tests that expect its
// removal watch it through a Handle.
class FxCardVineTest : public common_test::CommonTest {
protected:
    // Effect / Vine (line) / markers at the given x along y = 0.
    void Build(const std::vector<float>& xs) {
        effect = GameObject::Create("Fx_Card_Vine");
        vine = effect->AddComponent<Fx_Card_Vine_Old>();
        vineObj = GameObject::Create("Vine", effect->transform());
        line = vineObj->AddComponent<engine::LineRenderer>();
        // Width, colours and corner count are set to recognisable values, because a branch takes
        // them over from this line and is checked against them later.
        line->SetWidthMultiplier(0.1f);
        line->SetStartColor({0.2f, 0.6f, 0.2f, 0.5f});
        line->SetEndColor({0.3f, 0.8f, 0.3f, 0.4f});
        line->SetNumCornerVertices(3);
        for (size_t i = 0; i < xs.size(); ++i) {
            auto* m = GameObject::Create("M" + std::to_string(i), vineObj->transform());
            m->transform()->SetPosition({xs[i], 0.0f, 0.0f});
            markers.push_back(m);
        }
    }
    GameObject* Child(GameObject* parent, const std::string& name, Vector3 at) {
        auto* go = GameObject::Create(name, parent->transform());
        // The position is set after parenting and is a world position: a leaf given x = 1.0 under
        // a marker at x = 1.0 stays at 1.0 rather than moving to 2.0.
        go->transform()->SetPosition(at);
        return go;
    }
    [[nodiscard]] Vector3 Tip() const {
        return line->positionCount() > 0 ? line->GetPosition(line->positionCount() - 1) : Vector3{};
    }
    static void Seconds(double s) { engine::Engine::Instance().RunSeconds(s); }

    GameObject* effect = nullptr;
    GameObject* vineObj = nullptr;
    Fx_Card_Vine_Old* vine = nullptr;
    engine::LineRenderer* line = nullptr;
    std::vector<GameObject*> markers;
};

TEST_F(FxCardVineTest, StraightVineOfOnePointEightUnitsGrowsInFourAndAHalfSeconds) {
    Build({0.0f, 1.8f});
    Frames(1);
    vine->Play();
    ASSERT_GE(line->positionCount(), 1);
    EXPECT_EQ(line->GetPosition(0),
              (Vector3{0.0f, 0.0f, Fx_Card_Vine_Old::kRootZ + Fx_Card_Vine_Old::kLevelStep}));
    // Step frame by frame: the tip keeps to 0.4 units per second, never ahead by more than one
    // snap onto a point of the resampled path (under 0.005), and ends on the last marker.
    float grownAt = -1.0f;
    for (int frame = 0; frame < 6 * 60 && grownAt < 0.0f; ++frame) {
        Frames(1);
        ASSERT_NEAR(Tip().y, 0.0f, 1e-4f);
        ASSERT_LE(Tip().x, Fx_Card_Vine_Old::kGrowSpeed * vine->GetRealTime() + 0.006f);
        if (Tip().x >= 1.8f - 1e-4f) grownAt = vine->GetRealTime();
    }
    EXPECT_NEAR(grownAt, 4.5f, 1.5f / 60.0f);  // within a frame or so
    const int done = line->positionCount();
    Seconds(1.0);
    EXPECT_EQ(line->positionCount(), done);
    EXPECT_NEAR(Tip().x, 1.8f, 1e-4f);
}

TEST_F(FxCardVineTest, LeafPopsAndBranchSproutsWhenTheTipPassesTheirMarker) {
    Build({0.0f, 1.0f, 2.0f, 3.0f});
    // A marker's children decide what grows there. "Leaf" pops up at marker 1, while "B0" and "B1"
    // are the path of a branch that leaves marker 2.
    GameObject* leaf = Child(markers[1], "Leaf", {1.0f, 0.2f, 0.0f});
    Child(markers[2], "B0", {2.0f, 0.6f, 0.0f});
    Child(markers[2], "B1", {2.1f, 1.2f, 0.0f});
    Frames(1);
    vine->Play();
    // Play hides the leaf by scaling it to zero at once. The retraction list starts with one group
    // holding one record, that of the main line.
    EXPECT_EQ(leaf->transform()->localScale(), Vector3::zero());
    ASSERT_EQ(vine->vineBacks.size(), 1u);
    EXPECT_EQ(vine->vineBacks[0].size(), 1u);

    Seconds(2.3);  // tip near x = 0.92: not there yet
    EXPECT_EQ(leaf->transform()->localScale(), Vector3::zero());
    // After 2.9 seconds the tip is near 2.9 x 0.4 = 1.16, beyond the marker at 1.0. The leaf is
    // noted in the main line's existing record, so the group does not grow for it.
    Seconds(0.6);  // passed
    EXPECT_GT(leaf->transform()->localScale().y, 0.5f);
    EXPECT_NEAR(leaf->transform()->position().x, 1.0f, 0.05f);
    EXPECT_EQ(vine->vineBacks[0][0].leafTr.Get(), leaf->transform());
    Seconds(0.6);
    EXPECT_EQ(leaf->transform()->localScale(), Vector3::one());

    // At 3.5 seconds the tip is near 1.4, so marker 2 has no line yet. The renderer is added when
    // the tip gets there, and the branch then joins the group as a second record.
    EXPECT_EQ(markers[2]->GetComponent<engine::LineRenderer>(), nullptr);
    Seconds(2.6);  // tip past x = 2
    auto* branch = markers[2]->GetComponent<engine::LineRenderer>();
    ASSERT_NE(branch, nullptr);
    ASSERT_EQ(vine->vineBacks[0].size(), 2u);
    EXPECT_EQ(vine->vineBacks[0][1].line.Get(), branch);
    // Width is the parent's 0.1 scaled by the branch factor. The colours are copied as well, but
    // their alpha of 0.5 and 0.4 is raised to 1.
    EXPECT_FLOAT_EQ(branch->widthMultiplier(), 0.1f * Fx_Card_Vine_Old::kBranchWidth);
    EXPECT_FLOAT_EQ(branch->startColor().a, 1.0f);
    EXPECT_FLOAT_EQ(branch->endColor().a, 1.0f);
    EXPECT_FLOAT_EQ(branch->startColor().g, 0.6f);
    EXPECT_EQ(branch->numCornerVertices(), 3);
    ASSERT_GE(branch->positionCount(), 1);
    EXPECT_NEAR(branch->GetPosition(0).x, 2.0f, 0.05f);
    EXPECT_FLOAT_EQ(branch->GetPosition(0).z, line->GetPosition(0).z);  // starts at the parent's tip
    Seconds(4.0);
    // The branch ends on its last marker, B1, at y = 1.2. Its depth runs from the parent's level
    // at the first point to its own level, two steps above the root, at the last.
    EXPECT_NEAR(branch->GetPosition(branch->positionCount() - 1).y, 1.2f, 1e-3f);
    EXPECT_FLOAT_EQ(branch->GetPosition(branch->positionCount() - 1).z,
                    Fx_Card_Vine_Old::kRootZ + 2 * Fx_Card_Vine_Old::kLevelStep);
}

TEST_F(FxCardVineTest, PlayAgainStartsOver) {
    Build({0.0f, 1.0f});
    Frames(1);
    vine->Play();
    Seconds(1.0);
    // The second Play throws away the line grown in the first second, the old record and the
    // elapsed time. Without that, the vine would retract two main lines later.
    vine->Play();
    EXPECT_LE(line->positionCount(), 2);  // the first point is reached at once
    EXPECT_EQ(vine->vineBacks.size(), 1u);
    EXPECT_EQ(vine->vineBacks[0].size(), 1u);
    EXPECT_FLOAT_EQ(vine->GetRealTime(), 0.0f);
}

TEST_F(FxCardVineTest, BackWithNothingGrownRemovesTheEffect) {
    Build({0.0f, 1.0f});
    // The handle turns false once the object is destroyed, whereas the raw pointer would dangle.
    engine::Handle<GameObject> alive(effect);
    Frames(1);
    vine->Back();
    Frames(1);
    EXPECT_FALSE(alive);
}

TEST_F(FxCardVineTest, BackRightAfterPlayRetractsTheStartedLineAndEnds) {
    Build({0.0f, 1.0f});
    engine::Handle<GameObject> alive(effect);
    Frames(1);
    vine->Play();
    Frames(1);
    vine->Back();
    // Back takes the records over at once, so the list is empty before a frame has run. endCount
    // is 1 here, with one line to retract, and the effect object goes within the next three
    // frames.
    EXPECT_TRUE(vine->vineBacks.empty());
    EXPECT_EQ(vine->endCount, 1);
    Frames(3);
    EXPECT_FALSE(alive);
}

TEST_F(FxCardVineTest, BackRetractsTheNewestLineFirst) {
    Build({0.0f, 1.0f, 2.0f});
    Child(markers[1], "B0", {1.0f, 0.6f, 0.0f});
    Child(markers[1], "B1", {1.0f, 1.2f, 0.0f});
    engine::Handle<GameObject> alive(effect);
    Frames(1);
    vine->Play();
    Seconds(4.0);  // the main line ends at x = 2; the branch started at about 2.6 s
    auto* branch = markers[1]->GetComponent<engine::LineRenderer>();
    ASSERT_NE(branch, nullptr);
    Seconds(2.0);
    // Both point counts are taken before Back, since they are the measure for which line has
    // become shorter.
    const int mainCount = line->positionCount(), branchCount = branch->positionCount();
    vine->Back();
    Seconds(1.0);
    ASSERT_TRUE(alive);
    // One second into the retraction just the branch has lost points. The main line waits, as it
    // would otherwise pull back from under a branch still attached to it.
    EXPECT_LT(branch->positionCount(), branchCount);
    EXPECT_EQ(line->positionCount(), mainCount);
    Seconds(2.0);  // the main line began about 2.6 s before the branch
    EXPECT_FALSE(alive);
}

}  // namespace
