#pragma once
// A screen-space canvas at the reference size with an event system, a deterministic font and
// helpers to build rects, for the UI tests.

#include <algorithm>
#include <memory>
#include <string>

#include "engine/app/Screen.h"
#include "engine/core/Core.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "engine/util/Utf.h"
#include "support/EngineFixture.h"

namespace test {

/// Latin characters are half the size wide, CJK characters the size; lines are 1.25 × size
/// apart with an ascent of the size. Rasterising gives a white texture of the measured width.
class FakeFont : public engine::Font {
public:
    explicit FakeFont(std::string path = "fake-font") : path_(std::move(path)) {}
    [[nodiscard]] const std::string& path() const override { return path_; }
    [[nodiscard]] float LineHeight(int size) const override { return static_cast<float>(size) * 1.25f; }
    [[nodiscard]] float Ascent(int size) const override { return static_cast<float>(size); }
    [[nodiscard]] float MeasureWidth(std::string_view utf8, int size,
                                     engine::FontStyle style) const override {
        float w = 0.0f;
        for (char32_t c : engine::CodePoints(utf8))
            w += (c >= 0x2E80 ? 1.0f : 0.5f) * static_cast<float>(size);
        if (style == engine::FontStyle::Bold) w *= 1.1f;
        return w;
    }
    [[nodiscard]] std::shared_ptr<engine::Texture2D> Rasterize(std::string_view utf8, int size,
                                                               engine::FontStyle style) const override {
        ++rasterized;
        int w = std::max(1, static_cast<int>(MeasureWidth(utf8, size, style)));
        int h = std::max(1, static_cast<int>(LineHeight(size)));
        return engine::Texture2D::Create(std::string(utf8), w, h, engine::Color::white());
    }
    mutable int rasterized = 0;

private:
    std::string path_;
};

class UiTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        engine::RegisterUiComponents();
        canvasGo = engine::GameObject::Create("Canvas", nullptr, true);
        canvas = canvasGo->AddComponent<engine::Canvas>();
        scaler = canvasGo->AddComponent<engine::CanvasScaler>();
        canvasGo->AddComponent<engine::GraphicRaycaster>();
        auto* es = engine::GameObject::Create("EventSystem");
        eventSystem = es->AddComponent<engine::EventSystem>();
        font = std::make_shared<FakeFont>();
        engine::UiSystem::PerformUpdate();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::Screen::Reset();
    }

    /// A rect centred on `pos` (canvas units from the parent's centre) of `size`.
    static engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent,
                                           engine::Vector2 pos, engine::Vector2 size) {
        auto* go = engine::GameObject::Create(name, parent, true);
        auto* rt = go->rectTransform();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return rt;
    }
    engine::Image* MakeImage(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                             engine::Vector2 size) {
        return MakeRect(name, parent ? parent : canvasGo->transform(), pos, size)
            ->gameObject()
            ->AddComponent<engine::Image>();
    }
    /// Screen point (pixels, bottom-left origin) of a canvas position given from the canvas centre.
    static engine::Vector2 ScreenOf(engine::Vector2 canvasPos) {
        return {540.0f + canvasPos.x, 960.0f + canvasPos.y};
    }

    static void Tap(engine::Vector2 p) {
        engine::InputSystem::InjectPointerDown(p.x, p.y);
        Frames(1);
        engine::InputSystem::InjectPointerUp(p.x, p.y);
        Frames(1);
    }

    engine::GameObject* canvasGo = nullptr;
    engine::Canvas* canvas = nullptr;
    engine::CanvasScaler* scaler = nullptr;
    engine::EventSystem* eventSystem = nullptr;
    std::shared_ptr<FakeFont> font;
};

}  // namespace test
