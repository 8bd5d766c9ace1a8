// The game's whole frame, timed: the real title and game scenes with their
// real Update and Draw, the GPU layer and Present, each frame of the main
// loop measured from its start until the GPU has finished it. The scenes are
// the pixel test's (tests/frames/game_frames.h), played the same way on every
// run; each is played to its frame and then timed over the frames that
// follow, once through the game's fast drawing path and once through the
// reference path that draws every call whole, so the two are compared on the
// same frames in the same run.
//
//   ./benchmark --benchmark_filter=GameFrame    (builds build/bench, runs under xvfb-run)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "framework/direct3d.h"
#include "tests/frames/game_frames.h"

namespace {

using game_frames::Scene;

constexpr int kFramesTimed = 200;
constexpr Scene kTimedScenes[] = {Scene::kTitle, Scene::kFloorOne, Scene::kBusyFloor, Scene::kGameOver};

game_frames::Session* g_session = nullptr;

struct Figures {
    double mean = 0.0;
    double p99 = 0.0;
};
std::map<std::string, Figures> g_figures;  // by scene and path

const char* PathName(gpu::DrawPath path) { return path == gpu::DrawPath::Fast ? "fast" : "reference"; }

void TimeFrames(benchmark::State& state, Scene scene, gpu::DrawPath path) {
    std::string error;
    // Played up to the scene's frame through the fast path; only the frames
    // timed take the path measured.
    if (!g_session->Play(scene, gpu::DrawPath::Fast, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    g_session->UseDrawPath(path);
    g_session->Finish();
    const gpu::ContextStats before = GqDirect3D::GetInstance()->context->Stats();
    std::vector<double> milliseconds;
    milliseconds.reserve(kFramesTimed);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        g_session->Step();
        g_session->Finish();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        milliseconds.push_back(took.count() * 1000.0);
    }
    const gpu::ContextStats after = GqDirect3D::GetInstance()->context->Stats();
    g_session->UseDrawPath(gpu::DrawPath::Fast);

    Figures f;
    for (double ms : milliseconds) f.mean += ms;
    f.mean /= static_cast<double>(milliseconds.size());
    std::sort(milliseconds.begin(), milliseconds.end());
    const std::size_t at = (milliseconds.size() * 99 + 99) / 100 - 1;
    f.p99 = milliseconds[std::min(at, milliseconds.size() - 1)];
    g_figures[std::string(game_frames::NameOf(scene)) + "/" + PathName(path)] = f;
    const double frames = static_cast<double>(milliseconds.size());
    state.counters["mean_ms"] = f.mean;
    state.counters["p99_ms"] = f.p99;
    state.counters["draws"] = static_cast<double>(after.draws - before.draws) / frames;
    state.counters["gl_draws"] = static_cast<double>(after.glDraws - before.glDraws) / frames;
    state.counters["targets_kept"] = static_cast<double>(after.targetsKept - before.targetsKept) / frames;
}

void RegisterAll() {
    for (Scene scene : kTimedScenes) {
        for (gpu::DrawPath path : {gpu::DrawPath::Fast, gpu::DrawPath::Reference}) {
            const std::string name = std::string("BM_GameFrame/") + game_frames::NameOf(scene) + "/" + PathName(path);
            benchmark::RegisterBenchmark(name.c_str(), TimeFrames, scene, path)
                ->Iterations(kFramesTimed)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
}

void PrintTable() {
    if (g_figures.empty()) return;
    std::printf("\n| scene | fast: mean | fast: p99 | reference: mean | reference: p99 | mean, reference / fast |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (Scene scene : kTimedScenes) {
        const std::string name = game_frames::NameOf(scene);
        const auto fast = g_figures.find(name + "/fast");
        const auto reference = g_figures.find(name + "/reference");
        if (fast == g_figures.end() || reference == g_figures.end()) continue;
        std::printf("| %s | %.2f ms | %.2f ms | %.2f ms | %.2f ms | %.1f |\n", name.c_str(), fast->second.mean,
                    fast->second.p99, reference->second.mean, reference->second.p99,
                    reference->second.mean / fast->second.mean);
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    game_frames::Session session;
    std::string error;
    if (!session.Open(game_frames::Session::BuiltRunDir(), &error)) {
        std::fprintf(stderr, "game_frame_bench: %s\n", error.c_str());
        return 1;
    }
    g_session = &session;
    RegisterAll();
    benchmark::RunSpecifiedBenchmarks();
    PrintTable();
    g_session = nullptr;
    session.Close();
    benchmark::Shutdown();
    return 0;
}
