/*
 * Counts the log entries that equal a given text exactly.
 */
#include "tests/support/recording_scene.h"

#include <algorithm>

int SceneLog::Count(const std::string& entry) const {
    return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
}
