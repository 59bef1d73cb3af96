#pragma once
// An app face for the localisation tests: texts "T(key)" (or from a given function) and a count
// of the window re-texts it was asked for; everything else as the default face.

#include <functional>
#include <string>
#include <vector>

#include "src/Common/AppFace.h"

namespace common_test {

class LanguageFace : public Common::IAppFace {
public:
    std::function<std::string(const std::string&)> texts = [](const std::string& key) {
        return "T(" + key + ")";
    };
    int refreshes = 0;

    void PlayClickAuio(int id) override { Common::AppFace::Self().PlayClickAuio(id); }
    void Vibrate(int) override {}
    std::string GetLanguage(const std::string& key) override { return texts(key); }
    std::string GetLanguage(const std::string& key, const std::vector<std::string>&) override {
        return texts(key);
    }
    int GetLanguageKey() override { return 0; }
    std::shared_ptr<void> LoadAbByKind(std::type_index kind, std::string_view path,
                                       std::string_view name) override {
        return Common::AppFace::Self().LoadAbByKind(kind, path, name);
    }
    void RefreshLanguage() override { ++refreshes; }
    bool PlayInterstitialAd(int) override { return false; }
    bool PlayRewardedAd(int, AdCallback) override { return false; }
    void Notice(const std::string&) override {}
    void NoticeMsg(const std::string&) override {}
    std::shared_ptr<WebPromise> GetWeb(const std::string&) override { return nullptr; }
    std::shared_ptr<WebPromise> GetAB(const std::string&) override { return nullptr; }
    void Log_Upload(const std::string&, const std::string&) override {}
    void Log_Upload(const std::string&) override {}
};

}  // namespace common_test
