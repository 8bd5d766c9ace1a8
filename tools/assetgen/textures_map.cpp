// The labyrinth: wall sheets in five colours, the floor sheet, the sliding door with its frame,
// the exit gate and the void pattern behind the floor.
#include <algorithm>
#include <array>
#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/noise.h"

namespace assetgen {
namespace {

namespace pal = palette;

constexpr int kCell = 64;

// --- walls --------------------------------------------------------------------------------------
//
// Seen from above, a wall cell is a panelled top surface. The sides that face floor get a lit face
// ("lip") with a glowing line, the sides that face the outside a dark rim. Room corners carry the
// lip only in their inner corner; junction pieces (beside door gaps and at inner corners of
// corridor bends) carry it on two sides and the rim only in the opposite corner, so that lips and
// rims run on unbroken from cell to cell.

enum Side { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8 };
enum Corner { kNone = 0, kTopLeft = 1, kTopRight = 2, kBottomLeft = 3, kBottomRight = 4 };

struct WallPiece {
    int openSides = 0;   // lips along these sides
    Corner openCorner = kNone;
    int rimSides = 0;    // dark rims along these sides
    Corner rimCorner = kNone;
};

struct WallColours {
    Color top;   // the wall's top surface
    Color glow;  // the line along its faces
};

constexpr float kLipDepth = 13;
constexpr float kRimDepth = 5;

// Distance (in texels, from the texel centre) to a side or, for a corner, the Chebyshev distance
// to that corner's square; a large value where there is none.
float DistanceToSides(Vec2 p, int sides) {
    float d = 1e9f;
    if (sides & kLeft) d = std::min(d, p.x);
    if (sides & kTop) d = std::min(d, p.y);
    if (sides & kRight) d = std::min(d, kCell - p.x);
    if (sides & kBottom) d = std::min(d, kCell - p.y);
    return d;
}

float DistanceToCorner(Vec2 p, Corner c) {
    switch (c) {
        case kTopLeft: return std::max(p.x, p.y);
        case kTopRight: return std::max(kCell - p.x, p.y);
        case kBottomLeft: return std::max(p.x, kCell - p.y);
        case kBottomRight: return std::max(kCell - p.x, kCell - p.y);
        case kNone: break;
    }
    return 1e9f;
}

Color WallSurface(Vec2 p, const WallColours& c) {
    // 32-texel panels that tile across cells, lit from the top left.
    const float px = std::fmod(p.x, 32.0f), py = std::fmod(p.y, 32.0f);
    const float grain = (Fbm(p.x / 8, p.y / 8, 5, 2, 8, 8) - 0.5f) * 0.08f;
    Color col = Shade(c.top, grain);
    if (px < 2 || py < 2) col = Shade(c.top, 0.22f);
    else if (px >= 30 || py >= 30) col = Shade(c.top, -0.35f);
    const float bx = px - 6, by = py - 6;
    if (bx * bx + by * by < 3.2f) col = Shade(c.top, 0.4f);  // rivet
    return col;
}

Color WallLip(float u, const WallColours& c) {
    // u: 0 at the floor edge, kLipDepth where the face meets the top surface.
    if (u > 8 && u < 10.5f) return c.glow;
    if (u >= 10.5f) return Shade(c.top, 0.3f);
    return Mix(Shade(c.top, -0.55f), Shade(c.top, -0.05f), u / 8);
}

void DrawWallPiece(Image& img, const WallPiece& w, const WallColours& c) {
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float lip = std::min(DistanceToSides(p, w.openSides), DistanceToCorner(p, w.openCorner));
            const float rim = std::min(DistanceToSides(p, w.rimSides), DistanceToCorner(p, w.rimCorner));
            Color col = WallSurface(p, c);
            if (rim < kRimDepth) col = rim < 2 ? pal::kOutline : Shade(c.top, -0.6f);
            if (lip < kLipDepth) col = WallLip(lip, c);
            img.Set(x, y, col);
        }
    }
}

// The pieces by sheet cell (column, row), after the chip codes that select them.
WallPiece PieceAt(int col, int row) {
    switch (row * 3 + col) {
        case 0: return {0, kBottomRight, kTop | kLeft, kNone};      // 65 top-left corner
        case 1: return {kBottom, kNone, kTop, kNone};                // 17 top wall
        case 2: return {0, kBottomLeft, kTop | kRight, kNone};      // 129 top-right corner
        case 3: return {kRight, kNone, kLeft, kNone};                // 5 left wall
        case 5: return {kLeft, kNone, kRight, kNone};                // 9 right wall
        case 6: return {0, kTopRight, kBottom | kLeft, kNone};      // 257 bottom-left corner
        case 7: return {kTop, kNone, kBottom, kNone};                // 33 bottom wall
        case 8: return {0, kTopLeft, kBottom | kRight, kNone};      // 513 bottom-right corner
        case 9: return {kLeft | kTop, kNone, 0, kBottomRight};       // 1025 open left and up
        case 11: return {kRight | kTop, kNone, 0, kBottomLeft};      // 2049 open right and up
        case 12: return {kLeft | kBottom, kNone, 0, kTopRight};      // 4097 open left and down
        case 14: return {kRight | kBottom, kNone, 0, kTopLeft};      // 8193 open right and down
        default: return {};                                          // solid, or unused
    }
}

Image WallSheet(WallColours colours) {
    return DrawSheet(kCell, kCell, 3, 5, [&](Image& cell, int col, int row) { DrawWallPiece(cell, PieceAt(col, row), colours); });
}

// --- floor sheet --------------------------------------------------------------------------------

Color RoomFloor(Vec2 p) {
    const float px = std::fmod(p.x, 32.0f), py = std::fmod(p.y, 32.0f);
    const float n = Fbm(p.x / 8, p.y / 8, 9, 3, 8, 8);  // repeats every 64 texels, so cells tile
    const Color base = Shade(Hex(0x3A4660), (n - 0.5f) * 0.12f);
    if (px < 2 || py < 2) return Hex(0x1C2334);            // groove between plates
    if (px < 3.5f || py < 3.5f) return Shade(base, 0.15f);  // lit plate edge
    const float bx = px - 28, by = py - 28;
    if (bx * bx + by * by < 2.5f) return Shade(base, -0.35f);
    return base;
}

Color CorridorFloor(Vec2 p) {
    // Grating: a square lattice of bars every 16 texels, with guide lights at the nodes; looks the
    // same whichever way the corridor runs.
    const float gx = std::fmod(p.x, 16.0f), gy = std::fmod(p.y, 16.0f);
    const float n = Fbm(p.x / 4, p.y / 4, 13, 2, 16, 16);
    Color col = Shade(Hex(0x1A2030), (n - 0.5f) * 0.1f);
    if (gx < 3 || gy < 3) col = Hex(0x3A4258);
    const float lx = std::fmod(p.x + 8, 32.0f) - 16, ly = std::fmod(p.y + 8, 32.0f) - 16;
    const float r2 = lx * lx + ly * ly;
    if (r2 < 9) col = pal::kCyanLight;
    else if (r2 < 20) col = pal::kCyanDark;
    return col;
}

Color Crate(Vec2 p) {
    // A solid block for the wall codes drawn from the floor sheet.
    const float d = SdRect(p, 3, 3, 61, 61, 4);
    if (d > 0) return Hex(0x1C2334);
    if (d > -3) return pal::kOutline;
    if (d > -7) return Hex(0x6A5A3A);
    const float diag = std::abs(std::fmod(p.x + p.y, 22.0f) - 11);
    return diag < 2.5f ? Hex(0x8A7548) : Hex(0x5A4C32);
}

void DrawFloorCell(Image& img, int col, int row) {
    const bool crate = (col == 1 && row == 1) || (col == 0 && row == 3) || (col == 1 && row == 4);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < kCell; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            img.Set(x, y, crate ? Crate(p) : (col == 2 && row == 4) ? CorridorFloor(p) : RoomFloor(p));
        }
    if (col == 0 && row == 4) {  // the rare variant: a vent grate in the plate
        FillRect(img, 12, 12, 52, 52, Hex(0x1C2334), 3);
        for (int i = 0; i < 5; ++i) FillRect(img, 16, 16.0f + i * 7, 48, 19.5f + i * 7, Hex(0x55617C), 1);
    }
    if (col == 1 && row == 4) {  // crate variant with a hazard band
        DrawHazardStripes(img, 10, 26, 54, 38, 10, pal::kAmber, pal::kOutline);
    }
}

// --- door, frame, gate, void --------------------------------------------------------------------

// Row 0 faces the corridor, row 63 the room; x runs along the wall.
Image Door() {
    Image img(192, 64);
    Paint(img, WholeImage(img), VerticalGradient(0, 64, Hex(0x7A8498), Hex(0x4A5266)));
    DrawHazardStripes(img, 0, 0, 192, 10, 16, pal::kAmber, pal::kOutline);
    FillTexels(img, 0, 10, 192, 12, pal::kOutline);
    for (int i = 1; i < 6; ++i) FillTexels(img, i * 32 - 1, 12, i * 32 + 1, 64, Hex(0x3A4254));  // panel seams
    FillTexels(img, 0, 36, 192, 39, Hex(0x3A4254));
    FillRect(img, 80, 18, 112, 32, Hex(0x2A3040), 3);
    FillRect(img, 84, 22, 108, 28, pal::kCyan, 1.5f);
    FillTexels(img, 0, 60, 192, 64, pal::kOutline);
    for (int i = 0; i < 6; ++i) {
        FillCircle(img, {i * 32 + 6.0f, 48}, 2.2f, pal::kSilver);
        FillCircle(img, {i * 32 + 26.0f, 48}, 2.2f, pal::kSilver);
    }
    return img;
}

// White frame with a transparent inside; the game tints it green or red.
Image DoorFrame() {
    Image img(192, 64);
    FillShape(img, [](Vec2 p) { return Ring(SdRect(p, 0, 0, 192, 64), 5); }, Solid{Grey(1)});
    FillShape(img, [](Vec2 p) { return Ring(SdRect(p, 7, 7, 185, 57, 2), 1.2f); }, Solid{Grey(0.7f)});
    DrawCornerBrackets(img, 10, 10, 182, 54, 16, 4, Grey(1));
    FillTexels(img, 62, 0, 66, 12, Grey(1));
    FillTexels(img, 126, 0, 130, 12, Grey(1));
    FillTexels(img, 62, 52, 66, 64, Grey(1));
    FillTexels(img, 126, 52, 130, 64, Grey(1));
    return img;
}

Image Gate() {
    Image img(32, 32);
    const Vec2 c{16, 16};
    FillCircle(img, c, 15.5f, pal::kOutline);
    FillShape(img, [&](Vec2 p) { return SdCircle(p, c, 14); }, RadialGradient{c, 14, pal::kVioletLight, pal::kVioletDark});
    StrokeCircle(img, c, 10.5f, 2.0f, pal::kViolet);
    FillShape(img, [&](Vec2 p) { return SdCircle(p, c, 8); }, RadialGradient{c, 8, pal::kWhite, pal::kViolet});
    // A downward chevron: the way to the next floor.
    FillPolygon(img, {{10, 12}, {16, 18}, {22, 12}, {22, 15.5f}, {16, 21.5f}, {10, 15.5f}}, pal::kNavyDeep);
    return img;
}

// Under the floor, tinted from black to orange with tension: a bright hex lattice, opaque.
Image Stencil() {
    Image img(1280, 720);
    const float size = 40;
    const float h = size * std::sqrt(3.0f);
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            // Distance to the nearest hexagon edge of a flat-topped lattice.
            const float px = x + 0.5f, py = y + 0.5f;
            auto hexDist = [&](float ox, float oy) {
                float qx = std::fmod(px - ox, size * 3), qy = std::fmod(py - oy, h);
                if (qx < 0) qx += size * 3;
                if (qy < 0) qy += h;
                qx = std::abs(qx - size * 1.5f);
                qy = std::abs(qy - h * 0.5f);
                return std::max(qx * 0.5f + qy * 0.8660254f, qx) ;
            };
            const float d = std::min(hexDist(0, 0), hexDist(size * 1.5f, h * 0.5f));
            const float edge = std::abs(d - size * 0.866f);
            const float n = Fbm(px / 160, py / 160, 17, 3);
            float v = 0.38f + 0.22f * n;
            if (edge < 2.5f) v = 0.92f;
            else if (edge < 5) v = 0.6f + 0.2f * n;
            img.Set(x, y, Grey(v));
        }
    }
    return img;
}

}  // namespace

void AddMapTextures(TextureList& out) {
    struct Set {
        const char* path;
        WallColours colours;
    };
    const std::array<Set, 5> walls = {{
        {"Data/Texture/Map/MapChip_Wall_Black.png", {Hex(0x343844), Hex(0xA8B2C8)}},
        {"Data/Texture/Map/MapChip_Wall_Blue.png", {Hex(0x2F5A9A), Hex(0x7FDFFF)}},
        {"Data/Texture/Map/MapChip_Wall_Green.png", {Hex(0x2E7A52), Hex(0x8CFFB8)}},
        {"Data/Texture/Map/MapChip_Wall_Pink.png", {Hex(0x9A3E7C), Hex(0xFFA0E0)}},
        {"Data/Texture/Map/MapChip_Wall_Red.png", {Hex(0x963434), Hex(0xFFA08A)}},
    }};
    for (const Set& s : walls) {
        const WallColours colours = s.colours;
        AddTexture(out, s.path, 192, 320, [colours] { return WallSheet(colours); });
    }
    AddTexture(out, "Data/Texture/Map/MapChip_ver5.png", 192, 320, [] { return DrawSheet(kCell, kCell, 3, 5, DrawFloorCell); });
    AddTexture(out, "Data/Texture/Door/Door.png", 192, 64, Door);
    AddTexture(out, "Data/Texture/Door/DoorFlame.png", 192, 64, DoorFrame);
    AddTexture(out, "Data/Texture/Map/Gate_test.png", 32, 32, Gate);
    AddTexture(out, "Data/Texture/Map/Stencil.png", 1280, 720, Stencil);
}

}  // namespace assetgen
