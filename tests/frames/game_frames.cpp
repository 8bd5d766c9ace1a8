/*
 * Runs the real program inside the calling process and drives it from outside, one main-loop frame
 * at a time, with scripted input on a fake clock. Session::Open prepares a scratch working folder,
 * the test hooks and the Application; Play then restarts the scenes at the title and steers them
 * by key taps, or by direct calls into the map, player and tension managers, until the wanted
 * picture is reached. ReadFrame and Facts look at the result without advancing it. Nearly all
 * state lives in process-wide singletons, so Close has to put back what Open and Play changed
 * before another session can start clean.
 */
#include "tests/frames/game_frames.h"

#include <cstdlib>
#include <random>

#include "app/wiring.h"
#include "framework/application.h"
#include "framework/audio_manager.h"
#include "framework/collision_manager.h"
#include "framework/direct3d.h"
#include "framework/key_config.h"
#include "framework/keyboard.h"
#include "framework/random.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/shader_manager.h"
#include "gameplay/enemies/bomb_launch_enemy.h"
#include "gameplay/game_scene.h"
#include "gameplay/floor/grid_pos.h"
#include "gameplay/tension/tension_manager.h"
#include "platform/audio/testing.h"
#include "platform/file_bytes.h"
#include "platform/gpu/image_io.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "screens/title/title_select_state.h"

namespace game_frames {

namespace {

namespace fs = std::filesystem;
namespace pt = platform::testing;

// Open hands this to the fake clock, so every session starts at the same time whatever the real
// clock says.
constexpr std::uint32_t kClockStart = 100000;
// Every scene the scene manager makes starts both random sources from these,
// offset by its id, so that each scene's randomness depends only on what it
// does itself.
constexpr std::uint32_t kRandomSeed = 20240611;
constexpr unsigned kSimpleSeed = 4711;
// The busy floor's layout: floor 3 of this seed starts the player in a room
// large enough for the crowd below.
constexpr std::uint32_t kBusyFloorSeed = 40;
// Passed to NextFloor right after seeding with kBusyFloorSeed; the two belong together, since
// another floor or seed may give a first room that BuildBusyFloor rejects.
constexpr int kBusyFloor = 3;
constexpr int kWantedBullets = 100;
// Where the player aims: up and to the right of the screen's centre.
constexpr int kCursorX = 900;
// Client coordinates grow downward: against the centre of the 1280 x 720 frame at (640, 360), the
// cursor is 260 to the right and 120 up.
constexpr int kCursorY = 240;

constexpr int kKeyUp = 'W';
constexpr int kKeyDown = 'S';
// The script's taps use this both to leave the title's prompt and to choose menu entries.
constexpr int kKeyDecide = platform::VK_RETURN;

// Seeds before creating, so that numbers drawn while the scene is being constructed are repeatable
// too. A scene with id 2, for example, starts from 20240613 and 4713.
std::unique_ptr<BaseScene> SeededScene(SceneId id) {
    GqRandom::GetInstance()->Seed(kRandomSeed + static_cast<std::uint32_t>(id));
    SimpleSrand(kSimpleSeed + static_cast<unsigned>(id));
    return SceneManager::CreateScene(id);
}

// The cast is unchecked, so the scene id is tested first. Outside the game scene the result is
// null, which StartGame uses to wait for the run and Facts to skip the floor's numbers.
GameScene* Game() {
    SceneManager* scenes = SceneManager::GetInstance();
    return scenes->GetSceneId() == kSceneGame ? static_cast<GameScene*>(scenes->GetScene()) : nullptr;
}

// Returns false so that a caller can store the reason and leave in one statement; a null error
// just drops the text.
bool Fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// Cells of the player's room around its centre, in a ring, for the crowd.
struct Spot {
    // The offsets count cells from the room's centre, with negative dx towards lower columns and
    // negative dy towards lower rows.
    SpawnKind kind;
    int dx;
    int dy;
};
// The offsets reach 5 cells each way. With the border cells refused, a room must be at least 13 by
// 13: at width 13 the centre is 6 and the crowd spans 1 to 11, while at width 12 it would reach
// 11, the border.
constexpr Spot kCrowd[] = {
    {kSpawnBombLaunchEnemy, -4, -3}, {kSpawnBombLaunchEnemy, 4, -3}, {kSpawnBombLaunchEnemy, 0, 4},
    {kSpawnMovableEnemy, -5, 1},     {kSpawnMovableEnemy, 5, 1},     {kSpawnMovableEnemy, -2, -5},
    {kSpawnMovableEnemy, 2, -5},     {kSpawnShotGunEnemy, -5, 4},    {kSpawnShotGunEnemy, 5, 4},
    {kSpawnEnergyAssultEnemy, -3, 5}, {kSpawnEnergyAssultEnemy, 3, 5},
};

}  // namespace

// Built on the first call and kept for the program's life, so the returned reference and the name
// pointers stay valid. The order here is the order in which callers walk the scenes.
const std::vector<SceneInfo>& AllScenes() {
    static const std::vector<SceneInfo> scenes = {
        {Scene::kTitle, "title"},           {Scene::kTitleMenu, "title_menu"},
        {Scene::kWeaponCustom, "weapon_custom"}, {Scene::kFloorOne, "floor_one"},
        {Scene::kBusyFloor, "busy_floor"},  {Scene::kGameOver, "game_over"},
        {Scene::kGameClear, "game_clear"},
    };
    return scenes;
}

const char* NameOf(Scene scene) {
    for (const SceneInfo& info : AllScenes())
        if (info.scene == scene) return info.name;
    return "?";
}

Session::~Session() { Close(); }

fs::path Session::BuiltRunDir() { return QUORVANT_FRAMES_RUN_DIR; }

// A second call on an open session returns true at once and ignores its runDir. The checks for a
// display and for the Data tree come before anything global is touched, so failing there leaves
// the process as it was.
bool Session::Open(const fs::path& runDir, std::string* error) {
    if (open) return true;
    if (std::getenv("DISPLAY") == nullptr) return Fail(error, "no display; the game's frames are drawn under xvfb-run");
    const fs::path data = runDir / "Data";
    if (!fs::is_directory(data / "Texture") || !fs::is_directory(data / "Sound"))
        return Fail(error, "no generated Data tree under " + runDir.string());

    // Only the folder's name is random, to keep sessions running side by side apart; the number
    // never reaches the game's own random sources.
    std::random_device random;
    folder = fs::temp_directory_path() / ("quorvant-frames-" + std::to_string(random()));
    std::error_code failed;
    fs::create_directories(folder / "Data" / "SaveData", failed);
    // The link targets are made absolute because a relative target would be resolved from the
    // link's own folder, not from the caller's working folder.
    fs::create_directory_symlink(fs::absolute(data / "Texture"), folder / "Data" / "Texture", failed);
    fs::create_directory_symlink(fs::absolute(data / "Sound"), folder / "Data" / "Sound", failed);
    if (failed) return Fail(error, "cannot make the scratch folder " + folder.string());
    // Remembered before the switch so that Close can return there; an empty path tells Close that
    // there is nothing to go back to.
    previousFolder = fs::current_path();
    fs::current_path(folder);

    pt::ResetAll();
    pt::UseFakeClock(kClockStart);
    pt::CaptureMessageBoxes(true);
    pt::UseScriptedInput(true);
    pt::UseScriptedPad(true);
    pt::SetPadConnected(false);
    pt::SetCursorClientPos(kCursorX, kCursorY);
    platform::audio::testing::ForceLoopbackDevice(true);
    // As the game draws: the fast path's frames straight into the window.
    gpu::DrawFramesIntoWindow(true);

    WireGame();
    Application* app = Application::GetInstance();
    // Set before Init because Close does nothing on a session that is not open: a failed Init
    // still needs the full teardown.
    open = true;
    if (!app->Init(kFrameWidth, kFrameHeight)) {
        const auto& boxes = pt::MessageBoxes();
        // The caption is copied into a string before Close, which resets the testing state that
        // boxes refers to.
        const std::string reason = boxes.empty() ? "the program did not start" : boxes.back().caption;
        Close();
        return Fail(error, reason);
    }
    // Installed after Init, so it governs the scenes made from here on. Play releases the current
    // scene and calls Start, which is how each script gets seeded scenes.
    SceneManager::GetInstance()->SetSceneFactory(&SeededScene);
    return true;
}

void Session::Close() {
    if (!open) return;
    // Cleared first, so that the destructor's call after an explicit Close does nothing.
    open = false;
    SceneManager* scenes = SceneManager::GetInstance();
    scenes->ReleaseScene();
    scenes->Release();
    // The scene manager outlives the session, so the normal factory goes back in for whoever uses
    // it next.
    scenes->SetSceneFactory(&SceneManager::CreateScene);
    CCollisionManager::GetInstance()->Clear();
    GqKeyboard::GetInstance()->Clear();
    GqShaderManager::GetInstance()->Release();
    GqDirect3D::GetInstance()->Release();
    GqAudioManager::GetInstance()->Release();
    GqResourceManager::GetInstance()->ReleaseUnused();
    Application::GetInstance()->Release();
    Application::GetInstance()->quitRequested = false;
    pt::ResetAll();
    platform::audio::testing::Reset();
    gpu::DrawFramesIntoWindow(false);
    std::error_code ignored;
    // The working folder is restored before the scratch folder is deleted, as the process is still
    // standing in it. Errors are swallowed because the destructor also comes through here.
    // remove_all deletes the two links themselves and does not follow them into the build's Data
    // tree.
    if (!previousFolder.empty()) fs::current_path(previousFolder, ignored);
    fs::remove_all(folder, ignored);
}

void Session::UseDrawPath(gpu::DrawPath path) {
    if (GqDirect3D::GetInstance()->context) GqDirect3D::GetInstance()->context->SetDrawPath(path);
}

void Session::Finish() {
    if (GqDirect3D::GetInstance()->context) GqDirect3D::GetInstance()->context->Finish();
}

void Session::Frame() {
    Application::GetInstance()->RunFrame();
    // Nothing a scene does may end the scripted program.
    Application::GetInstance()->quitRequested = false;
}

void Session::Frames(int count) {
    for (int i = 0; i < count; ++i) Frame();
}

// Takes four frames in all, which the frame counts in Play's scripts come on top of.
void Session::Tap(int key) {
    pt::SetKeyDown(key, true);
    Frames(2);
    pt::SetKeyDown(key, false);
    Frames(2);
}

void Session::Step() {
    // The crowd keeps the zone open: every frame counts as a hit on an enemy.
    if (current == Scene::kBusyFloor) CTensionManager::GetInstance()->OnEnemyHit();
    Frame();
}

// Can be called repeatedly on one open session: it drops the previous scene, its colliders, sounds
// and unused resources before starting again, so leftovers do not show up in the next picture or
// in Facts.
bool Session::Play(Scene scene, gpu::DrawPath path, std::string* error) {
    if (!open) return Fail(error, "the session is not open");
    // Step reads this to decide whether to keep the zone fed, so it must be set before any script
    // runs.
    current = scene;
    UseDrawPath(path);
    SceneManager* scenes = SceneManager::GetInstance();
    scenes->ReleaseScene();
    CCollisionManager::GetInstance()->Clear();
    GqAudioManager::GetInstance()->StopAll();
    GqResourceManager::GetInstance()->ReleaseUnused();
    scenes->Start();
    Application::GetInstance()->quitRequested = false;
    // One frame at the prompt without Decide clears the title's Decide latch.
    Frames(2);

    switch (scene) {
        case Scene::kTitle:
            Frames(88);
            return true;
        case Scene::kTitleMenu:
            Frames(20);
            Tap(kKeyDecide);
            Frames(24);
            if (TitleSelectState::GetInstance()->state != kTitleMenu) return Fail(error, "no title menu");
            return true;
        case Scene::kWeaponCustom:
            Frames(10);
            Tap(kKeyDecide);
            Tap(kKeyDown);
            Tap(kKeyDecide);
            Frames(30);
            if (TitleSelectState::GetInstance()->state != kTitleWeaponCustom)
                return Fail(error, "no weapon customisation screen");
            return true;
        case Scene::kFloorOne:
            return StartGame(error);
        case Scene::kBusyFloor:
            // The && matters: BuildBusyFloor, like the two scripts below, dereferences Game()
            // unchecked and relies on StartGame having succeeded.
            return StartGame(error) && BuildBusyFloor(error);
        case Scene::kGameOver:
            return StartGame(error) && KillPlayer(error);
        case Scene::kGameClear:
            return StartGame(error) && ClearSimpleMode(error);
    }
    return Fail(error, "unknown scene");
}

// Title, title menu, mode select, simple mode: the fade out, the game scene,
// its fade in, and two frames of play.
bool Session::StartGame(std::string* error) {
    Frames(10);
    Tap(kKeyDecide);
    Tap(kKeyDecide);
    Tap(kKeyDecide);
    SceneManager* scenes = SceneManager::GetInstance();
    // Both conditions are needed, since the game scene is already current while its fade-in still
    // runs. The 200 frames only bound the wait; the loop stops at the first frame that satisfies
    // both.
    for (int frame = 0; frame < 200 && !(Game() && scenes->GetFadeState() == kFadeNone); ++frame) Frame();
    if (!Game() || scenes->GetFadeState() != kFadeNone) return Fail(error, "the run did not start");
    Frames(2);
    return true;
}

bool Session::BuildBusyFloor(std::string* error) {
    GameScene& game = *Game();
    CMapManager& map = game.GetMap();
    // Seeds again so that the layout depends on this seed alone and not on how many numbers floor
    // 1 has already drawn.
    GqRandom::GetInstance()->Seed(kBusyFloorSeed);
    map.NextFloor(kBusyFloor);
    const AreaData& room = map.GetAreas().front();
    // Integer division rounds down: a room at column 10 with width 15 has its centre at 17, and
    // the test below accepts columns 11 to 23.
    const int centreColumn = room.roomX + room.roomW / 2;
    const int centreRow = room.roomY + room.roomH / 2;
    for (const Spot& spot : kCrowd) {
        const int column = centreColumn + spot.dx;
        const int row = centreRow + spot.dy;
        if (column <= room.roomX || column >= room.roomX + room.roomW - 1 || row <= room.roomY ||
            row >= room.roomY + room.roomH - 1)
            return Fail(error, "the busy floor's first room is too small for the crowd");
        map.SpawnObject(spot.kind, column, row, room.roomX, room.roomY, room.roomW, room.roomH, room.index);
    }
    // The crowd's bullets pass through the player, so that nothing ends the
    // zone or the run while the frames are timed.
    game.GetPlayer().GetCollider().SetEnabled(false);
    CTensionManager* tension = CTensionManager::GetInstance();
    // Reports hits without running frames until the zone opens, giving up after 20; a zone that
    // stayed shut is caught by the inZone check at the end.
    for (int hit = 0; hit < 20 && !tension->IsInZone(); ++hit) tension->OnEnemyHit();
    // Uses Step and not Frame, because Step reports a hit before each frame and so keeps the zone
    // open while the bullets build up.
    for (int frame = 0; frame < 600 && Facts().bulletsInFlight < kWantedBullets; ++frame) Step();
    const SceneFacts facts = Facts();
    if (facts.bulletsInFlight < kWantedBullets) return Fail(error, "fewer than 100 bullets in flight");
    if (!facts.inZone) return Fail(error, "the zone is not open");
    return true;
}

// An enemy bullet on the player every frame until its HP is gone, then part of
// the game-over screen's fade-in.
bool Session::KillPlayer(std::string* error) {
    CPlayer& player = Game()->GetPlayer();
    // HP is checked before each frame, so no further hits are added once it reaches zero; 1000
    // frames is only the limit for giving up.
    for (int frame = 0; frame < 1000 && player.GetHP() > 0; ++frame) {
        player.GetCollider().AddHits(kLayerEnemyBullet);
        Frame();
    }
    if (player.GetHP() > 0) return Fail(error, "the player did not die");
    // Part way into the screen's fade-in, the floor still showing through.
    Frames(15);
    return true;
}

// Floor 4 with the boss room's enemies gone: the game clear, its explosions
// and its screen.
bool Session::ClearSimpleMode(std::string* error) {
    CMapManager& map = Game()->GetMap();
    map.NextFloor(4);
    for (const auto& enemy : map.GetEnemies())
        if (enemy->GetRoomIndex() == 1) enemy->SetAlive(false);
    // Marking the enemies dead does not itself report the clear; the game's own frames get up to
    // five chances to notice it.
    for (int frame = 0; frame < 5 && !map.IsGameClear(); ++frame) Frame();
    if (!map.IsGameClear()) return Fail(error, "no game clear");
    Frames(240);
    return true;
}

// Returns false when the device has no context or back buffer, as before Open. A full picture is
// 1280 x 720 x 4 = 3,686,400 bytes.
bool Session::ReadFrame(std::vector<std::uint8_t>* rgba) const {
    GqDirect3D* d3d = GqDirect3D::GetInstance();
    if (!d3d->context || !d3d->backBufferView) return false;
    return d3d->context->ReadPixels(*d3d->backBufferView->GetResource(), 0, 0, kFrameWidth, kFrameHeight, rgba);
}

// Safe to call in any scene: the title state, bullets and zone are filled in everywhere, while the
// floor, enemy and wall fields keep their defaults outside the game scene.
SceneFacts Session::Facts() const {
    SceneFacts facts;
    SceneManager* scenes = SceneManager::GetInstance();
    facts.sceneId = scenes->GetSceneId();
    facts.titleState = TitleSelectState::GetInstance()->state;
    for (const CCollider* collider : CCollisionManager::GetInstance()->GetColliders())
        if (collider->IsEnabled() && (collider->GetLayer() & (kLayerEnemyBullet | kLayerPlayerBullet)) != 0)
            ++facts.bulletsInFlight;
    facts.inZone = CTensionManager::GetInstance()->IsInZone();
    GameScene* game = Game();
    if (game == nullptr) return facts;
    const CMapManager& map = game->GetMap();
    facts.floor = map.GetFloor();
    facts.gameClear = map.IsGameClear();
    facts.gameOverShown = game->GetGameOverGUI().IsShown();
    for (const auto& enemy : map.GetEnemies()) {
        if (!enemy->IsAlive()) continue;
        // Launchers are tested first, so one that also counts as a CWalkingEnemy is not tallied
        // twice.
        if (dynamic_cast<const CBombLaunchEnemy*>(enemy.get())) ++facts.bombLaunchers;
        else if (dynamic_cast<const CWalkingEnemy*>(enemy.get())) ++facts.walkers;
    }
    const Float2 camera = scenes->GetCameraPos();
    const TileGrid& grid = map.GetGrid();
    for (int row = 0; row < kGridSize; ++row) {
        for (int column = 0; column < kGridSize; ++column) {
            const Float2 at = GridPos(column, row).ToWorld();
            // Counts cells whose code has its lowest bit set, within a window centred on the
            // camera. With the camera at x = 500, cell positions strictly between -620 and 1620
            // qualify.
            if ((grid[row][column].code & 1) != 0 && std::abs(at.x - camera.x) < 1120.0f &&
                std::abs(at.y - camera.y) < 630.0f)
                ++facts.radarWalls;
        }
    }
    return facts;
}

// The rows are taken as tightly packed, 5120 bytes each at width 1280, so rgba must hold width x
// height x 4 bytes.
bool SaveFrame(const fs::path& path, const std::vector<std::uint8_t>& rgba, int width, int height) {
    gpu::Image image;
    image.width = static_cast<unsigned>(width);
    image.height = static_cast<unsigned>(height);
    image.format = gpu::FORMAT_R8G8B8A8_UNORM;
    image.rowPitch = static_cast<std::size_t>(width) * 4;
    image.pixels = rgba;
    return gpu::SaveToPngFile(path.u16string(), image);
}

// The outputs are written only after reading and decoding have both succeeded, so on false they
// keep their old values. Only the first level's pixels are returned.
bool LoadFrame(const fs::path& path, std::vector<std::uint8_t>* rgba, int* width, int* height) {
    std::vector<std::uint8_t> bytes;
    gpu::ScratchImage image;
    if (!platform::ReadFileBytes(path.string(), gpu::kMaxTextureFileBytes, &bytes) ||
        !gpu::LoadFromWicMemory(bytes.data(), bytes.size(), &image) || image.levels.empty())
        return false;
    *width = static_cast<int>(image.width);
    *height = static_cast<int>(image.height);
    *rgba = std::move(image.levels.front().pixels);
    return true;
}

}  // namespace game_frames
