// The delivery district's costs: building its layout of "Meta", and one headless frame with 500
// papers carried on the back (there is no carrying limit), the traffic moving and the character
// handing papers over at the current building.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/scene/SceneManager.h"
#include "profile/ProfileSetup.h"
#include "town/TownScene.h"
#include "town/delivery/BuildingScript.h"
#include "town/delivery/CashCollector.h"
#include "town/delivery/CashPlacer.h"
#include "town/delivery/DeliveryScene.h"
#include "town/delivery/ReferenceManager.h"

namespace {

// Holds a headless engine over a temporary data folder, with log output silenced while it lives.
// Building it is costly, so both benchmarks do it before their timed loops.
struct DistrictRun {
    std::filesystem::path dir;
    std::unique_ptr<mr::Engine> engine;
    DistrictRun() {
        std::string pattern = (std::filesystem::temp_directory_path() / "mr-districtbench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir = pattern;
        mr::setLogSink([](mr::LogLevel, const std::string&) {});
        engine = std::make_unique<mr::Engine>();
        mr::setupProfile(*engine, dir.string());
        mr::registerTownScenes(*engine);
        engine->system<mr::PrefsStore>()->setInt("ProtoTypeGold", 50000);
    }
    // The layout is requested before each load, and the tick runs one frame of the new scene, so a
    // timed call covers the request, the load and that frame.
    void load() {
        engine->scenes().requestLayout(mr::kTownScene, mr::kDeliveryLayout);
        engine->scenes().loadScene(mr::kTownScene);
        engine->tick(1.0f / 60.0f);
    }
    // The engine goes first, while its data folder still exists and logging is still muted. The
    // error_code overload keeps a failed removal from throwing out of the destructor.
    ~DistrictRun() {
        engine.reset();
        mr::setLogSink({});
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// Moves the rigidbody along with the transform, so the two agree on where the player stands.
void place(mr::GameObject& player, glm::vec3 at) {
    player.transform().setPosition(at);
    if (auto* body = player.getComponent<mr::Rigidbody>()) body->setPosition(at);
}

void BM_BuildDistrict(benchmark::State& state) {
    DistrictRun run;
    for (auto _ : state) run.load();
}
BENCHMARK(BM_BuildDistrict)->Unit(benchmark::kMillisecond);

void BM_DistrictFrameCarryingFiveHundredPapers(benchmark::State& state) {
    DistrictRun run;
    run.load();
    mr::ReferenceManager& hub = *mr::ReferenceManager::Instance;
    // Waits for the printing to end, for at most 6000 ticks of 1/60 s, which is 100 s of game
    // time.
    for (int i = 0; i < 6000 && hub.cashPlacer->IsPrinting; ++i) run.engine->tick(1.0f / 60.0f);
    mr::GameObject& player = *hub.playerReference;
    place(player, hub.cashPlacer->popUpPoint->transform().position());
    // Twelve seconds at the pick-up point, then half a second at the building, all before timing
    // starts.
    run.engine->advance(12.0f);
    place(player, mr::ReferenceManager::buildingScript->PointToPlaceCash->transform().position());
    run.engine->advance(0.5f);
    run.engine->input().setVirtualAxis("Horizontal", 0.2f);
    for (auto _ : state) run.engine->tick(1.0f / 60.0f);
}
BENCHMARK(BM_DistrictFrameCarryingFiveHundredPapers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
