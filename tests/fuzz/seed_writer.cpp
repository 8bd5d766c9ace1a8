// fuzz_seed_writer DIR: the seeds of the picture and sound fuzz targets,
// small valid files of every layout the loaders take, written into DIR/image,
// DIR/dds and DIR/wav. The pictures are two of the asset generator's own
// textures scaled down, the sounds the start of one of its effects; two of the
// pictures are as other tools may write them (an Exif block, an empty first
// IDAT chunk), by the tests' own file helpers. A tool, like the generator, so
// it talks to stb directly.
#include <stb_dxt.h>
#include <stb_image_write.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/image_files.h"
#include "tools/assetgen/assets.h"
#include "tools/assetgen/file_io.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- little-endian fields ----

void Put16(Bytes& out, unsigned value) {
    // The casts keep only the low byte of each part, so bits above the sixteenth are dropped;
    // 0x1234 goes out as 34 12.
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(Bytes& out, std::uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Copies exactly four characters and no terminator, so a shorter name has to be padded by the
// caller, as "fmt " is with its space.
void PutTag(Bytes& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

void PutFloat(Bytes& out, float value) {
    // The bit pattern is copied rather than converted, and Put32 then fixes the byte order: 1.0 is
    // 0x3F800000 and goes out as 00 00 80 3F.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Put32(out, bits);
}

// Half precision of a value in 0…1 (normal numbers and zero only).
void PutHalf(Bytes& out, float value) {
    // Zero has no leading one bit to drop, so the arithmetic below would give it a negative
    // fraction. It is written as all zero bits instead, and so is anything negative.
    if (value <= 0.0f) {
        Put16(out, 0);
        return;
    }
    int exponent = 0;
    const float mantissa = std::frexp(value, &exponent);  // value = mantissa · 2^exponent, mantissa in [0.5, 1)
    // Doubling the mantissa and taking one off removes the leading one that the format leaves
    // implied; what remains is scaled to ten bits.
    const auto fraction = static_cast<unsigned>(std::lround((mantissa * 2.0f - 1.0f) * 1024.0f));
    // frexp's mantissa starts at 0.5 where the format's starts at 1, hence the exponent less one,
    // plus the bias of 15. For 0.5 the exponent is 0, the fraction 0 and the result 14 << 10 =
    // 0x3800. Rounding can bring the fraction to 1024, which would spill into the exponent bits,
    // so it stops at 1023.
    Put16(out, static_cast<unsigned>(exponent - 1 + 15) << 10 | std::min(fraction, 1023u));
}

bool WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    // Binary mode keeps bytes that look like line ends from being translated. If the file can't be
    // opened the stream is already in a failed state and the write does nothing, so the test below
    // reports that case too.
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (file) return true;
    std::fprintf(stderr, "fuzz_seed_writer: cannot write %s\n", path.c_str());
    return false;
}

// ---- pictures ----

struct Picture {
    int width = 0;
    int height = 0;
    // Must hold width · height · 4 bytes: At and the encoders work out their offsets from the two
    // sides and check nothing against the size.
    Bytes rgba;  // straight RGBA8, rows from the top

    // The row is widened before the multiplication so that the offset is worked out in size_t. In
    // a picture ten texels wide, At(3, 2) is byte (2 · 10 + 3) · 4 = 92. Coordinates aren't
    // checked; EncodeBlocks clamps them before it calls.
    const std::uint8_t* At(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
    // The picture with only the first `channels` of each texel (grey for one and two).
    Bytes Channels(int channels) const {
        Bytes out;
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            if (channels <= 2) {
                // Green counts twice and the weights add up to four, so white stays 255: (255 +
                // 510 + 255) / 4.
                out.push_back(static_cast<std::uint8_t>((rgba[i] + 2 * rgba[i + 1] + rgba[i + 2]) / 4));
                if (channels == 2) out.push_back(rgba[i + 3]);
            } else {
                // With three channels the copy stops before the alpha byte; with four it takes the
                // whole texel.
                out.insert(out.end(), rgba.begin() + static_cast<long>(i), rgba.begin() + static_cast<long>(i) + channels);
            }
        }
        return out;
    }
};

// The result points into the list, so the list has to outlive it. Paths must match exactly, and
// null means that no entry has this one.
const assetgen::TextureAsset* FindTexture(const assetgen::TextureList& list, const std::string& path) {
    for (const assetgen::TextureAsset& asset : list)
        if (asset.path == path) return &asset;
    return nullptr;
}

Picture ToPicture(const assetgen::Image& image) {
    return {image.Width(), image.Height(), image.ToRgba8()};
}

// The picture and its mip chain down to one texel, each level scaled from the art.
std::vector<Picture> MipChain(const assetgen::Image& art, int width, int height) {
    std::vector<Picture> chain;
    for (;;) {
        // The sides halve rounding down and stop at one, each on its own: 10 × 5 gives 5 × 2, 2 ×
        // 1 and 1 × 1. This is the same rule by which CheckImage expects the size of each level.
        chain.push_back(ToPicture(art.ResizeArea(width, height)));
        if (width == 1 && height == 1) return chain;
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
}

// The write callback that stb calls with one piece of the file after another. The context is the
// vector that the encoder functions below pass in, and pieces are appended in the order they come.
void AppendToBytes(void* context, void* data, int size) {
    auto* out = static_cast<Bytes*>(context);
    const auto* begin = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), begin, begin + size);
}

Bytes Png(const Picture& p, int channels) {
    Bytes out;
    const Bytes texels = p.Channels(channels);
    // The last argument is the distance between rows in bytes. Channels packs rows without
    // padding, so it is just the width times the channels.
    stbi_write_png_to_func(&AppendToBytes, &out, p.width, p.height, channels, texels.data(), p.width * channels);
    return out;
}

Bytes Jpeg(const Picture& p, int channels) {
    Bytes out;
    const Bytes texels = p.Channels(channels);
    // The 90 is the JPEG quality, on a scale up to 100. The format has no alpha, so the callers
    // ask for three channels or one.
    stbi_write_jpg_to_func(&AppendToBytes, &out, p.width, p.height, channels, texels.data(), 90);
    return out;
}

Bytes Bmp(const Picture& p, int channels) {
    Bytes out;
    const Bytes texels = p.Channels(channels);
    stbi_write_bmp_to_func(&AppendToBytes, &out, p.width, p.height, channels, texels.data());
    return out;
}

Bytes Tga(const Picture& p, int channels, bool runLength) {
    Bytes out;
    const Bytes texels = p.Channels(channels);
    // stb takes this choice from a global variable and not from an argument, so it must be set
    // before the call. It is put back to 1, stb's default, afterwards so that one picture's choice
    // doesn't carry over to later TGA writes.
    stbi_write_tga_with_rle = runLength ? 1 : 0;
    stbi_write_tga_to_func(&AppendToBytes, &out, p.width, p.height, channels, texels.data());
    stbi_write_tga_with_rle = 1;
    return out;
}

// Brighter than white, as a Radiance picture may be.
Bytes Hdr(const Picture& p) {
    std::vector<float> texels;
    // Alpha is left out, as the format holds three channels. White, 255, becomes 4.0, and the
    // scaling is linear with no gamma step.
    for (std::size_t i = 0; i < p.rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c) texels.push_back(p.rgba[i + c] / 255.0f * 4.0f);
    Bytes out;
    stbi_write_hdr_to_func(&AppendToBytes, &out, p.width, p.height, 3, texels.data());
    return out;
}

// GIF89a with a 3-3-2 colour table, index 0 transparent, and LZW codes kept
// at nine bits by a clear code before the table would grow past them.
Bytes Gif(const Picture& p) {
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(out, static_cast<unsigned>(p.width));
    Put16(out, static_cast<unsigned>(p.height));
    // 0xF7 says that a global table follows and that it has 2^(7+1) entries; the two zeros are the
    // background index and the aspect ratio.
    out.insert(out.end(), {0xF7, 0, 0});  // global table of 256 colours
    // The index is itself the colour: three bits of red, three of green and two of blue, each
    // stretched to 0…255. Index 0xE0 gives red 7 · 255 / 7 = 255 with no green or blue. The pixel
    // loop below has to pack its colours in the same way.
    for (int i = 0; i < 256; ++i)
        out.insert(out.end(), {static_cast<std::uint8_t>((i >> 5) * 255 / 7),
                               static_cast<std::uint8_t>(((i >> 2) & 7) * 255 / 7),
                               static_cast<std::uint8_t>((i & 3) * 255 / 3)});
    out.insert(out.end(), {0x21, 0xF9, 4, 0x01, 0, 0, 0, 0});  // transparent index 0
    out.push_back(0x2C);
    // These four zero bytes are the left and the top position of the image, 16 bits each.
    Put32(out, 0);
    Put16(out, static_cast<unsigned>(p.width));
    Put16(out, static_cast<unsigned>(p.height));
    out.push_back(0);
    out.push_back(8);  // minimum code size

    // With a minimum code size of 8 the literals are 0 to 255, these two codes follow, and the
    // first table entry a decoder makes is 258.
    constexpr unsigned kClear = 256, kEnd = 257;
    Bytes codes;
    std::uint32_t bits = 0;
    int bitCount = 0;
    const auto emit = [&](unsigned code) {
        // Codes are packed from the lowest bit up. Fewer than eight bits are left over between
        // calls, so at most 16 are held at once. The first clear code, 256, puts out a zero byte
        // and leaves a single 1 bit waiting.
        bits |= code << bitCount;
        for (bitCount += 9; bitCount >= 8; bitCount -= 8, bits >>= 8) codes.push_back(static_cast<std::uint8_t>(bits));
    };
    int sinceClear = 0;
    emit(kClear);
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* t = p.At(x, y);
            const unsigned colour = (t[0] >> 5u) << 5u | (t[1] >> 5u) << 2u | t[2] >> 6u;
            // Index 0 is kept for texels less than half opaque. An opaque colour that would pack
            // to 0 moves to index 1, the darkest blue, so that it doesn't turn into a hole.
            const unsigned index = t[3] < 128 ? 0u : std::max(1u, colour);
            emit(index);
            // A decoder adds one entry for each code after the first that follows a clear. 250
            // codes make 249 entries, 258 to 506, which stays under the 512 where codes would grow
            // to ten bits. A limit much higher would put the decoder out of step with emit.
            if (++sinceClear == 250) {
                emit(kClear);
                sinceClear = 0;
            }
        }
    }
    emit(kEnd);
    // The last code rarely ends on a byte boundary; the bits left over go out in a final byte with
    // zeros above them.
    if (bitCount > 0) codes.push_back(static_cast<std::uint8_t>(bits));
    // GIF data comes in sub-blocks of at most 255 bytes, each behind its length. A 16 × 16 picture
    // has 256 pixels, two clears and an end: 259 codes of nine bits, 292 bytes, so one block of
    // 255 and one of 37.
    for (std::size_t i = 0; i < codes.size(); i += 255) {
        const std::size_t n = std::min<std::size_t>(255, codes.size() - i);
        out.push_back(static_cast<std::uint8_t>(n));
        out.insert(out.end(), codes.begin() + static_cast<long>(i), codes.begin() + static_cast<long>(i + n));
    }
    // A block of length zero ends the image data, and 0x3B ends the file.
    out.insert(out.end(), {0, 0x3B});
    return out;
}

// ---- DDS ----

constexpr std::uint32_t kDdsMipCountFlag = 0x20000;
constexpr std::uint32_t kDdsAlphaPixels = 0x1;
constexpr std::uint32_t kDdsFourCc = 0x4;
constexpr std::uint32_t kDdsRgb = 0x40;
// Has the same value as the mip count flag without a clash: that one goes into the header's flags,
// this one into the flags of the pixel format.
constexpr std::uint32_t kDdsLuminance = 0x20000;

// The flags decide which of the other fields count: with kDdsFourCc it is fourCc, and bits and
// masks stay zero; otherwise bits and masks describe the texel and fourCc stays zero. It is filled
// by position, so the order of the fields matters.
struct PixelFormat {
    std::uint32_t flags = 0;
    std::uint32_t fourCc = 0;
    std::uint32_t bits = 0;
    std::array<std::uint32_t, 4> masks{};  // r, g, b, a
};

std::uint32_t FourCc(const char* tag) {
    std::uint32_t value = 0;
    // Copies the characters as they lie in memory. On a little-endian machine "DX10" becomes
    // 0x30315844, which Put32 writes out as the same four characters.
    std::memcpy(&value, tag, 4);
    return value;
}

// Texels of one level in a DXGI format (by number, as DDS files carry it).
Bytes EncodeLevel(const Picture& p, unsigned format) {
    Bytes out;
    for (std::size_t i = 0; i < p.rgba.size(); i += 4) {
        const std::uint8_t r = p.rgba[i], g = p.rgba[i + 1], b = p.rgba[i + 2], a = p.rgba[i + 3];
        switch (format) {
            case 2:  // R32G32B32A32_FLOAT
                for (std::uint8_t c : {r, g, b, a}) PutFloat(out, c / 255.0f);
                break;
            case 6:  // R32G32B32_FLOAT
                for (std::uint8_t c : {r, g, b}) PutFloat(out, c / 255.0f);
                break;
            case 10:  // R16G16B16A16_FLOAT
                for (std::uint8_t c : {r, g, b, a}) PutHalf(out, c / 255.0f);
                break;
            case 41: PutFloat(out, r / 255.0f); break;  // R32_FLOAT
            // Multiplying by 257 repeats the byte in both halves, so 255 reaches 65535 exactly and
            // 0 stays 0. The one-channel formats take red alone.
            case 56: Put16(out, r * 257u); break;        // R16_UNORM
            case 61: out.push_back(r); break;            // R8_UNORM
            case 87: out.insert(out.end(), {b, g, r, a}); break;               // B8G8R8A8_UNORM
            case 88: out.insert(out.end(), {b, g, r, 0xFF}); break;            // B8G8R8X8_UNORM
            // Numbers without a case of their own land here. 28 and 29 both do, as sRGB changes
            // how the bytes are read and not the bytes.
            default: out.insert(out.end(), {r, g, b, a}); break;               // R8G8B8A8_UNORM(_SRGB)
        }
    }
    return out;
}

// BC1, BC2 or BC3 blocks of one level; texels beyond the edge repeat it.
Bytes EncodeBlocks(const Picture& p, int bc) {
    Bytes out;
    // Stepping by four from zero covers partial blocks too: 10 × 5 texels make three columns by
    // two rows, six blocks.
    for (int by = 0; by < p.height; by += 4) {
        for (int bx = 0; bx < p.width; bx += 4) {
            std::uint8_t block[64];
            // Gathers the block row by row. The clamp repeats the last column and row: at bx = 8
            // in a picture ten wide the columns taken are 8, 9, 9, 9. Without it At would run into
            // the next row or past the end.
            for (int i = 0; i < 16; ++i)
                std::memcpy(block + 4 * i, p.At(std::min(bx + i % 4, p.width - 1), std::min(by + i / 4, p.height - 1)), 4);
            std::uint8_t encoded[16];
            // Without the alpha flag stb fills eight bytes, colour only. With it, sixteen: eight
            // of alpha and then eight of colour.
            stb_compress_dxt_block(encoded, block, bc == 1 ? 0 : 1, STB_DXT_NORMAL);
            if (bc == 2) {  // explicit 4-bit alpha, then the colour half of the BC3 block
                // Two texels share a byte, the earlier in the low half: alphas 0xFF and 0x80 give
                // 0x8F. The eight bytes made here take the place of the BC3 alpha half.
                for (int i = 0; i < 16; i += 2)
                    out.push_back(static_cast<std::uint8_t>(block[4 * i + 3] >> 4 | (block[4 * i + 7] & 0xF0)));
                out.insert(out.end(), encoded + 8, encoded + 16);
            } else {
                out.insert(out.end(), encoded, encoded + (bc == 1 ? 8 : 16));
            }
        }
    }
    return out;
}

Bytes DdsHeader(const Picture& top, std::size_t levels, const PixelFormat& pf) {
    Bytes out = {'D', 'D', 'S', ' '};
    // The size of the header without the tag: seven fields here, eleven reserved, 32 bytes of
    // pixel format and five last fields make 124. Adding or dropping a field would shift
    // everything behind it.
    Put32(out, 124);
    Put32(out, 0x1 | 0x2 | 0x4 | 0x1000 | (levels > 1 ? kDdsMipCountFlag : 0));
    // Height comes before width in this header. Only the top level's size is stored; a reader
    // works out the rest by halving.
    Put32(out, static_cast<std::uint32_t>(top.height));
    Put32(out, static_cast<std::uint32_t>(top.width));
    Put32(out, 0);  // pitch or linear size: not read
    Put32(out, 0);  // depth
    Put32(out, static_cast<std::uint32_t>(levels));
    for (int i = 0; i < 11; ++i) Put32(out, 0);
    // The size of the pixel format block, this field included.
    Put32(out, 32);
    Put32(out, pf.flags);
    Put32(out, pf.fourCc);
    Put32(out, pf.bits);
    for (std::uint32_t mask : pf.masks) Put32(out, mask);
    Put32(out, 0x1000 | (levels > 1 ? 0x400008 : 0));  // texture, and mip map, complex
    for (int i = 0; i < 4; ++i) Put32(out, 0);
    return out;
}

Bytes Dds(const std::vector<Picture>& levels, const PixelFormat& pf, const std::function<Bytes(const Picture&)>& encode) {
    // levels must hold at least one picture, the largest first. The levels follow the header with
    // no padding between them, so a reader finds each one only by computing the sizes before it.
    // Nothing here checks that encode writes what pf describes; the caller has to pair them.
    Bytes out = DdsHeader(levels[0], levels.size(), pf);
    for (const Picture& level : levels) {
        const Bytes texels = encode(level);
        out.insert(out.end(), texels.begin(), texels.end());
    }
    return out;
}

Bytes Dx10Dds(const std::vector<Picture>& levels, unsigned format) {
    // The "DX10" code tells a reader that five more fields follow the usual header and that the
    // real format stands there, so no bits or masks are given.
    Bytes out = DdsHeader(levels[0], levels.size(), {kDdsFourCc, FourCc("DX10"), 0, {}});
    Put32(out, format);
    Put32(out, 3);  // 2D
    Put32(out, 0);
    Put32(out, 1);  // one slice
    Put32(out, 0);
    // Block formats go to EncodeBlocks under their BC number, and zero sends any other number to
    // EncodeLevel. A new block format has to be added here, or it would be written as plain RGBA8
    // texels.
    const int bc = format == 71 ? 1 : format == 74 ? 2 : format == 77 ? 3 : 0;
    for (const Picture& level : levels) {
        const Bytes texels = bc ? EncodeBlocks(level, bc) : EncodeLevel(level, format);
        out.insert(out.end(), texels.begin(), texels.end());
    }
    return out;
}

// ---- sounds ----

struct Chunk {
    // Not owned; the chunks built here point at string literals of four characters.
    const char* tag;
    Bytes body;
};

Bytes Riff(const std::vector<Chunk>& chunks, bool bareWaveForm = false) {
    Bytes body = {'W', 'A', 'V', 'E'};
    for (const Chunk& chunk : chunks) {
        PutTag(body, chunk.tag);
        // The size is that of the body alone. The zero after an odd body is left out of it, though
        // it does count in the RIFF size further down.
        Put32(body, static_cast<std::uint32_t>(chunk.body.size()));
        body.insert(body.end(), chunk.body.begin(), chunk.body.end());
        if (chunk.body.size() % 2) body.push_back(0);
    }
    // The bare form starts at the "WAVE" tag, with no outer tag or size before it.
    if (bareWaveForm) return body;
    Bytes out = {'R', 'I', 'F', 'F'};
    // Counts the "WAVE" tag and all chunks with their padding, but not the eight bytes of "RIFF"
    // and this size.
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

constexpr unsigned kPcm = 1, kMsAdpcm = 2, kFloat = 3, kALaw = 6, kMuLaw = 7, kImaAdpcm = 0x11,
                   kExtensible = 0xFFFE;
constexpr std::uint32_t kRate = assetgen::kSampleRate;

Bytes Format(unsigned tag, unsigned channels, unsigned bits, unsigned blockAlign, std::uint32_t byteRate,
             const Bytes& extension = {}) {
    Bytes out;
    Put16(out, tag);
    Put16(out, channels);
    Put32(out, kRate);
    Put32(out, byteRate);
    Put16(out, blockAlign);
    Put16(out, bits);
    // Plain PCM ends after 16 bytes. Other formats carry the size of their extension even when it
    // is empty, so float and the companded formats take 18.
    if (tag != kPcm) {
        Put16(out, static_cast<unsigned>(extension.size()));
        out.insert(out.end(), extension.begin(), extension.end());
    }
    return out;
}

// Counts frames, not single samples: callers pass the length of the sound before Frames multiplies
// it by the channels.
Chunk Fact(std::size_t frames) {
    Chunk chunk{"fact", {}};
    Put32(chunk.body, static_cast<std::uint32_t>(frames));
    return chunk;
}

std::int16_t ToS16(float sample) {
    // The clamp comes before the conversion so that a loud sample stops at the limit instead of
    // wrapping. The scale is the same on both sides: -1 gives -32767.
    return static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f));
}

// Interleaved frames: the sound in the first channel, then each further
// channel a little quieter.
std::vector<float> Frames(const std::vector<float>& sound, unsigned channels) {
    std::vector<float> out;
    // Channel c is scaled by 1 - 0.15 · c, so the second has 0.85 and the sixth 0.25. This makes
    // channels distinguishable, and up to six of them stay above zero.
    for (float s : sound)
        for (unsigned c = 0; c < channels; ++c) out.push_back(s * (1.0f - 0.15f * static_cast<float>(c)));
    return out;
}

Bytes PcmWav(const std::vector<float>& sound, unsigned channels, unsigned bits, bool asFloat) {
    Bytes data;
    for (float s : Frames(sound, channels)) {
        // Held as double because float can't represent 2147483647: it would round up to
        // 2147483648, one more than a 32-bit sample can hold at full scale. Eight-bit samples are
        // unsigned around 128, so -1, 0 and 1 become 1, 128 and 255.
        const double v = std::clamp(s, -1.0f, 1.0f);
        if (asFloat) PutFloat(data, static_cast<float>(v));
        else if (bits == 8) data.push_back(static_cast<std::uint8_t>(std::lround(128 + 127 * v)));
        else if (bits == 16) Put16(data, static_cast<std::uint16_t>(ToS16(s)));
        else if (bits == 24) {
            // The low three bytes of the 32-bit value are its 24-bit two's complement form. 0.5
            // rounds to 4194304, 0x400000, and goes out as 00 00 40.
            const auto i = static_cast<std::int32_t>(std::lround(v * 8388607.0));
            for (int k = 0; k < 3; ++k) data.push_back(static_cast<std::uint8_t>(i >> (8 * k)));
        } else Put32(data, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 2147483647.0))));
    }
    // Bytes in one frame over all channels, 3 for 24-bit mono and 8 for 32-bit stereo. The byte
    // rate follows from it.
    const unsigned blockAlign = channels * bits / 8;
    Bytes format = Format(asFloat ? kFloat : kPcm, channels, bits, blockAlign, kRate * blockAlign);
    std::vector<Chunk> chunks = {{"fmt ", format}};
    if (asFloat) chunks.push_back(Fact(sound.size()));
    chunks.push_back({"data", data});
    return Riff(chunks);
}

// Six channels of 16-bit samples behind the extensible header.
Bytes ExtensibleWav(const std::vector<float>& sound) {
    constexpr unsigned kChannels = 6;
    Bytes extension;
    Put16(extension, 16);          // valid bits
    // One bit for each speaker, six in all, so this mask has to change together with kChannels.
    Put32(extension, 0x3F);        // 5.1
    // A sub-format identifier starts with the ordinary format tag, and the 14 bytes after it are
    // the same for each such tag. The whole extension is 2 + 4 + 2 + 14 = 22 bytes.
    Put16(extension, kPcm);        // the PCM sub-format's identifier
    extension.insert(extension.end(), {0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
    Bytes data;
    for (float s : Frames(sound, kChannels)) Put16(data, static_cast<std::uint16_t>(ToS16(s)));
    return Riff({{"fmt ", Format(kExtensible, kChannels, 16, kChannels * 2, kRate * kChannels * 2, extension)},
                 {"data", data}});
}

// G.711: sign, a three-bit segment and four bits of the segment's mantissa.
std::uint8_t MuLaw(std::int16_t sample) {
    const int sign = sample < 0 ? 0x80 : 0;
    // The bias of 0x84 puts a one at bit 7 or above, so a segment is found even for silence. The
    // cut at 32635 keeps the sum within 32767, the 15 bits that the search below covers.
    int magnitude = std::min(std::abs(static_cast<int>(sample)), 32635) + 0x84;
    int segment = 7;
    // Looks for the highest set bit from bit 14 down, one segment for each step. A sample of 1000
    // becomes 1132, whose top bit is 1024, so the segment is 3; the four bits below are 1, and the
    // inverted byte is 0xCE.
    for (int mask = 0x4000; (magnitude & mask) == 0 && segment > 0; mask >>= 1) --segment;
    return static_cast<std::uint8_t>(~(sign | segment << 4 | ((magnitude >> (segment + 3)) & 0x0F)));
}

std::uint8_t ALaw(std::int16_t sample) {
    const int sign = sample >= 0 ? 0x80 : 0;
    // Leaves a 12-bit magnitude, 0 to 4095. The sample is widened before abs because -32768 has no
    // positive counterpart in 16 bits.
    const int magnitude = std::min(std::abs(static_cast<int>(sample)), 32767) >> 3;
    int segment = 0;
    while (segment < 7 && magnitude >= (32 << segment)) ++segment;
    // Segments 0 and 1 have the same step, so both shift by one. A sample of 1000 has magnitude
    // 125, segment 2 and mantissa 31, of which the low four bits, 15, are kept; the mask drops the
    // leading one.
    const int mantissa = segment == 0 ? magnitude >> 1 : magnitude >> segment;
    // A-law flips every other bit of the finished byte: 1000 gives 0xAF before and 0xFA after.
    return static_cast<std::uint8_t>((sign | segment << 4 | (mantissa & 0x0F)) ^ 0x55);
}

Bytes CompandedWav(const std::vector<float>& sound, unsigned channels, bool aLaw) {
    Bytes data;
    // Each sample takes one byte, so the block size is the number of channels.
    for (float s : Frames(sound, channels)) data.push_back(aLaw ? ALaw(ToS16(s)) : MuLaw(ToS16(s)));
    return Riff({{"fmt ", Format(aLaw ? kALaw : kMuLaw, channels, 8, channels, kRate * channels)},
                 Fact(sound.size()),
                 {"data", data}});
}

// Mono MS ADPCM with the first predictor (the previous sample) in every block.
Bytes MsAdpcmWav(const std::vector<float>& sound) {
    constexpr unsigned kBlockAlign = 64;
    // The block header takes seven bytes and holds two samples itself; the other 57 bytes hold two
    // each, which makes 116.
    constexpr unsigned kSamplesPerBlock = (kBlockAlign - 7) * 2 + 2;
    constexpr int kAdapt[16] = {230, 230, 230, 230, 307, 409, 512, 614, 768, 614, 512, 409, 307, 230, 230, 230};
    constexpr std::int16_t kCoefficients[14] = {256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232};
    std::vector<std::int16_t> pcm;
    for (float s : sound) pcm.push_back(ToS16(s));
    // Fills the last block with silence, as only whole blocks are written: 240 samples become 348
    // in three blocks. The fact chunk below counts the filled length.
    pcm.resize((pcm.size() + kSamplesPerBlock - 1) / kSamplesPerBlock * kSamplesPerBlock);

    Bytes data;
    for (std::size_t start = 0; start < pcm.size(); start += kSamplesPerBlock) {
        int delta = 16;
        // The earlier sample is sample2 and the later sample1. The header stores the later one
        // first, though a decoder plays them in time order.
        int sample2 = pcm[start], sample1 = pcm[start + 1];
        // Index 0 picks the first coefficient pair, 256 and 0, by which the prediction is sample1
        // itself. The loop below relies on this when it subtracts only sample1.
        data.push_back(0);
        Put16(data, static_cast<unsigned>(delta));
        Put16(data, static_cast<std::uint16_t>(sample1));
        Put16(data, static_cast<std::uint16_t>(sample2));
        int pending = -1;
        for (std::size_t i = start + 2; i < start + kSamplesPerBlock; ++i) {
            // The error in units of delta, held to what four signed bits can carry. An error of
            // 100 with delta 16 gives 6, which moves the decoded value by 96; delta then becomes
            // 16 · 512 / 256 = 32.
            const int nibble = std::clamp(static_cast<int>(std::lround(double(pcm[i] - sample1) / delta)), -8, 7);
            // From here on the state follows what a decoder will get, not the input, so rounding
            // errors are corrected by the next samples instead of adding up.
            const int decoded = std::clamp(sample1 + nibble * delta, -32768, 32767);
            sample2 = sample1;
            sample1 = decoded;
            // Adapts only after the sample has been decoded with the old delta, in the decoder's
            // order. The mask turns a negative nibble into its table index: -1 reads entry 15.
            delta = std::max(16, delta * kAdapt[nibble & 0x0F] / 256);
            // The first of two samples goes into the high half of the byte. A block has 114
            // nibbles, an even number, so none is left waiting at its end.
            if (pending < 0) {
                pending = nibble & 0x0F;
            } else {
                data.push_back(static_cast<std::uint8_t>(pending << 4 | (nibble & 0x0F)));
                pending = -1;
            }
        }
    }
    Bytes extension;
    Put16(extension, kSamplesPerBlock);
    // The number of coefficient pairs that follow, which has to match the 14 values of the table.
    Put16(extension, 7);
    for (std::int16_t c : kCoefficients) Put16(extension, static_cast<std::uint16_t>(c));
    return Riff({{"fmt ", Format(kMsAdpcm, 1, 4, kBlockAlign, kRate * kBlockAlign / kSamplesPerBlock, extension)},
                 Fact(pcm.size()),
                 {"data", data}});
}

// Mono IMA ADPCM: each block a sample and a step index, then two samples a byte.
Bytes ImaAdpcmWav(const std::vector<float>& sound) {
    constexpr unsigned kBlockAlign = 68;
    // Four header bytes hold one sample and the remaining 64 bytes two each, 129 in all. The 240
    // samples of the shot are filled up to 258, two blocks.
    constexpr unsigned kSamplesPerBlock = (kBlockAlign - 4) * 2 + 1;
    constexpr int kIndexStep[16] = {-1, -1, -1, -1, 2, 4, 6, 8, -1, -1, -1, -1, 2, 4, 6, 8};
    constexpr int kSteps[89] = {
        7,     8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,    28,
        31,    34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,   118,
        130,   143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,   494,
        544,   598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878,  2066,
        2272,  2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845,  8630,
        9493,  10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
    std::vector<std::int16_t> pcm;
    for (float s : sound) pcm.push_back(ToS16(s));
    pcm.resize((pcm.size() + kSamplesPerBlock - 1) / kSamplesPerBlock * kSamplesPerBlock);

    Bytes data;
    for (std::size_t start = 0; start < pcm.size(); start += kSamplesPerBlock) {
        int predictor = pcm[start];
        // Each block starts again from the smallest step, 7, and from an exact sample, so it can
        // be decoded without the one before.
        int index = 0;
        Put16(data, static_cast<std::uint16_t>(pcm[start]));
        data.push_back(static_cast<std::uint8_t>(index));
        data.push_back(0);
        // 128 samples are left after the header's, an even number, so i + half stays inside the
        // block.
        for (std::size_t i = start + 1; i < start + kSamplesPerBlock; i += 2) {
            std::uint8_t packed = 0;
            for (int half = 0; half < 2; ++half) {
                const int step = kSteps[index];
                int difference = pcm[i + half] - predictor;
                int nibble = difference < 0 ? 8 : 0;
                difference = std::abs(difference);
                // The eighth of a step that a decoder adds to each change. It has to be rounded in
                // the same way here for both to stay in step.
                int change = step >> 3;
                // Tries the step, its half and its quarter in turn. With step 7 and a difference
                // of 10, the 7 and the 3 fit and the 1 doesn't: the nibble is 6, the change 10,
                // and the index rises by 6 to step 13.
                for (int bit = 4, part = step; bit > 0; bit >>= 1, part >>= 1) {
                    if (difference >= part) {
                        nibble |= bit;
                        difference -= part;
                        change += part;
                    }
                }
                predictor = std::clamp(predictor + ((nibble & 8) ? -change : change), -32768, 32767);
                index = std::clamp(index + kIndexStep[nibble], 0, 88);
                // The earlier sample goes into the low half of the byte, the other way round from
                // MS ADPCM.
                packed |= static_cast<std::uint8_t>(nibble << (4 * half));
            }
            data.push_back(packed);
        }
    }
    Bytes extension;
    Put16(extension, kSamplesPerBlock);
    return Riff({{"fmt ", Format(kImaAdpcm, 1, 4, kBlockAlign, kRate * kBlockAlign / kSamplesPerBlock, extension)},
                 Fact(pcm.size()),
                 {"data", data}});
}

// 16-bit mono behind a list chunk of odd length, in a bare WAVE form or a RIFF file.
Bytes WavWithList(const std::vector<float>& sound, bool bareWaveForm) {
    Bytes format = Format(kPcm, 1, 16, 2, kRate * 2);
    Bytes list = {'I', 'N', 'F', 'O', 'I', 'N', 'A', 'M'};
    // The five bytes are "Shot" and its zero. No padding is added inside the list, so its body is
    // 4 + 4 + 4 + 5 = 17 bytes and Riff has to write the padding byte before "data".
    Put32(list, 5);
    list.insert(list.end(), {'S', 'h', 'o', 't', 0});
    Bytes data;
    for (float s : sound) Put16(data, static_cast<std::uint16_t>(ToS16(s)));
    return Riff({{"fmt ", format}, {"LIST", list}, {"data", data}}, bareWaveForm);
}

struct Seed {
    const char* name;
    Bytes bytes;
};

bool WriteSeeds(const std::filesystem::path& folder, const std::vector<Seed>& seeds) {
    std::error_code error;
    // The error code form doesn't throw, and a folder that already exists is no error, so the tool
    // can be run again over its own output.
    std::filesystem::create_directories(folder, error);
    bool ok = !error;
    // The write stands before ok, so one failed file doesn't keep the others from being tried.
    for (const Seed& seed : seeds) ok = WriteFile(folder / seed.name, seed.bytes) && ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seed_writer CORPUS_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    // This list and the sounds below stay alive to the end of main, because the pointers and the
    // iterator found in them are used further down.
    const assetgen::TextureList textures = assetgen::AllTextures();
    const assetgen::TextureAsset* smokeAsset = FindTexture(textures, "Data/Texture/Particle/Smoke.png");
    const assetgen::TextureAsset* bulletAsset = FindTexture(textures, "Data/Texture/Weapon/bullet/bullet.png");
    const assetgen::SoundList sounds = assetgen::AllSounds();
    const auto fire = std::find_if(sounds.begin(), sounds.end(),
                                   [](const assetgen::SoundAsset& s) { return s.path == "Data/Sound/Weapon/Fire.wav"; });
    // Stops before anything is written. Exit code 1 stands for missing art or a failed write, 2
    // for wrong arguments.
    if (smokeAsset == nullptr || bulletAsset == nullptr || fire == sounds.end()) {
        std::fprintf(stderr, "fuzz_seed_writer: the generator no longer has the seed's art\n");
        return 1;
    }

    // A square picture of 16 × 16 and an odd one of 10 × 5 (edge blocks, uneven levels).
    const assetgen::Image smokeArt = smokeAsset->make();
    const assetgen::Image bulletArt = bulletAsset->make();
    const Picture smoke = ToPicture(smokeArt);
    const Picture bullet = ToPicture(bulletArt.ResizeArea(10, 5));
    const std::vector<Picture> smokeChain = MipChain(smokeArt, 16, 16);
    const std::vector<Picture> bulletChain = MipChain(bulletArt, 10, 5);
    const std::vector<Picture> smokeOnly = {smoke};
    const std::vector<Picture> bulletOnly = {bullet};

    const std::vector<Seed> pictures = {
        {"smoke.png", Png(smoke, 4)},
        {"bullet_rgb.png", Png(bullet, 3)},
        {"bullet_grey_alpha.png", Png(bullet, 2)},
        {"smoke_grey.png", Png(smoke, 1)},
        {"smoke.jpg", Jpeg(smoke, 3)},
        {"bullet_grey.jpg", Jpeg(bullet, 1)},
        {"smoke_exif.jpg", WithExifHoldingTableBytes(Jpeg(smoke, 3))},
        {"smoke_empty_first_idat.png", WithEmptyFirstPngData(Png(smoke, 4))},
        {"smoke.bmp", Bmp(smoke, 4)},
        {"bullet.bmp", Bmp(bullet, 3)},
        {"smoke_rle.tga", Tga(smoke, 4, true)},
        {"bullet.tga", Tga(bullet, 3, false)},
        {"smoke.hdr", Hdr(smoke)},
        {"smoke.gif", Gif(smoke)},
    };

    const auto legacy = [](std::uint32_t flags, std::uint32_t bits, std::array<std::uint32_t, 4> masks) {
        return PixelFormat{flags, 0, bits, masks};
    };
    // The code is either four characters from FourCc or a plain number: 113, 114 and 116 are the
    // old Direct3D numbers of the float formats that are encoded below as 10, 41 and 2.
    const auto fourCc = [](std::uint32_t code) { return PixelFormat{kDdsFourCc, code, 0, {}}; };
    // This and the next helper return a function that holds its own copy of the number, so it can
    // be passed to Dds after the helper has returned.
    const auto blocks = [](int bc) { return [bc](const Picture& p) { return EncodeBlocks(p, bc); }; };
    const auto texels = [](unsigned format) { return [format](const Picture& p) { return EncodeLevel(p, format); }; };
    // Each entry names its layout twice, once for the header and once for the encoder, and the two
    // must agree. A red mask of 0xFF means that red is the first byte, as format 28 writes it;
    // 0xFF0000 puts it third, as 87 and 88 do.
    const std::vector<Seed> dds = {
        {"rgba8_mips_dx10.dds", Dx10Dds(smokeChain, 28)},
        {"rgba8_srgb_dx10.dds", Dx10Dds(bulletOnly, 29)},
        {"bc1_mips_dx10.dds", Dx10Dds(bulletChain, 71)},
        {"bc3_dx10.dds", Dx10Dds(smokeOnly, 77)},
        {"rgba32f_dx10.dds", Dx10Dds(bulletOnly, 2)},
        {"rgb32f_dx10.dds", Dx10Dds(bulletOnly, 6)},
        {"r16_mips_dx10.dds", Dx10Dds(bulletChain, 56)},
        {"dxt1_mips.dds", Dds(smokeChain, fourCc(FourCc("DXT1")), blocks(1))},
        {"dxt3.dds", Dds(bulletOnly, fourCc(FourCc("DXT3")), blocks(2))},
        {"dxt5_mips.dds", Dds(bulletChain, fourCc(FourCc("DXT5")), blocks(3))},
        {"rgba16f.dds", Dds(bulletOnly, fourCc(113), texels(10))},
        {"r32f.dds", Dds(bulletOnly, fourCc(114), texels(41))},
        {"rgba32f.dds", Dds(bulletOnly, fourCc(116), texels(2))},
        {"rgba8.dds", Dds(bulletOnly, legacy(kDdsRgb | kDdsAlphaPixels, 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000u}),
                          texels(28))},
        {"bgra8_mips.dds",
         Dds(bulletChain, legacy(kDdsRgb | kDdsAlphaPixels, 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}), texels(87))},
        {"bgrx8.dds", Dds(smokeOnly, legacy(kDdsRgb, 32, {0xFF0000, 0xFF00, 0xFF, 0}), texels(88))},
        {"luminance8.dds", Dds(bulletOnly, legacy(kDdsLuminance, 8, {0xFF, 0, 0, 0}), texels(61))},
    };

    // The first 240 samples of the generator's shot, a little over 5 ms.
    std::vector<float> shot = fire->make();
    // The smaller of the two lengths, so a shorter sound keeps its own length instead of being
    // filled with silence.
    shot.resize(std::min<std::size_t>(shot.size(), 240));
    const std::vector<Seed> wavs = {
        {"pcm8_stereo.wav", PcmWav(shot, 2, 8, false)},
        {"pcm16_stereo.wav", PcmWav(shot, 2, 16, false)},
        {"pcm24_mono.wav", PcmWav(shot, 1, 24, false)},
        {"pcm32_stereo.wav", PcmWav(shot, 2, 32, false)},
        {"float32_mono.wav", PcmWav(shot, 1, 32, true)},
        {"pcm16_six_channels.wav", ExtensibleWav(shot)},
        {"alaw_mono.wav", CompandedWav(shot, 1, true)},
        {"mulaw_stereo.wav", CompandedWav(shot, 2, false)},
        {"ms_adpcm_mono.wav", MsAdpcmWav(shot)},
        {"ima_adpcm_mono.wav", ImaAdpcmWav(shot)},
        {"list_chunk.wav", WavWithList(shot, false)},
        {"bare_wave_form.wav", WavWithList(shot, true)},
    };

    // Stops at the first group that fails, unlike the files within a group. The write after this
    // one needs the wav folder, which WriteSeeds makes, so it has to come later.
    bool ok = WriteSeeds(root / "image", pictures) && WriteSeeds(root / "dds", dds) && WriteSeeds(root / "wav", wavs);
    // The layout the generator itself writes for every sound of the game.
    ok = assetgen::WriteWav((root / "wav" / "pcm16_mono.wav").string(), shot) && ok;
    return ok ? 0 : 1;
}
