// Textures from files, from memory and as render targets.
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <vector>

#include "framework/direct3d.h"
#include "framework/shader_manager.h"
#include "framework/texture.h"
#include "platform/file_bytes.h"
#include "platform/gpu/image_io.h"
#include "tests/support/finishes_in_time.h"
#include "tests/support/gpu_test.h"
#include "tests/support/image_files.h"

class Textures : public GpuTest {
protected:
    TempFolder folder;
};

// Width and height differ in three of the four files, so a swap of the two would show. The DDS
// brings three levels of its own, while the others hold one picture and get one level, as no mip
// chain is asked for.
TEST_F(Textures, LoadsEachFileFormatWithItsSizeAndLevels) {
    const TestPicture picture = SolidPicture(3, 5, 10, 20, 30, 255);
    const std::vector<TestPicture> chain = {SolidPicture(4, 4, 1, 2, 3, 4), SolidPicture(2, 2, 5, 6, 7, 8),
                                            SolidPicture(1, 1, 9, 10, 11, 12)};
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        unsigned width, height, levels;
        gpu::Format format;
    };
    const Case cases[] = {
        {"picture.png", EncodePng(picture), 3, 5, 1, gpu::FORMAT_R8G8B8A8_UNORM},
        {"chain.dds", EncodeDds(chain), 4, 4, 3, gpu::FORMAT_R8G8B8A8_UNORM},
        {"picture.tga", EncodeTga(picture), 3, 5, 1, gpu::FORMAT_R8G8B8A8_UNORM},
        {"sky.hdr", EncodeHdr(6, 2, 2.0f, 1.0f, 0.5f), 6, 2, 1, gpu::FORMAT_R32G32B32A32_FLOAT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.Write(c.name, c.bytes);
        GqTexture texture;
        ASSERT_TRUE(texture.Load(path, false, false, false));
        EXPECT_EQ(texture.GetWidth(), c.width);
        EXPECT_EQ(texture.GetHeight(), c.height);
        EXPECT_EQ(texture.description.mipLevels, c.levels);
        EXPECT_EQ(texture.description.format, c.format);
        ASSERT_TRUE(texture.shaderResourceView);
        EXPECT_EQ(texture.shaderResourceView->GetDesc().mipLevels, c.levels);
        EXPECT_FALSE(texture.renderTargetView);
        EXPECT_EQ(texture.path, path);
    }
}

// A picture whose every texel differs from the others in every channel.
TestPicture DistinctTexels(unsigned width, unsigned height, std::uint8_t seed) {
    TestPicture picture{width, height, std::vector<std::uint8_t>(std::size_t{width} * height * 4)};
    for (unsigned i = 0; i < width * height; ++i) {
        // 13 and 7 are odd, so a channel runs through all 256 values before it repeats; a picture
        // of more texels repeats the pattern. With seed 10 the second texel is 23, 83, 143 and
        // alpha 248.
        const auto v = static_cast<std::uint8_t>(seed + 13 * i);
        std::uint8_t* texel = picture.rgba.data() + std::size_t{i} * 4;
        texel[0] = v;
        texel[1] = static_cast<std::uint8_t>(v + 60);
        texel[2] = static_cast<std::uint8_t>(v + 120);
        texel[3] = static_cast<std::uint8_t>(255 - 7 * i);
    }
    return picture;
}

// Rows are stored without padding: in a picture 3 wide, column 1 of row 1 starts at byte (3 + 1) *
// 4 = 16. The caller must keep column and row inside the picture.
Rgba TexelOfPicture(const TestPicture& picture, unsigned column, unsigned row) {
    const std::size_t at = (std::size_t{row} * picture.width + column) * 4;
    return {picture.rgba[at], picture.rgba[at + 1], picture.rgba[at + 2], picture.rgba[at + 3]};
}

TEST_F(Textures, ALoadedPictureKeepsEveryTexelInItsRowColumnAndChannels) {
    const TestPicture picture = DistinctTexels(3, 2, 10);
    const TestPicture top = DistinctTexels(4, 4, 20);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const TestPicture& expected;
    };
    const Case cases[] = {
        {"picture.png", EncodePng(picture), picture},
        {"chain.dds", EncodeDds({top, DistinctTexels(2, 2, 90), DistinctTexels(1, 1, 150)}), top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GqTexture texture;
        ASSERT_TRUE(texture.Load(folder.Write(c.name, c.bytes), false, false, false));
        for (unsigned row = 0; row < c.expected.height; ++row)
            for (unsigned column = 0; column < c.expected.width; ++column)
                EXPECT_EQ(TexelOf(*texture.texture, static_cast<int>(column), static_cast<int>(row)),
                          TexelOfPicture(c.expected, column, row))
                    << column << "," << row;
    }
}

// The texels of a texture's first level, rows from the top, as a picture.
TestPicture PictureOf(const gpu::Texture2D& texture) {
    const gpu::Texture2DDesc desc = texture.GetDesc();
    TestPicture picture{desc.width, desc.height, {}};
    // ASSERT_TRUE returns without a value and cannot stand in a function that returns a picture,
    // so a failed read is recorded here and the caller goes on to compare.
    EXPECT_TRUE(GqDirect3D::GetInstance()->context->ReadPixels(
        texture, 0, 0, static_cast<int>(desc.width), static_cast<int>(desc.height), &picture.rgba));
    return picture;
}

TestPicture PictureOf(const gpu::ScratchImage& image) {
    return {image.width, image.height, image.levels.front().pixels};
}

bool operator==(const TestPicture& a, const TestPicture& b) {
    // The sizes must be compared too: a 16384 by 1 and a 1 by 16384 picture hold the same number
    // of bytes.
    return a.width == b.width && a.height == b.height && a.rgba == b.rgba;
}

// Pictures a player may put in place of the game's own: a JPEG whose Exif
// block holds bytes that read like a Huffman table segment of impossible
// counts, a PNG whose first IDAT chunk is empty, and pictures wider or
// taller than 8,192 texels. Each loads texel for texel as stb decodes it: a
// PNG or DDS to its own texels, the JPEG to what it decodes to without its
// Exif block, which stb skips unread.
TEST_F(Textures, PicturesAPlayerMayMakeLoadAsTheyDecode) {
    // 8 × 8 tiles, each a grey of its own.
    TestPicture tiles{64, 64, std::vector<std::uint8_t>(64 * 64 * 4)};
    for (std::size_t i = 0; i < tiles.rgba.size(); i += 4) {
        const std::size_t x = i / 4 % 64, y = i / 4 / 64;
        // Only the first byte of each texel is set. A step of 29 across exceeds the 21 that seven
        // steps of 3 down can add, so all 64 greys differ, and the largest, 20 + 203 + 21 = 244,
        // fits a byte.
        tiles.rgba[i] = static_cast<std::uint8_t>(20 + 29 * (x / 8) + 3 * (y / 8));
    }
    const std::vector<std::uint8_t> jpeg = EncodeGreyJpeg(tiles);
    // JPEG is lossy, so the reference is what the same file decodes to without the Exif block and
    // not the tiles themselves.
    gpu::ScratchImage plainJpeg;
    ASSERT_TRUE(gpu::LoadFromImageMemory(jpeg.data(), jpeg.size(), &plainJpeg));
    const TestPicture small = DistinctTexels(5, 3, 40);
    const TestPicture wide = DistinctTexels(16384, 1, 70);
    const TestPicture tall = DistinctTexels(1, 16384, 80);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        TestPicture expected;
    };
    const Case cases[] = {
        {"exif.jpg", WithExifHoldingTableBytes(jpeg), PictureOf(plainJpeg)},
        {"empty_first_idat.png", WithEmptyFirstPngData(EncodePng(small)), small},
        {"wide.png", EncodePng(wide), wide},
        {"tall.png", EncodePng(tall), tall},
        {"wide.dds", EncodeDds({wide}), wide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GqTexture texture;
        EXPECT_TRUE(texture.Load(folder.Write(c.name, c.bytes), false, false, false));
        // A failed load is reported by the EXPECT above and the loop goes on, so the texture may
        // be empty here and must not be dereferenced.
        if (!texture.IsEmpty()) {
            EXPECT_TRUE(PictureOf(*texture.texture) == c.expected);
        }
    }
}

// Drawn at half and at a quarter of its size, a DDS shows its second and its
// third level, each from its own place in the file.
TEST_F(Textures, ADdsDrawnSmallerShowsItsOwnSmallerLevels) {
    std::vector<TestPicture> levels = {DistinctTexels(4, 4, 20), DistinctTexels(2, 2, 90), DistinctTexels(1, 1, 150)};
    for (TestPicture& level : levels) {
        for (std::size_t i = 3; i < level.rgba.size(); i += 4) level.rgba[i] = 255;  // opaque: drawn as stored
    }
    GqTexture texture;
    ASSERT_TRUE(texture.Load(folder.Write("chain.dds", EncodeDds(levels)), false, false, false));
    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    const Float2 bottomLeft{0.0f, 0.0f};
    const Float4 white{1, 1, 1, 1};
    sprite.Begin(false, true);
    sprite.worldMatrix = Matrix::Identity();
    sprite.spriteDirty = true;
    // Drawn 2 by 2 and then 1 by 1, the 4 by 4 picture has two and four texels to a screen pixel,
    // which selects its second and third level. The second sprite stands at x 10, clear of the
    // first.
    sprite.DrawTex(&texture, 0, 0, 2, 2, nullptr, &white, &bottomLeft);
    sprite.DrawTex(&texture, 10, 0, 1, 1, nullptr, &white, &bottomLeft);
    sprite.End();
    // View y grows upwards but picture rows count downwards, so view y 1 shows row 0 and y 0 shows
    // row 1. Each pixel falls on one texel of the level, which allows an exact comparison.
    EXPECT_EQ(ViewPixel(0, 1), TexelOfPicture(levels[1], 0, 0));
    EXPECT_EQ(ViewPixel(1, 1), TexelOfPicture(levels[1], 1, 0));
    EXPECT_EQ(ViewPixel(0, 0), TexelOfPicture(levels[1], 0, 1));
    EXPECT_EQ(ViewPixel(1, 0), TexelOfPicture(levels[1], 1, 1));
    EXPECT_EQ(ViewPixel(10, 0), TexelOfPicture(levels[2], 0, 0));
}

// The sprite shader draws a picture without blending only when every texel
// of it is opaque.
TEST_F(Textures, APictureIsOpaqueOnlyWhenEveryTexelIs) {
    TestPicture one = SolidPicture(8, 4, 10, 20, 30, 255);
    // (3 * 8 + 7) * 4 + 3 = 127 is the last of the picture's 128 bytes, and 254 is only one below
    // opaque, so a scan that stops early would miss it.
    one.rgba[(3 * 8 + 7) * 4 + 3] = 254;  // the last texel
    const TestPicture solid = SolidPicture(4, 4, 10, 20, 30, 255);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool renderTarget;
        bool opaque;
    };
    // The third file holds the same texels as the first, yet as a render target it does not count
    // as opaque, since drawing can change its alpha. In the last file the top level is opaque and
    // the second, with alpha 128, decides.
    const Case cases[] = {
        {"opaque.png", EncodePng(SolidPicture(8, 4, 10, 20, 30, 255)), false, true},
        {"one_translucent.png", EncodePng(one), false, false},
        {"drawn_into.png", EncodePng(SolidPicture(8, 4, 10, 20, 30, 255)), true, false},
        {"opaque_levels.dds", EncodeDds({solid, SolidPicture(2, 2, 10, 20, 30, 255)}), false, true},
        {"translucent_second_level.dds", EncodeDds({solid, SolidPicture(2, 2, 10, 20, 30, 128)}), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GqTexture texture;
        ASSERT_TRUE(texture.Load(folder.Write(c.name, c.bytes), c.renderTarget, false, false));
        EXPECT_EQ(texture.opaque, c.opaque);
        // Releasing must clear the flag too, so that a texture object used again does not keep the
        // answer for its former picture.
        texture.Release();
        EXPECT_FALSE(texture.opaque);
    }
}

TEST_F(Textures, UnreadableFilesLeaveAnEmptyTexture) {
    std::vector<std::uint8_t> corrupt = EncodePng(SolidPicture(4, 4, 0, 0, 0, 255));
    // The PNG signature takes 8 bytes and the header chunk 25, so a cut at 40 leaves the size
    // readable but not the texels.
    corrupt.resize(40);  // a PNG signature and header, then nothing
    const std::string corruptPath = folder.Write("corrupt.png", corrupt);
    const std::string goodPath = folder.Write("good.png", EncodePng(SolidPicture(2, 2, 0, 0, 0, 255)));
    for (const std::string& path : {std::string(), folder.Path().string() + "/missing.png", corruptPath}) {
        SCOPED_TRACE(path);
        GqTexture texture;
        // A good picture goes in first so that the checks below show the failed load has cleared
        // it; on a fresh texture they could hold without any work.
        ASSERT_TRUE(texture.Load(goodPath, false, false, false));
        EXPECT_FALSE(texture.Load(path, false, false, false)) << "the second load releases the first";
        EXPECT_TRUE(texture.IsEmpty());
        EXPECT_FALSE(texture.shaderResourceView);
        EXPECT_TRUE(texture.path.empty());
        EXPECT_EQ(texture.GetWidth(), 0u);
    }
}

namespace {
int g_reads = 0;
// A return of 0 lets the file step go on and an errno value makes it fail, so reads 1 to 2000 pass
// and read 2001 ends with EIO.
int CountReads(platform::testing::FileStep step, const std::string&) {
    if (step != platform::testing::FileStep::Read) return 0;
    return ++g_reads > 2000 ? EIO : 0;  // a read that never ends is stopped here
}
}  // namespace

// A FIFO without a writer would hold the game up for ever, an endless device
// fill its memory: each is left unread, and draws nothing.
TEST_F(Textures, APictureThatIsNoPlainFileIsNotReadAndDrawsNothing) {
    const std::string fifo = (folder.Path() / "fifo.png").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string zero = (folder.Path() / "zero.png").string();
    std::filesystem::create_symlink("/dev/zero", zero);
    platform::testing::SetFileHook(&CountReads);
    for (const std::string& path : {fifo, zero}) {
        SCOPED_TRACE(path);
        // Opening a FIFO for reading can wait for a writer, so the load runs under a time limit
        // and a hang becomes a failure. The body returns 1 if the load succeeded or left a
        // texture, 2 if it was refused only after a read, and 0 if nothing was read.
        const int code = test_support::ExitCodeWithin(std::chrono::seconds(10), [&] {
            g_reads = 0;
            GqTexture texture;
            if (texture.Load(path, false, false, false) || !texture.IsEmpty()) return 1;
            return g_reads == 0 ? 0 : 2;
        });
        EXPECT_EQ(code, 0);
    }
    // Left in place, the hook would go on counting and fail the reads of later tests once the
    // count passed 2000.
    platform::testing::SetFileHook(nullptr);
}

TEST_F(Textures, ShiftJisPathOpensTheFileByItsUnicodeName) {
    // The name on disk is UTF-8 while the path given to Load is in code page 932, so the load
    // succeeds only if the path is converted. The height of 3 confirms which picture was opened.
    const std::string path = folder.Write("\xE7\x94\xBB\xE5\x83\x8F.png", EncodePng(SolidPicture(2, 3, 0, 0, 0, 255)));
    // 画像 in code page 932
    const std::string shiftJis = folder.Path().string() + "/\x89\xe6\x91\x9c.png";
    GqTexture texture;
    EXPECT_TRUE(texture.Load(shiftJis, false, false, false));
    EXPECT_EQ(texture.GetHeight(), 3u);
    EXPECT_EQ(texture.path, shiftJis) << "the path kept is the one the caller passed";
}

// The longer side sets the count: 8 by 4, 4 by 2, 2 by 1 and 1 by 1 make four levels, the shorter
// side staying at 1 once it gets there.
TEST_F(Textures, GeneratedMipChainGoesDownToOneTexel) {
    const std::string path = folder.Write("square.png", EncodePng(SolidPicture(8, 4, 0, 0, 0, 255)));
    GqTexture texture;
    ASSERT_TRUE(texture.Load(path, false, false, true));
    EXPECT_EQ(texture.description.mipLevels, 4u);
    EXPECT_EQ(texture.shaderResourceView->GetDesc().mipLevels, 4u);
}

TEST_F(Textures, RenderTargetHasBothViewsAndNoPath) {
    GqTexture target;
    ASSERT_TRUE(target.CreateRenderTarget(1280, 720, gpu::FORMAT_R8G8B8A8_UNORM, 1, nullptr));
    EXPECT_TRUE(target.renderTargetView);
    EXPECT_TRUE(target.shaderResourceView);
    EXPECT_FALSE(target.depthStencilView);
    EXPECT_TRUE(target.path.empty());
    gpu::Texture2DDesc desc;
    GqTexture::GetTextureDesc(target.renderTargetView.get(), desc);
    EXPECT_EQ(desc.width, 1280u);
    EXPECT_EQ(desc.bindFlags, gpu::BIND_SHADER_RESOURCE | gpu::BIND_RENDER_TARGET);
    // The description still holds the target's width of 1280 here, so the 0 shows that a null view
    // resets it and does not leave it as it was.
    GqTexture::GetTextureDesc(nullptr, desc);
    EXPECT_EQ(desc.width, 0u);
    const float green[4] = {0, 1, 0, 1};
    target.ClearRenderTarget(green);
    EXPECT_TRUE(Near(TexelOf(*target.texture, 7, 700), {0, 255, 0, 255}));
}
