/*
 * Reads and writes the two asset file formats: PNG through the stb libraries and 16-bit WAV by
 * hand. The writers create the parent folder first and report failure as false, while the readers
 * report it through what they return, an untouched Rgba8 or a WavData whose ok was not set. The
 * WAV helpers build and split numbers by shifting, so the byte order does not depend on the
 * machine.
 */
#include "tools/assetgen/file_io.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace assetgen {
namespace {

bool MakeParent(const std::string& path) {
    // With an error_code a failure is returned instead of thrown; a folder that already exists is
    // not an error.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return !ec;
}

void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// The top byte is widened to unsigned before the shift, since 128 or more shifted by 24 does not
// fit a signed int.
uint32_t GetU32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool WritePng(const std::string& path, const Image& img) {
    if (!MakeParent(path)) return false;
    const std::vector<uint8_t> rgba = img.ToRgba8();
    return stbi_write_png(path.c_str(), img.Width(), img.Height(), 4, rgba.data(), img.Width() * 4) != 0;
}

Rgba8 ReadPng(const std::string& path) {
    Rgba8 out;
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count
    // and is not used.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return out;
    out.width = w;
    out.height = h;
    // The texels are copied because the buffer belongs to stb and is freed on the next line.
    // Widening w first keeps the product out of int arithmetic.
    out.texels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return out;
}

bool WriteWav(const std::string& path, const std::vector<float>& samples) {
    if (!MakeParent(path)) return false;
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    PutU32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, 1);  // PCM
    PutU16(out, 1);  // mono
    PutU32(out, kSampleRate);
    PutU32(out, kSampleRate * 2);  // bytes per second
    PutU16(out, 2);                // block align
    PutU16(out, 16);               // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    for (float s : samples) {
        // Clamped before scaling: 1.5 would become 49151, beyond the 16-bit maximum of 32767.
        const float c = std::fmax(-1.0f, std::fmin(1.0f, s));
        PutU16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(c * 32767.0f))));
    }
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(f);
}

WavData ReadWav(const std::string& path) {
    WavData w;
    std::ifstream f(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The length test comes first so that the comparisons stay inside the buffer.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return w;
    bool haveFormat = false, haveData = false;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const uint8_t* chunk = bytes.data() + pos;
        const uint32_t size = GetU32(chunk + 4);
        // A chunk that claims more bytes than remain ends the read with ok not set, even if
        // samples were already stored.
        if (pos + 8 + size > bytes.size()) return w;
        const uint8_t* body = chunk + 8;
        // Only the first 16 bytes are used, so longer fmt chunks are accepted; a shorter one is
        // skipped like an unknown chunk.
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            w.format = GetU16(body);
            w.channels = GetU16(body + 2);
            w.sampleRate = static_cast<int>(GetU32(body + 4));
            w.bitsPerSample = GetU16(body + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The sample width is known only from fmt, so a data chunk ahead of it is refused. The
            // format tag and channel count are not checked here but left to the caller, and
            // samples of several channels stay interleaved.
            if (!haveFormat || w.bitsPerSample != 16) return w;
            w.samples.resize(size / 2);
            for (size_t i = 0; i < w.samples.size(); ++i) w.samples[i] = static_cast<int16_t>(GetU16(body + 2 * i));
            haveData = true;
        }
        // RIFF chunks are padded to an even length that size does not include: a chunk of 5 bytes
        // advances pos by 14.
        pos += 8 + size + (size & 1);
    }
    w.ok = haveFormat && haveData;
    return w;
}

}  // namespace assetgen
