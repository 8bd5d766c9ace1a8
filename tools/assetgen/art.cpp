/*
 * Drawing helpers for building textures: registering an asset, assembling a sheet from cells, and
 * painting panels, corner brackets and stripes. They draw straight into the image passed in, so
 * later calls cover earlier ones.
 */
#include "tools/assetgen/art.h"

#include <cmath>

namespace assetgen {

// Only stores make; the picture is drawn when someone calls it.
void AddTexture(TextureList& out, std::string path, int width, int height, std::function<Image()> make) {
    out.push_back({std::move(path), width, height, std::move(make)});
}

Image DrawSheet(int cellW, int cellH, int cols, int rows, const std::function<void(Image&, int, int)>& draw) {
    Image sheet(cellW * cols, cellH * rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            Image cell(cellW, cellH);
            draw(cell, c, r);
            sheet.Draw(cell, c * cellW, r * cellH);
        }
    }
    return sheet;
}

TextPaint LabelPaint(float outline, Color fill) {
    TextPaint p;
    p.fill = fill;
    p.outline = outline;
    p.outlineColor = palette::kOutline;
    return p;
}

// Paints from the outside in: the rim over the full shape, the gradient inset by rimWidth, then
// the line one pixel further in. With the default style the insets are 0, 2 and 3 and the corner
// radii 6, 4 and 3; the max stops a small radius from going negative.
void DrawPanel(Image& img, float x0, float y0, float x1, float y1, const PanelStyle& s) {
    FillShape(img, Bounds{static_cast<int>(x0) - 1, static_cast<int>(y0) - 1, static_cast<int>(x1) + 2, static_cast<int>(y1) + 2},
              [&](Vec2 p) { return SdRect(p, x0, y0, x1, y1, s.radius); }, Solid{s.rim});
    const float i = s.rimWidth;
    FillShape(img, Bounds{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1) + 1, static_cast<int>(y1) + 1},
              [&](Vec2 p) { return SdRect(p, x0 + i, y0 + i, x1 - i, y1 - i, std::max(0.0f, s.radius - i)); },
              VerticalGradient(y0, y1, s.top, s.bottom));
    if (s.lineWidth > 0) {
        const float j = s.rimWidth + 1;
        StrokeRect(img, x0 + j, y0 + j, x1 - j, y1 - j, s.lineWidth, s.line, std::max(0.0f, s.radius - j));
    }
}

void DrawCornerBrackets(Image& img, float x0, float y0, float x1, float y1, float length, float width, Color c) {
    const float h = width * 0.5f;
    // dx and dy point into the rectangle. Shifting a bar by h along them puts its outer edge on
    // the rectangle's edge: width 4 at a top of 10 covers 10 to 14, at a bottom of 50 covers 46 to
    // 50. The min and max reorder the ends when the direction is -1.
    auto corner = [&](float cx, float cy, float dx, float dy) {
        FillRect(img, std::min(cx, cx + dx * length), cy - h + dy * h, std::max(cx, cx + dx * length), cy + h + dy * h, c);
        FillRect(img, cx - h + dx * h, std::min(cy, cy + dy * length), cx + h + dx * h, std::max(cy, cy + dy * length), c);
    };
    corner(x0, y0, 1, 1);
    corner(x1, y0, -1, 1);
    corner(x0, y1, 1, -1);
    corner(x1, y1, -1, -1);
}

void DrawHazardStripes(Image& img, float x0, float y0, float x1, float y1, float period, Color a, Color b) {
    for (int y = static_cast<int>(y0); y < static_cast<int>(std::ceil(y1)); ++y) {
        for (int x = static_cast<int>(x0); x < static_cast<int>(std::ceil(x1)); ++x) {
            // x + y is constant along a diagonal, which slants the stripes. The added 1000 periods
            // keep fmod's argument positive for moderately negative coordinates. With period 16, a
            // sum of 20 gives 0.25 and colour a, 24 gives 0.5 and colour b.
            const float t = std::fmod((x + y) + 1000 * period, period) / period;
            img.Blend(x, y, t < 0.5f ? a : b);
        }
    }
}

}  // namespace assetgen
