// The game's own frames, played the same way on every run: the real program
// (window, device, shaders, audio, input, the title and game scenes and the
// main loop's frame) on a fake clock, with scripted keys and cursor, the pad
// unplugged and fixed seeds for both random sources, in a scratch folder that
// reads the build's generated Data tree and starts with no save files.
//
// The pixel test, the reference-frame recorder and the game-frame benchmark
// all play their scenes through this one script.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/gpu/gpu.h"

namespace game_frames {

enum class Scene {
    kTitle,         // the title with its prompt and stripes
    kTitleMenu,     // the title menu
    kWeaponCustom,  // the weapon customisation screen
    kFloorOne,      // simple mode, floor 1, just after the fade-in
    kBusyFloor,     // floor 3: three bomb launchers, walkers, 100+ bullets, the zone, a full radar
    kGameOver,      // the game-over screen over floor 1
    kGameClear,     // the game-clear screen on floor 4
};

struct SceneInfo {
    Scene scene;
    const char* name;  // also the reference picture's file name, without ".png"
};
const std::vector<SceneInfo>& AllScenes();
const char* NameOf(Scene scene);

inline constexpr int kFrameWidth = 1280;
inline constexpr int kFrameHeight = 720;

// What a scene's frame holds besides its picture, for the checks that the
// script reached what it meant to.
struct SceneFacts {
    int sceneId = 0;
    int floor = 0;
    int bulletsInFlight = 0;  // enabled bullet and bomb colliders of enemies and the player
    int bombLaunchers = 0;
    int walkers = 0;  // living walking enemies other than the launchers
    int radarWalls = 0;
    bool inZone = false;
    bool gameOverShown = false;
    bool gameClear = false;
    int titleState = 0;
};

class Session {
public:
    Session() = default;
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts the program in a scratch folder whose Data/Texture and Data/Sound
    // are those of runDir (the build's run folder). False, with the reason,
    // when there is no display or the device cannot be made.
    bool Open(const std::filesystem::path& runDir, std::string* error);
    void Close();

    // The build's run folder this program was built with.
    static std::filesystem::path BuiltRunDir();

    // Starts the scenes afresh at the title and plays the scene's script up
    // to and including its frame, drawn through the given path from the first
    // frame on. False, with the reason, when the script does not reach what
    // the scene is meant to show.
    bool Play(Scene scene, gpu::DrawPath path, std::string* error);
    // One more frame of the scene as it goes on by itself (what the benchmark
    // times): the main loop's whole frame, drawing and present included.
    void Step();
    // Switches the drawing path between frames.
    void UseDrawPath(gpu::DrawPath path);
    // Waits until the GPU has finished everything given to it.
    void Finish();
    // Scripted input after a scene has been played: a key held for two
    // frames and released for two (actions bound to keys follow the keyboard
    // one frame late), and plain frames of the main loop.
    void Tap(int key);
    void Frames(int count);

    // The last frame's picture as presented: the back buffer, RGBA rows from
    // the top.
    bool ReadFrame(std::vector<std::uint8_t>* rgba) const;
    SceneFacts Facts() const;

private:
    void Frame();
    bool StartGame(std::string* error);
    bool BuildBusyFloor(std::string* error);
    bool KillPlayer(std::string* error);
    bool ClearSimpleMode(std::string* error);

    bool open = false;
    Scene current = Scene::kTitle;
    std::filesystem::path folder;
    std::filesystem::path previousFolder;
};

// PNG files of RGBA frames.
bool SaveFrame(const std::filesystem::path& path, const std::vector<std::uint8_t>& rgba, int width, int height);
bool LoadFrame(const std::filesystem::path& path, std::vector<std::uint8_t>* rgba, int* width, int* height);

}  // namespace game_frames
