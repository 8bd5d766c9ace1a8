#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/assetgen/image.h"

// Reading and writing the two file formats of the Data tree.
namespace assetgen {

// Writes an 8-bit RGBA PNG. Creates the parent folders. False on failure.
bool WritePng(const std::string& path, const Image& img);

struct Rgba8 {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> texels;  // straight RGBA, row 0 first

    const uint8_t* At(int x, int y) const { return &texels[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Decodes a PNG as RGBA; width 0 on failure.
Rgba8 ReadPng(const std::string& path);

constexpr int kSampleRate = 44100;

// Writes a RIFF WAVE file: PCM, 16 bits, mono, 44.1 kHz. Samples are -1..1 and are clipped.
bool WriteWav(const std::string& path, const std::vector<float>& samples);

struct WavData {
    int format = 0;         // 1 = PCM
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<int16_t> samples;  // the data chunk (16-bit files only)
    bool ok = false;
};

// Parses a RIFF WAVE file chunk by chunk.
WavData ReadWav(const std::string& path);

}  // namespace assetgen
