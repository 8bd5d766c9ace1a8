#pragma once

#include <functional>
#include <string>

#include "tools/assetgen/assets.h"
#include "tools/assetgen/image.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/palette.h"
#include "tools/assetgen/text.h"

// Building blocks shared by the texture groups.
namespace assetgen {

void AddTexture(TextureList& out, std::string path, int width, int height, std::function<Image()> make);

// A sheet of cols × rows cells, each drawn on its own cell-sized image so nothing bleeds into a
// neighbour. draw(cell, col, row).
Image DrawSheet(int cellW, int cellH, int cols, int rows, const std::function<void(Image&, int, int)>& draw);

// White bold capitals with a dark outline: the look of every label and button.
TextPaint LabelPaint(float outline, Color fill = palette::kWhite);

// An opaque navy panel with a bevelled border: fill gradient, a dark rim and a cyan line.
struct PanelStyle {
    Color top = palette::kNavyLight;
    Color bottom = palette::kNavy;
    Color rim = palette::kOutline;
    Color line = palette::kCyan;
    float rimWidth = 2;
    float lineWidth = 2;
    float radius = 6;
};
void DrawPanel(Image& img, float x0, float y0, float x1, float y1, const PanelStyle& style);

// Corner brackets (an L in each corner) inside the rectangle.
void DrawCornerBrackets(Image& img, float x0, float y0, float x1, float y1, float length, float width, Color c);

// A horizontal band of diagonal hazard stripes.
void DrawHazardStripes(Image& img, float x0, float y0, float x1, float y1, float period, Color a, Color b);

}  // namespace assetgen
