// Boot's table load: the data object wakes, its resource facade reads the three compiled tables from
// the assets folder, parses them, builds the rows and indexes them by pid. Each run starts from a
// fresh facade, so nothing is cached. Goal: well under 5 ms.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/data/PrototypeManagerCenter.h"
#include "game/data/ResourceManagerCenter.h"

static void BM_LoadTables(benchmark::State& state) {
    vt::Resources::setAssetsDir(VANTREL_ASSETS);
    vt::Engine engine;
    std::size_t rows = 0;
    for (auto _ : state) {
        vt::GameObject* data = vt::GameObject::create("DataCenter");
        data->addComponent<ResourceManagerCenter>();
        const PrototypeManagerCenter& tables = *PrototypeManagerCenter::instance;
        rows = tables._pCrazyModeManager->Count() + tables._pHelixModeManager->Count() +
               tables._pLanguageInfoManager->Count();
        benchmark::DoNotOptimize(rows);
        state.PauseTiming();
        const bool loaded = tables.AllTablesLoaded();
        vt::GameObject::destroy(data);
        engine.frame(1.0 / 60.0);
        if (!loaded) {
            state.SkipWithError("the tables did not load; build game_tables first");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadTables)->Unit(benchmark::kMicrosecond);
