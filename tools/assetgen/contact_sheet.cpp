/*
 * Renders a labelled overview picture of the textures. The list is filtered by path, worker
 * threads make the images and shrink or enlarge them to thumbnails, and after they are joined a
 * single thread lays out the cells, draws them and writes the PNG. Thumbnails and places share the
 * index of the filtered list, so that list must not change once the workers start.
 */
#include "tools/assetgen/contact_sheet.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tools/assetgen/assets.h"
#include "tools/assetgen/file_io.h"
#include "tools/assetgen/paint.h"
#include "tools/assetgen/text.h"

namespace assetgen {
namespace {

constexpr int kColumns = 6;
constexpr int kCellW = 420;
constexpr int kCellH = 330;
// Leaves 60 of the cell's 330 pixels for the two text lines, whose baselines sit at 300 and 320.
constexpr int kThumbH = 270;

// Screen-wide images take two cells of a row so that their text stays readable.
int SpanOf(const TextureAsset& t) { return t.width >= 1000 ? 2 : 1; }

// Fits an image into the thumbnail box: enlarged by a whole factor (texels stay sharp), or reduced.
Image Thumbnail(const Image& img, int span) {
    // Keeps 20 pixels free across the cell: 400 remain for one cell, 820 for two.
    const int boxW = span * kCellW - 20;
    const float fit = std::min(static_cast<float>(boxW) / img.Width(), static_cast<float>(kThumbH) / img.Height());
    if (fit >= 1) {
        // A 64 x 64 image fits 4.2 times by height, so it is enlarged 4 times to 256 x 256. The
        // cap of 8 keeps tiny images from filling the box.
        const int k = std::min(8, static_cast<int>(std::floor(fit)));
        return img.ResizeNearest(img.Width() * k, img.Height() * k);
    }
    // A 1280 x 720 image gets factor 0.375 and becomes 480 x 270. The max keeps one pixel of a
    // very thin image.
    return img.ResizeArea(std::max(1, static_cast<int>(img.Width() * fit)), std::max(1, static_cast<int>(img.Height() * fit)));
}

void DrawChecker(Image& sheet, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            sheet.Set(x0 + x, y0 + y, dark ? Grey(0.32f) : Grey(0.42f));
        }
}

}  // namespace

bool WriteContactSheet(const std::string& outPath, const std::string& filter, int threads) {
    TextureList all = AllTextures();
    TextureList list;
    // Matching entries are moved out, so all must not be read afterwards.
    for (TextureAsset& t : all)
        if (filter.empty() || t.path.find(filter) != std::string::npos) list.push_back(std::move(t));
    if (list.empty()) {
        std::fprintf(stderr, "assetgen: no texture matches \"%s\"\n", filter.c_str());
        return false;
    }

    // Sized before the threads start, so they write to separate elements and the vector does not
    // reallocate under them.
    std::vector<Image> thumbs(list.size());
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // The atomic increment hands an index to one thread only. The make functions run at the
        // same time as each other, so they must not share state that they change.
        for (size_t i = next++; i < list.size(); i = next++) thumbs[i] = Thumbnail(list[i].make(), SpanOf(list[i]));
    };
    std::vector<std::thread> pool;
    for (int i = 0; i < std::max(1, threads); ++i) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();

    // Flow layout: cells left to right, a two-cell item moves to the next row when it does not fit.
    std::vector<std::pair<int, int>> places;  // column, row
    int col = 0, row = 0;
    for (const TextureAsset& t : list) {
        // A two-cell item at column 5 would need 7 columns, so it starts the next row and leaves
        // the last cell empty.
        if (col + SpanOf(t) > kColumns) {
            col = 0;
            ++row;
        }
        places.emplace_back(col, row);
        col += SpanOf(t);
    }
    const int headerH = 60;
    // row is the index of the last row in use, hence the + 1.
    Image sheet(kColumns * kCellW, headerH + (row + 1) * kCellH);
    sheet.Fill(Hex(0x1A1D24));
    TextStyle title{FontFace::SansBold, 30};
    DrawTextCentered(sheet, title, TextPaint{}, "QUORVANT textures (" + std::to_string(list.size()) + ")", 20, 30,
                     Align::Left);

    TextStyle label{FontFace::Sans, 15};
    for (size_t i = 0; i < list.size(); ++i) {
        const int cx = places[i].first * kCellW;
        const int cy = headerH + places[i].second * kCellH;
        const int cellW = SpanOf(list[i]) * kCellW;
        const Image& th = thumbs[i];
        const int tx = cx + (cellW - th.Width()) / 2;
        const int ty = cy + 6 + (kThumbH - th.Height()) / 2;
        // Drawn before the thumbnail, so the pattern shows through its transparent parts.
        DrawChecker(sheet, tx, ty, th.Width(), th.Height());
        sheet.Draw(th, tx, ty);
        // Cuts the first 13 characters without looking at them, so paths are expected to begin
        // with this folder.
        std::string name = list[i].path.substr(std::string("Data/Texture/").size());
        // Only the name is fitted to the cell; the size line below keeps the common label style.
        const TextStyle fitted = FitToWidth(label, name, cellW - 12);
        DrawTextBaseline(sheet, fitted, TextPaint{}, name, cx + 6, cy + kThumbH + 30, Align::Left);
        const std::string size = std::to_string(list[i].width) + " x " + std::to_string(list[i].height);
        DrawTextBaseline(sheet, label, TextPaint{Hex(0x9AA4B8)}, size, cx + 6, cy + kThumbH + 50, Align::Left);
    }
    if (!WritePng(outPath, sheet)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", outPath.c_str());
        return false;
    }
    return true;
}

}  // namespace assetgen
