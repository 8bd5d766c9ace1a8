// The whole program for tests that play it: the application's own frame from
// the title on, with the real scenes, the map manager, the collision pass,
// audio on the loopback device and the real GPU on the test display. Time is
// the fake clock (so frames run as fast as the machine allows), the seeding
// at start-up is fixed by the seed, input comes only through the input
// layer's scripted keys, buttons and cursor, and the save folder is a
// temporary one.
//
// The GPU renders every kDrawEvery-th frame (or the interval a test asks
// for) and, whatever that is, every frame while the screen fades, the frames
// of each Tap, the frames right after a scene change, and an end screen's
// frames until it has faded in. The others run the same code with the
// pixels dropped (gpu::testing::SkipRendering), so a run is the same
// whichever frames are drawn.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "gameplay/weapon/weapon_part_data.h"
#include "tests/support/gpu_test.h"
#include "tests/support/image_files.h"

class GameScene;
class TitleScene;

namespace test_support {

// The parts a save folder holds.
struct PartCollection {
    std::vector<WeaponPartData> stocks;
    std::vector<WeaponPartData> bodies;
    std::vector<WeaponPartData> barrels;
    WeaponCustomData custom;
    bool operator==(const PartCollection&) const = default;
};
// Equal but for the two float fields, which the files keep to six decimals.
bool SameCollection(const PartCollection& a, const PartCollection& b);
// What a first start writes: one default part of each type, equipped.
PartCollection DefaultCollection();
// The collection as the inventory holds it now.
PartCollection InventoryCollection();

// Every frame: a whole run drawn so takes under three minutes here, under
// the sanitizers too.
inline constexpr int kDrawEvery = 1;
// Frames drawn after each scene change.
inline constexpr int kDrawAfterSceneChange = 3;

struct RunOptions {
    PartCollection saves = DefaultCollection();
    int drawEvery = kDrawEvery;
    // The pad as SDL sees it (no pad, or a virtual one the test plugs in)
    // instead of an unplugged scripted pad.
    bool sdlPad = false;
};

class RunHarness {
public:
    // The folder, its save files and the platform hooks; the program starts
    // in Start.
    explicit RunHarness(std::uint32_t seed, const RunOptions& options = {});
    ~RunHarness();
    RunHarness(const RunHarness&) = delete;
    RunHarness& operator=(const RunHarness&) = delete;

    // Application start-up and the scene manager's start: the title scene.
    // False when the window or the device could not be made.
    bool Start();
    // One pass of the main loop. False once the program has ended (the quit
    // flag or a closed window); the shutdown has then run.
    bool Frame();
    // Frames run since Start, and those of them that were drawn.
    long FrameCount() const { return frames; }
    long DrawnCount() const { return drawn; }
    // Wall-clock seconds spent in drawn and in played-only frames.
    double DrawnSeconds() const { return drawnSeconds; }
    double PlayedSeconds() const { return playedSeconds; }
    bool LastFrameDrawn() const { return lastDrawn; }
    // The next frame is drawn whatever the rule says.
    void DrawNextFrame() { forceDraw = true; }

    // Keys go down for two frames and up for two, all four drawn: the bound
    // action reads as pressed in the second frame.
    void Tap(int key);

    // The scene running now, or null.
    GameScene* Game() const;
    TitleScene* Title() const;

    // The back buffer of the last drawn frame, at a point of the view
    // (origin at the centre, y up), and the mean colour of a rectangle of
    // the view given by its corners.
    Rgba ViewPixel(int x, int y) const;
    Rgba MeanColour(int left, int bottom, int right, int top) const;

    // Removes the four save files, so that what is found later was written
    // by the run.
    void RemoveSaveFiles() const;
    // The four save files, byte for byte, in the order Stock, Body, Barrel,
    // Custom; an empty string for a missing one.
    std::vector<std::string> SaveFileBytes() const;
    // The collection the save files give when read back.
    PartCollection SavedCollection() const;
    const std::filesystem::path& Folder() const { return folder.Path(); }

private:
    bool ShouldDraw() const;
    void End();

    TempFolder folder;
    std::filesystem::path previousFolder;
    int drawEvery;
    bool started = false;
    bool ended = false;
    long frames = 0;
    long drawn = 0;
    double drawnSeconds = 0.0;
    double playedSeconds = 0.0;
    bool lastDrawn = false;
    bool forceDraw = false;
    int lastSceneId = 0;
    long sceneChangedAt = 0;
};

}  // namespace test_support
