/*
 * Draws one red rectangle over a grey frame through the sprite shader and reads back a pixel
 * inside it and one outside, then prints the context's draw counters.
 */
#include "framework/direct3d.h"
#include "framework/shader_manager.h"
#include "framework/texture.h"
#include "tests/support/gpu_test.h"

class Smoke : public GpuTest {};

TEST_F(Smoke, Rect) {
    GqSpriteShader& s = GqShaderManager::GetInstance()->GetSpriteShader();
    ResetFrame(0.5f, 0.5f, 0.5f);
    const Float4 red{1, 0, 0, 1};
    s.Begin(false, true);
    s.worldMatrix = Matrix::Identity();
    s.spriteDirty = true;
    s.DrawRect(100, 100, 10, 10, &red, true);
    s.End();
    EXPECT_EQ(ViewPixel(100, 100), (Rgba{255, 0, 0, 255}));
    // 0.5 of 255 is 127.5, read as 128.
    EXPECT_EQ(ViewPixel(0, 0), (Rgba{128, 128, 128, 255}));
    auto& st = GqDirect3D::GetInstance()->context->Stats();
    printf("draws %lu gl %lu flushes %lu\n", st.draws, st.glDraws, st.flushes);
}
