/*
 * Runs the application frame by frame in a temporary folder, with the clock, keys and audio under
 * the test's control. The constructor writes the save files, enters the folder and sets the hooks
 * before the program starts; Start brings it up, and until then Frame does nothing. Frame decides
 * beforehand whether the GPU renders, then updates the counters and scene id that the next
 * decision reads. The shutdown runs from Frame on quitting, or else from the destructor. The
 * application, the scene manager and the hooks are process-wide, so two harnesses must not
 * overlap.
 */
#include "tests/support/run_harness.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iterator>

#include "framework/application.h"
#include "framework/direct3d.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "gameplay/floor/floor_generator.h"
#include "gameplay/game_scene.h"
#include "gameplay/weapon/save_data_loader.h"
#include "gameplay/weapon/weapon_parts_inventory.h"
#include "platform/audio/testing.h"
#include "platform/gpu/testing.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "screens/title/title_scene.h"
#include "screens/title/title_select_state.h"

namespace test_support {

namespace fs = std::filesystem;
namespace pt = platform::testing;

namespace {

WeaponPartData Part(int id, int type, int reload, int atk, int def) {
    WeaponPartData part;
    part.id = id;
    part.type = type;
    part.reload = reload;
    part.Atk = atk;
    part.Def = def;
    return part;
}

std::vector<WeaponPartData> ListOf(const CWeaponPartsInventory& inventory, PartType type) {
    std::vector<WeaponPartData> list;
    for (int i = 0; i < inventory.Count(type); ++i) list.push_back(inventory.GetPart(type, i));
    return list;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Absolute below 1 and relative above it: 0.1234567 against a saved 0.123457 differs by about 3e-7
// and passes, 0.5 against 0.50001 does not.
bool Close(float a, float b) { return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::fabs(a)); }

// Takes a by value: once its two floats are close enough they are overwritten with b's, and ==
// then compares the other fields exactly.
bool SamePart(WeaponPartData a, const WeaponPartData& b) {
    if (!Close(a.reserved, b.reserved) || !Close(a.Tension, b.Tension)) return false;
    a.reserved = b.reserved;
    a.Tension = b.Tension;
    return a == b;
}

// Order counts. The sizes are compared first because std::equal reads as many elements of b as a
// has.
bool SameList(const std::vector<WeaponPartData>& a, const std::vector<WeaponPartData>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SamePart);
}

}  // namespace

bool SameCollection(const PartCollection& a, const PartCollection& b) {
    WeaponCustomData custom = a.custom;
    if (!Close(custom.reserved, b.custom.reserved) || !Close(custom.Tension, b.custom.Tension)) return false;
    custom.reserved = b.custom.reserved;
    custom.Tension = b.custom.Tension;
    return custom == b.custom && SameList(a.stocks, b.stocks) && SameList(a.bodies, b.bodies) &&
           SameList(a.barrels, b.barrels);
}

PartCollection DefaultCollection() {
    PartCollection c;
    c.stocks = {Part(0, 0, 0, 8, 0)};
    c.bodies = {Part(0, 1, 50, 0, 1)};
    c.barrels = {Part(0, 2, 0, 7, 1)};
    // 50, 15 and 2 are sums over the three parts above: reload 0 + 50 + 0, Atk 8 + 0 + 7, Def 0 +
    // 1 + 1.
    c.custom = {0, 0, 0, 0, 0, 0, 50, 15, 2, 0.0f, 0, 0.0f};
    return c;
}

PartCollection InventoryCollection() {
    const CWeaponPartsInventory& inventory = *CWeaponPartsInventory::GetInstance();
    return {ListOf(inventory, PartType::Stock), ListOf(inventory, PartType::Body),
            ListOf(inventory, PartType::Barrel), inventory.GetCustom()};
}

RunHarness::RunHarness(std::uint32_t seed, const RunOptions& options) : drawEvery(options.drawEvery) {
    // The game reads its Data tree relative to the working directory: the
    // generated pictures and sounds of the build, and a save folder of its own.
    const fs::path data = folder.Path() / "Data";
    fs::create_directories(data / "SaveData");
    // A relative link target would be resolved from the link's own folder, so QUORVANT_RUN_DIR has
    // to be absolute. SaveData is a real folder, which keeps the run's saves out of the build's
    // tree.
    fs::create_directory_symlink(fs::path(QUORVANT_RUN_DIR) / "Data" / "Texture", data / "Texture");
    fs::create_directory_symlink(fs::path(QUORVANT_RUN_DIR) / "Data" / "Sound", data / "Sound");
    previousFolder = fs::current_path();
    fs::current_path(folder.Path());
    // The save paths are relative, so these writes reach the temporary folder only after the
    // change of directory above.
    CSaveDataLoader::WritePartsFile(kStockSavePath, options.saves.stocks);
    CSaveDataLoader::WritePartsFile(kBodySavePath, options.saves.bodies);
    CSaveDataLoader::WritePartsFile(kBarrelSavePath, options.saves.barrels);
    CSaveDataLoader::WriteCustomFile(kCustomSavePath, options.saves.custom);

    pt::ResetAll();
    // The start-up seeds both random sources from the clock and the OS.
    pt::UseFakeClock(seed);
    pt::UseFixedOsRandom(seed);
    pt::UseScriptedInput(true);
    pt::UseScriptedPad(!options.sdlPad);
    pt::SetPadConnected(false);
    pt::SetCursorClientPos(640, 360);
    pt::CaptureMessageBoxes(true);
    platform::audio::testing::ForceLoopbackDevice(true);

    // What lives for the whole program starts as a program starts.
    CFloorGenerator::SetLastCutCode(0);
    *TitleSelectState::GetInstance() = TitleSelectState{};
    Application::GetInstance()->quitRequested = false;
}

// Members are destroyed after this body, so the working directory has already left the folder when
// TempFolder removes it.
RunHarness::~RunHarness() {
    End();
    gpu::testing::SkipRendering(false);
    platform::audio::testing::Reset();
    pt::ResetAll();
    fs::current_path(previousFolder);
}

// On failure started stays false, so Frame returns false at once and End does nothing.
bool RunHarness::Start() {
    Application* app = Application::GetInstance();
    if (!app->Init(1280, 720)) return false;
    SceneManager::GetInstance()->Start();
    started = true;
    lastSceneId = SceneManager::GetInstance()->GetSceneId();
    return true;
}

bool RunHarness::ShouldDraw() const {
    // frames counts finished frames, so the first has index 0 and is drawn; a drawEvery of 30
    // draws 0, 30, 60. It is a divisor and must not be 0.
    if (forceDraw || frames % drawEvery == 0) return true;
    // A change noticed as the count reaches 100 draws the frames with index 100 to 103.
    if (frames - sceneChangedAt <= kDrawAfterSceneChange) return true;
    const SceneManager& manager = *SceneManager::GetInstance();
    if (manager.GetFadeState() != kFadeNone) return true;
    // An end screen until it has faded in.
    if (const GameScene* game = Game()) {
        const GameOverGUI& over = game->GetGameOverGUI();
        // In endless mode the fade is read from the result panel instead. At alpha 1 this gives
        // false, which leaves the drawing to the rules above.
        if (over.IsShown()) return (manager.endlessMode ? over.GetResult().GetAlpha() : over.GetAlpha()) < 1.0f;
        if (game->GetMap().IsGameClear()) return game->GetMap().GetGameClearGUI().GetAlpha() < 1.0f;
    }
    return false;
}

bool RunHarness::Frame() {
    if (!started || ended) return false;
    // Decided from the state the previous frame left; the request is then cleared, as it holds for
    // one frame.
    lastDrawn = ShouldDraw();
    forceDraw = false;
    gpu::testing::SkipRendering(!lastDrawn);
    Application* app = Application::GetInstance();
    const auto begin = std::chrono::steady_clock::now();
    const bool windowOpen = app->RunFrame();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    ++frames;
    if (lastDrawn) {
        ++drawn;
        drawnSeconds += seconds;
    } else {
        playedSeconds += seconds;
    }
    const int sceneId = SceneManager::GetInstance()->GetSceneId();
    if (sceneId != lastSceneId) {
        lastSceneId = sceneId;
        // The count has already gone up, so this is the index of the next frame.
        sceneChangedAt = frames;
    }
    if (!windowOpen || app->quitRequested) {
        End();
        return false;
    }
    return true;
}

void RunHarness::End() {
    // Both Frame and the destructor come here; the flags keep the shutdown from running twice, or
    // without a successful Start.
    if (!started || ended) return;
    ended = true;
    gpu::testing::SkipRendering(false);
    Application::GetInstance()->Shutdown();
    Application::GetInstance()->quitRequested = false;
    platform::UnregisterClass(u"Window");
    GqResourceManager::GetInstance()->ReleaseUnused();
}

void RunHarness::Tap(int key) {
    for (int frame = 0; frame < 4; ++frame) {
        pt::SetKeyDown(key, frame < 2);
        // Set again on each pass because Frame clears it.
        forceDraw = true;
        Frame();
    }
}

GameScene* RunHarness::Game() const {
    const SceneManager& manager = *SceneManager::GetInstance();
    // The static_cast checks nothing itself; the scene id has to vouch for the type.
    return manager.GetSceneId() == kSceneGame ? static_cast<GameScene*>(manager.GetScene()) : nullptr;
}

TitleScene* RunHarness::Title() const {
    const SceneManager& manager = *SceneManager::GetInstance();
    return manager.GetSceneId() == kSceneTitle ? static_cast<TitleScene*>(manager.GetScene()) : nullptr;
}

Rgba RunHarness::ViewPixel(int x, int y) const {
    std::vector<std::uint8_t> texel;
    const GqDirect3D& d3d = *GqDirect3D::GetInstance();
    if (!d3d.context || !d3d.backBufferView) return {-1, -1, -1, -1};
    // The view is 1280 by 720 and rows are read from the top: (0, 0) is column 640, row 359, and y
    // = 359 is row 0. The -1 of a failed read cannot be mistaken for a channel value, 0 to 255.
    if (!d3d.context->ReadPixels(*d3d.backBufferView->GetResource(), 640 + x, 360 - y - 1, 1, 1, &texel)) {
        return {-1, -1, -1, -1};
    }
    return {texel[0], texel[1], texel[2], texel[3]};
}

// The right and top edges are excluded: corners (-10, -10) and (10, 10) cover columns 630 to 649
// and rows 350 to 369, 400 texels.
Rgba RunHarness::MeanColour(int left, int bottom, int right, int top) const {
    std::vector<std::uint8_t> texels;
    const GqDirect3D& d3d = *GqDirect3D::GetInstance();
    const int width = right - left;
    const int height = top - bottom;
    if (!d3d.context || !d3d.backBufferView || width <= 0 || height <= 0) return {-1, -1, -1, -1};
    if (!d3d.context->ReadPixels(*d3d.backBufferView->GetResource(), 640 + left, 360 - top, width, height,
                                 &texels)) {
        return {-1, -1, -1, -1};
    }
    long sum[4] = {0, 0, 0, 0};
    // Relies on four bytes per texel with no padding between rows, so that i % 4 is the channel.
    for (std::size_t i = 0; i < texels.size(); ++i) sum[i % 4] += texels[i];
    const long count = static_cast<long>(width) * height;
    return {static_cast<int>(sum[0] / count), static_cast<int>(sum[1] / count), static_cast<int>(sum[2] / count),
            static_cast<int>(sum[3] / count)};
}

void RunHarness::RemoveSaveFiles() const {
    // A file that is already missing is no error: remove just returns false.
    for (const char* path : kSavePaths) fs::remove(folder.Path() / path);
}

std::vector<std::string> RunHarness::SaveFileBytes() const {
    std::vector<std::string> bytes;
    for (const char* path : kSavePaths) bytes.push_back(ReadBytes(folder.Path() / path));
    return bytes;
}

PartCollection RunHarness::SavedCollection() const {
    CSaveDataLoader loader;
    const fs::path base = folder.Path();
    loader.LoadAll((base / kStockSavePath).string(), (base / kBodySavePath).string(),
                   (base / kBarrelSavePath).string(), (base / kCustomSavePath).string());
    return {loader.GetStocks(), loader.GetBodies(), loader.GetBarrels(), loader.GetCustom()};
}

}  // namespace test_support
