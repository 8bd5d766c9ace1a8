// Whole runs of the program, played by the pilot from the title through a
// run and back to the title: simple mode to the game clear, endless mode to
// floor 6, a run that gives up on floor 1, and one seed played twice. Each
// run prints one line per floor and one for its end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "framework/scene_manager.h"
#include "gameplay/game_scene.h"
#include "gameplay/items/weapon_part_item.h"
#include "platform/testing.h"
#include "screens/title/title_select_state.h"
#include "tests/support/pilot.h"
#include "tests/support/run_harness.h"

namespace {

using test_support::PartCollection;
using test_support::Pilot;
using test_support::RunHarness;

constexpr std::uint32_t kSeed = 20240601;

struct FloorLine {
    int floor = 0;
    long frames = 0;
    int kills = 0;
    int hpAtGate = 0;  // 0: the floor ended another way
    int parts = 0;
    bool operator==(const FloorLine&) const = default;
};

struct RunOutcome {
    std::vector<FloorLine> floors;
    long frames = 0;
    int kills = 0;
    int hp = 0;
    std::string end;  // "game clear" or "game over"
    std::vector<WeaponPartData> partsPickedUp;
};

int DeadOnFloor(const CMapManager& map) {
    int dead = 0;
    for (const auto& enemy : map.GetEnemies()) dead += enemy->IsAlive() ? 0 : 1;
    return dead;
}

void PrintLine(const FloorLine& l) {
    std::printf("floor %d: %ld frames, kills %d, HP at the gate %s, parts picked up %d\n", l.floor, l.frames,
                l.kills, l.hpAtGate > 0 ? std::to_string(l.hpAtGate).c_str() : "-", l.parts);
}

// Watches a run frame by frame: one line per floor, the kills, the HP and
// the weapon parts the player picked up.
class RunRecorder {
public:
    void Observe(const GameScene& game, long frame) {
        const CMapManager& map = game.GetMap();
        if (map.GetFloor() != line.floor) {
            if (line.floor != 0) CloseFloor();
            line = FloorLine{map.GetFloor()};
            floorStart = frame;
            collected.clear();
        }
        line.frames = frame - floorStart;
        line.kills = DeadOnFloor(map);
        if (map.GetGate().IsTouched() && line.hpAtGate == 0) line.hpAtGate = game.GetPlayer().GetHP();
        for (const auto& item : map.GetItems()) {
            const auto* part = dynamic_cast<const CWeaponPartItem*>(item.get());
            if (part == nullptr || part->IsAlive() || !collected.insert(part).second) continue;
            outcome.partsPickedUp.push_back(part->GetPart());
            ++line.parts;
        }
        outcome.hp = game.GetPlayer().GetHP();
    }
    // The run has reached its end screen: its last floor ends there.
    RunOutcome Finish(const std::string& end, long frames) {
        if (line.floor != 0) CloseFloor();
        line = FloorLine{};
        outcome.end = end;
        outcome.frames = frames;
        std::printf("end: %s, %ld frames since the start, kills %d, HP %d\n", end.c_str(), frames, outcome.kills,
                    outcome.hp);
        std::fflush(stdout);
        return outcome;
    }

private:
    void CloseFloor() {
        outcome.kills += line.kills;
        outcome.floors.push_back(line);
        PrintLine(line);
    }

    RunOutcome outcome;
    FloorLine line;
    long floorStart = 0;
    std::set<const CWeaponPartItem*> collected;
};

// The title as drawn: the mean colours of the title name, of the place of
// the menus and of the whole view.
struct TitleLook {
    Rgba name;
    Rgba menu;
    Rgba view;
};

TitleLook LookAtTitle(const RunHarness& run) {
    return {run.MeanColour(-500, 150, 500, 250), run.MeanColour(-320, -256, 320, 96),
            run.MeanColour(-640, -360, 640, 360)};
}

// One program run from its start: the pilot, what it recorded, and how the
// title looked at the start.
class Session {
public:
    explicit Session(std::uint32_t seed) : run(seed) {}

    // Start-up and the first (drawn) frame of the title.
    void Begin() {
        ASSERT_TRUE(run.Start()) << "no window or GPU device on this display";
        run.Frame();
        titleAtStart = LookAtTitle(run);
    }

    // From the prompt through the title menu and the mode select into a
    // run; the save files are removed once it has begun.
    void StartRun(bool endless) {
        run.Tap(platform::VK_RETURN);  // the prompt
        run.Tap(platform::VK_RETURN);  // GameStart
        if (endless) run.Tap('S');
        run.Tap(platform::VK_RETURN);  // SimpleMode or EndlessMode
        for (int frame = 0; frame < 40 && run.Game() == nullptr; ++frame) run.Frame();
        ASSERT_NE(run.Game(), nullptr);
        EXPECT_EQ(SceneManager::GetInstance()->endlessMode, endless);
        run.RemoveSaveFiles();
    }

    // The pilot plays until an end screen comes up, `stop` holds or the
    // frame limit is reached; true in the first case.
    bool PlayUntil(const std::function<bool(const GameScene&)>& stop, long frameLimit) {
        while (run.Game() != nullptr && run.FrameCount() < frameLimit) {
            const GameScene& game = *run.Game();
            recorder.Observe(game, run.FrameCount());
            if (game.GetGameOverGUI().IsShown() || game.GetMap().IsGameClear()) {
                pilot.ReleaseAll();
                return true;
            }
            if (stop(game)) break;
            pilot.Fly(game);
            if (!run.Frame()) break;
        }
        pilot.ReleaseAll();
        return false;
    }

    // Where the pilot is, for a failing expectation.
    std::string Where() const {
        const GameScene* game = run.Game();
        if (game == nullptr) return "not in a run";
        const Float2 p = game->GetPlayer().GetPosition();
        return "floor " + std::to_string(game->GetMap().GetFloor()) + " at (" + std::to_string(p.x) + ", " +
               std::to_string(p.y) + "), HP " + std::to_string(game->GetPlayer().GetHP()) + ", frame " +
               std::to_string(run.FrameCount()) + ", pilot: " + pilot.Intent();
    }

    // The run's record ends on the end screen's first frame; then the screen
    // fades in.
    RunOutcome WaitForEndScreen() {
        const bool clear = run.Game()->GetMap().IsGameClear() && !run.Game()->GetGameOverGUI().IsShown();
        const auto alpha = [&] {
            const GameOverGUI& over = run.Game()->GetGameOverGUI();
            if (clear) return run.Game()->GetMap().GetGameClearGUI().GetAlpha();
            return SceneManager::GetInstance()->endlessMode ? over.GetResult().GetAlpha() : over.GetAlpha();
        };
        RunOutcome outcome = recorder.Finish(clear ? "game clear" : "game over", run.FrameCount());
        for (int frame = 0; frame < 400 && alpha() < 1.0f; ++frame) run.Frame();
        EXPECT_EQ(alpha(), 1.0f) << "the end screen fades in";
        return outcome;
    }

    // Back on the title: once a fade it came in with has run out, drawn as
    // at the start (not black), and its menus answer.
    void ExpectTheTitle() {
        ASSERT_NE(run.Title(), nullptr);
        for (int frame = 0; frame < 40 && SceneManager::GetInstance()->GetFadeState() != kFadeNone; ++frame) {
            run.Frame();
        }
        run.DrawNextFrame();
        run.Frame();
        EXPECT_EQ(SceneManager::GetInstance()->GetFadeColor().w, 0.0f) << "no fade left over";
        const TitleLook now = LookAtTitle(run);
        EXPECT_TRUE(Near(now.name, titleAtStart.name, 16)) << "the title's name";
        EXPECT_TRUE(Near(now.view, titleAtStart.view, 16)) << "the whole title";
        EXPECT_EQ(TitleSelectState::GetInstance()->state, kTitleClickToStart);

        run.Tap(platform::VK_RETURN);
        EXPECT_EQ(TitleSelectState::GetInstance()->state, kTitleMenu);
        run.DrawNextFrame();
        run.Frame();
        EXPECT_FALSE(Near(LookAtTitle(run).menu, titleAtStart.menu, 4)) << "the title menu is drawn";
        run.Tap(platform::VK_RETURN);
        EXPECT_EQ(TitleSelectState::GetInstance()->state, kTitleModeSelect);
        run.Tap(platform::VK_ESCAPE);
        EXPECT_EQ(TitleSelectState::GetInstance()->state, kTitleMenu);
        run.Tap(platform::VK_ESCAPE);
        EXPECT_EQ(TitleSelectState::GetInstance()->state, kTitleClickToStart);
        EXPECT_NE(run.Title(), nullptr) << "still running";
    }

    // The save files were written by the run and hold the collection it
    // started from with the parts picked up appended; the title loaded them.
    void ExpectSavesLoadBack(const RunOutcome& outcome) const {
        PartCollection want = test_support::DefaultCollection();
        for (WeaponPartData part : outcome.partsPickedUp) {
            std::vector<WeaponPartData>* list = part.type == 0   ? &want.stocks
                                                : part.type == 1 ? &want.bodies
                                                                 : &want.barrels;
            part.id = static_cast<int>(list->size());
            list->push_back(part);
        }
        for (const std::string& bytes : run.SaveFileBytes()) EXPECT_FALSE(bytes.empty()) << "a file was written";
        EXPECT_TRUE(test_support::SameCollection(run.SavedCollection(), want));
        EXPECT_TRUE(test_support::SameCollection(test_support::InventoryCollection(), want));
    }

    RunHarness run;
    Pilot pilot;
    RunRecorder recorder;
    TitleLook titleAtStart;
};

const auto kNever = [](const GameScene&) { return false; };

class WholeRun : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display; whole runs play under xvfb-run";
    }
};

TEST_F(WholeRun, SimpleModeToTheGameClearAndBackToTheTitle) {
    Session s(kSeed);
    ASSERT_NO_FATAL_FAILURE(s.Begin());
    ASSERT_NO_FATAL_FAILURE(s.StartRun(false));
    ASSERT_TRUE(s.PlayUntil(kNever, 20000)) << s.Where();
    const GameScene& game = *s.run.Game();
    ASSERT_TRUE(game.GetMap().IsGameClear()) << s.Where();
    EXPECT_EQ(game.GetMap().GetFloor(), 4);
    EXPECT_FALSE(game.GetMap().GetEnemies().front()->IsAlive()) << "the boss";
    const RunOutcome outcome = s.WaitForEndScreen();

    ASSERT_EQ(outcome.floors.size(), 4u);
    for (int floor = 1; floor <= 4; ++floor) {
        SCOPED_TRACE(floor);
        const FloorLine& line = outcome.floors[static_cast<std::size_t>(floor - 1)];
        EXPECT_EQ(line.floor, floor);
        if (floor < 4) {
            EXPECT_GT(line.hpAtGate, 0) << "left through the gate";
        }
    }
    EXPECT_GT(outcome.hp, 0);

    // As a player may, the pilot walks on to the gate after the clear, and
    // Decide comes while the gate fades the screen out: the title must still
    // come back visible.
    s.pilot.SetMode(Pilot::Mode::WalkOn);
    for (int frame = 0; frame < 6000 && !game.GetMap().GetGate().IsTouched(); ++frame) {
        s.pilot.Fly(game);
        s.run.Frame();
    }
    s.pilot.ReleaseAll();
    ASSERT_TRUE(game.GetMap().GetGate().IsTouched()) << s.Where();
    platform::testing::SetKeyDown(platform::VK_RETURN, true);
    s.run.Frame();
    EXPECT_EQ(SceneManager::GetInstance()->GetFadeState(), kFadeOut);
    s.run.Frame();  // Decide
    platform::testing::SetKeyDown(platform::VK_RETURN, false);
    ASSERT_NO_FATAL_FAILURE(s.ExpectTheTitle());
    s.ExpectSavesLoadBack(outcome);
}

// Endless: on floor 6 the pilot stops playing, so that the run ends on the
// result screen.
TEST_F(WholeRun, EndlessModeToFloorSixThenTheResultAndTheTitle) {
    Session s(kSeed);
    ASSERT_NO_FATAL_FAILURE(s.Begin());
    ASSERT_NO_FATAL_FAILURE(s.StartRun(true));
    const bool diedEarlier =
        s.PlayUntil([](const GameScene& game) { return game.GetMap().GetFloor() >= 6; }, 40000);
    if (!diedEarlier) {
        ASSERT_EQ(s.run.Game()->GetMap().GetFloor(), 6) << s.Where();
        s.pilot.SetMode(Pilot::Mode::GiveUp);
        ASSERT_TRUE(s.PlayUntil(kNever, 60000)) << s.Where();
    }
    const GameScene& game = *s.run.Game();
    ASSERT_TRUE(game.GetGameOverGUI().IsShown()) << s.Where();
    const int reached = game.GetMap().GetFloor();
    EXPECT_GE(reached, 4) << s.Where();
    const RunOutcome outcome = s.WaitForEndScreen();
    const ResultGUI& result = s.run.Game()->GetGameOverGUI().GetResult();
    EXPECT_EQ(result.GetFloor(), reached);
    EXPECT_EQ(result.GetKills(), outcome.kills);
    EXPECT_EQ(outcome.floors.back().floor, reached);

    s.run.Tap(platform::VK_RETURN);
    ASSERT_NO_FATAL_FAILURE(s.ExpectTheTitle());
    s.ExpectSavesLoadBack(outcome);
    if (reached > 3) {
        EXPECT_FALSE(outcome.partsPickedUp.empty()) << "floor 3's weapon part";
    }
}

TEST_F(WholeRun, GivingUpOnFloorOneEndsOnTheGameOverScreen) {
    Session s(kSeed);
    ASSERT_NO_FATAL_FAILURE(s.Begin());
    ASSERT_NO_FATAL_FAILURE(s.StartRun(false));
    s.pilot.SetMode(Pilot::Mode::GiveUp);
    ASSERT_TRUE(s.PlayUntil(kNever, 20000)) << s.Where();
    const GameScene& game = *s.run.Game();
    ASSERT_TRUE(game.GetGameOverGUI().IsShown()) << s.Where();
    EXPECT_EQ(game.GetMap().GetFloor(), 1);
    EXPECT_FALSE(game.GetPlayer().IsAlive());
    const RunOutcome outcome = s.WaitForEndScreen();
    EXPECT_EQ(outcome.hp, 0);
    s.run.Tap(platform::VK_RETURN);
    ASSERT_NO_FATAL_FAILURE(s.ExpectTheTitle());
    s.ExpectSavesLoadBack(outcome);
}

// Endless to floor 4, where the pilot gives up: floors, frames, kills, HP
// and the save files (with floor 3's part in them) are the same both times.
TEST_F(WholeRun, TheSameSeedPlaysTheSameRunTwice) {
#if defined(__SANITIZE_ADDRESS__)
    // Two more whole runs would add minutes to the sanitizer variant and
    // nothing the other runs do not already show it.
    GTEST_SKIP() << "runs in the release variant";
#endif
    struct Played {
        RunOutcome outcome;
        std::vector<std::string> saves;
    };
    const auto play = [] {
        Played played;
        Session s(kSeed + 1);
        s.Begin();
        s.StartRun(true);
        if (!s.PlayUntil([](const GameScene& game) { return game.GetMap().GetFloor() >= 4; }, 30000)) {
            s.pilot.SetMode(Pilot::Mode::GiveUp);
            s.PlayUntil(kNever, 45000);
        }
        if (s.run.Game() == nullptr || !s.run.Game()->GetGameOverGUI().IsShown()) {
            ADD_FAILURE() << "the run did not end: " << s.Where();
            return played;
        }
        played.outcome = s.WaitForEndScreen();
        s.run.Tap(platform::VK_RETURN);
        played.saves = s.run.SaveFileBytes();
        return played;
    };
    const Played first = play();
    const Played second = play();
    ASSERT_FALSE(first.outcome.floors.empty());
    EXPECT_EQ(first.outcome.floors, second.outcome.floors);
    EXPECT_EQ(first.outcome.frames, second.outcome.frames);
    EXPECT_EQ(first.outcome.kills, second.outcome.kills);
    EXPECT_EQ(first.outcome.hp, second.outcome.hp);
    EXPECT_EQ(first.outcome.partsPickedUp, second.outcome.partsPickedUp);
    EXPECT_EQ(first.saves, second.saves);
    EXPECT_FALSE(first.outcome.partsPickedUp.empty()) << "the save files hold a part made in the run";
}

}  // namespace
