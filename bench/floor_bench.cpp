// What a floor change costs the map manager: a random floor laid out, and its
// codes applied to all 6,400 chips. It happens under a black screen, so the
// budget is a couple of frames, not one.
#include <benchmark/benchmark.h>

#include <memory>

#include "framework/collision_manager.h"
#include "framework/random.h"
#include "gameplay/floor/map_manager.h"

namespace {

// The old floor's objects and colliders go first, as in a floor change.
void ClearForNextFloor(CMapManager& map) {
    map.ClearDoors();
    CCollisionManager::GetInstance()->Clear();
    map.GetGenerator().ClearFloor();
    for (auto& row : map.GetMapChips())
        for (CMapChip& chip : row) chip.Reset();
}

void BM_BuildRandomFloor(benchmark::State& state) {
    auto map = std::make_unique<CMapManager>();
    GqRandom::GetInstance()->Seed(1);
    for (auto _ : state) {
        ClearForNextFloor(*map);
        map->BuildRandomFloor();
        benchmark::DoNotOptimize(map->GetAreas().data());
    }
}
BENCHMARK(BM_BuildRandomFloor)->Unit(benchmark::kMillisecond);

void BM_BuildRandomFloorAndInitChips(benchmark::State& state) {
    auto map = std::make_unique<CMapManager>();
    map->SetFloor(3);
    GqRandom::GetInstance()->Seed(1);
    for (auto _ : state) {
        ClearForNextFloor(*map);
        map->BuildRandomFloor();
        map->InitChips();
        benchmark::DoNotOptimize(map->GetMapChips().data());
    }
    CCollisionManager::GetInstance()->Clear();
}
BENCHMARK(BM_BuildRandomFloorAndInitChips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
