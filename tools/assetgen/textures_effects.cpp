// Explosions, fireworks, particles, the drop shadow, the aiming sight, the damage vignette, the
// muzzle flash and the heal pick-up.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "tools/assetgen/art.h"
#include "tools/assetgen/noise.h"

namespace assetgen {
namespace {

namespace pal = palette;

// Colour ramp of a fireball by heat (1 = white hot, 0 = cool smoke).
struct FireRamp {
    Color hot, warm, edge, smoke;
    // Three linear bands meet at 0.33 and 0.66, so the colour has no jumps: heat 0.5 is about
    // halfway from edge to warm. Callers keep heat within 0..1.
    Color At(float heat) const {
        if (heat > 0.66f) return Mix(warm, hot, (heat - 0.66f) / 0.34f);
        if (heat > 0.33f) return Mix(edge, warm, (heat - 0.33f) / 0.33f);
        return Mix(smoke, edge, heat / 0.33f);
    }
};

const FireRamp kEnemyFire{Hex(0xFFF6D0), Hex(0xFFB23F), Hex(0xD8442A), Hex(0x4A4448)};
const FireRamp kPlayerFire{Hex(0xF4FFFF), Hex(0x5FE3F0), Hex(0x4A5CE0), Hex(0x3C3358)};

// Smoke puffs drifting outward, for the late frames.
void SmokePuffs(Image& img, float t, const FireRamp& ramp, float maxRadius, uint32_t seed) {
    const Vec2 c{img.Width() * 0.5f, img.Height() * 0.5f};
    // Reseeding on each call gives a puff the same random values in successive frames, so it
    // drifts instead of jumping. This relies on the order of the three Range calls in the loop
    // staying the same from frame to frame.
    Rng rng(seed);
    const Color smoke = Shade(ramp.smoke, 0.35f);
    for (int i = 0; i < 7; ++i) {
        const float a = i * 2 * kPi / 7 + rng.Range(-0.3f, 0.3f);
        const float dist = maxRadius * (0.15f + 0.33f * t) * rng.Range(0.7f, 1.1f);
        const float r = maxRadius * (0.3f + 0.06f * t) * rng.Range(0.8f, 1.05f);
        const Vec2 pc = c + Vec2{std::cos(a), std::sin(a)} * dist;
        // FireballFrame passes t from 0.25 to 1, so the puffs thin from about 0.86 to 0.45 and are
        // still visible in the last frame.
        const float alpha = 1.0f - 0.55f * t;
        // The box must hold the ragged edge: noise 0.5 below its midpoint moves the edge outward
        // by 0.4 r, hence 1.4 r.
        FillShape(img, Around(pc.x, pc.y, r * 1.4f, r * 1.4f),
                  [&](Vec2 p) { return SdCircle(p, pc, r) + (Fbm(p.x / 5, p.y / 5, seed + i, 2) - 0.5f) * r * 0.8f; },
                  RadialGradient{pc - Vec2{r * 0.3f, r * 0.3f}, r * 1.3f, Shade(smoke, 0.25f).WithAlpha(alpha),
                                 Shade(smoke, -0.2f).WithAlpha(alpha)});
    }
}

// One frame of a fireball: a flash at frame 0, a growing ball of fire, then breaking smoke.
void FireballFrame(Image& img, int frame, const FireRamp& ramp, float maxRadius, uint32_t seed) {
    // Frames run from 0 to 7, so t reaches 1 on the last one.
    const float t = frame / 7.0f;
    const Vec2 c{img.Width() * 0.5f, img.Height() * 0.5f};
    if (frame == 0) {
        for (int i = 0; i < 8; ++i) {
            const float a = i * kPi / 4 + 0.2f;
            // Long and short rays alternate; the disc drawn afterwards hides where they meet.
            const float len = (i % 2 ? 0.6f : 0.95f) * maxRadius;
            StrokeLine(img, c, {c.x + len * std::cos(a), c.y + len * std::sin(a)}, 7, ramp.warm);
        }
        FillShape(img, [&](Vec2 p) { return SdCircle(p, c, maxRadius * 0.5f); },
                  RadialGradient{c, maxRadius * 0.5f, ramp.hot, ramp.warm});
        return;
    }
    // Smoke goes down first so that the fire blends over it. Frames 4 and 5 show both, and 6 and 7
    // show smoke alone.
    if (frame >= 4) SmokePuffs(img, (frame - 3) / 4.0f, ramp, maxRadius, seed);
    if (frame >= 6) return;
    // The square root makes the ball grow fast and then slow: 0.72 of maxRadius in frame 1 and
    // 0.84 in frame 3. From frame 4 the factor 0.75 pulls it back to 0.67, letting the smoke show
    // around it.
    const float radius = maxRadius * (0.55f + 0.45f * std::sqrt(t)) * (frame >= 4 ? 0.75f : 1.0f);
    // Cools the ball over time: about 1.14 in frame 1 and 0.51 in frame 5.
    const float heatScale = 1.3f - t * 1.1f;
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float d = Length(p - c) / radius;
            // The noise is sampled at a place that moves with the frame, so the flames change
            // shape while the seed stays fixed.
            const float n = Fbm(p.x / 8 + frame * 3.1f, p.y / 8 - frame * 1.7f, seed, 3);
            // Noise makes the rim ragged: at d = 1.2, outside the nominal radius, n = 0.9 still
            // leaves a density of 0.12.
            const float density = 1 - d + (n - 0.5f) * 0.8f;
            if (density <= 0) continue;
            const float heat = Clamp01(density * 1.8f * heatScale);
            // Opacity is full from a density of 0.25, so just the thin rim is see-through. In
            // frame 1 a density of 0.1 gives heat 0.21, near the smoke colour, at opacity 0.4.
            img.Blend(x, y, ramp.At(heat).WithAlpha(Clamp01(density * 4)));
        }
    }
}

Image ExplosionSheet(const FireRamp& ramp, float maxRadius, uint32_t seed, bool shockRing) {
    return DrawSheet(64, 64, 8, 1, [&](Image& cell, int f, int) {
        // The ring widens as it thins and fades: radius 17, width 3.4 and opacity 0.75 in frame 1;
        // radius 32, width 1.6 and opacity 0.3 in frame 4. It is drawn before the fireball, which
        // covers it where they overlap.
        if (shockRing && f >= 1 && f <= 4) {
            const float r = 12 + f * 5.0f;
            StrokeCircle(cell, {32, 32}, r, 4.0f - f * 0.6f, ramp.hot.WithAlpha(0.9f - f * 0.15f));
        }
        FireballFrame(cell, f, ramp, maxRadius, seed);
    });
}

// --- fireworks of the game-clear screen ----------------------------------------------------------

const std::array<Color, 10> kFireworkColours = {Hex(0xFF5A6E), Hex(0xFFA040), Hex(0xFFE066), Hex(0x7CF07C),
                                                Hex(0x4FE0F0), Hex(0x6A8CFF), Hex(0xB07CFF), Hex(0xFF7CD8),
                                                Hex(0xFFF4D0), Hex(0x9CFFD8)};

void FireworkCell(Image& img, int frame, int variant) {
    // variant is used as an index without a check, so the sheet must not have more rows than there
    // are colours.
    const Color col = kFireworkColours[variant];
    const Vec2 c{16, 16};
    const float t = frame / 7.0f;
    // The burst starts fast and slows down: the radius is 3 at t = 0, about 12.4 in frame 4 and
    // 14.5 in frame 7, which stays inside the 32-texel cell.
    const float r = 3 + 11.5f * (1 - (1 - t) * (1 - t));
    const float fade = 1 - t * 0.55f;
    if (frame == 0) {
        FillCircle(img, c, 4.5f, Mix(col, pal::kWhite, 0.6f));
        FillCircle(img, c, 2.5f, pal::kWhite);
        return;
    }
    const int shape = variant % 3;
    const int rays = shape == 1 ? 12 : 8;
    for (int i = 0; i < rays; ++i) {
        // Odd variants are turned by half the gap between rays. With three shapes and two turns,
        // the pattern repeats after six variants and the colour tells the repeats apart.
        const float a = (i + 0.5f * (variant % 2)) * 2 * kPi / rays;
        const Vec2 dir{std::cos(a), std::sin(a)};
        const Vec2 tip = c + dir * r;
        if (shape == 0) {  // streaks
            StrokeLine(img, c + dir * (r * 0.55f), tip, 2.2f, col.WithAlpha(fade));
            FillCircle(img, tip, 1.4f, Mix(col, pal::kWhite, 0.5f).WithAlpha(fade));
        } else if (shape == 1) {  // ring of sparks
            FillCircle(img, tip, 1.8f - t * 0.5f, col.WithAlpha(fade));
        } else {  // star: long and short rays
            // Both ray counts are even, so long and short would alternate all the way round; the
            // star uses 8.
            const float len = (i % 2 ? 0.6f : 1.0f) * r;
            StrokeLine(img, c + dir * (len * 0.3f), c + dir * len, 2.4f, col.WithAlpha(fade));
        }
    }
    // The bright core shrinks from radius 2.4 in frame 1 to 1.2 in frame 3, then is gone.
    if (frame <= 3) FillCircle(img, c, 3.0f - frame * 0.6f, Mix(col, pal::kWhite, 0.7f));
}

// --- particles ----------------------------------------------------------------------------------

Image SpeedLine() {
    Image img(32, 32);
    // Eight rows thick so that a copy drawn 8 texels high keeps two of them.
    for (int y = 12; y < 20; ++y) {
        const float edge = (y == 12 || y == 19) ? 0.55f : 1.0f;
        for (int x = 0; x < 32; ++x) {
            // Opacity rises over the first 10 columns and drops over the last 3, so the line has a
            // long tail on the left and a blunt head on the right. The 0.25 floor below keeps the
            // ends faintly visible.
            const float taper = Clamp01((x + 0.5f) / 10.0f) * Clamp01((32 - x) / 3.0f);
            img.Set(x, y, Grey(1.0f, edge * (0.25f + 0.75f * taper)));
        }
    }
    return img;
}

// A star of spikes, longest along +x, centred at c.
std::vector<Vec2> FlashStar(Vec2 c, float len, float scale) {
    // Angles come in plus and minus pairs with equal lengths, which keeps the star symmetric about
    // the x axis.
    const std::array<float, 7> angles = {0, 0.55f, -0.55f, 1.3f, -1.3f, 2.4f, -2.4f};
    const std::array<float, 7> lengths = {1.0f, 0.62f, 0.62f, 0.42f, 0.42f, 0.25f, 0.25f};
    std::vector<std::pair<float, float>> spikes;
    for (size_t i = 0; i < angles.size(); ++i) spikes.push_back({angles[i], lengths[i]});
    // The outline has to go round in order of angle, otherwise its edges would cross.
    std::sort(spikes.begin(), spikes.end());
    std::vector<Vec2> pts;
    for (size_t i = 0; i < spikes.size(); ++i) {
        // The last spike's neighbour is the first one a full turn on: 2.4 and -2.4 + 2 pi = 3.88
        // put the point between them at pi, straight back.
        const float a = spikes[i].first, next = i + 1 < spikes.size() ? spikes[i + 1].first : spikes[0].first + 2 * kPi;
        const float r = len * spikes[i].second * scale;
        pts.push_back(c + Vec2{std::cos(a) * r, std::sin(a) * r});
        // A point at 0.3 of the length sits between each two spikes. The rear spikes, at 0.25, are
        // shorter than that, so the back of the flash is blunt.
        const float mid = (a + next) * 0.5f, inner = len * 0.3f * scale;
        pts.push_back(c + Vec2{std::cos(mid) * inner, std::sin(mid) * inner});
    }
    return pts;
}

Image MuzzleFlash() {
    Image img(128, 64);
    // Draws from the outside in: an orange star, the same star at 0.7 in amber, then a pale core
    // shifted slightly forward.
    auto flash = [&](Vec2 c, float len) {
        FillPolygon(img, FlashStar(c, len, 1.0f), Hex(0xFF8A2E));
        FillPolygon(img, FlashStar(c, len, 0.7f), pal::kAmber);
        FillShape(img, [&](Vec2 p) { return SdEllipse(p, c + Vec2{len * 0.12f, 0}, len * 0.3f, len * 0.17f); },
                  RadialGradient{c, len * 0.35f, pal::kWhite, pal::kAmberLight});
    };
    flash({22, 32}, 30);  // unused first cell: a smaller flash
    // The tip reaches x = 126 and the back about x = 66, so this flash stays in the right half of
    // the image, as the smaller one, ending at 52, stays in the left.
    flash({80, 32}, 46);  // the cell the gun shows, pointing +x
    return img;
}

Image RoundSparkle() {
    Image img(32, 32);
    // A faint halo under the disc; it shows as a rim 3 texels wide.
    FillCircle(img, {16, 16}, 14, Grey(0.75f, 0.45f));
    FillShape(img, [](Vec2 p) { return SdCircle(p, {16, 16}, 11); }, RadialGradient{{14, 14}, 12, pal::kWhite, Grey(0.85f)});
    return img;
}

Image SmokePuff() {
    Image img(16, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            // Noise shifts the normalised distance by up to a quarter when it is 0.5 from its
            // midpoint, which dents the circle. The fixed seed makes the same puff on each run.
            const float d = Length(p - Vec2{8, 8}) / 7.0f + (Fbm(p.x / 4, p.y / 4, 77, 2) - 0.5f) * 0.5f;
            if (d >= 1) continue;
            // Opacity falls from 0.9 at d = 0 to 0.3 just inside the rim, so the puff keeps a
            // visible edge.
            img.Set(x, y, Grey(0.95f - d * 0.2f, 0.3f + 0.6f * (1 - d)));
        }
    }
    return img;
}

// The slide's wind streak. The game stretches each texel column to some 200
// units and each row to 5–15, with point sampling, drawn additively at a third
// to three quarters opacity. A single lit row keeps it a line 5 to 15 pixels
// thick; rows beside it would each add as much again and make a ribbon. It is
// even along its whole length, since any change from column to column shows as
// a step some 200 units long in the streak.
Image WindStreak() {
    Image img(32, 32);
    constexpr int kCoreRow = 15;
    for (int x = 0; x < 32; ++x) img.Set(x, kCoreRow, pal::kWhite);
    return img;
}

// --- player overlays ----------------------------------------------------------------------------

Image Shadow() {
    Image img(64, 64);
    // The rim is still 0.55 opaque, so the shadow ends in a definite edge, 2 texels inside the
    // image.
    FillShape(img, [](Vec2 p) { return SdCircle(p, {32, 32}, 30); },
              RadialGradient{{32, 32}, 30, Color{0, 0, 0, 1}, Color{0, 0, 0, 0.55f}});
    return img;
}

Image Sight() {
    Image img(64, 64);
    const Vec2 c{32, 32};
    // One distance function, negative inside, serves both fills. Subtracting 1.5 grows the whole
    // figure by 1.5 texels for the dark outline, which must be drawn before the light figure on
    // top.
    auto shape = [&](Vec2 p) {
        float d = Ring(SdCircle(p, c, 18), 2.2f);
        d = Union(d, SdRect(p, 30, 2, 34, 12));
        d = Union(d, SdRect(p, 30, 52, 34, 62));
        d = Union(d, SdRect(p, 2, 30, 12, 34));
        d = Union(d, SdRect(p, 52, 30, 62, 34));
        d = Union(d, SdCircle(p, c, 3));
        return d;
    };
    FillShape(img, [&](Vec2 p) { return shape(p) - 1.5f; }, Solid{pal::kOutline});
    FillShape(img, shape, Solid{pal::kCyanLight});
    return img;
}

Image DamageVignette() {
    Image img(1280, 720);
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            // Distances are measured in half-widths and half-heights, so e is 1 at the middle of
            // each side and 1.41 in the corners, and the clear area is an ellipse.
            const float ex = (x + 0.5f - 640) / 640, ey = (y + 0.5f - 360) / 360;
            const float e = std::sqrt(ex * ex + ey * ey);
            const float veins = (Fbm(x / 70.0f, y / 70.0f, 31, 3) - 0.5f) * 0.25f;
            const float a = SmoothStep(0.62f, 1.25f, e + veins) * 0.95f;
            if (a <= 0) continue;
            // The colour uses e without the veins, so the noise affects the opacity while the red
            // brightens evenly outward.
            img.Set(x, y, Mix(Hex(0x8A0A1A), Hex(0xFF2A3A), Clamp01(e - 0.6f)).WithAlpha(a));
        }
    }
    return img;
}

// --- heal pick-up: idle in cell 0, a spin with a glint over cells 1..31 ----------------------------

void HealCell(Image& img, int index) {
    const float phase = index / 32.0f;
    const float turn = std::cos(2 * kPi * phase);
    // The width follows the cosine of the turn, with a floor of 0.18 so that the plate seen
    // edge-on, at index 8, is still about 4 texels wide.
    const float w = std::max(0.18f, std::abs(turn));
    // The back faces the viewer from index 9 to 23 and gets the darker gradient and a green cross.
    const bool front = turn >= 0;
    const Vec2 c{16, 16};
    const float hx = 11 * w, hy = 12;
    FillShape(img, [&](Vec2 p) { return SdBox(p, c, {hx + 1.5f, hy + 1.5f}, std::min(hx, 6.0f) + 1.5f); }, Solid{pal::kOutline});
    // The corner radius must not exceed the half-width, which drops to about 2 when the plate is
    // edge-on.
    FillShape(img, [&](Vec2 p) { return SdBox(p, c, {hx, hy}, std::min(hx, 5.0f)); },
              LinearGradient{{c.x - hx, 4}, {c.x + hx, 28}, pal::kGreenLight, front ? pal::kGreen : pal::kGreenDark});
    {
        // Widths shrink with the turn while heights stay, so the cross appears to rotate with the
        // plate.
        const float a = 7 * w, b = 2.6f * w;
        const Color cross = front ? pal::kWhite : Shade(pal::kGreen, 0.35f);
        FillRect(img, c.x - b, c.y - 7, c.x + b, c.y + 7, cross);
        FillRect(img, c.x - a, c.y - 2.6f, c.x + a, c.y + 2.6f, cross);
    }
    if (index > 0 && index < 16) {  // a glint sweeping across
        // Moves from x = 7.25 at index 1 through the centre at index 8 to 24.75 at index 15.
        const float gx = 6 + 20 * (index / 16.0f);
        StrokeLine(img, {gx - 2, 7}, {gx + 2, 25}, 2.0f, Color{1, 1, 1, 0.7f});
    }
    if (index >= 20 && index <= 28) {  // a sparkle at the top right
        // The arms grow from 0.5 at index 20 to 4.5 at 24 and shrink back to 0.5 at 28.
        const float s = 4.5f - std::abs(index - 24.0f);
        StrokeLine(img, {26, 5 - s}, {26, 5 + s}, 1.6f, pal::kWhite);
        StrokeLine(img, {26 - s, 5}, {26 + s, 5}, 1.6f, pal::kWhite);
    }
}

}  // namespace

// The sizes given must agree with what the functions build: for a sheet, cell size times columns
// and rows, as 8 x 32 by 10 x 32 = 256 x 320 for the fireworks, where the row picks the variant.
void AddEffectTextures(TextureList& out) {
    AddTexture(out, "Data/Texture/Animation/explosion.png", 512, 64, [] { return ExplosionSheet(kEnemyFire, 28, 11, false); });
    AddTexture(out, "Data/Texture/Animation/explosion2.png", 512, 64, [] { return ExplosionSheet(kPlayerFire, 31, 23, true); });
    AddTexture(out, "Data/Texture/GUI/GameClearGUI/Explosions.png", 256, 320,
               [] { return DrawSheet(32, 32, 8, 10, [](Image& cell, int f, int r) { FireworkCell(cell, f, r); }); });
    AddTexture(out, "Data/Texture/Particle/Line.png", 32, 32, SpeedLine);
    AddTexture(out, "Data/Texture/Particle/MuzzleFlash.png", 128, 64, MuzzleFlash);
    AddTexture(out, "Data/Texture/Particle/Round.png", 32, 32, RoundSparkle);
    AddTexture(out, "Data/Texture/Particle/Smoke.png", 16, 16, SmokePuff);
    AddTexture(out, "Data/Texture/Particle/wind.png", 32, 32, WindStreak);
    AddTexture(out, "Data/Texture/GUI/Shadow/shadow.png", 64, 64, Shadow);
    AddTexture(out, "Data/Texture/GUI/SightGUI/sight.png", 64, 64, Sight);
    AddTexture(out, "Data/Texture/Player/DamageReaction.png", 1280, 720, DamageVignette);
    // Cells are numbered row by row, so column 3 of row 2 is index 19, and the 8 by 4 cells cover
    // the full turn of 32 steps.
    AddTexture(out, "Data/Texture/Item/HealItem.png", 256, 128,
               [] { return DrawSheet(32, 32, 8, 4, [](Image& cell, int c, int r) { HealCell(cell, r * 8 + c); }); });
}

}  // namespace assetgen
