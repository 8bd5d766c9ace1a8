// The generator's line breaking: the fewest lines that fit, as even as that many lines allow.
#include "tools/assetgen/text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using assetgen::FontFace;
using assetgen::TextStyle;
using assetgen::TextWidth;
using assetgen::WrapToWidth;

const TextStyle kBody{FontFace::SansBold, 32};

TEST(WrapToWidth, BreaksIntoTheFewestLinesThatFitAsEvenAsTheyAllow) {
    struct Case {
        const char* name;
        std::string text;
        std::string widthOf;  // the lines may be as wide as this text
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"fits on one line", "a weapon part", "a weapon part", {"a weapon part"}},
        {"even, not greedy", "floor floor floor floor", "floor floor floor", {"floor floor", "floor floor"}},
        {"a word too wide keeps a line of its own", "a labyrinthine b", "a b", {"a", "labyrinthine", "b"}},
        {"runs of spaces break once", "  floor   floor ", "floor", {"floor", "floor"}},
        {"nothing to break", "", "floor", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WrapToWidth(kBody, c.text, TextWidth(kBody, c.widthOf)), c.lines) << c.name;
    }
}

}  // namespace
