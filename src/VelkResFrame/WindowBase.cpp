/*
 * Drives a window's life for both window systems. The first Open gets a view from the manager,
 * binds its texts and fits it to the safe area; with a view in place, Open goes on to Show. Close
 * hides the view and reports to the manager, while Destroy unregisters the window and drops the
 * view, and an empty game_ is what makes the next Open build again. Timed sequences run through
 * the manager, with their handles kept in cors_ so that closing can stop them.
 */
#include "src/VelkResFrame/WindowBase.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/routine/Routines.h"
#include "engine/routine/Waits.h"
#include "engine/tween/Tweens.h"
#include "src/Common/LanguageMgr.h"
#include "src/VelkResFrame/UIGameMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace VelkResFrame {

namespace {

// The action is taken by value, so it lives in the coroutine's frame after the caller has
// returned. An empty one is skipped, since calling it would throw.
engine::Routine WaitIE(float duration, std::function<void()> action) {
    co_await engine::WaitForSeconds(duration);
    if (action) action();
}

engine::Routine EndOfFrameIE(std::function<void()> action) {
    co_await engine::WaitForEndOfFrame();
    if (action) action();
}

}  // namespace

template <class Traits>
std::string WindowBase<Traits>::UiName() const {
    // typeid sees the most derived class only once construction is over; a call from a base
    // constructor would cache the wrong name for good.
    if (uiName_.empty()) uiName_ = ClassNameOf(typeid(*this));
    return uiName_;
}

template <class Traits>
void WindowBase<Traits>::Open() {
    using Manager = typename Traits::Manager;
    if (!game_) {
        Manager* mgr = Manager::Instance();
        if (!mgr) {
            engine::Log::Error(Traits::kName, ": ", Traits::kNoManager, "; ", UiName(), " stays closed");
            return;
        }
        engine::GameObject* view = nullptr;
        if constexpr (Traits::kViewNamedByWindow)
            view = mgr->LoadView(*this, UiName());
        else
            view = mgr->LoadView(*this);
        // The loader has logged the missing template: the window stays closed.
        if (!view) return;
        game_ = view;
        view->SetActive(false);
        if constexpr (Traits::kFreshSequencesOnFirstOpen) cors_.clear();
        // Destroy leaves the text lists filled, so a rebuilt view must start with empty ones or
        // they would keep handles to the old view's widgets.
        uITexts_.clear();
        for (auto* text : view->GetComponentsInChildren<Common::UIText>(true)) uITexts_.emplace_back(text);
        uITextPros_.clear();
        for (auto* text : view->GetComponentsInChildren<Common::UITextPro>(true))
            uITextPros_.emplace_back(text);
        OnLuaInit();
        OnInit();
        // Runs after OnInit so that texts listed through FindText or given a key there are
        // translated too.
        OnLanguage();
        // OnInit may have destroyed the window; nothing more to fit then.
        if (!game_) return;
        // With the portrait-only trait a 1080 x 1920 screen is fitted and a 1920 x 1080 one is
        // left alone; without it both are fitted.
        if (!Traits::kSafeAreaPortraitOnly || engine::Screen::width() < engine::Screen::height()) {
            if (engine::Transform* root = game_->transform()->Find("Root"))
                if (auto* rect = root->gameObject()->rectTransform()) AdjustSafeArea(rect);
        }
    }
    isInit_ = true;
    Show();
}

template <class Traits>
void WindowBase<Traits>::Show() {
    if (!game_) return;
    isShow_ = true;
    game_->SetActive(true);
    // Last among its siblings puts the window in front within its layer, and PressBackKey reads
    // the same order to find the topmost one.
    game_->transform()->SetAsLastSibling();
    OnShow();
}

template <class Traits>
void WindowBase<Traits>::Close() {
    if (!game_) return;
    isShow_ = false;
    // The systems differ in order and in state: one stops updates and sequences before hiding the
    // view, the other hides first and leaves isUpdate_ as it was.
    if constexpr (Traits::kCloseStopsUpdates) {
        isUpdate_ = false;
        StopAllCors();
        game_->SetActive(false);
    } else {
        game_->SetActive(false);
        StopAllCors();
    }
    cors_.clear();
    // isShow_ must be false by now: a Many window goes to the pool here, and Acquire hands out
    // only pooled windows that are not shown.
    Traits::Manager::CloseUI(*this);
    OnClose();
}

template <class Traits>
void WindowBase<Traits>::Destroy() {
    StopAllCors();
    cors_.clear();
    // Unregistered windows are kept alive by the manager until its next pass, so the rest of
    // this call still runs on a live object.
    Traits::Manager::DestroyUI(*this);
    OnDestroy();
    if (engine::GameObject* view = game_.Get()) {
        // Pop-in and fold tweens belong to the view: none of their callbacks may run any more.
        engine::Tweens::Kill(view);
        engine::Destroy(view);
    }
    // An empty handle lets the manager's Update release the retired window, and makes a later Open
    // load a new view.
    game_.Reset();
}

template <class Traits>
void WindowBase<Traits>::OnLanguage() {
    // A widget may have been destroyed since it was listed, hence the handle test. Texts without a
    // key keep what they show.
    for (const auto& text : uITexts_)
        if (text && !text->key.empty()) text->SetText(Common::LanguageMgr::Instance().GetLanguage(text->key));
    for (const auto& text : uITextPros_)
        if (text && !text->key.empty()) text->SetText(Common::LanguageMgr::Instance().GetLanguage(text->key));
}

template <class Traits>
void WindowBase<Traits>::AdjustSafeArea(engine::RectTransform* rect) {
    if (!rect) return;
    const engine::Rect s = engine::Screen::safeArea();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    auto* mgr = Traits::Manager::Instance();
    float f = mgr ? mgr->GetUiScaleFactor() : 1.0f;
    // Written as a negated test so that NaN is caught as well as zero and negative factors.
    if (!(f > 0.0f)) f = 1.0f;
    // Screen pixels are divided by the canvas scale to get canvas units. On a 1080 x 2400 screen
    // with a safe area of 1080 x 2200 from y = 100 and a factor of 2, the lower offset is (0, 50)
    // and the upper one (0, (100 + 2200 - 2400) / 2) = (0, -50).
    rect->SetOffsetMin({s.xMin() / f, s.yMin() / f});
    rect->SetOffsetMax({(s.xMin() + s.width - w) / f, (s.yMin() + s.height - h) / f});
}

template <class Traits>
engine::GameObject* WindowBase<Traits>::Find(std::string_view url) const {
    return Find(game(), url, false);
}

template <class Traits>
engine::GameObject* WindowBase<Traits>::Find(engine::GameObject* go, std::string_view url,
                                             bool ignoreError) const {
    engine::Transform* t = go ? go->transform()->Find(url) : nullptr;
    if (!t) {
        if (!ignoreError) engine::Log::Error("找不到该控件! ", url);
        return nullptr;
    }
    return t->gameObject();
}

template <class Traits>
void WindowBase<Traits>::LogMissingComponent(std::string_view className) {
    engine::Log::Error("没有组件! <", className, ">");
}

template <class Traits>
void WindowBase<Traits>::LogMissingTypedChild(std::string_view url) {
    engine::Log::Error("找不到改控件! ", url);
}

// Lists a widget once by comparing pointers, so calling FindText again for the same child adds
// nothing.
template <class Traits>
void WindowBase<Traits>::ListText(Common::UIText* text) {
    if (std::none_of(uITexts_.begin(), uITexts_.end(), [text](const auto& h) { return h.Get() == text; }))
        uITexts_.emplace_back(text);
}

template <class Traits>
void WindowBase<Traits>::ListText(Common::UITextPro* text) {
    if (std::none_of(uITextPros_.begin(), uITextPros_.end(),
                     [text](const auto& h) { return h.Get() == text; }))
        uITextPros_.emplace_back(text);
}

template <class Traits>
engine::RoutineHandle WindowBase<Traits>::StartCor(engine::Routine sequence) {
    auto* mgr = Traits::Manager::Instance();
    if (!mgr) {
        engine::Log::Error(Traits::kName, ": no window manager to run a sequence of ", UiName());
        return {};
    }
    // Forget the ones that have ended, so a long-open window doesn't pile up handles.
    std::erase_if(cors_, [](const engine::RoutineHandle& h) { return !engine::Routines::IsRunning(h); });
    engine::RoutineHandle handle = mgr->StartCor(std::move(sequence));
    if (handle) cors_.push_back(handle);
    return handle;
}

template <class Traits>
engine::RoutineHandle WindowBase<Traits>::StopCor(const engine::RoutineHandle& handle) {
    if (handle) {
        engine::Routines::Stop(handle);
        std::erase(cors_, handle);
    }
    return {};
}

template <class Traits>
engine::RoutineHandle WindowBase<Traits>::Wait(float duration, std::function<void()> action) {
    return StartCor(WaitIE(duration, std::move(action)));
}

template <class Traits>
engine::RoutineHandle WindowBase<Traits>::WaitForEndOfFrame(std::function<void()> action) requires(
    Traits::kEndOfFrameWait) {
    return StartCor(EndOfFrameIE(std::move(action)));
}

// Stops the sequences but leaves cors_ filled; Close and Destroy clear it themselves afterwards.
template <class Traits>
void WindowBase<Traits>::StopAllCors() {
    // A copy: a sequence's locals may start or stop others as they go.
    auto cors = cors_;
    for (const auto& handle : cors) engine::Routines::Stop(handle);
}

// The header declares these two as extern templates, so the member bodies are generated here
// alone. Another traits type needs a line in both places.
template class WindowBase<UIMgrTraits>;
template class WindowBase<UIGameMgrTraits>;

}  // namespace VelkResFrame
