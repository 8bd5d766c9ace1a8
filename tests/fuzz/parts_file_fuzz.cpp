// Any bytes as a parts file: every record read is valid, and what the game
// writes from the records it reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/record_checks.h"

namespace {

// Compares everything but reserved and Tension, which only the text comparison at the end of each
// round can cover.
bool SameIntegers(const WeaponPartData& a, const WeaponPartData& b) {
    return a.id == b.id && a.kind == b.kind && a.type == b.type && a.level == b.level && a.reload == b.reload &&
           a.Atk == b.Atk && a.Def == b.Def && a.Heal == b.Heal;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The same bytes are read as each of the three lists, since the type comes from the caller and
    // CheckPart expects it in every record.
    for (PartType type : {PartType::Stock, PartType::Body, PartType::Barrel}) {
        std::vector<WeaponPartData> list;
        CSaveDataLoader::ParseParts(text, type, list);
        for (std::size_t i = 0; i < list.size(); ++i) CheckPart(list[i], type, static_cast<int>(i));

        const std::string written = CSaveDataLoader::FormatParts(list);
        std::vector<WeaponPartData> reread;
        CSaveDataLoader::ParseParts(written, type, reread);
        // The sizes must agree before the loop below, which indexes reread by the positions of
        // list.
        FUZZ_CHECK(reread.size() == list.size());
        for (std::size_t i = 0; i < list.size(); ++i) FUZZ_CHECK(SameIntegers(reread[i], list[i]));
        FUZZ_CHECK(CSaveDataLoader::FormatParts(reread) == written);
    }
    return 0;
}
