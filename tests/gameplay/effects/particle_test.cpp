/*
 * Steps smoke, line, round and wind particles through their lives and checks their state and
 * logged draws. Exact expectations come from seeding the shared simple generator just before the
 * call that consumes it, so the number and order of values a particle takes are part of what is
 * tested. Loops over many seeds then check the ranges of the random results. The camera is shared
 * too and goes back to the origin around each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/draw_log.h"
#include "framework/random.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "gameplay/effects/line_particle.h"
#include "gameplay/effects/particle_random.h"
#include "gameplay/effects/round_particle.h"
#include "gameplay/effects/smoke_particle.h"
#include "gameplay/effects/wind_particle.h"

namespace {

// Seed 1 of the simple generator gives 41, 18467, 6334, 26500, 19169, 15724, ...
constexpr unsigned kSeed = 1;

// Tests compare textures by address, which relies on the manager returning the same object for the
// same path.
GqTexture* TextureAt(const char* path) { return GqResourceManager::GetInstance()->GetTexture(path).get(); }

// The length of the world matrix's first row: the sprite's scale along x.
float ScaleOf(const Matrix& world) { return std::hypot(world.m[0][0], world.m[0][1]); }

// The Frame helper suits smoke and line particles, whose Update takes the place for a respawn.
// Round and wind particles update without arguments, so their tests step them by hand.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f); }
    void TearDown() override { SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f); }

    // Whether the particle drew in a frame of its owner: update, matrix, draw.
    template <typename Particle>
    bool Frame(Particle& particle, float x = 0.0f, float y = 0.0f) {
        particle.Update(x, y);
        particle.UpdateMatrix();
        log.Clear();
        particle.Draw();
        return !log.Records().empty();
    }

    DrawLogScope log;
};

TEST_F(ParticleTest, Random01SpansZeroToOneInclusive) {
    SimpleSrand(kSeed);
    EXPECT_FLOAT_EQ(Random01(), 41.0f / 32767.0f);
    float low = 1.0f, high = 0.0f;
    // The generator has 32768 values, so 200000 draws reach each end about six times on average;
    // the fixed seed makes the outcome repeatable.
    for (int i = 0; i < 200000; ++i) {
        const float r = Random01();
        low = std::min(low, r);
        high = std::max(high, r);
    }
    EXPECT_EQ(low, 0.0f);
    EXPECT_EQ(high, 1.0f);
}

TEST_F(ParticleTest, SmokeEmittedDisabledLivesOutItsLifeAndStaysDead) {
    CSmokeParticle smoke;
    smoke.Init();
    EXPECT_FALSE(Frame(smoke)) << "dead after Init";
    // The arguments are position, velocity, scale, colour with alpha, life, and whether it may
    // respawn.
    smoke.Emit(10.0f, 20.0f, 1.0f, 0.5f, 2.0f, 1.0f, 1.0f, 1.0f, 0.6f, 3, false);
    std::vector<float> alphas;
    for (int frame = 0; frame < 3; ++frame) {
        ASSERT_TRUE(Frame(smoke)) << frame;
        alphas.push_back(log.Records().front().colour.w);
    }
    // Lives 2, 1, 0: it fades only while the life is above 0.
    EXPECT_NEAR(alphas[0], 0.56f, 1e-6);
    // Two steps of 0.04 from 0.6. The third update brings the life to 0, so the alpha stays, yet
    // the particle is still drawn.
    EXPECT_NEAR(alphas[1], 0.52f, 1e-6);
    EXPECT_NEAR(alphas[2], 0.52f, 1e-6);
    for (int frame = 0; frame < 20; ++frame) EXPECT_FALSE(Frame(smoke)) << frame;

    // The reference points into the log, so nothing may clear or refill the log until the checks
    // below are done.
    const DrawRecord& drawn = [&]() -> const DrawRecord& {
        smoke.Emit(10.0f, 20.0f, 3.0f, 4.0f, 2.0f, 1.0f, 1.0f, 1.0f, 0.6f, 5, false);
        SceneManager::GetInstance()->SetCameraPos(5.0f, 5.0f);
        Frame(smoke);
        return log.Records().front();
    }();
    EXPECT_EQ(drawn.texture, TextureAt("Data/Texture/Particle/Smoke.png"));
    EXPECT_EQ(drawn.width, 6);
    EXPECT_EQ(drawn.height, 6);
    EXPECT_EQ(drawn.source, (SpriteRect{0, 0, 16, 16}));
    // Moved by its velocity, turned along it, scaled, relative to the camera.
    const Float4 tip = drawn.world.TransformPoint(1.0f, 0.0f);
    // The velocity (3, 4) has length 5, so its direction is (0.6, 0.8). In x that is 10 + 3 - 5 +
    // 1.2 = 9.2. The place passed to Update, here the origin, plays no part while the smoke lives.
    EXPECT_NEAR(tip.x, 13.0f - 5.0f + 2.0f * 0.6f, 1e-5);
    EXPECT_NEAR(tip.y, 24.0f - 5.0f + 2.0f * 0.8f, 1e-5);
}

TEST_F(ParticleTest, SmokeAlphaFallsFourHundredthsAFrameUnclamped) {
    CSmokeParticle smoke;
    smoke.Init();
    smoke.Emit(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.6f, 30, false);
    // 15 steps of 0.04 use up the whole 0.6, and five more reach -0.2. A life of 30 keeps the fade
    // running through all 20 frames.
    for (int frame = 0; frame < 15; ++frame) Frame(smoke);
    EXPECT_NEAR(smoke.GetColour().w, 0.0f, 1e-5);
    for (int frame = 0; frame < 5; ++frame) Frame(smoke);
    EXPECT_NEAR(smoke.GetColour().w, -0.2f, 1e-5);
}

TEST_F(ParticleTest, EnabledSmokeComesBackAtTheGivenPlaceFromTheSimpleGenerator) {
    CSmokeParticle smoke;
    smoke.Init();
    smoke.Emit(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.6f, 1, true);
    EXPECT_TRUE(Frame(smoke, 50.0f, 60.0f)) << "life 0 still draws";
    EXPECT_FALSE(Frame(smoke, 50.0f, 60.0f)) << "life -1";
    // Seeded only now, with the life at -1, so the respawn in the next update takes the first
    // values.
    SimpleSrand(kSeed);
    // Seed 1: life from 41 is 0, scale from 18467 is about 2.38.
    smoke.Update(50.0f, -25.0f);
    EXPECT_EQ(smoke.GetLife(), 0);
    // 18467 / 32767 is about 0.5636; times 6, less 1, that is 2.3815. The same formula gives the
    // bounds -1 and 5 checked below.
    EXPECT_FLOAT_EQ(smoke.GetScale(), 2.3815122f);
    EXPECT_EQ(smoke.GetPosition().x, 50.0f);
    EXPECT_EQ(smoke.GetPosition().y, -25.0f);
    EXPECT_EQ(smoke.GetColour().w, 0.5f) << "life 0 does not fade";
    EXPECT_TRUE(smoke.IsEnabled());
    EXPECT_EQ(SimpleRand(), 6334) << "two values taken";

    // Over many seeds the life stays within 0 to 30 and the scale within -1 to 5.
    for (unsigned seed = 0; seed < 2000; ++seed) {
        SimpleSrand(seed);
        smoke.Kill();
        // Kill has switched respawning off, so Emit must switch it on again; with a life of -1 the
        // next update respawns at once.
        smoke.Emit(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.6f, -1, true);
        smoke.Update(0.0f, 0.0f);
        ASSERT_GE(smoke.GetLife(), 0);
        ASSERT_LE(smoke.GetLife(), 30);
        ASSERT_GE(smoke.GetScale(), -1.0f);
        ASSERT_LE(smoke.GetScale(), 5.0f);
    }
}

TEST_F(ParticleTest, SmokeTickAndKill) {
    CSmokeParticle smoke;
    smoke.Init();
    smoke.Emit(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.6f, 2, true);
    // TickLife returns the life from before the decrement: 2, then 1, which leaves 0.
    EXPECT_EQ(smoke.TickLife(), 2);
    EXPECT_EQ(smoke.TickLife(), 1);
    EXPECT_EQ(smoke.GetLife(), 0);
    // Kill has to clear the enabled flag as well as the life, or the next update would bring the
    // smoke back.
    smoke.Kill();
    EXPECT_EQ(smoke.GetLife(), -1);
    EXPECT_FALSE(smoke.IsEnabled());
    for (int frame = 0; frame < 5; ++frame) EXPECT_FALSE(Frame(smoke));
}

TEST_F(ParticleTest, RandomPointInEllipseTakesTheRadiusFirstAndStaysInside) {
    CSmokeParticle smoke;
    smoke.Init();
    SimpleSrand(kSeed);
    // The first value, 41, is the distance: about a thousandth of the radii.
    const Float2 near = CSmokeParticle::RandomPointInEllipse(5.0f, 2.5f, 0.0f, 5.5f);
    // 41 / 32767 is about 0.00125, and times the radius 5 about 0.006, so the point lies almost on
    // the centre (0, 5.5) whatever the angle. Were the angle taken first, the distance would come
    // from 18467 and miss it.
    EXPECT_NEAR(near.x, 0.0f, 0.01f);
    EXPECT_NEAR(near.y, 5.5f, 0.01f);
    EXPECT_EQ(SimpleRand(), 6334);
    EXPECT_EQ(smoke.GetPosition().x, 0.0f) << "the particle is not touched";
    for (int i = 0; i < 5000; ++i) {
        const Float2 p = CSmokeParticle::RandomPointInEllipse(1.0f, 0.5f, 0.0f, 1.25f);
        // Dividing the offsets by the radii maps the ellipse to the unit circle; the small slack
        // below is for float rounding.
        const float dx = p.x / 1.0f;
        const float dy = (p.y - 1.25f) / 0.5f;
        ASSERT_LE(dx * dx + dy * dy, 1.0f + 1e-5f);
    }
}

TEST_F(ParticleTest, ALineWithANegativeLifeRespawnsEveryFrameUntilItsLifeIsPositive) {
    CLineParticle line;
    line.Init();
    line.Emit(0.0f, 0.0f, 3.0f, 0.0f, -1.0f, 1.0f, 0.5f, 0.5f, 1.0f, -5, true);
    SimpleSrand(kSeed);
    // Seed 1 gives lives -9, -4, then 7: two hidden frames, each at the new place.
    EXPECT_FALSE(Frame(line, 100.0f, 200.0f));
    // 41 / 32767 * 30 - 10 is about -9.96, cut toward zero to -9. Each respawn takes a life and
    // then a scale, so the second life comes from the third value, 6334: -4.2, cut to -4.
    EXPECT_EQ(line.GetLife(), -9);
    EXPECT_FLOAT_EQ(line.GetScale(), 1.8815120f);
    EXPECT_FALSE(Frame(line, 110.0f, 200.0f));
    EXPECT_EQ(line.GetLife(), -4);
    ASSERT_TRUE(Frame(line, 120.0f, 200.0f));
    // The fifth value, 19169, gives 17.55 - 10 = 7.55, cut to 7. This life is positive, so the
    // line moves and draws in the same update.
    EXPECT_EQ(line.GetLife(), 7);
    const DrawRecord& drawn = log.Records().front();
    EXPECT_EQ(drawn.texture, TextureAt("Data/Texture/Particle/Line.png"));
    EXPECT_EQ(drawn.width, 8);
    EXPECT_EQ(drawn.height, 8);
    EXPECT_EQ(drawn.source, (SpriteRect{0, 0, 32, 32}));
    EXPECT_EQ(drawn.colour.x, 1.0f);
    EXPECT_FLOAT_EQ(drawn.colour.y, 0.4f);
    EXPECT_FLOAT_EQ(drawn.colour.z, 0.2f);
    EXPECT_EQ(drawn.colour.w, 1.0f);
    EXPECT_EQ(drawn.world.m[3][0], 123.0f) << "respawned at 120, then moved by 3";
    // From the sixth value: 15724 / 32767 * 6 - 1.5 is about 1.379.
    EXPECT_NEAR(ScaleOf(drawn.world), 1.3792381f, 1e-5);
    // It does not fade while it lives.
    for (int frame = 0; frame < 7; ++frame) {
        // A life of 7 covers exactly these seven frames, so no respawn can change the alpha in
        // between.
        ASSERT_TRUE(Frame(line));
        ASSERT_EQ(log.Records().front().colour.w, 1.0f);
    }

    for (unsigned seed = 0; seed < 2000; ++seed) {
        SimpleSrand(seed);
        // A life of -1 with respawning on makes the single update below draw new values, whatever
        // the last seed left behind.
        line.Emit(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, -1, true);
        line.Update(0.0f, 0.0f);
        ASSERT_GE(line.GetLife(), -10);
        ASSERT_LE(line.GetLife(), 20);
        ASSERT_GE(line.GetScale(), -1.5f);
        ASSERT_LE(line.GetScale(), 4.5f);
    }
}

TEST_F(ParticleTest, KillingALineLetsItFinishItsLife) {
    struct Case {
        int life, after;
    };
    // Kill takes one from the life but never goes below -1: 7 becomes 6, while -3 would become -4
    // and is raised to -1.
    const Case cases[] = {{7, 6}, {0, -1}, {-3, -1}, {-1, -1}};
    for (const Case& c : cases) {
        CLineParticle line;
        line.Init();
        line.Emit(0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, c.life, true);
        line.Kill();
        EXPECT_EQ(line.GetLife(), c.after) << c.life;
        EXPECT_FALSE(line.IsRespawning());
        int drawnFrames = 0;
        for (int frame = 0; frame < 20; ++frame) drawnFrames += Frame(line) ? 1 : 0;
        // A line draws for as many frames as it has life left, so 6 gives six frames and -1 gives
        // none; 20 frames are ample for both.
        EXPECT_EQ(drawnFrames, std::max(c.after, 0)) << c.life;
    }
}

TEST_F(ParticleTest, ALineIsTurnedAlongItsFlightAndANegativeScaleMirrorsIt) {
    CLineParticle line;
    line.Init();
    line.Emit(0.0f, 0.0f, 3.0f, 4.0f, -1.0f, 1.0f, 0.5f, 0.5f, 1.0f, 10, false);
    ASSERT_TRUE(Frame(line));
    // One update moves the line to (3, 4). The direction is (0.6, 0.8), and the scale of -1 puts
    // the tip behind the position instead of ahead of it.
    const Float4 tip = log.Records().front().world.TransformPoint(1.0f, 0.0f);
    EXPECT_NEAR(tip.x, 3.0f - 0.6f, 1e-5);
    EXPECT_NEAR(tip.y, 4.0f - 0.8f, 1e-5);
}

TEST_F(ParticleTest, ARoundParticleTakesFourFractionsAndOneLifeInOrder) {
    CRoundParticle round;
    round.Init();
    round.Update();
    log.Clear();
    round.Draw();
    EXPECT_TRUE(log.Records().empty()) << "not emitted";

    SimpleSrand(kSeed);
    round.Emit(30.0f, 40.0f);
    // With r as the value over 32767, the first four give: x velocity 2r - 1, y velocity 2r, scale
    // 2r + 1 and alpha 0.8r + 0.2. For 41 the first is -0.9975. Taking them in another order would
    // change all these results.
    EXPECT_FLOAT_EQ(round.GetVelocity().x, -0.9974975f);
    EXPECT_FLOAT_EQ(round.GetVelocity().y, 1.1271707f);
    EXPECT_FLOAT_EQ(round.GetScale(), 1.3866085f);
    EXPECT_FLOAT_EQ(round.GetColour().w, 0.8469924f);
    // The life uses a remainder, not a fraction: 19169 % 50 is 19, so it is 39. The range is
    // therefore 20 to 69.
    EXPECT_EQ(round.GetLife(), 19169 % 50 + 20);
    EXPECT_FLOAT_EQ(round.GetColour().x, 0.2f);
    EXPECT_FLOAT_EQ(round.GetColour().y, 0.7f);
    EXPECT_EQ(round.GetPosition().x, 30.0f);

    // Drawn while its life is above 0: 38 of the frames after Emit.
    const float startScale = round.GetScale();
    int drawnFrames = 0;
    for (int frame = 0; frame < 60; ++frame) {
        round.Update();
        // Frame 9 is the tenth update, and each one multiplies the scale by 0.92.
        if (frame == 9) {
            EXPECT_NEAR(round.GetScale(), startScale * std::pow(0.92f, 10.0f), 1e-5);
        }
        log.Clear();
        round.Draw();
        if (!log.Records().empty()) {
            ++drawnFrames;
            const DrawRecord& drawn = log.Records().front();
            ASSERT_EQ(drawn.texture, TextureAt("Data/Texture/Particle/Round.png"));
            ASSERT_EQ(drawn.width, 8);
            ASSERT_EQ(drawn.source, (SpriteRect{0, 0, 32, 32}));
            ASSERT_NEAR(ScaleOf(drawn.world), round.GetScale(), 1e-6);
        }
    }
    // The first update lowers the life from 39 to 38 before drawing, so draws happen at lives 38
    // down to 1.
    EXPECT_EQ(drawnFrames, 38);

    for (unsigned seed = 0; seed < 2000; ++seed) {
        SimpleSrand(seed);
        round.Emit(0.0f, 0.0f);
        ASSERT_GE(round.GetLife(), 20);
        ASSERT_LE(round.GetLife(), 69);
        ASSERT_GE(round.GetVelocity().y, 0.0f);
        ASSERT_LE(round.GetColour().w, 1.0f);
    }
}

TEST_F(ParticleTest, AWindStreakFadesInForFourteenFramesThenOutAndStops) {
    CWindParticle wind;
    wind.Init();
    wind.SetMode(kWindHorizontal);
    wind.Emit(true, -600.0f, 100.0f, -45.0f, 0.0f, 200.5f, 8.0f, 1.0f, 1.0f, 1.0f, 0.3f, false);
    std::vector<float> alphas;
    for (int frame = 0; frame < 60; ++frame) {
        wind.Update();
        log.Clear();
        wind.Draw();
        if (log.Records().empty()) break;
        alphas.push_back(log.Records().front().colour.w);
    }
    // 14 frames up and 24 down, each by 0.03: 0.3 + 14 * 0.03 = 0.72, and 0.72 / 0.03 = 24.
    ASSERT_EQ(alphas.size(), 38u);
    EXPECT_NEAR(alphas[0], 0.33f, 1e-6);
    for (int frame = 1; frame < 14; ++frame) EXPECT_GT(alphas[frame], alphas[frame - 1]);
    EXPECT_NEAR(alphas[13], 0.72f, 1e-5) << "the peak";
    for (int frame = 14; frame < 38; ++frame) EXPECT_LT(alphas[frame], alphas[frame - 1]);
    EXPECT_NEAR(alphas.back(), 0.0f, 1e-5);
    // Further updates would expose a respawn, which the last argument of Emit has ruled out.
    for (int frame = 0; frame < 10; ++frame) wind.Update();
    EXPECT_FALSE(wind.IsActive()) << "no respawn";
}

TEST_F(ParticleTest, AWindStreakIsDrawnInScreenSpaceAlongItsFlight) {
    // Far from the origin on purpose: if the camera were applied, the corner checked below would
    // be off by 500 on both axes.
    SceneManager::GetInstance()->SetCameraPos(500.0f, 500.0f);
    CWindParticle wind;
    wind.Init();
    wind.SetMode(kWindHorizontal);
    wind.Emit(true, -600.0f, 100.0f, 45.0f, 0.0f, 200.5f, 8.0f, 1.0f, 1.0f, 1.0f, 0.3f, true);
    wind.Update();
    wind.Draw();
    ASSERT_EQ(log.Records().size(), 1u);
    const DrawRecord& drawn = log.Records().front();
    EXPECT_EQ(drawn.texture, TextureAt("Data/Texture/Particle/wind.png"));
    EXPECT_EQ(drawn.width, 32);
    EXPECT_EQ(drawn.height, 32);
    EXPECT_EQ(drawn.source, (SpriteRect{0, 0, 32, 32}));
    // A 32 × 32 quad stretched to about 6,400 × 256 units, no camera.
    const Float4 end = drawn.world.TransformPoint(16.0f, 16.0f);
    // -555 is the start, -600, moved once by 45. The corner lies 16 from the quad's centre, so it
    // lands at -555 + 3208 = 2653.
    EXPECT_NEAR(end.x, -555.0f + 16.0f * 200.5f, 1e-2);
    EXPECT_NEAR(end.y, 100.0f + 16.0f * 8.0f, 1e-3);
    // The streak was emitted with respawning on, so Kill must cancel that too; the 50 updates
    // below would otherwise show it again.
    wind.Kill();
    log.Clear();
    wind.Update();
    wind.Draw();
    EXPECT_TRUE(log.Records().empty());
    for (int frame = 0; frame < 50; ++frame) wind.Update();
    EXPECT_FALSE(wind.IsActive()) << "killed: no respawn";
}

TEST_F(ParticleTest, AWindStreakRespawnsOnItsSideOfTheScreenKeepingItsVelocity) {
    struct Case {
        int mode;
        float vx, vy;
        float xLow, xHigh, yLow, yHigh;
    };
    // The horizontal case flies left yet still respawns in the left range: the mode picks the
    // side, not the sign of the velocity.
    const Case cases[] = {{kWindHorizontal, -47.0f, 0.0f, -1280.0f, 0.0f, -360.0f, 360.0f},
                          {kWindVertical, 0.0f, 41.0f, -500.0f, 500.0f, -720.0f, 0.0f}};
    for (const Case& c : cases) {
        for (unsigned seed = 0; seed < 300; ++seed) {
            CWindParticle wind;
            wind.Init();
            wind.SetMode(c.mode);
            // Emitted inactive but respawning, so the first update has to place it. A new particle
            // for each seed keeps earlier runs out of the result.
            wind.Emit(false, 0.0f, 0.0f, c.vx, c.vy, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, true);
            SimpleSrand(seed);
            wind.Update();
            ASSERT_TRUE(wind.IsActive()) << c.mode;
            EXPECT_TRUE(wind.IsRespawning());
            EXPECT_EQ(wind.GetVelocity().x, c.vx);
            EXPECT_EQ(wind.GetVelocity().y, c.vy);
            // Placed, then moved once by its velocity in the same update.
            const float x = wind.GetPosition().x - c.vx;
            const float y = wind.GetPosition().y - c.vy;
            ASSERT_GE(x, c.xLow) << c.mode << " " << seed;
            ASSERT_LE(x, c.xHigh) << c.mode << " " << seed;
            ASSERT_GE(y, c.yLow) << c.mode << " " << seed;
            ASSERT_LE(y, c.yHigh) << c.mode << " " << seed;
            ASSERT_GE(wind.GetLengthScale(), 200.0f);
            ASSERT_LE(wind.GetLengthScale(), 201.0f);
            ASSERT_GE(wind.GetWidthScale(), 5.0f);
            ASSERT_LE(wind.GetWidthScale(), 15.0f);
            // A respawn starts the alpha at 0.3 and fades in one step of 0.03, whatever Emit was
            // given, here 0.
            ASSERT_NEAR(wind.GetAlpha(), 0.33f, 1e-6);
        }
    }
    // Any other mode never comes back.
    CWindParticle odd;
    odd.Init();
    odd.SetMode(2);
    odd.Emit(false, 0.0f, 0.0f, 40.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.3f, true);
    // Long enough for the streak to fade out and for a respawn to show if this mode had one,
    // although respawning was asked for.
    for (int frame = 0; frame < 100; ++frame) odd.Update();
    EXPECT_FALSE(odd.IsActive());
}

}  // namespace
