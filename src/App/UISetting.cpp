/*
 * Flips the three switches held by AudioMgr and opens the privacy page. The dialog keeps no switch
 * state of its own: each click reads the current value, stores the opposite and calls Refresh,
 * which redraws all three rows from AudioMgr.
 */
#include "src/App/UISetting.h"

#include <algorithm>
#include <cctype>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "src/App/TBL_Server.h"
#include "src/Common/AudioMgr.h"
#include "src/Common/UIButton.h"

namespace App {
namespace {

// Exactly one of the two children is active after the call when both exist; a missing row or child
// is skipped.
void ShowSwitch(engine::GameObject* row, bool on) {
    if (!row) return;
    if (engine::Transform* t = row->transform()->Find("On")) t->gameObject()->SetActive(on);
    if (engine::Transform* t = row->transform()->Find("Off")) t->gameObject()->SetActive(!on);
}

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

void UISetting::OnInit() {
    UIBase_Size::OnInit();
    if (auto* bt = Find<Common::UIButton>("Root/Panel/CloseBt")) bt->OnClick([this] { Close(); });
    if (auto* bt = Find<Common::UIButton>("Root/Panel/Layout/Music")) bt->OnClick([this] { Music(); });
    if (auto* bt = Find<Common::UIButton>("Root/Panel/Layout/Sound")) bt->OnClick([this] { Sound(); });
    if (auto* bt = Find<Common::UIButton>("Root/Panel/Layout/Vibrate")) bt->OnClick([this] { Vibrate(); });
    if (auto* bt = Find<Common::UIButton>("Root/Panel/UIText")) bt->OnClick([this] { P(); });
}

void UISetting::OnShow() {
    Refresh();
}

void UISetting::Refresh() {
    ShowSwitch(Find("Root/Panel/Layout/Music"), Common::AudioMgr::orMusic());
    ShowSwitch(Find("Root/Panel/Layout/Sound"), Common::AudioMgr::orSound());
    ShowSwitch(Find("Root/Panel/Layout/Vibrate"), Common::AudioMgr::orVibrate());
}

// Storing the flag is only half the work here: the background music is also started or paused to
// match.
void UISetting::Music() {
    const bool on = !Common::AudioMgr::orMusic();
    Common::AudioMgr::SetOrMusic(on);
    if (on)
        Common::AudioMgr::PlayCurBGM();
    else
        Common::AudioMgr::PauseAllBGM();
    Refresh();
}

void UISetting::Sound() {
    Common::AudioMgr::SetOrSound(!Common::AudioMgr::orSound());
    Refresh();
}

void UISetting::Vibrate() {
    Common::AudioMgr::SetOrVibrate(!Common::AudioMgr::orVibrate());
    Refresh();
}

bool UISetting::IsWebAddress(const std::string& url) {
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= url.size() || url[hostStart] == '/') return false;
    // Blanks, control characters and DEL anywhere refuse the address. Without the cast, bytes
    // above 0x7F would be negative where char is signed and would count as control characters.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7F || c == ' ';
    });
}

// An empty or otherwise unsuitable table entry ends in a warning, and the browser isn't called.
void UISetting::P() {
    const std::string url = TBL_Server::Instance().GetUrl(TBL_Server::kPrivacyRow);
    if (!IsWebAddress(url)) {
        engine::Log::Warning("UISetting: the privacy-policy address is not a web page; not opened");
        return;
    }
    engine::Application::OpenURL(url);
}

}  // namespace App
