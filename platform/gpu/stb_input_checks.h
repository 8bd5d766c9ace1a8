// Faults of stb_image 2.27, the version Debian builds, that a damaged or
// crafted picture file reaches. Each check walks the file as stb will read it
// and is false where stb would go wrong, so that such bytes are never given to
// it. Bytes past the end read as zeros, as stb reads them. A JPEG is walked
// segment by segment as stb's decoder walks it, so that bytes inside a
// segment's data (an Exif block, say) are never taken for a segment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gpu {

// JPEG: stb builds each Huffman table into room for 256 codes without checking
// the code counts of the table's header, and writes past the table when they
// add up to more.
bool JpegHuffmanCountsFit(const std::uint8_t* data, std::size_t size);

// JPEG: stb decodes a scan with the Huffman tables its header names whether or
// not a table segment defined them, and an undefined table's decoder reads
// what was never written. Every table a scan decodes with must be defined
// before the scan.
bool JpegScanTablesDefined(const std::uint8_t* data, std::size_t size);

// PNG: stb grows its buffer to the length an IDAT chunk's header states before
// it reads the chunk, however short the file. So every chunk up to IEND must
// lie within the file.
bool PngChunksFit(const std::uint8_t* data, std::size_t size);

// PNG: stb copies an empty IDAT chunk that comes before any data from a null
// buffer. The picture's data is what the IDAT chunks hold one after the
// other, and stb reads nothing else of them (it checks no checksum), so
// without its empty IDAT chunks a file is the same picture to stb. For a file
// whose chunks fit: the copy of it without them, or false and no copy when it
// has none.
bool CopyWithoutEmptyPngDataChunks(const std::uint8_t* data, std::size_t size, std::vector<std::uint8_t>* copy);

// Radiance HDR: in a run-length scan line stb never gets past a count of 0,
// and past the end of the file it reads nothing but zeros, so it loops
// forever. Every count of the scan lines stb decodes must be above 0 and lie
// within the file.
bool HdrRunsAdvance(const std::uint8_t* data, std::size_t size);

// TGA: stb decodes as many pixels as the header states, reading zeros past the
// end of the file, so a few bytes can stand for a picture of sixteen million
// pixels that takes seconds to decode. The pixel data must be long enough for
// the picture: a byte per pixel and channel stored flat, and a packet of at
// most 128 pixels per header byte and pixel value when run-length coded.
bool TgaDataCoversPicture(const std::uint8_t* data, std::size_t size);

}  // namespace gpu
