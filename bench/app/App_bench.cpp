// The card mode's costs on the paths the game takes often: reading and parsing the level files
// (every level of the map, and one file alone), and the economy update of one played card (score,
// combo, coin flight into the encrypted store, events), without and with its floating coin text;
// and a purchase's grant written to a store file in one transaction against one commit per entry.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Core.h"
#include "engine/core/Log.h"
#include "engine/core/Singletons.h"
#include "engine/render/RenderComponents.h"
#include "engine/storage/PrefStore.h"
#include "engine/ui/UiComponents.h"
#include "src/App/Game/LevelMgr.h"
#include "src/App/GameModel.h"
#include "src/App/GamePrefs.h"
#include "src/App/UIFlyGoods.h"
#include "src/App/UIReward.h"
#include "src/Common/RegisterCommon.h"
#include "src/Common/Utils.h"
#include "src/VelkResFrame/RegisterResFrame.h"
#include "src/VelkResFrame/UIMgr.h"

namespace {

void UseShippedData() {
    engine::Log::SetEnabled(false);  // every deal logs its values
    engine::Application::SetDataPath(COVE_BENCH_DATA_DIR);
    engine::Resources::SetRoot("");
}

bool HasLevels(benchmark::State& state) {
    if (engine::Resources::Load<engine::TextAsset>(std::string(Game::LevelMgr::kFolder) + "/Level_1"))
        return true;
    state.SkipWithError("no shipped level files: build app_levels first");
    return false;
}

// Every level of the map from a cold start: read each file, unscramble, parse, normalise.
void BM_LoadAllLevels(benchmark::State& state) {
    UseShippedData();
    engine::SingletonRegistry::ResetAll();
    if (!HasLevels(state)) return;
    const int count = App::GamePrefs::Instance().maxLevel;
    size_t cards = 0;
    for (auto _ : state) {
        engine::Resources::ClearCache();
        Game::LevelMgr& mgr = Game::LevelMgr::Instance();
        for (int level = 1; level <= count; ++level) cards += mgr.GetLevelData(level)->showCards.size();
        state.PauseTiming();
        engine::SingletonRegistry::ResetAll();  // a fresh cache of one record
        state.ResumeTiming();
    }
    benchmark::DoNotOptimize(cards);
    state.counters["levels"] = count;
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LoadAllLevels)->Unit(benchmark::kMillisecond);

// One file's text to its record (the file already read): unscramble and parse.
void BM_ParseOneLevel(benchmark::State& state) {
    UseShippedData();
    if (!HasLevels(state)) return;
    auto asset = engine::Resources::Load<engine::TextAsset>(std::string(Game::LevelMgr::kFolder) + "/Level_" +
                                                            std::to_string(state.range(0)));
    if (!asset) {
        state.SkipWithError("level file missing");
        return;
    }
    size_t cards = 0;
    for (auto _ : state) {
        auto level = Game::LevelMgr::ParseLevel(Common::Utils::Unscramble(asset->text()));
        cards += level ? level->showCards.size() : 0;
    }
    benchmark::DoNotOptimize(cards);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(asset->text().size()));
}
BENCHMARK(BM_ParseOneLevel)->Arg(1)->Arg(150)->Arg(300);

// The economy of one played table card, as the rules call it: score, combo, the coin flight into
// GamePrefs (encrypted write-through) and the two events, to one listener.
class Listener : public Common::BaseModelEvent {
public:
    void UpdateData(int code) override { sum += code; }
    int64_t sum = 0;
};

// Scores one played card of a 36-card level, dealing the level again (untimed) when it is used
// up; answers the number of cards played so far.
int PlayOneCard(benchmark::State& state, App::GameModel& model, const Game::LevelData& level, int& played) {
    if (played % 36 == 0) {
        state.PauseTiming();
        model.InitData(12, level, 16);
        state.ResumeTiming();
    }
    model.AddUpScore({0.5f, 1.0f});
    return ++played;
}

void BM_CardPlayEconomy(benchmark::State& state) {
    UseShippedData();
    engine::SingletonRegistry::ResetAll();
    App::GameModel& model = App::GameModel::Instance();
    Game::LevelData level;
    level.showCards.resize(36);
    Listener listener;
    model.RegisterDataUpdate(&listener);
    int played = 0;
    for (auto _ : state) PlayOneCard(state, model, level, played);
    model.UnRegisterDataUpdate(&listener);
    benchmark::DoNotOptimize(listener.sum);
    engine::SingletonRegistry::ResetAll();
}
BENCHMARK(BM_CardPlayEconomy);

// The same with the window manager up, so each payment also shows its floating text; a frame
// runs every few cards, as in play, so texts finish and their items are reused.
void BM_CardPlayWithCoinText(benchmark::State& state) {
    UseShippedData();
    engine::Engine::Instance().Reset();
    engine::SingletonRegistry::ResetAll();
    engine::RegisterRenderComponents();
    engine::RegisterUiComponents();
    Common::RegisterCommonComponents();
    VelkResFrame::RegisterResFrameComponents();
    engine::Screen::Reset();
    auto tpl = engine::Resources::Load<engine::Template>("Prefab/UIMgr");
    if (!tpl || !tpl->Instantiate()) {
        state.SkipWithError("no shipped window manager: build the asset build first");
        return;
    }
    engine::Engine::Instance().RunFrames(1);
    App::GameModel& model = App::GameModel::Instance();
    Game::LevelData level;
    level.showCards.resize(36);
    int played = 0;
    for (auto _ : state)
        if (PlayOneCard(state, model, level, played) % 4 == 0) engine::Engine::Instance().RunFrames(6);
    state.counters["texts"] = static_cast<double>(VelkResFrame::UIMgr::GetUI<App::UIFlyGoods>().ItemCount());
    engine::Engine::Instance().Reset();
    engine::SingletonRegistry::ResetAll();
}
BENCHMARK(BM_CardPlayWithCoinText);

}  // namespace

// The goods of a big gift (coins, diamonds, three boosters) granted to a store file: arg 1 in one
// transaction (as purchases and rewards are), arg 0 one commit per entry.
void BM_GrantBigGift(benchmark::State& state) {
    engine::Log::SetEnabled(false);
    const auto folder =
        std::filesystem::temp_directory_path() / ("cove-bench-grant-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    engine::PlayerPrefs::Open(folder);
    const App::RewardDic gift = {{App::AllPropsType::Coin, 5000},
                                 {App::AllPropsType::Diamond, 50},
                                 {App::AllPropsType::PregameProps_0, 3},
                                 {App::AllPropsType::PregameProps_1, 3},
                                 {App::AllPropsType::PregameProps_2, 3}};
    const bool batched = state.range(0) != 0;
    for (auto _ : state) {
        if (batched) {
            benchmark::DoNotOptimize(App::UIReward::Grant(gift));
        } else {
            for (const auto& [type, count] : gift) App::UIReward::RewardData(type, count);
        }
    }
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GrantBigGift)->ArgName("batched")->Arg(1)->Arg(0);

BENCHMARK_MAIN();
