// Layer names: the built-ins stay, the free slots take names and give them back on Reset.

#include <gtest/gtest.h>

#include "engine/core/Layers.h"

using engine::Layers;

namespace {

struct LayersTest : ::testing::Test {
    // Layer names live in static state that outlasts a test, so without this Reset a name given in
    // one test would still be found in the next.
    void TearDown() override { Layers::Reset(); }
};

TEST_F(LayersTest, FreeBuiltInSlotsAndUserLayersTakeNames) {
    // 3, 6 and 7 are gaps between the built-in names, 8 starts the run after them and 31 is the
    // last bit of a 32-bit mask.
    for (int layer : {3, 6, 7, 8, 31}) {
        std::string name = "L" + std::to_string(layer);
        EXPECT_TRUE(Layers::Define(layer, name)) << layer;
        EXPECT_EQ(Layers::NameToLayer(name), layer);
    }
    EXPECT_EQ(Layers::GetMask("L7"), 1u << 7);
}

TEST_F(LayersTest, NamedBuiltInsAndOutOfRangeAreRefused) {
    // -1 and 32 sit just outside the range 0 to 31, while the other five already have built-in
    // names.
    for (int layer : {-1, 0, 1, 2, 4, 5, 32}) EXPECT_FALSE(Layers::Define(layer, "X")) << layer;
    EXPECT_EQ(Layers::LayerToName(0), "Default");
    EXPECT_EQ(Layers::LayerToName(5), "UI");
    EXPECT_EQ(Layers::NameToLayer("X"), -1);
}

TEST_F(LayersTest, ResetClearsGivenNamesOnly) {
    Layers::Define(7, "TriggerCircle");
    Layers::Define(9, "Cards");
    Layers::Reset();
    EXPECT_EQ(Layers::NameToLayer("TriggerCircle"), -1);
    EXPECT_EQ(Layers::NameToLayer("Cards"), -1);
    EXPECT_EQ(Layers::NameToLayer("Water"), 4);
}

}  // namespace
