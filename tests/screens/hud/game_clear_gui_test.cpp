/*
 * Drives a GameClearGUI from seeded random generators and reads back what it draws through
 * DrawLogScope, so layout and timing can be compared with exact numbers. The fixture seeds both
 * generators and then calls Init; tests call Start, step the screen with Update and UpdateMatrix,
 * and call Draw where they need records. Explosions are compared through copied snapshots, because
 * the screen changes them in place. The last test works without the fixture and runs the same
 * timeline beside scripted key input, comparing one run with another.
 */
#include "screens/hud/game_clear_gui.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "framework/draw_log.h"
#include "framework/joystick.h"
#include "framework/key_config.h"
#include "framework/keyboard.h"
#include "framework/random.h"
#include "framework/resource_manager.h"
#include "platform/testing.h"

namespace {

namespace pt = platform::testing;

// The raw pointer serves for comparison with DrawRecord::texture, which works as long as the
// manager hands out the same texture object for the same path.
GqTexture* TextureAt(const char* path) { return GqResourceManager::GetInstance()->GetTexture(path).get(); }

GqTexture* ExplosionSheet() { return TextureAt("Data/Texture/GUI/GameClearGUI/Explosions.png"); }

// A copy of one explosion's state, kept so that a later state can be compared with it. A negative
// tick is a delay still to run: -30 means the burst begins on the 30th update after Start.
struct Snapshot {
    Float2 position;
    int frame, tick, row;
    float scale;
};

std::vector<Snapshot> Snapshots(const GameClearGUI& screen) {
    std::vector<Snapshot> all;
    for (const CGameClearExplosion& e : screen.GetExplosions())
        all.push_back({e.GetPosition(), e.GetFrame(), e.GetTick(), e.GetRow(), e.GetScale()});
    return all;
}

class GameClearGUITest : public ::testing::Test {
protected:
    void SetUp() override { InitWithSeeds(1234, 99); }

    // Both seeds must be set before Init, since Init draws the places, delays, scales and rows
    // from the generators. Calling this again on the same screen with the same seeds gives the
    // same explosions.
    void InitWithSeeds(std::uint32_t mtSeed, unsigned simpleSeed) {
        GqRandom::GetInstance()->Seed(mtSeed);
        SimpleSrand(simpleSeed);
        screen->Init();
    }
    void Frame() {
        screen->Update();
        screen->UpdateMatrix();
    }

    std::unique_ptr<GameClearGUI> screen = std::make_unique<GameClearGUI>();
};

TEST_F(GameClearGUITest, InitScattersFiveHundredIdleExplosionsOverTheScreen) {
    std::set<int> rows;
    for (const CGameClearExplosion& e : screen->GetExplosions()) {
        EXPECT_FALSE(e.IsActive());
        EXPECT_GE(e.GetPosition().x, -640.0f);
        EXPECT_LT(e.GetPosition().x, 640.0f);
        EXPECT_GE(e.GetPosition().y, -360.0f);
        EXPECT_LT(e.GetPosition().y, 360.0f);
        // The delay is stored as a negative tick, so -250 is the longest wait and 0 bursts as soon
        // as the screen starts.
        EXPECT_GE(e.GetTick(), -250);
        EXPECT_LE(e.GetTick(), 0);
        EXPECT_EQ(e.GetFrame(), 0);
        EXPECT_GE(e.GetScale(), 1.0f);
        EXPECT_LT(e.GetScale(), 3.0f);
        // A row is a pixel offset into the sheet, whose cells are 32 high. Multiples of 32 from 0
        // to 288 make ten possible values, so ten distinct rows mean that each of them turned up.
        EXPECT_EQ(e.GetRow() % 32, 0);
        rows.insert(e.GetRow());
    }
    EXPECT_EQ(rows.size(), 10u);
    EXPECT_EQ(*rows.begin(), 0);
    EXPECT_EQ(*rows.rbegin(), 288);
}

// The rows come from the simple generator, everything else from GqRandom:
// each seed moves only its own fields.
TEST_F(GameClearGUITest, RowsFollowTheSimpleGeneratorAndPlacesTheMainOne) {
    // SetUp has already seeded with 1234 and 99, so this is the picture that the first case must
    // reproduce.
    const std::vector<Snapshot> base = Snapshots(*screen);
    struct Case {
        const char* name;
        std::uint32_t mtSeed;
        unsigned simpleSeed;
        bool rowsMove, placesMove;
    };
    const Case cases[] = {
        {"same seeds", 1234, 99, false, false},
        {"new simple seed", 1234, 7, true, false},
        {"new main seed", 4321, 99, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InitWithSeeds(c.mtSeed, c.simpleSeed);
        const std::vector<Snapshot> now = Snapshots(*screen);
        int rowsMoved = 0, placesMoved = 0;
        for (std::size_t i = 0; i < now.size(); ++i) {
            // The comparison adds 1 for a changed row. With ten rows a new seed can draw the old
            // one again by chance, so the moved case asks for just over 100 changes. A place
            // counts as moved if its x, y, tick or scale differs, which makes a chance match far
            // rarer and allows the limit of 450.
            rowsMoved += now[i].row != base[i].row;
            placesMoved += now[i].position.x != base[i].position.x || now[i].position.y != base[i].position.y ||
                           now[i].tick != base[i].tick || now[i].scale != base[i].scale;
        }
        // The two checks work as a pair: fields that should move must pass the limit, and fields
        // that should stay must show no change at all. A handful of changes would fail either way.
        EXPECT_EQ(rowsMoved > 100, c.rowsMove) << rowsMoved;
        EXPECT_EQ(rowsMoved == 0, !c.rowsMove) << rowsMoved;
        EXPECT_EQ(placesMoved > 450, c.placesMove) << placesMoved;
        EXPECT_EQ(placesMoved == 0, !c.placesMove) << placesMoved;
    }
}

TEST_F(GameClearGUITest, IdleUntilStarted) {
    const std::vector<Snapshot> before = Snapshots(*screen);
    DrawLogScope log;
    // 300 frames are more than the longest delay of 250, so a tick that ran before Start would
    // show up in the comparison below. The log is not cleared in between and would keep a draw
    // from any of these frames.
    for (int i = 0; i < 300; ++i) {
        Frame();
        screen->Draw();
    }
    EXPECT_TRUE(log.Records().empty());
    EXPECT_EQ(screen->GetAlpha(), 0.0f);
    const std::vector<Snapshot> after = Snapshots(*screen);
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i].tick, before[i].tick);
}

// Frame by frame from Start: which explosions show, then the picture, the
// title, the cursor and the button, with the fade's alpha.
TEST_F(GameClearGUITest, ExplosionsBurstAfterTheirDelaysAndThePictureFadesInAfter180Frames) {
    // Taken before Start, because the delays are counted away afterwards and the expected number
    // of visible explosions is worked out from them.
    const std::vector<Snapshot> initial = Snapshots(*screen);
    int startingAtOnce = 0;
    for (const Snapshot& s : initial) startingAtOnce += s.tick == 0;
    ASSERT_GT(startingAtOnce, 0) << "the seed gives some explosion no delay";

    screen->Start();
    // The first pass of the loop draws without an update, so the matrices have to be built here.
    screen->UpdateMatrix();
    DrawLogScope log;
    for (int updates = 0; updates <= 320; ++updates) {
        SCOPED_TRACE(updates);
        if (updates > 0) Frame();
        // Without this the records of earlier frames would pile up and the indices below would no
        // longer match.
        log.Clear();
        screen->Draw();
        const std::vector<DrawRecord>& records = log.Records();

        int waiting = 0;
        // An explosion with tick -3 is still waiting after two updates (-1) and shows from the
        // third (0). Once shown it stays in the count, since a repeated burst has no delay.
        for (const Snapshot& s : initial) waiting += s.tick + updates < 0;
        const std::size_t shown = initial.size() - static_cast<std::size_t>(waiting);
        // The four extra records are the picture, title, cursor and button. They are drawn from
        // the first frame on, even while their alpha is 0.
        ASSERT_EQ(records.size(), shown + 4);

        const auto& explosions = screen->GetExplosions();
        std::size_t r = 0;
        for (const CGameClearExplosion& e : explosions) {
            // Waiting explosions leave no record, so r moves on just for those that show. This
            // relies on Draw going through the explosions in container order.
            if (e.GetTick() < 0) continue;
            const DrawRecord& drawn = records[r++];
            ASSERT_EQ(drawn.texture, ExplosionSheet());
            ASSERT_EQ(drawn.source, (SpriteRect{32 * e.GetFrame(), e.GetRow(), 32, 32}));
            ASSERT_EQ(drawn.width, 64);
            ASSERT_EQ(drawn.height, 64);
            ASSERT_EQ(drawn.colour.w, 1.0f);
            // Scale comes before translation in this row-vector product. The other way round, the
            // position would be scaled too and the sprite would land away from its place.
            ASSERT_EQ(drawn.world, Matrix::CreateScale(e.GetScale(), e.GetScale(), 1.0f) *
                                       Matrix::CreateTranslation(e.GetPosition().x, e.GetPosition().y, 0.0f));
        }

        // Update 181 gives 0.04 and update 193 gives 0.52. By update 205 the 25 steps add up to
        // about 1, but float rounding may leave the sum a little short, so the exact value 1 is
        // asked for from 206 on.
        const float alpha = updates <= 180 ? 0.0f : std::min(1.0f, 0.04f * static_cast<float>(updates - 180));
        EXPECT_NEAR(screen->GetAlpha(), alpha, 1e-5f);
        if (updates >= 206) {
            EXPECT_EQ(screen->GetAlpha(), 1.0f);
        }

        struct Layer {
            const char* path;
            int width, height;
            SpriteRect source;
            float y;
        };
        // Listed in draw order, with later layers covering earlier ones. The cursor and the button
        // share size and place, so the button lies over the cursor.
        const Layer layers[] = {
            {"Data/Texture/GUI/GameClearGUI/GAMECLEARBACK.png", 1280, 720, {0, 0, 1280, 720}, 0.0f},
            {"Data/Texture/GUI/GameClearGUI/GAMECLEARTITLE.png", 680, 70, {0, 0, 680, 70}, 200.0f},
            {"Data/Texture/ButtonGUI/ButtonGUI_Cursor.png", 640, 64, {0, 0, 640, 64}, -210.0f},
            {"Data/Texture/ButtonGUI/ButtonGUI_ReturnToTitle.png", 640, 64, {0, 0, 640, 64}, -210.0f},
        };
        for (const Layer& layer : layers) {
            const DrawRecord& drawn = records[r++];
            EXPECT_EQ(drawn.texture, TextureAt(layer.path)) << layer.path;
            EXPECT_EQ(drawn.width, layer.width);
            EXPECT_EQ(drawn.height, layer.height);
            EXPECT_EQ(drawn.source, layer.source);
            EXPECT_EQ(drawn.pivot.x, 0.5f);
            EXPECT_EQ(drawn.colour.w, screen->GetAlpha());
            EXPECT_EQ(drawn.world, Matrix::CreateTranslation(0.0f, layer.y));
        }
    }
}

// 300 updates are enough to see each explosion restart: the longest delay of 250 plus a burst of 8
// * 6 = 48 updates ends at 298.
TEST_F(GameClearGUITest, EveryBurstRunsEightFramesOfSixTicksThenMovesOn) {
    const std::vector<Snapshot> initial = Snapshots(*screen);
    screen->Start();
    // Explosion i shows frame f at tick t on update delay + 6 f + t.
    for (int updates = 1; updates <= 300; ++updates) {
        Frame();
        const std::vector<Snapshot> now = Snapshots(*screen);
        for (std::size_t i = 0; i < now.size(); ++i) {
            const int delay = -initial[i].tick;
            // With a delay of 10, update 23 gives since = 13, which is frame 2 at tick 1. Update
            // 58 gives 48 and begins the next burst. Later updates of that explosion are not
            // checked.
            const int since = updates - delay;
            if (since < 0) {
                ASSERT_EQ(now[i].tick, since) << i;  // counting up to 0
            } else if (since < 48) {
                ASSERT_EQ(now[i].frame, since / 6) << i;
                ASSERT_EQ(now[i].tick, since % 6) << i;
                ASSERT_EQ(now[i].position.x, initial[i].position.x) << i;
            } else if (since == 48) {
                // Past the last frame: a new burst, with no new delay.
                ASSERT_EQ(now[i].frame, 0) << i;
                ASSERT_EQ(now[i].tick, 0) << i;
                // A new random x could equal the old one in principle; the fixed seeds make the
                // outcome the same on each run.
                ASSERT_NE(now[i].position.x, initial[i].position.x) << i;
                ASSERT_GE(now[i].scale, 1.0f);
                ASSERT_LT(now[i].scale, 3.0f);
                ASSERT_EQ(now[i].row % 32, 0);
            }
        }
    }
}

TEST_F(GameClearGUITest, InitAfterARunStartsIdleWithNewDelays) {
    screen->Start();
    // The fade is complete after 206 updates, so 250 leave the screen at full alpha, with bursts
    // under way, before it is initialised again.
    for (int i = 0; i < 250; ++i) Frame();
    ASSERT_EQ(screen->GetAlpha(), 1.0f);
    const std::vector<Snapshot> before = Snapshots(*screen);
    // The generators are not seeded again here. They go on from where the run left them, which is
    // why nearly all positions differ afterwards.
    screen->Init();
    EXPECT_FALSE(screen->IsStarted());
    EXPECT_EQ(screen->GetAlpha(), 0.0f);
    int moved = 0;
    for (std::size_t i = 0; i < before.size(); ++i) moved += Snapshots(*screen)[i].position.x != before[i].position.x;
    EXPECT_GT(moved, 450);
    screen->Start();
    // Update 180 is the last one with alpha 0. Had the earlier count survived Init, the fade would
    // already have begun by now.
    for (int i = 0; i < 180; ++i) Frame();
    EXPECT_EQ(screen->GetAlpha(), 0.0f) << "the wait starts over";
}

// The screen reads no input: Decide, held or tapped through the key bindings,
// changes nothing of its timeline (the game scene acts on it).
TEST(GameClearGUIInput, DecideLeavesTheTimelineAlone) {
    // The scripted input, joystick, keyboard and bindings are shared by the whole process, so they
    // are put into a known state first and the scripted devices, joystick and keyboard are cleared
    // again at the end.
    pt::ResetAll();
    pt::UseScriptedInput(true);
    pt::UseScriptedPad(true);
    g_joystick = GqJoystick{};
    g_joystick.Init();
    GqKeyboard* keyboard = GqKeyboard::GetInstance();
    keyboard->Clear();
    keyboard->Init();
    KeyConfig* keys = KeyConfig::GetInstance();
    keys->Init();
    // The bindings are indexed from 0, one below the action's value.
    const int decideKey = keys->GetBindings()[kActionDecide - 1].key;

    // What one run leaves behind for comparison: the alpha and the number of draws per frame, and
    // how many frames saw Decide pressed.
    struct Trace {
        std::vector<float> alphas;
        std::vector<std::size_t> draws;
        int decidePresses = 0;
    };
    // Frames in the main loop's order; the key goes down on the listed frames.
    auto run = [&](const std::set<int>& keyDownFrames) {
        // The same seeds for each run leave the key frames as the one difference between two
        // traces.
        GqRandom::GetInstance()->Seed(77);
        SimpleSrand(5);
        auto screen = std::make_unique<GameClearGUI>();
        screen->Init();
        screen->Start();
        Trace trace;
        DrawLogScope log;
        // 230 frames cover the wait of 180 updates and the whole fade, which ends by update 206.
        for (int frame = 0; frame < 230; ++frame) {
            pt::SetKeyDown(decideKey, keyDownFrames.count(frame) != 0);
            g_joystick.Update();
            keys->Update();
            keyboard->Update();
            trace.decidePresses += keys->IsPressed(kActionDecide);
            screen->Update();
            screen->UpdateMatrix();
            log.Clear();
            screen->Draw();
            trace.alphas.push_back(screen->GetAlpha());
            trace.draws.push_back(log.Records().size());
        }
        // Released so that the next run does not begin with the key still down from this one.
        pt::SetKeyDown(decideKey, false);
        return trace;
    };
    std::set<int> held;
    for (int f = 0; f < 230; ++f) held.insert(f);
    const Trace quiet = run({});
    ASSERT_EQ(quiet.decidePresses, 0);
    // The taps fall in both phases: frames 0 and 3 during the wait, frames 181 and 200 during the
    // fade.
    for (const std::set<int>& presses : {held, std::set<int>{0, 3, 181, 200}}) {
        const Trace pressed = run(presses);
        // Without this check the equal traces would prove nothing, as the key might not have
        // reached the bindings.
        EXPECT_GT(pressed.decidePresses, 0) << "the key reached the Decide action";
        EXPECT_EQ(pressed.alphas, quiet.alphas);
        EXPECT_EQ(pressed.draws, quiet.draws);
    }
    pt::ResetAll();
    g_joystick = GqJoystick{};
    keyboard->Clear();
}

}  // namespace
