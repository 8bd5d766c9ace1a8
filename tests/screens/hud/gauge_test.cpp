/*
 * Checks the HP gauge and the tension gauge by the records one HUD frame leaves in the draw log.
 * Both fixtures wrap a frame in Frame(): visibility, then matrices, then Draw into a cleared log;
 * the tension fixture updates CTensionManager before that. Bars are scaled to a full length of 350
 * in whole pixels and moved left as they shrink, so the left end stays put. Two kinds of state
 * span frames: the red HP bar that lags behind a fall, and the tension gauge's blink, which is
 * static and outlives a gauge.
 */
#include <gtest/gtest.h>

#include <vector>

#include "framework/draw_log.h"
#include "framework/resource_manager.h"
#include "gameplay/tension/tension_manager.h"
#include "screens/hud/hp_bar_gui.h"
#include "screens/hud/tension_bar_gui.h"

namespace {

GqTexture* TextureAt(const char* path) { return GqResourceManager::GetInstance()->GetTexture(path).get(); }

// What one drawn part should look like. The drawn size and the source size are separate: a 500
// wide source, for example, is squeezed into 350.
struct Element {
    const char* texture;
    float x, y;
    int width, height;
    SpriteRect source;
};

void ExpectDrawn(const DrawRecord& drawn, const Element& e) {
    EXPECT_EQ(drawn.texture, TextureAt(e.texture)) << e.texture;
    EXPECT_EQ(drawn.world, Matrix::CreateTranslation(e.x, e.y)) << e.texture;
    // The position lies wholly in the world matrix, so the record's own offset has to stay 0.
    EXPECT_EQ(drawn.x, 0);
    EXPECT_EQ(drawn.y, 0);
    EXPECT_EQ(drawn.width, e.width) << e.texture;
    EXPECT_EQ(drawn.height, e.height) << e.texture;
    EXPECT_EQ(drawn.source, e.source) << e.texture;
    EXPECT_EQ(drawn.pivot.x, 0.5f);
    EXPECT_EQ(drawn.pivot.y, 0.5f);
    EXPECT_EQ(drawn.colour.x, 1.0f);
    EXPECT_EQ(drawn.colour.y, 1.0f);
    EXPECT_EQ(drawn.colour.z, 1.0f);
    EXPECT_EQ(drawn.colour.w, 1.0f);
}

class HPBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar.Init();
        bar.SetPos(-410.0f, 304.0f);
        Push(500);
    }
    // What the player does whenever its HP changes.
    void Push(int hp) {
        // The maximum goes in before the HP, because the HP is kept within it.
        bar.SetMax(500);
        bar.SetHP(hp);
    }
    // One frame of the game scene: visibility, matrices, then the HUD pass.
    const std::vector<DrawRecord>& Frame() {
        // Visibility is settled first, so a gauge that has just been hidden does not move its red
        // bar in the matrix step. The returned reference is to the log's own records, which the
        // next Frame clears, so callers copy what they want to keep.
        bar.UpdateVisible();
        bar.UpdateMatrix();
        log.Clear();
        bar.Draw();
        return log.Records();
    }

    HPBarGUI bar;
    DrawLogScope log;
};

TEST_F(HPBarTest, AFullGaugeDrawsLabelPlateRedGreenAndFrameOverIt) {
    const std::vector<DrawRecord>& drawn = Frame();
    // In draw order: the green bar covers the red one and the frame lies over both. That order is
    // why the red shows just where it is longer than the green.
    const Element expected[] = {
        {"Data/Texture/GUI/HP_Bar/BarLabel_Health.png", -410, 328, 350, 16, {0, 0, 320, 16}},
        {"Data/Texture/GUI/HP_Bar/Black.png", -410, 304, 350, 25, {0, 0, 500, 82}},
        {"Data/Texture/GUI/HP_Bar/RedBar.png", -410, 304, 350, 24, {0, 0, 500, 42}},
        {"Data/Texture/GUI/HP_Bar/GreenBar.png", -410, 304, 350, 24, {0, 0, 500, 42}},
        {"Data/Texture/GUI/HP_Bar/back.png", -410, 304, 360, 25, {0, 0, 571, 82}},
    };
    ASSERT_EQ(drawn.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) ExpectDrawn(drawn[i], expected[i]);
}

TEST_F(HPBarTest, TheRedBarSlidesDownOneHPAFrameBehindAFallAndItsLengthFollowsAFrameLater) {
    // The first frame sets the red bar to the current HP of 500. Without it the red bar would
    // begin at 450 and there would be no fall to watch.
    Frame();
    Push(450);
    std::vector<int> redSource, redLength;
    for (int frame = 0; frame < 55; ++frame) {
        const std::vector<DrawRecord>& drawn = Frame();
        ASSERT_EQ(drawn.size(), 5u);
        const DrawRecord& red = drawn[2];
        const DrawRecord& green = drawn[3];
        // 450 of 500 HP is 350 * 450 / 500 = 315.
        ASSERT_EQ(green.width, 315);
        // The pivot is the centre, so a bar that is 35 shorter moves left by half of that, 17
        // after integer halving, to keep its left end in place.
        ASSERT_EQ(green.world, Matrix::CreateTranslation(-410.0f - 17.0f, 304.0f)) << "left end stays";
        redSource.push_back(red.source.width);
        redLength.push_back(red.width);
        // Its left end stays at the plates' left end too (integer halving).
        ASSERT_EQ(red.world, Matrix::CreateTranslation(-410.0f - static_cast<float>((350 - red.width) / 2), 304.0f));
    }
    // One HP a frame: frame 0 shows 499 and frame 49 shows 450, where the bar meets the HP and
    // stops.
    for (int frame = 0; frame < 50; ++frame) EXPECT_EQ(redSource[frame], 499 - frame) << frame;
    for (int frame = 50; frame < 55; ++frame) EXPECT_EQ(redSource[frame], 450) << "met the HP";
    // The length is taken from the red value of the frame before. Frame 0 still uses 500 and gives
    // 350; frame 1 uses 499 and gives 349.3, cut to 349.
    EXPECT_EQ(redLength[0], 350) << "one frame late";
    EXPECT_EQ(redLength[1], 349);
    EXPECT_EQ(redLength[51], 315);
    for (int frame = 1; frame < 55; ++frame) EXPECT_LE(redLength[frame], redLength[frame - 1]);
    EXPECT_FALSE(bar.IsFalling());
}

TEST_F(HPBarTest, HPRisingWhileTheRedBarFallsLiftsItAtOnce) {
    Frame();
    Push(400);
    for (int frame = 0; frame < 10; ++frame) Frame();
    ASSERT_EQ(bar.GetLaggingHP(), 490);
    // 495 lies above the lagging 490, so the red bar has nothing left to fall to. It takes the new
    // HP in the same frame, length included: 350 * 495 / 500 = 346.5, cut to 346.
    Push(495);
    const std::vector<DrawRecord>& drawn = Frame();
    EXPECT_EQ(drawn[2].source.width, 495);
    EXPECT_EQ(drawn[2].width, 346);
    EXPECT_EQ(drawn[3].width, 346);
    EXPECT_FALSE(bar.IsFalling());
}

TEST_F(HPBarTest, TheFirstFrameStartsTheRedBarAtTheHP) {
    HPBarGUI fresh;
    fresh.Init();
    fresh.SetMax(500);
    fresh.SetHP(200);
    // A single matrix update on a new gauge gives the right length at once, 350 * 200 / 500 = 140,
    // with no slide from the maximum.
    fresh.UpdateMatrix();
    EXPECT_EQ(fresh.GetLaggingHP(), 200);
    EXPECT_FALSE(fresh.IsFalling());
    EXPECT_EQ(fresh.GetRedLength(), 140);
}

TEST_F(HPBarTest, AtZeroHPNothingIsDrawnAndTheRedBarWaits) {
    Frame();
    Push(0);
    EXPECT_TRUE(Frame().empty());
    EXPECT_TRUE(Frame().empty());
    // The fall to 0 would have taken 500 to 498 over these two frames if the hidden gauge still
    // moved.
    EXPECT_EQ(bar.GetLaggingHP(), 500) << "a hidden gauge does not move its red bar";
    EXPECT_FALSE(bar.IsVisible());
}

TEST_F(HPBarTest, TheHPIsKeptWithinZeroAndTheMaximum) {
    struct Case {
        int max, hp;
        int storedMax, storedHP;
        int greenLength;
    };
    // A negative maximum becomes 1, which limits an HP of 5 to 1 and fills the bar. A maximum of 0
    // is kept and gives length 0. 37 of 100 is 129.5, cut to 129.
    const Case cases[] = {
        {500, 600, 500, 500, 350}, {500, -20, 500, 0, 0}, {-7, 5, 1, 1, 350},
        {100, 37, 100, 37, 129},   {0, 10, 0, 0, 0},  // no maximum: empty bars, no division
    };
    for (const Case& c : cases) {
        HPBarGUI gauge;
        gauge.SetMax(c.max);
        gauge.SetHP(c.hp);
        gauge.UpdateMatrix();
        EXPECT_EQ(gauge.GetMax(), c.storedMax) << c.max << " " << c.hp;
        EXPECT_EQ(gauge.GetHP(), c.storedHP) << c.max << " " << c.hp;
        EXPECT_EQ(gauge.GetGreenLength(), c.greenLength) << c.max << " " << c.hp;
    }
}

class TensionBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager is a singleton, so it is brought back to its start before a test and reset
        // after it; otherwise tension would carry over from one test to the next.
        tension->Init();
        tension->SetEnabled(true);
        tension->Update();
        gauge.Init();
        gauge.SetPos(-410.0f, 259.0f);
    }
    void TearDown() override { tension->Reset(); }

    // Exact values: events applied while the manager is disabled.
    void Add(int enemyHits, int slides, int playerHits) {
        // Enabled again at the end, so that the updates in Frame run as in play.
        tension->SetEnabled(false);
        for (int i = 0; i < enemyHits; ++i) tension->OnEnemyHit();
        for (int i = 0; i < slides; ++i) tension->OnSlide();
        for (int i = 0; i < playerHits; ++i) tension->OnPlayerDamaged();
        tension->SetEnabled(true);
    }
    const std::vector<DrawRecord>& Frame() {
        tension->Update();
        gauge.UpdateVisible();
        gauge.UpdateMatrix();
        log.Clear();
        gauge.Draw();
        return log.Records();
    }
    bool ZoneImageDrawn() const {
        const std::vector<DrawRecord>& drawn = log.Records();
        // The zone image is the fifth record and lies over the other four. The answer is about
        // whatever was drawn last into the shared log, whichever gauge drew it.
        return drawn.size() == 5 && drawn[4].texture == TextureAt("Data/Texture/GUI/HP_Bar/ZoneStatusImage.png");
    }

    CTensionManager* tension = CTensionManager::GetInstance();
    TensionBarGUI gauge;
    DrawLogScope log;
};

TEST_F(TensionBarTest, TheBarLengthFollowsTheWholeTension) {
    struct Case {
        const char* name;
        int enemyHits, slides, playerHits;
        int shown, length;
    };
    // Read between the events and the next Update, as the game scene does.
    const Case cases[] = {
        {"0", 0, 0, 0, 0, 0},          {"37.8", 2, 6, 0, 37, 129}, {"100", 6, 0, 1, 98, 343},
        {"118", 7, 0, 1, 116, 350},    {"-6 after a hit", 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        // Called by hand so that each case starts from a newly initialised tension instead of
        // adding to the last one.
        SetUp();
        Add(c.enemyHits, c.slides, c.playerHits);
        gauge.UpdateMatrix();
        EXPECT_EQ(gauge.GetTension(), c.shown) << c.name;
        EXPECT_EQ(gauge.GetBarLength(), c.length) << c.name;
        log.Clear();
        gauge.Draw();
        // A case in the zone may add the zone image as a fifth record; the bar is the third in
        // either case.
        ASSERT_GE(log.Records().size(), 4u);
        const DrawRecord& bar = log.Records()[2];
        EXPECT_EQ(bar.width, c.length) << c.name;
        // The source width follows the shown tension and is not held at 100: it is 116 where the
        // length has already stopped at 350.
        EXPECT_EQ(bar.source, (SpriteRect{0, 0, c.shown, 24})) << c.name;
        EXPECT_EQ(bar.world, Matrix::CreateTranslation(-410.0f - static_cast<float>((350 - c.length) / 2), 259.0f));
    }
}

TEST_F(TensionBarTest, OutOfTheZoneABlueBarAndNoZoneImage) {
    Add(2, 0, 0);
    const int counter = TensionBarGUI::GetBlinkCounter();
    const std::vector<DrawRecord>& drawn = Frame();
    // A tension of 35 gives 122.5, cut to 122, and the bar moves left by (350 - 122) / 2 = 114.
    const Element expected[] = {
        {"Data/Texture/GUI/HP_Bar/BarLabel_Tension.png", -410, 279, 350, 16, {0, 0, 320, 16}},
        {"Data/Texture/GUI/HP_Bar/Black.png", -410, 259, 350, 14, {0, 0, 100, 24}},
        {"Data/Texture/GUI/HP_Bar/BlueBar1.png", -410 - 114, 259, 122, 14, {0, 0, 35, 24}},
        {"Data/Texture/GUI/HP_Bar/back.png", -410, 259, 360, 25, {0, 0, 571, 82}},
    };
    ASSERT_EQ(drawn.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) ExpectDrawn(drawn[i], expected[i]);
    // Out of the zone the blink stands still, so the shared counter keeps its value.
    EXPECT_EQ(TensionBarGUI::GetBlinkCounter(), counter);
    // UpdateVisible runs before UpdateMatrix within a frame, so it still saw the old tension of 0.
    // The second Frame catches up.
    EXPECT_FALSE(gauge.IsVisible()) << "it reads the tension of the last UpdateMatrix";
    Frame();
    EXPECT_TRUE(gauge.IsVisible());
}

TEST_F(TensionBarTest, InTheZoneTheImageBlinksEveryElevenFramesForAHundredFramesAfterARefill) {
    Add(6, 0, 0);
    // The blink state is static and may hold anything earlier tests left, so the expectations
    // below are worked out from where it stands now.
    const bool before = TensionBarGUI::IsBlinkShown();
    const int counter = TensionBarGUI::GetBlinkCounter();
    std::vector<bool> shown;
    for (int frame = 0; frame < 160; ++frame) {
        const std::vector<DrawRecord>& drawn = Frame();
        ASSERT_TRUE(tension->IsInZone());
        ASSERT_EQ(drawn[2].texture, TextureAt("Data/Texture/GUI/HP_Bar/OrangeBar.png"));
        if (ZoneImageDrawn()) ExpectDrawn(drawn[4], {"Data/Texture/GUI/HP_Bar/ZoneStatusImage.png", -410, 259, 320, 32, {0, 0, 320, 42}});
        shown.push_back(ZoneImageDrawn());
    }
    // The first toggle comes when the shared counter, wherever it stood, passes 10.
    const int firstToggle = 10 - counter;
    for (int frame = 0; frame < firstToggle; ++frame) EXPECT_EQ(shown[frame], before) << frame;
    // Frames 0 to 98 lie within 100 frames of the refill; the image then keeps its state.
    for (int frame = firstToggle; frame < 99; ++frame) {
        const bool toggled = (frame - firstToggle) % 11 == 0;
        // The image must differ from the frame before on toggle frames and match it on the others.
        // Starting again from 0, the counter needs 11 frames to pass 10, hence the spacing.
        EXPECT_EQ(shown[frame] != (frame > 0 ? shown[frame - 1] : before), toggled) << frame;
    }
    for (int frame = 99; frame < 160; ++frame) EXPECT_EQ(shown[frame], shown[98]) << frame;

    // A refill starts the blinking again.
    tension->OnEnemyHit();
    const bool held = shown.back();
    // The counter stopped along with the image, so the way to the next toggle is counted from
    // where it stands. The loop includes frame number resumed, the one that passes 10, and ends on
    // the first toggle.
    const int resumed = 10 - TensionBarGUI::GetBlinkCounter();
    for (int frame = 0; frame <= resumed; ++frame) Frame();
    EXPECT_NE(ZoneImageDrawn(), held);
}

// The blink belongs to the whole game, not to one gauge: the next run's gauge
// goes on from where the last run's left it, image hidden and counter part way.
TEST_F(TensionBarTest, TheNextRunsGaugeBlinksOnFromWhereTheLastRunLeftIt) {
    Add(6, 0, 0);
    // The three loops stop on hidden, then shown, then hidden again. The last one ends exactly on
    // a toggle, where the counter is 0, so the three frames after it leave it at 3. A toggle comes
    // within 11 frames, so the bound of 30 is there to end the loop if the blinking fails.
    for (int frame = 0; frame < 30 && TensionBarGUI::IsBlinkShown(); ++frame) Frame();
    for (int frame = 0; frame < 30 && !TensionBarGUI::IsBlinkShown(); ++frame) Frame();
    for (int frame = 0; frame < 30 && TensionBarGUI::IsBlinkShown(); ++frame) Frame();
    ASSERT_FALSE(TensionBarGUI::IsBlinkShown());
    Frame();
    Frame();
    Frame();
    ASSERT_EQ(TensionBarGUI::GetBlinkCounter(), 3);

    // The run ends; the next run has a new scene with a new gauge.
    tension->Reset();
    // Neither resetting the tension nor initialising a gauge touches the blink, so the hidden
    // image and the counter of 3 pass to the next gauge.
    SetUp();
    TensionBarGUI next;
    next.Init();
    next.SetPos(-410.0f, 259.0f);
    Add(6, 0, 0);
    std::vector<bool> shown;
    for (int frame = 0; frame < 9; ++frame) {
        tension->Update();
        next.UpdateMatrix();
        log.Clear();
        next.Draw();
        shown.push_back(ZoneImageDrawn());
    }
    // Seven frames take the counter from 3 to 10 with the image hidden; the eighth passes 10 and
    // shows it.
    EXPECT_EQ(shown, (std::vector<bool>{false, false, false, false, false, false, false, true, true}));
}

}  // namespace
