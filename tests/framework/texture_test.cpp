// Textures from files, from memory and as render targets.
#include <vector>

#include "framework/direct3d.h"
#include "framework/texture.h"
#include "tests/support/gpu_test.h"
#include "tests/support/image_files.h"

class Textures : public GpuTest {
protected:
    TempFolder folder;
};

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

TEST_F(Textures, UnreadableFilesLeaveAnEmptyTexture) {
    std::vector<std::uint8_t> corrupt = EncodePng(SolidPicture(4, 4, 0, 0, 0, 255));
    corrupt.resize(40);  // a PNG signature and header, then nothing
    const std::string corruptPath = folder.Write("corrupt.png", corrupt);
    const std::string goodPath = folder.Write("good.png", EncodePng(SolidPicture(2, 2, 0, 0, 0, 255)));
    for (const std::string& path : {std::string(), folder.Path().string() + "/missing.png", corruptPath}) {
        SCOPED_TRACE(path);
        GqTexture texture;
        ASSERT_TRUE(texture.Load(goodPath, false, false, false));
        EXPECT_FALSE(texture.Load(path, false, false, false)) << "the second load releases the first";
        EXPECT_TRUE(texture.IsEmpty());
        EXPECT_FALSE(texture.shaderResourceView);
        EXPECT_TRUE(texture.path.empty());
        EXPECT_EQ(texture.GetWidth(), 0u);
    }
}

TEST_F(Textures, ShiftJisPathOpensTheFileByItsUnicodeName) {
    const std::string path = folder.Write("\xE7\x94\xBB\xE5\x83\x8F.png", EncodePng(SolidPicture(2, 3, 0, 0, 0, 255)));
    // 画像 in code page 932
    const std::string shiftJis = folder.Path().string() + "/\x89\xe6\x91\x9c.png";
    GqTexture texture;
    EXPECT_TRUE(texture.Load(shiftJis, false, false, false));
    EXPECT_EQ(texture.GetHeight(), 3u);
    EXPECT_EQ(texture.path, shiftJis) << "the path kept is the one the caller passed";
}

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
    GqTexture::GetTextureDesc(nullptr, desc);
    EXPECT_EQ(desc.width, 0u);
    const float green[4] = {0, 1, 0, 1};
    target.ClearRenderTarget(green);
    EXPECT_TRUE(Near(TexelOf(*target.texture, 7, 700), {0, 255, 0, 255}));
}
