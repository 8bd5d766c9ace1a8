/*
 * Opens a file at its end to learn its size, then rewinds and reads that many bytes at once into
 * the caller's vector.
 */
#include "platform/file_bytes.h"

#include <fstream>

namespace platform {

bool ReadFileBytes(const std::string& utf8Path, std::vector<std::uint8_t>* bytes) {
    std::ifstream file(utf8Path, std::ios::binary | std::ios::ate);
    if (!file) return false;
    const std::streamoff size = file.tellg();
    if (size < 0 || !file.seekg(0)) return false;
    bytes->resize(static_cast<std::size_t>(size));
    return static_cast<bool>(file.read(reinterpret_cast<char*>(bytes->data()), size));
}

}  // namespace platform
