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
// Baseline greyscale JPEG that keeps of each 8 × 8 block only its mean (of
// its texels' red), sides a multiple of 8: lossy, so what a decoder makes of
// it is the reference.
std::vector<std::uint8_t> EncodeGreyJpeg(const TestPicture& picture);
// Pictures a player may make with other tools, from ours: the PNG with an
// empty IDAT chunk after IHDR, before its data; the JPEG with an APP1 Exif
// segment after its start of image whose data holds the bytes of a Huffman
// table segment, FF C4 00 20, and 40 bytes that as its counts add up to more
// codes than a table holds.
std::vector<std::uint8_t> WithEmptyFirstPngData(std::vector<std::uint8_t> png);
std::vector<std::uint8_t> WithExifHoldingTableBytes(std::vector<std::uint8_t> jpeg);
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
