// The main loop's clear, sprite pass and present reach the window.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "framework/application.h"
#include "framework/direct3d.h"
#include "framework/scene_manager.h"
#include "framework/shader_manager.h"
#include "platform/gpu/testing.h"
#include "platform/testing.h"

namespace {

struct Shown {
    int r, g, b;
};

Shown WindowPixel(int x, int y) {
    std::vector<std::uint8_t> rgba;
    if (!GqDirect3D::GetInstance()->swapChain->ReadShownPixels(x, y, 1, 1, &rgba)) return {-1, -1, -1};
    return {rgba[0], rgba[1], rgba[2]};
}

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
