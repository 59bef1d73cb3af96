/*
 * Runs the life cycle of a window whose view hangs on UIGameMgr's canvas. The first Open loads and
 * prepares the view, and later ones go straight to Show. Close hides the view but keeps it, while
 * Destroy lets it go, so an Open after that loads a new one. game_ decides which path is taken:
 * Show and Close do nothing while it is empty. Sequences run on the manager, and cors_ holds their
 * handles so that the window can stop its own.
 */
#include "src/VelkResFrame/UIGameBase.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "src/Common/LanguageMgr.h"
#include "src/VelkResFrame/UIGameMgr.h"

namespace VelkResFrame {

namespace {

// The parameters are taken by value, so the coroutine keeps its own copies after the caller has
// returned.
engine::Routine WaitIE(float duration, std::function<void()> action) {
    co_await engine::WaitForSeconds(duration);
    if (action) action();
}

}  // namespace

// Cached on the first call. typeid sees the most derived class only once construction is over, so
// a call from a base constructor would cache the wrong name.
std::string UIGameBase::UiName() const {
    if (uiName_.empty()) uiName_ = ClassNameOf(typeid(*this));
    return uiName_;
}

void UIGameBase::Open() {
    if (!game_) {
        UIGameMgr* mgr = UIGameMgr::Instance();
        if (!mgr) {
            engine::Log::Error("UIGameMgr: no window manager in this scene; ", UiName(), " stays closed");
            return;
        }
        engine::GameObject* view = mgr->LoadView(*this);
        // The loader has logged the missing template: the window stays closed.
        if (!view) return;
        game_ = view;
        view->SetActive(false);
        cors_.clear();
        uITexts_.clear();
        for (auto* text : view->GetComponentsInChildren<Common::UIText>(true)) uITexts_.emplace_back(text);
        uITextPros_.clear();
        for (auto* text : view->GetComponentsInChildren<Common::UITextPro>(true))
            uITextPros_.emplace_back(text);
        OnLuaInit();
        OnInit();
        // Runs after OnInit, so texts that OnInit listed through FindText are translated too.
        OnLanguage();
        // An init hook may have called Destroy, which empties game_.
        if (!game_) return;
        if (engine::Transform* root = game_->transform()->Find("Root"))
            if (auto* rect = root->gameObject()->rectTransform()) AdjustSafeArea(rect);
    }
    isInit_ = true;
    Show();
}

// Runs in full on an open window too: it moves to the end of its siblings and OnShow is called
// again.
void UIGameBase::Show() {
    if (!game_) return;
    isShow_ = true;
    game_->SetActive(true);
    game_->transform()->SetAsLastSibling();
    OnShow();
}

void UIGameBase::Close() {
    if (!game_) return;
    isShow_ = false;
    game_->SetActive(false);
    StopAllCors();
    cors_.clear();
    // A Many window is back in the pool before OnClose runs.
    UIGameMgr::CloseUI(*this);
    OnClose();
}

void UIGameBase::Destroy() {
    StopAllCors();
    cors_.clear();
    // The manager keeps an unregistered window alive until its next pass, so this call ends on
    // a live object.
    UIGameMgr::DestroyUI(*this);
    // The view still exists here, so OnDestroy can use it.
    OnDestroy();
    if (engine::GameObject* view = game_.Get()) {
        engine::Tweens::Kill(view);
        engine::Destroy(view);
    }
    game_.Reset();
}

void UIGameBase::OnLanguage() {
    for (const auto& text : uITexts_)
        if (text && !text->key.empty()) text->SetText(Common::LanguageMgr::Instance().GetLanguage(text->key));
    for (const auto& text : uITextPros_)
        if (text && !text->key.empty()) text->SetText(Common::LanguageMgr::Instance().GetLanguage(text->key));
}

// Turns screen pixels into canvas units and sets them as offsets from the anchors, which suits a
// rect stretched over the whole canvas. On a 2400 x 1080 screen with a safe area at x 100, y 0,
// 2200 wide and 1080 high, and a scale factor of 2, the offsets are (50, 0) and (-50, 0).
void UIGameBase::AdjustSafeArea(engine::RectTransform* rect) {
    if (!rect) return;
    const engine::Rect s = engine::Screen::safeArea();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    UIGameMgr* mgr = UIGameMgr::Instance();
    float f = mgr ? mgr->GetUiScaleFactor() : 1.0f;
    // Written as a negation so that NaN is caught along with zero and negative factors.
    if (!(f > 0.0f)) f = 1.0f;
    rect->SetOffsetMin({s.xMin() / f, s.yMin() / f});
    rect->SetOffsetMax({(s.xMin() + s.width - w) / f, (s.yMin() + s.height - h) / f});
}

engine::GameObject* UIGameBase::Find(std::string_view url) const {
    return Find(game(), url, false);
}

engine::GameObject* UIGameBase::Find(engine::GameObject* go, std::string_view url, bool ignoreError) const {
    engine::Transform* t = go ? go->transform()->Find(url) : nullptr;
    if (!t) {
        if (!ignoreError) engine::Log::Error("找不到该控件! ", url);
        return nullptr;
    }
    return t->gameObject();
}

void UIGameBase::LogMissingComponent(std::string_view className) {
    engine::Log::Error("没有组件! <", className, ">");
}

void UIGameBase::LogMissingTypedChild(std::string_view url) {
    engine::Log::Error("找不到改控件! ", url);
}

void UIGameBase::ListText(Common::UIText* text) {
    // Open has already listed the texts it found in the view; the test keeps a widget from being
    // refreshed twice.
    if (std::none_of(uITexts_.begin(), uITexts_.end(), [text](const auto& h) { return h.Get() == text; }))
        uITexts_.emplace_back(text);
}

void UIGameBase::ListText(Common::UITextPro* text) {
    if (std::none_of(uITextPros_.begin(), uITextPros_.end(),
                     [text](const auto& h) { return h.Get() == text; }))
        uITextPros_.emplace_back(text);
}

engine::RoutineHandle UIGameBase::StartCor(engine::Routine sequence) {
    UIGameMgr* mgr = UIGameMgr::Instance();
    if (!mgr) {
        engine::Log::Error("UIGameMgr: no window manager to run a sequence of ", UiName());
        return {};
    }
    // Drops the handles of finished sequences, so the list doesn't grow while a window stays open.
    std::erase_if(cors_, [](const engine::RoutineHandle& h) { return !engine::Routines::IsRunning(h); });
    engine::RoutineHandle handle = mgr->StartCor(std::move(sequence));
    if (handle) cors_.push_back(handle);
    return handle;
}

// The empty result lets a caller stop a sequence and clear its variable in one step: h =
// StopCor(h).
engine::RoutineHandle UIGameBase::StopCor(const engine::RoutineHandle& handle) {
    if (handle) {
        engine::Routines::Stop(handle);
        std::erase(cors_, handle);
    }
    return {};
}

engine::RoutineHandle UIGameBase::Wait(float duration, std::function<void()> action) {
    return StartCor(WaitIE(duration, std::move(action)));
}

void UIGameBase::StopAllCors() {
    // A copy: a sequence's locals may start or stop others as they go.
    auto cors = cors_;
    for (const auto& handle : cors) engine::Routines::Stop(handle);
}

}  // namespace VelkResFrame
