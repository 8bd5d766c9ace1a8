// The highlight bar of the title menu and of the mode select, as the real
// program draws it over the title background: on every row where the bar can
// stand, the row with the bar must read apart from the same row without it
// (the bar then on another row of the same menu).
//
// The contrast is the WCAG ratio (L1 + 0.05) / (L2 + 0.05) of the mean
// relative luminance, with the bar and without, of the pixels of the row's
// 640 x 64 rectangle that the bar changes visibly (the entry's lettering lies
// over the bar and is the same in both frames). It must reach 3, the ratio
// asked of the parts of a user interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/gpu/testing.h"
#include "platform/win_types.h"
#include "tests/frames/game_frames.h"

namespace {

constexpr double kLeastContrast = 3.0;
constexpr int kKeyDown = 'S';
constexpr int kEntryWidth = 640;
constexpr int kEntryHeight = 64;
// A step of this many 1/255 in some channel is one the eye sees.
constexpr int kVisibleChange = 8;

struct Menu {
    const char* name;
    int entries;
    float firstY;        // the top entry's centre, screen space with y up
    bool fromGameStart;  // the mode select: Decide on GAME START
};
constexpr Menu kMenus[] = {
    {"title menu", 4, 64, false},
    {"mode select", 2, 0, true},
};
constexpr float kSpacing = 96;

double Linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const std::uint8_t* p) { return 0.2126 * Linear(p[0]) + 0.7152 * Linear(p[1]) + 0.0722 * Linear(p[2]); }

// Mean relative luminance, with the bar and without, of the pixels of an entry's rectangle that
// the bar changes (the entry's lettering lies over the bar, the same in both frames).
struct BarLight {
    double with = 0;
    double without = 0;
    int pixels = 0;
};
BarLight UnderTheBar(const std::vector<std::uint8_t>& withBar, const std::vector<std::uint8_t>& withoutBar, float centreY) {
    const int top = static_cast<int>(game_frames::kFrameHeight / 2 - centreY) - kEntryHeight / 2;
    const int left = (game_frames::kFrameWidth - kEntryWidth) / 2;
    BarLight light;
    for (int y = top; y < top + kEntryHeight; ++y)
        for (int x = left; x < left + kEntryWidth; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * game_frames::kFrameWidth + x) * 4;
            int change = 0;
            for (int c = 0; c < 3; ++c) change = std::max(change, std::abs(withBar[i + c] - withoutBar[i + c]));
            if (change < kVisibleChange) continue;
            light.with += Luminance(&withBar[i]);
            light.without += Luminance(&withoutBar[i]);
            ++light.pixels;
        }
    if (light.pixels > 0) {
        light.with /= light.pixels;
        light.without /= light.pixels;
    }
    return light;
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

TEST(MenuHighlight, EveryRowOfBothTitleMenusStandsOutWithTheBar) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display; the frames are drawn under xvfb-run";
    // The game draws its frames straight into the window; the back buffer gets them as presented.
    gpu::testing::KeepPresentedFrames(true);
    game_frames::Session session;
    std::string error;
    ASSERT_TRUE(session.Open(game_frames::Session::BuiltRunDir(), &error)) << error;

    for (const Menu& menu : kMenus) {
        SCOPED_TRACE(menu.name);
        ASSERT_TRUE(session.Play(game_frames::Scene::kTitleMenu, gpu::DrawPath::Fast, &error)) << error;
        if (menu.fromGameStart) session.Tap(platform::VK_RETURN);
        std::vector<std::vector<std::uint8_t>> frames(menu.entries);  // frames[row of the bar]
        for (int bar = 0; bar < menu.entries; ++bar) {
            if (bar > 0) session.Tap(kKeyDown);
            session.Frames(2);
            ASSERT_TRUE(session.ReadFrame(&frames[bar]));
        }
        for (int entry = 0; entry < menu.entries; ++entry) {
            const BarLight light =
                UnderTheBar(frames[entry], frames[(entry + 1) % menu.entries], menu.firstY - entry * kSpacing);
            const double contrast = Contrast(light.with, light.without);
            EXPECT_GE(light.pixels, kEntryWidth * kEntryHeight / 2) << "entry " << entry << ": the bar covers its row";
            EXPECT_GE(contrast, kLeastContrast) << "entry " << entry << ": mean luminance " << light.with
                                                << " with the bar, " << light.without << " without";
            std::printf("%s, entry %d: %d pixels, luminance %.3f with the bar, %.3f without, contrast %.2f\n", menu.name,
                        entry, light.pixels, light.with, light.without, contrast);
        }
    }
    session.Close();
    gpu::testing::KeepPresentedFrames(false);
}

}  // namespace
