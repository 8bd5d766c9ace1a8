/*
 * Pins down the tension meter: events raise or lower a value, and Update then clamps it, lets it
 * decay or opens and closes a zone that raises the damage multiplier. The expected values rest on
 * fixed steps: 18 for an enemy hit, 8 for a dodge, 0.3 for a slide, -10 for a hit on the player
 * and -0.2 for an Update outside the zone. The manager is a singleton, so tension, zone flag and
 * timer carry over between tests unless they are reset. Events act at once, while most of their
 * consequences wait for the next Update.
 */
#include "gameplay/tension/tension_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/draw_log.h"
#include "framework/resource_manager.h"

namespace {

class TensionTest : public ::testing::Test {
protected:
    // A fresh run; the first Update closes a zone left over from another test.
    void SetUp() override {
        tension->Init();
        tension->SetEnabled(true);
        tension->Update();
        ASSERT_FALSE(tension->IsInZone());
        ASSERT_EQ(tension->GetTension(), 0.0f);
    }
    void TearDown() override { tension->Reset(); }

    // Gains and losses applied while disabled are exact: nothing decays.
    void SetTensionExactly(int enemyHits, int dodges, int playerHits) {
        // Leaves the result unclamped and the zone unopened until the caller's next Update. For
        // example, 5 enemy hits, 4 dodges and 4 player hits give 90 + 32 - 40 = 82.
        tension->SetEnabled(false);
        for (int i = 0; i < enemyHits; ++i) tension->OnEnemyHit();
        for (int i = 0; i < dodges; ++i) tension->OnBulletDodged();
        for (int i = 0; i < playerHits; ++i) tension->OnPlayerDamaged();
        tension->SetEnabled(true);
    }
    // Lifts the tension over 100 and opens the zone in one Update.
    void EnterZone() {
        // Six hits make 108, and the Update that opens the zone cuts this to 100. That same Update
        // already counts as the zone's first frame.
        SetTensionExactly(6, 0, 0);
        tension->Update();
        ASSERT_TRUE(tension->IsInZone());
        ASSERT_EQ(tension->GetTension(), 100.0f);
    }

    CTensionManager* tension = CTensionManager::GetInstance();
};

TEST_F(TensionTest, TheZoneOpensOnlyAboveOneHundred) {
    struct Case {
        const char* name;
        int enemyHits, dodges, playerHits, slides;
        bool opens;
    };
    // The threshold is strict. The last enemy hit below adds 18 to each start value: 82 gives
    // exactly 100 and stays closed, one slide makes it 100.3 and opens, and 100 gives 118.
    const Case cases[] = {
        {"82 + 18 = exactly 100", 5, 4, 4, 0, false},
        {"82.3 + 18", 5, 4, 4, 1, true},
        {"118", 6, 4, 4, 0, true},
    };
    for (const Case& c : cases) {
        // The cases share one manager, so each starts again from zero tension and a closed zone.
        SetUp();
        SetTensionExactly(c.enemyHits, c.dodges, c.playerHits);
        tension->SetEnabled(false);
        for (int i = 0; i < c.slides; ++i) tension->OnSlide();
        tension->SetEnabled(true);
        tension->OnEnemyHit();
        tension->Update();
        EXPECT_EQ(tension->IsInZone(), c.opens) << c.name;
        EXPECT_FLOAT_EQ(tension->GetDamageMultiplier(), c.opens ? 1.3f : 1.0f) << c.name;
        if (c.opens) {
            EXPECT_EQ(tension->GetTension(), 100.0f) << c.name;
        } else {
            EXPECT_FLOAT_EQ(tension->GetTension(), 99.8f) << c.name << ": decays";
        }
    }
}

TEST_F(TensionTest, WhileDisabledEventsCountButNothingDecaysClampsOrOpens) {
    tension->SetEnabled(false);
    // 7 * 18 = 126 stays above 100 through ten Updates, and the 14 player hits further down take
    // off 140, leaving -14. Only the first enabled Update pulls the value back to 0.
    for (int i = 0; i < 7; ++i) tension->OnEnemyHit();
    for (int i = 0; i < 10; ++i) tension->Update();
    EXPECT_EQ(tension->GetTension(), 126.0f);
    EXPECT_FALSE(tension->IsInZone());
    EXPECT_EQ(tension->GetDamageMultiplier(), 1.0f);
    for (int i = 0; i < 14; ++i) tension->OnPlayerDamaged();
    tension->Update();
    EXPECT_EQ(tension->GetTension(), -14.0f);
    tension->SetEnabled(true);
    tension->Update();
    EXPECT_EQ(tension->GetTension(), 0.0f);
}

TEST_F(TensionTest, TheZoneLastsTwoHundredFortyFramesAfterTheLastGain) {
    EnterZone();
    EXPECT_EQ(tension->GetZoneElapsed(), 1);
    // Starts at 2 because EnterZone has used up frame 1. Inside the zone the tension stays at 100
    // without decaying.
    for (int frame = 2; frame <= 240; ++frame) {
        tension->Update();
        ASSERT_TRUE(tension->IsInZone()) << frame;
        ASSERT_FLOAT_EQ(tension->GetDamageMultiplier(), 1.3f) << frame;
        ASSERT_EQ(tension->GetTension(), 100.0f) << frame;
        ASSERT_EQ(tension->GetZoneElapsed(), frame);
    }
    // The 241st Update closes the zone, and the decay resumes in that same call: 100 - 0.2 = 99.8.
    // The timer rests at 240 instead of counting on.
    tension->Update();
    EXPECT_FALSE(tension->IsInZone());
    EXPECT_EQ(tension->GetDamageMultiplier(), 1.0f);
    EXPECT_EQ(tension->GetZoneElapsed(), 240);
    EXPECT_FLOAT_EQ(tension->GetTension(), 99.8f);
    tension->Update();
    EXPECT_FLOAT_EQ(tension->GetTension(), 99.6f);
}

TEST_F(TensionTest, GainsInTheZoneRestartTheTimerAndAreClampedAtTheNextUpdate) {
    struct Case {
        const char* name;
        void (*gain)(CTensionManager&);
        float lifted;
    };
    const Case cases[] = {{"enemy hit", [](CTensionManager& t) { t.OnEnemyHit(); }, 118.0f},
                          {"dodge", [](CTensionManager& t) { t.OnBulletDodged(); }, 108.0f},
                          {"slide", [](CTensionManager& t) { t.OnSlide(); }, 100.3f}};
    for (const Case& c : cases) {
        SetUp();
        EnterZone();
        // With the entry frame this makes 101, far enough from 0 and from 240 to show that the
        // gain really restarts the timer.
        for (int i = 0; i < 100; ++i) tension->Update();
        ASSERT_EQ(tension->GetZoneElapsed(), 101);
        c.gain(*tension);
        EXPECT_FLOAT_EQ(tension->GetTension(), c.lifted) << c.name;
        EXPECT_EQ(tension->GetZoneElapsed(), 0) << c.name;
        tension->Update();
        EXPECT_EQ(tension->GetTension(), 100.0f) << c.name;
        EXPECT_EQ(tension->GetZoneElapsed(), 1) << c.name;
        // One Update has run since the gain, so 239 more reach frame 240, the last one inside the
        // zone. The next one closes it.
        for (int i = 0; i < 239; ++i) tension->Update();
        EXPECT_TRUE(tension->IsInZone()) << c.name << ": 240 frames from the last gain";
        tension->Update();
        EXPECT_FALSE(tension->IsInZone()) << c.name;
    }
}

// The hit itself takes 100 to 90, clears the zone flag and sets the timer to its end value of 240.
// The multiplier is recomputed in Update, so it still reads 1.3 until then.
TEST_F(TensionTest, AHitEndsTheZoneAtOnceAndTheMultiplierFollowsAtTheNextUpdate) {
    EnterZone();
    tension->OnPlayerDamaged();
    EXPECT_EQ(tension->GetTension(), 90.0f);
    EXPECT_FALSE(tension->IsInZone());
    EXPECT_FLOAT_EQ(tension->GetDamageMultiplier(), 1.3f);
    EXPECT_EQ(tension->GetZoneElapsed(), 240);
    tension->Update();
    EXPECT_EQ(tension->GetDamageMultiplier(), 1.0f);
    EXPECT_FLOAT_EQ(tension->GetTension(), 89.8f);
}

TEST_F(TensionTest, AHitBelowTenIsBroughtBackToZero) {
    SetTensionExactly(0, 1, 0);  // 8
    tension->Update();           // 7.8
    tension->OnPlayerDamaged();
    EXPECT_FLOAT_EQ(tension->GetTension(), -2.2f);
    // The negative value stands between the hit and this Update, so code reading the tension in
    // between can see less than 0.
    tension->Update();
    EXPECT_EQ(tension->GetTension(), 0.0f);
}

TEST_F(TensionTest, OutsideTheZoneAGainDoesNotKeepTheTimerAndSlidingAddsATenthAFrame) {
    tension->OnSlide();
    EXPECT_EQ(tension->GetZoneElapsed(), 0);
    tension->Update();
    EXPECT_EQ(tension->GetZoneElapsed(), 240) << "the Update outside the zone clears the timer";
    // One slide and Update have already run, so these 99 rounds make 100. Each nets 0.3 - 0.2 =
    // 0.1, giving about 10; the tolerance allows for float rounding that builds up over the
    // additions.
    for (int frame = 1; frame < 100; ++frame) {
        tension->OnSlide();
        tension->Update();
    }
    EXPECT_NEAR(tension->GetTension(), 10.0f, 1e-3);
    EXPECT_FALSE(tension->IsInZone());
}

TEST_F(TensionTest, TheOverlayTintFollowsTheTensionOverTheWholeView) {
    struct Case {
        int enemyHits;
        float tensionAfterUpdate;
        float red, green;
    };
    // The tint is taken before the decay of the same Update.
    const Case cases[] = {{0, 0.0f, 0.0f, 0.0f}, {3, 53.8f, 0.378f, 0.162f}, {6, 100.0f, 0.7f, 0.3f}};
    for (const Case& c : cases) {
        SetUp();
        SetTensionExactly(c.enemyHits, 0, 0);
        tension->Update();
        tension->UpdateMatrix();
        EXPECT_FLOAT_EQ(tension->GetTension(), c.tensionAfterUpdate);
        DrawLogScope log;
        tension->Draw();
        ASSERT_EQ(log.Records().size(), 1u);
        const DrawRecord& drawn = log.Records().front();
        EXPECT_EQ(drawn.texture, tension->GetOverlayTexture().get());
        EXPECT_NE(drawn.texture, nullptr);
        EXPECT_EQ(drawn.world, Matrix::Identity());
        EXPECT_EQ(drawn.x, 0);
        EXPECT_EQ(drawn.y, 0);
        EXPECT_EQ(drawn.width, 1280);
        EXPECT_EQ(drawn.height, 720);
        EXPECT_EQ(drawn.source, (SpriteRect{0, 0, 1280, 720}));
        EXPECT_EQ(drawn.pivot.x, 0.5f);
        EXPECT_EQ(drawn.pivot.y, 0.5f);
        EXPECT_NEAR(drawn.colour.x, c.red, 1e-6);
        EXPECT_NEAR(drawn.colour.y, c.green, 1e-6);
        EXPECT_EQ(drawn.colour.z, 0.0f);
        EXPECT_EQ(drawn.colour.w, 1.0f);
    }
}

TEST_F(TensionTest, ResetDisablesButKeepsTheTensionUntilTheNextRun) {
    // The test only compares this pointer and never reads through it, so the address of an int
    // will do.
    int playerStandIn = 0;
    CPlayer* player = reinterpret_cast<CPlayer*>(&playerStandIn);
    tension->SetPlayer(player);
    tension->SetPlayer(nullptr);
    EXPECT_EQ(tension->GetPlayer(), player) << "a null player is ignored";

    EnterZone();
    // Reset drops the player, the multiplier and the timer but leaves the tension and the zone
    // flag as they were. While disabled, Update changes nothing and Draw records nothing, so the
    // stale values stay until Init.
    tension->Reset();
    EXPECT_FALSE(tension->IsEnabled());
    EXPECT_EQ(tension->GetPlayer(), nullptr);
    EXPECT_EQ(tension->GetDamageMultiplier(), 1.0f);
    EXPECT_EQ(tension->GetZoneElapsed(), 240);
    EXPECT_EQ(tension->GetTension(), 100.0f);
    EXPECT_TRUE(tension->IsInZone());
    tension->Update();
    tension->UpdateMatrix();
    EXPECT_EQ(tension->GetTension(), 100.0f) << "disabled";
    DrawLogScope log;
    tension->Draw();
    EXPECT_TRUE(log.Records().empty());

    // The next run starts at 0, and its first Update closes the old zone.
    tension->Init();
    EXPECT_TRUE(tension->IsEnabled());
    EXPECT_EQ(tension->GetTension(), 0.0f);
    // Init zeroes the tension but not the zone flag, so a caller that asks before the first Update
    // still sees the old zone.
    EXPECT_TRUE(tension->IsInZone());
    EXPECT_EQ(tension->GetDamageMultiplier(), 1.0f);
    tension->Update();
    EXPECT_FALSE(tension->IsInZone());
}

}  // namespace
