// The collision pass over a full floor: 6,400 map chips (walls and corridor
// floor), 30 bodies (the player and 29 enemies), 300 bullets of which 100 are
// flying, the camera inside the floor. The game's pass runs against the plain
// all-pairs sweep on the same floor; both start every iteration from the same
// positions, so the bodies are pushed out of the walls every time.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <deque>
#include <random>
#include <vector>

#include "framework/collision_manager.h"
#include "framework/scene_manager.h"
#include "tests/support/collision_reference.h"

namespace {

constexpr float kCell = 52.0f;
constexpr Float2 kCamera{40 * kCell, -40 * kCell};

struct Floor {
    std::deque<std::array<float, 2>> positions;
    std::deque<CCollider> colliders;
    std::vector<CCollider*> list;
    std::vector<std::array<float, 2>> start;

    CCollider& Add(std::uint32_t layer, ColliderShape shape, float x, float y, float w, float h) {
        positions.push_back({x, y});
        colliders.emplace_back();
        CCollider& c = colliders.back();
        c.SetLayer(layer);
        c.SetShape(shape);
        c.SetSize(w, h);
        c.SetPositionPtr(positions.back().data());
        list.push_back(&c);
        return c;
    }

    void Restart() {
        std::copy(start.begin(), start.end(), positions.begin());
        for (CCollider* c : list) c->ClearHits();
    }
};

Floor BuildFloor() {
    Floor floor;
    std::mt19937 rng(20240611);
    const auto uniform = [&](float a, float b) { return a + static_cast<float>(rng() / 4294967296.0) * (b - a); };

    // Rooms of 9 × 9 cells walled in, joined by corridors through the walls.
    for (int gy = 0; gy < 80; ++gy) {
        for (int gx = 0; gx < 80; ++gx) {
            const bool wallLine = gx % 10 == 0 || gy % 10 == 0;
            const bool corridor = (wallLine && (gx % 10 == 5 || gy % 10 == 5)) || (!wallLine && gy % 10 == 5);
            floor.Add(corridor ? kLayerCorridor : kLayerWall, kShapeBox, kCell * gx, -kCell * gy, 26, 26);
        }
    }
    // Enemies with their bullet pools (250 bullets in all), then the player
    // with the gun's 50. Bodies stand anywhere around the view; some in walls.
    int flying = 0;
    const auto pool = [&](std::uint32_t layer, int size, int fly) {
        for (int i = 0; i < size; ++i) {
            CCollider& b = floor.Add(layer, kShapeCircle, kCamera.x + uniform(-800, 800), kCamera.y + uniform(-480, 480),
                                     8, 8);
            b.SetEnabled(i < fly);
            flying += i < fly ? 1 : 0;
        }
    };
    for (int e = 0; e < 29; ++e) {
        const float r = e % 3 == 0 ? 35.0f : 25.0f;
        floor.Add(kLayerEnemy, kShapeCircle, kCamera.x + uniform(-700, 700), kCamera.y + uniform(-420, 420), r, r);
        if (e < 10) pool(kLayerEnemyBullet, 25, e < 8 ? 10 : 0);
    }
    floor.Add(kLayerPlayer, kShapeCircle, kCamera.x + 10, kCamera.y - 20, 25, 25);
    pool(kLayerPlayerBullet, 50, 20);

    floor.start.assign(floor.positions.begin(), floor.positions.end());
    return floor;
}

bool SameResults(Floor& a, Floor& b) {
    for (std::size_t i = 0; i < a.list.size(); ++i) {
        if (a.list[i]->GetHits() != b.list[i]->GetHits()) return false;
        if (std::memcmp(a.positions[i].data(), b.positions[i].data(), 8) != 0) return false;
    }
    return true;
}

void SetCounters(benchmark::State& state, const Floor& floor, int tested) {
    int enabled = 0;
    for (const CCollider* c : floor.list) enabled += c->IsEnabled() ? 1 : 0;
    state.counters["colliders"] = static_cast<double>(floor.list.size());
    state.counters["enabled"] = enabled;
    state.counters["pairs_tested"] = tested;
}

// How many push-outs one pass makes on the floor.
int CountPushes() {
    Floor floor = BuildFloor();
    std::vector<reference::Push> pushes;
    reference::Sweep(floor.list, kCamera, &pushes);
    return static_cast<int>(pushes.size());
}

void BM_CollisionPass(benchmark::State& state) {
    SceneManager::GetInstance()->SetCameraPos(kCamera.x, kCamera.y);
    Floor floor = BuildFloor();
    Floor check = BuildFloor();
    CCollisionManager manager;
    for (CCollider* c : floor.list) manager.Register(c);

    manager.Update(kCamera);
    const int expectedTested = reference::Sweep(check.list, kCamera);
    if (manager.GetPairsTested() != expectedTested || !SameResults(floor, check)) {
        state.SkipWithError("the pass differs from the plain sweep");
        return;
    }
    for (auto _ : state) {
        floor.Restart();
        manager.Update(kCamera);
        benchmark::ClobberMemory();
    }
    SetCounters(state, floor, manager.GetPairsTested());
    state.counters["push_outs"] = CountPushes();
}

void BM_PlainSweep(benchmark::State& state) {
    Floor floor = BuildFloor();
    int tested = 0;
    for (auto _ : state) {
        floor.Restart();
        tested = reference::Sweep(floor.list, kCamera);
        benchmark::DoNotOptimize(tested);
        benchmark::ClobberMemory();
    }
    SetCounters(state, floor, tested);
}

BENCHMARK(BM_CollisionPass)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSweep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
