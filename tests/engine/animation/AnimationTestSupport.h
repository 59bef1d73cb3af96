/*
 * Lets component fields find assets that a test has put into a map, with no files involved. A
 * derived fixture must call this SetUp before its own steps and this TearDown after them, since
 * the engine's set-up and teardown run inside. Each test starts with an empty resolver.
 */
#pragma once
// Shared bits of the animation tests: an asset resolver the tests fill by hand, and a fixture
// that installs it and makes the components known.

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/RegisterAnimation.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Core.h"
#include "engine/render/Texture.h"
#include "support/EngineFixture.h"

namespace animtest {

class MapResolver final : public engine::AssetResolver {
public:
    // The asset is filed under exactly T and the path, so a look-up by a base type misses it. A
    // second Put to the same place replaces the first.
    template <class T>
    void Put(const std::string& path, std::shared_ptr<T> asset) {
        assets_[{std::type_index(typeid(T)), path}] = std::move(asset);
    }
    std::shared_ptr<void> Resolve(std::type_index kind, const std::string& path) override {
        ++calls;
        auto it = assets_.find({kind, path});
        return it == assets_.end() ? nullptr : it->second;
    }
    // Counts requests, found or not.
    int calls = 0;

private:
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> assets_;
};

inline std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name) {
    auto s = engine::Sprite::FromTexture(engine::Texture2D::Create(name, 4, 4, engine::Color::white()));
    s->name = name;
    return s;
}

inline std::shared_ptr<engine::AnimationClip> Clip(const char* json, const char* name = "clip") {
    return engine::AnimationClip::FromJson(engine::Json::parse(json), name);
}

class AnimationTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        engine::RegisterAnimationComponents();
        resolver = std::make_shared<MapResolver>();
        engine::FieldReader::SetResolver(resolver);
    }
    void TearDown() override {
        // The resolver is static in FieldReader and would otherwise carry over into the next test.
        engine::FieldReader::SetResolver(nullptr);
        test::EngineTest::TearDown();
    }
    /// One frame of `seconds` through the frame loop.
    static void Frame(float seconds) { engine::Engine::Instance().RunFrame(seconds); }

    std::shared_ptr<MapResolver> resolver;
};

}  // namespace animtest
