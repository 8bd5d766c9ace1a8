// The game scene's heaviest frame, three ways, under the real device:
//   SpriteShader    the calls as the game makes them (GqSpriteShader, batched
//                   by the GPU layer while each draw keeps its own constants)
//   RawReference    the same quads placed on the CPU and sent as one plain
//                   OpenGL draw per texture run and layer: the lower bound
//   EachDrawInPlace the game's calls with every draw sent on its own and its
//                   constants written over the last ones, as a literal mapping
//                   of "update the constant buffer, draw" does
//   EachDraw        (for comparison) every draw on its own, but each with
//                   fresh buffer storage, so no draw waits for another
// A frame: clear; 500 sprites from five textures; four 1280 × 720 HUD layers,
// each cleared, drawn into, and copied onto the screen as one-texel columns
// (640 + 640 + 780 + 780) with their own matrices, colours and sources; present.
//
//   ./benchmark    (builds build/bench in Release and runs this under xvfb-run)
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "framework/direct3d.h"
#include "framework/shader_manager.h"
#include "framework/texture.h"
#include "platform/gpu/raw_reference.h"
#include "platform/window.h"

namespace {

constexpr int kSprites = 500;
constexpr int kSpriteTextures = 5;
// Must divide kSprites evenly: the reference draws 500 / 25 = 20 whole runs, and a remainder would
// be drawn by the sprite shader alone.
constexpr int kSpritesPerRun = 25;
constexpr int kWidgetsPerLayer = 12;
// Height factor from one column to the next. The first column has full height, the 640th about
// 0.92 of it and the 780th about 0.90, so nearly every column has a matrix of its own.
constexpr float kShrink = 0.99987f;

// One quad as both drawing ways read it: width and height in pixels, source in texels of its
// texture, world with the origin at the screen centre.
struct Placement {
    Matrix world;
    int width = 0, height = 0;
    SpriteRect source;
    Float4 colour;
};

struct Layer {
    int index;         // which render target
    bool left;         // columns 0…639, else 1280…501
    float alpha;       // back layers at half opacity
};
// Drawn in the game's order: left back, left front, right back, right front.
constexpr Layer kLayers[] = {{1, true, 0.5f}, {0, true, 1.0f}, {3, false, 0.5f}, {2, false, 1.0f}};

// Built once before any timing. Sprites, widgets and columns stay fixed afterwards, while the four
// layer textures are cleared and drawn again in every frame.
struct Workload {
    std::array<GqTexture, kSpriteTextures> spriteTextures;
    GqTexture widgetTexture;
    std::array<GqTexture, 4> layers;
    std::vector<Placement> sprites;
    std::vector<Placement> widgets;
    std::array<std::vector<Placement>, 2> columns;  // left, right
};

// The registered benchmark functions receive only the state, so main hands them the workload and
// the reference through these two pointers. Both point at locals of main and are reset before
// those are destroyed.
Workload* g_workload = nullptr;
gpu::RawQuadReference* g_reference = nullptr;

GqSpriteShader& Sprite() { return GqShaderManager::GetInstance()->GetSpriteShader(); }

bool MakeTexture(GqTexture& texture, unsigned size, unsigned seed) {
    std::vector<std::uint8_t> texels(size * size * 4);
    for (unsigned i = 0; i < size * size; ++i) {
        // The cast keeps the low eight bits, so the pattern wraps around: with i = 40 and seed 1,
        // 280 + 40 = 320 is stored as 64.
        texels[i * 4 + 0] = static_cast<std::uint8_t>(i * 7 + seed * 40);
        texels[i * 4 + 1] = static_cast<std::uint8_t>(i * 3 + seed * 90);
        texels[i * 4 + 2] = static_cast<std::uint8_t>(seed * 50);
        texels[i * 4 + 3] = (i % 5 == 0) ? 0 : 255;  // some texels fail the alpha test
    }
    // Rows are tightly packed at four bytes per texel, so the row pitch of a 64-texel texture is
    // 256 bytes.
    const gpu::SubresourceData data{texels.data(), size * 4, 0};
    return texture.Create(size, size, gpu::FORMAT_R8G8B8A8_UNORM, 1, &data);
}

bool BuildWorkload(Workload& w) {
    for (unsigned t = 0; t < kSpriteTextures; ++t)
        if (!MakeTexture(w.spriteTextures[t], 64, t)) return false;
    if (!MakeTexture(w.widgetTexture, 128, 7)) return false;
    for (GqTexture& layer : w.layers)
        if (!layer.CreateRenderTarget(1280, 720, gpu::FORMAT_R8G8B8A8_UNORM, 1, nullptr)) return false;

    // A fixed start value gives every run of the same build the same placements, so its times can
    // be compared between runs.
    unsigned seed = 12345;
    // A linear congruential step on unsigned values, which may wrap. The result comes from the
    // bits above the lowest 16, because the low bits of such a generator repeat in short cycles.
    // From 12345 the first step gives 3554416254; shifted down that is 54236, and a range of 628
    // turns it into 228.
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < kSprites; ++i) {
        Placement p;
        // Rotation comes before translation, so a sprite turns about its own centre and not about
        // the screen's. The angle runs from 0 to 6.27 radians, just short of a full turn, and the
        // centres stay within the 1280 × 720 screen.
        p.world = Matrix::CreateRotationZ(static_cast<float>(next(628)) / 100.0f) *
                  Matrix::CreateTranslation(static_cast<float>(next(1200) - 600), static_cast<float>(next(680) - 340));
        p.width = p.height = 32 + next(32);
        // Picks the left or right 32-texel tile of the 64-texel texture, so neighbouring sprites
        // differ in source as well as in matrix.
        p.source = {next(2) * 32, 0, 32, 32};
        p.colour = {1.0f, 1.0f, 1.0f, 1.0f};
        w.sprites.push_back(p);
    }
    for (int i = 0; i < kWidgetsPerLayer; ++i) {
        Placement p;
        // Centres reach at most 550 and 300 from the middle. With half sizes of 80 and 20 the
        // widgets end at 630 and 320, inside the layer's 640 and 360.
        p.world = Matrix::CreateTranslation(static_cast<float>(next(1100) - 550), static_cast<float>(next(600) - 300));
        p.width = 160;
        p.height = 40;
        p.source = {0, 0, 128, 32};
        p.colour = {1.0f, 1.0f, 1.0f, 1.0f};
        w.widgets.push_back(p);
    }
    // Side 0 is left and side 1 is right, the same indices the frame functions choose by
    // layer.left. The two sides overlap: the left one ends at column 639 and the right one goes
    // down to 501, so columns 501 to 639 are drawn by both.
    for (int side = 0; side < 2; ++side) {
        float s = 1.0f;
        const int count = side == 0 ? 640 : 780;
        for (int k = 0; k < count; ++k) {
            const int i = side == 0 ? k : 1280 - k;
            Placement p;
            // Only the height is scaled, and before the move, so each column shrinks towards the
            // horizontal middle line and keeps its width of one pixel.
            p.world = Matrix::CreateScale(1.0f, s) * Matrix::CreateTranslation(static_cast<float>(i - 640), 0.0f);
            p.width = 1;
            p.height = 720;
            p.source = {i, 0, 1, 720};
            // The colour is left unset on purpose of the draw calls: columns are drawn with a
            // colour built from their layer's alpha, and p.colour is not read for them.
            w.columns[side].push_back(p);
            s *= kShrink;
        }
    }
    return true;
}

void Draw(GqTexture& texture, const Placement& p, const Float4& colour) {
    // Place puts the corners half a width and half a height around the origin to match this
    // centre. Changing only one of the two makes the picture check in main fail.
    static const Float2 centre{0.5f, 0.5f};
    Sprite().worldMatrix = p.world;
    Sprite().spriteDirty = true;
    Sprite().DrawTex(&texture, 0, 0, p.width, p.height, &p.source, &colour, &centre);
}

// Must make the same draws in the same order as FrameThroughReference, or the two times no longer
// describe the same picture. One frame is 500 + 4 × 12 + 2 × 640 + 2 × 780 = 3,388 calls of Draw.
void FrameThroughSpriteShader(Workload& w) {
    GqDirect3D* d3d = GqDirect3D::GetInstance();
    d3d->ClearFrame();
    Sprite().Begin(false, true);
    // The texture changes after every 25 sprites and the five textures take turns: sprite 130 is
    // in run 5 and uses texture 0 again.
    for (int i = 0; i < kSprites; ++i) Draw(w.spriteTextures[(i / kSpritesPerRun) % kSpriteTextures], w.sprites[i], w.sprites[i].colour);
    const float clear[4] = {0.8f, 0.8f, 0.8f, 0.0f};
    for (const Layer& layer : kLayers) {
        GqTexture& target = w.layers[layer.index];
        target.ClearRenderTarget(clear);
        d3d->context->OMSetRenderTargets(target.renderTargetView, d3d->depthView);
        for (const Placement& p : w.widgets) Draw(w.widgetTexture, p, p.colour);
        // The layer has to stop being the render target before its columns sample it, since
        // reading a texture that is also being drawn into is undefined in OpenGL.
        d3d->context->OMSetRenderTargets(d3d->backBufferView, d3d->depthView);
        const Float4 colour{1.0f, 1.0f, 1.0f, layer.alpha};
        for (const Placement& p : w.columns[layer.left ? 0 : 1]) Draw(target, p, colour);
    }
    Sprite().End();
    d3d->Present();
}

// The quads of the same frame, placed on the CPU: p × world × projection.
gpu::RawQuad Place(const GqTexture& texture, const Placement& p, const Float4& colour) {
    const float w = static_cast<float>(texture.GetWidth());
    const float h = static_cast<float>(texture.GetHeight());
    // Texels become texture coordinates from 0 to 1: a source at x = 32 with width 32 in a
    // 64-texel texture covers 0.5 to 1.0.
    const float uMin = static_cast<float>(p.source.x) / w, uMax = static_cast<float>(p.source.x + p.source.width) / w;
    const float vMin = static_cast<float>(p.source.y) / h, vMax = static_cast<float>(p.source.y + p.source.height) / h;
    const float hw = static_cast<float>(p.width) * 0.5f, hh = static_cast<float>(p.height) * 0.5f;
    // World y points up while source rows count downwards, so the lower corners take vMax and the
    // upper ones vMin. The order is lower left, upper left, lower right, upper right.
    const float corners[4][4] = {{-hw, -hh, uMin, vMax}, {-hw, hh, uMin, vMin}, {hw, -hh, uMax, vMax}, {hw, hh, uMax, vMin}};
    gpu::RawQuad quad;
    for (int c = 0; c < 4; ++c) {
        const Float4 placed = p.world.TransformPoint(corners[c][0], corners[c][1]);
        // Half the target size maps to 1, so x = 320 becomes 0.5. The same divisors serve the
        // layers because they are 1280 × 720 like the screen.
        quad.position[c] = {placed.x / 640.0f, placed.y / 360.0f};
        quad.texcoord[c] = {corners[c][2], corners[c][3]};
    }
    quad.colour = {colour.x, colour.y, colour.z, colour.w};
    return quad;
}

// Makes 20 + 4 × 2 = 28 reference draws for the whole frame. The caller owns quads, so its storage
// is kept from one batch and frame to the next and the timed loop seldom allocates.
void FrameThroughReference(Workload& w, std::vector<gpu::RawQuad>& quads) {
    GqDirect3D* d3d = GqDirect3D::GetInstance();
    gpu::DeviceContext& context = *d3d->context;
    d3d->ClearFrame();
    for (int run = 0; run < kSprites / kSpritesPerRun; ++run) {
        GqTexture& texture = w.spriteTextures[run % kSpriteTextures];
        quads.clear();
        for (int i = run * kSpritesPerRun; i < (run + 1) * kSpritesPerRun; ++i)
            quads.push_back(Place(texture, w.sprites[i], w.sprites[i].colour));
        g_reference->Draw(context, *d3d->backBufferView, *texture.shaderResourceView, quads, true);
    }
    const float clear[4] = {0.8f, 0.8f, 0.8f, 0.0f};
    for (const Layer& layer : kLayers) {
        GqTexture& target = w.layers[layer.index];
        target.ClearRenderTarget(clear);
        quads.clear();
        for (const Placement& p : w.widgets) quads.push_back(Place(w.widgetTexture, p, p.colour));
        // The widgets must be in the layer before the columns below copy it to the screen.
        g_reference->Draw(context, *target.renderTargetView, *w.widgetTexture.shaderResourceView, quads, true);
        quads.clear();
        const Float4 colour{1.0f, 1.0f, 1.0f, layer.alpha};
        for (const Placement& p : w.columns[layer.left ? 0 : 1]) quads.push_back(Place(target, p, colour));
        g_reference->Draw(context, *d3d->backBufferView, *target.shaderResourceView, quads, true);
    }
    d3d->Present();
}

void BM_SpriteShader(benchmark::State& state) {
    for (auto _ : state) FrameThroughSpriteShader(*g_workload);
}

void BM_RawReference(benchmark::State& state) {
    std::vector<gpu::RawQuad> quads;
    for (auto _ : state) FrameThroughReference(*g_workload, quads);
}

void RunUnbatched(benchmark::State& state, gpu::Submission submission) {
    gpu::DeviceContext& context = *GqDirect3D::GetInstance()->context;
    context.SetSubmission(submission);
    for (auto _ : state) FrameThroughSpriteShader(*g_workload);
    // The context is shared by all benchmarks in the program, so batching is switched back on for
    // those that run later.
    context.SetSubmission(gpu::Submission::Batched);
}

void BM_EachDrawInPlace(benchmark::State& state) { RunUnbatched(state, gpu::Submission::EachDrawUpdatingInPlace); }

void BM_EachDraw(benchmark::State& state) { RunUnbatched(state, gpu::Submission::EachDraw); }

// Wall-clock time is used because CPU time would miss the time spent waiting for the GPU. The two
// batched ways repeat for at least three seconds, the unbatched ones for a fixed number of frames.
BENCHMARK(BM_SpriteShader)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_RawReference)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
BENCHMARK(BM_EachDrawInPlace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_EachDraw)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Keeps each benchmark's time per frame to print the ratios of this run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        // Aggregate rows such as mean and median are skipped. Times are in milliseconds because
        // each benchmark is registered with that unit, and under repetitions the last one replaces
        // those before it.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> milliseconds;
};

platform::LRESULT WindowProc(platform::HWND w, platform::UINT m, platform::WPARAM wp, platform::LPARAM lp) {
    return platform::DefWindowProc(w, m, wp, lp);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    platform::RegisterClass({&WindowProc, u"QuorvantBench"});
    platform::HWND window = platform::CreateWindow(u"QuorvantBench", u"HUD composite", 0, 0, 1280, 720, nullptr);
    std::string error;
    if (window == nullptr || !GqDirect3D::GetInstance()->Init(window, 1280, 720, false, error)) {
        std::fprintf(stderr, "no GPU device (%s); run under xvfb-run\n", error.c_str());
        return 1;
    }
    platform::ShowWindow(window);
    GqShaderManager::GetInstance()->Init();
    // This benchmark measures how the draws are sent, so every draw is drawn
    // whole, as on the reference path; bench/game_frame_bench measures what
    // the game's fast path leaves out.
    GqDirect3D::GetInstance()->context->SetDrawPath(gpu::DrawPath::Reference);
    {
        // The workload and the reference hold GPU objects, so they live in this inner block and
        // are destroyed before the device is released below.
        Workload workload;
        gpu::RawQuadReference reference(*GqDirect3D::GetInstance()->device);
        if (!BuildWorkload(workload) || !reference.IsReady()) {
            std::fprintf(stderr, "the workload could not be built\n");
            return 1;
        }
        g_workload = &workload;
        g_reference = &reference;
        // Both ways must draw the same picture for the times to compare.
        std::vector<gpu::RawQuad> quads;
        const gpu::Texture2D& backBuffer = *GqDirect3D::GetInstance()->backBufferView->GetResource();
        std::vector<std::uint8_t> viaShader, viaReference;
        FrameThroughSpriteShader(workload);
        GqDirect3D::GetInstance()->context->ReadPixels(backBuffer, 0, 0, 1280, 720, &viaShader);
        FrameThroughReference(workload, quads);
        GqDirect3D::GetInstance()->context->ReadPixels(backBuffer, 0, 0, 1280, 720, &viaReference);
        std::size_t differing = 0, drawn = 0;
        for (std::size_t i = 0; i < viaShader.size(); i += 4) {
            // A pixel still at exactly 128, 128, 128 counts as background.
            if (viaShader[i] != 128 || viaShader[i + 1] != 128 || viaShader[i + 2] != 128) ++drawn;
            for (std::size_t c = 0; c < 3; ++c)
                if (std::abs(viaShader[i + c] - viaReference[i + c]) > 2) {
                    ++differing;
                    break;
                }
        }
        const double pixels = 1280.0 * 720.0;
        std::printf("picture check: %.1f %% of the pixels drawn, %.2f %% differ between the two ways\n",
                    100.0 * static_cast<double>(drawn) / pixels, 100.0 * static_cast<double>(differing) / pixels);
        // Of 921,600 pixels at least 460,800 must be drawn and at most 9,216 may differ. The first
        // limit keeps two empty pictures from passing as equal.
        if (drawn < pixels / 2 || differing > pixels / 100) {
            std::fprintf(stderr, "the sprite shader and the reference do not draw the same picture\n");
            return 1;
        }
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        // The library appends run options to each name, so times are found by prefix. The slash at
        // the end keeps BM_EachDraw/ from also matching BM_EachDrawInPlace. A benchmark that was
        // filtered out gives 0.
        const auto time = [&](const char* prefix) {
            for (const auto& [name, ms] : reporter.milliseconds)
                if (name.rfind(prefix, 0) == 0) return ms;
            return 0.0;
        };
        const double shader = time("BM_SpriteShader/");
        const double raw = time("BM_RawReference/");
        const double inPlace = time("BM_EachDrawInPlace/");
        const double eachDraw = time("BM_EachDraw/");
        // Ratios need all three times, and this also prevents a division by zero when a filter
        // left one out.
        if (shader > 0 && raw > 0 && inPlace > 0) {
            std::printf("\nms per frame: (1) sprite shader %.2f, (2) raw reference %.2f, "
                        "(3) each draw, constants in place %.1f; each draw, fresh storage %.1f\n",
                        shader, raw, inPlace, eachDraw);
            std::printf("(1) / (2) = %.2f (target at most 1.5)\n", shader / raw);
            std::printf("(3) / (1) = %.1f (target at least 30)\n", inPlace / shader);
        }
        g_workload = nullptr;
        g_reference = nullptr;
    }
    GqShaderManager::GetInstance()->Release();
    GqDirect3D::GetInstance()->Release();
    platform::DestroyWindow(window);
    benchmark::Shutdown();
    return 0;
}
