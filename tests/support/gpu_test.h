// A real window with the game's device and shaders, for tests that draw and
// read pixels back. Under xvfb-run (Mesa llvmpipe) these always run; without a
// display at all they are skipped, and a display whose GL context cannot be
// made fails them with the device's error text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "framework/sprite_shader.h"
#include "platform/gpu/gpu.h"
#include "platform/win_types.h"

struct Rgba {
    int r = 0;
    int g = 0;
    int b = 0;
    int a = 0;
};
bool operator==(const Rgba& a, const Rgba& b);
std::ostream& operator<<(std::ostream& out, const Rgba& c);
// Each channel within tolerance (in 1/255 steps).
::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance = 1);

class GpuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    // Binds the back buffer, blend mode 1, clears it to the colour (0…1).
    static void ResetFrame(float r, float g, float b, float a = 1.0f);
    // The texel of a render target or the back buffer at a row from the top.
    static Rgba TexelOf(const gpu::Texture2D& texture, int column, int row);
    static Rgba BackBufferTexel(int column, int row);
    // The back-buffer pixel just up and right of a point of the view
    // (origin at the centre, y up).
    static Rgba ViewPixel(int x, int y);
    // The game's sprite shader, and the world matrix of the draws that follow.
    static GqSpriteShader& Sprite();
    static void StoreWorld(const Matrix& world);

    static platform::HWND window;
    static bool ready;
    static std::string failure;
};
