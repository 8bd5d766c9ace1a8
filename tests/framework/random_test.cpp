/*
 * Pins the exact output of the random generators and checks the geometry helpers and the debug
 * text. GqRandom, SimpleRand and the camera keep state shared by the whole process. The random
 * tests therefore seed before drawing, and the screen test puts the camera back to the origin when
 * done.
 */
#include "framework/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <numbers>
#include <set>
#include <string>

#include "framework/helpers.h"
#include "framework/scene_manager.h"

namespace {

TEST(GqRandom, StartsAsTheStandardMersenneTwisterWithSeed5489) {
    GqRandom& random = *GqRandom::GetInstance();
    random.Seed(5489);
    // The published first outputs of MT19937; the full range maps an output
    // to INT_MIN + output.
    const std::uint32_t published[] = {3499211612u, 581869302u, 3890346734u, 3586334585u, 545404204u};
    for (std::uint32_t output : published) {
        // Adding INT_MIN flips the top bit, so the XOR recovers the raw output: 0 comes back as
        // INT_MIN, or 0x80000000, and turns into 0 again.
        EXPECT_EQ(static_cast<std::uint32_t>(random.RandomInt(INT_MIN, INT_MAX)) ^ 0x80000000u, output);
    }
}

TEST(GqRandom, SameSeedSameSequence) {
    GqRandom& random = *GqRandom::GetInstance();
    random.Seed(77);
    // A braced list is evaluated from left to right, so the draws happen in the written order. The
    // replay below has to make the same calls in the same order.
    const int first[] = {random.RandomInt(0, 9), random.RandomIntUpTo(1000), random.RandomInt(-5, 5)};
    const float f = random.RandomFloat(0.3f, 1.0f);
    random.Seed(77);
    EXPECT_EQ(random.RandomInt(0, 9), first[0]);
    EXPECT_EQ(random.RandomIntUpTo(1000), first[1]);
    EXPECT_EQ(random.RandomInt(-5, 5), first[2]);
    EXPECT_EQ(random.RandomFloat(0.3f, 1.0f), f);
}

TEST(GqRandom, RangesAndBounds) {
    GqRandom& random = *GqRandom::GetInstance();
    random.Seed(1);
    std::set<int> upToOne;
    std::set<int> dice;
    float lowest = 1.0f;
    float highest = -1.0f;
    // The seed is fixed, so these draws are the same on each run and the checks near the edges
    // cannot fail by chance. Integer ranges include both ends, while the float range leaves out
    // its upper one.
    for (int i = 0; i < 20000; ++i) {
        EXPECT_EQ(random.RandomInt(5, 5), 5);
        upToOne.insert(random.RandomIntUpTo(1));
        dice.insert(random.RandomInt(1, 6));
        const float f = random.RandomFloat(-0.5f, 0.5f);
        lowest = std::min(lowest, f);
        highest = std::max(highest, f);
    }
    EXPECT_EQ(upToOne, (std::set<int>{0, 1}));
    EXPECT_EQ(dice, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_GE(lowest, -0.5f);
    EXPECT_LT(highest, 0.5f);
    EXPECT_LT(lowest, -0.49f);
    EXPECT_GT(highest, 0.49f);
}

TEST(GqRandom, FloatMappingNeverReachesTheUpperBound) {
    struct Case {
        std::uint32_t output;
        float a, b, value;
    };
    // 0xFFFFFFFF / 2^32 rounds to 1 as a float and would yield b itself, so the largest float
    // below b is expected instead. When a equals b there is no room below, and b is the answer.
    const Case cases[] = {
        {0, -0.5f, 0.5f, -0.5f},
        {0x80000000u, -0.5f, 0.5f, 0.0f},
        {0xFFFFFFFFu, -0.5f, 0.5f, std::nextafter(0.5f, 0.0f)},
        {0xFFFFFFFFu, 0.3f, 1.0f, std::nextafter(1.0f, 0.0f)},
        {0xFFFFFFFFu, 2.0f, 2.0f, 2.0f},
    };
    for (const Case& c : cases) EXPECT_EQ(MapOutputToRange(c.output, c.a, c.b), c.value) << c.output;
}

TEST(SimpleRand, ClassicSequenceWithinFifteenBits) {
    SimpleSrand(1);
    // The well-known first values of the Windows C runtime's rand() for seed 1.
    EXPECT_EQ(SimpleRand(), 41);
    EXPECT_EQ(SimpleRand(), 18467);
    EXPECT_EQ(SimpleRand(), 6334);
    SimpleSrand(123456789);
    for (int i = 0; i < 1000; ++i) {
        const int v = SimpleRand();
        ASSERT_GE(v, 0);
        ASSERT_LE(v, kSimpleRandMax);
    }
}

TEST(Geometry, AngleTo) {
    struct Case {
        float x1, y1, x2, y2, angle;
    };
    const float pi = std::numbers::pi_v<float>;
    // Angles are in radians from the first point to the second: (1, 1) to (2, 0) is atan2(-1, 1) =
    // -pi / 4. Two equal points give 0.
    const Case cases[] = {{0, 0, 0, 1, pi / 2}, {0, 0, -1, 0, pi}, {3, 3, 3, 3, 0},
                          {1, 1, 2, 0, -pi / 4}, {5, 5, 5, 0, -pi / 2}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(AngleTo(c.x1, c.y1, c.x2, c.y2), c.angle);
    EXPECT_FLOAT_EQ(Distance(1, 2, 4, 6), 5.0f);
}

TEST(Geometry, IsOnScreenAroundTheCamera) {
    struct Case {
        float camX, camY, x, y;
        int halfW, halfH;
        bool on;
    };
    // The limit is half the 1280 x 720 view plus the object's half size, and touching it counts as
    // off: 640 + 20 = 660. In the last row x is within reach, 340.5 from the camera, but y is 500
    // away and 360 is the limit.
    const Case cases[] = {
        {0, 0, 660, 0, 20, 0, false},      {0, 0, 659.5f, 0, 20, 0, true},
        {0, 0, -660, 0, 20, 0, false},     {0, 0, 0, 380, 0, 20, false},
        {0, 0, 0, -379.5f, 0, 20, true},   {1000, -500, 1659.5f, -500, 20, 0, true},
        {1000, -500, 659.5f, 0, 20, 0, false},
    };
    for (const Case& c : cases) {
        SceneManager::GetInstance()->SetCameraPos(c.camX, c.camY);
        EXPECT_EQ(IsOnScreen(c.x, c.y, c.halfW, c.halfH), c.on) << c.x << ", " << c.y;
    }
    SceneManager::GetInstance()->SetCameraPos(0, 0);
}

TEST(DebugPrintf, WritesTheFormattedTextCutToTheBuffer) {
    ::testing::internal::CaptureStderr();
    DebugPrintf(L"【デバッグウィンドウテスト】円周率%.2f", 3.14);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "【デバッグウィンドウテスト】円周率3.14");

    const std::wstring longText(3000, L'x');
    ::testing::internal::CaptureStderr();
    DebugPrintf(L"%ls", longText.c_str());
    // Text beyond the first 1023 characters is dropped, and the call still prints the rest.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string(1023, 'x'));
}

}  // namespace
