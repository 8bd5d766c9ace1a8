/*
 * Checks the floor counter and the sweeping floor banner by what they draw, not by pixels. Each
 * test sets up a widget, advances it with UpdateNumber or Update, then passes it to Frame, which
 * logs one Draw and reduces it to a list of Sprites compared with an expected list. Sweep repeats
 * that for the banner, update by update, and yields the path that ExpectedPath spells out by hand.
 * The counter must be given its floor before UpdateNumber, and the banner needs Start before it
 * shows anything.
 */
#include "screens/hud/floor_gui.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "framework/draw_log.h"
#include "screens/hud/floor_change_gui.h"

namespace {

// One sprite of a frame: a digit (the sheet cell drawn) or the letter (-1).
struct Sprite {
    int digit;
    float x;
    float y;
    int size;
    // Compares the floats exactly, so expected positions have to be values the widgets reach
    // without rounding differences.
    bool operator==(const Sprite&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print readable sprites when a
// comparison fails.
void PrintTo(const Sprite& s, std::ostream* os) {
    *os << "{" << s.digit << " at " << s.x << ", " << s.y << " size " << s.size << "}";
}

// Cannot clash with a digit, since a sheet cell index is never below 0.
constexpr int kLetter = -1;

// What one frame draws, in drawing order, checking the colour of every sprite
// and the letter's source and texture on the way.
template <typename Widget>
std::vector<Sprite> Frame(Widget& widget, Float4 colour) {
    widget.UpdateMatrix();
    DrawLogScope log;
    widget.Draw();
    std::vector<Sprite> sprites;
    for (const DrawRecord& r : log.Records()) {
        // The checks in here are EXPECT, not ASSERT, because ASSERT returns without a value and
        // this function returns one.
        EXPECT_EQ(r.width, r.height);
        EXPECT_EQ(r.colour.x, colour.x);
        EXPECT_EQ(r.colour.y, colour.y);
        EXPECT_EQ(r.colour.z, colour.z);
        EXPECT_EQ(r.colour.w, colour.w);
        EXPECT_EQ(r.pivot.x, 0.5f);
        EXPECT_EQ(r.pivot.y, 0.5f);
        // The source height tells the two apart: only the letter is cut from a source 32 high.
        const bool letter = r.source.height == 32;
        if (letter) {
            EXPECT_EQ(r.texture, widget.GetLetterTexture().get());
            EXPECT_EQ(r.source.x, 0);
            EXPECT_EQ(r.source.width, 32);
        }
        // Digit cells are 32 wide in the sheet, so a source x of 160 is digit 5. The position is
        // the translation row of the world matrix.
        sprites.push_back({letter ? kLetter : r.source.x / 32, r.world.m[3][0], r.world.m[3][1], r.width});
    }
    return sprites;
}

constexpr Float4 kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Float4 kTeal{0.0f, 0.5f, 0.5f, 1.0f};

TEST(FloorGUI, DigitsRightAlignedInThreeCellsThenASmallLetterSittingLow) {
    // The letter is two thirds of a digit, 21.33 cut to 21. Lowering its centre by a sixth of 32
    // puts both bottom edges at 276: 292 - 16 and 286.67 - 10.67.
    const float low = 292.0f - 32.0f / 6.0f;
    struct Case {
        int floor;
        std::vector<Sprite> sprites;
    };
    const std::vector<Case> cases = {
        {1, {{1, 529, 292, 32}, {kLetter, 561, low, 21}}},
        {12, {{1, 497, 292, 32}, {2, 529, 292, 32}, {kLetter, 561, low, 21}}},
        {10, {{1, 497, 292, 32}, {0, 529, 292, 32}, {kLetter, 561, low, 21}}},
        {105, {{1, 465, 292, 32}, {0, 497, 292, 32}, {5, 529, 292, 32}, {kLetter, 561, low, 21}}},
    };
    for (const Case& c : cases) {
        FloorGUI counter;
        counter.Init();
        counter.SetPos(465.0f, 292.0f);
        counter.SetFloor(c.floor);
        counter.UpdateNumber();
        // Without this, a missing texture would pass the comparison in Frame as null against null.
        ASSERT_NE(counter.GetLetterTexture(), nullptr);
        EXPECT_EQ(Frame(counter, kBlack), c.sprites) << c.floor;
    }
}

TEST(FloorGUI, FollowsTheFloorAndColourItIsHandedEachFrame) {
    FloorGUI counter;
    counter.Init();
    counter.SetPos(0.0f, 0.0f);
    counter.SetFloor(3);
    counter.UpdateNumber();
    ASSERT_EQ(Frame(counter, kBlack).front().digit, 3);
    counter.SetFloor(4);
    counter.SetColour(1.0f, 0.0f, 0.0f, 0.5f);
    counter.UpdateNumber();
    const std::vector<Sprite> sprites = Frame(counter, Float4{1.0f, 0.0f, 0.0f, 0.5f});
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].digit, 4);
    // Init goes back to black.
    counter.Init();
    counter.UpdateNumber();
    // Init also drops the floor to 0, which still draws a digit.
    EXPECT_EQ(Frame(counter, kBlack).front().digit, 0);
}

// The first digit cell's centre, read from the letter three cells on.
std::vector<float> Sweep(FloorChangeGUI& banner, int frames) {
    std::vector<float> positions;
    for (int i = 0; i < frames; ++i) {
        banner.Update();
        const std::vector<Sprite> sprites = Frame(banner, kTeal);
        // The update that ends the sweep draws nothing and adds no position; the frame count only
        // bounds a banner that never ends.
        if (sprites.empty()) break;
        EXPECT_EQ(sprites.back().digit, kLetter);
        EXPECT_EQ(sprites.back().size, 128);
        EXPECT_EQ(sprites.back().y, 0.0f);
        positions.push_back(sprites.back().x - 384.0f);
    }
    return positions;
}

// The banner's path from its start: in at 40 a frame, braking to a crawl of
// 5 left of the centre, then off at 40 again.
std::vector<float> ExpectedPath() {
    std::vector<float> path;
    for (float x = -1112.0f; x <= -472.0f; x += 40.0f) path.push_back(x);
    for (float x : {-447.0f, -437.0f}) path.push_back(x);
    for (float x = -432.0f; x <= -277.0f; x += 5.0f) path.push_back(x);
    for (float x : {-252.0f, -212.0f}) path.push_back(x);
    for (float x = -172.0f; x < 680.0f; x += 40.0f) path.push_back(x);  // up to 668, the first beyond 640
    return path;
}

TEST(FloorChangeGUI, SweepsAcrossBrakingLeftOfTheCentreAndEndsBeyondTheRightEdge) {
    FloorChangeGUI banner;
    banner.Init();
    banner.SetFloor(2);
    banner.Start();
    EXPECT_EQ(banner.GetPos().x, -1152.0f);
    const std::vector<float> path = Sweep(banner, 200);
    EXPECT_EQ(path, ExpectedPath());
    // 17 fast steps in, 2 braking, 32 crawling, 2 speeding up and 22 fast steps out.
    EXPECT_EQ(path.size(), 75u) << "the 76th update ends it";
    EXPECT_FALSE(banner.IsActive());
    banner.Update();
    EXPECT_TRUE(Frame(banner, kTeal).empty());
}

TEST(FloorChangeGUI, DrawsItsDigitsRightAlignedBeforeTheLetter) {
    struct Case {
        int floor;
        std::vector<int> digits;
        std::vector<float> offsets;  // from the first cell's centre
    };
    // The digits fill three cells of 128 from the right, so 12 leaves the first cell empty and the
    // letter stays at 384.
    for (const Case& c : {Case{7, {7}, {256}}, Case{12, {1, 2}, {128, 256}}, Case{123, {1, 2, 3}, {0, 128, 256}}}) {
        FloorChangeGUI banner;
        banner.Init();
        banner.SetFloor(c.floor);
        banner.Start();
        banner.Update();
        const std::vector<Sprite> sprites = Frame(banner, kTeal);
        ASSERT_EQ(sprites.size(), c.digits.size() + 1) << c.floor;
        for (size_t i = 0; i < c.digits.size(); ++i) {
            EXPECT_EQ(sprites[i].digit, c.digits[i]) << c.floor;
            // Start places the banner at -1152 and the single update moves it by 40.
            EXPECT_EQ(sprites[i].x, -1112.0f + c.offsets[i]) << c.floor;
            EXPECT_EQ(sprites[i].y, 0.0f);
            EXPECT_EQ(sprites[i].size, 128);
        }
        EXPECT_EQ(sprites.back().x, -1112.0f + 384.0f);
    }
}

TEST(FloorChangeGUI, NeverStartedItDrawsNothing) {
    FloorChangeGUI banner;
    banner.Init();
    banner.SetFloor(1);
    for (int i = 0; i < 3; ++i) {
        banner.Update();
        EXPECT_TRUE(Frame(banner, kTeal).empty());
    }
}

TEST(FloorChangeGUI, StartedAgainMidSweepItRestartsFromTheLeftWithTheNewFloor) {
    FloorChangeGUI banner;
    banner.Init();
    banner.SetFloor(1);
    banner.Start();
    // The crawl covers updates 20 to 51, so the 30th lands inside it, at -382.
    Sweep(banner, 30);  // crawling
    ASSERT_EQ(banner.GetSpeed(), 5.0f);
    banner.SetFloor(2);
    banner.Start();
    EXPECT_EQ(banner.GetSpeed(), 40.0f);
    banner.Update();
    const std::vector<Sprite> sprites = Frame(banner, kTeal);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].digit, 2);
    EXPECT_EQ(sprites[1].x, -1112.0f + 384.0f);
    // And after a whole sweep, again from the start.
    Sweep(banner, 200);
    banner.Start();
    EXPECT_EQ(Sweep(banner, 200), ExpectedPath());
}

}  // namespace
