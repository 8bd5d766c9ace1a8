/*
 * Checks the end-of-run screens by turning one drawn frame into a list of named sprites and
 * comparing names, places, cells and colours. ResultGUI is tested first by itself: its score,
 * rank, digits and fade. GameOverGUI is then tested in both modes: with endless mode off it draws
 * and fades its own picture, with it on it runs the ResultGUI it contains. The mode is a flag on
 * the SceneManager singleton, set before the screen is used and put back after each test.
 */
#include "screens/hud/game_over_gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/draw_log.h"
#include "framework/scene_manager.h"
#include "screens/hud/result_gui.h"

namespace {

// The tint of the rank letter and the digits. The picture, cursor and button are drawn with a red
// channel of 1.
constexpr float kGrey = 0.854902f;

// One sprite of a frame, named by what it shows.
struct Sprite {
    std::string what;  // "back", "cursor", "button", "rank", or "digit"
    int cell;          // the digit or the rank letter; 0 otherwise
    float x;
    float y;
    int width;
    int height;
    Float4 colour;
};

// Draws one frame of the screen and names its sprites by the textures that
// `named` holds.
template <typename Screen, typename Named>
std::vector<Sprite> Frame(Screen& screen, const Named& named) {
    // Draw needs the matrices of the present state, so they are built first. Update is left to the
    // caller, so taking a frame does not advance the fade. Screen and Named are separate because
    // in endless mode GameOverGUI does the drawing while the textures belong to its result.
    screen.UpdateMatrix();
    DrawLogScope log;
    screen.Draw();
    std::vector<Sprite> sprites;
    for (const DrawRecord& r : log.Records()) {
        // A sprite counts as a digit until a known texture claims it, so an unexpected texture
        // ends up at the digit checks of the source size below. The position is read from the
        // fourth matrix row, where a row-vector matrix keeps its translation.
        Sprite s{"digit", 0, r.world.m[3][0], r.world.m[3][1], r.width, r.height, r.colour};
        EXPECT_NE(r.texture, nullptr);
        EXPECT_EQ(r.pivot.x, 0.5f);
        EXPECT_EQ(r.pivot.y, 0.5f);
        if (r.texture == named.GetBackTexture().get()) {
            s.what = "back";
            EXPECT_EQ(r.source, (SpriteRect{0, 0, 1280, 720}));
        } else if (r.texture == named.GetCursorTexture().get()) {
            s.what = "cursor";
            EXPECT_EQ(r.source, (SpriteRect{0, 0, 640, 64}));
        } else if (r.texture == named.GetButtonTexture().get()) {
            s.what = "button";
            EXPECT_EQ(r.source, (SpriteRect{0, 0, 640, 64}));
        } else if constexpr (requires { named.GetRankTexture(); }) {
            // Compiled just for a Named type that has GetRankTexture, which lets the same template
            // serve screens without a rank letter.
            if (r.texture == named.GetRankTexture().get()) {
                s.what = "rank";
                // The letters lie side by side in cells 64 wide, so a source x of 128 is rank 2.
                // Checking the whole rectangle afterwards catches an x between two cells.
                s.cell = r.source.x / 64;
                EXPECT_EQ(r.source, (SpriteRect{64 * s.cell, 0, 64, 64}));
            }
        }
        if (s.what == "digit") {
            EXPECT_EQ(r.source.width, 32);
            EXPECT_EQ(r.source.height, 64);
            // Digits lie in cells 32 wide: a source x of 224 is the digit 7.
            s.cell = r.source.x / 32;
        }
        sprites.push_back(s);
    }
    return sprites;
}

template <typename Screen>
std::vector<Sprite> Frame(Screen& screen) {
    // For a screen that holds its own textures.
    return Frame(screen, screen);
}

std::string Names(const std::vector<Sprite>& sprites) {
    std::string names;
    // A space follows each name, the last one too, so expected strings end with a space.
    for (const Sprite& s : sprites) names += s.what + " ";
    return names;
}

// Shared by both suites through the aliases below. The endless flag outlives a test, so TearDown
// switches it off even when a test stops at a failed assertion.
class ScreenTest : public ::testing::Test {
protected:
    void TearDown() override { SceneManager::GetInstance()->endlessMode = false; }
    static void Endless(bool on) { SceneManager::GetInstance()->endlessMode = on; }
};

using ResultGUITest = ScreenTest;
using GameOverGUITest = ScreenTest;

TEST_F(ResultGUITest, ScoresAHundredPerFloorAndKillAndRanksByThousands) {
    struct Case {
        int floor;
        int kills;
        int score;
        int rank;
    };
    ResultGUI result;
    result.Init();
    // The cases sit on the borders: 1000 still gives rank 0 and 1100 gives 1, 2000 gives 1 and
    // 2100 gives 2, 4000 gives 3 and 4100 gives 4, with nothing higher at 20000. The same object
    // goes through them in turn, so the last case also shows the rank falling from 4 back to 0.
    for (const Case& c : {Case{0, 0, 0, 0}, Case{10, 0, 1000, 0}, Case{11, 0, 1100, 1}, Case{7, 12, 1900, 1},
                          Case{15, 5, 2000, 1}, Case{20, 1, 2100, 2}, Case{25, 5, 3000, 2}, Case{30, 10, 4000, 3},
                          Case{41, 0, 4100, 4}, Case{100, 100, 20000, 4}, Case{1, 0, 100, 0}}) {
        result.SetFloor(c.floor);
        result.SetKills(c.kills);
        // The setters just store the values; score and rank are worked out here. Floor 7 with 12
        // kills gives (7 + 12) * 100 = 1900.
        result.Update();
        EXPECT_EQ(result.GetScore(), c.score) << c.floor << ", " << c.kills;
        EXPECT_EQ(result.GetRank(), c.rank) << c.floor << ", " << c.kills;
        // -1 is no valid cell, so a frame without a rank letter fails even where rank 0 is
        // expected.
        int drawnRank = -1;
        for (const Sprite& s : Frame(result)) {
            if (s.what == "rank") drawnRank = s.cell;
        }
        EXPECT_EQ(drawnRank, c.rank) << "the letter from its cell of the sheet";
    }
}

TEST_F(ResultGUITest, ANegativeScoreLeavesTheRankAsItWas) {
    ResultGUI result;
    result.Init();
    result.SetFloor(20);
    result.SetKills(1);
    result.Update();
    // The rank must be something other than its starting value 0 first, or keeping it could not be
    // told from resetting it.
    ASSERT_EQ(result.GetRank(), 2);
    // The one kill still counts: (-30 + 1) * 100 = -2900.
    result.SetFloor(-30);
    result.Update();
    EXPECT_EQ(result.GetScore(), -2900);
    EXPECT_EQ(result.GetRank(), 2);
}

TEST_F(ResultGUITest, ShowsKillsAboveTheFloorRightAlignedUnderAFadingPicture) {
    ResultGUI result;
    result.Init();
    result.SetFloor(7);
    result.SetKills(12);
    result.Update();
    const std::vector<Sprite> sprites = Frame(result);
    ASSERT_EQ(Names(sprites), "back cursor button rank digit digit digit ");
    struct Place {
        float x;
        float y;
        int width;
        int height;
    };
    // In draw order, matching the names above. The last digit of a number stands at x = 58 and the
    // one before it 64 further left, at -6. The kills 1 and 2 are at y = 120, the floor 7 at y =
    // 15.
    const Place places[] = {{0, 0, 1280, 720}, {0, -210, 640, 64}, {0, -210, 640, 64}, {0, -120, 64, 64},
                            {-6, 120, 64, 64}, {58, 120, 64, 64},  {58, 15, 64, 64}};
    // The fourth entry is rank 1, from a score of 1900; the last three are the digits of 12 and 7.
    // The picture, cursor and button have no cell and keep 0.
    const int cells[] = {0, 0, 0, 1, 1, 2, 7};
    for (size_t i = 0; i < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i].x, places[i].x) << i;
        EXPECT_EQ(sprites[i].y, places[i].y) << i;
        EXPECT_EQ(sprites[i].width, places[i].width) << i;
        EXPECT_EQ(sprites[i].height, places[i].height) << i;
        EXPECT_EQ(sprites[i].cell, cells[i]) << i;
    }
    const float a = result.GetAlpha();
    EXPECT_NEAR(a, 0.04f, 1e-6);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sprites[i].colour.x, 1.0f);
        EXPECT_EQ(sprites[i].colour.w, a) << sprites[i].what;
    }
    EXPECT_EQ(sprites[3].colour.x, kGrey);
    EXPECT_EQ(sprites[3].colour.w, a) << "the rank letter fades with the picture";
    for (size_t i = 4; i < sprites.size(); ++i) {
        EXPECT_EQ(sprites[i].colour.x, kGrey);
        EXPECT_EQ(sprites[i].colour.z, kGrey);
        EXPECT_EQ(sprites[i].colour.w, 1.0f) << "the numbers are opaque from the first frame";
    }
}

// Alpha per frame, `frames` updates after the first: rises by 0.04 to 1 and
// stays there.
template <typename Screen, typename Faded>
void ExpectFadeInOverAboutTwentyFiveFrames(Screen& screen, const Faded& faded, const char* what, int frames = 0) {
    // Screen is what gets updated and Faded is what owns the alpha; they differ when the result
    // runs inside GameOverGUI. A caller that has already updated passes that number as frames, so
    // the total still counts from the start of the fade.
    float last = faded.GetAlpha();
    // The limit of 40 ends the loop if the alpha never reaches 1; the range check below then
    // fails.
    while (faded.GetAlpha() < 1.0f && frames < 40) {
        screen.Update();
        ++frames;
        EXPECT_GT(faded.GetAlpha(), last) << what;
        EXPECT_LE(faded.GetAlpha(), 1.0f) << what;
        last = faded.GetAlpha();
    }
    // 25 steps of 0.04 make 1, but float rounding can leave the sum just short and cost one more
    // update.
    EXPECT_GE(frames, 25) << what;
    EXPECT_LE(frames, 26) << what;
    for (int i = 0; i < 10; ++i) screen.Update();
    EXPECT_EQ(faded.GetAlpha(), 1.0f) << what;
}

TEST_F(ResultGUITest, FadesInOverAboutTwentyFiveFrames) {
    ResultGUI result;
    result.Init();
    ExpectFadeInOverAboutTwentyFiveFrames(result, result, "result");
    // Init must also work on a used object: here it takes a finished fade back to 0.
    result.Init();
    EXPECT_EQ(result.GetAlpha(), 0.0f);
    EXPECT_EQ(result.GetRank(), 0);
}

TEST_F(GameOverGUITest, SimpleModeShowsThePictureAndButtonFadingInAndNeverTheResult) {
    Endless(false);
    GameOverGUI screen;
    screen.Init();
    EXPECT_FALSE(screen.IsShown());
    screen.SetKills(12);
    screen.SetFloor(7);
    // Hidden: neither drawn nor fading.
    for (int i = 0; i < 5; ++i) screen.Update();
    EXPECT_EQ(screen.GetAlpha(), 0.0f);
    EXPECT_TRUE(Frame(screen).empty());

    screen.Show();
    // One update while shown is one step of the fade, hence the alpha of 0.04 below and the 1
    // passed to the fade check.
    screen.Update();
    const std::vector<Sprite> sprites = Frame(screen);
    ASSERT_EQ(Names(sprites), "back cursor button ");
    EXPECT_EQ(sprites[0].width, 1280);
    EXPECT_EQ(sprites[0].height, 720);
    EXPECT_EQ(sprites[0].x, 0.0f);
    EXPECT_EQ(sprites[0].y, 0.0f);
    for (int i : {1, 2}) {
        EXPECT_EQ(sprites[i].width, 640);
        EXPECT_EQ(sprites[i].height, 64);
        EXPECT_EQ(sprites[i].y, -210.0f);
    }
    for (const Sprite& s : sprites) EXPECT_NEAR(s.colour.w, 0.04f, 1e-6);
    ExpectFadeInOverAboutTwentyFiveFrames(screen, screen, "game over", 1);
    EXPECT_EQ(Names(Frame(screen)), "back cursor button ");
    // The kills and floor set above would give 1900 if the result had been updated even once.
    EXPECT_EQ(screen.GetResult().GetScore(), 0) << "the result never runs";

    screen.Hide();
    EXPECT_TRUE(Frame(screen).empty());
}

TEST_F(GameOverGUITest, EndlessModeRunsTheResultWithTheValuesOfThePreviousFrame) {
    Endless(true);
    GameOverGUI screen;
    screen.Init();
    // As the game scene does it: Update first, then hand over and show.
    screen.Hide();
    // Updates of a hidden screen must not use up the fade, or it would appear partly faded in.
    for (int i = 0; i < 3; ++i) screen.Update();
    EXPECT_TRUE(Frame(screen).empty());
    EXPECT_EQ(screen.GetResult().GetAlpha(), 0.0f) << "hidden: no fade";

    // This update still runs hidden and before the new values arrive. The frame in which the
    // screen is first shown therefore has no digits and a score of 0; the next update brings 1900.
    screen.Update();
    screen.SetKills(12);
    screen.SetFloor(7);
    screen.Show();
    // The sprites are named by the result's textures, because in this mode the result draws the
    // whole picture.
    EXPECT_EQ(Names(Frame(screen, screen.GetResult())), "back cursor button rank ")
        << "numbers only once the result has been updated";
    EXPECT_EQ(screen.GetResult().GetScore(), 0) << "not yet updated while shown";

    screen.Update();
    EXPECT_EQ(screen.GetResult().GetScore(), 1900);
    EXPECT_EQ(screen.GetResult().GetRank(), 1);
    std::vector<int> digits;
    const std::vector<Sprite> sprites = Frame(screen, screen.GetResult());
    for (const Sprite& s : sprites) {
        if (s.what == "digit") digits.push_back(s.cell);
    }
    // The kills 12 come before the floor 7, in the order they are drawn.
    EXPECT_EQ(digits, (std::vector<int>{1, 2, 7}));
    EXPECT_EQ(screen.GetAlpha(), 0.0f) << "the simple-mode fade does not run";
    // The alpha comes from the inner result, which has had one update since it was shown.
    ExpectFadeInOverAboutTwentyFiveFrames(screen, screen.GetResult(), "result inside", 1);
}

}  // namespace
