/*
 * Exercises the atlas manager from scrambled text files to finished sprites. The helpers draw a
 * sheet, encode it as Base64, write it with its JSON records in the form the manager reads, and
 * clear the engine's cache so that the new files are seen. The tests then ask the manager for
 * sprites and compare rectangles, borders, pixels and log lines. They cover caching, duplicate
 * names, broken files and bad single records, and the last test loads an atlas from the built
 * assets.
 */
#include "src/VelkResFrame/ResAtlasMgr.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/util/Crypto.h"
#include "engine/util/Image.h"
#include "src/Common/SecretsConfig.h"
#include "src/Common/Utils.h"
#include "src/VelkResFrame/AtlasMetaData.h"

namespace {

using engine::LogCapture;
using engine::LogLevel;
using VelkResFrame::ResAtlasMgr;

// A 32 × 48 sheet in three bands, top to bottom: red, green, blue, 16 rows each.
std::string BandSheetPng() {
    // Each band has its own colour, so a sprite cut from the wrong height shows up as a wrong
    // colour, not merely as a wrong number.
    engine::ImageData image;
    image.width = 32;
    image.height = 48;
    image.rgba.resize(32 * 48 * 4);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &image.rgba[static_cast<size_t>((y * 32 + x) * 4)];
            p[0] = y < 16 ? 255 : 0;
            p[1] = y >= 16 && y < 32 ? 255 : 0;
            p[2] = y >= 32 ? 255 : 0;
            p[3] = 255;
        }
    }
    auto bytes = engine::EncodePng(image);
    return {bytes.begin(), bytes.end()};
}

// Passes clear text through the decrypting call with the configured key. The tests depend on the
// manager turning the result back into the same text.
std::string Scramble(const std::string& text) {
    return Common::Utils::TextDecrypt_str(text, Common::SecretsConfig::Get().textKey);
}

// Builds one JSON object. std::to_string writes 16 as "16.000000", which is still a valid JSON
// number. extra has to bring its own leading comma, and name is inserted without escaping, so it
// must hold no quotes or backslashes.
std::string Record(const std::string& name, float x, float y, float w, float h,
                   const std::string& extra = "") {
    return "{\"name\":\"" + name + "\",\"x\":" + std::to_string(x) + ",\"y\":" + std::to_string(y) +
           ",\"width\":" + std::to_string(w) + ",\"height\":" + std::to_string(h) + extra + "}";
}

// Red, green, blue, alpha of the sprite's top-left pixel in its sheet.
std::array<int, 4> TopLeftPixel(const engine::Sprite& sprite) {
    // The sprite's rect counts rows from the top, as the image bytes do, so no flip is needed. For
    // a rect at (4, 16) on the sheet 32 wide, the pixel starts at byte (16 * 32 + 4) * 4 = 2064.
    const auto& image = sprite.texture->image();
    const size_t at = (static_cast<size_t>(sprite.rect.y) * static_cast<size_t>(image.width) +
                       static_cast<size_t>(sprite.rect.x)) *
                      4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

// Writes atlas files under the fixture's resource folder and gives access to the manager. The
// manager is a single shared instance, and several tests define "BpImg" with different records, so
// they rely on no atlas being carried over from one test to the next.
class ResAtlasMgrTest : public frame_test::FrameTest {
protected:
    // Both texts of a packed atlas, scrambled as shipped; an empty text is left out.
    void WriteAtlas(const std::string& name, const std::string& imageText, const std::string& dataText) {
        // An empty text writes nothing, and it does not delete a file left by an earlier call. A
        // test that needs the file to be absent must remove it first.
        if (!imageText.empty())
            frame_test::WriteFile(Res() / "AtlasEncrypt" / (name + ".txt"), Scramble(imageText));
        if (!dataText.empty())
            frame_test::WriteFile(Res() / "AtlasEncrypt" / (name + "_Data.txt"), Scramble(dataText));
        // Without this, the engine could answer with the text it loaded before the files were
        // rewritten.
        engine::Resources::ClearCache();
    }
    void WriteBandAtlas(const std::string& name, const std::string& sprites) {
        WriteAtlas(name, engine::Base64Encode(BandSheetPng()), "{\"sprites\":[" + sprites + "]}");
    }
    static ResAtlasMgr& Mgr() { return ResAtlasMgr::Instance(); }
};

TEST_F(ResAtlasMgrTest, RecordsBecomeCentredSpritesOnTheSheetCountedFromItsBottom) {
    WriteBandAtlas("BpImg",
                   Record("Low", 0, 0, 32, 16, ",\"pivotX\":0,\"pivotY\":1") + "," +
                       Record("Mid", 4, 16, 8, 16) + "," +
                       Record("Top", 0, 32, 32, 16,
                              ",\"borderLeft\":4,\"borderBottom\":4,\"borderRight\":4,\"borderTop\":4"));
    struct Case {
        const char* name;
        engine::Rect rect;
        std::array<int, 4> pixel;
        engine::SpriteBorder border;
    };
    // Records count y from the bottom of the sheet and sprites from the top, so the expected y is
    // 48 - y - height. Low gives 48 - 0 - 16 = 32, Mid 48 - 16 - 16 = 16 and Top 48 - 32 - 16 = 0.
    // Low is therefore blue, the bottom band, and Top is red.
    const Case cases[] = {
        {"Low", {0, 32, 32, 16}, {0, 0, 255, 255}, {}},
        {"Mid", {4, 16, 8, 16}, {0, 255, 0, 255}, {}},
        {"Top", {0, 0, 32, 16}, {255, 0, 0, 255}, {4, 4, 4, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = Mgr().LoadSprite("BpImg", c.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->name, c.name);
        EXPECT_EQ(sprite->rect, c.rect);
        // Whatever pivot the record holds, packed sprites turn about their centre.
        EXPECT_EQ(sprite->pivot.x, 0.5f);
        EXPECT_EQ(sprite->pivot.y, 0.5f);
        EXPECT_EQ(sprite->pixelsPerUnit, 100.0f);
        EXPECT_EQ(sprite->border, c.border);
        EXPECT_EQ(TopLeftPixel(*sprite), c.pixel);
    }
    EXPECT_EQ(Mgr().LoadSprite("BpImg", "Absent"), nullptr);
}

TEST_F(ResAtlasMgrTest, LoadSpritesKeepsOrderAndGivesNoneForMissingNames) {
    WriteBandAtlas("BpImg", Record("Wood", 0, 0, 8, 8) + "," + Record("Stone", 8, 0, 8, 8));
    // "Water" has no record and stands between two that do, which shows that a missing name leaves
    // a null in its place and does not shift the later sprites.
    const std::vector<std::string> names = {"Wood", "Water", "Stone"};
    auto sprites = Mgr().LoadSprites("BpImg", names);
    ASSERT_EQ(sprites.size(), 3u);
    ASSERT_NE(sprites[0], nullptr);
    EXPECT_EQ(sprites[0]->name, "Wood");
    EXPECT_EQ(sprites[1], nullptr);
    ASSERT_NE(sprites[2], nullptr);
    EXPECT_EQ(sprites[2]->name, "Stone");

    auto none = Mgr().LoadSprites("NoSuchAtlas", names);
    // An unknown atlas still gives one null per requested name, so callers can index the result by
    // their own list.
    EXPECT_EQ(none, (std::vector<std::shared_ptr<engine::Sprite>>(3)));
}

TEST_F(ResAtlasMgrTest, AnAtlasIsDecodedOnceAndKeptForTheRun) {
    WriteBandAtlas("BpImg", Record("Wood", 0, 0, 8, 8) + "," + Record("Stone", 8, 0, 8, 8));
    auto wood = Mgr().LoadSprite("BpImg", "Wood");
    ASSERT_NE(wood, nullptr);
    // Gone from disk and from the engine's cache: only the manager's copy can answer now.
    std::filesystem::remove_all(Res() / "AtlasEncrypt");
    engine::Resources::ClearCache();
    auto stone = Mgr().LoadSprite("BpImg", "Stone");
    ASSERT_NE(stone, nullptr);
    // Comparing pointers shows that both sprites share one decoded sheet. The check after it shows
    // that a repeated request returns the same sprite object, not an equal copy.
    EXPECT_EQ(stone->texture, wood->texture);
    EXPECT_EQ(Mgr().LoadSprite("BpImg", "Wood"), wood);
    EXPECT_EQ(Mgr().LoadedAtlases().size(), 1u);
}

TEST_F(ResAtlasMgrTest, ALaterRecordOfTheSameNameReplacesTheEarlierOne) {
    WriteBandAtlas("BpImg", Record("Wood", 0, 0, 8, 8) + "," + Record("Wood", 8, 32, 4, 4));
    auto wood = Mgr().LoadSprite("BpImg", "Wood");
    ASSERT_NE(wood, nullptr);
    // These are the second record's values: its y of 32 becomes 48 - 32 - 4 = 12. The first record
    // would have given (0, 40, 8, 8).
    EXPECT_EQ(wood->rect, engine::Rect(8, 12, 4, 4));
    EXPECT_EQ(Mgr().GetAtlas("BpImg")->atlasDic().size(), 1u);
}

TEST_F(ResAtlasMgrTest, BrokenAtlasesYieldNoSpritesAndALogLineAndAreTriedAgain) {
    const std::string png = BandSheetPng();
    const std::string goodImage = engine::Base64Encode(png);
    const std::string goodData = "{\"sprites\":[" + Record("Wood", 0, 0, 8, 8) + "]}";
    struct Case {
        const char* what;
        std::string image;
        std::string data;
        const char* logged;
    };
    // Each row breaks one of the two texts and leaves the other good, so the logged line must name
    // the right half. The image rows fail at different stages: decoding the Base64, recognising an
    // image, and reading a PNG that stops half-way.
    const Case cases[] = {
        {"no image text", "", goodData, "内部资源为空！ AtlasEncrypt/Broken"},
        {"no sprite data", goodImage, "", "内部资源为空！ AtlasEncrypt/Broken_Data"},
        {"image not Base64", "%%% not base64 %%%", goodData, "the sheet of the atlas Broken"},
        {"Base64 of no image", engine::Base64Encode(std::string("plain words, no picture")), goodData,
         "the sheet of the atlas Broken"},
        {"Base64 of half a PNG", engine::Base64Encode(png.substr(0, png.size() / 2)), goodData,
         "the sheet of the atlas Broken"},
        {"data not JSON", goodImage, "{\"sprites\": [", "the sprite data of the atlas Broken"},
        {"data a list", goodImage, "[1, 2, 3]", "the sprite data of the atlas Broken"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the files of the previous row; otherwise an empty text in this row would leave
        // the older file in place and nothing would be missing.
        std::filesystem::remove_all(Res() / "AtlasEncrypt");
        WriteAtlas("Broken", c.image, c.data);
        // A new capture for each row starts empty, so a message from an earlier row cannot satisfy
        // this one.
        LogCapture log;
        EXPECT_EQ(Mgr().LoadSprite("Broken", "Wood"), nullptr);
        EXPECT_TRUE(log.Contains(c.logged)) << (log.Lines().empty() ? "" : log.Lines().back().text);
        EXPECT_EQ(Mgr().GetAtlas("Broken"), nullptr);
    }
    // Mended files load on the next request: a failure is not remembered.
    WriteAtlas("Broken", goodImage, goodData);
    // The name is the one that failed in every row above, so a remembered failure would make this
    // request return null.
    EXPECT_NE(Mgr().LoadSprite("Broken", "Wood"), nullptr);
}

TEST_F(ResAtlasMgrTest, BadRecordsAreLeftOutOneByOne) {
    // OffSheet ends at x 30 + 8 = 38 and y 40 + 16 = 56, beyond the 32 by 48 sheet. Empty has no
    // width and Negative starts left of the sheet. WideBorder has a valid rectangle and only its
    // borders are out of range.
    WriteBandAtlas("BpImg", Record("Wood", 0, 0, 8, 8) + ",42," + "{\"name\":\"Typo\",\"x\":\"zero\"}," +
                                Record("OffSheet", 30, 40, 8, 16) + "," + Record("Empty", 0, 0, 0, 8) + "," +
                                Record("Negative", -1, 0, 8, 8) + "," +
                                Record("WideBorder", 0, 0, 8, 8, ",\"borderLeft\":20,\"borderTop\":-3"));
    LogCapture log;
    auto atlas = Mgr().GetAtlas("BpImg");
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->GetSprite("Wood"), nullptr);
    // The typo keeps its field's default (0) and so has no size.
    for (const char* gone : {"Typo", "OffSheet", "Empty", "Negative"})
        EXPECT_EQ(atlas->GetSprite(gone), nullptr) << gone;
    auto wide = atlas->GetSprite("WideBorder");
    ASSERT_NE(wide, nullptr);
    // Bad borders are clamped and do not cost the sprite its place: the left one, 20, is cut to
    // the width of 8, and the top one, -3, is raised to 0.
    EXPECT_EQ(wide->border, (engine::SpriteBorder{8, 0, 0, 0}));
    // Records are numbered from 0, so number 1 is the bare 42 after Wood.
    EXPECT_TRUE(log.Contains("sprite record 1 is unreadable"));
    EXPECT_TRUE(log.Contains("\"OffSheet\" of the atlas BpImg lies outside its sheet"));
}

TEST_F(ResAtlasMgrTest, ASpriteListOfTheWrongShapeGivesAnEmptyAtlasWithALogLine) {
    WriteAtlas("BpImg", engine::Base64Encode(BandSheetPng()), "{\"sprites\": {\"Wood\": 1}}");
    LogCapture log;
    auto atlas = Mgr().GetAtlas("BpImg");
    // Valid JSON whose "sprites" has the wrong type still makes an atlas, only without sprites.
    // This differs from a top-level list, which gives no atlas at all.
    ASSERT_NE(atlas, nullptr);
    EXPECT_TRUE(atlas->atlasDic().empty());
    EXPECT_TRUE(log.Contains("\"sprites\" is no list"));
}

TEST_F(ResAtlasMgrTest, ParsedRecordsKeepTheirFieldsAndDefaults) {
    auto meta = VelkResFrame::ParseAtlasMetaData(
        R"({"sprites":[{"name":"A","x":1.5,"y":2,"width":3,"height":4,"pivotX":0,"pivotY":1,"borderLeft":5,)"
        R"("borderBottom":6,"borderRight":7,"borderTop":8,"unknown":true},{"name":"B"}],"other":1})");
    ASSERT_TRUE(meta.has_value());
    ASSERT_EQ(meta->sprites.size(), 2u);
    const auto& a = meta->sprites[0];
    EXPECT_EQ(a.name, "A");
    // Gathering the ten numbers into one vector checks them in a single comparison. Each differs
    // from its neighbours, so two swapped fields would show.
    EXPECT_EQ(std::vector<float>({a.x, a.y, a.width, a.height, a.pivotX, a.pivotY, a.borderLeft,
                                  a.borderBottom, a.borderRight, a.borderTop}),
              std::vector<float>({1.5f, 2, 3, 4, 0, 1, 5, 6, 7, 8}));
    EXPECT_EQ(meta->sprites[1].width, 0.0f);
    // A missing "sprites" key is not a parse failure: the result holds a value with an empty list.
    EXPECT_TRUE(VelkResFrame::ParseAtlasMetaData("{}")->sprites.empty());
}

// The shipped test atlas, made by the asset build with the packer and the game's scrambler.
TEST_F(ResAtlasMgrTest, TheShippedTestAtlasLoadsWithItsBorders) {
    // Reads the built assets in place of the files written by WriteAtlas, so this test needs the
    // asset build to have run.
    engine::Resources::SetRoot((frame_test::ShippedData() / "Resources").string());
    auto atlas = Mgr().GetAtlas("TestAtlas");
    ASSERT_NE(atlas, nullptr) << "build the asset targets first";
    struct Case {
        const char* name;
        float width, height;
        engine::SpriteBorder border;
    };
    const Case cases[] = {
        {"Coin", 64, 64, {}},
        {"Leaf", 48, 64, {}},
        {"Panel", 96, 48, {16, 16, 16, 16}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto sprite = atlas->GetSprite(c.name);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->rect.width, c.width);
        EXPECT_EQ(sprite->rect.height, c.height);
        EXPECT_EQ(sprite->border, c.border);
        // The centre of every sprite is drawn, not a clear gap of a misplaced rectangle.
        const engine::Color centre = sprite->texture->GetPixel(
            static_cast<int>(sprite->rect.x + sprite->rect.width / 2),
            sprite->texture->height() - 1 - static_cast<int>(sprite->rect.y + sprite->rect.height / 2));
        // GetPixel is given a row counted from the bottom, while rect.y counts from the top, hence
        // height - 1 - row above. On a sheet 128 high, row 32 from the top would be row 95. An
        // opaque pixel here means the rectangle lies on the drawing.
        EXPECT_GT(centre.a, 0.9f);
    }
}

}  // namespace
