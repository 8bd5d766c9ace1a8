#include "platform/gpu/stb_input_checks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

namespace gpu {

namespace {

// Reads the bytes of a file as stb does: zeros past the end.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size, std::size_t position = 0)
        : data(data), size(size), position(position) {}

    std::uint8_t Next() { return position < size ? data[position++] : 0; }
    std::uint8_t At(std::size_t offset) const { return position + offset < size ? data[position + offset] : 0; }
    void Skip(std::size_t count) { position += count; }
    bool AtEnd() const { return position >= size; }
    std::size_t Left() const { return AtEnd() ? 0 : size - position; }

private:
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
};

std::uint32_t ReadBigEndian32(ByteReader& in) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value = value << 8 | in.Next();
    return value;
}

std::size_t ReadLittleEndian16(ByteReader& in) {
    const std::size_t low = in.Next();
    return low | std::size_t{in.Next()} << 8;
}

// One line of an HDR header as stb reads it: up to a line feed or the end,
// at most 1023 characters kept, the character read at the end not kept, and
// taken as text up to its first zero byte.
std::string HdrHeaderLine(ByteReader& in) {
    std::string line;
    char c = static_cast<char>(in.Next());
    while (!in.AtEnd() && c != '\n') {
        line.push_back(c);
        if (line.size() == 1023) {
            while (!in.AtEnd() && in.Next() != '\n') {
            }
            break;
        }
        c = static_cast<char>(in.Next());
    }
    return line.c_str();
}

// The width of an HDR header's size line "-Y height +X width", as stb parses
// it (into an int); 0 when stb would refuse the line.
int HdrWidth(const std::string& line, int* height) {
    if (line.compare(0, 3, "-Y ") != 0) return 0;
    const char* text = line.c_str() + 3;
    char* end = nullptr;
    *height = static_cast<int>(std::strtol(text, &end, 10));
    while (*end == ' ') ++end;
    if (std::strncmp(end, "+X ", 3) != 0) return 0;
    return static_cast<int>(std::strtol(end + 3, nullptr, 10));
}

}  // namespace

bool JpegHuffmanCountsFit(const std::uint8_t* data, std::size_t size) {
    // Any FF C4 may be where stb looks for a marker: the check does not try to
    // know which ones it will reach.
    for (std::size_t marker = 0; marker + 1 < size; ++marker) {
        if (data[marker] != 0xFF || data[marker + 1] != 0xC4) continue;
        ByteReader in(data, size, marker + 2);
        const int high = in.Next();
        int left = (high << 8 | in.Next()) - 2;
        while (left > 0 && !in.AtEnd()) {
            int codes = 0;
            for (std::size_t length = 1; length <= 16; ++length) codes += in.At(length);
            if (codes > 256) return false;
            in.Skip(17 + static_cast<std::size_t>(codes));
            left -= 17 + codes;
        }
    }
    return true;
}

bool JpegScanTablesDefined(const std::uint8_t* data, std::size_t size) {
    bool defined[2][4] = {};  // DC, AC
    bool progressive = false;
    std::size_t at = 2;  // past the start of image
    while (at + 4 <= size) {
        if (data[at] != 0xFF || data[at + 1] == 0xFF) {
            ++at;
            continue;
        }
        const std::uint8_t marker = data[at + 1];
        if (marker == 0xD9) return true;  // end of image
        if (marker == 0x01 || marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const std::size_t length = std::size_t{data[at + 2]} << 8 | data[at + 3];
        ByteReader in(data, std::min(size, at + 2 + length), at + 4);
        if (marker == 0xC2) progressive = true;
        if (marker == 0xC4) {
            while (!in.AtEnd()) {
                const std::uint8_t q = in.Next();
                if ((q >> 4) > 1 || (q & 15) > 3) return true;  // stb refuses the table
                defined[q >> 4][q & 15] = true;
                std::size_t codes = 0;
                for (int i = 0; i < 16; ++i) codes += in.Next();
                in.Skip(codes);
            }
        }
        if (marker == 0xDA) {
            const int components = in.Next();
            std::uint8_t tables[4] = {};
            for (int i = 0; i < components && i < 4; ++i) {
                in.Next();  // the component
                tables[i] = in.Next();
            }
            const std::uint8_t first = in.Next();
            in.Next();  // the last coefficient
            const std::uint8_t approximation = in.Next();
            for (int i = 0; i < components && i < 4; ++i) {
                const int dc = tables[i] >> 4, ac = tables[i] & 15;
                if (dc > 3 || ac > 3) return true;  // stb refuses the scan
                // A progressive scan decodes DC or AC, a DC refinement neither.
                const bool usesDc = !progressive || (first == 0 && (approximation >> 4) == 0);
                const bool usesAc = !progressive || first != 0;
                if ((usesDc && !defined[0][dc]) || (usesAc && !defined[1][ac])) return false;
            }
            // The coded data runs to the next marker that is not a restart.
            at += 2 + length;
            while (at + 1 < size &&
                   !(data[at] == 0xFF && data[at + 1] != 0 && data[at + 1] != 0xFF &&
                     (data[at + 1] < 0xD0 || data[at + 1] > 0xD7)))
                ++at;
            continue;
        }
        at += 2 + length;
    }
    return true;
}

bool PngChunksFit(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size, 8);
    bool dataSeen = false;
    while (in.Left() >= 8) {
        const std::uint32_t length = ReadBigEndian32(in);
        char type[4];
        for (char& c : type) c = static_cast<char>(in.Next());
        if (length > in.Left()) return false;
        if (std::memcmp(type, "IEND", 4) == 0) return true;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            if (length == 0 && !dataSeen) return false;
            dataSeen = true;
        }
        in.Skip(std::size_t{length} + 4);  // and the checksum
    }
    return true;  // stb finds no IEND and gives up by itself
}

bool HdrRunsAdvance(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    HdrHeaderLine(in);  // the signature
    while (!HdrHeaderLine(in).empty()) {
    }
    int height = 0;
    const int width = HdrWidth(HdrHeaderLine(in), &height);
    // Other widths are stored flat, and stb reads them without runs.
    if (width < 8 || width >= 32768) return true;
    for (int row = 0; row < height; ++row) {
        const std::uint8_t c1 = in.Next(), c2 = in.Next(), high = in.Next();
        // Not a run-length line: stb reads the rest flat.
        if (c1 != 2 || c2 != 2 || (high & 0x80)) return true;
        if ((high << 8 | in.Next()) != width) return true;  // stb refuses the line
        for (int component = 0; component < 4; ++component) {
            for (int filled = 0; filled < width;) {
                if (in.AtEnd()) return false;
                int count = in.Next();
                const bool run = count > 128;
                if (run) count -= 128;
                if (count == 0) return false;
                if (count > width - filled) return true;  // stb refuses the line
                in.Skip(run ? 1 : static_cast<std::size_t>(count));
                filled += count;
            }
        }
    }
    return true;
}

bool TgaDataCoversPicture(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    const std::size_t idLength = in.Next();
    const bool colourMapped = in.Next() != 0;
    const int type = in.Next();
    in.Skip(2);  // the first colour map entry
    const std::size_t mapEntries = ReadLittleEndian16(in);
    const std::size_t mapEntryBytes = (in.Next() + 7u) / 8u;
    in.Skip(4);  // the origin
    const std::size_t width = ReadLittleEndian16(in);
    const std::size_t height = ReadLittleEndian16(in);
    const std::size_t pixelBytes = std::max<std::size_t>(1, (in.Next() + 7u) / 8u);
    in.Skip(1 + idLength + (colourMapped ? mapEntries * mapEntryBytes : 0));
    const std::size_t pixels = width * height;
    const std::size_t left = in.Left();
    if (type >= 9) return (left + pixelBytes) / (1 + pixelBytes) * 128 >= pixels;  // packets begun
    return left >= pixels * pixelBytes;
}

}  // namespace gpu
