// Small WAV files written by the tests themselves, into a temporary folder
// that lives as long as the fixture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

enum class WavSampleFormat { kU8, kS16, kF32 };

struct Tone {
    double frequency = 440.0;
    double seconds = 1.0;
    int rate = 22050;
    int channels = 1;
    WavSampleFormat format = WavSampleFormat::kS16;
    double amplitude = 0.5;
};

// The bytes of a complete WAV file holding a sine tone.
std::vector<std::uint8_t> ToneWav(const Tone& tone);

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    // Writes the bytes under the folder and returns the file's full path.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

private:
    std::filesystem::path path;
};

}  // namespace test_support
