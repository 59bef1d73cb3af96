// Utils: look-up by path and the UI hit tests.
#include <gtest/gtest.h>

#include "CommonFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiFixture.h"
#include "src/Common/Utils.h"

namespace {

using Common::Utils;
using engine::GameObject;

// Builds Window/Root/Top/Coin with a Camera on Coin. Top is switched off last, so the tests search
// through an inactive object to one that is inactive because of it.
class UtilsFindTest : public common_test::CommonTest {
protected:
    void SetUp() override {
        CommonTest::SetUp();
        root = GameObject::Create("Window");
        auto* top = GameObject::Create("Top", GameObject::Create("Root", root->transform())->transform());
        coin = GameObject::Create("Coin", top->transform());
        coin->AddComponent<engine::Camera>();
        top->SetActive(false);
    }
    GameObject* root = nullptr;
    GameObject* coin = nullptr;
};

TEST_F(UtilsFindTest, FindsDescendantsByPathInactiveOnesIncluded) {
    engine::LogCapture log;
    EXPECT_EQ(Utils::Find(root, "Root/Top/Coin"), coin);
    EXPECT_EQ(Utils::Find(root->transform(), "Root/Top/Coin"), coin);
    EXPECT_EQ(Utils::Find<engine::Camera>(root, "Root/Top/Coin"), coin->GetComponent<engine::Camera>());
    EXPECT_EQ(Utils::Find<engine::Camera>(root->transform(), "Root/Top/Coin"),
              coin->GetComponent<engine::Camera>());
    // An empty path names the starting object itself.
    EXPECT_EQ(Utils::Find(root, ""), root);
    // The object exists and only the component is absent, so the result is null without an error;
    // the count below confirms that it stays silent.
    EXPECT_EQ(Utils::Find<engine::AudioSource>(root, "Root/Top/Coin"), nullptr) << "no such component";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(UtilsFindTest, APathThatNamesNothingIsLoggedAndGivesNothing) {
    struct Case {
        const GameObject* object;
        const char* path;
    };
    // In turn: a missing last name, a path that skips the direct child Root, a path that goes on
    // below Coin, and no starting object at all.
    const Case cases[] = {
        {root, "Root/Top/Gem"}, {root, "Top/Coin"}, {root, "Root/Top/Coin/Deeper"}, {nullptr, "Root"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        engine::LogCapture log;
        EXPECT_EQ(Utils::Find(c.object, c.path), nullptr);
        EXPECT_EQ(Utils::Find<engine::Camera>(c.object, c.path), nullptr);
        EXPECT_TRUE(log.Contains(c.path));
        // The plain and the typed look-up each log once, which makes two errors per case.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    }
    // The cast picks the Transform overload, since a bare nullptr would not say which one is
    // meant.
    EXPECT_EQ(Utils::Find(static_cast<const engine::Transform*>(nullptr), "Root"), nullptr);
}

// Back spans -200 to 200 on both axes. Front is centred at x = 100 and spans 0 to 200, so x = 150
// meets both images and x = -150 only Back.
class UtilsHitTest : public test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        back = MakeImage("Back", nullptr, {0, 0}, {400, 400});
        front = MakeImage("Front", nullptr, {100, 0}, {200, 200});
        front->gameObject()->SetTag("Joystick");
        // The images need a frame and a UI update behind them before they are hit-tested.
        Frames(1);
        engine::UiSystem::PerformUpdate();
    }
    // Turns hits into names in the order received, so front-to-back order is part of the
    // comparison.
    static std::vector<std::string> Names(const std::vector<GameObject*>& hits) {
        std::vector<std::string> names;
        for (auto* go : hits) names.push_back(go->name());
        return names;
    }
    engine::Image* back = nullptr;
    engine::Image* front = nullptr;
};

TEST_F(UtilsHitTest, HitsFrontFirstAndFilteredByTag) {
    const engine::Vector2 both = ScreenOf({150, 0});
    const engine::Vector2 backOnly = ScreenOf({-150, 0});
    const engine::Vector2 none = ScreenOf({450, 700});
    EXPECT_EQ(Names(Utils::UIHitsAt(both)), (std::vector<std::string>{"Front", "Back"}));
    EXPECT_EQ(Names(Utils::UIHitsWithTag(both, "Joystick")), std::vector<std::string>{"Front"});
    EXPECT_TRUE(Utils::UIHitsWithTag(backOnly, "Joystick").empty());
    EXPECT_TRUE(Utils::IsPointerOverUI(backOnly));
    EXPECT_FALSE(Utils::IsPointerOverUI(none));
    EXPECT_TRUE(Utils::UIHitsAt(none).empty());

    // Clearing the flag takes effect on the next query, with no frame in between.
    front->SetRaycastTarget(false);
    EXPECT_EQ(Names(Utils::UIHitsAt(both)), std::vector<std::string>{"Back"});
}

TEST_F(UtilsHitTest, WithoutAnEventSystemNothingIsHit) {
    // Immediate destruction matters here: the queries follow in the same frame, while both images
    // still exist.
    engine::DestroyImmediate(eventSystem->gameObject());
    EXPECT_FALSE(Utils::IsPointerOverUI(ScreenOf({0, 0})));
    EXPECT_TRUE(Utils::UIHitsAt(ScreenOf({0, 0})).empty());
}

}  // namespace
