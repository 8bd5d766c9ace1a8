// The main loop's clear, sprite pass and present reach the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "framework/application.h"
#include "framework/base_scene.h"
#include "framework/direct3d.h"
#include "framework/scene_manager.h"
#include "framework/shader_manager.h"
#include "platform/gpu/testing.h"
#include "platform/testing.h"

namespace {

// Runs the application's own loop against a real window and reads back the pixels shown after a
// frame. One test follows the background from grey to black through a fade-out; the other swaps in
// a scene with two coloured corners to check orientation. Both start the application before the
// scenes, and release scenes, shaders and device before the application itself.
struct Shown {
    int r, g, b;
};

Shown WindowPixel(int x, int y) {
    std::vector<std::uint8_t> rgba;
    // A failed read gives -1 in each channel, a value no pixel has, so colour checks fail; even
    // the summed black check sees -3, not 0.
    if (!GqDirect3D::GetInstance()->swapChain->ReadShownPixels(x, y, 1, 1, &rgba)) return {-1, -1, -1};
    return {rgba[0], rgba[1], rgba[2]};
}

// A red square in the view's top-left corner, a blue one in its bottom right.
class CornerMarks : public BaseScene {
public:
    void Draw2D() override {
        GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
        sprite.worldMatrix = Matrix::Identity();
        // The matrix is assigned directly, so the flag has to be raised by hand for the shader to
        // pick it up.
        sprite.spriteDirty = true;
        const Float4 red{1, 0, 0, 1};
        const Float4 blue{0, 0, 1, 1};
        // View coordinates start at the centre with y up: (-600, 320) is window pixel (640 - 600,
        // 360 - 320) = (40, 40), and the blue mark at (600, -320) is (1240, 680).
        sprite.DrawRect(-600, 320, 20, 20, &red, true);
        sprite.DrawRect(600, -320, 20, 20, &blue, true);
    }
};

// Ignores the scene id, so whichever scene is asked for, the marks are drawn.
std::unique_ptr<BaseScene> CornerMarksScene(SceneId) { return std::make_unique<CornerMarks>(); }

}  // namespace

TEST(FrameDrawing, WindowShowsTheGreyClearAndThenTheFade) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display; run under xvfb-run";
    platform::testing::UseFakeClock(1000);
    platform::testing::CaptureMessageBoxes(true);
    gpu::testing::KeepWindowContents(true);  // other test programs share the display
    Application* app = Application::GetInstance();
    ASSERT_TRUE(app->Init(1280, 720)) << (platform::testing::MessageBoxes().empty()
                                              ? std::string("no message")
                                              : platform::testing::MessageBoxes()[0].text);
    SceneManager* scenes = SceneManager::GetInstance();
    scenes->Start();

    ASSERT_TRUE(app->RunFrame());
    const Shown centre = WindowPixel(640, 360);
    EXPECT_EQ(centre.r, 128);
    EXPECT_EQ(centre.g, 128);
    EXPECT_EQ(centre.b, 128);

    // The empty scene leaves the fade alone (the title fades in a fade-out it
    // did not start).
    scenes->ChangeScene(kSceneTutorial);
    scenes->StartFadeOut();
    // Each frame must succeed, so a loop that stops early ends the test here instead of at the
    // colour check.
    for (int frame = 0; frame < 30; ++frame) ASSERT_TRUE(app->RunFrame());
    const Shown faded = WindowPixel(640, 360);
    EXPECT_EQ(faded.r + faded.g + faded.b, 0) << "black after the fade-out";

    scenes->Release();
    GqShaderManager::GetInstance()->Release();
    GqDirect3D::GetInstance()->Release();
    app->Release();
    platform::testing::ResetAll();
    gpu::testing::KeepWindowContents(false);
}

TEST(FrameDrawing, TheWindowShowsThePictureTheRightWayUpAndRoundAfterPresent) {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display; run under xvfb-run";
    platform::testing::UseFakeClock(1000);
    platform::testing::CaptureMessageBoxes(true);
    gpu::testing::KeepWindowContents(true);
    Application* app = Application::GetInstance();
    ASSERT_TRUE(app->Init(1280, 720));
    SceneManager* scenes = SceneManager::GetInstance();
    // Set before Start, so that the scene drawn by the first frame already comes from this
    // factory.
    scenes->SetSceneFactory(&CornerMarksScene);
    scenes->Start();

    ASSERT_TRUE(app->RunFrame());
    struct Case {
        const char* where;
        int x, y;  // in the window, rows from the top
        Shown expected;
    };
    // The two grey corners catch flips: upside down, red would land at (40, 680), and mirrored, at
    // (1240, 40). A half turn would swap red and blue.
    const Case cases[] = {
        {"top left", 40, 40, {255, 0, 0}},
        {"bottom right", 1240, 680, {0, 0, 255}},
        {"top right", 1240, 40, {128, 128, 128}},
        {"bottom left", 40, 680, {128, 128, 128}},
    };
    for (const Case& c : cases) {
        const Shown shown = WindowPixel(c.x, c.y);
        EXPECT_EQ(shown.r, c.expected.r) << c.where;
        EXPECT_EQ(shown.g, c.expected.g) << c.where;
        EXPECT_EQ(shown.b, c.expected.b) << c.where;
    }

    scenes->Release();
    // The scene manager outlives this test, so the usual factory is put back for whatever runs
    // next.
    scenes->SetSceneFactory(&SceneManager::CreateScene);
    GqShaderManager::GetInstance()->Release();
    GqDirect3D::GetInstance()->Release();
    app->Release();
    platform::testing::ResetAll();
    gpu::testing::KeepWindowContents(false);
}
