// The game's whole frame, timed: the real title and game scenes with their
// real Update and Draw, the GPU layer and Present, each frame of the main
// loop measured from its start until the GPU has finished it. The scenes are
// the pixel test's (tests/frames/game_frames.h), played the same way on every
// run. Each is played to its frame and then timed over the frames that
// follow through the game's fast drawing path and through the reference path
// that draws every call whole, in alternating blocks of frames, so that both
// see the same stretch of play and the same load of the machine. The first
// frames of each block are not counted: they settle what the other path left
// (the fast path redraws every render target once after the reference path).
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

constexpr int kBlocks = 10;
constexpr int kBlockFrames = 25;
constexpr int kSettleFrames = 5;
constexpr Scene kTimedScenes[] = {Scene::kTitle, Scene::kFloorOne, Scene::kBusyFloor, Scene::kGameOver};

game_frames::Session* g_session = nullptr;

struct Figures {
    double mean = 0.0;
    double p99 = 0.0;
    double draws = 0.0;    // draw calls per frame
    double glDraws = 0.0;  // OpenGL draws per frame
};
std::map<Scene, std::pair<Figures, Figures>> g_figures;  // fast, reference

struct Timing {
    std::vector<double> milliseconds;
    std::uint64_t draws = 0;
    std::uint64_t glDraws = 0;

    Figures Summary() const {
        Figures f;
        std::vector<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        for (double ms : sorted) f.mean += ms;
        const auto frames = static_cast<double>(sorted.size());
        f.mean /= frames;
        f.p99 = sorted[std::min(sorted.size() - 1, (sorted.size() * 99 + 99) / 100 - 1)];
        f.draws = static_cast<double>(draws) / frames;
        f.glDraws = static_cast<double>(glDraws) / frames;
        return f;
    }
};

double TimeFrame() {
    const auto start = std::chrono::steady_clock::now();
    g_session->Step();
    g_session->Finish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void TimeBlock(gpu::DrawPath path, Timing* timing) {
    g_session->UseDrawPath(path);
    for (int frame = 0; frame < kSettleFrames; ++frame) TimeFrame();
    const gpu::ContextStats before = GqDirect3D::GetInstance()->context->Stats();
    for (int frame = kSettleFrames; frame < kBlockFrames; ++frame) timing->milliseconds.push_back(TimeFrame());
    const gpu::ContextStats after = GqDirect3D::GetInstance()->context->Stats();
    timing->draws += after.draws - before.draws;
    timing->glDraws += after.glDraws - before.glDraws;
}

void TimeScene(benchmark::State& state, Scene scene) {
    std::string error;
    if (!g_session->Play(scene, gpu::DrawPath::Fast, &error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Timing fast, reference;
    for (auto _ : state) {
        for (int block = 0; block < kBlocks; ++block) {
            TimeBlock(gpu::DrawPath::Fast, &fast);
            TimeBlock(gpu::DrawPath::Reference, &reference);
        }
        double fastTotal = 0.0;
        for (double ms : fast.milliseconds) fastTotal += ms;
        state.SetIterationTime(fastTotal / 1000.0 / static_cast<double>(fast.milliseconds.size()));
    }
    g_session->UseDrawPath(gpu::DrawPath::Fast);
    const Figures f = fast.Summary();
    const Figures r = reference.Summary();
    g_figures[scene] = {f, r};
    state.counters["fast_mean_ms"] = f.mean;
    state.counters["fast_p99_ms"] = f.p99;
    state.counters["reference_mean_ms"] = r.mean;
    state.counters["reference_p99_ms"] = r.p99;
    state.counters["ratio"] = r.mean / f.mean;
    state.counters["draws"] = f.draws;
    state.counters["fast_gl_draws"] = f.glDraws;
    state.counters["reference_gl_draws"] = r.glDraws;
}

void RegisterAll() {
    for (Scene scene : kTimedScenes) {
        const std::string name = std::string("BM_GameFrame/") + game_frames::NameOf(scene);
        benchmark::RegisterBenchmark(name.c_str(), TimeScene, scene)
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

void PrintTable() {
    if (g_figures.empty()) return;
    std::printf("\nms per frame, %d frames of each path per scene:\n", kBlocks * (kBlockFrames - kSettleFrames));
    std::printf("| scene | fast: mean | fast: p99 | reference: mean | reference: p99 | mean, reference / fast |\n");
    std::printf("|---|---|---|---|---|---|\n");
    for (Scene scene : kTimedScenes) {
        const auto it = g_figures.find(scene);
        if (it == g_figures.end()) continue;
        const Figures& f = it->second.first;
        const Figures& r = it->second.second;
        std::printf("| %s | %.2f | %.2f | %.2f | %.2f | %.1f |\n", game_frames::NameOf(scene), f.mean, f.p99, r.mean,
                    r.p99, r.mean / f.mean);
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
