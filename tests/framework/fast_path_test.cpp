// What the fast drawing path leaves out must never show: render targets
// cleared again only where they were drawn into, their work left out when it
// is the work last sent, their leading work copied back instead of drawn,
// draws that cannot change a pixel, pictures drawn around their dropped
// middle, and the HUD's columns copied through a texel map. Each is checked
// against the drawing it stands in for.
#include <random>
#include <vector>

#include "framework/direct3d.h"
#include "framework/draw_area.h"
#include "framework/shader_manager.h"
#include "framework/texture.h"
#include "gameplay/hud_column_copy.h"
#include "tests/support/gpu_test.h"

namespace {

gpu::DeviceContext& Context() { return *GqDirect3D::GetInstance()->context; }

const Float2 kCentre{0.5f, 0.5f};

std::vector<std::uint8_t> Texels(const GqTexture& texture) {
    std::vector<std::uint8_t> rgba;
    Context().ReadPixels(*texture.texture, 0, 0, static_cast<int>(texture.GetWidth()),
                         static_cast<int>(texture.GetHeight()), &rgba);
    return rgba;
}

std::vector<std::uint8_t> BackBuffer() {
    std::vector<std::uint8_t> rgba;
    Context().ReadPixels(*GqDirect3D::GetInstance()->backBufferView->GetResource(), 0, 0, 1280, 720, &rgba);
    return rgba;
}

// RGBA8 texels, rows from the top.
void MakePicture(GqTexture& texture, unsigned width, unsigned height, const std::vector<std::uint8_t>& rgba) {
    const gpu::SubresourceData data{rgba.data(), width * 4, 0};
    ASSERT_TRUE(texture.Create(width, height, gpu::FORMAT_R8G8B8A8_UNORM, 1, &data));
}

void BindTarget(const GqTexture& target) {
    GqDirect3D* d3d = GqDirect3D::GetInstance();
    d3d->context->OMSetRenderTargets(target.renderTargetView, d3d->depthView);
}

void BindBackBuffer() {
    GqDirect3D* d3d = GqDirect3D::GetInstance();
    d3d->context->OMSetRenderTargets(d3d->backBufferView, d3d->depthView);
}

class FastPath : public GpuTest {
protected:
    void TearDown() override {
        Context().SetDrawPath(gpu::DrawPath::Fast);
        GqDirect3D::GetInstance()->SetBlendState(kBlendAlpha);
        GpuTest::TearDown();
    }
};

}  // namespace

// ---- without a GPU ----

TEST(PixelAreaTest, MergesWhatOverlapsOrTouchesAndKeepsAtMostFour) {
    gpu::PixelArea area;
    area.Add({0, 0, 10, 10});
    area.Add({100, 0, 110, 10});
    area.Add({10, 5, 20, 8});  // touches the first
    ASSERT_EQ(area.count, 2);
    EXPECT_EQ(area.Bounds(), (gpu::ScissorRect{0, 0, 110, 10}));
    area.Add({0, 100, 10, 110});
    area.Add({100, 100, 110, 110});
    area.Add({50, 50, 51, 51});  // a fifth: the two nearest are merged
    ASSERT_LE(area.count, gpu::PixelArea::kMaxRects);
    for (int i = 0; i < area.count; ++i)
        for (int j = i + 1; j < area.count; ++j) {
            const PixelRect both = Intersection(area.rects[i], area.rects[j]);
            EXPECT_TRUE(IsEmpty(both)) << i << " and " << j << " overlap";
        }
    for (const gpu::ScissorRect& r :
         {gpu::ScissorRect{0, 0, 20, 10}, {100, 0, 110, 10}, {0, 100, 10, 110}, {100, 100, 110, 110}, {50, 50, 51, 51}}) {
        bool inside = false;
        for (int i = 0; i < area.count; ++i) inside |= Intersection(area.rects[i], r) == r;
        EXPECT_TRUE(inside) << r.left << "," << r.top;
    }
}

TEST(DrawAreaTest, QuadPartsThatSampleTheWrittenTexels) {
    struct Case {
        const char* what;
        int sourceLeft, sourceRight;  // columns; rows are the whole texture
        PixelRect written;
        bool any;
        float first, last;  // the part of the quad, left to right, as fractions
    };
    const Case cases[] = {
        {"a column beside the written texels", 50, 51, {60, 0, 70, 10}, false, 0, 0},
        {"a column next to them", 59, 60, {60, 0, 70, 10}, true, 0, 1},
        {"one past the last column wraps to the first", 1280, 1281, {0, 0, 1, 10}, true, 0, 1},
        {"half of a wide source", 0, 100, {50, 0, 100, 10}, true, 0.49f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LocalRect part;
        const LocalRect quad{0.0f, 0.0f, 1.0f, 1.0f};
        const bool any = PartSamplingWritten(quad, c.sourceLeft, 0, c.sourceRight, 720, 1280, 720, c.written, &part);
        ASSERT_EQ(any, c.any);
        if (!any) continue;
        EXPECT_LE(part.left, c.first);
        EXPECT_GE(part.right, c.last);
    }
}

TEST(DrawAreaTest, TheLargestDroppedRectOfAPicture) {
    // '.' a texel the alpha test drops (alpha 25), '#' one it keeps (alpha 26).
    struct Case {
        const char* what;
        std::vector<const char*> rows;
        PixelRect expected;
    };
    const Case cases[] = {
        {"a frame round a hole", {"#####", "#...#", "#...#", "#####"}, {1, 1, 4, 3}},
        {"nothing dropped", {"###", "###"}, {0, 0, 0, 0}},
        {"all dropped", {"...", "..."}, {0, 0, 3, 2}},
        {"the taller of two", {"..#...", "..#...", "###...", "#####."}, {3, 0, 6, 3}},
        {"an L: its longer arm", {"...#", "####", "#..."}, {0, 0, 3, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int width = static_cast<int>(std::string(c.rows.front()).size());
        const int height = static_cast<int>(c.rows.size());
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4), 200);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                rgba[static_cast<std::size_t>((y * width + x) * 4 + 3)] = c.rows[y][x] == '.' ? 25 : 26;
        const PixelRect r = LargestDroppedRect(rgba.data(), width, height, static_cast<std::size_t>(width) * 4, 25);
        EXPECT_EQ(r, c.expected) << r.left << "," << r.top << " " << r.right << "," << r.bottom;
    }
}

TEST(DrawAreaTest, PixelsSurelyWithinOnlyWhereAxesStayApart) {
    gpu::Viewport viewport;
    viewport.width = 1280;
    viewport.height = 720;
    Matrix projection = Matrix::Identity();
    projection.m[0][0] = 2.0f / 1280;
    projection.m[1][1] = 2.0f / 720;
    const LocalRect inside{-100.0f, 50.0f, 100.0f, -50.0f};  // y up, as the sprite programs place quads
    // A pixel spared inside each edge, and a second one where rounding may put the edge.
    const auto spared = [](const PixelRect& r, const PixelRect& edges) {
        return r.left >= edges.left + 1 && r.left <= edges.left + 2 && r.top >= edges.top + 1 &&
               r.top <= edges.top + 2 && r.right <= edges.right - 1 && r.right >= edges.right - 2 &&
               r.bottom <= edges.bottom - 1 && r.bottom >= edges.bottom - 2;
    };
    PixelRect pixels;
    ASSERT_TRUE(PixelsSurelyWithin(inside, Matrix::Identity(), projection, viewport, &pixels));
    EXPECT_TRUE(spared(pixels, {540, 310, 740, 410}));
    ASSERT_TRUE(PixelsSurelyWithin(inside, Matrix::CreateScale(-2.0f, 1.0f, 1.0f), projection, viewport, &pixels));
    EXPECT_TRUE(spared(pixels, {440, 310, 840, 410})) << "mirrored";
    EXPECT_FALSE(PixelsSurelyWithin(inside, Matrix::CreateRotationZ(0.1f), projection, viewport, &pixels));
}

// ---- on the device ----

TEST_F(FastPath, AClearAgainLeavesNoTraceOfWhatWasDrawn) {
    GqTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(64, 32, gpu::FORMAT_R8G8B8A8_UNORM, 1, nullptr));
    GqTexture white;
    MakePicture(white, 1, 1, {255, 255, 255, 255});
    const float red[4] = {1, 0, 0, 1};
    const float blue[4] = {0, 0, 1, 1};
    const auto allOf = [](const std::vector<std::uint8_t>& rgba, Rgba c) {
        for (std::size_t i = 0; i < rgba.size(); i += 4)
            if (rgba[i] != c.r || rgba[i + 1] != c.g || rgba[i + 2] != c.b || rgba[i + 3] != c.a) return false;
        return true;
    };
    struct Case {
        const char* what;
        bool promise;  // the sprite shader tells the context where it draws
        const float* second;
        Rgba expected;
    };
    const Case cases[] = {
        {"a sprite, the same colour again", true, red, {255, 0, 0, 255}},
        {"a draw that promised nothing", false, red, {255, 0, 0, 255}},
        {"another colour", true, blue, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        target.ClearRenderTarget(red);
        BindTarget(target);
        Sprite().Begin(false, true);
        StoreWorld(Matrix::Identity());
        if (c.promise) {
            Sprite().DrawTex(&white, -600, 340, 8, 8, nullptr, nullptr, &kCentre);
        } else {
            // Straight to the device: a quad over the whole target.
            Context().PSSetShaderResource(0, white.shaderResourceView);
            const SpriteVertex quad[4] = {{-640, -360, 0, 0, 0}, {-640, 360, 0, 0, 0}, {640, -360, 0, 0, 0}, {640, 360, 0, 0, 0}};
            GqDirect3D::GetInstance()->DrawVertices(gpu::PRIMITIVE_TOPOLOGY_TRIANGLESTRIP, 4, quad, sizeof(SpriteVertex));
        }
        Sprite().End();
        BindBackBuffer();
        ASSERT_FALSE(allOf(Texels(target), {255, 0, 0, 255})) << "the draw reached the target";
        target.ClearRenderTarget(c.second);
        EXPECT_TRUE(allOf(Texels(target), c.expected));
    }
}

// A target drawn the same way frame after frame keeps what it holds; any
// change of its draws or of a texture they read draws it again.
TEST_F(FastPath, ARenderTargetRedrawnTheSameWayIsLeftAsItIs) {
    GqTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(1280, 720, gpu::FORMAT_R8G8B8A8_UNORM, 1, nullptr));
    GqTexture picture;
    MakePicture(picture, 2, 1, {255, 255, 255, 255, 0, 255, 0, 255});
    const float clear[4] = {0, 0, 0, 0};
    const auto frame = [&](const Float4& colour) {
        ResetFrame(0, 0, 0);
        target.ClearRenderTarget(clear);
        BindTarget(target);
        Sprite().Begin(false, true);
        StoreWorld(Matrix::Identity());
        Sprite().DrawTex(&picture, 0, 0, 40, 20, nullptr, &colour, &kCentre);
        BindBackBuffer();
        const Float4 white{1, 1, 1, 1};
        Sprite().DrawTex(&target, 0, 0, 1280, 720, nullptr, &white, &kCentre);
        Sprite().End();
        Context().Flush();
        return std::pair{ViewPixel(-10, 0), ViewPixel(10, 0)};
    };
    const Float4 white{1, 1, 1, 1};
    const Float4 red{1, 0, 0, 1};
    // The first clear is whole, the second bounded; from then on the work repeats.
    frame(white);
    frame(white);
    std::uint64_t kept = Context().Stats().targetsKept;
    const auto same = frame(white);
    EXPECT_EQ(Context().Stats().targetsKept, kept + 1) << "the same work again: left out";
    EXPECT_EQ(same.first, (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(same.second, (Rgba{0, 255, 0, 255}));

    kept = Context().Stats().targetsKept;
    const auto reddened = frame(red);
    EXPECT_EQ(Context().Stats().targetsKept, kept) << "another colour: drawn again";
    EXPECT_EQ(reddened.first, (Rgba{255, 0, 0, 255}));

    const std::uint8_t blueTexels[8] = {0, 0, 255, 255, 0, 0, 255, 255};
    Context().UpdateSubresource(picture.texture.get(), 0, blueTexels, 8);
    kept = Context().Stats().targetsKept;
    const auto blued = frame(red);
    EXPECT_EQ(Context().Stats().targetsKept, kept) << "the texture it reads changed: drawn again";
    EXPECT_EQ(blued.first, (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(blued.second, (Rgba{0, 0, 0, 255}));
}

// Left out on the fast path only where it changes nothing: alpha and
// additive blending keep the target under a colour of alpha 0, opaque
// drawing does not.
TEST_F(FastPath, ADrawOfAlphaZeroIsLeftOutOnlyWhereTheBlendKeepsTheTarget) {
    GqTexture picture;
    MakePicture(picture, 1, 1, {200, 100, 50, 255});
    const Float4 none{1, 1, 1, 0};
    for (gpu::DrawPath path : {gpu::DrawPath::Fast, gpu::DrawPath::Reference}) {
        Context().SetDrawPath(path);
        for (int mode : {kBlendOpaque, kBlendAlpha, kBlendAdditive}) {
            SCOPED_TRACE(testing::Message() << "path " << static_cast<int>(path) << ", blend mode " << mode);
            ResetFrame(0.2f, 0.4f, 0.6f);
            GqDirect3D::GetInstance()->SetBlendState(mode);
            StoreWorld(Matrix::Identity());
            Sprite().DrawTex(&picture, 0, 0, 20, 20, nullptr, &none, &kCentre);
            const Rgba expected = mode == kBlendOpaque ? Rgba{200, 100, 50, 0} : Rgba{51, 102, 153, 255};
            EXPECT_TRUE(Near(ViewPixel(0, 0), expected, 0));
        }
    }
}

// An opaque picture at full alpha under alpha blending is drawn without
// blending on the fast path; over a target of every colour and alpha, placed
// between pixels and filtered, it leaves the pixels blending leaves, and so
// do the draws that keep blending: a colour below full alpha, additive
// blending, a picture with translucent texels.
TEST_F(FastPath, AnOpaquePictureDrawnUnblendedLeavesWhatBlendingLeaves) {
    GqTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(1280, 720, gpu::FORMAT_R8G8B8A8_UNORM, 1, nullptr));
    std::mt19937 random(3);
    std::vector<std::uint8_t> under(1280 * 720 * 4);
    for (std::uint8_t& t : under) t = static_cast<std::uint8_t>(random());
    std::vector<std::uint8_t> texels(16 * 16 * 4);
    for (std::uint8_t& t : texels) t = static_cast<std::uint8_t>(random());
    for (std::size_t i = 3; i < texels.size(); i += 4) texels[i] = 255;
    GqTexture opaque;
    MakePicture(opaque, 16, 16, texels);
    opaque.opaque = true;
    for (std::size_t i = 3; i < texels.size(); i += 4 * 5) texels[i] = static_cast<std::uint8_t>(random());
    GqTexture translucent;
    MakePicture(translucent, 16, 16, texels);
    struct Case {
        const char* what;
        const GqTexture* picture;
        Float4 colour;
        int blend;
    };
    const Case cases[] = {
        {"opaque, white", &opaque, {1, 1, 1, 1}, kBlendAlpha},
        {"opaque, tinted", &opaque, {0.3f, 0.8f, 0.55f, 1}, kBlendAlpha},
        {"opaque, below full alpha", &opaque, {1, 1, 1, 0.6f}, kBlendAlpha},
        {"opaque, additive", &opaque, {1, 1, 1, 1}, kBlendAdditive},
        {"translucent texels", &translucent, {1, 1, 1, 1}, kBlendAlpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> drawn[2];
        for (gpu::DrawPath path : {gpu::DrawPath::Reference, gpu::DrawPath::Fast}) {
            Context().SetDrawPath(path);
            ResetFrame(0, 0, 0);
            Context().UpdateSubresource(target.texture.get(), 0, under.data(), 1280 * 4);
            BindTarget(target);
            GqDirect3D::GetInstance()->SetBlendState(c.blend);
            Sprite().Begin(false, true);
            StoreWorld(Matrix::CreateTranslation(-40.3f, 10.6f, 0.0f));
            Sprite().DrawTex(const_cast<GqTexture*>(c.picture), 0, 0, 90, 70, nullptr, &c.colour, &kCentre);
            Sprite().End();
            GqDirect3D::GetInstance()->SetBlendState(kBlendAlpha);
            BindBackBuffer();
            drawn[path == gpu::DrawPath::Fast] = Texels(target);
        }
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn[0].size(); ++i) differing += drawn[0][i] != drawn[1][i];
        EXPECT_EQ(differing, 0u);
    }
    Context().SetDrawPath(gpu::DrawPath::Fast);
}

// The copy through the texel map and the columns themselves, over a layer of
// every kind of texel, draw the same screen.
TEST_F(FastPath, TheMappedColumnCopyDrawsWhatTheColumnsDraw) {
    std::vector<std::uint8_t> texels(1280 * 720 * 4);
    std::mt19937 random(7);
    for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<std::uint8_t>(random());
    // Alphas about the alpha test's edge.
    for (std::size_t i = 3; i < texels.size(); i += 4 * 7) texels[i] = static_cast<std::uint8_t>(24 + random() % 4);
    GqTexture layer;
    ASSERT_TRUE(layer.CreateRenderTarget(1280, 720, gpu::FORMAT_R8G8B8A8_UNORM, 1, nullptr));
    Context().UpdateSubresource(layer.texture.get(), 0, texels.data(), 1280 * 4);
    for (bool leftHand : {true, false}) {
        for (float alpha : {0.5f, 1.0f}) {
            SCOPED_TRACE(testing::Message() << (leftHand ? "left" : "right") << ", alpha " << alpha);
            CHudColumnCopy copy(leftHand);
            const Float4 colour{1, 1, 1, alpha};
            ResetFrame(0.5f, 0.5f, 0.5f);
            Sprite().Begin(false, true);
            copy.DrawColumns(&layer, colour);
            Sprite().End();
            const std::vector<std::uint8_t> columns = BackBuffer();
            ResetFrame(0.5f, 0.5f, 0.5f);
            Sprite().Begin(false, true);
            copy.Draw(layer, colour);
            Sprite().End();
            const std::vector<std::uint8_t> mapped = BackBuffer();
            std::size_t differing = 0;
            for (std::size_t i = 0; i < columns.size(); i += 4)
                differing += columns[i] != mapped[i] || columns[i + 1] != mapped[i + 1] ||
                             columns[i + 2] != mapped[i + 2] || columns[i + 3] != mapped[i + 3];
            EXPECT_EQ(differing, 0u);
            copy.Release();
        }
    }
}

// A target whose work begins the way it began last time gets those steps
// copied back; whatever follows them, it holds what drawing it all would,
// whether those steps drew over the whole target or over a small part of it
// that the moving quad leaves and enters again.
TEST_F(FastPath, ATargetsRepeatedLeadingWorkIsCopiedBackWithTheSamePixels) {
    GqTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(1280, 720, gpu::FORMAT_R8G8B8A8_UNORM, 1, nullptr));
    GqTexture picture;
    std::vector<std::uint8_t> texels(16 * 8 * 4);
    std::mt19937 random(11);
    for (std::uint8_t& t : texels) t = static_cast<std::uint8_t>(random());
    MakePicture(picture, 16, 8, texels);
    const float clear[4] = {0.5f, 0.5f, 0.5f, 0.0f};
    for (const auto& [backWidth, backHeight] : {std::pair{1280, 720}, std::pair{200, 120}}) {
        SCOPED_TRACE(backWidth);
        const auto frame = [&](int step) {
            ResetFrame(0, 0, 0);
            target.ClearRenderTarget(clear);
            BindTarget(target);
            Sprite().Begin(false, true);
            StoreWorld(Matrix::Identity());
            // The same every frame but one.
            const Float4 back = step == 4 ? Float4{1.0f, 0.5f, 0.5f, 1.0f} : Float4{1.0f, 1.0f, 1.0f, 1.0f};
            Sprite().DrawTex(&picture, 0, 0, backWidth, backHeight, nullptr, &back, &kCentre);
            GqDirect3D::GetInstance()->SetBlendState(kBlendAdditive);
            StoreWorld(Matrix::CreateTranslation(static_cast<float>(step * 7 - 100), 0.0f));
            const Float4 tint{0.3f, 0.6f, 0.2f, 0.8f};
            Sprite().DrawTex(&picture, 0, 0, 40, 40, nullptr, &tint, &kCentre);  // moves every frame
            GqDirect3D::GetInstance()->SetBlendState(kBlendAlpha);
            Sprite().End();
            BindBackBuffer();
            return Texels(target);
        };
        std::vector<std::vector<std::uint8_t>> reference;
        Context().SetDrawPath(gpu::DrawPath::Reference);
        for (int step = 0; step < 7; ++step) reference.push_back(frame(step));
        Context().SetDrawPath(gpu::DrawPath::Fast);
        const std::uint64_t restored = Context().Stats().prefixesRestored;
        for (int step = 0; step < 7; ++step) {
            SCOPED_TRACE(step);
            const std::vector<std::uint8_t> drawn = frame(step);
            const std::vector<std::uint8_t>& expected = reference[static_cast<std::size_t>(step)];
            ASSERT_EQ(drawn.size(), expected.size());
            std::size_t differing = 0;
            for (std::size_t i = 0; i < drawn.size(); ++i) differing += drawn[i] != expected[i];
            EXPECT_EQ(differing, 0u);
        }
        EXPECT_GE(Context().Stats().prefixesRestored, restored + 2) << "copied back on the third and fourth frames";
    }
}

// A picture with a dropped middle is drawn in bands around it, held to the
// scissor: placed, scaled, mirrored, filtered, through the fast path it draws
// the pixels the whole quad draws; turned, or with a small hole, it is drawn
// whole.
TEST_F(FastPath, APictureDrawnAroundItsDroppedMiddleDrawsTheSamePixels) {
    const unsigned width = 256, height = 192;
    std::vector<std::uint8_t> texels(width * height * 4);
    std::mt19937 random(5);
    for (std::size_t i = 0; i < texels.size(); ++i) texels[i] = static_cast<std::uint8_t>(random());
    for (std::size_t i = 3; i < texels.size(); i += 4) texels[i] = static_cast<std::uint8_t>(20 + random() % 12);
    for (unsigned y = 24; y < 170; ++y)
        for (unsigned x = 20; x < 229; ++x) texels[(y * width + x) * 4 + 3] = static_cast<std::uint8_t>(random() % 26);
    GqTexture picture;
    MakePicture(picture, width, height, texels);
    picture.droppedRect = LargestDroppedRect(texels.data(), width, height, width * 4, 25);
    ASSERT_EQ(picture.droppedRect, (PixelRect{20, 24, 229, 170}));
    struct Case {
        const char* what;
        Matrix world;
        bool linear;
        int draws;  // on the fast path
    };
    const Case cases[] = {
        {"texel for pixel", Matrix::Identity(), false, 4},
        {"between pixels, stretched",
         Matrix::CreateScale(2.3f, 1.7f, 1.0f) * Matrix::CreateTranslation(0.37f, -0.61f), false, 4},
        {"mirrored", Matrix::CreateScale(-2.0f, 1.5f, 1.0f) * Matrix::CreateTranslation(-20.5f, 10.0f), false, 4},
        {"filtered", Matrix::CreateScale(1.9f, 1.9f, 1.0f), true, 4},
        {"shrunk to a small hole", Matrix::CreateScale(0.4f, 0.4f, 1.0f), false, 1},
        {"turned", Matrix::CreateRotationZ(0.3f) * Matrix::CreateScale(2.0f, 2.0f, 1.0f), false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::uint8_t> drawn[2];
        for (gpu::DrawPath path : {gpu::DrawPath::Reference, gpu::DrawPath::Fast}) {
            Context().SetDrawPath(path);
            ResetFrame(0.2f, 0.4f, 0.6f);
            Sprite().Begin(c.linear, true);
            StoreWorld(c.world);
            const std::uint64_t draws = Context().Stats().draws;
            const auto w = static_cast<int>(width);
            const auto h = static_cast<int>(height);
            Sprite().DrawTex(&picture, 0, 0, w, h, nullptr, nullptr, &kCentre);
            if (path == gpu::DrawPath::Fast) {
                EXPECT_EQ(Context().Stats().draws - draws, static_cast<std::uint64_t>(c.draws));
            }
            Sprite().End();
            drawn[path == gpu::DrawPath::Fast] = BackBuffer();
        }
        std::size_t differing = 0;
        for (std::size_t i = 0; i < drawn[0].size(); ++i) differing += drawn[0][i] != drawn[1][i];
        EXPECT_EQ(differing, 0u);
    }
}
