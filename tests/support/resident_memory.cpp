/*
 * Scans the process's status text for one line's number.
 */
#include "tests/support/resident_memory.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace test_support {

long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // atol skips the blanks after the prefix and stops at the unit.
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return 0;
}

}  // namespace test_support
