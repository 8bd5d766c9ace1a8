/*
 * Draws solid shapes by handing FillShape a bounding box and a distance function, which it turns
 * into per-texel coverage. Texels outside the box are never visited, so each box must leave room
 * for the anti-aliased edge. FillTexels and AddOutline bypass this and work on texels directly.
 */
#include "tools/assetgen/paint.h"

namespace assetgen {

float SdPolygon(Vec2 p, const std::vector<Vec2>& pts) {
    const size_t n = pts.size();
    // Too few points for an area: the huge distance gives zero coverage, so nothing is painted.
    if (n < 3) return 1e9f;
    float d = Dot(p - pts[0], p - pts[0]);
    bool inside = false;
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 e = pts[j] - pts[i];
        const Vec2 w = p - pts[i];
        // The floor avoids dividing by zero when two neighbouring vertices coincide.
        const float len2 = std::max(Dot(e, e), 1e-9f);
        const Vec2 b = w - e * Clamp01(Dot(w, e) / len2);
        d = std::min(d, Dot(b, b));
        // Even-odd crossing test. An edge counts from its lower y up to but excluding its higher
        // y, so a vertex shared by two edges isn't counted twice as a ray passes it.
        const bool c1 = p.y >= pts[i].y, c2 = p.y < pts[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

float SdAngleWedge(Vec2 p, Vec2 c, float a0, float a1) {
    const Vec2 d = p - c;
    float a = std::atan2(d.y, d.x);
    // Bring the angle into [a0, a0 + 2π).
    while (a < a0) a += 2 * kPi;
    while (a >= a0 + 2 * kPi) a -= 2 * kPi;
    const float r = Length(d);
    if (a <= a1) {
        const float toEdge = std::min(a - a0, a1 - a);
        // The distance to an edge ray is r * sin(angle): 30 degrees away at r = 10 gives 5. Beyond
        // a quarter turn the centre is the nearest point, so the cap makes the result r.
        return -std::sin(std::min(toEdge, kPi / 2)) * r;
    }
    // Takes the shorter way round, either back to a1 or forward to a0 one turn later.
    const float outside = std::min(a - a1, a0 + 2 * kPi - a);
    return std::sin(std::min(outside, kPi / 2)) * r;
}

void FillCircle(Image& img, Vec2 c, float r, Color col) {
    FillShape(img, Around(c.x, c.y, r, r), [&](Vec2 p) { return SdCircle(p, c, r); }, Solid{col});
}

void FillRect(Image& img, float x0, float y0, float x1, float y1, Color col, float radius) {
    FillShape(img, Bounds{static_cast<int>(x0) - 1, static_cast<int>(y0) - 1, static_cast<int>(x1) + 2,
                          static_cast<int>(y1) + 2},
              [&](Vec2 p) { return SdRect(p, x0, y0, x1, y1, radius); }, Solid{col});
}

void StrokeLine(Image& img, Vec2 a, Vec2 b, float width, Color col) {
    const float r = width * 0.5f;
    const Bounds bb{static_cast<int>(std::min(a.x, b.x) - r - 2), static_cast<int>(std::min(a.y, b.y) - r - 2),
                    static_cast<int>(std::max(a.x, b.x) + r + 2), static_cast<int>(std::max(a.y, b.y) + r + 2)};
    FillShape(img, bb, [&](Vec2 p) { return SdSegment(p, a, b, r); }, Solid{col});
}

void StrokeCircle(Image& img, Vec2 c, float r, float width, Color col) {
    // The stroke straddles r, half its width on each side, unlike StrokeRect.
    FillShape(img, Around(c.x, c.y, r + width, r + width), [&](Vec2 p) { return Ring(SdCircle(p, c, r), width * 0.5f); },
              Solid{col});
}

void StrokeRect(Image& img, float x0, float y0, float x1, float y1, float width, Color col, float radius) {
    // The stroke lies inside the rectangle.
    const float h = width * 0.5f;
    // Insetting by h puts the ring's outer edge on the given rectangle: x0 = 10 with width 2
    // centres the stroke on 11 and covers 10 to 12.
    FillShape(img, Bounds{static_cast<int>(x0) - 1, static_cast<int>(y0) - 1, static_cast<int>(x1) + 2,
                          static_cast<int>(y1) + 2},
              [&](Vec2 p) { return Ring(SdRect(p, x0 + h, y0 + h, x1 - h, y1 - h, std::max(0.0f, radius - h)), h); },
              Solid{col});
}

void FillPolygon(Image& img, const std::vector<Vec2>& pts, Color col) {
    // With no points the box stays inverted, so FillShape's loops never run.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec2& v : pts) {
        x0 = std::min(x0, v.x);
        y0 = std::min(y0, v.y);
        x1 = std::max(x1, v.x);
        y1 = std::max(y1, v.y);
    }
    FillShape(img, Bounds{static_cast<int>(x0) - 2, static_cast<int>(y0) - 2, static_cast<int>(x1) + 2, static_cast<int>(y1) + 2},
              [&](Vec2 p) { return SdPolygon(p, pts); }, Solid{col});
}

void FillTexels(Image& img, int x0, int y0, int x1, int y1, Color col) {
    for (int y = std::max(0, y0); y < std::min(img.Height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(img.Width(), x1); ++x) img.Blend(x, y, col);
}

void AddOutline(Image& img, float w, Color outline, float threshold) {
    const int r = static_cast<int>(std::ceil(w));
    // Built separately because writing into img during the scan would let new outline texels count
    // as opaque and spread.
    Image ring(img.Width(), img.Height());
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            float best = 0;
            for (int j = -r; j <= r; ++j) {
                for (int i = -r; i <= r; ++i) {
                    if (!img.Contains(x + i, y + j)) continue;
                    if (img.At(x + i, y + j).a < threshold) continue;
                    const float d = std::sqrt(static_cast<float>(i * i + j * j));
                    // The nearest opaque texel wins. For w = 2, a distance of 1 gives full
                    // strength, 2 gives 0.5 and the diagonal 2.83 gives 0.
                    best = std::max(best, Clamp01(w + 0.5f - d));
                }
            }
            if (best > 0) ring.Set(x, y, outline.WithAlpha(outline.a * best));
        }
    }
    // The ring also fills the area beneath opaque texels, so the picture must go on top before the
    // result replaces img.
    ring.Draw(img, 0, 0);
    img = ring;
}

}  // namespace assetgen
