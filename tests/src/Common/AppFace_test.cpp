/*
 * Tests the single face through which shared code reaches the app for sounds, texts, ads, notices,
 * web requests and assets. AssembleAppFace puts an app's object behind AppFace::Instance(); with
 * none installed, or once the installed one is destroyed, Instance() is Self() again and gives the
 * default answers. The tests swap in a recording face, take it out by hand or by destroying its
 * game object, and then pin down what the defaults return. The installed face and the click player
 * are set through the shared AppFace, so they have to be cleared when a test is done with them.
 */
#include "src/Common/AppFace.h"

#include <gtest/gtest.h>

#include "CommonFixture.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Core.h"
#include "engine/storage/FileUtil.h"

namespace {

using Common::AdCallBackData;
using Common::AppFace;
using Common::IAppFace;

// An app's face that records the clicks it is asked to play; everything else as the default.
class RecordingFace : public IAppFace {
public:
    std::vector<int> clicks;
    void PlayClickAuio(int audioId) override { clicks.push_back(audioId); }
    void Vibrate(int) override {}
    // Wraps the key so that this answer can be told from the default's empty text: "k" gives
    // "T(k)".
    std::string GetLanguage(const std::string& key) override { return "T(" + key + ")"; }
    std::string GetLanguage(const std::string& key, const std::vector<std::string>&) override { return key; }
    int GetLanguageKey() override { return 2; }
    std::shared_ptr<void> LoadAbByKind(std::type_index, std::string_view, std::string_view) override {
        return nullptr;
    }
    void RefreshLanguage() override {}
    bool PlayInterstitialAd(int) override { return false; }
    bool PlayRewardedAd(int, AdCallback) override { return false; }
    void Notice(const std::string&) override {}
    void NoticeMsg(const std::string&) override {}
    std::shared_ptr<WebPromise> GetWeb(const std::string&) override { return nullptr; }
    std::shared_ptr<WebPromise> GetAB(const std::string&) override { return nullptr; }
    void Log_Upload(const std::string&, const std::string&) override {}
    void Log_Upload(const std::string&) override {}
};

// A face that is also a component, so that its life ends with its game object.
class FaceComponent : public engine::ComponentT<FaceComponent>, public RecordingFace {
public:
    static constexpr std::string_view kTypeName = "AppFaceTestComponent";
};

class AppFaceTest : public common_test::CommonTest {
protected:
    void TearDown() override {
        // An empty function drops the test's player, whose lambda refers to a vector that went out
        // of scope with the test body.
        AppFace::SetClickSoundPlayer({});
        common_test::CommonTest::TearDown();
    }
};

TEST_F(AppFaceTest, ClicksGoToTheDefaultUntilAFaceIsInstalled) {
    std::vector<int> played;
    AppFace::SetClickSoundPlayer([&](int id) { played.push_back(id); });
    AppFace::Instance().PlayClickAuio(9);
    EXPECT_EQ(played, std::vector<int>{9});
    EXPECT_EQ(&AppFace::Instance(), &AppFace::Self());

    RecordingFace app;
    AppFace::Self().AssembleAppFace(&app);
    AppFace::Instance().PlayClickAuio(9);
    EXPECT_EQ(app.clicks, std::vector<int>{9});
    EXPECT_EQ(played.size(), 1u);
    EXPECT_EQ(AppFace::Instance().GetLanguage("k"), "T(k)");

    // The face is a local installed by address, so it has to be taken out before the test returns.
    AppFace::Self().AssembleAppFace(nullptr);
    EXPECT_EQ(&AppFace::Instance(), &AppFace::Self());
}

TEST_F(AppFaceTest, ADestroyedFaceObjectGivesWayToTheDefaults) {
    auto* object = engine::GameObject::Create("AppFaceMgr");
    AppFace::Self().AssembleAppFace(object->AddComponent<FaceComponent>());
    EXPECT_EQ(AppFace::Instance().GetLanguageKey(), 2);
    engine::Destroy(object);
    // Destruction takes effect in the frame that follows, and nothing here takes the face out by
    // hand.
    Frames(1);
    EXPECT_EQ(AppFace::Instance().GetLanguageKey(), 0);
    EXPECT_EQ(&AppFace::Instance(), &AppFace::Self());
}

TEST_F(AppFaceTest, DefaultAnswers) {
    IAppFace& face = AppFace::Instance();
    EXPECT_EQ(face.GetLanguage("key"), "");
    EXPECT_EQ(face.GetLanguage("key", {"a"}), "");
    EXPECT_EQ(face.GetLanguageKey(), 0);
    EXPECT_TRUE(face.PlayInterstitialAd(3));
    EXPECT_NO_THROW(face.Vibrate(100));
    EXPECT_NO_THROW(face.RefreshLanguage());
    EXPECT_NO_THROW(face.PlayClickAuio(1));  // no audio player yet: silent

    // The default rewarded ad reports its outcome inside the call, as ok and without a click, so
    // no frame has to run; a null callback is accepted too.
    std::vector<AdCallBackData> outcomes;
    EXPECT_TRUE(face.PlayRewardedAd(0, [&](AdCallBackData d) { outcomes.push_back(d); }));
    ASSERT_EQ(outcomes.size(), 1u);  // before PlayRewardedAd returned
    EXPECT_TRUE(outcomes[0].ok);
    EXPECT_FALSE(outcomes[0].isClick);
    EXPECT_TRUE(face.PlayRewardedAd(0, nullptr));

    engine::LogCapture log;
    face.Notice("notice-key");
    face.NoticeMsg("a message");
    face.Log_Upload("event", "value");
    face.Log_Upload("event");
    EXPECT_TRUE(log.Contains("notice-key"));
    EXPECT_TRUE(log.Contains("a message"));

    auto web = face.GetWeb("http://127.0.0.1/");
    auto ab = face.GetAB("bundle");
    ASSERT_TRUE(web && ab);
    // Both promises exist but stay pending through these frames, so code waiting on a default web
    // or bundle request gets no answer.
    Frames(3);
    EXPECT_FALSE(web->IsResolved());
    EXPECT_FALSE(ab->IsResolved());
}

TEST_F(AppFaceTest, DefaultLoadAbReadsBuiltInResourcesByFolderAndName) {
    const auto root = TempDir("appface");
    ASSERT_TRUE(engine::FileUtil::CreateDirectory(root / "Table"));
    ASSERT_TRUE(engine::FileUtil::WriteAllText(root / "Table" / "TBL_Audio.txt", "rows"));
    engine::Resources::SetRoot(root.string());

    auto asset = AppFace::Instance().LoadAb<engine::TextAsset>("Table", "TBL_Audio");
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->text(), "rows");

    engine::LogCapture log;
    EXPECT_EQ(AppFace::Instance().LoadAb<engine::TextAsset>("Table", "TBL_Missing"), nullptr);
    EXPECT_TRUE(log.Contains("内部资源为空！ Table/TBL_Missing"));
    std::filesystem::remove_all(root);
}

}  // namespace
