/*
 * Turns UTF-8 strings into coverage masks with stb_truetype and blends those masks into an image
 * as shadow, outline and fill. LayOut picks glyphs and pen positions, RenderText rasterises them
 * into a TextMask, and the drawing functions work out where the mask goes and pass it to DrawMask.
 * Width measuring, fitting and line breaking use the same LayOut, so a measured width agrees with
 * the advance that is drawn. The fonts are shared, loaded on first use, and a font that cannot be
 * read ends the program.
 */
#include "tools/assetgen/text.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace assetgen {
namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";

// info holds a pointer into data, not a copy of it. Moving the struct keeps the vector's buffer
// and so the pointer; changing data, or copying the struct and dropping the source, would leave
// info dangling.
struct LoadedFont {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

LoadedFont LoadFont(const char* file) {
    LoadedFont f;
    const std::string path = std::string(kFontDir) + file;
    std::ifstream in(path, std::ios::binary);
    f.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that fails to open also ends up here, because reading from the failed stream leaves
    // data empty. The empty test has to come first, since the stb calls read the font header from
    // the buffer.
    if (f.data.empty() || !stbtt_InitFont(&f.info, f.data.data(), stbtt_GetFontOffsetForIndex(f.data.data(), 0))) {
        std::fprintf(stderr, "assetgen: cannot read the font %s (package fonts-dejavu-core)\n", path.c_str());
        std::exit(1);
    }
    return f;
}

struct Fonts {
    LoadedFont sans = LoadFont("DejaVuSans.ttf");
    LoadedFont sansBold = LoadFont("DejaVuSans-Bold.ttf");
    LoadedFont condensedBold = LoadFont("DejaVuSansCondensed-Bold.ttf");
};

// The first call loads all three faces, whichever one is asked for, so a missing file stops the
// program even if its face is not used. The returned reference stays valid until static
// destruction.
const stbtt_fontinfo& FontInfo(FontFace face) {
    static const Fonts fonts;  // thread-safe one-time load
    switch (face) {
        case FontFace::Sans: return fonts.sans.info;
        case FontFace::SansBold: return fonts.sansBold.info;
        case FontFace::CondensedBold: return fonts.condensedBold.info;
    }
    return fonts.sansBold.info;
}

// The lead byte tells how many continuation bytes follow, and each of those adds six bits: C3 A9
// gives 3, then (3 << 6) | 0x29 = 0xE9. Nothing is validated; a stray continuation byte comes out
// as a code point of its own value.
std::vector<int> DecodeUtf8(std::string_view s) {
    std::vector<int> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        int cp = c, extra = 0;
        if (c >= 0xF0) { cp = c & 0x07; extra = 3; }
        else if (c >= 0xE0) { cp = c & 0x0F; extra = 2; }
        else if (c >= 0xC0) { cp = c & 0x1F; extra = 1; }
        ++i;
        // The test against s.size() stops a sequence cut off at the end of the string from reading
        // past it; the bits gathered so far are kept.
        for (int k = 0; k < extra && i < s.size(); ++k, ++i) cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
        out.push_back(cp);
    }
    return out;
}

struct Layout {
    float scale = 1;
    float ascent = 0, descent = 0;  // in texels, descent negative
    std::vector<int> glyphs;
    std::vector<float> penX;  // pen position of each glyph
    float advance = 0;
};

Layout LayOut(const TextStyle& style, std::string_view utf8) {
    const stbtt_fontinfo& font = FontInfo(style.face);
    Layout l;
    l.scale = stbtt_ScaleForMappingEmToPixels(&font, style.size);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&font, &asc, &desc, &gap);
    l.ascent = asc * l.scale;
    l.descent = desc * l.scale;
    // Advances and kerning are in font units and take the horizontal stretch, while tracking is
    // already in texels and is added unstretched.
    const float sx = l.scale * style.xScale;
    float pen = 0;
    int prev = 0;
    for (int cp : DecodeUtf8(utf8)) {
        const int g = stbtt_FindGlyphIndex(&font, cp);
        // Glyph 0 is the font's missing-glyph box, so prev == 0 covers both the start of the line
        // and a character the font lacks; neither gets kerning.
        if (prev) pen += stbtt_GetGlyphKernAdvance(&font, prev, g) * sx;
        l.glyphs.push_back(g);
        l.penX.push_back(pen);
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&font, g, &adv, &lsb);
        pen += adv * sx + style.tracking;
        prev = g;
    }
    // The loop adds tracking after each glyph, but three glyphs have just two gaps, so the last
    // one is taken off again. Empty text must give 0, not minus the tracking.
    l.advance = l.glyphs.empty() ? 0 : pen - style.tracking;
    return l;
}

}  // namespace

TextMask RenderText(const TextStyle& style, std::string_view utf8) {
    const stbtt_fontinfo& font = FontInfo(style.face);
    const Layout l = LayOut(style, utf8);
    const float sx = l.scale * style.xScale, sy = l.scale;
    constexpr int kPad = 2;
    TextMask m;
    m.advance = l.advance;
    // Rounding up makes the baseline a whole row, so the integer cast further down loses nothing.
    m.baseline = std::ceil(l.ascent) + kPad;
    // The extra 0.3 em on the right leaves room for ink that reaches past the last glyph's
    // advance.
    m.width = static_cast<int>(std::ceil(l.advance)) + 2 * kPad + static_cast<int>(std::ceil(style.size * 0.3f));
    m.height = static_cast<int>(std::ceil(l.ascent - l.descent)) + 2 * kPad;
    m.alpha.assign(static_cast<size_t>(m.width) * m.height, 0.0f);
    for (size_t i = 0; i < l.glyphs.size(); ++i) {
        const float penX = l.penX[i] + kPad;
        // The fraction of the pen position goes to the rasteriser and the whole part into ox, so
        // spacing is not rounded to texels: a pen at 12.75 is drawn with a shift of 0.75 from
        // column 12.
        const float shiftX = penX - std::floor(penX);
        int x0, y0, x1, y1;
        stbtt_GetGlyphBitmapBoxSubpixel(&font, l.glyphs[i], sx, sy, shiftX, 0, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        // A space has an empty box but has already moved the pen in LayOut.
        if (gw <= 0 || gh <= 0) continue;
        std::vector<unsigned char> bmp(static_cast<size_t>(gw) * gh);
        stbtt_MakeGlyphBitmapSubpixel(&font, bmp.data(), gw, gh, gw, sx, sy, shiftX, 0, l.glyphs[i]);
        const int ox = static_cast<int>(std::floor(penX)) + x0;
        const int oy = static_cast<int>(m.baseline) + y0;
        for (int y = 0; y < gh; ++y) {
            for (int x = 0; x < gw; ++x) {
                const int mx = ox + x, my = oy + y;
                if (mx < 0 || my < 0 || mx >= m.width || my >= m.height) continue;
                float& a = m.alpha[static_cast<size_t>(my) * m.width + mx];
                // Neighbouring glyphs can touch the same texel, so their coverage adds up, 0.4 and
                // 0.5 giving 0.9, and is capped at 1.
                a = std::min(1.0f, a + bmp[static_cast<size_t>(y) * gw + x] / 255.0f);
            }
        }
    }
    return m;
}

float TextWidth(const TextStyle& style, std::string_view utf8) { return LayOut(style, utf8).advance; }

float CapHeight(const TextStyle& style) {
    const stbtt_fontinfo& font = FontInfo(style.face);
    int x0, y0, x1, y1;
    stbtt_GetCodepointBox(&font, 'H', &x0, &y0, &x1, &y1);
    // The H stands on the baseline and font units count upward, so the top of its box is the cap
    // height.
    return y1 * stbtt_ScaleForMappingEmToPixels(&font, style.size);
}

TextStyle FitToWidth(TextStyle style, std::string_view utf8, float maxWidth) {
    const float w = TextWidth(style, utf8);
    // Without tracking the width is proportional to the size, so one multiplication is enough:
    // size 32 measuring 300 against 240 becomes 25.6. Text that already fits keeps its size.
    if (w > maxWidth && w > 0) style.size *= maxWidth / w;
    return style;
}

namespace {

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        // Repeated, leading and trailing spaces produce empty pieces, which are dropped here.
        if (end > start) words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Each line takes as many of the words as fit.
std::vector<std::string> BreakGreedily(const TextStyle& style, const std::vector<std::string>& words, float maxWidth) {
    std::vector<std::string> lines;
    for (const std::string& word : words) {
        if (!lines.empty()) {
            std::string longer = lines.back() + ' ' + word;
            if (TextWidth(style, longer) <= maxWidth) {
                lines.back() = std::move(longer);
                continue;
            }
        }
        // A word that opens a line is not measured, which is how an overlong word gets a line to
        // itself.
        lines.push_back(word);
    }
    return lines;
}

}  // namespace

std::vector<std::string> WrapToWidth(const TextStyle& style, std::string_view utf8, float maxWidth) {
    const std::vector<std::string> words = Words(utf8);
    const std::vector<std::string> fewest = BreakGreedily(style, words, maxWidth);
    // The narrowest width that still needs no more lines is the width of some run of words, and
    // the greedy breaks need fewer lines the wider they may run.
    std::vector<float> runWidths;
    for (size_t first = 0; first < words.size(); ++first) {
        std::string run;
        for (size_t last = first; last < words.size(); ++last) {
            run += (last > first ? " " : "") + words[last];
            const float w = TextWidth(style, run);
            // Longer runs from the same first word are wider still, so the search moves on to the
            // next one.
            if (w > maxWidth) break;
            runWidths.push_back(w);
        }
    }
    std::sort(runWidths.begin(), runWidths.end());
    // With words 50, 40 and 30 wide, spaces of 10 and a maximum of 100, greedy breaking gives
    // lines of 100 and 30. The sorted runs are 30, 40, 50, 80 and 100; the first that still needs
    // two lines is 80, giving 50 and 80.
    const auto narrowest = std::partition_point(runWidths.begin(), runWidths.end(), [&](float w) {
        return BreakGreedily(style, words, w).size() > fewest.size();
    });
    // No run is recorded when there are no words or each one is wider than maxWidth; the greedy
    // result then stands.
    return narrowest == runWidths.end() ? fewest : BreakGreedily(style, words, *narrowest);
}

namespace {

// Dilates a mask by a disc of radius r: the coverage of the outline.
std::vector<float> Dilate(const TextMask& m, float r, int pad) {
    // The result is larger than the mask by pad on each side. Writes below are not bounds-checked,
    // so pad must be at least r rounded up.
    const int w = m.width + 2 * pad, h = m.height + 2 * pad;
    std::vector<float> out(static_cast<size_t>(w) * h, 0.0f);
    const int ri = static_cast<int>(std::ceil(r));
    std::vector<std::pair<int, int>> offsets;
    std::vector<float> weights;
    for (int j = -ri; j <= ri; ++j) {
        for (int i = -ri; i <= ri; ++i) {
            const float d = std::sqrt(static_cast<float>(i * i + j * j));
            // The disc has a soft rim one texel wide: for r = 2, an offset at distance 1 weighs 1,
            // at 2 weighs 0.5 and at 2.5 or more nothing.
            const float wgt = Clamp01(r + 0.5f - d);
            if (wgt <= 0) continue;
            offsets.emplace_back(i, j);
            weights.push_back(wgt);
        }
    }
    for (int y = 0; y < m.height; ++y) {
        for (int x = 0; x < m.width; ++x) {
            const float a = m.At(x, y);
            if (a <= 0) continue;
            for (size_t k = 0; k < offsets.size(); ++k) {
                const int ox = x + pad + offsets[k].first, oy = y + pad + offsets[k].second;
                float& o = out[static_cast<size_t>(oy) * w + ox];
                // Taking the maximum keeps the rim soft; summing the overlapping discs would soon
                // saturate it.
                o = std::max(o, a * weights[k]);
            }
        }
    }
    return out;
}

// ox and oy are where the mask's top left texel lands in the image. The order matters: the dilated
// mask also covers the glyph interiors, so the fill has to be blended after it.
void DrawMask(Image& img, const TextMask& m, int ox, int oy, const TextPaint& paint, float capTop, float capBottom) {
    if (paint.shadowDx != 0 || paint.shadowDy != 0) {
        const int sx = static_cast<int>(std::lround(paint.shadowDx)), sy = static_cast<int>(std::lround(paint.shadowDy));
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                if (m.At(x, y) > 0) img.Blend(ox + x + sx, oy + y + sy, paint.shadowColor, m.At(x, y));
    }
    if (paint.outline > 0) {
        const int pad = static_cast<int>(std::ceil(paint.outline)) + 1;
        const std::vector<float> ring = Dilate(m, paint.outline, pad);
        const int w = m.width + 2 * pad;
        for (int y = 0; y < m.height + 2 * pad; ++y)
            for (int x = 0; x < w; ++x) {
                const float a = ring[static_cast<size_t>(y) * w + x];
                if (a > 0) img.Blend(ox + x - pad, oy + y - pad, paint.outlineColor, a);
            }
    }
    for (int y = 0; y < m.height; ++y) {
        // The gradient is sampled at row centres: with capTop 10 and capBottom 30, row 19 gives
        // 9.5 / 20 = 0.475. Accents above and descenders below keep the end colours, and the floor
        // of 1 avoids dividing by zero.
        const float t = Clamp01((oy + y + 0.5f - capTop) / std::max(1.0f, capBottom - capTop));
        const Color c = paint.gradient ? Mix(paint.fill, paint.fillBottom, t) : paint.fill;
        for (int x = 0; x < m.width; ++x)
            if (m.At(x, y) > 0) img.Blend(ox + x, oy + y, c, m.At(x, y));
    }
}

float AlignedLeft(float x, float advance, Align align) {
    switch (align) {
        case Align::Left: return x;
        case Align::Center: return x - advance * 0.5f;
        case Align::Right: return x - advance;
    }
    return x;
}

struct InkBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // exclusive
};

InkBox FindInk(const TextMask& m) {
    // The box starts inside out, so a mask without ink returns x1 <= x0, which DrawTextInBox tests
    // for.
    InkBox b{m.width, m.height, 0, 0};
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.At(x, y) > 0.05f) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x + 1);
                b.y1 = std::max(b.y1, y + 1);
            }
    return b;
}

}  // namespace

void DrawTextInBox(Image& img, FontFace face, const TextPaint& paint, std::string_view utf8, float x0, float y0, float x1,
                   float y1) {
    // The trial size of 200 serves to measure the ink. If that is 120 by 150 and the box 60 by 50,
    // sx is 0.5 and sy 0.333, so the text is rendered at size 66.7 with xScale 1.5.
    TextStyle probe{face, 200};
    const InkBox a = FindInk(RenderText(probe, utf8));
    if (a.x1 <= a.x0) return;
    const float sx = (x1 - x0) / (a.x1 - a.x0), sy = (y1 - y0) / (a.y1 - a.y0);
    const TextStyle fitted{face, 200 * sy, sx / sy};
    const TextMask m = RenderText(fitted, utf8);
    // The ink is located again in the final mask, so that its own corner, not the mask's, is put
    // on the corner of the box.
    const InkBox b = FindInk(m);
    DrawMask(img, m, static_cast<int>(std::lround(x0)) - b.x0, static_cast<int>(std::lround(y0)) - b.y0, paint, y0, y1);
}

void DrawTextBaseline(Image& img, const TextStyle& style, const TextPaint& paint, std::string_view utf8, float x,
                      float baselineY, Align align) {
    const TextMask m = RenderText(style, utf8);
    // The mask's pen start sits 2 texels in (its padding); place it so the pen lands on x.
    const int ox = static_cast<int>(std::lround(AlignedLeft(x, m.advance, align))) - 2;
    const int oy = static_cast<int>(std::lround(baselineY - m.baseline));
    const float cap = CapHeight(style);
    DrawMask(img, m, ox, oy, paint, baselineY - cap, baselineY);
}

void DrawTextCentered(Image& img, const TextStyle& style, const TextPaint& paint, std::string_view utf8, float x,
                      float cy, Align align) {
    // Half the cap height below cy: with capitals 24 high and cy = 100 the baseline is 112 and the
    // cap top 88.
    DrawTextBaseline(img, style, paint, utf8, x, cy + CapHeight(style) * 0.5f, align);
}

}  // namespace assetgen
