/*
 * Builds PNG, JPEG, DDS, TGA and Radiance HDR files byte by byte in memory, and writes such bytes
 * into a temporary folder that is deleted with its object. Pictures hold four bytes a pixel, row
 * after row from the top without padding. The PNG and JPEG encoders share small chunk and segment
 * writers with two functions that insert an extra piece into a finished file; those rely on the
 * exact layout the encoders produce.
 */
#include "tests/support/image_files.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace {

void Put32Big(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Put32Little(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void Put16Little(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The reflected CRC-32 that PNG uses, one bit at a time. The term 0u - (crc & 1u) is all ones when
// the low bit is set and zero otherwise, so the polynomial is applied without a branch.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// The length counts the data alone, while the checksum covers type and data, which is why start is
// taken after the length is written. An empty chunk still has a checksum over its four type bytes.
void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    Put32Big(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    Put32Big(out, Crc32(out.data() + start, out.size() - start));
}

void Put16Big(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// The length field counts its own two bytes but not the marker, so a table of 65 bytes is
// announced as 67. Data can be at most 65533 bytes.
void PutSegment(std::vector<std::uint8_t>& out, std::uint8_t marker, const std::vector<std::uint8_t>& data) {
    out.insert(out.end(), {0xFF, marker});
    Put16Big(out, static_cast<unsigned>(data.size() + 2));
    out.insert(out.end(), data.begin(), data.end());
}

// The coded data of a scan, most significant bit first, an FF byte stuffed
// with a 00 and the last byte filled with ones.
class JpegBits {
public:
    // Takes the low count bits of the value, highest first: Put(5, 4) appends 0, 1, 0, 1.
    void Put(unsigned bits, int count) {
        for (int i = count - 1; i >= 0; --i) {
            byte = static_cast<std::uint8_t>(byte << 1 | (bits >> i & 1));
            if (++filled == 8) Flush();
        }
    }
    // Flush sets filled back to 0, which ends the padding; a scan that already ends on a whole
    // byte gets none. The bytes are moved out, so the object is spent afterwards.
    std::vector<std::uint8_t> Finish() {
        while (filled != 0) Put(1, 1);
        return std::move(bytes);
    }

private:
    void Flush() {
        bytes.push_back(byte);
        // Without the zero a decoder would read the FF as the start of a marker.
        if (byte == 0xFF) bytes.push_back(0);
        byte = 0;
        filled = 0;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t byte = 0;
    int filled = 0;
};

}  // namespace

TestPicture SolidPicture(unsigned width, unsigned height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                         std::uint8_t a) {
    TestPicture picture{width, height, {}};
    for (unsigned i = 0; i < width * height; ++i) picture.rgba.insert(picture.rgba.end(), {r, g, b, a});
    return picture;
}

std::vector<std::uint8_t> EncodePng(const TestPicture& picture) {
    std::vector<std::uint8_t> raw;  // filter byte 0, then the row
    for (unsigned y = 0; y < picture.height; ++y) {
        raw.push_back(0);
        const auto* row = picture.rgba.data() + std::size_t{y} * picture.width * 4;
        raw.insert(raw.end(), row, row + picture.width * 4);
    }
    std::vector<std::uint8_t> z = {0x78, 0x01};
    std::size_t at = 0;
    // The data goes into stored, uncompressed deflate blocks, whose 16-bit length limits each to
    // 65535 bytes: 70000 bytes become blocks of 65535 and 4465. The first byte is 1 on the last
    // block only, and the loop runs once even for an empty picture, so that a last block exists.
    do {
        const std::size_t n = std::min<std::size_t>(raw.size() - at, 65535);
        z.push_back(at + n == raw.size() ? 1 : 0);
        Put16Little(z, static_cast<unsigned>(n));
        // A stored block repeats its length as the one's complement, which decoders check.
        Put16Little(z, static_cast<unsigned>(~n & 0xFFFF));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    // Adler-32 over the uncompressed bytes, the checksum that ends a zlib stream. Unlike the block
    // lengths it is stored big-endian.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    Put32Big(z, (b << 16) | a);

    std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    Put32Big(header, picture.width);
    Put32Big(header, picture.height);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    return png;
}

// Codes each 8 × 8 block as its mean red value alone, so only flat grey blocks keep their pixels.
// Width and height must be multiples of 8, because a block reads all of its 64 pixels from the
// picture.
std::vector<std::uint8_t> EncodeGreyJpeg(const TestPicture& picture) {
    std::vector<std::uint8_t> jpeg = {0xFF, 0xD8};
    std::vector<std::uint8_t> quantisation(65, 1);  // table 0: every step 1
    quantisation[0] = 0;
    PutSegment(jpeg, 0xDB, quantisation);
    std::vector<std::uint8_t> frame = {8};  // bits a sample
    Put16Big(frame, picture.height);
    Put16Big(frame, picture.width);
    frame.insert(frame.end(), {1, 1, 0x11, 0});  // one component, no subsampling, table 0
    PutSegment(jpeg, 0xC0, frame);
    // DC table 0: the sizes 0 to 11 each coded in four bits as itself; AC
    // table 0: only the end of block, coded as one 0 bit.
    std::vector<std::uint8_t> tables = {0x00, 0, 0, 0, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (std::uint8_t size = 0; size < 12; ++size) tables.push_back(size);
    tables.insert(tables.end(), {0x10, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x00});
    PutSegment(jpeg, 0xC4, tables);
    PutSegment(jpeg, 0xDA, {1, 1, 0x00, 0, 63, 0});

    JpegBits bits;
    int previous = 0;
    for (unsigned top = 0; top < picture.height; top += 8) {
        for (unsigned left = 0; left < picture.width; left += 8) {
            int sum = 0;
            for (unsigned y = top; y < top + 8; ++y)
                for (unsigned x = left; x < left + 8; ++x)
                    sum += picture.rgba[(std::size_t{y} * picture.width + x) * 4];
            // Adding 32 rounds the mean to the nearest integer: 64 pixels of 200 sum to 12800,
            // giving 200 and a term of 576. Terms run from -1024 to 1016, so differences stay
            // within 2040 and fit the largest size in the table, 11.
            const int dc = (sum + 32) / 64 * 8 - 1024;  // 8 × (mean − 128), the DCT's DC term of a flat block
            // Each block stores only its change from the one before. The first is measured against
            // 0, so 576 is written whole, with size 10.
            const int difference = dc - previous;
            previous = dc;
            int size = 0;
            while ((std::abs(difference) >> size) != 0) ++size;
            bits.Put(static_cast<unsigned>(size), 4);
            // A negative difference as its size's bits of difference − 1.
            const int written = difference < 0 ? difference + (1 << size) - 1 : difference;
            // A difference of 5 has size 3 and is written 101; -5 becomes -5 + 8 - 1 = 2, written
            // 010. The leading bit thus tells the sign. Size 0 means no change and has no further
            // bits.
            if (size > 0) bits.Put(static_cast<unsigned>(written), size);
            bits.Put(0, 1);  // end of block
        }
    }
    const std::vector<std::uint8_t> coded = bits.Finish();
    jpeg.insert(jpeg.end(), coded.begin(), coded.end());
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

std::vector<std::uint8_t> WithEmptyFirstPngData(std::vector<std::uint8_t> png) {
    std::vector<std::uint8_t> chunk;
    PutChunk(chunk, "IDAT", {});
    // IHDR takes 25 bytes: 4 of length, 4 of type, 13 of data and 4 of checksum. Decoders join
    // consecutive IDAT chunks, so the empty one leaves the picture unchanged.
    png.insert(png.begin() + 8 + 25, chunk.begin(), chunk.end());  // past the signature and IHDR
    return png;
}

// The payload contains FF C4 and a length, which looks like a Huffman table to code that searches
// for markers byte by byte. Code that skips whole segments by their length passes over it.
std::vector<std::uint8_t> WithExifHoldingTableBytes(std::vector<std::uint8_t> jpeg) {
    const std::uint8_t head[] = {'E', 'x', 'i', 'f', 0, 0, 0xFF, 0xC4, 0x00, 0x20};
    std::vector<std::uint8_t> exif(sizeof head + 40, 0x11);  // as counts: 16 × 17 codes
    std::copy(std::begin(head), std::end(head), exif.begin());
    std::vector<std::uint8_t> segment;
    PutSegment(segment, 0xE1, exif);
    jpeg.insert(jpeg.begin() + 2, segment.begin(), segment.end());  // past the start of image
    return jpeg;
}

// Needs at least one level, the largest first, since the header takes its size from levels[0]. The
// pixels of the levels follow one another without gaps.
std::vector<std::uint8_t> EncodeDds(const std::vector<TestPicture>& levels) {
    std::vector<std::uint8_t> dds = {'D', 'D', 'S', ' '};
    std::array<std::uint32_t, 31> header{};
    header[0] = 124;
    header[1] = 0x1 | 0x2 | 0x4 | 0x1000 | 0x20000;  // caps, height, width, pixel format, mip count
    header[2] = levels[0].height;
    header[3] = levels[0].width;
    header[6] = static_cast<std::uint32_t>(levels.size());
    header[18] = 32;         // pixel format size
    header[19] = 0x4;        // four-cc
    // Written little-endian, this gives the characters in reading order. It announces the five
    // extra words that follow the 124-byte header.
    header[20] = 0x30315844; // "DX10"
    header[26] = 0x1000 | 0x400000 | 0x8;  // texture, mip map, complex
    for (std::uint32_t v : header) Put32Little(dds, v);
    Put32Little(dds, 28);  // R8G8B8A8_UNORM
    Put32Little(dds, 3);   // 2D
    Put32Little(dds, 0);
    Put32Little(dds, 1);
    Put32Little(dds, 0);
    for (const TestPicture& level : levels) dds.insert(dds.end(), level.rgba.begin(), level.rgba.end());
    return dds;
}

std::vector<std::uint8_t> EncodeTga(const TestPicture& picture) {
    std::vector<std::uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16Little(tga, picture.width);
    Put16Little(tga, picture.height);
    tga.push_back(32);
    tga.push_back(0x28);  // top-left origin, 8 alpha bits
    // TGA stores blue first, so red and blue change places.
    for (std::size_t i = 0; i < picture.rgba.size(); i += 4)
        tga.insert(tga.end(), {picture.rgba[i + 2], picture.rgba[i + 1], picture.rgba[i], picture.rgba[i + 3]});
    return tga;
}

// Radiance pixels are three mantissa bytes with one shared exponent, taken from the largest
// channel, which must be above zero as it is the divisor. For 1, 0.5 and 0.25, frexp gives 0.5 and
// exponent 1, so scale is 128 and the bytes are 128, 64, 32 and 129.
std::vector<std::uint8_t> EncodeHdr(unsigned width, unsigned height, float r, float g, float b) {
    const std::string head = "#?RADIANCE\nFORMAT=32-bit_rle_rgbe\n\n-Y " + std::to_string(height) + " +X " +
                             std::to_string(width) + "\n";
    std::vector<std::uint8_t> hdr(head.begin(), head.end());
    const float largest = std::max({r, g, b});
    int exponent = 0;
    const float scale = std::frexp(largest, &exponent) * 256.0f / largest;
    for (unsigned i = 0; i < width * height; ++i)
        hdr.insert(hdr.end(), {static_cast<std::uint8_t>(r * scale), static_cast<std::uint8_t>(g * scale),
                               static_cast<std::uint8_t>(b * scale), static_cast<std::uint8_t>(exponent + 128)});
    return hdr;
}

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorvant-test-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own buffer. On failure
    // path stays empty and the destructor removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;
    // The error-code form reports a failed removal without throwing out of the destructor.
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::filesystem::path file = path / name;
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The stream closes as the function returns, so the caller can open the file at once.
    return file.string();
}
