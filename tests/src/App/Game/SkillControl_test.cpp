#include "src/App/Game/SkillControl.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/animation/RegisterAnimation.h"
#include "engine/core/Core.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "src/App/Game/CardItem.h"
#include "src/App/Game/FxControl.h"
#include "src/App/Game/Fx_Card_Skill.h"
#include "src/App/Game/GameControl.h"
#include "src/App/Game/GameScene.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/RegisterApp.h"
#include "src/App/ShellFixture.h"
#include "support/ShippedData.h"

namespace {

using Game::CardItem;
using Game::GameControl;
using Game::MyCardSpecialType;
using Game::SkillControl;

// Table cards by kind (file vocabulary: 3 vine, 6 lock, 7 key), all uncovered, side by side.
std::string Table(const std::vector<int>& storedKinds, const std::string& stock) {
    std::string cards;
    int x = -4000;
    for (size_t i = 0; i < storedKinds.size(); ++i, x += 1300) {
        if (i) cards += ",";
        // Ranks 3 and up, so the first stock card (an ace) plays none of them.
        cards += R"({"cardTypeData": {"cardType": )" + std::to_string(3 + static_cast<int>(i)) +
                 R"(, "cardSpecialType": )" + std::to_string(storedKinds[i]) + R"(}, "pos_x": )" +
                 std::to_string(x) + R"(, "pos_y": 2000, "pos_z": 0, "upCards": [], "downCards": []})";
    }
    return R"({"showCards": [)" + cards + R"(], "bottomCards": [)" + stock + "]}";
}

// A face-up lock, and its key under a plain Three that the first stock card (a Two) takes.
constexpr const char* kLockedKey = R"({"showCards": [
  {"cardTypeData": {"cardType": 5, "cardSpecialType": 6}, "pos_x": -3000, "pos_y": 2000, "pos_z": 0, "upCards": [], "downCards": []},
  {"cardTypeData": {"cardType": 5, "cardSpecialType": 7}, "pos_x": 1000, "pos_y": 2000, "pos_z": 700, "upCards": [2], "downCards": []},
  {"cardTypeData": {"cardType": 3}, "pos_x": 1000, "pos_y": 2300, "pos_z": 0, "upCards": [], "downCards": [1]}
], "bottomCards": [{"cardType": 2}, {"cardType": 9}]})";

constexpr const char* kPlainStock = R"({"cardType": 1}, {"cardType": 1}, {"cardType": 1})";

// The table with the shipped effect templates when the asset build has run (COVE_DATA), else
// without them.
class SkillTest : public shell_test::ShellTest {
protected:
    void SetUp() override {
        shell_test::ShellTest::SetUp();
        engine::RegisterRenderComponents();
        engine::RegisterAnimationComponents();
        App::RegisterAppComponents();
        hasFx = CopyShipped(
            {"Prefab/Fx", "Prefab/Mat", "Img/CardFx", "Img/CardTex", "Img/CardNum", "Img/CardColor"});
        engine::SceneManager::RegisterScene("Elsewhere", [](engine::Scene&) {});
    }

    /// Deals `level` and waits for the deal to end.
    /// A second deal in one test takes another level number: the level manager keeps the last one.
    void Deal(const std::string& level, int number = 1) {
        WriteScrambled("Level/VelkLevel/Encrypt/Level_" + std::to_string(number) + ".txt", level);
        App::GamePrefs::Instance().SetCurLevel(number);
        Game::BuildGameScene();
        engine::Engine::Instance().RunSeconds(1.2);
        control = GameControl::Instance();
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsStart());
    }

    bool CopyShipped(std::initializer_list<const char*> folders) {
        const char* data = std::getenv("COVE_DATA");
        if (!data) return false;
        const std::filesystem::path from = std::filesystem::path(data) / "Resources";
        for (const char* folder : folders) {
            if (!std::filesystem::exists(from / folder)) return false;
            std::filesystem::create_directories(root_ / folder);
            std::filesystem::copy(
                from / folder, root_ / folder,
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        }
        engine::Resources::ClearCache();
        return true;
    }

    /// A booster card dealt at the centre, as the level-start window would deal it.
    CardItem* Booster(MyCardSpecialType kind) {
        auto* go = CardItem::MakeCardObject("Booster", control->transform());
        go->SetActive(true);
        auto* card = go->GetComponent<CardItem>();
        card->InitProps({5, -2.9f, 0}, Game::CardNumType::Random, Game::CardColor::Spade, kind);
        return card;
    }

    CardItem* ByKind(MyCardSpecialType kind) const {
        for (auto& c : control->CardItems())
            if (c && c->GetMyCardSpecialType() == kind) return c.Get();
        return nullptr;
    }

    int Scores() const { return events.Count(App::GameModelEvent::RefreshGameScore); }

    static void Seconds(double s) { engine::Engine::Instance().RunSeconds(s); }

    bool hasFx = false;
    GameControl* control = nullptr;
};

TEST_F(SkillTest, ClearThreeCutsThreeRandomPlainCardsAndPaysEach) {
    Deal(Table({0, 0, 0, 0, 0}, kPlainStock));
    const int before = Scores();
    std::vector<engine::Handle<CardItem>> table(control->CardItems().begin(), control->CardItems().end());
    SkillControl::Instance().StartFlipSkill(Booster(MyCardSpecialType::Clear_3));
    EXPECT_TRUE(control->IsSkill());
    EXPECT_FALSE(control->CanMove());
    Seconds(0.8);
    // Picked at once, cut one after another.
    EXPECT_EQ(control->CardItems().size(), 2u);
    Seconds(1.5);
    EXPECT_EQ(Scores() - before, 3);
    EXPECT_FALSE(control->IsSkill());
    int gone = 0;
    for (const auto& c : table) gone += c ? 0 : 1;
    EXPECT_EQ(gone, 3);
}

TEST_F(SkillTest, ClearThreeLeavesLocksAndKeys) {
    Deal(Table({0, 6, 0}, kPlainStock));  // a face-up lock without its key
    SkillControl::Instance().StartFlipSkill(Booster(MyCardSpecialType::Clear_3));
    Seconds(2.0);
    ASSERT_EQ(control->CardItems().size(), 1u);
    EXPECT_EQ(control->CardItems()[0]->GetMyCardSpecialType(), MyCardSpecialType::Lock);
}

TEST_F(SkillTest, ClearThreeCopiesAreCutHalvesThatFade) {
    if (!hasFx) COVE_NEEDS_SHIPPED_DATA("needs the shipped effect templates (COVE_DATA)");
    Deal(Table({3}, kPlainStock));  // a vine card: the vine is cut with it
    SkillControl::Instance().StartFlipSkill(Booster(MyCardSpecialType::Clear_3));
    Seconds(0.7);  // 0.42 to the centre, 0.2 before the cut
    engine::GameObject* fx = nullptr;
    for (auto* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
        if (root->name() == "Fx_Card_Clear_3") fx = root;
    ASSERT_NE(fx, nullptr);
    auto body = [&](const char* half) {
        auto* t = fx->transform()->Find(std::string("Cards/") + half);
        EXPECT_NE(t, nullptr);
        auto* b = t && t->childCount() ? t->GetChild(0)->Find("Rot/Card/M_Card/Body") : nullptr;
        EXPECT_NE(b, nullptr);
        return b ? b->gameObject()->GetComponent<engine::Renderer>()->sharedMaterial() : nullptr;
    };
    auto m1 = body("P1");
    auto m2 = body("P2");
    ASSERT_TRUE(m1 && m2);
    EXPECT_EQ(m1->shader, engine::shaders::kClip);
    EXPECT_NEAR(std::abs(m1->GetFloat("_ClipRateY")), SkillControl::kClipRate, 1e-6);
    EXPECT_EQ(m1->GetFloat("_ClipRateY"), m2->GetFloat("_ClipRateY"));
    EXPECT_EQ(m1->GetFloat("_ClipOverturn"), 0.0f);
    EXPECT_EQ(m2->GetFloat("_ClipOverturn"), 1.0f);
    EXPECT_NE(m1, m2);
    ASSERT_NE(m1->mainTexture, nullptr);
    auto vine = [&](const char* half) {
        auto* t = fx->transform()->Find(std::string("Cards/") + half);
        auto* overlay = t->GetChild(0)->Find("Rot/Card/Fx_Card_Vine");
        EXPECT_NE(overlay, nullptr);
        auto* skill = overlay ? Game::Fx_Card_Skill::Of(overlay->gameObject()) : nullptr;
        // The grown vine is copied as it stands, not started over.
        auto* img = overlay ? overlay->Find("Img") : nullptr;
        EXPECT_TRUE(img && img->localScale().x > 0.9f) << half;
        return skill ? skill->mat() : nullptr;
    };
    auto v1 = vine("P1");
    auto v2 = vine("P2");
    ASSERT_TRUE(v1 && v2);
    EXPECT_EQ(v1->shader, engine::shaders::kClip);
    EXPECT_EQ(v2->GetFloat("_ClipOverturn"), 1.0f);
    EXPECT_EQ(v1->GetFloat("_ClipRateY"), m1->GetFloat("_ClipRateY"));
    Seconds(1.2);
    EXPECT_NEAR(m1->color.a, 0.0f, 1e-4);
    EXPECT_NEAR(v2->color.a, 0.0f, 1e-4);
}

TEST_F(SkillTest, TornadoTakesEveryUncoveredCardButLocksAndKeys) {
    Deal(Table({0, 6, 0, 3}, kPlainStock));
    const int before = Scores();
    SkillControl::Instance().StartFlipSkill(Booster(MyCardSpecialType::Tornado));
    Seconds(1.2);
    ASSERT_EQ(control->CardItems().size(), 1u);
    EXPECT_EQ(control->CardItems()[0]->GetMyCardSpecialType(), MyCardSpecialType::Lock);
    EXPECT_EQ(Scores() - before, 3);
    Seconds(1.5);
    EXPECT_FALSE(control->IsSkill());
}

TEST_F(SkillTest, TornadoWithOnlyLocksAndKeysRemovesNothing) {
    Deal(Table({6, 6}, kPlainStock));
    SkillControl::Instance().StartFlipSkill(Booster(MyCardSpecialType::Tornado));
    Seconds(3.0);
    EXPECT_EQ(control->CardItems().size(), 2u);
    EXPECT_FALSE(control->IsSkill());
    EXPECT_TRUE(control->CanMove());
}

TEST_F(SkillTest, ClearedVinePaysAgainWhenPlayed) {
    Deal(Table({3}, R"({"cardType": 4}, {"cardType": 2})"));  // a vine Three; the stock turns Two first
    CardItem* vine = ByKind(MyCardSpecialType::Vine);
    ASSERT_NE(vine, nullptr);
    EXPECT_EQ(vine->SkillObj() != nullptr, hasFx);
    engine::Handle<CardItem> thrown = control->GetUsedCard();
    const int before = Scores();
    control->ClickCard(vine);
    EXPECT_FALSE(vine->IsSkill());
    EXPECT_EQ(control->CardItems().size(), 1u);      // the vine card stays on the table
    EXPECT_EQ(control->UsedCardItems().size(), 1u);  // the empty pile turned the next stock card
    Seconds(2.0);
    EXPECT_FALSE(thrown);
    EXPECT_EQ(Scores() - before, 1);  // the throw paid once it passed the vine
    ASSERT_TRUE(control->PD_IsAdjacent(vine));
    control->ClickCard(vine);
    EXPECT_TRUE(control->CardItems().empty());
    EXPECT_EQ(Scores() - before, 2);
    Seconds(5.0);  // the thrown card's spin would run 6 s: it dies with the card
}

TEST_F(SkillTest, LockAndKeyOpenTogetherAndLeaveFadingCopies) {
    if (!hasFx) COVE_NEEDS_SHIPPED_DATA("needs the shipped effect templates (COVE_DATA)");
    Deal(kLockedKey);
    CardItem* lock = ByKind(MyCardSpecialType::Lock);
    CardItem* key = ByKind(MyCardSpecialType::Key);
    ASSERT_TRUE(lock && key);
    control->ClickCard(control->CardItems()[2].Get());  // uncovers the key
    Seconds(0.3);
    EXPECT_EQ(control->CardItems().size(), 2u);
    Seconds(0.2);  // the check pairs them 0.4 s after the key turned up
    EXPECT_TRUE(control->CardItems().empty());
    ASSERT_NE(key->SkillObj(), nullptr);
    EXPECT_EQ(key->SkillObj()->transform()->parent(), control->transform());
    Seconds(0.6);  // the key has reached the lock
    EXPECT_FALSE(lock->gameObject()->activeSelf());
    EXPECT_FALSE(key->gameObject()->activeSelf());
    int copies = 0;
    for (auto* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects())
        // Picture copies sinking from the table row (the stock's copies rise from below it).
        if (!root->GetComponent<CardItem>() && root->transform()->Find("Rot/Card") &&
            root->transform()->position().y > 0.5f)
            ++copies;
    EXPECT_EQ(copies, 2);
}

TEST_F(SkillTest, AMissingOverlayStillHidesThePair) {
    RemoveResource("Prefab/Fx/Fx_Card_Key.prefab.json");
    Deal(kLockedKey);
    CardItem* lock = ByKind(MyCardSpecialType::Lock);
    CardItem* key = ByKind(MyCardSpecialType::Key);
    ASSERT_TRUE(lock && key);
    EXPECT_EQ(key->SkillObj(), nullptr);
    control->ClickCard(control->CardItems()[2].Get());
    Seconds(0.6);
    EXPECT_TRUE(control->CardItems().empty());
    EXPECT_FALSE(lock->gameObject()->activeSelf());
    EXPECT_FALSE(key->gameObject()->activeSelf());
}

// A vine, lock or key in a stock (only a foreign level file holds one) shows the start of a
// booster and then fades out: nothing is left in front of the table to catch its taps.
TEST_F(SkillTest, SpecialStockCardsShowTheBoosterStartThenFadeAway) {
    Deal(R"({"showCards": [
      {"cardTypeData": {"cardType": 2}, "pos_x": 0, "pos_y": 0, "pos_z": 0, "upCards": [], "downCards": []}
    ], "bottomCards": [{"cardType": 1}, {"cardType": 1, "myCardSpecialType": 4},
                       {"cardType": 1, "myCardSpecialType": 5}, {"cardType": 1, "myCardSpecialType": 6}]})");
    for (auto kind : {MyCardSpecialType::Vine, MyCardSpecialType::Lock, MyCardSpecialType::Key}) {
        SCOPED_TRACE(Game::MemberName(kind));
        CardItem* card = control->BottomCardItems().back().Get();
        ASSERT_EQ(card->GetMyCardSpecialType(), kind);
        const engine::Handle<CardItem> handle = card;
        const size_t pile = control->UsedCardItems().size();
        control->StartFlip();
        EXPECT_TRUE(control->IsSkill());
        Seconds(0.4);
        EXPECT_TRUE(card->gameObject()->activeSelf());
        EXPECT_NEAR(card->transform()->localScale().x, 1.4f, 1e-3);
        Seconds(0.2);
        EXPECT_FALSE(control->IsSkill());
        EXPECT_EQ(control->UsedCardItems().size(), pile);
        const auto p = card->transform()->position();
        EXPECT_NEAR(p.x, 0.0f, 1e-3);
        EXPECT_NEAR(p.y, 0.0f, 1e-3);
        EXPECT_NEAR(p.z, -2.0f, 1e-3);
        ASSERT_TRUE(handle);  // hidden, not destroyed
        EXPECT_FALSE(card->gameObject()->activeSelf());
    }
    Seconds(1.0);
    // The Two under the booster spot takes the tap and plays onto the Ace.
    ASSERT_EQ(control->CardItems().size(), 1u);
    const auto s =
        engine::Camera::main()->WorldToScreenPoint(control->CardItems()[0]->transform()->position());
    control->TapAt({s.x, s.y});
    EXPECT_TRUE(control->CardItems().empty());
}

TEST_F(SkillTest, TheWinLeavesFadingCopiesOfTheStock) {
    Deal(Table({0}, R"({"cardType": 2}, {"cardType": 9}, {"cardType": 9})"));  // a Three onto the Two
    const std::vector<engine::Handle<CardItem>> stock(control->BottomCardItems().begin(),
                                                      control->BottomCardItems().end());
    ASSERT_EQ(stock.size(), 2u);
    control->ClickCard(control->CardItems()[0].Get());
    ASSERT_TRUE(control->IsGameOver());
    Seconds(1.3);
    for (const auto& card : stock) {
        ASSERT_TRUE(card);
        EXPECT_FALSE(card->gameObject()->activeSelf());
    }
    int faded = 0;
    for (auto* root : engine::SceneManager::GetActiveScene()->GetRootGameObjects()) {
        if (root->GetComponent<CardItem>()) continue;
        auto* back = root->transform()->Find("Rot/Card/M_Card/Back");
        if (!back) continue;
        // Face down, so the back is what fades.
        EXPECT_NEAR(back->gameObject()->GetComponent<engine::Renderer>()->sharedMaterial()->color.a, 0.0f,
                    1e-4);
        ++faded;
    }
    EXPECT_EQ(faded, 2);
}

// Effect sequences run on the shared host, which outlives the game scene: leaving the scene in
// the middle of any of them must end it quietly (the sanitizers watch for freed objects).
TEST_F(SkillTest, LeavingTheSceneMidEffectEndsItQuietly) {
    struct Case {
        const char* name;
        double after;
    } cases[] = {
        {"clear-three", 0.75}, {"tornado", 0.7}, {"vine", 0.5}, {"lock and key", 0.7}, {"win", 0.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string what = c.name;
        if (what == "lock and key")
            Deal(kLockedKey, 2);
        else
            Deal(Table({0, 3, 6, 7, 0}, R"({"cardType": 2}, {"cardType": 7})"));
        if (what == "clear-three")
            SkillControl::Instance().StartFlipSkill(Booster(MyCardSpecialType::Clear_3));
        if (what == "tornado") SkillControl::Instance().StartFlipSkill(Booster(MyCardSpecialType::Tornado));
        if (what == "vine") control->ClickCard(ByKind(MyCardSpecialType::Vine));
        CardItem* key = what == "lock and key" ? ByKind(MyCardSpecialType::Key) : nullptr;
        if (what == "lock and key") {
            ASSERT_NE(key, nullptr);
            control->ClickCard(control->CardItems()[2].Get());  // uncovers the key: the pair opens at 0.4 s
        }
        if (what == "win") {
            while (!control->CardItems().empty()) control->RemoveCard(control->CardItems().back().Get());
            control->RefreshShow();
        }
        Seconds(c.after);
        if (key && hasFx) {
            // The key is on its way to the lock when the scene goes.
            EXPECT_TRUE(control->CardItems().empty());
            EXPECT_TRUE(key->gameObject()->activeSelf());
        }
        ASSERT_TRUE(engine::SceneManager::LoadScene("Elsewhere"));
        Frames(1);
        EXPECT_EQ(GameControl::Instance(), nullptr);
        Seconds(4.0);
    }
}

TEST_F(SkillTest, CutLineFollowsTheDraw) {
    struct Case {
        int num;
        bool cut;
        float rate;
    } cases[] = {{1, true, 0.135f}, {2, true, -0.135f}, {0, false, 0}, {3, false, 0}};
    for (const auto& c : cases) {
        auto m = std::make_shared<engine::Material>(engine::shaders::kClip);
        engine::LogCapture log;
        SkillControl::Instance().SkillClear_3_Hide(m, c.num, nullptr);
        EXPECT_TRUE(log.Contains("num:" + std::to_string(c.num)));
        EXPECT_EQ(m->HasProperty("_ClipRateY"), c.cut) << c.num;
        if (c.cut) {
            EXPECT_FLOAT_EQ(m->GetFloat("_ClipRateY"), c.rate);
        }
    }
}

}  // namespace
