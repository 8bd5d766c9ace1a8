#pragma once

#include <string>

namespace assetgen {

// Writes every texture and sound under runDir/Data and creates runDir/Data/SaveData.
// Independent assets are made on several threads; each file's bytes depend only on its own code.
// Returns false (after reporting on stderr) when a file cannot be made or written.
bool GenerateAll(const std::string& runDir, int threads);

}  // namespace assetgen
