// Full-screen pictures: the title background, the game-clear picture and title, the game-over
// screen, the endless-mode result screen and its rank letters.
#include <array>
#include <cmath>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/noise.h"

namespace assetgen {
namespace {

namespace pal = palette;

// Several pictures below write the centre column as 640 and place things by fixed rows, so
// changing these two constants alone would not rescale them.
constexpr int kW = 1280;
constexpr int kH = 720;

// A labyrinth floor seen in perspective: grid lines and lit maze cells converging on a horizon.
struct MazeFloor {
    // Screen row where the floor vanishes; depth is measured from it.
    float horizon;
    // Scales depth: a point this many rows below the horizon lies at depth 1.
    float camHeight;
    // Scales sideways spread: at depth 1, this many texels from the centre column make one cell.
    float focal;
    uint32_t seed;
    Color line, cell;

    // Colour over the floor at screen texel (x, y), 2 × 2 supersampled; alpha 0 above the horizon.
    Color At(int x, int y) const {
        // Colours are added up weighted by their alpha, so that a transparent sample, which is
        // black, does not darken the result.
        Color sum{0, 0, 0, 0};
        for (int s = 0; s < 4; ++s) {
            // The four samples sit at offsets 0.25 and 0.75 in each direction.
            const float px = x + 0.25f + 0.5f * (s % 2), py = y + 0.25f + 0.5f * (s / 2);
            const Color c = Sample(px, py);
            sum = {sum.r + c.r * c.a / 4, sum.g + c.g * c.a / 4, sum.b + c.b * c.a / 4, sum.a + c.a / 4};
        }
        // With no coverage there is nothing to divide by, so the transparent sum is returned as it
        // is.
        if (sum.a <= 0) return sum;
        // Undoes the weighting: one opaque sample out of four gives its own full colour at alpha
        // 0.25.
        return {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a};
    }

    Color Sample(float px, float py) const {
        // Skips the sky and the first row under the horizon, which also keeps the division below
        // away from zero.
        if (py <= horizon + 1) return {0, 0, 0, 0};
        // With the title's values (horizon 400, height 120), row 420 lies at depth 6 and row 700
        // at depth 0.4.
        const float z = camHeight / (py - horizon);  // depth of the floor point
        const float wx = (px - kW / 2.0f) * z / focal;
        // Fully visible up to depth 7.2 and gone at 25.2, which hides the far rows where the grid
        // would be too fine to draw.
        const float fade = Clamp01(1.4f - z / 18);
        const float gx = wx - std::floor(wx), gz = z - std::floor(z);
        // Lines widen with depth to make up for perspective shrinking them.
        const float lineW = 0.04f + 0.02f * z;
        // The floor call is needed because wx is negative left of the centre: a bare cast would
        // round towards zero and merge cells -1 and 0.
        const int cx = static_cast<int>(std::floor(wx)), cz = static_cast<int>(std::floor(z));
        const bool wall = Hash2(cx, cz, seed) < 0.32f;
        Color c = wall ? cell : Color{cell.r * 0.3f, cell.g * 0.3f, cell.b * 0.35f, 1};
        // Grid lines override the cell colour, lit or not.
        if (gx < lineW || gz < lineW * 1.5f) c = line;
        // Set last, so that the distance fade replaces the alpha of whichever colour was chosen.
        c.a = fade;
        return c;
    }
};

void SkyGradient(Image& img, Color top, Color horizonColour, float horizon) {
    for (int y = 0; y < kH; ++y) {
        // Rows below the horizon clamp to the horizon colour.
        const Color c = Mix(top, horizonColour, Clamp01(y / horizon));
        for (int x = 0; x < kW; ++x) img.Set(x, y, c);
    }
}

void Stars(Image& img, int count, float maxY, uint32_t seed) {
    // The generator starts anew from the seed on each call, so a picture keeps its star pattern.
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        const Vec2 p{rng.Range(0, kW), rng.Range(0, maxY)};
        FillCircle(img, p, rng.Range(1.0f, 2.2f), Color{0.85f, 0.95f, 1, rng.Range(0.3f, 0.9f)});
    }
}

Image TitleBackground() {
    Image img(kW, kH);
    // The sky, stars, glow and floor all take their position from this row.
    const float horizon = 400;
    SkyGradient(img, pal::kNavyDeep, Hex(0x1C3A5C), horizon);
    Stars(img, 140, horizon - 20, 3);
    // Glow along the horizon.
    Paint(img, Bounds{0, 0, kW, static_cast<int>(horizon)}, [&](Vec2 p) {
        // A bell-shaped falloff, much wider than it is high, peaking at alpha 0.4 in the middle of
        // the horizon.
        const float dx = (p.x - 640) / 800, dy = (p.y - horizon) / 90;
        return pal::kCyan.WithAlpha(0.4f * std::exp(-dx * dx - dy * dy));
    });
    const MazeFloor floor{horizon, 120, 260, 41, pal::kCyan, Hex(0x2A4C78)};
    for (int y = static_cast<int>(horizon); y < kH; ++y)
        for (int x = 0; x < kW; ++x) img.Blend(x, y, floor.At(x, y));
    // Darken the bottom so the credits and guides read.
    Paint(img, Bounds{0, 560, kW, kH}, VerticalGradient(560, kH, Color{0, 0, 0, 0}, pal::kNavyDeep.WithAlpha(0.85f)));
    return img;
}

// --- game clear ---------------------------------------------------------------------------------

Image GameClearBackground() {
    Image img(kW, kH);
    const float horizon = 700;
    SkyGradient(img, Hex(0x141C40), Hex(0xF0A040), horizon);
    // Sun rays from the horizon, faint where the title (rows 125..195) and the button (538..602) go.
    const Vec2 sun{640, horizon};
    for (int y = 0; y < kH; ++y) {
        // The quiet bands extend 13 to 15 rows beyond the title and button, and cut the rays to
        // 35% there.
        const float calm = (y >= 110 && y <= 210) || (y >= 525 && y <= 615) ? 0.35f : 1.0f;
        for (int x = 0; x < kW; ++x) {
            const float a = std::atan2(y + 0.5f - sun.y, x + 0.5f - sun.x);
            // cos(a * 16) peaks 16 times around the circle, every 22.5 degrees; the cut at 0.55
            // leaves rays about 7 degrees wide.
            const float ray = std::cos(a * 16) > 0.55f ? 0.10f * calm : 0.0f;
            if (ray > 0) img.Blend(x, y, Color{1, 0.95f, 0.8f, ray});
        }
    }
    FillShape(img, [&](Vec2 p) { return SdCircle(p, sun, 88); }, RadialGradient{sun, 88, Hex(0xFFF6D0), Hex(0xFFC060)});
    Stars(img, 60, 110, 8);
    // The labyrinth's towers in silhouette.
    Rng rng(12);
    // Starting left of the image keeps the first tower from showing a gap at the edge.
    float x = -10;
    while (x < kW) {
        const float w = rng.Range(40, 110), h = rng.Range(14, 62);
        FillRect(img, x, horizon - h, x + w, kH, Hex(0x1A1430));
        FillRect(img, x + 6, horizon - h + 8, x + w - 6, horizon - h + 12, Hex(0x3A2850));
        // Towers overlap by up to 10 texels or leave a gap of up to 6. The step is at least 30, so
        // the loop always ends.
        x += w + rng.Range(-10, 6);
    }
    // Drawn last, to cover the towers' feet and the lower part of the sun in one dark ground.
    FillRect(img, 0, horizon - 4, kW, kH, Hex(0x120E22));
    return img;
}

Image GameClearTitle() {
    Image img(680, 70);
    TextPaint paint = LabelPaint(3.5f, pal::kAmberLight);
    paint.gradient = true;
    paint.fill = pal::kWhite;
    paint.fillBottom = pal::kAmber;
    paint.shadowDy = 4;
    paint.shadowColor = pal::kAmberDark;
    DrawTextCentered(img, FitToWidth(TextStyle{FontFace::SansBold, 64, 1, 10}, "GAME CLEAR", 650), paint, "GAME CLEAR", 340, 33,
                     Align::Center);
    return img;
}

// --- game over and result -----------------------------------------------------------------------

void Scanlines(Image& img, Color c) {
    for (int y = 0; y < kH; y += 4) FillTexels(img, 0, y, kW, y + 1, c);
}

Image GameOverScreen() {
    Image img(kW, kH);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            // Distance in an ellipse centred on (640, 300), close to the main text; v is 1 there
            // and 0 from the ellipse outwards.
            const float ex = (x - 640) / 700.0f, ey = (y - 300) / 420.0f;
            const float v = Clamp01(1 - std::sqrt(ex * ex + ey * ey));
            const float n = Fbm(x / 90.0f, y / 90.0f, 61, 3);
            // The noise multiplies v, so it mottles the red glow but leaves the dark rim even.
            img.Set(x, y, Mix(Hex(0x07040A), Hex(0x5A0E1C), v * (0.7f + 0.3f * n)));
        }
    // Laid before the text, which therefore stays free of stripes.
    Scanlines(img, Color{0, 0, 0, 0.25f});
    TextPaint paint = LabelPaint(5, pal::kRedLight);
    paint.gradient = true;
    paint.fill = Hex(0xFFD0D6);
    paint.fillBottom = pal::kRed;
    paint.shadowDy = 6;
    paint.shadowColor = Color{0, 0, 0, 0.7f};
    DrawTextCentered(img, TextStyle{FontFace::SansBold, 130, 1, 12}, paint, "GAME OVER", 640, 290, Align::Center);
    DrawTextCentered(img, TextStyle{FontFace::SansBold, 30, 1, 2}, LabelPaint(3, pal::kSilver), "THE LABYRINTH HAS CLAIMED YOU",
                     640, 410, Align::Center);
    return img;
}

// The endless-mode result. The game draws the kill count over columns 538..730 and rows 208..272,
// the floor over rows 313..377, the rank letter over columns 608..672 and rows 448..512, and the
// return button over rows 538..602 (its bar from row 542). The panel reaches down towards the
// button far enough that the rank letter's slot keeps clear of its border.
Image ResultScreen() {
    Image img(kW, kH);
    SkyGradient(img, pal::kNavyDeep, pal::kNavy, kH);
    for (int y = 0; y < kH; y += 48) FillTexels(img, 0, y, kW, y + 2, pal::kNavyLight);
    for (int x = 0; x < kW; x += 48) FillTexels(img, x, 0, x + 2, kH, pal::kNavyLight);
    TextPaint head = LabelPaint(4, pal::kWhite);
    head.gradient = true;
    head.fillBottom = pal::kCyanLight;
    DrawTextCentered(img, TextStyle{FontFace::SansBold, 84, 1, 10}, head, "RESULT", 640, 96, Align::Center);
    FillRect(img, 420, 140, 860, 146, pal::kCyan, 2);
    DrawPanel(img, 300, 180, 980, 532, PanelStyle{pal::kNavyLight, pal::kNavyDeep, pal::kOutline, pal::kCyan, 3, 3, 18});
    auto slot = [&](float x0, float y0, float x1, float y1) { FillRect(img, x0, y0, x1, y1, Shade(pal::kNavyDeep, -0.3f), 8); };
    slot(528, 200, 742, 280);
    slot(528, 305, 742, 385);
    slot(598, 444, 682, 516);
    const TextStyle label{FontFace::SansBold, 40, 1, 3};
    DrawTextCentered(img, label, LabelPaint(3, pal::kAmberLight), "KILLS", 500, 240, Align::Right);
    DrawTextCentered(img, label, LabelPaint(3, pal::kAmberLight), "FLOOR", 500, 345, Align::Right);
    DrawTextCentered(img, label, LabelPaint(3, pal::kAmberLight), "RANK", 570, 480, Align::Right);
    return img;
}

// Rank letters from the lowest (D) to the highest (S), white so that the game's grey tint applies.
Image RankLetters() {
    Image img(320, 64);
    const std::array<const char*, 5> letters = {"D", "C", "B", "A", "S"};
    // Each letter is boxed inside its own 64-texel cell, with 10 texels free at the sides; S takes
    // columns 266..310.
    for (int r = 0; r < 5; ++r) DrawTextInBox(img, FontFace::SansBold, TextPaint{}, letters[r], r * 64 + 10, 5, r * 64 + 54, 59);
    return img;
}

}  // namespace

void AddScreenTextures(TextureList& out) {
    AddTexture(out, "Data/Texture/Title/titleback2.png", kW, kH, TitleBackground);
    AddTexture(out, "Data/Texture/GUI/GameClearGUI/GAMECLEARBACK.png", kW, kH, GameClearBackground);
    AddTexture(out, "Data/Texture/GUI/GameClearGUI/GAMECLEARTITLE.png", 680, 70, GameClearTitle);
    // The two names are easily confused: GameOverScreen.png is the game-over picture, while
    // GameOver.png holds the endless-mode result.
    AddTexture(out, "Data/Texture/GUI/GameOverGUI/GameOverScreen.png", kW, kH, GameOverScreen);
    AddTexture(out, "Data/Texture/GUI/GameOverGUI/GameOver.png", kW, kH, ResultScreen);
    AddTexture(out, "Data/Texture/GUI/GameOverGUI/Result_Rank.png", 320, 64, RankLetters);
}

}  // namespace assetgen
