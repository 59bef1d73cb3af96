#include "engine/render/Tilemap.h"
#include "engine/render/TilemapRenderer.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/render/RenderComponents.h"

using namespace engine;

namespace {

class TilemapTest : public test::RenderTest {
protected:
    /// A grid object with a tilemap child, as the island scene has them.
    Tilemap* MakeMap(GridLayout layout, Vector3 cellSize, Vector3 gridPos = {}) {
        // Leaves the new grid in the `grid` member, replacing the one from an earlier call, and
        // returns only the map.
        auto* gridGo = GameObject::Create("Grid");
        gridGo->transform()->SetPosition(gridPos);
        grid = gridGo->AddComponent<Grid>();
        grid->SetCellLayout(layout);
        grid->SetCellSize(cellSize);
        auto* mapGo = GameObject::Create("Ground", gridGo->transform());
        auto* map = mapGo->AddComponent<Tilemap>();
        mapGo->AddComponent<TilemapRenderer>();
        return map;
    }
    static std::shared_ptr<Tile> MakeTile(const char* name) {
        auto t = std::make_shared<Tile>();
        t->name = name;
        t->sprite = SolidSprite(Color::green(), 8, 8, 4.0f);
        return t;
    }
    Grid* grid = nullptr;
};

struct CellCase {
    GridLayout layout;
    Vector3Int cell;
    Vector3 origin;  // CellToWorld
    Vector3 centre;  // GetCellCenterWorld
};

// A rectangular cell starts at (x × w, y × h) and its centre is half a cell further both ways. An
// isometric one starts at its lowest corner, ((x − y) × w / 2, (x + y) × h / 2), with the centre h
// / 2 above it. For cell (3, 1) that is (2 × 1, 4 × 0.65) = (2, 2.6), centre (2, 3.25).
TEST_F(TilemapTest, CellsAndWorldPointsConvertOnEachLayout) {
    // Cells of 2 × 1.3, as the island's grid has them.
    const CellCase cases[] = {
        {GridLayout::Rectangle, {0, 0, 0}, {0, 0, 0}, {1, 0.65f, 0}},
        {GridLayout::Rectangle, {3, -2, 0}, {6, -2.6f, 0}, {7, -1.95f, 0}},
        {GridLayout::Isometric, {0, 0, 0}, {0, 0, 0}, {0, 0.65f, 0}},
        {GridLayout::Isometric, {3, 1, 0}, {2, 2.6f, 0}, {2, 3.25f, 0}},
        {GridLayout::Isometric, {-20, -20, 0}, {0, -26, 0}, {0, -25.35f, 0}},
        {GridLayout::Isometric, {1, 0, 0}, {1, 0.65f, 0}, {1, 1.3f, 0}},
    };
    for (const auto& c : cases) {
        Tilemap* map = MakeMap(c.layout, {2, 1.3f, 0});
        const std::string what = "cell " + std::to_string(c.cell.x) + "," + std::to_string(c.cell.y);
        for (Vector3 got : {grid->CellToWorld(c.cell), map->CellToWorld(c.cell)}) {
            EXPECT_NEAR(got.x, c.origin.x, 1e-4f) << what;
            EXPECT_NEAR(got.y, c.origin.y, 1e-4f) << what;
        }
        const Vector3 centre = map->GetCellCenterWorld(c.cell);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-4f) << what;
        EXPECT_NEAR(centre.y, c.centre.y, 1e-4f) << what;
        // The centre and the origin both lie in the cell (the origin on its edge).
        EXPECT_EQ(map->WorldToCell(centre), c.cell) << what;
        // The origin lies exactly on the border of the cell, so rounding error in the division
        // must not push it into the neighbour.
        EXPECT_EQ(grid->WorldToCell(c.origin), c.cell) << what;
        // Takes the child map along with the grid. Both pointers are dead from here until the next
        // MakeMap.
        DestroyImmediate(grid->gameObject());
    }
}

TEST_F(TilemapTest, WorldToCellFindsTheDiamondHoldingAPoint) {
    // Going back from a point, x − y = 2X / w and x + y = 2Y / h. For (1.0, 0.9) the difference is
    // 1 and the sum 1.8, so x = 1.4 and y = 0.4, which lies in cell (1, 0).
    MakeMap(GridLayout::Isometric, {2, 1, 0});
    // Diamond (0, 0): lowest corner (0, 0), top (0, 1), left (-1, 0.5), right (1, 0.5).
    EXPECT_EQ(grid->WorldToCell({0, 0.5f, 0}), (Vector3Int{0, 0, 0}));
    EXPECT_EQ(grid->WorldToCell({0.9f, 0.5f, 0}), (Vector3Int{0, 0, 0}));
    EXPECT_EQ(grid->WorldToCell({1.0f, 0.9f, 0}), (Vector3Int{1, 0, 0}));
    EXPECT_EQ(grid->WorldToCell({1.1f, 0.5f, 0}), (Vector3Int{1, -1, 0}));
    EXPECT_EQ(grid->WorldToCell({-1.0f, 0.9f, 0}), (Vector3Int{0, 1, 0}));
    // Both coordinates come out as −0.1 here and must be rounded down to −1. Cutting towards zero
    // would give cell (0, 0).
    EXPECT_EQ(grid->WorldToCell({0, -0.1f, 0}), (Vector3Int{-1, -1, 0}));
    EXPECT_EQ(grid->WorldToCell({0, 1.1f, 0}), (Vector3Int{1, 1, 0}));
}

TEST_F(TilemapTest, GridTransformMovesCells) {
    Tilemap* map = MakeMap(GridLayout::Rectangle, {1, 1, 0}, {10, 5, 0});
    EXPECT_EQ(map->CellToWorld({1, 1, 0}), (Vector3{11, 6, 0}));
    EXPECT_EQ(map->WorldToCell({11.5f, 6.5f, 0}), (Vector3Int{1, 1, 0}));
    // The tilemap's own offset under the grid counts too.
    map->transform()->SetLocalPosition({0, 0, 2});
    EXPECT_EQ(map->CellToWorld({0, 0, 0}), (Vector3{10, 5, 2}));
}

TEST_F(TilemapTest, TilesAreSetReadCountedAndBounded) {
    Tilemap* map = MakeMap(GridLayout::Isometric, {2, 1.3f, 0});
    auto grass = MakeTile("grass"), sand = MakeTile("sand");
    EXPECT_EQ(map->cellBounds(), BoundsInt{});
    map->SetTile({-4, -4, 0}, grass);
    map->SetTile({3, 2, 0}, sand);
    map->SetTile({3, 2, 0}, grass);  // replaces
    EXPECT_EQ(map->GetUsedTilesCount(), 2);
    EXPECT_TRUE(map->HasTile({-4, -4, 0}));
    EXPECT_FALSE(map->HasTile({0, 0, 0}));
    EXPECT_EQ(map->GetTile({3, 2, 0}), grass);
    EXPECT_EQ(map->GetTile({0, 0, 0}), nullptr);
    // Position first, then size. Both end cells count: −4 to 3 is 8 columns and −4 to 2 is 7 rows.
    EXPECT_EQ(map->cellBounds(), (BoundsInt{{-4, -4, 0}, {8, 7, 1}}));

    const uint64_t before = map->version();
    // Setting null removes the tile, and the bounds shrink back to the cells still in use.
    map->SetTile({-4, -4, 0}, nullptr);
    EXPECT_NE(map->version(), before);
    EXPECT_EQ(map->cellBounds(), (BoundsInt{{3, 2, 0}, {1, 1, 1}}));
    map->SetColor({3, 2, 0}, Color::red());
    EXPECT_EQ(map->GetColor({3, 2, 0}), Color::red());
    // A cell without a tile reports white, the tint that changes nothing.
    EXPECT_EQ(map->GetColor({9, 9, 0}), Color::white());

    // One entry for each cell of the block, empty ones included as null: (2, 2) holds nothing and
    // (3, 2) holds grass.
    const auto block = map->GetTilesBlock({{2, 2, 0}, {2, 1, 1}});
    ASSERT_EQ(block.size(), 2u);
    EXPECT_EQ(block[0], nullptr);
    EXPECT_EQ(block[1], grass);

    map->ClearAllTiles();
    EXPECT_EQ(map->GetUsedTilesCount(), 0);
    // 4096 × 4096 is over 16 million cells. Such a request gets an empty vector instead of that
    // many nulls.
    EXPECT_TRUE(map->GetTilesBlock({{0, 0, 0}, {1 << 12, 1 << 12, 1}}).empty());
}

TEST_F(TilemapTest, ACopyHasItsOwnCells) {
    Tilemap* map = MakeMap(GridLayout::Isometric, {2, 1.3f, 0});
    auto grass = MakeTile("grass");
    for (int x = -4; x < 4; ++x)
        for (int y = -4; y < 4; ++y) map->SetTile({x, y, 0}, grass);
    GameObject* copy = Instantiate(*map->gameObject(), grid->transform());
    Tilemap* other = copy->GetComponent<Tilemap>();
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetUsedTilesCount(), 64);
    other->ClearAllTiles();
    EXPECT_EQ(map->GetUsedTilesCount(), 64);
    EXPECT_EQ(map->GetTile({0, 0, 0}), grass);
}

TEST_F(TilemapTest, DrawsTilesFromTheBackRowForward) {
    Tilemap* map = MakeMap(GridLayout::Isometric, {2, 1, 0});
    OrthoCamera();
    auto front = MakeTile("front"), back = MakeTile("back");
    front->sprite->texture->name = "frontTex";
    back->sprite->texture->name = "backTex";
    // The front tile is set first on purpose, so drawing in the order of insertion would fail the
    // test.
    map->SetTile({0, 0, 0}, front);
    map->SetTile({1, 1, 0}, back);  // higher on the screen: drawn first
    auto& pipeline = RenderPipeline::Instance();
    pipeline.RenderFrame();
    std::vector<std::string> drawn;
    for (const auto& cmd : pipeline.lastFrame().commands())
        if (cmd.texture) drawn.push_back(cmd.texture->name);
    EXPECT_EQ(drawn, (std::vector<std::string>{"backTex", "frontTex"}));
    EXPECT_GT(map->GetComponent<TilemapRenderer>()->bounds().size().y, 1.0f);
}

// Knows two tile paths and answers null for the rest, which is how the palette's third entry
// becomes a missing asset.
class FakeResolver : public AssetResolver {
public:
    std::shared_ptr<void> Resolve(std::type_index kind, const std::string& path) override {
        if (kind == std::type_index(typeid(Tile)) && (path == "Tiles/grass" || path == "Tiles/sand")) {
            auto t = std::make_shared<Tile>();
            t->name = path;
            return t;
        }
        return nullptr;
    }
};

TEST_F(TilemapTest, ReadsItsCellsFromATemplate) {
    RegisterRenderComponents();
    // The resolver is shared by all FieldReaders, so the test takes it away again once the fields
    // are read.
    FieldReader::SetResolver(std::make_shared<FakeResolver>());
    auto component = ComponentRegistry::Create("Tilemap");
    ASSERT_NE(component, nullptr);
    auto* map = dynamic_cast<Tilemap*>(component.get());
    ASSERT_NE(map, nullptr);
    // A tile entry is x, y and palette index, or x, y, z and palette index, so [2, 0, 0, 1] puts
    // sand at (2, 0, 0). Four entries are bad: index 2 names the missing asset, index 9 is past
    // the palette, "junk" is no array and 1.5 is no whole cell.
    const Json fields = Json::parse(R"({
        "palette": ["Tiles/grass", "Tiles/sand", "Tiles/missing"],
        "tiles": [[0, 0, 0], [1, 0, 1], [2, 0, 0, 1], [5, 5, 2], [6, 6, 9], "junk", [1.5, 2, 0]]
    })");
    FieldReader reader(fields, "Tilemap", nullptr);
    map->ReadFields(reader);
    FieldReader::SetResolver(nullptr);
    EXPECT_EQ(map->GetUsedTilesCount(), 3);
    EXPECT_EQ(map->GetTile({1, 0, 0})->name, "Tiles/sand");
    EXPECT_EQ(map->GetTile({2, 0, 0})->name, "Tiles/sand");
    EXPECT_TRUE(reader.UnreadFields().empty());
    // The missing tile asset and the four bad entries are reported, not fatal.
    ASSERT_EQ(reader.errors().size(), 2u);
    EXPECT_NE(reader.errors()[1].find("4 entries skipped"), std::string::npos);
}

}  // namespace
