// Picture and WAV files a player has damaged, through the decoders the
// texture and sound loaders use: the inputs that once found a fault (the fuzz
// targets' regression folders) are each refused without hanging, and a
// picture is read up to the texture bounds and refused beyond them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/wav_decoder.h"
#include "platform/file_bytes.h"
#include "platform/gpu/image_io.h"
#include "tests/support/image_files.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRegressions = fs::path(QUORVANT_SOURCE_DIR) / "tests/fuzz/regressions";

std::vector<std::uint8_t> Bytes(const fs::path& path) {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(platform::ReadFileBytes(path.string(), gpu::kMaxTextureFileBytes, &bytes)) << path;
    return bytes;
}

bool ReadsAsPicture(const std::vector<std::uint8_t>& bytes) {
    gpu::ScratchImage image;
    return gpu::LoadFromImageMemory(bytes.data(), bytes.size(), &image);
}

TEST(DamagedFiles, EveryInputThatOnceFoundAFaultIsRefused) {
    int pictures = 0;
    for (const auto& entry : fs::directory_iterator(kRegressions / "picture")) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_FALSE(ReadsAsPicture(Bytes(entry.path())));
        ++pictures;
    }
    int sounds = 0;
    for (const auto& entry : fs::directory_iterator(kRegressions / "wav")) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::vector<std::uint8_t> bytes = Bytes(entry.path());
        EXPECT_FALSE(platform::audio::detail::DecodeWav(bytes.data(), bytes.size()).has_value());
        ++sounds;
    }
    EXPECT_GT(pictures, 0);
    EXPECT_GT(sounds, 0);
}

// A TGA whose pixel data is too short for the picture its header states is
// refused before stb decodes it; one that holds its picture, flat or
// run-length coded, is read.
TEST(DamagedFiles, ATgaIsReadOnlyWhenItsDataHoldsThePicture) {
    const std::vector<std::uint8_t> flat = EncodeTga(SolidPicture(16, 16, 10, 20, 30, 255));
    // The same picture run-length coded: a run of 16 pixels a row.
    std::vector<std::uint8_t> runs(flat.begin(), flat.begin() + 18);
    runs[2] = 10;
    for (int row = 0; row < 16; ++row) runs.insert(runs.end(), {0x80 | 15, 30, 20, 10, 255});
    std::vector<std::uint8_t> runsCut = runs;
    runsCut.resize(18 + 5);  // one run: 128 pixels at the most
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool read;
    };
    const Case cases[] = {
        {"flat", flat, true},
        {"flat, a byte short", std::vector<std::uint8_t>(flat.begin(), flat.end() - 1), false},
        {"run-length coded", runs, true},
        {"run-length coded, one run", runsCut, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadsAsPicture(c.bytes), c.read);
    }
}

// Up to 16,384 texels a side in every format, and up to 64 MiB of texels in
// the decoded format.
TEST(DamagedFiles, APictureIsReadUpToTheTextureBoundsAndRefusedBeyond) {
    const unsigned side = 16384;
    // A PNG of one texel whose header states another size.
    const auto pngHeader = [](std::uint32_t width, std::uint32_t height) {
        std::vector<std::uint8_t> png = EncodePng(SolidPicture(1, 1, 0, 0, 0, 255));
        for (int i = 0; i < 4; ++i) {
            png[16 + i] = static_cast<std::uint8_t>(width >> (24 - 8 * i));
            png[20 + i] = static_cast<std::uint8_t>(height >> (24 - 8 * i));
        }
        return png;
    };
    // A run-length coded TGA of one colour, small for any size: 64 MiB of
    // RGBA8 is 16,384 × 1,024 texels.
    const auto tgaRuns = [](unsigned width, unsigned height) {
        std::vector<std::uint8_t> tga = EncodeTga(SolidPicture(1, 1, 0, 0, 0, 255));
        tga.resize(18);
        tga[2] = 10;
        for (int i = 0; i < 2; ++i) {
            tga[12 + i] = static_cast<std::uint8_t>(width >> (8 * i));
            tga[14 + i] = static_cast<std::uint8_t>(height >> (8 * i));
        }
        for (std::size_t left = std::size_t{width} * height; left > 0;) {
            const std::size_t run = std::min<std::size_t>(left, 128);
            tga.insert(tga.end(), {static_cast<std::uint8_t>(0x80 | (run - 1)), 3, 2, 1, 255});
            left -= run;
        }
        return tga;
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        bool read;
    };
    const Case cases[] = {
        {"widest", EncodePng(SolidPicture(side, 1, 1, 2, 3, 255)), true},
        {"tallest", EncodePng(SolidPicture(1, side, 1, 2, 3, 255)), true},
        {"widest DDS", EncodeDds({SolidPicture(side, 1, 1, 2, 3, 255)}), true},
        {"tallest DDS", EncodeDds({SolidPicture(1, side, 1, 2, 3, 255)}), true},
        {"one texel too wide", EncodePng(SolidPicture(side + 1, 1, 1, 2, 3, 255)), false},
        {"one texel too tall", EncodePng(SolidPicture(1, side + 1, 1, 2, 3, 255)), false},
        {"one texel too wide, DDS", EncodeDds({SolidPicture(side + 1, 1, 1, 2, 3, 255)}), false},
        {"one texel too tall, DDS", EncodeDds({SolidPicture(1, side + 1, 1, 2, 3, 255)}), false},
        {"sides within, 64 MiB of texels", tgaRuns(side, 1024), true},
        {"sides within, a row of texels beyond", tgaRuns(side, 1025), false},
        {"sides within, texels far beyond", pngHeader(side, side), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadsAsPicture(c.bytes), c.read);
    }
}

}  // namespace
