#pragma once
// An app face whose texts are "<language>:<key>", so tests see which key a text came from and
// when it was looked up again; everything else is the default face's.

#include <string>
#include <vector>

#include "src/Common/AppFace.h"

namespace frame_test {

/// Install() after the engine and the singletons were reset (the fixture's SetUp).
class TestFace final : public Common::IAppFace {
public:
    void Install() { Common::AppFace::Self().AssembleAppFace(this); }
    static void Uninstall() { Common::AppFace::Self().AssembleAppFace(nullptr); }

    TestFace() = default;
    TestFace(const TestFace&) = delete;
    TestFace& operator=(const TestFace&) = delete;

    std::string language = "zh";
    std::vector<std::string> notices;

    std::string GetLanguage(const std::string& key) override { return language + ":" + key; }
    std::string GetLanguage(const std::string& key, const std::vector<std::string>&) override {
        return GetLanguage(key);
    }
    void Notice(const std::string& str) override { notices.push_back(str); }
    void NoticeMsg(const std::string& str) override { notices.push_back(str); }

    void PlayClickAuio(int audioId) override { D().PlayClickAuio(audioId); }
    void Vibrate(int l) override { D().Vibrate(l); }
    int GetLanguageKey() override { return D().GetLanguageKey(); }
    std::shared_ptr<void> LoadAbByKind(std::type_index kind, std::string_view resPath,
                                       std::string_view abName) override {
        return D().LoadAbByKind(kind, resPath, abName);
    }
    void RefreshLanguage() override { D().RefreshLanguage(); }
    bool PlayInterstitialAd(int type) override { return D().PlayInterstitialAd(type); }
    bool PlayRewardedAd(int type, AdCallback callback) override {
        return D().PlayRewardedAd(type, std::move(callback));
    }
    std::shared_ptr<WebPromise> GetWeb(const std::string& url) override { return D().GetWeb(url); }
    std::shared_ptr<WebPromise> GetAB(const std::string& abName) override { return D().GetAB(abName); }
    void Log_Upload(const std::string& key, const std::string& value) override { D().Log_Upload(key, value); }
    void Log_Upload(const std::string& key) override { D().Log_Upload(key); }

private:
    static Common::AppFace& D() { return Common::AppFace::Self(); }
};

}  // namespace frame_test
