#include "src/App/Game/GameScene.h"

#include <string>

#include "engine/core/Core.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/util/Random.h"
#include "src/App/AppScenes.h"
#include "src/App/Game/CardItem.h"
#include "src/App/Game/GameBgControl.h"
#include "src/App/Game/GameControl.h"
#include "src/App/Game/GuideControl.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/UIShellTest.h"
#include "src/VelkResFrame/ResMgr.h"
#include "src/VelkResFrame/UIMgr.h"

namespace Game {
namespace {

// Until the table fits the camera to its level (TableFit): the table's ±5 units and the stock row
// fit a portrait screen.
constexpr float kOrthoSize = 10.0f;
constexpr float kCameraY = 1.0f;

engine::Camera* AddTableCamera() {
    auto* cam = engine::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0.0f, kCameraY, -10.0f});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kOrthoSize);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color{0.118f, 0.420f, 0.278f, 1.0f});  // felt green
    return camera;
}

// The chosen table background, on a canvas that lies behind the cards (a camera canvas below
// sorting order 0). Without raycasters it never takes a tap from the table.
void AddTableBackground(engine::Camera* camera) {
    auto* bg = engine::GameObject::Create("GameBg");
    auto* canvasGo = engine::GameObject::Create("UICanvas", bg->transform(), true);
    auto* canvas = canvasGo->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetSortingOrder(-1);
    canvasGo->AddComponent<engine::CanvasScaler>();
    bg->AddComponent<GameBgControl>();
}

void AddText(const char* name, const char* label, engine::Transform* parent, engine::Vector3 localPos) {
    auto* text = engine::GameObject::Create(name, parent);
    text->transform()->SetLocalPosition(localPos);
    auto* mesh = text->AddComponent<engine::TextMesh>();
    mesh->SetText(label);
    // About a third of a unit high, centred on its point, white on the coloured buttons.
    mesh->SetAnchor(engine::TextAnchor::MiddleCenter);
    mesh->SetFontSize(48);
    mesh->SetCharacterSize(0.07f);
    mesh->SetColor(engine::Color::white());
}

// A stock-row button: its picture "Img/TableBt/Bt_<name>" (glyph on top) and a collider for taps.
engine::Transform* AddButton(const char* name, engine::Transform* parent, engine::Vector2 size) {
    auto* go = engine::GameObject::Create(name, parent);
    go->AddComponent<engine::MeshFilter>()->SetSharedMesh(engine::Mesh::Quad(size.x, size.y));
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    renderer->material()->SetTexture("_MainTex", VelkResFrame::Mgr::ResMgr::LoadAb<engine::Texture2D>(
                                                     "Img/TableBt", std::string("Bt_") + name));
    go->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return go->transform();
}

// A panel of a button with one text at its foot, under the glyph.
void AddPanel(const char* name, engine::Transform* button, float footY) {
    auto* panel = engine::GameObject::Create(name, button);
    AddText("Text", "", panel->transform(), {0.0f, footY, -0.01f});
}

class GameTestStarter final : public engine::ComponentT<GameTestStarter> {
public:
    static constexpr std::string_view kTypeName = "GameTestStarter";
    void Start() override { VelkResFrame::UIMgr::OpenUI<App::UIShellTest>(); }
};

}  // namespace

PileLayout TablePileLayout() {
    // Pulled in from the defaults so three boosters fit beside the undo button on a phone screen,
    // and the whole row a quarter unit left, so the last booster keeps clear of the right edge as
    // a full stock does of the left one.
    PileLayout row;
    row.bottomPos = {-0.75f, -2.9f, 0.0f};
    row.usedPos = {0.5f, -2.9f, 0.0f};
    row.withdrawPos = {1.65f, -2.9f, 0.0f};
    row.propsPos = {3.8f, -2.9f, 0.0f};
    row.gapX = 0.15f;
    return row;
}

void BuildGameScene() {
    AddTableBackground(AddTableCamera());
    auto* table = engine::GameObject::Create("GameControl");
    CardItem::MakeCardObject("CardItem", table->transform());
    engine::GameObject::Create("UsedPoint", table->transform());
    engine::GameObject::Create("PropsPoint", table->transform());
    auto* withdraw = AddButton("Withdraw", table->transform(), {1.0f, 1.0f});
    AddPanel("PricePanel", withdraw, -0.28f);
    AddPanel("CountPanel", withdraw, -0.28f);
    auto* moreCard = AddButton("MoreCard", table->transform(), {1.0f, 1.4f});
    AddPanel("PricePanel", moreCard, -0.45f);
    AddText("Ad", "Ad", moreCard, {0.0f, -0.45f, -0.01f});
    AddButton("End", table->transform(), {1.0f, 1.0f});
    auto* control = table->AddComponent<GameControl>();
    const PileLayout row = TablePileLayout();
    control->bottomPos = row.bottomPos;
    control->usedPos = row.usedPos;
    control->withdrawPos = row.withdrawPos;
    control->propsPos = row.propsPos;
    control->gapX = row.gapX;
    control->gapZ = row.gapZ;
    engine::GameObject::Create("GuideControl")->AddComponent<GuideControl>();
}

void RegisterGameTestScene() {
    engine::SceneManager::RegisterScene("GameTest", [](engine::Scene&) {
        App::EnsureShellObjects();
        BuildGameScene();
        engine::GameObject::Create("GameTestStarter")->AddComponent<GameTestStarter>();
    });
    engine::SceneManager::RegisterScene("GameSpecialsTest", [](engine::Scene&) {
        App::EnsureShellObjects();
        auto& prefs = App::GamePrefs::Instance();
        prefs.SetCurLevel(kSpecialsTestLevel);
        auto& model = App::GameModel::Instance();
        model.pregamePropsTypes.clear();
        for (auto kind : {PregamePropsType::PregameProps_0, PregamePropsType::PregameProps_1,
                          PregamePropsType::PregameProps_2}) {
            prefs.PregameProps(kind, true, prefs.PregameProps(kind) + 1);
            model.pregamePropsTypes.push_back(kind);
        }
        // The same deal and the same random picks of the effects on every run.
        engine::Random::InitState(kSpecialsTestSeed);
        BuildGameScene();
        engine::GameObject::Create("GameTestStarter")->AddComponent<GameTestStarter>();
    });
}

}  // namespace Game
