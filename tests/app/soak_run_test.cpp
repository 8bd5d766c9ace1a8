// A long soak of the whole program under AddressSanitizer and
// UndefinedBehaviorSanitizer: 100,000 frames (in ten shards of 10,000 that
// run side by side) of seeded random input over every screen a player can
// reach: the prompt, the title menu, the mode select, the key configuration
// (pad buttons captured and applied), the weapon customisation, runs in both
// modes and their game-over, result and game-clear screens. An SDL virtual
// pad is plugged in and pulled out at random. No sanitizer report, no leak
// outside tests/lsan.supp, no crash, and after every save the four files
// load back to the collection that was saved.
//
// On the title screens every press is random, weighted by screen (on the
// mode select a mode is picked at random and gone for). In a run
// the random presses alternate with stretches of the pilot's play, so that
// runs reach their end screens. Two presses that would end the program are
// never made: Esc during a run and Cancel at the prompt (nor Decide on the
// title menu's Exit); quitting is the application tests' business.
//
// The save folder starts with the default parts and one part of every kind
// and type at levels 3 to 8, as endless runs' special floors give them, so
// that the customisation has lists to scroll and guns of every kind to equip.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "framework/key_config.h"
#include "framework/scene_manager.h"
#include "gameplay/game_scene.h"
#include "gameplay/items/weapon_part_item.h"
#include "platform/testing.h"
#include "platform/win_types.h"
#include "screens/title/title_select_state.h"
#include "tests/support/pilot.h"
#include "tests/support/resident_memory.h"
#include "tests/support/run_harness.h"

namespace {

namespace fs = std::filesystem;
namespace pt = platform::testing;
using test_support::PartCollection;
using test_support::Pilot;
using test_support::RunHarness;

constexpr int kShards = 10;
constexpr long kFramesPerShard = 10000;
// Every 60th frame at least is drawn, so that drawing is soaked too.
constexpr int kSoakDrawEvery = 60;

// QUORVANT_SOAK_FRAMES=N plays N frames a shard instead, in either build,
// and prints the process's resident memory after every tenth run: the way
// its memory over hundreds of runs is measured (docs/testing.md).
long LengthenedFrames() {
    const char* text = std::getenv("QUORVANT_SOAK_FRAMES");
    return text != nullptr ? std::atol(text) : 0;
}


// The virtual pad is a game controller: its buttons, and the game's pad
// button each becomes (0 to 15, the d-pad 16 to 19 as the hat).
struct PadButton {
    int controller;
    int game;
};
constexpr PadButton kPadButtons[] = {{2, 0}, {0, 1}, {1, 2},  {3, 3},  {9, 4},  {10, 5},
                                     {4, 8}, {6, 9}, {7, 10}, {8, 11}, {5, 12}, {11, 16},
                                     {12, 17}, {13, 18}, {14, 19}};

PartCollection SoakCollection() {
    PartCollection c = test_support::DefaultCollection();
    std::vector<WeaponPartData>* lists[] = {&c.stocks, &c.bodies, &c.barrels};
    for (int type = 0; type < kPartTypeCount; ++type) {
        for (int kind = 0; kind < kWeaponKindCount; ++kind) {
            WeaponPartData part = CWeaponPartItem::MakePart(kind, type, 3 + kind);
            part.id = static_cast<int>(lists[type]->size());
            lists[type]->push_back(part);
        }
    }
    return c;
}

// A press of one key or one pad button, held for some frames.
struct Press {
    bool pad = false;
    int code = 0;  // a virtual key, or the controller button of the pad
    int frames = 0;
};

class Monkey {
public:
    explicit Monkey(std::uint32_t seed) : random(seed) {}

    int Uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random); }

    // The actions a key or a game pad button stands for in the live bindings.
    static std::vector<GameAction> ActionsOfKey(int key) {
        std::vector<GameAction> actions;
        for (const ActionBinding& b : KeyConfig::GetInstance()->GetBindings()) {
            if (b.key == key) actions.push_back(b.id);
        }
        return actions;
    }
    static std::vector<GameAction> ActionsOfPadButton(int button) {
        std::vector<GameAction> actions;
        for (const ActionBinding& b : KeyConfig::GetInstance()->GetBindings()) {
            if (b.padButton == button) actions.push_back(b.id);
        }
        return actions;
    }

    // Whether a press that makes these actions at once would end the program
    // on the title screen as it is now.
    static bool WouldQuit(const std::vector<GameAction>& actions) {
        const TitleSelectState& title = *TitleSelectState::GetInstance();
        const auto has = [&](GameAction a) { return std::find(actions.begin(), actions.end(), a) != actions.end(); };
        if (title.state == kTitleClickToStart) return has(kActionCancel);
        if (title.state == kTitleMenu && has(kActionDecide)) {
            // Decide acts on the entry highlighted after this frame's moves.
            int cursor = title.titleMenuCursor;
            if (has(kActionUp)) cursor = (cursor + 3) % 4;
            if (has(kActionDown)) cursor = (cursor + 1) % 4;
            return cursor == 3;
        }
        return false;
    }

    std::mt19937 random;
};

class SoakRun : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
#if !defined(__SANITIZE_ADDRESS__)
        if (LengthenedFrames() <= 0) GTEST_SKIP() << "the soak runs in the sanitizer variant: ./test --sanitize";
#endif
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display; the soak plays under xvfb-run";
    }

    // Title screens: one menu press at a time, each landing before the next
    // is chosen, so the screen it meets is the one it was chosen for.
    void TitleFrame() {
        if (press.frames > 0) {
            if (--press.frames == 0) Release(press);
            quiet = 2;
            return;
        }
        if (quiet > 0) {
            --quiet;
            return;
        }
        if (!monkey.Chance(0.3)) return;
        const int state = TitleSelectState::GetInstance()->state;
        if (state != kTitleModeSelect) wantedMode = -1;
        // What to press, weighted by screen so that every screen is reached.
        GameAction action = kActionDecide;
        const int roll = monkey.Uniform(0, 99);
        if (state == kTitleClickToStart) action = roll < 85 ? kActionDecide : kActionDown;
        else if (state == kTitleMenu) action = roll < 35 ? kActionDecide : roll < 70 ? kActionDown : roll < 90 ? kActionUp : kActionCancel;
        else if (state == kTitleModeSelect) {
            // A mode picked at random on each visit, then Down to it and Decide.
            if (wantedMode < 0) wantedMode = monkey.Uniform(0, 1);
            const bool there = TitleSelectState::GetInstance()->modeSelectCursor == wantedMode;
            action = roll < 10 ? kActionCancel : there ? kActionDecide : kActionDown;
        }
        else if (state == kTitleKeyConfig) action = roll < 35 ? kActionDecide : roll < 55 ? kActionDown : roll < 65 ? kActionUp : roll < 80 ? kActionRight : roll < 90 ? kActionLeft : kActionCancel;
        else if (state == kTitleWeaponCustom) action = roll < 25 ? kActionDecide : roll < 45 ? kActionDown : roll < 55 ? kActionUp : roll < 70 ? kActionRight : roll < 85 ? kActionLeft : kActionCancel;

        Press next;
        next.frames = monkey.Uniform(1, 3);
        std::vector<GameAction> actions;
        // A lone pad button (any, bound or not) is what the key
        // configuration waits for.
        if (padPlugged && (monkey.Chance(0.5) || state == kTitleKeyConfig)) {
            next.pad = true;
            const PadButton& b = kPadButtons[monkey.Uniform(0, static_cast<int>(std::size(kPadButtons)) - 1)];
            next.code = b.controller;
            actions = Monkey::ActionsOfPadButton(b.game);
            // Most of the time the button that means the chosen action.
            for (const PadButton& candidate : kPadButtons) {
                const std::vector<GameAction> a = Monkey::ActionsOfPadButton(candidate.game);
                if (monkey.Chance(0.7) && std::find(a.begin(), a.end(), action) != a.end()) {
                    next.code = candidate.controller;
                    actions = a;
                    break;
                }
            }
        } else {
            const int keys[] = {0, 'W', 'S', 'A', 'D', 0, 0, 0, 0, 0, platform::VK_RETURN, platform::VK_ESCAPE};
            next.code = keys[action];
            actions = Monkey::ActionsOfKey(next.code);
        }
        if (Monkey::WouldQuit(actions)) return;
        press = next;
        Hold(press);
    }

    void Hold(const Press& p) {
        if (p.pad) pt::SetVirtualPadButton(p.code, true);
        else pt::SetKeyDown(p.code, true);
    }
    void Release(const Press& p) {
        if (p.pad) {
            if (padPlugged) pt::SetVirtualPadButton(p.code, false);
        } else {
            pt::SetKeyDown(p.code, false);
        }
    }

    // Random hands on everything a run reads, but Esc.
    void RandomPlayFrame() {
        const int keys[] = {'W', 'S', 'A', 'D', 'R', 'M', platform::VK_SPACE, platform::VK_LBUTTON,
                            platform::VK_RETURN};
        for (int key : keys) {
            if (monkey.Chance(0.08)) pt::SetKeyDown(key, monkey.Chance(0.5));
        }
        if (monkey.Chance(0.1)) pt::SetCursorClientPos(monkey.Uniform(0, 1279), monkey.Uniform(0, 719));
        if (padPlugged) {
            for (const PadButton& b : kPadButtons) {
                if (monkey.Chance(0.03)) pt::SetVirtualPadButton(b.controller, monkey.Chance(0.4));
            }
            for (int axis = 0; axis < 4; ++axis) {  // both sticks
                if (monkey.Chance(0.05)) {
                    pt::SetVirtualPadAxis(axis, static_cast<std::int16_t>(monkey.Uniform(-32768, 32767)));
                }
            }
        }
    }

    void LetGoOfEverything() {
        const int keys[] = {'W', 'S', 'A', 'D', 'R', 'M', platform::VK_SPACE, platform::VK_LBUTTON,
                            platform::VK_RETURN, platform::VK_ESCAPE};
        for (int key : keys) {
            pt::SetKeyDown(key, false);
        }
        if (padPlugged) {
            for (const PadButton& b : kPadButtons) pt::SetVirtualPadButton(b.controller, false);
            for (int axis = 0; axis < 4; ++axis) pt::SetVirtualPadAxis(axis, 0);
        }
        press = Press{};
    }

    // In a run: stretches of the pilot and of random presses; on an end
    // screen random presses and, in the end, Decide.
    void GameFrame(const GameScene& game) {
        if (!inRun) {
            inRun = true;
            runFrames = 0;
            pilot = Pilot{};
            // Endless runs, and half the simple ones, are given up from floor
            // 3 on; the other simple runs are played out to the game clear.
            giveUpFloor = SceneManager::GetInstance()->endlessMode || monkey.Chance(0.5) ? 3 : 100;
            ++(SceneManager::GetInstance()->endlessMode ? endlessRuns : simpleRuns);
            stretch = 0;
            LetGoOfEverything();
        }
        ++runFrames;
        const bool endScreen = game.GetGameOverGUI().IsShown() || game.GetMap().IsGameClear();
        if (endScreen) {
            if (endScreenFrames == 0) {
                endScreenFrames = monkey.Uniform(20, 300);
                LetGoOfEverything();
                if (game.GetGameOverGUI().IsShown()) {
                    ++(SceneManager::GetInstance()->endlessMode ? results : gameOvers);
                } else {
                    ++clears;
                }
            }
            if (--endScreenFrames == 0) {
                LetGoOfEverything();
                pt::SetKeyDown(platform::VK_RETURN, true);  // Decide, released on the title
                releaseDecide = 3;
            } else {
                RandomPlayFrame();
                pt::SetKeyDown(platform::VK_ESCAPE, false);
            }
            return;
        }
        if (game.GetMap().GetFloor() >= giveUpFloor || runFrames > 12000) pilot.SetMode(Pilot::Mode::GiveUp);
        if (stretch <= 0) {
            randomStretch = !randomStretch;
            stretch = randomStretch ? monkey.Uniform(30, 240) : monkey.Uniform(300, 900);
            LetGoOfEverything();
        }
        --stretch;
        if (randomStretch) RandomPlayFrame();
        else pilot.Fly(game);
    }

    // The virtual pad comes and goes.
    void PadFrame() {
        if (!monkey.Chance(1.0 / 700.0)) return;
        if (padPlugged) {
            pt::DetachVirtualPad();
            padPlugged = false;
            if (press.pad) press = Press{};
        } else {
            padPlugged = pt::AttachVirtualPad(true, 6, 15, 0);
            ++plugs;
        }
    }

    static std::vector<fs::file_time_type> SaveTimes(const RunHarness& run) {
        std::vector<fs::file_time_type> times;
        for (const char* name : {"Stock.dat", "Body.dat", "Barrel.dat", "Custom.dat"}) {
            std::error_code error;
            times.push_back(fs::last_write_time(run.Folder() / "Data/SaveData" / name, error));
        }
        return times;
    }

    Monkey monkey{0};
    Pilot pilot;
    Press press;
    int quiet = 0;
    int wantedMode = -1;
    bool padPlugged = false;
    int plugs = 0;
    bool inRun = false;
    long runFrames = 0;
    int giveUpFloor = 100;
    bool randomStretch = true;
    int stretch = 0;
    int endScreenFrames = 0;
    int releaseDecide = 0;
    int simpleRuns = 0;
    int endlessRuns = 0;
    int gameOvers = 0;
    int results = 0;
    int clears = 0;
};

TEST_P(SoakRun, RandomInputOverEveryScreen) {
    const std::uint32_t seed = 7000 + static_cast<std::uint32_t>(GetParam());
    monkey = Monkey(seed);
    test_support::RunOptions options;
    options.drawEvery = kSoakDrawEvery;
    options.sdlPad = true;
    options.saves = SoakCollection();
    RunHarness run(seed, options);
    ASSERT_TRUE(run.Start());

    int saves = 0;
    int runs = 0;
    std::array<int, 7> framesInState{};
    std::vector<fs::file_time_type> saveTimes = SaveTimes(run);
    const long frames = LengthenedFrames() > 0 ? LengthenedFrames() : kFramesPerShard;
    while (run.FrameCount() < frames) {
        PadFrame();
        if (releaseDecide > 0 && --releaseDecide == 0) pt::SetKeyDown(platform::VK_RETURN, false);
        if (const GameScene* game = run.Game()) {
            GameFrame(*game);
        } else {
            if (inRun) {
                inRun = false;
                ++runs;
                if (LengthenedFrames() > 0 && runs % 10 == 0) {
                    std::printf("after run %d (frame %ld, %d plugs): RSS %.1f MB\n", runs, run.FrameCount(), plugs,
                                static_cast<double>(test_support::ResidentKilobytes()) / 1024.0);
                    std::fflush(stdout);
                }
            }
            ++framesInState[static_cast<std::size_t>(TitleSelectState::GetInstance()->state)];
            TitleFrame();
        }
        const PartCollection inMemory = test_support::InventoryCollection();
        ASSERT_TRUE(run.Frame()) << "the program ended at frame " << run.FrameCount();
        const std::vector<fs::file_time_type> times = SaveTimes(run);
        if (times != saveTimes) {
            saveTimes = times;
            ++saves;
            ASSERT_TRUE(test_support::SameCollection(run.SavedCollection(), inMemory))
                << "the save of frame " << run.FrameCount() << " loads back to what was saved";
        }
    }
    std::printf("%ld frames (%ld drawn): runs started %d simple, %d endless, %d ended; end screens seen: %d game "
                "over, %d result, %d game clear; %d saves, the pad plugged in %d times; frames on the prompt %d, "
                "menu %d, mode select %d, key configuration %d, customisation %d\n",
                run.FrameCount(), run.DrawnCount(), simpleRuns, endlessRuns, runs, gameOvers, results, clears, saves,
                plugs, framesInState[0], framesInState[1], framesInState[2], framesInState[3], framesInState[4]);
}

INSTANTIATE_TEST_SUITE_P(Shards, SoakRun, ::testing::Range(0, kShards));

}  // namespace
