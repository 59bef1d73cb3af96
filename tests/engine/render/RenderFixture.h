#pragma once
// Small scenes for render tests: a clean engine, a screen of a given size, solid-colour sprites
// and a camera, and drawing a frame through the software backend.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Screen.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace test {

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::SortingLayer::Reset();
        engine::Screen::Reset();
        engine::Screen::SetSize(64, 64);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::SortingLayer::Reset();
        engine::Screen::Reset();
    }

    /// A w × h texture of one colour.
    static std::shared_ptr<engine::Texture2D> Solid(engine::Color c, int w = 8, int h = 8,
                                                    std::string name = "solid") {
        return engine::Texture2D::Create(std::move(name), w, h, c);
    }
    /// A sprite of one colour, `ppu` pixels per unit.
    static std::shared_ptr<engine::Sprite> SolidSprite(engine::Color c, int w = 8, int h = 8,
                                                       float ppu = 8.0f) {
        return engine::Sprite::Create(Solid(c, w, h), {0, 0, static_cast<float>(w), static_cast<float>(h)},
                                      {0.5f, 0.5f}, ppu);
    }

    /// An orthographic camera at (0, 0, -10) looking along +z, `size` = half height.
    static engine::Camera* OrthoCamera(float size = 4.0f, engine::Color bg = engine::Color::black()) {
        auto* go = engine::GameObject::Create("Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetOrthographicSize(size);
        cam->SetBackgroundColor(bg);
        return cam;
    }

    static engine::SpriteRenderer* AddSprite(const std::string& name, engine::Color c, engine::Vector3 pos,
                                             int order = 0, float ppu = 8.0f) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* sr = go->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(SolidSprite(c, 8, 8, ppu));
        sr->SetSortingOrder(order);
        return sr;
    }

    /// Draws one frame into a software surface of the screen's size and returns it.
    static engine::ImageData DrawFrame() {
        auto& pipeline = engine::RenderPipeline::Instance();
        pipeline.SetBackend(
            engine::SdlBackend::CreateSoftware(engine::Screen::width(), engine::Screen::height()));
        pipeline.RenderFrame();
        auto frame = pipeline.CaptureLastFrame();
        EXPECT_TRUE(frame.has_value());
        return frame ? *frame : engine::ImageData{};
    }

    /// Pixel at (x, y) counted from the top-left, as 8-bit channels.
    struct Px {
        int r, g, b, a;
    };
    static Px At(const engine::ImageData& img, int x, int y) {
        if (x < 0 || y < 0 || x >= img.width || y >= img.height) return {-1, -1, -1, -1};
        const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    static void ExpectNear(Px got, Px want, int tolerance, const std::string& where) {
        EXPECT_NEAR(got.r, want.r, tolerance) << where;
        EXPECT_NEAR(got.g, want.g, tolerance) << where;
        EXPECT_NEAR(got.b, want.b, tolerance) << where;
        EXPECT_NEAR(got.a, want.a, tolerance) << where;
    }
};

}  // namespace test
