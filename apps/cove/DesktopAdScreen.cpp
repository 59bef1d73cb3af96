#include "apps/cove/DesktopAdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace cove {

namespace {

// A missing child and a missing component both give nullptr, so callers test one pointer.
template <class T>
T* ChildComponent(engine::GameObject* root, std::string_view path) {
    engine::Transform* t = root->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void DesktopAdScreen::Install() {
    engine::DesktopPlatform::SetAdPresenter(&DesktopAdScreen::Show);
}

void DesktopAdScreen::Show(engine::AdKind kind, double skippableAfter, std::function<void()> closed) {
    auto tpl = engine::Resources::Load<engine::Template>("Prefab/DesktopAd");
    engine::GameObject* screen = tpl ? tpl->Instantiate() : nullptr;
    if (!screen) {
        // The callback still has to run, or whoever asked for the ad would wait for an end that
        // never comes.
        engine::Log::Error("cove: no placeholder ad template Prefab/DesktopAd; the ad closes at once");
        if (closed) closed();
        return;
    }
    // An ad plays over scene changes, as the phone's ad activity does.
    engine::DontDestroyOnLoad(screen);
    screen->AddComponent<DesktopAdScreen>()->Bind(kind, skippableAfter, std::move(closed));
}

bool DesktopAdScreen::IsShowing() {
    return static_cast<bool>(current_);
}

void DesktopAdScreen::BackKey() {
    if (DesktopAdScreen* screen = current_.Get(); screen && screen->closable_) screen->Close();
}

// While an ad is up Escape is kept from the game even when it can't close the ad yet; BackKey
// ignores it until the countdown is over.
bool DesktopAdScreen::TakeKey(engine::KeyCode key, bool press) {
    if (key != engine::KeyCode::Escape || !IsShowing()) return false;
    if (press) BackKey();
    return true;
}

void DesktopAdScreen::Bind(engine::AdKind kind, double skippableAfter, std::function<void()> closed) {
    current_ = this;
    skippableAfter_ = skippableAfter;
    closed_ = std::move(closed);
    engine::GameObject* root = gameObject();
    count_ = ChildComponent<engine::Text>(root, "Card/Play/Count");
    note_ = ChildComponent<engine::Text>(root, "Card/Note");
    closeBt_ = ChildComponent<engine::Button>(root, "CloseBt");
    if (auto* text = ChildComponent<engine::Text>(root, "Card/Kind"))
        text->SetText(kind == engine::AdKind::Rewarded ? "广告 · 奖励" : "广告");
    if (note_) note_->SetText(kind == engine::AdKind::Rewarded ? "看完广告即可领取奖励" : "广告结束后可关闭");
    if (closeBt_) {
        closeBt_->gameObject()->SetActive(false);
        // A handle instead of a bare this: a click after the screen is gone then does nothing.
        engine::Handle<DesktopAdScreen> self(this);
        closeBt_->onClick.AddListener([self] {
            if (self) self->Close();
        });
    }
    if (count_) count_->SetText(std::to_string(static_cast<int>(std::ceil(std::max(skippableAfter, 0.0)))));
}

void DesktopAdScreen::Update() {
    if (closable_) return;
    // Unscaled time keeps the countdown going while the game is frozen.
    elapsed_ += engine::Time::unscaledDeltaTime;
    const double left = skippableAfter_ - elapsed_;
    // Rounded up: with 5 seconds to wait and 1.2 gone, 3.8 shows as "4", and 0 appears only at the
    // end.
    if (count_) count_->SetText(std::to_string(static_cast<int>(std::ceil(std::max(left, 0.0)))));
    if (left > 0.0) return;
    closable_ = true;
    if (count_) count_->SetText("OK");
    if (note_) note_->SetText("点右上角关闭");
    // Without a button the screen can't wait for the player: it closes by itself.
    if (!closeBt_) {
        Close();
        return;
    }
    closeBt_->gameObject()->SetActive(true);
}

void DesktopAdScreen::Close() {
    // A newer ad may have taken current_ over, and its entry must stay.
    if (current_.Get() == this) current_.Reset();
    // Emptied before the call, so a second Close can't report twice. The callback runs last
    // because it may open another ad, which sets current_ anew.
    std::function<void()> closed = std::move(closed_);
    closed_ = nullptr;
    engine::Destroy(gameObject());
    if (closed) closed();
}

}  // namespace cove
