#pragma once

#include <string>

namespace assetgen {

// Draws every texture (or those whose path contains filter) on one PNG with its path and size,
// over a checkerboard so that transparency shows.
bool WriteContactSheet(const std::string& outPath, const std::string& filter, int threads);

}  // namespace assetgen
