/*
 * Carries a window through its life: Open builds the view on first use and then shows it, Close
 * hides it but keeps it, and Destroy drops it so that the next Open builds afresh. The handle to
 * the view is the state that decides between these paths. Text widgets are collected when the view
 * is built and refilled by OnLanguage, and the handles of running sequences are kept so that Close
 * and Destroy can stop them.
 */
#include "src/VelkResFrame/UIBase.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "src/Common/LanguageMgr.h"
#include "src/Common/UIText.h"
#include "src/Common/UITextPro.h"
#include "src/VelkResFrame/UIMgr.h"

namespace VelkResFrame {

namespace {

// The parameters are taken by value because they live in the coroutine's frame: the caller's
// variables may be gone when the wait ends.
engine::Routine WaitIE(float duration, std::function<void()> action) {
    co_await engine::WaitForSeconds(duration);
    if (action) action();
}

engine::Routine EndOfFrameIE(std::function<void()> action) {
    co_await engine::WaitForEndOfFrame();
    if (action) action();
}

}  // namespace

std::string UIBase::UiName() const {
    // typeid of *this gives the subclass, not UIBase, so each window gets its own template name.
    // The name is worked out once and cached.
    if (uiName_.empty()) uiName_ = ClassNameOf(typeid(*this));
    return uiName_;
}

void UIBase::Open() {
    if (!game_) {
        UIMgr* mgr = UIMgr::Instance();
        if (!mgr) {
            engine::Log::Error("UIMgr: no window manager; ", UiName(), " stays closed");
            return;
        }
        engine::GameObject* view = mgr->LoadView(*this, UiName());
        // The loader has logged the missing template: the window stays closed.
        if (!view) return;
        game_ = view;
        // The view stays hidden while it is bound and translated; Show turns it on when it is
        // ready.
        view->SetActive(false);
        // A view rebuilt after Destroy has new widgets, so the lists left from the old one are
        // dropped first.
        uITexts_.clear();
        for (auto* text : view->GetComponentsInChildren<Common::UIText>(true)) uITexts_.emplace_back(text);
        uITextPros_.clear();
        for (auto* text : view->GetComponentsInChildren<Common::UITextPro>(true))
            uITextPros_.emplace_back(text);
        OnLuaInit();
        OnInit();
        // Comes after OnInit so that texts listed there through FindText are translated too. It
        // also overwrites what OnInit wrote into a text that has a key.
        OnLanguage();
        // OnInit may have destroyed the window; nothing more to fit then.
        if (!game_) return;
        if (engine::Screen::width() < engine::Screen::height()) {
            if (engine::Transform* root = game_->transform()->Find("Root"))
                if (auto* rect = root->gameObject()->rectTransform()) AdjustSafeArea(rect);
        }
    }
    // Not reached when the view is missing, so a window whose template failed to load doesn't
    // count as initialised.
    isInit_ = true;
    Show();
}

void UIBase::Show() {
    if (!game_) return;
    isShow_ = true;
    game_->SetActive(true);
    game_->transform()->SetAsLastSibling();
    OnShow();
}

// Does nothing without a view. OnClose runs last, with the flags already off and the window
// reported closed, but the view still exists and its children can be reached.
void UIBase::Close() {
    if (!game_) return;
    isShow_ = false;
    isUpdate_ = false;
    StopAllCors();
    game_->SetActive(false);
    cors_.clear();
    UIMgr::CloseUI(*this);
    OnClose();
}

// Unlike Close this has no check for a view, so OnDestroy runs even for a window that was never
// opened.
void UIBase::Destroy() {
    StopAllCors();
    cors_.clear();
    // Unregistered windows are kept alive by the manager until its next pass, so the rest of
    // this call still runs on a live object.
    UIMgr::DestroyUI(*this);
    OnDestroy();
    if (engine::GameObject* view = game_.Get()) {
        // Pop-in and fold tweens belong to the view: none of their callbacks may run any more.
        engine::Tweens::Kill(view);
        engine::Destroy(view);
    }
    // The view goes only at the end of the frame, so the handle is emptied now; otherwise an Open
    // in the same frame would reuse the dying view.
    game_.Reset();
}

// Texts without a key are skipped and keep what the window wrote into them.
void UIBase::OnLanguage() {
    for (const auto& text : uITexts_)
        if (text && !text->key.empty()) text->SetText(Common::LanguageMgr::Instance().GetLanguage(text->key));
    for (const auto& text : uITextPros_)
        if (text && !text->key.empty()) text->SetText(Common::LanguageMgr::Instance().GetLanguage(text->key));
}

// Turns the safe area's margins from pixels into canvas units. On a 1080 x 2400 screen with a safe
// area at y 60, 1080 wide and 2220 high, and a factor of 2, the lower offset is 60 / 2 = 30 and
// the upper one (60 + 2220 - 2400) / 2 = -60.
void UIBase::AdjustSafeArea(engine::RectTransform* rect) {
    if (!rect) return;
    const engine::Rect s = engine::Screen::safeArea();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    UIMgr* mgr = UIMgr::Instance();
    float f = mgr ? mgr->GetUiScaleFactor() : 1.0f;
    // Written as a negation so that NaN is caught along with zero and negative factors before the
    // divisions.
    if (!(f > 0.0f)) f = 1.0f;
    rect->SetOffsetMin({s.xMin() / f, s.yMin() / f});
    rect->SetOffsetMax({(s.xMin() + s.width - w) / f, (s.yMin() + s.height - h) / f});
}

engine::GameObject* UIBase::Find(std::string_view url) const {
    return Find(game(), url, false);
}

engine::GameObject* UIBase::Find(engine::GameObject* go, std::string_view url, bool ignoreError) const {
    // A null `go` counts as a missing child, so a search before the first Open logs the path and
    // yields nullptr.
    engine::Transform* t = go ? go->transform()->Find(url) : nullptr;
    if (!t) {
        if (!ignoreError) engine::Log::Error("找不到该控件! ", url);
        return nullptr;
    }
    return t->gameObject();
}

void UIBase::LogMissingComponent(std::string_view className) {
    engine::Log::Error("没有组件! <", className, ">");
}

void UIBase::LogMissingTypedChild(std::string_view url) {
    engine::Log::Error("找不到改控件! ", url);
}

void UIBase::ListText(Common::UIText* text) {
    // Open has already listed the texts found in the template, so a second entry would translate
    // the same widget twice.
    if (std::none_of(uITexts_.begin(), uITexts_.end(), [text](const auto& h) { return h.Get() == text; }))
        uITexts_.emplace_back(text);
}

void UIBase::ListText(Common::UITextPro* text) {
    if (std::none_of(uITextPros_.begin(), uITextPros_.end(),
                     [text](const auto& h) { return h.Get() == text; }))
        uITextPros_.emplace_back(text);
}

engine::RoutineHandle UIBase::StartCor(engine::Routine sequence) {
    UIMgr* mgr = UIMgr::Instance();
    if (!mgr) {
        engine::Log::Error("UIMgr: no window manager to run a sequence of ", UiName());
        return {};
    }
    // Forget the ones that have ended, so a long-open window doesn't pile up handles.
    std::erase_if(cors_, [](const engine::RoutineHandle& h) { return !engine::Routines::IsRunning(h); });
    engine::RoutineHandle handle = mgr->StartCor(std::move(sequence));
    // An empty handle means nothing was started, so there is nothing to stop later.
    if (handle) cors_.push_back(handle);
    return handle;
}

engine::RoutineHandle UIBase::StopCor(const engine::RoutineHandle& handle) {
    if (handle) {
        engine::Routines::Stop(handle);
        std::erase(cors_, handle);
    }
    return {};
}

engine::RoutineHandle UIBase::Wait(float duration, std::function<void()> action) {
    return StartCor(WaitIE(duration, std::move(action)));
}

engine::RoutineHandle UIBase::WaitForEndOfFrame(std::function<void()> action) {
    return StartCor(EndOfFrameIE(std::move(action)));
}

// Leaves cors_ filled; Close and Destroy empty it after this call.
void UIBase::StopAllCors() {
    // A copy: a sequence's locals may start or stop others as they go.
    auto cors = cors_;
    for (const auto& handle : cors) engine::Routines::Stop(handle);
}

}  // namespace VelkResFrame
