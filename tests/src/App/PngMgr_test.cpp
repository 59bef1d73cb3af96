// Captures and picture files of the developer tools, and the vine's frame recorder: a 40 × 30 screen whose
// camera shows 100 pixels per unit over a red background, with a green 10 × 10 pixel square centred on pixel
// (10, 20) (pixels from the bottom left; the rasteriser may leave its right and top edge
// pixels out, so the checks stay off them).

#include "src/App/PngMgr.h"

#include <algorithm>

#include <filesystem>
#include <string>

#include "AppFixture.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "src/App/Fx_png.h"
#include "src/App/Game/Fx_Card_Vine.h"

namespace {

using App::PngMgr;
using engine::Color;
using engine::Texture2D;

class PngMgrTest : public app_test::AppTest {
protected:
    // The screen is 30 pixels high and the camera shows 0.3 units, twice its size of 0.15, which
    // makes 100 pixels a unit. The square at (-0.1, 0.05) therefore lands at pixel (20 - 10, 15 +
    // 5) = (10, 20).
    void SetUp() override {
        app_test::AppTest::SetUp();
        data_ = TempDir("png");
        engine::Application::SetPersistentDataPath(data_.string());
        engine::Screen::SetSize(40, 30);

        auto* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(0.15f);
        camera->SetBackgroundColor(Color::red());

        auto* square = engine::GameObject::Create("Square");
        square->transform()->SetPosition({-0.1f, 0.05f, 0.0f});
        auto* sr = square->AddComponent<engine::SpriteRenderer>();
        sr->SetSprite(engine::Sprite::FromTexture(Texture2D::Create("green", 10, 10, Color::green())));
    }
    // Screen size and data path are global, so they are put back before the next test; the
    // temporary folder is deleted last.
    void TearDown() override {
        engine::Screen::Reset();
        engine::Application::ResetForTests();
        app_test::AppTest::TearDown();
        std::filesystem::remove_all(data_);
    }

    // Compares with a margin, so small rounding in rendering or encoding doesn't matter.
    static bool IsGreen(Color c) { return c.g > 0.9f && c.r < 0.1f; }
    static bool IsRed(Color c) { return c.r > 0.9f && c.g < 0.1f; }

    static std::shared_ptr<Texture2D> Filled(int w, int h, Color c) {
        return Texture2D::Create("t", w, h, c);
    }

    std::filesystem::path data_;
    engine::Camera* camera = nullptr;
};

TEST_F(PngMgrTest, CaptureShowsTheWholeScreenAndLeavesNoTargetBehind) {
    auto capture = PngMgr::GetCameraCapture(camera);
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(capture->width(), 40);
    EXPECT_EQ(capture->height(), 30);
    EXPECT_TRUE(IsGreen(capture->GetPixel(10, 20)));
    EXPECT_TRUE(IsRed(capture->GetPixel(30, 5)));
    EXPECT_TRUE(IsRed(capture->GetPixel(10, 5)));  // y counts from the bottom
    // A target left on the camera, or a render texture left active, would send later drawing into
    // the capture instead of onto the screen.
    EXPECT_EQ(camera->targetTexture(), nullptr);
    EXPECT_EQ(engine::RenderTexture::active(), nullptr);
    EXPECT_EQ(PngMgr::GetCameraCapture(nullptr), nullptr);
}

TEST_F(PngMgrTest, SavedPngReadsBackAndItsFolderIsMade) {
    engine::LogCapture log;
    auto tex = Filled(6, 4, Color::blue());
    // One green corner in a blue picture shows whether rows or columns get flipped on the way to
    // the file and back, and the uneven 6 × 4 size would reveal swapped sides.
    tex->SetPixel(0, 0, Color::green());
    tex->Apply();
    ASSERT_TRUE(PngMgr::SavePng(tex.get(), "frame_1", "Deep/Folder"));
    const std::string file = (data_ / "Deep/Folder/frame_1.png").string();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(log.Contains("保存了一张图片: " + file));

    auto back = PngMgr::GetPng("frame_1", "Deep/Folder");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 6);
    EXPECT_EQ(back->height(), 4);
    EXPECT_TRUE(IsGreen(back->GetPixel(0, 0)));
    EXPECT_EQ(back->GetPixel(5, 3), Color::blue());

    auto sprite = PngMgr::GetPng_Sprite("frame_1", "Deep/Folder");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->rect, engine::Rect(0, 0, 6, 4));
    EXPECT_EQ(sprite->pivot, engine::Vector2(0.5f, 0.5f));
}

TEST_F(PngMgrTest, MissingOrBrokenPicturesAnswerNothing) {
    EXPECT_EQ(PngMgr::GetPng("none", "Nowhere"), nullptr);
    EXPECT_EQ(PngMgr::GetPng_Sprite("none", "Nowhere"), nullptr);
    std::filesystem::create_directories(data_ / "Bad");
    // This file exists but can't be decoded, a different failure from the missing one above; both
    // have to end in null.
    ASSERT_TRUE(engine::FileUtil::WriteAllText(data_ / "Bad/x.png", "not a picture"));
    EXPECT_EQ(PngMgr::GetPng("x", "Bad"), nullptr);
    EXPECT_FALSE(PngMgr::SavePng(nullptr, "x", "Bad"));
}

TEST_F(PngMgrTest, PathsOutsideTheDataFolderAreRefused) {
    struct Case {
        const char* name;
        const char* folder;
    };
    // One case for each way out: a parent step in the name, one in the folder, an absolute folder,
    // an empty name and a backslash.
    const Case cases[] = {{"../escape", "Fx"}, {"x", "../up"}, {"x", "/tmp"}, {"", "Fx"}, {"a\\b", "Fx"}};
    auto tex = Filled(2, 2, Color::white());
    for (const auto& c : cases) {
        EXPECT_FALSE(PngMgr::SavePng(tex.get(), c.name, c.folder)) << c.name << " in " << c.folder;
        // Reading follows the same rule as writing, so a path that can't be saved to can't be
        // loaded from either.
        EXPECT_EQ(PngMgr::GetPng(c.name, c.folder), nullptr);
    }
    for (const char* name : {"../escape", "", "a\\b", "/tmp/abs"})
        EXPECT_EQ(PngMgr::CameraCapture(camera, engine::Rect(0, 0, 4, 4), name), nullptr) << name;
    // Without a folder, the name ../escape would have put its file right beside the data folder.
    EXPECT_FALSE(std::filesystem::exists(data_.parent_path() / "escape.png"));
}

TEST_F(PngMgrTest, RoomFurnitureSavesAndLoadsInTheTestFolder) {
    auto tex = Filled(3, 5, Color::green());
    // The flag picks the direction: true saves the texture and returns null, false loads the
    // picture and needs no texture.
    EXPECT_EQ(PngMgr::Tex_RoomFurniture("sofa", true, tex.get()), nullptr);
    EXPECT_TRUE(std::filesystem::exists(data_ / "Test/sofa.png"));
    auto back = PngMgr::Tex_RoomFurniture("sofa", false, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 5);
}

TEST_F(PngMgrTest, Base64TextCarriesAJpg) {
    auto tex = Filled(8, 8, Color::blue());
    const std::string text = PngMgr::Texture2DToBase64(tex.get());
    ASSERT_FALSE(text.empty());
    auto back = PngMgr::Base64ToTexture2D(text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->width(), 8);
    // JPG is lossy, so the colour is only checked to be clearly blue, whereas the PNG above had to
    // match exactly.
    const Color c = back->GetPixel(4, 4);
    EXPECT_GT(c.b, 0.8f);
    EXPECT_LT(c.r, 0.2f);
    EXPECT_EQ(PngMgr::Base64ToTexture2D("***"), nullptr);
    EXPECT_EQ(PngMgr::Base64ToTexture2D("aGVsbG8="), nullptr);  // Base64, but no picture
    EXPECT_TRUE(PngMgr::Texture2DToBase64(nullptr).empty());
}

TEST_F(PngMgrTest, ScaledCaptureSamplesEveryOtherPixel) {
    // Half size: e = 2, so out (i, j) = screen (2i, 2j).
    auto out = PngMgr::GetCameraTex(engine::Rect(0, 0, 20, 15), camera);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->width(), 20);
    EXPECT_EQ(out->height(), 15);
    // Pixel (5, 10) is read from screen (10, 20), the middle of the square, and (15, 2) from (30,
    // 4) on the background.
    EXPECT_TRUE(IsGreen(out->GetPixel(5, 10)));
    EXPECT_TRUE(IsRed(out->GetPixel(15, 2)));
    // Rows starting too high are pulled down so all 30 source rows fit: the same picture.
    auto high = PngMgr::GetCameraTex(engine::Rect(0, 25, 20, 15), camera);
    ASSERT_NE(high, nullptr);
    EXPECT_EQ(high->image().rgba, out->image().rgba);
    EXPECT_EQ(PngMgr::GetCameraTex(engine::Rect(0, 0, 0, 10), camera), nullptr);
}

TEST_F(PngMgrTest, UiRectangleCropIsClippedToItsTexture) {
    auto* go = engine::GameObject::Create("Frame", nullptr, /*rect*/ true);
    auto* rect = go->rectTransform();
    ASSERT_NE(rect, nullptr);
    // A UI as big as the screen: the rectangle covers pixels 4..16 × 14..26, the square 5..15 × 15..25.
    rect->SetSizeDelta({12.0f, 12.0f});
    rect->SetAnchoredPosition({-10.0f, 5.0f});
    auto out = PngMgr::GetCameraTexRect(camera, rect, {40.0f, 30.0f});
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->width(), 12);
    EXPECT_EQ(out->height(), 12);
    EXPECT_TRUE(IsRed(out->GetPixel(0, 0)));
    // Out pixel (1, 1) is screen (5, 15), the first one inside the square, while (0, 0) at screen
    // (4, 14) just misses it.
    EXPECT_TRUE(IsGreen(out->GetPixel(1, 1)));
    EXPECT_TRUE(IsGreen(out->GetPixel(9, 10)));
    EXPECT_TRUE(IsRed(out->GetPixel(11, 11)));

    // Half-pixel edges let one more column and row fall inside than the texture holds.
    rect->SetAnchoredPosition({-9.5f, 5.5f});
    // The edges now lie at 4.25 and 16.75 across, and the width of 12.5 is cut to 12 for the
    // texture. Copying every pixel in that span without a check would write past its end.
    rect->SetSizeDelta({12.5f, 12.5f});
    auto edge = PngMgr::GetCameraTexRect(camera, rect, {40.0f, 30.0f});
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->width(), 12);
    // A rectangle reaching past the screen keeps what is on it.
    rect->SetAnchoredPosition({-18.0f, 12.0f});
    // The rectangle now spans -4.25 to 8.25 across and 20.75 to 33.25 upwards. Its top rows lie
    // above the 30 pixel screen, so (11, 11) has no source and stays clear.
    auto corner = PngMgr::GetCameraTexRect(camera, rect, {40.0f, 30.0f});
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetPixel(11, 11), Color::clear());
    // A UI of zero width gives no scale from UI units to pixels, so nothing is captured.
    EXPECT_EQ(PngMgr::GetCameraTexRect(camera, rect, {0.0f, 30.0f}), nullptr);
    EXPECT_EQ(PngMgr::GetCameraTexRect(camera, nullptr, {40.0f, 30.0f}), nullptr);
}

TEST_F(PngMgrTest, RectangleCaptureWritesASquareFile) {
    engine::LogCapture log;
    auto out = PngMgr::CameraCapture(camera, engine::Rect(5, 15, 10, 10), "shot");
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->width(), 10);
    EXPECT_EQ(out->height(), 10);
    EXPECT_TRUE(IsGreen(out->GetPixel(0, 0)));
    EXPECT_TRUE(IsGreen(out->GetPixel(8, 9)));
    const std::string file = (data_ / "shot.png").string();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(log.Contains("截取了一张图片: " + file));
    EXPECT_EQ(camera->targetTexture(), nullptr);
    // A rectangle wider than it is tall: only the square's columns are copied, off-screen parts stay clear.
    auto wide = PngMgr::CameraCapture(camera, engine::Rect(30, 20, 30, 20), "wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->width(), 20);
    EXPECT_TRUE(IsRed(wide->GetPixel(0, 0)));
    EXPECT_EQ(wide->GetPixel(15, 0), Color::clear());
}

// ---- Fx_png

class FxPngTest : public PngMgrTest {
protected:
    // Builds the smallest vine that can play: a line below the effect and two M children, one unit
    // apart, as its points. The recorder gets the vine before the first frame, so it can start it
    // by itself.
    void SetUp() override {
        PngMgrTest::SetUp();
        auto* effect = engine::GameObject::Create("Fx_Card_Vine_Old");
        vine = effect->AddComponent<Game::Fx_Card_Vine_Old>();
        auto* v = engine::GameObject::Create("Vine", effect->transform());
        line = v->AddComponent<engine::LineRenderer>();
        line->SetWidthMultiplier(0.02f);
        for (float x : {0.0f, 1.0f}) {
            auto* m = engine::GameObject::Create("M", v->transform());
            m->transform()->SetPosition({x, 0.0f, 0.0f});
        }
        recorder = engine::GameObject::Create("Fx_png")->AddComponent<App::Fx_png>();
        recorder->fx_Card_Vine = vine;
    }
    [[nodiscard]] std::vector<std::string> Saved() const {
        std::vector<std::string> names;
        for (const auto& f : engine::FileUtil::ListFiles(data_ / "Fx_CardVine", ".png"))
            names.push_back(f.stem().string());
        // The order of a folder listing isn't fixed, so the names are sorted. The sort goes by
        // text and would put 10 before 2, which doesn't matter as long as fewer than ten frames
        // are saved.
        std::sort(names.begin(), names.end());
        return names;
    }

    Game::Fx_Card_Vine_Old* vine = nullptr;
    engine::LineRenderer* line = nullptr;
    App::Fx_png* recorder = nullptr;
};

TEST_F(FxPngTest, PlaysTheVineAndSavesAFrameEveryFifteenHundredths) {
    Frames(1);
    EXPECT_TRUE(vine->isStart);
    EXPECT_GE(line->positionCount(), 1);
    Frames(59);  // one second at 60 frames per second
    // One second holds six whole intervals of 0.15 s; the seventh would end at 1.05 s.
    EXPECT_EQ(recorder->c, 6);
    EXPECT_EQ(Saved(), (std::vector<std::string>{"Fx_CardVine_1", "Fx_CardVine_2", "Fx_CardVine_3",
                                                 "Fx_CardVine_4", "Fx_CardVine_5", "Fx_CardVine_6"}));
    auto frame = PngMgr::GetPng("Fx_CardVine_6", "Fx_CardVine");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width(), 40);
    EXPECT_TRUE(IsRed(frame->GetPixel(39, 0)));
}

TEST_F(FxPngTest, AFrameSpanningTwoIntervalsSavesOnceUnderTheHigherNumber) {
    Frames(1);
    // The time reaches about 0.307 in the next frame, two whole intervals, so the counter jumps
    // from 0 to 2 and no file with number 1 appears.
    recorder->t = 0.29f;
    engine::LogCapture log;
    Frames(1);  // 0.29 + 1/60 passes both 0.15 and 0.30
    EXPECT_EQ(recorder->c, 2);
    EXPECT_EQ(Saved(), std::vector<std::string>{"Fx_CardVine_2"});
    size_t saves = 0;
    // Counts the log lines as well, because two saves under the same name would leave just one
    // file.
    for (const auto& l : log.Lines()) saves += l.text == "SavePng" ? 1 : 0;
    EXPECT_EQ(saves, 1u);
}

TEST_F(FxPngTest, KeyKSavesTheCurrentFrameAgain) {
    // Ten frames are about 0.167 s, just past the first interval, and the next timed save isn't
    // due before 0.30.
    Frames(10);
    ASSERT_EQ(recorder->c, 1);
    // The file is removed first, so finding it again proves that the key wrote it.
    std::filesystem::remove(data_ / "Fx_CardVine/Fx_CardVine_1.png");
    engine::InputSystem::InjectKeyDown(engine::KeyCode::K);
    Frames(1);
    // The key is let go so that it doesn't stay held in the shared input state.
    engine::InputSystem::InjectKeyUp(engine::KeyCode::K);
    EXPECT_EQ(recorder->c, 1);
    EXPECT_EQ(Saved(), std::vector<std::string>{"Fx_CardVine_1"});
}

}  // namespace
