// Any bytes as "Custom.dat": the record read is valid, its indices fitted to
// lists of any length point into them, and what the game writes from it reads
// back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tests/fuzz/record_checks.h"

namespace {

// Leaves out reserved and Tension. Differences there can only show in the comparison of the two
// written texts below.
bool SameIntegers(const WeaponCustomData& a, const WeaponCustomData& b) {
    return a.stockIndex == b.stockIndex && a.bodyIndex == b.bodyIndex && a.barrelIndex == b.barrelIndex &&
           a.stockKind == b.stockKind && a.bodyKind == b.bodyKind && a.barrelKind == b.barrelKind &&
           a.reload == b.reload && a.Atk == b.Atk && a.Def == b.Def && a.Heal == b.Heal;
}

// An empty list has no valid index, so -1 is the only answer; a count of 3 admits 0 to 2.
void CheckFitted(int index, int count) {
    if (count == 0) {
        FUZZ_CHECK(index == -1);
    } else {
        FUZZ_CHECK(index >= 0 && index < count);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const WeaponCustomData record = CSaveDataLoader::ParseCustom(text);
    CheckCustom(record);

    const std::string written = CSaveDataLoader::FormatCustom(record);
    // The record has to stay on one line, so neither line-ending character may appear.
    FUZZ_CHECK(written.find_first_of("\r\n") == std::string::npos);
    const WeaponCustomData reread = CSaveDataLoader::ParseCustom(written);
    FUZZ_CHECK(SameIntegers(reread, record));
    FUZZ_CHECK(CSaveDataLoader::FormatCustom(reread) == written);

    // The three lists get different lengths, 0, 1 and 2 on the first pass, so an index fitted to
    // the wrong list can be noticed. Each pass starts from a fresh copy because the fitting
    // changes the record.
    for (int count : {0, 1, 3}) {
        WeaponCustomData fitted = record;
        CSaveDataLoader::FitIndicesToLists(fitted, count, count + 1, count + 2);
        CheckFitted(fitted.stockIndex, count);
        CheckFitted(fitted.bodyIndex, count + 1);
        CheckFitted(fitted.barrelIndex, count + 2);
    }
    return 0;
}
