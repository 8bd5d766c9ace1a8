// Whole frames of the real program, compared pixel for pixel with the
// reference pictures in tests/frames/reference_frames (recorded by
// record_frames through the reference path): every scene through both the
// game's fast path and the reference path must draw exactly the recorded
// picture. A frame that differs is written beside the test with a picture of
// where it differs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/direct3d.h"
#include "platform/gpu/testing.h"
#include "tests/frames/game_frames.h"

namespace {

using game_frames::Scene;

struct Difference {
    long pixels = 0;
    int largest = 0;  // per channel, in 1/255 steps
    int left = 0, top = 0, right = -1, bottom = -1;
};

Difference Compare(const std::vector<std::uint8_t>& actual, const std::vector<std::uint8_t>& expected,
                   std::vector<std::uint8_t>* marks) {
    Difference d;
    marks->assign(actual.size(), 0);
    for (std::size_t i = 0; i + 3 < actual.size(); i += 4) {
        int largest = 0;
        for (std::size_t c = 0; c < 4; ++c) largest = std::max(largest, std::abs(actual[i + c] - expected[i + c]));
        const int x = static_cast<int>(i / 4 % game_frames::kFrameWidth);
        const int y = static_cast<int>(i / 4 / game_frames::kFrameWidth);
        (*marks)[i + 3] = 255;
        if (largest == 0) continue;
        (*marks)[i] = 255;
        (*marks)[i + 1] = static_cast<std::uint8_t>(std::min(255, largest * 8));
        if (d.pixels++ == 0) {
            d.left = d.right = x;
            d.top = d.bottom = y;
        }
        d.largest = std::max(d.largest, largest);
        d.left = std::min(d.left, x);
        d.right = std::max(d.right, x);
        d.top = std::min(d.top, y);
        d.bottom = std::max(d.bottom, y);
    }
    return d;
}

struct Case {
    Scene scene;
    gpu::DrawPath path;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << game_frames::NameOf(c.scene) << (c.path == gpu::DrawPath::Fast ? " through the fast path" : " through the reference path");
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(game_frames::NameOf(info.param.scene)) +
           (info.param.path == gpu::DrawPath::Fast ? "_fast" : "_reference");
}

class GameFrames : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() {
        besideTheTest = std::filesystem::current_path();  // the session works in a scratch folder
        // The fast path draws its frames straight into the window: the back
        // buffer gets the window's pixels as each frame is presented.
        gpu::testing::KeepPresentedFrames(true);
        session = new game_frames::Session;
        opened = session->Open(game_frames::Session::BuiltRunDir(), &failure);
    }
    static void TearDownTestSuite() {
        delete session;
        session = nullptr;
        gpu::testing::KeepPresentedFrames(false);
    }
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display; the frames are drawn under xvfb-run";
        ASSERT_TRUE(opened) << failure;
    }

    static game_frames::Session* session;
    static bool opened;
    static std::string failure;
    static std::filesystem::path besideTheTest;
};

game_frames::Session* GameFrames::session = nullptr;
std::filesystem::path GameFrames::besideTheTest;
bool GameFrames::opened = false;
std::string GameFrames::failure;

// What each scene is there to show, so that a script gone astray is not
// taken for a picture that matches.
void ExpectTheScene(Scene scene, const game_frames::SceneFacts& facts) {
    switch (scene) {
        case Scene::kTitle: EXPECT_EQ(facts.titleState, 0); break;
        case Scene::kTitleMenu: EXPECT_EQ(facts.titleState, 1); break;
        case Scene::kWeaponCustom: EXPECT_EQ(facts.titleState, 4); break;
        case Scene::kFloorOne: EXPECT_EQ(facts.floor, 1); break;
        case Scene::kBusyFloor:
            EXPECT_GE(facts.floor, 3);
            EXPECT_EQ(facts.bombLaunchers, 3);
            EXPECT_GE(facts.walkers, 4);
            EXPECT_GE(facts.bulletsInFlight, 100);
            EXPECT_TRUE(facts.inZone);
            EXPECT_GE(facts.radarWalls, 100);
            break;
        case Scene::kGameOver: EXPECT_TRUE(facts.gameOverShown); break;
        case Scene::kGameClear: EXPECT_TRUE(facts.gameClear); break;
    }
}

TEST_P(GameFrames, DrawTheRecordedPicture) {
    const Case c = GetParam();
    const std::string name = game_frames::NameOf(c.scene);
    std::string error;
    const std::uint64_t windowFramesBefore = GqDirect3D::GetInstance()->context->Stats().windowFrames;
    ASSERT_TRUE(session->Play(c.scene, c.path, &error)) << error;
    // The fast path's frames are the window's own; the reference path's are copied there.
    const std::uint64_t windowFrames = GqDirect3D::GetInstance()->context->Stats().windowFrames - windowFramesBefore;
    if (c.path == gpu::DrawPath::Fast) EXPECT_GT(windowFrames, 0u);
    else EXPECT_EQ(windowFrames, 0u);
    ExpectTheScene(c.scene, session->Facts());
    std::vector<std::uint8_t> actual;
    ASSERT_TRUE(session->ReadFrame(&actual));

    const std::filesystem::path reference =
        std::filesystem::path(QUORVANT_SOURCE_DIR) / "tests/frames/reference_frames" / (name + ".png");
    std::vector<std::uint8_t> expected;
    int width = 0, height = 0;
    ASSERT_TRUE(game_frames::LoadFrame(reference, &expected, &width, &height)) << reference;
    ASSERT_EQ(width, game_frames::kFrameWidth);
    ASSERT_EQ(height, game_frames::kFrameHeight);
    ASSERT_EQ(actual.size(), expected.size());

    std::vector<std::uint8_t> marks;
    const Difference d = Compare(actual, expected, &marks);
    const std::string stem = "game_frames_" + CaseName({c, 0});
    if (d.pixels != 0) {
        game_frames::SaveFrame(besideTheTest / (stem + "_actual.png"), actual, width, height);
        game_frames::SaveFrame(besideTheTest / (stem + "_difference.png"), marks, width, height);
    }
    EXPECT_EQ(d.pixels, 0) << d.pixels << " pixels differ, by up to " << d.largest << "/255, within x " << d.left
                           << " to " << d.right << " and y " << d.top << " to " << d.bottom
                           << " (rows from the top); see " << stem << "_actual.png and " << stem
                           << "_difference.png beside the test";
}

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const game_frames::SceneInfo& info : game_frames::AllScenes())
        for (gpu::DrawPath path : {gpu::DrawPath::Fast, gpu::DrawPath::Reference}) cases.push_back({info.scene, path});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Scenes, GameFrames, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
