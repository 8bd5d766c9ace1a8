// Sprite and shape drawing: geometry and the draw log without a GPU, then
// what reaches the pixels under the real device.
#include <cmath>
#include <vector>

#include "framework/direct3d.h"
#include "framework/draw_log.h"
#include "framework/shader_manager.h"
#include "framework/texture.h"
#include "platform/gpu/testing.h"
#include "tests/support/gpu_test.h"

namespace {

GqSpriteShader& Sprite() { return GqShaderManager::GetInstance()->GetSpriteShader(); }

// The matrix is a plain field, so the dirty flag has to be raised with it to tell the shader that
// it changed.
void StoreWorld(const Matrix& world) {
    Sprite().worldMatrix = world;
    Sprite().spriteDirty = true;
}

// A texture made from one texel of RGBA floats.
void MakeTexel(GqTexture& texture, float r, float g, float b, float a) {
    const float texel[4] = {r, g, b, a};
    // The row pitch is the whole texel, four floats or 16 bytes.
    const gpu::SubresourceData data{texel, sizeof texel, 0};
    // A failed ASSERT in a helper leaves only the helper; the calling test goes on with the
    // texture as it is.
    ASSERT_TRUE(texture.Create(1, 1, gpu::FORMAT_R32G32B32A32_FLOAT, 1, &data));
}

// With this pivot the x and y given to DrawTex name the middle of the quad.
const Float2 kCentre{0.5f, 0.5f};

// A picture of RGBA8 texels, rows from the top.
void MakePicture(GqTexture& texture, unsigned width, unsigned height, const std::vector<unsigned char>& rgba) {
    // Rows are packed without padding, so the vector must hold width * height * 4 bytes.
    const gpu::SubresourceData data{rgba.data(), width * 4, 0};
    ASSERT_TRUE(texture.Create(width, height, gpu::FORMAT_R8G8B8A8_UNORM, 1, &data));
}

}  // namespace

// ---- without a GPU: what each call sends ----

TEST(SpriteGeometry, QuadCornersAndTextureCoordinates) {
    struct Case {
        const char* what;
        int x, y, width, height;
        Float2 pivot;
        bool hasSource;
        SpriteRect source;
        unsigned textureWidth, textureHeight;
        float left, right, bottom, top, uMin, uMax, vMin, vMax;
    };
    // The pivot is the fraction of the size that lies left of x and below y: with pivot (1, 1), x
    // 10 and width 30 the quad runs from 10 - 30 = -20 to 10. Texture coordinates are the source
    // divided by the texture's size: 64 / 256 = 0.25 to (64 + 64) / 256 = 0.5.
    const Case cases[] = {
        {"centred 50 x 50", 0, 0, 50, 50, {0.5f, 0.5f}, false, {}, 16, 16, -25, 25, -25, 25, 0, 1, 0, 1},
        {"pivot (0, 0)", 10, 20, 30, 40, {0.0f, 0.0f}, false, {}, 16, 16, 10, 40, 20, 60, 0, 1, 0, 1},
        {"pivot (1, 1)", 10, 20, 30, 40, {1.0f, 1.0f}, false, {}, 16, 16, -20, 10, -20, 20, 0, 1, 0, 1},
        {"source of a sheet", 0, 0, 64, 64, {0.5f, 0.5f}, true, {64, 0, 64, 64}, 256, 64, -32, 32, -32, 32,
         0.25f, 0.5f, 0, 1},
    };
    DrawLogScope log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One log serves all cases, so it is emptied to make record 0 the draw of the current
        // case.
        log.Clear();
        GqTexture texture;  // no device: the size is all DrawTex reads
        texture.description.width = c.textureWidth;
        texture.description.height = c.textureHeight;
        Sprite().DrawTex(&texture, c.x, c.y, c.width, c.height, c.hasSource ? &c.source : nullptr, nullptr, &c.pivot);
        ASSERT_EQ(log.Records().size(), 1u);
        const DrawRecord& r = log.Records()[0];
        EXPECT_EQ(r.topology, gpu::PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
        ASSERT_EQ(r.vertices.size(), 4u);
        // Strip order: left bottom, left top, right bottom, right top; the
        // texture's first row (vMin) at the top.
        const float expected[4][4] = {{c.left, c.bottom, c.uMin, c.vMax},
                                      {c.left, c.top, c.uMin, c.vMin},
                                      {c.right, c.bottom, c.uMax, c.vMax},
                                      {c.right, c.top, c.uMax, c.vMin}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(r.vertices[i].x, expected[i][0]) << "vertex " << i;
            EXPECT_FLOAT_EQ(r.vertices[i].y, expected[i][1]) << "vertex " << i;
            EXPECT_FLOAT_EQ(r.vertices[i].u, expected[i][2]) << "vertex " << i;
            EXPECT_FLOAT_EQ(r.vertices[i].v, expected[i][3]) << "vertex " << i;
        }
    }
}

TEST(SpriteGeometry, DrawLogKeepsWhatEachCallUsed) {
    DrawLogScope log;
    GqTexture empty;  // never loaded: still drawn, and recorded by identity
    const Float4 red{1, 0, 0, 1};
    const Matrix moved = Matrix::CreateTranslation(100, -50);
    const SpriteRect source{1, 2, 3, 4};
    StoreWorld(moved);
    Sprite().DrawTex(&empty, 5, 6, 7, 8, &source, &red, &kCentre);
    StoreWorld(Matrix::Identity());
    Sprite().DrawTex(&empty, 0, 0, 10, 10, nullptr, nullptr, &kCentre);  // keeps red
    Sprite().DrawTex(nullptr, 0, 0, 10, 10, nullptr, nullptr, &kCentre);

    ASSERT_EQ(log.Records().size(), 3u);
    const DrawRecord& first = log.Records()[0];
    EXPECT_EQ(first.kind, DrawKind::Texture);
    EXPECT_EQ(first.texture, &empty);
    // The shader's matrix has been replaced by the identity since this draw, so the record must
    // hold its own copy.
    EXPECT_EQ(first.world, moved);
    EXPECT_EQ((std::vector<int>{first.x, first.y, first.width, first.height}), (std::vector<int>{5, 6, 7, 8}));
    EXPECT_TRUE(first.hasSource);
    EXPECT_EQ(first.source.height, 4);
    EXPECT_TRUE(first.colourGiven);
    EXPECT_EQ(first.blendMode, kBlendAlpha);

    const DrawRecord& second = log.Records()[1];
    // colourGiven tells whether the call passed a colour, while colour holds the one in effect,
    // here the red left by the first draw.
    EXPECT_FALSE(second.colourGiven);
    EXPECT_EQ(second.colour.x, 1.0f);
    EXPECT_EQ(second.colour.y, 0.0f);
    EXPECT_EQ(second.world, Matrix::Identity());
    // A texture without contents still counts as drawn; a null pointer is recorded too, but as not
    // drawn.
    EXPECT_TRUE(second.drawn);

    EXPECT_EQ(log.Records()[2].texture, nullptr);
    EXPECT_FALSE(log.Records()[2].drawn);
}

TEST(SpriteGeometry, CirclePointCounts) {
    struct Case {
        int radius;
        bool filled;
        std::size_t vertices;
        float stepDegrees;
    };
    // At radius 4 the step is 90 degrees: an outline takes 4 points and a fifth to close it, a
    // filled circle 5 triangles of 3 vertices. At radius 1000 the outline has 300 points, the last
    // repeating the first, hence 299 steps. A radius of 0 yields a record without vertices.
    const Case cases[] = {
        {0, false, 0, 0},  {0, true, 0, 0},
        {4, false, 5, 90}, {4, true, 15, 90},
        {1000, false, 300, 360.0f / 299.0f},
    };
    DrawLogScope log;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "radius " << c.radius << (c.filled ? " filled" : " outline"));
        log.Clear();
        Sprite().DrawCircle(10, 20, c.radius, nullptr, c.filled);
        ASSERT_EQ(log.Records().size(), 1u);
        const DrawRecord& r = log.Records()[0];
        EXPECT_EQ(r.drawn, c.radius >= 1);
        ASSERT_EQ(r.vertices.size(), c.vertices);
        if (c.vertices == 0) continue;
        // Outline points run counter-clockwise from +x; a filled circle is
        // (centre, point i, point i + 1) triangles.
        const std::size_t pointStride = c.filled ? 3 : 1;
        // In a filled circle, vertex 0 of a triangle is the centre and vertex 1 is point i, so for
        // i = 2 the vertex looked at is 2 * 3 + 1 = 7.
        const std::size_t firstPoint = c.filled ? 1 : 0;
        for (std::size_t i = 0; i < c.vertices / pointStride; ++i) {
            const SpriteVertex& p = r.vertices[i * pointStride + firstPoint];
            // The factor turns degrees into radians.
            const float angle = static_cast<float>(i) * c.stepDegrees * 0.017453292f;
            // The tolerance grows with the radius, since the rounding error of a point does too:
            // 0.004 at radius 4, 1 at radius 1000.
            EXPECT_NEAR(p.x, 10 + std::cos(angle) * c.radius, 1e-3 * c.radius) << "point " << i;
            EXPECT_NEAR(p.y, 20 + std::sin(angle) * c.radius, 1e-3 * c.radius) << "point " << i;
            if (c.filled) {
                EXPECT_EQ(r.vertices[i * 3].x, 10.0f);
            }
        }
        if (c.filled) {  // the last triangle lies over the first
            // At radius 4 the last vertex is point 5, at 5 * 90 = 450 degrees, which is the same
            // place as point 1 at 90 degrees.
            EXPECT_NEAR(r.vertices.back().x, r.vertices[2].x, 1e-3);
            EXPECT_NEAR(r.vertices.back().y, r.vertices[2].y, 1e-3);
        } else {  // the last point closes the circle
            EXPECT_NEAR(r.vertices.back().x, r.vertices.front().x, 1e-3 * c.radius);
        }
    }
}

// ---- on the device ----

class SpriteDrawing : public GpuTest {};

TEST_F(SpriteDrawing, AlphaTestDropsTexelsBelowOneTenth) {
    struct Case {
        const char* what;
        float alpha;
        bool empty;
        Rgba expected;
    };
    // Red texels over blue: 0.09 leaves the background, 0.1 is blended.
    const Case cases[] = {
        {"alpha 0.09", 0.09f, false, {0, 0, 255, 255}},
        {"alpha 0.1", 0.1f, false, {26, 0, 230, 255}},
        {"an empty texture", 1.0f, true, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFrame(0, 0, 1);
        GqTexture texture;
        if (!c.empty) MakeTexel(texture, 1, 0, 0, c.alpha);
        // Passed explicitly because a null colour would keep the tint of whichever draw came
        // before.
        const Float4 white{1, 1, 1, 1};
        StoreWorld(Matrix::Identity());
        Sprite().DrawTex(&texture, 0, 0, 20, 20, nullptr, &white, &kCentre);
        EXPECT_TRUE(Near(ViewPixel(0, 0), c.expected));
    }
}

TEST_F(SpriteDrawing, BlendModesOverAKnownBackground) {
    struct Case {
        int mode;
        Rgba expected;
    };
    // Texel (1, 0.5, 0, 0.5) over (0.2, 0.4, 0.6, 1).
    const Case cases[] = {
        {kBlendOpaque, {255, 128, 0, 128}},
        {kBlendAlpha, {153, 115, 77, 255}},
        {kBlendAdditive, {179, 166, 153, 255}},
    };
    GqTexture texture;
    MakeTexel(texture, 1, 0.5f, 0, 0.5f);
    const Float4 white{1, 1, 1, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "blend mode " << c.mode);
        ResetFrame(0.2f, 0.4f, 0.6f);
        GqDirect3D::GetInstance()->SetBlendState(c.mode);
        Sprite().DrawTex(&texture, 0, 0, 20, 20, nullptr, &white, &kCentre);
        EXPECT_TRUE(Near(ViewPixel(0, 0), c.expected));
    }
    // The blend state belongs to the shared device, so the alpha mode is put back for the draws
    // that follow.
    GqDirect3D::GetInstance()->SetBlendState(kBlendAlpha);
}

TEST_F(SpriteDrawing, EachDrawOfABatchKeepsItsOwnMatrixAndColour) {
    gpu::DeviceContext& context = *GqDirect3D::GetInstance()->context;
    GqTexture white;
    MakeTexel(white, 1, 1, 1, 1);
    // The pivot is on the left edge, so a quad one unit wide starts exactly at its matrix's offset
    // and fills a single pixel column.
    const Float2 leftEdge{0.0f, 0.5f};
    Sprite().Begin(false, true);
    const std::uint64_t before = context.Stats().glDraws;
    for (int i = 0; i < 100; ++i) {
        // One-texel columns, each moved by its own matrix, each its own colour.
        StoreWorld(Matrix::CreateTranslation(static_cast<float>(i - 50), 0));
        const Float4 colour{i / 99.0f, 1 - i / 99.0f, 0.5f, 1};
        Sprite().DrawTex(&white, 0, 0, 1, 40, nullptr, &colour, &leftEdge);
    }
    Sprite().End();
    // Sends what is still queued, so that the counter below includes it.
    context.Flush();
    EXPECT_EQ(context.Stats().glDraws - before, 1u) << "one texture, one state: one batch";
    // Steps of 11 touch both ends, 0 and 99. For i = 11 red is 11 / 99 * 255 = 28 and green the
    // remaining 227.
    for (int i = 0; i < 100; i += 11) {
        const int red = static_cast<int>(std::lround(i / 99.0 * 255));
        EXPECT_TRUE(Near(ViewPixel(i - 50, 0), {red, 255 - red, 128, 255})) << "column " << i;
    }
    EXPECT_TRUE(Near(ViewPixel(50, 0), {0, 0, 0, 255})) << "nothing right of the last column";
}

TEST_F(SpriteDrawing, DrawsStayInOrderAcrossBatches) {
    GqTexture red, green;
    MakeTexel(red, 1, 0, 0, 1);
    MakeTexel(green, 0, 1, 0, 1);
    Sprite().Begin(false, true);
    StoreWorld(Matrix::Identity());
    // The three quads cover x from -10 to 10, -5 to 15 and 0 to 20, so each later one overlaps the
    // earlier ones.
    Sprite().DrawTex(&red, 0, 0, 20, 20, nullptr, nullptr, &kCentre);
    Sprite().DrawTex(&green, 5, 0, 20, 20, nullptr, nullptr, &kCentre);  // another texture: another batch
    Sprite().DrawTex(&red, 10, 0, 20, 20, nullptr, nullptr, &kCentre);
    Sprite().End();
    EXPECT_TRUE(Near(ViewPixel(-8, 0), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(ViewPixel(-3, 0), {0, 255, 0, 255}));
    // All three quads cover this pixel. Joining the two red draws into one batch ahead of the
    // green would save a draw but turn it green.
    EXPECT_TRUE(Near(ViewPixel(5, 0), {255, 0, 0, 255}));
}

// The gun aimed left, the walkers' weapons, the launcher facing right and the
// gun panel's icon are drawn through world matrices that mirror the quad;
// the sprite pass draws both windings.
TEST_F(SpriteDrawing, AMirroringWorldMatrixDrawsTheMirroredPicture) {
    const Rgba red{255, 0, 0, 255}, blue{0, 0, 255, 255}, green{0, 255, 0, 255}, white{255, 255, 255, 255};
    GqTexture picture;  // red, blue over green, white
    // Texels run left to right, the top row first.
    MakePicture(picture, 2, 2, {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 255, 255, 255, 255});
    struct Case {
        const char* what;
        Float2 scale;
        Rgba topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {"as it is", {1, 1}, red, blue, green, white},
        {"mirrored left to right", {-1, 1}, blue, red, white, green},
        {"mirrored top to bottom", {1, -1}, green, white, red, blue},
        {"a half turn", {-1, -1}, white, green, blue, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetFrame(0, 0, 0);
        Sprite().Begin(false, true);
        // The quad is mirrored about its own centre and then moved. In the other order the move
        // would be mirrored as well, and a scale of -1 in x would put the picture at -200.
        StoreWorld(Matrix::CreateScale(c.scale.x, c.scale.y, 1) * Matrix::CreateTranslation(200, -100));
        Sprite().DrawTex(&picture, 0, 0, 40, 40, nullptr, nullptr, &kCentre);
        Sprite().End();
        // The quad spans 180 to 220 and -120 to -80, and each texel covers 20 units, so an offset
        // of 10 from the centre hits the middle of a texel. y points up, so -90 is in the upper
        // row.
        EXPECT_TRUE(Near(ViewPixel(190, -90), c.topLeft));
        EXPECT_TRUE(Near(ViewPixel(210, -90), c.topRight));
        EXPECT_TRUE(Near(ViewPixel(190, -110), c.bottomLeft));
        EXPECT_TRUE(Near(ViewPixel(210, -110), c.bottomRight));
    }
}

// Every sprite is sampled at its nearest texel: a two-texel picture stretched
// over 200 units is two flat halves, sharp at the seam.
TEST_F(SpriteDrawing, APictureStretchedFarShowsFlatTexelsSharpAtTheSeam) {
    GqTexture picture;
    MakePicture(picture, 2, 1, {255, 0, 0, 255, 0, 0, 255, 255});
    Sprite().Begin(false, true);
    StoreWorld(Matrix::Identity());
    Sprite().DrawTex(&picture, 0, 0, 200, 20, nullptr, nullptr, &kCentre);
    Sprite().End();
    // The seam is at x = 0, between pixels -1 and 0. Linear filtering would mix red and blue for a
    // long way on both sides of it.
    for (int x : {-99, -50, -2, -1}) EXPECT_TRUE(Near(ViewPixel(x, 0), {255, 0, 0, 255})) << x;
    for (int x : {0, 1, 50, 98}) EXPECT_TRUE(Near(ViewPixel(x, 0), {0, 0, 255, 255})) << x;
}

// Long runs play most frames without rendering them: nothing of such a
// frame reaches the pixels, and the next rendered frame draws as usual.
TEST_F(SpriteDrawing, SkippedRenderingLeavesThePixelsAndThenDrawsAgain) {
    GqTexture red, green;
    MakeTexel(red, 1, 0, 0, 1);
    MakeTexel(green, 0, 1, 0, 1);
    StoreWorld(Matrix::Identity());
    Sprite().DrawTex(&red, 0, 0, 20, 20, nullptr, nullptr, &kCentre);
    // Establishes the picture that the skipped frame must leave alone.
    ASSERT_TRUE(Near(ViewPixel(0, 0), {255, 0, 0, 255}));

    gpu::testing::SkipRendering(true);
    // A blue clear and a green quad, two colours not yet on the screen, so either of them getting
    // through would show.
    ResetFrame(0.0f, 0.0f, 1.0f);
    Sprite().DrawTex(&green, 0, 0, 20, 20, nullptr, nullptr, &kCentre);
    GqDirect3D::GetInstance()->Present();
    gpu::testing::SkipRendering(false);
    EXPECT_TRUE(Near(ViewPixel(0, 0), {255, 0, 0, 255})) << "the clear and the draw were dropped";
    // This pixel lies outside the quads, so it tests the clear alone: it would be blue had the
    // clear been carried out.
    EXPECT_TRUE(Near(ViewPixel(30, 0), {0, 0, 0, 255}));

    // No reset comes first, so this green covers the red still left from before the skipped frame.
    Sprite().DrawTex(&green, 0, 0, 20, 20, nullptr, nullptr, &kCentre);
    EXPECT_TRUE(Near(ViewPixel(0, 0), {0, 255, 0, 255}));
}

TEST_F(SpriteDrawing, RenderTargetDrawnAsASpriteIsTheRightWayUp) {
    GqDirect3D* d3d = GqDirect3D::GetInstance();
    // Top row red, bottom row blue.
    const unsigned char texels[8] = {255, 0, 0, 255, 0, 0, 255, 255};
    // The picture is one texel wide, so a row is 4 bytes.
    const gpu::SubresourceData data{texels, 4, 0};
    GqTexture picture;
    ASSERT_TRUE(picture.Create(1, 2, gpu::FORMAT_R8G8B8A8_UNORM, 1, &data));
    GqTexture target;
    // The target has the size of the view, so the same coordinates place a sprite equally in both.
    ASSERT_TRUE(target.CreateRenderTarget(1280, 720, gpu::FORMAT_R8G8B8A8_UNORM, 1, nullptr));
    EXPECT_TRUE(target.renderTargetView && target.shaderResourceView && target.path.empty());

    // Into the target, as a widget would draw itself.
    d3d->context->OMSetRenderTargets(target.renderTargetView, d3d->depthView);
    const float clear[4] = {0, 0, 0, 0};
    target.ClearRenderTarget(clear);
    Sprite().Begin(false, true);
    StoreWorld(Matrix::Identity());
    // Covers columns 540 to 739 and rows 260 to 459 of the target, with the seam between red and
    // blue at row 360.
    Sprite().DrawTex(&picture, 0, 0, 200, 200, nullptr, nullptr, &kCentre);
    // Back to the screen, and the target drawn as any other texture.
    d3d->context->OMSetRenderTargets(d3d->backBufferView, d3d->depthView);
    Sprite().DrawTex(&target, 0, 0, 1280, 720, nullptr, nullptr, &kCentre);
    Sprite().End();

    // The target is read directly as well as through the screen, because a flip while drawing into
    // it and another while drawing it out would cancel each other there.
    EXPECT_TRUE(Near(TexelOf(*target.texture, 640, 300), {255, 0, 0, 255})) << "row 0 of a target is its top";
    EXPECT_TRUE(Near(TexelOf(*target.texture, 640, 420), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(ViewPixel(0, 50), {255, 0, 0, 255})) << "upper half on the screen";
    EXPECT_TRUE(Near(ViewPixel(0, -50), {0, 0, 255, 255})) << "lower half on the screen";
}

TEST_F(SpriteDrawing, SecondBeginIsIgnoredAndEndRestoresWhatTheFirstFound) {
    GqDirect3D* d3d = GqDirect3D::GetInstance();
    gpu::DeviceContext& context = *d3d->context;
    const auto depth = CreateDepthStencilState(d3d->device.get(), true, false);
    const auto raster = CreateRasterizerState(d3d->device.get(), gpu::CULL_FRONT, gpu::FILL_SOLID, true, false);
    const auto sampler = CreateSamplerState(d3d->device.get(), 1, 0, 1, false);
    // States set by the test itself, with a stencil reference of 3, so that a mere return to
    // defaults would not pass for a restore.
    context.OMSetDepthStencilState(depth, 3);
    context.RSSetState(raster);
    context.PSSetSampler(0, sampler);

    Sprite().End();  // without Begin: nothing
    EXPECT_EQ(context.RSGetState(), raster);
    Sprite().Begin(false, true);
    // Shows that Begin really replaces the state; without this the equality after End would prove
    // nothing.
    EXPECT_NE(context.RSGetState(), raster);
    // Were this Begin to save the current states again, it would save the sprite pass's own, and
    // End would bring those back in place of the test's. A single End closes the pass, so the
    // calls are not counted.
    Sprite().Begin(true, false);
    Sprite().End();
    unsigned stencilRef = 0;
    EXPECT_EQ(context.OMGetDepthStencilState(&stencilRef), depth);
    EXPECT_EQ(stencilRef, 3u);
    EXPECT_EQ(context.RSGetState(), raster);
    EXPECT_EQ(context.PSGetSampler(0), sampler);
    EXPECT_FALSE(Sprite().IsBegun());
}

TEST_F(SpriteDrawing, EveryShaderSetBuilds) {
    GqShaderManager* shaders = GqShaderManager::GetInstance();
    // Init reports failure by its result; the log is streamed only when the expectation fails and
    // then names the cause.
    EXPECT_TRUE(shaders->spriteShader.Init()) << GqDirect3D::GetInstance()->device->LastShaderLog();
    EXPECT_TRUE(shaders->effectShader.Init()) << GqDirect3D::GetInstance()->device->LastShaderLog();
    EXPECT_TRUE(shaders->modelShader.Init()) << GqDirect3D::GetInstance()->device->LastShaderLog();
}
