// The real program run from a folder whose assets a player has damaged: one
// texture cut short, one made random bytes behind its own header, one sound
// made random bytes. The program starts, a simple run is chosen at the title
// and a floor is played with scripted keys and mouse, Esc ends it, and it
// shuts down. Nothing is printed or shown; the damaged files are empty in the
// cache and every other file the run asked for loaded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sound_effect.h"
#include "framework/texture.h"
#include "gameplay/game_scene.h"
#include "platform/audio/testing.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/image_files.h"

namespace {

namespace fs = std::filesystem;
namespace pt = platform::testing;

constexpr char kTruncatedTexture[] = "Data/Texture/Player/player.png";
constexpr char kScrambledTexture[] = "Data/Texture/Map/MapChip_ver5.png";
constexpr char kScrambledSound[] = "Data/Sound/Weapon/Fire.wav";
// A PNG's signature and its IHDR chunk.
constexpr std::size_t kPngHeaderBytes = 8 + 25;
constexpr int kGameFrames = 300;
constexpr int kFrameLimit = 600;

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// From `keep` on, the file's bytes become random ones; its length stays.
void Scramble(const fs::path& path, std::size_t keep, std::mt19937& random) {
    Bytes bytes = ReadBytes(path);
    for (std::size_t i = keep; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(random());
    WriteBytes(path, bytes);
}

// Standard output and standard error go to a file while this lives.
class CapturedOutput {
public:
    CapturedOutput() : file(std::tmpfile()) {
        std::fflush(stdout);
        std::fflush(stderr);
        savedOut = dup(STDOUT_FILENO);
        savedErr = dup(STDERR_FILENO);
        dup2(fileno(file), STDOUT_FILENO);
        dup2(fileno(file), STDERR_FILENO);
    }
    ~CapturedOutput() {
        Restore();
        std::fclose(file);
    }
    // Back to the terminal; what was written in between.
    std::string Restore() {
        if (savedOut >= 0) {
            std::fflush(stdout);
            std::fflush(stderr);
            dup2(savedOut, STDOUT_FILENO);
            dup2(savedErr, STDERR_FILENO);
            close(savedOut);
            close(savedErr);
            savedOut = savedErr = -1;
        }
        std::string text;
        std::rewind(file);
        for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text.push_back(static_cast<char>(c));
        return text;
    }

private:
    std::FILE* file;
    int savedOut = -1;
    int savedErr = -1;
};

// The game's own scenes, each running the test's script at the start of its
// Update. A scene may be destroyed inside its own Update (a scene change), so
// nothing is touched after it.
std::function<void(BaseScene&)> g_script;

class ScriptedScene : public BaseScene {
public:
    explicit ScriptedScene(std::unique_ptr<BaseScene> scene) : scene(std::move(scene)) {}

    void Init() override { scene->Init(); }
    void Release() override { scene->Release(); }
    void Update() override {
        g_script(*scene);
        scene->Update();
    }
    void UpdateMatrix() override { scene->UpdateMatrix(); }
    void Draw2D() override { scene->Draw2D(); }
    void DrawOverlay() override { scene->DrawOverlay(); }

private:
    std::unique_ptr<BaseScene> scene;
};

std::unique_ptr<BaseScene> ScriptedGameScenes(SceneId id) {
    std::unique_ptr<BaseScene> scene = SceneManager::CreateScene(id);
    if (!scene) return nullptr;
    return std::make_unique<ScriptedScene>(std::move(scene));
}

// Enter tapped at the title until a simple run starts; then a floor of
// walking in a square, firing in bursts and aiming around, and Esc.
struct RunScript {
    int frame = 0;
    int gameFrames = 0;
    Float2 firstPosition;
    Float2 lastPosition;

    void Step(BaseScene& scene) {
        ++frame;
        if (SceneManager::GetInstance()->GetSceneId() == kSceneTitle) {
            pt::SetKeyDown(platform::VK_RETURN, frame % 8 < 2);
        } else if (SceneManager::GetInstance()->GetSceneId() == kSceneGame) {
            PlayFrame(static_cast<GameScene&>(scene));
        }
        // Whatever happened, the program is closed in the end.
        if (frame == kFrameLimit) platform::PostMessage(Application::GetInstance()->window, platform::WM_CLOSE, 0, 0);
    }

    void PlayFrame(GameScene& game) {
        const Float2 position = game.GetPlayer().GetPosition();
        if (gameFrames == 0) firstPosition = position;
        lastPosition = position;
        ++gameFrames;
        pt::SetKeyDown(platform::VK_RETURN, false);
        const int leg = gameFrames / 40 % 4;
        const int keys[] = {'D', 'S', 'A', 'W'};
        for (int i = 0; i < 4; ++i) pt::SetKeyDown(keys[i], i == leg);
        pt::SetKeyDown(platform::VK_LBUTTON, gameFrames % 20 < 10);
        pt::SetKeyDown('R', gameFrames % 100 == 50);
        pt::SetCursorClientPos(640 + (gameFrames * 7) % 400 - 200, 360 + (gameFrames * 3) % 200 - 100);
        pt::SetKeyDown(platform::VK_ESCAPE, gameFrames >= kGameFrames);
    }
};

class DamagedAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display; run under xvfb-run";
        const fs::path generated = fs::path(QUORVANT_RUN_DIR) / "Data";
        fs::create_directories(folder.Path() / "Data/SaveData");
        fs::copy(generated / "Texture", folder.Path() / "Data/Texture", fs::copy_options::recursive);
        fs::copy(generated / "Sound", folder.Path() / "Data/Sound", fs::copy_options::recursive);

        std::mt19937 random(16);
        const fs::path truncated = folder.Path() / kTruncatedTexture;
        fs::resize_file(truncated, fs::file_size(truncated) / 2);
        Scramble(folder.Path() / kScrambledTexture, kPngHeaderBytes, random);
        Scramble(folder.Path() / kScrambledSound, 0, random);

        previous = fs::current_path();
        fs::current_path(folder.Path());
        pt::ResetAll();
        pt::UseFakeClock(0);
        pt::UseScriptedInput(true);
        pt::UseScriptedPad(true);
        pt::SetCursorClientPos(640, 360);
        pt::CaptureMessageBoxes(true);
        platform::audio::testing::ForceLoopbackDevice(true);
        Application::GetInstance()->quitRequested = false;
        SceneManager::GetInstance()->SetSceneFactory(&ScriptedGameScenes);
        g_script = [this](BaseScene& scene) { script.Step(scene); };
    }

    void TearDown() override {
        if (previous.empty()) return;
        g_script = nullptr;
        SceneManager::GetInstance()->SetSceneFactory(&SceneManager::CreateScene);
        GqResourceManager::GetInstance()->ReleaseUnused();
        Application::GetInstance()->quitRequested = false;
        platform::UnregisterClass(u"Window");
        platform::audio::testing::Reset();
        pt::ResetAll();
        fs::current_path(previous);
    }

    TempFolder folder;
    fs::path previous;
    RunScript script;
};

TEST_F(DamagedAssetsTest, ARunPlaysAFloorAndEndsWithoutAWord) {
    CapturedOutput output;
    WinMain();
    const std::string printed = output.Restore();

    EXPECT_EQ(printed, "");
    EXPECT_TRUE(pt::MessageBoxes().empty());
    EXPECT_GE(script.gameFrames, kGameFrames) << "the run reached the game and played the floor";
    EXPECT_LT(script.frame, kFrameLimit) << "Esc ended the program, not the closing window";
    EXPECT_TRUE(script.firstPosition.x != script.lastPosition.x || script.firstPosition.y != script.lastPosition.y)
        << "the player walked";
    EXPECT_EQ(Application::GetInstance()->window, nullptr);

    std::vector<std::string> emptyTextures, emptySounds;
    int textures = 0, sounds = 0;
    for (const auto& entry : GqResourceManager::GetInstance()->GetTextures()) {
        ++textures;
        if (entry.texture->IsEmpty()) emptyTextures.push_back(entry.path);
    }
    for (const auto& entry : GqResourceManager::GetInstance()->GetSounds()) {
        ++sounds;
        if (entry.sound->IsEmpty()) emptySounds.push_back(entry.path);
    }
    std::sort(emptyTextures.begin(), emptyTextures.end());
    EXPECT_EQ(emptyTextures, (std::vector<std::string>{kScrambledTexture, kTruncatedTexture}));
    EXPECT_EQ(emptySounds, std::vector<std::string>{kScrambledSound});
    EXPECT_GT(textures, 20) << "the run asked for the floor's textures";
    EXPECT_GT(sounds, 10) << "and for its sounds";
}

}  // namespace
