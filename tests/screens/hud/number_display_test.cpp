/*
 * These tests turn the sprites drawn by a number display back into digit values and positions, and
 * compare them with the expected layout. MadeAt prepares a display, and Shown updates it, draws it
 * once and decodes the records. The update has to come between setting a value and drawing, since
 * it is the step that splits the value into digits.
 */
#include "screens/hud/number_display.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/draw_log.h"
#include "framework/resource_manager.h"

namespace {

// Equality is exact, which works because the expected positions are whole multiples of the cell
// width.
struct Digit {
    int value;  // the sheet cell drawn
    float x;    // where its quad is centred
    bool operator==(const Digit&) const = default;
};

// GoogleTest calls this to print digits in failure messages.
void PrintTo(const Digit& d, std::ostream* os) { *os << "{" << d.value << " at " << d.x << "}"; }

// The digits one frame draws, in drawing order.
std::vector<Digit> Shown(NumberDisplay& display) {
    display.UpdateMatrix();
    DrawLogScope log;
    display.Draw();
    std::vector<Digit> digits;
    for (const DrawRecord& r : log.Records()) {
        EXPECT_EQ(r.source.width, 32);
        EXPECT_EQ(r.source.height, 64);
        EXPECT_EQ(r.source.x % 32, 0);
        // The source offset gives the digit, as a cell is 32 wide: 224 / 32 is 7. The position
        // comes from the matrix's translation row.
        digits.push_back({r.source.x / 32, r.world.m[3][0]});
    }
    return digits;
}

NumberDisplay MadeAt(float x, int mode, int value) {
    NumberDisplay display;
    display.Init();
    display.SetPos(x, 0.0f);
    display.SetMode(mode);
    display.SetValue(value);
    return display;
}

// A display without a value and one with a negative value both draw nothing, whereas a value of 0
// draws a digit.
TEST(NumberDisplay, ShowsNothingUntilAValueIsSet) {
    NumberDisplay display;
    display.Init();
    EXPECT_TRUE(Shown(display).empty());
    display.SetValue(-5);
    EXPECT_TRUE(Shown(display).empty());
}

TEST(NumberDisplay, PlacesDigitsByMode) {
    struct Case {
        int mode;
        int value;
        std::vector<Digit> digits;  // cells 0, 1, 2 lie at 0, 32, 64
    };
    // Modes 0 and 1 start at the first cell. Mode 2 aligns right within two cells and mode 3
    // within three, so 7 lands at 0, 32 or 64. A number too long for its mode starts at the first
    // cell: 105 in mode 2 still fills all three.
    const std::vector<Case> cases = {
        {0, 0, {{0, 0}}},
        {1, 0, {{0, 0}}},
        {2, 0, {{0, 32}}},
        {3, 0, {{0, 64}}},
        {2, 7, {{7, 32}}},
        {3, 7, {{7, 64}}},
        {0, 10, {{1, 0}, {0, 32}}},
        {1, 10, {{1, 0}, {0, 32}}},
        {2, 10, {{1, 0}, {0, 32}}},
        {3, 10, {{1, 32}, {0, 64}}},
        {0, 105, {{1, 0}, {0, 32}, {5, 64}}},
        {2, 105, {{1, 0}, {0, 32}, {5, 64}}},
        {3, 999, {{9, 0}, {9, 32}, {9, 64}}},
        {3, 100, {{1, 0}, {0, 32}, {0, 64}}},
    };
    for (const Case& c : cases) {
        NumberDisplay display = MadeAt(0.0f, c.mode, c.value);
        EXPECT_EQ(Shown(display), c.digits) << "mode " << c.mode << " value " << c.value;
    }
}

TEST(NumberDisplay, AModeOutsideZeroToThreeShowsNothing) {
    for (int mode : {4, -1, 100}) {
        NumberDisplay display = MadeAt(0.0f, mode, 42);
        EXPECT_TRUE(Shown(display).empty()) << mode;
    }
}

TEST(NumberDisplay, DrawsWithItsTextureSizeColourAndPosition) {
    NumberDisplay display = MadeAt(10.0f, 0, 57);
    display.SetPos(10.0f, -40.0f);
    // The fractional size separates two rules: the quad is cut to 20 × 30, while the second digit
    // lies a full 20.5 further on, at 30.5.
    display.SetSize(20.5f, 30.9f);
    display.SetColour(1.0f, 0.5f, 0.25f, 0.75f);
    display.UpdateMatrix();
    DrawLogScope log;
    display.Draw();
    ASSERT_EQ(log.Records().size(), 2u);
    for (const DrawRecord& r : log.Records()) {
        EXPECT_EQ(r.texture, GqResourceManager::GetInstance()
                                 ->GetTexture("Data/Texture/GUI/NumberDisplay/Number_test.png")
                                 .get());
        EXPECT_EQ(r.width, 20) << "truncated";
        EXPECT_EQ(r.height, 30);
        EXPECT_EQ(r.x, 0);
        EXPECT_EQ(r.pivot.x, 0.5f);
        EXPECT_EQ(r.colour.y, 0.5f);
        EXPECT_EQ(r.colour.w, 0.75f);
        EXPECT_EQ(r.world.m[3][1], -40.0f);
    }
    // The cells are spaced by the exact width.
    EXPECT_EQ(log.Records()[0].world.m[3][0], 10.0f);
    EXPECT_EQ(log.Records()[1].world.m[3][0], 30.5f);
}

TEST(NumberDisplay, AValueIsSplitOnlyByUpdateMatrix) {
    NumberDisplay display = MadeAt(0.0f, 0, 42);
    EXPECT_EQ(Shown(display), (std::vector<Digit>{{4, 0}, {2, 32}}));
    display.SetValue(9);
    // Shown would call UpdateMatrix and hide the effect, so this draws directly.
    DrawLogScope log;
    display.Draw();
    ASSERT_EQ(log.Records().size(), 2u) << "still the split of 42";
    // The second digit is still the 2 of 42, at 2 × 32 = 64 in the sheet.
    EXPECT_EQ(log.Records()[1].source.x, 64);
}

// Too large a value is capped, not cut to its last digits: 12345 gives 999 and not 345.
TEST(NumberDisplay, ALargerValueThanTheSheetHoldsShowsAsNineNineNine) {
    NumberDisplay display = MadeAt(0.0f, 0, 12345);
    EXPECT_EQ(Shown(display), (std::vector<Digit>{{9, 0}, {9, 32}, {9, 64}}));
}

}  // namespace
