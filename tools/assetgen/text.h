#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/color.h"
#include "tools/assetgen/image.h"

// Text rendered from the DejaVu fonts of the fonts-dejavu-core package.
namespace assetgen {

enum class FontFace { Sans, SansBold, CondensedBold };

struct TextStyle {
    FontFace face = FontFace::SansBold;
    float size = 32;      // em height in texels
    float xScale = 1;     // horizontal stretch of the glyphs (for art the game squashes)
    float tracking = 0;   // extra texels between letters
};

// Coverage of a line of text; x = 0 is the pen start and baseline the row of the baseline.
struct TextMask {
    int width = 0;
    int height = 0;
    float baseline = 0;
    float advance = 0;
    std::vector<float> alpha;

    float At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return 0;
        return alpha[static_cast<size_t>(y) * width + x];
    }
};

TextMask RenderText(const TextStyle& style, std::string_view utf8);
float TextWidth(const TextStyle& style, std::string_view utf8);
// Height of a capital letter above the baseline, in texels.
float CapHeight(const TextStyle& style);
// The same style with its size reduced until the text fits maxWidth.
TextStyle FitToWidth(TextStyle style, std::string_view utf8, float maxWidth);
// The text broken at its spaces into the fewest lines that fit maxWidth at the style's size, the
// breaks placed so that the widest line is as narrow as that many lines allow. A word wider than
// maxWidth gets a line of its own.
std::vector<std::string> WrapToWidth(const TextStyle& style, std::string_view utf8, float maxWidth);

enum class Align { Left, Center, Right };

struct TextPaint {
    Color fill{1, 1, 1, 1};
    bool gradient = false;    // fill from `fill` at the cap top to `fillBottom` at the baseline
    Color fillBottom{1, 1, 1, 1};
    float outline = 0;        // width of an outline around the glyphs
    Color outlineColor{0, 0, 0, 1};
    float shadowDx = 0, shadowDy = 0;  // drop shadow offset (0, 0: none)
    Color shadowColor{0, 0, 0, 0.6f};
};

// Draws a line whose capitals are centred vertically on cy; x is the left edge, centre or right
// edge of the advance box according to align.
void DrawTextCentered(Image& img, const TextStyle& style, const TextPaint& paint, std::string_view utf8, float x,
                      float cy, Align align);
// Draws text stretched so that its ink fills the box exactly (for digits and single letters).
void DrawTextInBox(Image& img, FontFace face, const TextPaint& paint, std::string_view utf8, float x0, float y0, float x1,
                   float y1);

// Draws a line with its baseline at baselineY.
void DrawTextBaseline(Image& img, const TextStyle& style, const TextPaint& paint, std::string_view utf8, float x,
                      float baselineY, Align align);

}  // namespace assetgen
