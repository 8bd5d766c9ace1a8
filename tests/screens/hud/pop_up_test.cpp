#include <gtest/gtest.h>

#include <vector>

#include "framework/draw_log.h"
#include "screens/hud/get_weapon_gui.h"
#include "screens/hud/unlock_gui.h"

namespace {

void BuildMatrix(UnLockGUI&) {}  // its Update builds the matrix
void BuildMatrix(GetWeaponGUI& banner) { banner.UpdateMatrix(); }

// The alpha each of n frames draws with, read from what it drew.
template <typename Banner>
std::vector<float> Curve(Banner& banner, int n) {
    std::vector<float> alphas;
    DrawLogScope log;
    for (int i = 0; i < n; ++i) {
        banner.Update();
        BuildMatrix(banner);
        log.Clear();
        banner.Draw();
        EXPECT_EQ(log.Records().size(), 1u);
        if (log.Records().empty()) return alphas;
        const DrawRecord& drawn = log.Records().front();
        EXPECT_EQ(drawn.colour.x, 1.0f);
        EXPECT_EQ(drawn.colour.z, 1.0f);
        EXPECT_EQ(drawn.colour.w, banner.GetAlpha());
        alphas.push_back(drawn.colour.w);
    }
    return alphas;
}

// Where and what a banner draws: 360 × 84 from its whole picture, centred
// at the top of the screen, the camera left out.
template <typename Banner>
void ExpectBannerPlacement(Banner& banner) {
    DrawLogScope log;
    banner.Update();
    BuildMatrix(banner);
    banner.Draw();
    ASSERT_EQ(log.Records().size(), 1u);
    const DrawRecord& drawn = log.Records().front();
    EXPECT_EQ(drawn.texture, banner.GetBanner().texture.get());
    EXPECT_NE(drawn.texture, nullptr);
    EXPECT_EQ(drawn.x, 0);
    EXPECT_EQ(drawn.y, 0);
    EXPECT_EQ(drawn.width, 360);
    EXPECT_EQ(drawn.height, 84);
    ASSERT_TRUE(drawn.hasSource);
    EXPECT_EQ(drawn.source.width, 360);
    EXPECT_EQ(drawn.source.height, 84);
    EXPECT_EQ(drawn.pivot.x, 0.5f);
    EXPECT_EQ(drawn.world, Matrix::CreateTranslation(0.0f, 300.0f));
}

// Frames from the start of the curve while the alpha keeps rising.
int RisingFrames(const std::vector<float>& alphas) {
    int n = 1;
    while (n < static_cast<int>(alphas.size()) && alphas[n] > alphas[n - 1]) ++n;
    return n;
}

TEST(UnLockGUI, RisesHoldsSixtyFiveCountedFramesThenFadesAndResets) {
    UnLockGUI banner;
    banner.Init();
    ExpectBannerPlacement(banner);
    // Not started: it stays invisible.
    EXPECT_EQ(Curve(banner, 3), (std::vector<float>{0, 0, 0}));

    banner.Start();
    const std::vector<float> alphas = Curve(banner, 120);
    const int rising = RisingFrames(alphas);
    EXPECT_EQ(rising, 25);
    EXPECT_NEAR(alphas[0], 0.02f, 1e-6);
    // The frame that reaches 0.5 keeps its alpha, a little over, unclamped.
    const float top = alphas[rising - 1];
    EXPECT_GE(top, 0.5f);
    EXPECT_LT(top, 0.52f);
    // Counted from that frame, the 65th subtracts 0.05.
    for (int i = rising - 1; i < rising - 1 + 64; ++i) ASSERT_EQ(alphas[i], top) << i;
    const int firstFade = rising - 1 + 64;
    EXPECT_NEAR(alphas[firstFade], top - 0.05f, 1e-6);
    int end = firstFade;
    while (alphas[end] > 0.0f) {
        ASSERT_NEAR(alphas[end], top - 0.05f * (end - firstFade + 1), 1e-5) << end;
        ++end;
    }
    EXPECT_LE(end - firstFade, 11);
    EXPECT_GE(end - firstFade, 10);
    for (int i = end; i < 120; ++i) EXPECT_EQ(alphas[i], 0.0f);

    // Reset for the next start: the same curve again.
    banner.Start();
    EXPECT_EQ(Curve(banner, 120), alphas);
}

TEST(UnLockGUI, StartedAgainWhileFadingItEndsWithoutShowingAgain) {
    UnLockGUI banner;
    banner.Init();
    banner.Start();
    Curve(banner, 25 + 66);  // into the fade
    ASSERT_GT(banner.GetAlpha(), 0.0f);
    ASSERT_LT(banner.GetAlpha(), 0.5f);
    banner.Start();
    banner.Update();  // 0.02, minus 0.05: over
    EXPECT_EQ(banner.GetAlpha(), 0.0f);
    banner.Start();
    EXPECT_NEAR(Curve(banner, 1)[0], 0.02f, 1e-6) << "a clean start after the reset";
}

TEST(GetWeaponGUI, FadesInToSevenTenthsHoldsAndFadesOut) {
    GetWeaponGUI banner;
    banner.Init();
    ExpectBannerPlacement(banner);
    EXPECT_EQ(Curve(banner, 2), (std::vector<float>{0, 0}));

    banner.Start();
    const std::vector<float> alphas = Curve(banner, 200);
    // 35 steps of 0.02 in floats end just short of 0.7; the 36th is clamped.
    const int rising = RisingFrames(alphas);
    EXPECT_EQ(rising, 36);
    EXPECT_EQ(alphas[rising - 1], 0.7f) << "clamped";
    int held = 0;
    while (alphas[rising - 1 + held] == 0.7f) ++held;
    EXPECT_EQ(held, 65);
    const int firstFade = rising - 1 + held;
    EXPECT_NEAR(alphas[firstFade], 0.68f, 1e-6);
    int end = firstFade;
    while (alphas[end] > 0.0f) ++end;
    EXPECT_GE(end - firstFade, 34);
    EXPECT_LE(end - firstFade, 35);
    for (int i = end; i < 200; ++i) EXPECT_EQ(alphas[i], 0.0f) << "idle";
}

TEST(GetWeaponGUI, ASecondStartFadesOutAsSoonAsItIsBackAtFullAlpha) {
    GetWeaponGUI banner;
    banner.Init();
    banner.Start();
    Curve(banner, 200);
    banner.Start();
    const std::vector<float> alphas = Curve(banner, 80);
    const int rising = RisingFrames(alphas);
    EXPECT_EQ(alphas[rising - 1], 0.7f);
    EXPECT_NEAR(alphas[rising], 0.68f, 1e-6) << "the counter was never reset";
    // Init resets it.
    banner.Init();
    banner.Start();
    const std::vector<float> fresh = Curve(banner, 80);
    EXPECT_EQ(fresh[RisingFrames(fresh)], 0.7f);
}

}  // namespace
