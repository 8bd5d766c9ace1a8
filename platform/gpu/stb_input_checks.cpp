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
    std::size_t Position() const { return position; }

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

// A marker segment of a JPEG: its marker and its data, past the two bytes
// of its length.
struct JpegSegment {
    std::uint8_t marker = 0;
    std::size_t start = 0;
    std::size_t length = 0;
};

// The marker segments of a JPEG in the order stb's decoder reads them, from
// the one after the start of image up to the end of image or to where stb
// gives up on the file. Like stb it takes a segment's length from its header
// and skips the coded data of a scan; it is no stricter than stb, so where
// stb reads on, the walk reaches the same segment.
class JpegSegments {
public:
    JpegSegments(const std::uint8_t* data, std::size_t size) : data(data), size(size) {}

    bool Next(JpegSegment* segment) {
        if (inScan) SkipCodedData();
        // Before the frame header stb skips any bytes between two segments.
        if (!frameSeen)
            while (at < size && data[at] != 0xFF) ++at;
        if (at >= size || data[at] != 0xFF) return false;  // stb wants a marker here
        while (at < size && data[at] == 0xFF) ++at;       // fill bytes
        if (at >= size) return false;
        const std::uint8_t marker = data[at++];
        if (!StbReadsSegment(marker)) return false;
        const std::size_t length = std::size_t{ByteAt(at)} << 8 | ByteAt(at + 1);
        if (length < 2) return false;  // stb refuses every segment so short
        segment->marker = marker;
        segment->start = at + 2;
        segment->length = length - 2;
        at = segment->start + segment->length;
        frameSeen = frameSeen || IsFrame(marker);
        inScan = marker == 0xDA;
        return true;
    }

private:
    static bool IsFrame(std::uint8_t marker) { return marker >= 0xC0 && marker <= 0xC2; }
    static bool IsRestart(std::uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; }
    static bool IsApplicationOrComment(std::uint8_t marker) {
        return (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
    }

    // The segments stb knows, where it may meet them; at any other marker,
    // the end of image among them, it stops reading the file.
    bool StbReadsSegment(std::uint8_t marker) const {
        const bool anywhere = marker == 0xC4 || marker == 0xDB || marker == 0xDD || IsApplicationOrComment(marker);
        if (!frameSeen) return anywhere || IsFrame(marker);
        return anywhere || marker == 0xDA || marker == 0xDC;
    }

    // The coded data of a scan runs up to the first marker that is neither a
    // stuffed FF (FF 00) nor a restart; stb's bit reader stops at that one.
    void SkipCodedData() {
        inScan = false;
        while (at < size) {
            if (data[at] != 0xFF) {
                ++at;
                continue;
            }
            std::size_t next = at + 1;
            while (next < size && data[next] == 0xFF) ++next;
            if (next < size && data[next] != 0 && !IsRestart(data[next])) return;
            at = next + 1;
        }
    }

    std::uint8_t ByteAt(std::size_t offset) const { return offset < size ? data[offset] : 0; }

    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 2;  // past the start of image
    bool frameSeen = false;
    bool inScan = false;
};

constexpr std::size_t kChunkHeaderSize = 8;  // length and type
constexpr std::size_t kChunkChecksumSize = 4;

// A chunk of a PNG: its type, the offset of its data and the length its
// header states.
struct PngChunk {
    char type[4] = {};
    std::size_t data = 0;
    std::uint32_t length = 0;

    bool IsData() const { return std::memcmp(type, "IDAT", 4) == 0; }
    bool IsEnd() const { return std::memcmp(type, "IEND", 4) == 0; }
};

// The chunks of a PNG one after the other, as stb reads them, while a chunk
// header's worth of bytes is left.
class PngChunks {
public:
    PngChunks(const std::uint8_t* data, std::size_t size) : in(data, size, 8) {}  // past the signature

    bool Next(PngChunk* chunk) {
        if (in.Left() < kChunkHeaderSize) return false;
        chunk->length = ReadBigEndian32(in);
        for (char& c : chunk->type) c = static_cast<char>(in.Next());
        chunk->data = in.Position();
        in.Skip(std::size_t{chunk->length} + kChunkChecksumSize);
        return true;
    }

private:
    ByteReader in;
};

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
    JpegSegments segments(data, size);
    JpegSegment segment;
    while (segments.Next(&segment)) {
        if (segment.marker != 0xC4) continue;
        // stb reads each table whole while the segment's length lasts, the
        // last one past the segment's end if its counts say so.
        ByteReader in(data, size, segment.start);
        for (std::size_t left = segment.length; left > 0 && !in.AtEnd();) {
            std::size_t codes = 0;
            for (std::size_t length = 1; length <= 16; ++length) codes += in.At(length);
            if (codes > 256) return false;
            in.Skip(17 + codes);
            left -= std::min(left, 17 + codes);
        }
    }
    return true;
}

bool JpegScanTablesDefined(const std::uint8_t* data, std::size_t size) {
    bool defined[2][4] = {};  // DC, AC
    bool progressive = false;
    JpegSegments segments(data, size);
    JpegSegment segment;
    while (segments.Next(&segment)) {
        ByteReader in(data, std::min(size, segment.start + segment.length), segment.start);
        if (segment.marker == 0xC2) progressive = true;
        if (segment.marker == 0xC4) {
            while (!in.AtEnd()) {
                const std::uint8_t q = in.Next();
                if ((q >> 4) > 1 || (q & 15) > 3) return true;  // stb refuses the table
                defined[q >> 4][q & 15] = true;
                std::size_t codes = 0;
                for (int i = 0; i < 16; ++i) codes += in.Next();
                in.Skip(codes);
            }
        }
        if (segment.marker == 0xDA) {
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
        }
    }
    return true;
}

bool PngChunksFit(const std::uint8_t* data, std::size_t size) {
    PngChunks chunks(data, size);
    PngChunk chunk;
    while (chunks.Next(&chunk)) {
        if (chunk.length > size - chunk.data) return false;
        if (chunk.IsEnd()) return true;
    }
    return true;  // stb finds no IEND and gives up by itself
}

bool CopyWithoutEmptyPngDataChunks(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>* copy) {
    copy->clear();
    std::size_t copied = 0;  // the file up to here is in the copy
    PngChunks chunks(data, size);
    PngChunk chunk;
    while (chunks.Next(&chunk) && !chunk.IsEnd()) {
        if (!chunk.IsData() || chunk.length != 0) continue;
        const std::size_t begin = chunk.data - kChunkHeaderSize;
        copy->insert(copy->end(), data + copied, data + begin);
        copied = std::min(size, chunk.data + kChunkChecksumSize);
    }
    if (copied == 0) return false;
    copy->insert(copy->end(), data + copied, data + size);
    return true;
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
