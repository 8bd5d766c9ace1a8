// Frames drawn straight into the window, as the game draws them, against the
// same frames drawn into the back buffer and copied there: the same pixels
// with viewports and scissors anywhere, and when a draw the window cannot
// take or a read of the back buffer moves the frame into the back buffer
// part way through it.
#include <random>
#include <vector>

#include "framework/direct3d.h"
#include "framework/texture.h"
#include "platform/gpu/testing.h"
#include "tests/support/gpu_test.h"

namespace {

gpu::DeviceContext& Context() { return *GqDirect3D::GetInstance()->context; }

const Float2 kCentre{0.5f, 0.5f};

bool ReadBackBuffer(std::vector<std::uint8_t>* rgba) {
    return Context().ReadPixels(*GqDirect3D::GetInstance()->backBufferView->GetResource(), 0, 0, 1280, 720, rgba);
}

class WindowFrames : public GpuTest {
protected:
    static void SetUpTestSuite() {
        gpu::DrawFramesIntoWindow(true);
        gpu::testing::KeepPresentedFrames(true);
        GpuTest::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        GpuTest::TearDownTestSuite();
        gpu::testing::KeepPresentedFrames(false);
        gpu::DrawFramesIntoWindow(false);
    }
    void TearDown() override {
        Context().SetDrawPath(gpu::DrawPath::Fast);
        gpu::testing::KeepPresentedFrames(true);
        GpuTest::TearDown();
    }
};

enum class Interruption { None, DepthTestedDraw, ReadBeforePresent };

struct FrameCase {
    const char* name;
    Interruption interruption;
};

}  // namespace

TEST_F(WindowFrames, AFrameDrawnInTheWindowIsTheFrameTheBackBufferGets) {
    GqTexture picture;
    std::vector<std::uint8_t> texels(16 * 8 * 4);
    std::mt19937 random(5);
    for (std::uint8_t& t : texels) t = static_cast<std::uint8_t>(random());
    const gpu::SubresourceData data{texels.data(), 16 * 4, 0};
    ASSERT_TRUE(picture.Create(16, 8, gpu::FORMAT_R8G8B8A8_UNORM, 1, &data));
    gpu::RasterizerDesc scissoredDesc;
    scissoredDesc.cullMode = gpu::CULL_NONE;
    scissoredDesc.scissorEnable = true;
    const auto scissored = GqDirect3D::GetInstance()->device->CreateRasterizerState(scissoredDesc);
    ASSERT_TRUE(scissored);

    const Float4 white{1.0f, 1.0f, 1.0f, 1.0f};
    const auto frame = [&](Interruption interruption) {
        ResetFrame(0.2f, 0.3f, 0.4f);
        Sprite().Begin(false, true);
        StoreWorld(Matrix::CreateTranslation(-300.0f, 120.0f));
        Sprite().DrawTex(&picture, 0, 0, 301, 157, nullptr, &white, &kCentre);
        // Held to a scissor and drawn through a viewport off the corner:
        // both count their rows from the top.
        gpu::Viewport whole;
        Context().RSGetViewports(&whole);
        const auto saved = Context().RSGetState();
        Context().RSSetState(scissored);
        Context().RSSetScissorRect({100, 40, 700, 260});
        StoreWorld(Matrix::CreateTranslation(-200.0f, 200.0f));
        Sprite().DrawTex(&picture, 0, 0, 640, 320, nullptr, &white, &kCentre);
        Context().RSSetState(saved);
        Context().RSSetViewport({900.0f, 500.0f, 300.0f, 180.0f, 0.0f, 1.0f});
        Sprite().DrawTex(&picture, 0, 0, 1280, 720, nullptr, &white, &kCentre);
        Context().RSSetViewport(whole);
        Sprite().End();
        if (interruption == Interruption::DepthTestedDraw) {
            Sprite().Begin(false, false);  // the device's depth test
            StoreWorld(Matrix::CreateTranslation(250.0f, -100.0f));
            Sprite().DrawTex(&picture, 0, 0, 200, 90, nullptr, &white, &kCentre);
            Sprite().End();
        } else if (interruption == Interruption::ReadBeforePresent) {
            std::vector<std::uint8_t> midway;
            EXPECT_TRUE(ReadBackBuffer(&midway));
        }
        // Additive, after the interruption: on whatever holds the frame by then.
        Sprite().Begin(false, true);
        GqDirect3D::GetInstance()->SetBlendState(kBlendAdditive);
        StoreWorld(Matrix::CreateTranslation(150.0f, -60.0f));
        const Float4 tint{0.3f, 0.6f, 0.2f, 0.8f};
        Sprite().DrawTex(&picture, 0, 0, 333, 211, nullptr, &tint, &kCentre);
        GqDirect3D::GetInstance()->SetBlendState(kBlendAlpha);
        Sprite().End();
        GqDirect3D::GetInstance()->Present();
        std::vector<std::uint8_t> shown;
        EXPECT_TRUE(ReadBackBuffer(&shown));
        return shown;
    };

    const FrameCase cases[] = {
        {"drawn in the window throughout", Interruption::None},
        {"moved into the back buffer by a depth-tested draw", Interruption::DepthTestedDraw},
        {"moved into the back buffer by a read", Interruption::ReadBeforePresent},
    };
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(c.name);
        Context().SetDrawPath(gpu::DrawPath::Reference);
        const std::uint64_t before = Context().Stats().windowFrames;
        const std::vector<std::uint8_t> expected = frame(c.interruption);
        EXPECT_EQ(Context().Stats().windowFrames, before) << "the reference path draws into the back buffer";
        Context().SetDrawPath(gpu::DrawPath::Fast);
        const std::vector<std::uint8_t> drawn = frame(c.interruption);
        EXPECT_EQ(Context().Stats().windowFrames, before + (c.interruption == Interruption::None ? 1 : 0));
        ASSERT_EQ(drawn.size(), expected.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i];
        EXPECT_EQ(differing, 0u);
    }
}

// Without the test's copy the back buffer holds no frame drawn in the window
// once it is shown: reading it fails rather than giving an older frame.
TEST_F(WindowFrames, TheBackBufferOfAFrameShownFromTheWindowCannotBeRead) {
    gpu::testing::KeepPresentedFrames(false);
    ResetFrame(1.0f, 0.0f, 0.0f);
    GqDirect3D::GetInstance()->Present();
    std::vector<std::uint8_t> rgba;
    EXPECT_FALSE(ReadBackBuffer(&rgba));
    // A frame drawn into the back buffer can be read again.
    Context().SetDrawPath(gpu::DrawPath::Reference);
    ResetFrame(0.0f, 1.0f, 0.0f);
    GqDirect3D::GetInstance()->Present();
    ASSERT_TRUE(ReadBackBuffer(&rgba));
    EXPECT_EQ(rgba[0], 0);
    EXPECT_EQ(rgba[1], 255);
}
