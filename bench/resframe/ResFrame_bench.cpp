// Window framework costs: opening and closing a window of 200 children (the view is built once
// and reused, as in play), the same for a pop-in dialog (its tween sequence each time), and one
// frame with 10 windows shown and updating.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Core.h"
#include "engine/render/RenderComponents.h"
#include "engine/ui/UiComponents.h"
#include "src/Common/RegisterCommon.h"
#include "src/Common/UIText.h"
#include "src/VelkResFrame/RegisterResFrame.h"
#include "src/VelkResFrame/UIBase_Size.h"
#include "src/VelkResFrame/UIMgr.h"

namespace {

namespace fs = std::filesystem;
using VelkResFrame::UIMgr;

// A fragment, not a whole JSON object: callers place it between the braces of a node. Anchors from
// 0 to 1 with no size delta make the node fill its parent.
const char* kStretch = R"("rectTransform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]})";

std::string ManagerJson() {
    std::string layers;
    std::string paths;
    // Nodes and paths grow in the same loop, so the manager's list has the order of kUILayerNames
    // and each path leads to a node that exists under UICanvas.
    for (auto name : VelkResFrame::kUILayerNames) {
        if (!layers.empty()) {
            layers += ", ";
            paths += ", ";
        }
        layers += R"({"name": ")" + std::string(name) + R"(", )" + kStretch + "}";
        paths += "\"UICanvas/" + std::string(name) + "\"";
    }
    return R"({"name": "UIMgr", "components": [{"type": "UIMgr", "layers": [)" + paths + R"(]}],
               "children": [{"name": "UICamera", "components": [{"type": "Camera"}]},
                            {"name": "UICanvas", "rect": true,
                             "components": [{"type": "Canvas", "renderMode": "ScreenSpaceCamera",
                                             "worldCamera": "UICamera"}, {"type": "CanvasScaler"}],
                             "children": [)" +
           layers + "]}]}";
}

// A window of 200 children under "Root": images in rows, every tenth a text.
std::string WindowJson(const std::string& name) {
    std::string children;
    for (int i = 0; i < 200; ++i) {
        const std::string n = std::to_string(i);
        if (i) children += ", ";
        children += R"({"name": "C)";
        children += n;
        children += R"(", "rectTransform": {"sizeDelta": [90, 80], "anchoredPosition": [)";
        // Ten columns 100 apart and twenty rows 90 apart: child 0 lies at (-450, -900), child 199
        // at (450, 810).
        children += std::to_string((i % 10) * 100 - 450);
        children += ", ";
        children += std::to_string((i / 10) * 90 - 900);
        children += R"(]}, "components": [)";
        // C0 has to stay a UIText, since UIBench looks it up as its counter.
        if (i % 10 == 0) {
            children += R"({"type": "UIText", "key": "K)";
            children += n;
            children += R"(", "text": "12"})";
        } else {
            children += R"({"type": "Image", "color": "#FFC83D"})";
        }
        children += "]}";
    }
    std::string json = R"({"name": ")";
    json += name;
    json += R"(", )";
    json += kStretch;
    json += R"(, "children": [{"name": "BG", )";
    json += kStretch;
    json += R"(, "components": [{"type": "Image", "color": "#00000099"}]}, {"name": "Root", )";
    json += kStretch;
    json += R"(, "children": [)";
    json += children;
    json += "]}]}";
    return json;
}

// A window that changes one text on every update, so the frame benchmark includes the cost of new
// text and not just of the update call. OnShow finds the text and OnUpdate writes a rising number
// to it, so no two updates in a row set the same string.
class UIBench : public VelkResFrame::UIBase {
public:
    void OnInit() override {}
    void OnUpdate() override {
        // The pointer is null until OnShow has found the text.
        if (counter) counter->SetText(std::to_string(++frames));
    }

protected:
    void OnShow() override { counter = Find<Common::UIText>("Root/C0"); }

private:
    Common::UIText* counter = nullptr;
    int frames = 0;
};
// Has the same 200 children as UIBench, so the two open and close benchmarks differ by the window
// class and not by content.
class UIBenchPop : public VelkResFrame::UIBase_Size {};
// Each N makes a distinct type, which lets UIMgr::GetUI be asked for ten separate windows.
template <int N>
class UIBenchN : public UIBench {
public:
    // Has to match the template paths UI/UIBenchN0 to UI/UIBenchN9 that Setup writes.
    [[nodiscard]] std::string UiName() const override { return "UIBenchN" + std::to_string(N); }
};

/// A fresh engine with the manager and the bench windows' templates in a temporary folder.
class Setup {
public:
    Setup() {
        // Order matters from here on: old state is cleared first, component types are registered
        // before any template naming them is instantiated, and the files are written before the
        // manager is loaded.
        engine::Engine::Instance().Reset();
        engine::SingletonRegistry::ResetAll();
        engine::Screen::SetSize(1080, 1920);
        engine::RegisterRenderComponents();
        engine::RegisterUiComponents();
        Common::RegisterCommonComponents();
        VelkResFrame::RegisterResFrameComponents();
        dir_ = fs::temp_directory_path() / ("cove-bench-resframe-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        Write("Prefab/UIMgr", ManagerJson());
        for (const char* name : {"UIBench", "UIBenchPop"}) Write(std::string("UI/") + name, WindowJson(name));
        // The ten files differ only in their path; the root object inside is called UIBenchN in
        // each.
        for (int i = 0; i < 10; ++i) Write("UI/UIBenchN" + std::to_string(i), WindowJson("UIBenchN"));
        engine::Application::SetDataPath(dir_.string());
        engine::Resources::SetRoot("");
        // The manager object has to be in the scene before a benchmark asks UIMgr for a window.
        // The frame after it runs outside the timed loops.
        engine::Resources::Load<engine::Template>("Prefab/UIMgr")->Instantiate();
        engine::Engine::Instance().RunFrames(1);
    }
    ~Setup() {
        // The engine lets go of its objects before the files they came from are deleted.
        engine::Engine::Instance().Reset();
        engine::SingletonRegistry::ResetAll();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A copy would reset the engine and delete the same folder a second time.
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

private:
    void Write(const std::string& path, const std::string& json) {
        fs::path file = dir_ / "Resources" / (path + ".prefab.json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    fs::path dir_;
};

template <class W>
void OpenClose(benchmark::State& state) {
    // Declared first so that it outlives every use of the window reference below.
    Setup setup;
    W& window = UIMgr::GetUI<W>();
    window.Open();  // builds the view once
    window.Close();
    for (auto _ : state) {
        window.Open();
        window.Close();
    }
    // The loop itself runs no frames, so it times only what Open and Close do at once. Work they
    // leave for a frame gets its turn here, outside the timing.
    engine::Engine::Instance().RunFrames(1);
    state.SetItemsProcessed(state.iterations());
}

void BM_OpenCloseWindow200Children(benchmark::State& state) {
    OpenClose<UIBench>(state);
}
void BM_OpenClosePopInDialog200Children(benchmark::State& state) {
    OpenClose<UIBenchPop>(state);
}

// The fold over the comma operator runs left to right: window 0 is opened and set to update, then
// window 1, and so on.
template <int... I>
void OpenAll(std::integer_sequence<int, I...>) {
    ((UIMgr::GetUI<UIBenchN<I>>().Open(), UIMgr::GetUI<UIBenchN<I>>().SetIsUpdate(true)), ...);
}

void BM_FrameWith10UpdatingWindows(benchmark::State& state) {
    Setup setup;
    // Yields 0 to 9; the count must not exceed the number of UIBenchN templates Setup writes.
    OpenAll(std::make_integer_sequence<int, 10>{});
    for (auto _ : state) engine::Engine::Instance().RunFrames(1);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

// A fixed count stops the library from calling the function again and again to find one, which
// would repeat the whole Setup each time.
BENCHMARK(BM_OpenCloseWindow200Children)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenClosePopInDialog200Children)->Iterations(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWith10UpdatingWindows)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
