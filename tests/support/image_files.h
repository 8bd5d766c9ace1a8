// Writes small image files for loader tests, in a fresh temporary folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// RGBA8 pixels, rows from the top.
struct TestPicture {
    unsigned width = 0;
    unsigned height = 0;
    std::vector<std::uint8_t> rgba;
};
TestPicture SolidPicture(unsigned width, unsigned height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                         std::uint8_t a);

// PNG with stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> EncodePng(const TestPicture& picture);
// DDS of R8G8B8A8 levels (DX10 header), each level a picture.
std::vector<std::uint8_t> EncodeDds(const std::vector<TestPicture>& levels);
// Uncompressed 32-bit TGA, rows from the top.
std::vector<std::uint8_t> EncodeTga(const TestPicture& picture);
// Radiance HDR of one colour (flat RGBE scan lines).
std::vector<std::uint8_t> EncodeHdr(unsigned width, unsigned height, float r, float g, float b);

// A temporary folder that is removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& Path() const { return path; }
    // Writes the bytes to a file of the folder and returns its path.
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;

private:
    std::filesystem::path path;
};
