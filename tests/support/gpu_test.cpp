/*
 * Opens one window and device for a whole test suite and shares them with its tests through static
 * members. Suite set-up only records its outcome in ready and failure; SetUp turns that into a
 * skip or a failed assertion before each test. The device and the sprite shader are singletons
 * that outlive a single test, so SetUp clears the back buffer and TearDown resets the sprite
 * state, which keeps one test's settings out of the next.
 */
#include "tests/support/gpu_test.h"

#include <cstdlib>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "framework/direct3d.h"
#include "framework/shader_manager.h"
#include "platform/window.h"

platform::HWND GpuTest::window = nullptr;
bool GpuTest::ready = false;
std::string GpuTest::failure;

namespace {

platform::LRESULT TestWindowProc(platform::HWND w, platform::UINT m, platform::WPARAM wp, platform::LPARAM lp) {
    return platform::DefWindowProc(w, m, wp, lp);
}

const char16_t kClassName[] = u"QuorvantGpuTest";

}  // namespace

bool operator==(const Rgba& a, const Rgba& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance) {
    const bool near = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

void GpuTest::SetUpTestSuite() {
    // Another suite may have run before in the same process, so its result is dropped first.
    ready = false;
    failure.clear();
    if (std::getenv("DISPLAY") == nullptr) return;  // skipped: no display at all
    platform::RegisterClass({&TestWindowProc, kClassName});
    window = platform::CreateWindow(kClassName, u"GPU test", 0, 0, 1280, 720, nullptr);
    if (window == nullptr) {
        failure = "no window could be created on the display";
        return;
    }
    platform::ShowWindow(window);
    std::string error;
    if (!GqDirect3D::GetInstance()->Init(window, 1280, 720, false, error)) {
        failure = "the GPU device could not be created: " + error;
        return;
    }
    GqShaderManager::GetInstance()->Init();
    ready = true;
}

GqSpriteShader& GpuTest::Sprite() { return GqShaderManager::GetInstance()->GetSpriteShader(); }

void GpuTest::StoreWorld(const Matrix& world) {
    Sprite().worldMatrix = world;
    Sprite().spriteDirty = true;
}

void GpuTest::TearDownTestSuite() {
    // Released in the reverse order of set-up: shaders, device, then the window the device was
    // created on. This also runs when set-up returned early, hence the null check on the window.
    GqShaderManager::GetInstance()->Release();
    GqDirect3D::GetInstance()->Release();
    if (window != nullptr) platform::DestroyWindow(window);
    window = nullptr;
    ready = false;
}

void GpuTest::SetUp() {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no display; GPU tests run under xvfb-run";
    // A failed assertion returns from SetUp, so the frame is not touched without a device, and the
    // test body does not run.
    ASSERT_TRUE(ready) << failure;
    ResetFrame(0.0f, 0.0f, 0.0f);
}

void GpuTest::TearDown() {
    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    sprite.End();
    sprite.worldMatrix = Matrix::Identity();
    sprite.color = {1.0f, 1.0f, 1.0f, 1.0f};
    sprite.spriteDirty = true;
}

void GpuTest::ResetFrame(float r, float g, float b, float a) {
    GqDirect3D* d3d = GqDirect3D::GetInstance();
    d3d->context->OMSetRenderTargets(d3d->backBufferView, d3d->depthView);
    d3d->SetBlendState(kBlendAlpha);
    const float colour[4] = {r, g, b, a};
    d3d->context->ClearRenderTargetView(d3d->backBufferView.get(), colour);
}

Rgba GpuTest::TexelOf(const gpu::Texture2D& texture, int column, int row) {
    std::vector<std::uint8_t> texel;
    // A failed read gives -1 in each channel, a value that no byte of a real texel can hold.
    if (!GqDirect3D::GetInstance()->context->ReadPixels(texture, column, row, 1, 1, &texel)) return {-1, -1, -1, -1};
    return {texel[0], texel[1], texel[2], texel[3]};
}

Rgba GpuTest::BackBufferTexel(int column, int row) {
    return TexelOf(*GqDirect3D::GetInstance()->backBufferView->GetResource(), column, row);
}

// Rows count down from the top while y counts up, and the extra 1 picks the row above the point.
// ViewPixel(0, 0) reads column 640, row 359; ViewPixel(-640, 359) reads the top-left texel (0, 0).
Rgba GpuTest::ViewPixel(int x, int y) { return BackBufferTexel(640 + x, 360 - y - 1); }
