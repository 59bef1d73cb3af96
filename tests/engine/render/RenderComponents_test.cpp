/*
 * Feeds JSON text to render components and reads the results back through their getters. Read
 * carries the path: it creates a component by name, lets it pull its fields through a FieldReader,
 * fails on keys that nobody asked for and attaches the component to a new object. Registration and
 * the asset resolver are static state set up before each test, and Read depends on both. Bad
 * values are gathered as errors while the component is still built.
 */
#include "engine/render/RenderComponents.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Layers.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TilemapRenderer.h"

using namespace engine;

namespace {

// A tiny asset store that knows one sprite path and one material path.
class Assets : public AssetResolver {
public:
    // The result is an untyped pointer, so the kind has to match the type really made here; a
    // known path asked for as another type gives null.
    std::shared_ptr<void> Resolve(std::type_index kind, const std::string& path) override {
        if (kind == std::type_index(typeid(Sprite)) && path == "UI/btn_green") {
            auto s = Sprite::FromTexture(Texture2D::Create("btn_green", 10, 10));
            s->name = "btn_green";
            return s;
        }
        if (kind == std::type_index(typeid(Material)) && path == "Prefab/Mat/Mat_CardClip_Clear3")
            return std::make_shared<Material>(shaders::kClip);
        // Null is how "UI/missing" becomes an error in the bad-fields test.
        return nullptr;
    }
};

class RenderComponentsTest : public test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        RegisterRenderComponents();
        FieldReader::SetResolver(std::make_shared<Assets>());
    }
    void TearDown() override {
        // The resolver is static, so it is dropped here and does not reach tests of other
        // fixtures.
        FieldReader::SetResolver(nullptr);
        RenderTest::TearDown();
    }
    /// Makes a component by name on a fresh object and reads `fields` into it.
    template <class T>
    T* Read(const char* type, const char* fields, std::vector<std::string>* errors = nullptr) {
        auto* go = GameObject::Create(type);
        auto made = ComponentRegistry::Create(type);
        EXPECT_NE(made, nullptr) << type;
        // EXPECT_NE lets the function go on, and ASSERT_NE cannot be used in a function that
        // returns a value, hence the explicit return before `made` is used.
        if (!made) return nullptr;
        const Json j = Json::parse(fields);
        FieldReader reader(j, type, go);
        // The component is filled while still detached; AttachComponent below hands it over to the
        // object, and the caller gets a borrowed pointer.
        made->ReadFields(reader);
        // A misspelt or unsupported key in the JSON fails here. The message is built only when the
        // check fails, so front() is not reached on an empty list.
        EXPECT_TRUE(reader.UnreadFields().empty()) << type << ": " << reader.UnreadFields().front();
        // With `errors` the caller does the checking. The vector is overwritten, not added to, so
        // one vector can serve several reads.
        if (errors)
            *errors = reader.errors();
        else
            EXPECT_TRUE(reader.errors().empty()) << type << ": " << reader.errors().front();
        // Gives null if the registered type is not a T, which the callers' ASSERT_NE catches.
        return dynamic_cast<T*>(go->AttachComponent(std::move(made)));
    }
};

TEST_F(RenderComponentsTest, EveryTypeIsRegisteredByName) {
    for (const char* name : {"Camera", "SpriteRenderer", "MeshFilter", "MeshRenderer", "LineRenderer",
                             "TextMesh", "TextMeshPro", "Grid", "Tilemap", "TilemapRenderer"}) {
        // ASSERT, because the result of Create is dereferenced on the next line.
        ASSERT_TRUE(ComponentRegistry::Has(name)) << name;
        EXPECT_EQ(ComponentRegistry::Create(name)->TypeName(), name);
    }
}

TEST_F(RenderComponentsTest, SpriteRendererFields) {
    auto* sr = Read<SpriteRenderer>("SpriteRenderer", R"({
        "sprite": "UI/btn_green", "color": "#FF000080", "flipX": true, "drawMode": "Sliced", "size": [3, 1],
        "sortingLayerName": "Map", "sortingOrder": 7, "material": "Prefab/Mat/Mat_CardClip_Clear3"})");
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->shownAssetName(), "btn_green");
    // The last byte of "#FF000080" is alpha: 0x80 = 128.
    EXPECT_EQ(sr->color(), Color::FromRGBA8(255, 0, 0, 128));
    EXPECT_TRUE(sr->flipX());
    EXPECT_EQ(sr->drawMode(), SpriteDrawMode::Sliced);
    EXPECT_EQ(sr->size(), Vector2(3, 1));
    EXPECT_EQ(sr->sortingLayerName(), "Map");
    EXPECT_EQ(sr->sortingOrder(), 7);
    EXPECT_EQ(sr->sharedMaterial()->shader, shaders::kClip);
}

TEST_F(RenderComponentsTest, CameraFields) {
    // Layer names turn into mask bits while the fields are read, so "Cards" must exist before Read
    // and can go right after it. Resetting ahead of the assertions keeps a failed one from leaving
    // the layer defined.
    Layers::Define(9, "Cards");
    auto* cam = Read<Camera>("Camera", R"({
        "orthographic": false, "fieldOfView": 45, "orthographicSize": 7, "nearClipPlane": 0.1, "farClipPlane": 50,
        "backgroundColor": "#1E6B47", "clearFlags": "Depth", "depth": 3, "cullingMask": ["Default", "Cards"],
        "rect": [0, 0, 1, 0.5], "transparencySortMode": "Perspective", "transparencySortAxis": [0, 1, 0]})");
    Layers::Reset();
    ASSERT_NE(cam, nullptr);
    EXPECT_FALSE(cam->orthographic());
    EXPECT_EQ(cam->fieldOfView(), 45.0f);
    EXPECT_EQ(cam->orthographicSize(), 7.0f);
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::Depth);
    // "Default" is bit 0 and "Cards" bit 9, so the mask is 1 + 512 = 513.
    EXPECT_EQ(cam->cullingMask(), (1u << 0) | (1u << 9));
    EXPECT_EQ(cam->rect(), Rect(0, 0, 1, 0.5f));
    EXPECT_EQ(cam->transparencySortMode(), TransparencySortMode::Perspective);
}

TEST_F(RenderComponentsTest, LineTextMeshAndGridFields) {
    auto* line = Read<LineRenderer>("LineRenderer", R"({
        "positions": [[0, 0, 0], [1, 2]], "useWorldSpace": false, "startWidth": 0.1, "endWidth": 0.3,
        "widthMultiplier": 2, "widthCurve": [[0, 1], [1, 0.5]], "startColor": [1, 0, 0, 1], "endColor": "#0000FF",
        "textureMode": "Tile", "alignment": "TransformZ", "numCornerVertices": 5, "numCapVertices": 2, "loop": true})");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->positionCount(), 2);
    // The second position was given as [1, 2]; the absent z reads as 0.
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 2, 0));
    // The curve wins over startWidth and endWidth: 0.5 at its end times the multiplier 2 is 1.0,
    // while endWidth would have given 0.3 × 2 = 0.6.
    EXPECT_NEAR(line->WidthAt(1.0f), 1.0f, 1e-6f);
    EXPECT_EQ(line->textureMode(), LineTextureMode::Tile);
    EXPECT_EQ(line->alignment(), LineAlignment::TransformZ);
    EXPECT_EQ(line->numCornerVertices(), 5);

    auto* text = Read<TextMesh>("TextMesh", R"({"text": "<b>剩余</b>", "fontSize": 48, "characterSize": 0.05,
        "anchor": "MiddleCenter", "alignment": "Center", "color": "#FFFFFF", "richText": true, "fontStyle": "Bold",
        "lineSpacing": 1.2, "sortingOrder": 3})");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->anchor(), TextAnchor::MiddleCenter);
    EXPECT_EQ(text->fontStyle(), FontStyle::Bold);
    EXPECT_EQ(text->sortingOrder(), 3);
    auto* pro =
        Read<TextMeshPro>("TextMeshPro", R"({"text": "x", "alignment": "BottomRight", "fontSize": 20})");
    ASSERT_NE(pro, nullptr);
    // A single "alignment" value sets two properties here: the anchor and the alignment of the
    // lines.
    EXPECT_EQ(pro->anchor(), TextAnchor::LowerRight);
    EXPECT_EQ(pro->alignment(), TextAlignment::Right);

    auto* grid = Read<Grid>("Grid", R"({"cellSize": [2, 1.3, 0], "cellLayout": "Isometric"})");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->cellLayout(), GridLayout::Isometric);
    EXPECT_EQ(grid->cellSize(), Vector3(2, 1.3f, 0));

    auto* filter = Read<MeshFilter>("MeshFilter", R"({"mesh": "Quad", "size": [2, 2.8]})");
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->sharedMesh()->bounds().size(), Vector3(2, 2.8f, 0));
    auto* mr = Read<MeshRenderer>("MeshRenderer",
                                  R"({"cullMode": "Off", "material": "Prefab/Mat/Mat_CardClip_Clear3"})");
    ASSERT_NE(mr, nullptr);
    EXPECT_EQ(mr->cullMode(), CullMode::Off);
}

TEST_F(RenderComponentsTest, BadFieldsKeepDefaultsAndSayWhy) {
    std::vector<std::string> errors;
    auto* sr = Read<SpriteRenderer>(
        "SpriteRenderer", R"({"sprite": "UI/missing", "drawMode": 9, "sortingOrder": "x"})", &errors);
    ASSERT_NE(sr, nullptr);
    EXPECT_EQ(sr->sprite(), nullptr);
    EXPECT_EQ(sr->drawMode(), SpriteDrawMode::Simple);
    EXPECT_EQ(sr->sortingOrder(), 0);
    // One error for each bad field: a path that resolves to nothing, a draw mode number that is
    // not accepted and a string where a number belongs. A bad field does not stop the reading of
    // the next.
    EXPECT_EQ(errors.size(), 3u);

    auto* filter = Read<MeshFilter>(
        "MeshFilter", R"({"vertices": [[0,0,0],[1,0,0],[0,1,0]], "triangles": [0, 1, 7]})", &errors);
    ASSERT_NE(filter, nullptr);
    // Three vertices allow indices 0 to 2, so the 7 is out of range and the whole triangle list is
    // dropped.
    EXPECT_TRUE(filter->sharedMesh()->triangles.empty());
    // 1 and not 4, since Read replaced the errors of the sprite above.
    EXPECT_EQ(errors.size(), 1u);
    auto* cam = Read<Camera>("Camera", R"({"clearFlags": 0, "cullingMask": ["NoSuchLayer"]})", &errors);
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::SolidColor);
    // One for the clearFlags value and one for the unknown layer name.
    EXPECT_EQ(errors.size(), 2u);
}

}  // namespace
