/*
 * Checks a status bar made of two layers, the longer of a current and a new value drawn beneath
 * the shorter. MakeBar sets the values and builds the geometry, and Drawn turns the draw records
 * into Bar values to compare. The setters clamp to the maximum in force when they are called, so
 * the maximum has to be set first. Lengths and places change in UpdateMatrix, whereas the source
 * rectangles follow the values at draw time.
 */
#include "screens/title/status_bar_gui.h"

#include <gtest/gtest.h>

#include "framework/draw_log.h"

namespace {

struct Bar {
    int width;
    SpriteRect source;
    float r, g, b;
    float centreX;
};

// The bars drawn, lower first.
std::vector<Bar> Drawn(const StatusBarGUI& gui, float y) {
    DrawLogScope log;
    gui.Draw();
    std::vector<Bar> bars;
    for (const DrawRecord& r : log.Records()) {
        EXPECT_EQ(r.texture, gui.GetTexture().get());
        EXPECT_EQ(r.height, 32);
        EXPECT_EQ(r.pivot.x, 0.5f);
        EXPECT_EQ(r.colour.w, 1.0f);
        EXPECT_EQ(r.world.m[3][1], y);
        // Row 3 of the matrix holds the translation. With the pivot at 0.5 its x is the centre of
        // the bar.
        bars.push_back({r.width, r.source, r.colour.x, r.colour.y, r.colour.z, r.world.m[3][0]});
    }
    return bars;
}

StatusBarGUI MakeBar(int maximum, int current, int fresh, float x = -40.0f, float y = -100.0f) {
    StatusBarGUI gui;
    gui.Init();
    gui.SetMax(maximum);
    gui.SetCurrent(current);
    gui.SetNew(fresh);
    gui.SetPos(x, y);
    gui.UpdateMatrix();
    return gui;
}

TEST(StatusBarGUI, AGainIsGreenBeyondWhiteALossRedBeyondWhite) {
    struct Case {
        const char* name;
        int maximum, current, fresh;
        Bar lower, upper;
    };
    // A full bar is 200 long: 30 × 200 / 300 = 20, and 16 × 200 / 300 is cut down to 10. With the
    // left edge fixed at -140, the centres fall at -140 + 10 = -130 and -140 + 5 = -135.
    const Case cases[] = {
        // The worked example: both bars start at x = -140.
        {"gain", 300, 16, 30, {20, {0, 0, 30, 64}, 0, 1, 0, -130}, {10, {0, 0, 1, 64}, 1, 1, 1, -135}},
        {"loss", 300, 30, 16, {20, {0, 0, 30, 64}, 1, 0, 0, -130}, {10, {0, 0, 16, 64}, 1, 1, 1, -135}},
        {"equal: white over green", 300, 150, 150, {100, {0, 0, 150, 64}, 0, 1, 0, -90},
         {100, {0, 0, 1, 64}, 1, 1, 1, -90}},
        {"new at the maximum: full length", 300, 0, 300, {200, {0, 0, 300, 64}, 0, 1, 0, -40},
         {0, {0, 0, 1, 64}, 1, 1, 1, -140}},
        // An odd shortfall starts half a unit off: (200 - 1) / 2 = 99.
        {"odd shortfall", 200, 0, 1, {1, {0, 0, 1, 64}, 0, 1, 0, -139}, {0, {0, 0, 1, 64}, 1, 1, 1, -140}},
        {"both zero: nothing to see", 300, 0, 0, {0, {0, 0, 0, 64}, 0, 1, 0, -140},
         {0, {0, 0, 1, 64}, 1, 1, 1, -140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StatusBarGUI gui = MakeBar(c.maximum, c.current, c.fresh);
        // Equal values count as a gain.
        EXPECT_EQ(gui.IsGain(), c.fresh >= c.current);
        const std::vector<Bar> bars = Drawn(gui, -100.0f);
        ASSERT_EQ(bars.size(), 2u);
        for (int i = 0; i < 2; ++i) {
            const Bar& want = i == 0 ? c.lower : c.upper;
            SCOPED_TRACE(i == 0 ? "lower" : "upper");
            EXPECT_EQ(bars[i].width, want.width);
            EXPECT_EQ(bars[i].source, want.source);
            EXPECT_EQ(bars[i].r, want.r);
            EXPECT_EQ(bars[i].g, want.g);
            EXPECT_EQ(bars[i].b, want.b);
            EXPECT_EQ(bars[i].centreX, want.centreX);
        }
    }
}

TEST(StatusBarGUI, ValuesClampToTheMaximumInForceAndLengthsCapAtTheFullBar) {
    StatusBarGUI gui;
    gui.Init();
    EXPECT_EQ(gui.GetMax(), 500);
    gui.SetMax(-5);
    EXPECT_EQ(gui.GetMax(), 1);
    gui.SetMax(300);
    gui.SetCurrent(-3);
    EXPECT_EQ(gui.GetCurrent(), 0);
    gui.SetNew(999);
    EXPECT_EQ(gui.GetNew(), 300);
    // Lowering the maximum afterwards keeps the larger value; its bar stops at 200.
    gui.SetMax(100);
    gui.UpdateMatrix();
    EXPECT_EQ(gui.GetNew(), 300);
    // 300 against a maximum of 100 would come to 600, so the cap applies.
    EXPECT_EQ(gui.GetNewLength(), 200);
    // A zero maximum shows empty bars instead of dividing by zero.
    gui.SetMax(0);
    // With the maximum at 0, the 7 is clamped to 0.
    gui.SetCurrent(7);
    gui.UpdateMatrix();
    EXPECT_EQ(gui.GetCurrent(), 0);
    EXPECT_EQ(gui.GetNewLength(), 0);
    EXPECT_EQ(gui.GetCurrentLength(), 0);
}

TEST(StatusBarGUI, GeometryWaitsForUpdateMatrixWhileSourcesFollowTheValues) {
    StatusBarGUI gui = MakeBar(300, 16, 30);
    gui.SetNew(60);
    std::vector<Bar> bars = Drawn(gui, -100.0f);
    ASSERT_EQ(bars.size(), 2u);
    EXPECT_EQ(bars[0].width, 20) << "old length";
    EXPECT_EQ(bars[0].source.width, 60) << "new value";
    gui.UpdateMatrix();
    bars = Drawn(gui, -100.0f);
    // 60 × 200 / 300 = 40, taken up once UpdateMatrix has run.
    EXPECT_EQ(bars[0].width, 40);
}

}  // namespace
