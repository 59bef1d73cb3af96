// The world progress bar and the product bubble: showing starts the bar empty, a value sets the
// width (1.4 units when full) and keeps the height; the bubble shows its icon.

#include "src/Island/World/Objects/ProgressBox.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Texture.h"
#include "src/Island/World/Objects/ProductFrame.h"
#include "support/EngineFixture.h"

namespace {

using Island::ProductFrame;
using Island::ProgressBox;

// Builds the two widgets' small object trees by hand, without the island scene, and reads the
// results from the sprite renderers and active flags. The children "ProgressBar", "Point" and
// "Icon" are created before the widget component is added, so they are there whenever it looks for
// them.
class WorldWidgetsTest : public test::EngineTest {};

TEST_F(WorldWidgetsTest, ShowingEmptiesTheBarAndAValueSetsItsWidth) {
    auto* go = engine::GameObject::Create("ProgressBox");
    auto* bar =
        engine::GameObject::Create("ProgressBar", go->transform())->AddComponent<engine::SpriteRenderer>();
    // In sliced mode the renderer's size sets the drawn width and height, which is what the box
    // changes.
    bar->SetDrawMode(engine::SpriteDrawMode::Sliced);
    bar->SetSize({1.0f, 0.2f});
    auto* box = go->AddComponent<ProgressBox>();
    box->SetValue(0.5f);
    // Half of the full 1.4 is 0.7; the starting width of 1.0 plays no part.
    EXPECT_FLOAT_EQ(bar->size().x, 0.7f);
    EXPECT_FLOAT_EQ(bar->size().y, 0.2f);
    box->SetValue(1.0f);
    EXPECT_FLOAT_EQ(bar->size().x, 1.4f);
    box->SetActive(false);
    EXPECT_FALSE(go->activeSelf());
    // The bar was full before hiding, so a width of 0 afterwards shows that activation itself
    // empties it.
    box->SetActive(true);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_FLOAT_EQ(bar->size().x, 0.0f);
    EXPECT_FLOAT_EQ(bar->size().y, 0.2f);
}

TEST_F(WorldWidgetsTest, TheBubbleShowsItsIconAndHides) {
    auto* go = engine::GameObject::Create("ProductFrame");
    auto* point = engine::GameObject::Create("Point", go->transform());
    auto* icon =
        engine::GameObject::Create("Icon", point->transform())->AddComponent<engine::SpriteRenderer>();
    auto* frame = go->AddComponent<ProductFrame>();
    auto sprite = std::make_shared<engine::Sprite>();
    frame->SetIcon(sprite);
    // Compares shared pointers: the icon must hold this very sprite.
    EXPECT_EQ(icon->sprite(), sprite);
    frame->SetActive(false);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
