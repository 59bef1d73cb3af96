/*
 * Hides a scene change behind a full-screen image that fades in, stays opaque while the scene
 * loads and is activated, and then fades out. SetUpOverlay prepares the canvas that carries the
 * image across the change, and RunFade runs the sequence as a routine, a frame at a time. They are
 * tied together by m_Operation, the load being held back: RunFade normally releases it, and
 * OnDestroy does so if the overlay goes first.
 */
#include "src/Common/BaseTransition.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/routine/Waits.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/util/Mathf.h"

namespace Common {
namespace {

constexpr int kOverlaySortingOrder = 1000;
// The waiting loop counts a load as ready from this progress on, since its activation is still
// being held back.
constexpr float kReadyProgress = 0.9f;
constexpr float kActivationWait = 0.1f;

// Replaces the colour's own alpha; does nothing once the image has been destroyed.
void SetAlpha(const engine::Handle<engine::Image>& image, engine::Color color, float alpha) {
    if (image) image->SetColor(color.WithAlpha(alpha));
}

}  // namespace

void BaseTransitionCore::SetUpOverlay(engine::GameObject* overlay) {
    if (!overlay) overlay = gameObject();
    if (!overlay->rectTransform())
        engine::Log::Error("BaseTransition: the overlay ", overlay->name(), " is not a UI object");
    // Existing components are reused, so a second call on the same overlay adds no duplicates.
    auto* canvas = overlay->GetComponent<engine::Canvas>();
    if (!canvas) canvas = overlay->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kOverlaySortingOrder);
    if (!overlay->GetComponent<engine::GraphicRaycaster>()) overlay->AddComponent<engine::GraphicRaycaster>();
    // Without this the scene change would destroy the overlay before the fade back.
    engine::DontDestroyOnLoad(overlay);
}

void BaseTransitionCore::OnDestroy() {
    // Only a load still held back needs releasing; a finished or already released one is just
    // dropped.
    if (m_Operation && !m_Operation->isDone() && !m_Operation->allowSceneActivation) {
        engine::Log::Warning("BaseTransition: the overlay went before the scene \"", m_Operation->sceneName(),
                             "\" was activated; activating it now");
        m_Operation->allowSceneActivation = true;
    }
    m_Operation.reset();
}

// Parameters are taken by value because the routine outlives the call that starts it, and
// references could dangle after the first wait. The overlay is a handle so that its destruction
// during a wait can be noticed.
engine::Routine BaseTransitionCore::RunFade(std::string sceneName, float duration, engine::Color fadeColor,
                                            InLoad inLoad, bool isLoad,
                                            engine::Handle<engine::GameObject> overlay) {
    if (!overlay) overlay = gameObject();
    if (isLoad) {
        m_Operation = engine::SceneManager::LoadSceneAsync(sceneName);
        if (m_Operation) {
            // Set before the first wait, so the new scene can't appear until the screen is
            // covered.
            m_Operation->allowSceneActivation = false;
        } else {
            engine::Log::Error("BaseTransition: the scene \"", sceneName, "\" can't be loaded; fading back");
            // The fade still plays both halves, but the load wait and the callback are skipped.
            isLoad = false;
        }
    }

    engine::GameObject* imageObject = engine::GameObject::Create("FadeImage", overlay->transform(), true);
    engine::RectTransform* rect = imageObject->rectTransform();
    // Anchors at opposite corners with a zero size delta stretch the image over the whole parent
    // at any resolution.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    rect->SetAnchoredPosition({0.0f, 0.0f});
    engine::Handle<engine::Image> image(imageObject->AddComponent<engine::Image>());
    image->SetColor(fadeColor);

    // A duration of 1 gives 0.5 s each way. With 0 neither loop runs, so t / half never divides by
    // zero.
    const float half = duration / 2.0f;
    float t = 0.0f;
    while (t < half) {
        t += engine::Time::deltaTime;
        // Clamped because the last step overshoots: with half at 0.5 and t at 0.55 the ratio is
        // 1.1.
        SetAlpha(image, fadeColor, engine::Mathf::Clamp01(t / half));
        co_await engine::WaitForEndOfFrame();
    }
    SetAlpha(image, fadeColor, 1.0f);
    co_await engine::WaitForEndOfFrame();

    if (isLoad && m_Operation) {
        // The operation is tested again after each wait, since OnDestroy may have reset it
        // meanwhile.
        while (m_Operation && !m_Operation->isDone() && m_Operation->progress() < kReadyProgress) {
            engine::Log::Info("Scene load: ", m_Operation->progress());
            co_await engine::WaitForEndOfFrame();
        }
        if (inLoad) {
            // An exception must not end the routine here, or the scene would stay held back behind
            // an opaque screen.
            try {
                inLoad();
            } catch (const std::exception& e) {
                engine::Log::Error("BaseTransition: the load callback of \"", sceneName,
                                   "\" threw: ", e.what());
            } catch (...) {
                engine::Log::Error("BaseTransition: the load callback of \"", sceneName, "\" threw");
            }
        }
        if (m_Operation) m_Operation->allowSceneActivation = true;
        co_await engine::WaitForSeconds(kActivationWait);
    }
    // Dropped after release, so a later OnDestroy finds nothing to activate.
    m_Operation.reset();

    t = 0.0f;
    while (t < half) {
        t += engine::Time::deltaTime;
        SetAlpha(image, fadeColor, 1.0f - engine::Mathf::Clamp01(t / half));
        co_await engine::WaitForEndOfFrame();
    }
    SetAlpha(image, fadeColor, 0.0f);
    co_await engine::WaitForEndOfFrame();

    // The handle is empty if the overlay went during a wait. When the overlay defaulted to this
    // object, this destroys the transition too.
    if (overlay) engine::Destroy(overlay.Get());
}

}  // namespace Common
