// Whole files read into memory, for the loaders that decode them there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// False when the file cannot be opened or read to its end.
bool ReadFileBytes(const std::string& utf8Path, std::vector<std::uint8_t>* bytes);

}  // namespace platform
