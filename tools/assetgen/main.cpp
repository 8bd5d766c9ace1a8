// assetgen: writes every texture and sound of QUORVANT's Data tree.
//   assetgen RUN_DIR                          writes RUN_DIR/Data/Texture, Data/Sound, Data/SaveData
//   assetgen --contact-sheet OUT.png [FILTER] draws every texture (or those whose path contains
//                                             FILTER) with its path on one review sheet
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "tools/assetgen/contact_sheet.h"
#include "tools/assetgen/generator.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: assetgen RUN_DIR\n       assetgen --contact-sheet OUT.png [FILTER]\n");
    return 2;
}

int ThreadCount() {
    const unsigned n = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(n, 1u, 8u));  // the machine is shared
}

}  // namespace

int main(int argc, char** argv) {
    const auto start = std::chrono::steady_clock::now();
    bool ok = false;
    if (argc >= 3 && std::string(argv[1]) == "--contact-sheet") {
        if (argc > 4) return Usage();
        ok = assetgen::WriteContactSheet(argv[2], argc == 4 ? argv[3] : "", ThreadCount());
    } else if (argc == 2 && argv[1][0] != '-') {
        ok = assetgen::GenerateAll(argv[1], ThreadCount());
    } else {
        return Usage();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (ok) std::printf("assetgen: done in %.2f s\n", seconds);
    return ok ? 0 : 1;
}
