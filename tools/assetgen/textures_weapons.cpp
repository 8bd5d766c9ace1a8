// The gun: six kinds of stock, body and barrel in one shared 64 × 64 frame (stock at the rear on
// the left, body in the middle, barrel toward +x), the enemies' whole guns built from the same
// parts, and the round bullets.
//
// The frame's joints are common to every kind, so any stock fits any body and barrel:
//   stock  x 2..22, meets the body on x 20..22, rows 30..38;
//   body   x 20..44, grip and magazine below row 38;
//   barrel x 42..63, meets the body on x 42..44, rows 30..36.
#include <array>
#include <cmath>

#include "tools/assetgen/art.h"

namespace assetgen {
namespace {

namespace pal = palette;

struct GunLook {
    Color main;    // the dominant material
    Color second;  // grips, secondary panels
    Color accent;  // lights and trim
};

// WeaponKind order: Assult, ShotGun, Sniper, EnergyAssult, EnergyShotGun, Homing.
const std::array<GunLook, 6> kLooks = {{
    {Hex(0x6A7488), Hex(0x3A4254), pal::kCyan},
    {Hex(0x4A505E), pal::kWood, pal::kAmber},
    {Hex(0x5E6B4E), Hex(0x353C2E), pal::kRed},
    {Hex(0xD9E0EA), Hex(0x7F8AA0), pal::kCyan},
    {Hex(0x8C7AC8), Hex(0x4A3C7A), Hex(0xFF6AD5)},
    {Hex(0xD98A2E), Hex(0x4A4038), pal::kAmberLight},
}};

LinearGradient Metal(float y0, float y1, Color c) { return VerticalGradient(y0, y1, Shade(c, 0.3f), Shade(c, -0.3f)); }

void Part(Image& img, float x0, float y0, float x1, float y1, float r, Color c) {
    FillShape(img, [&](Vec2 p) { return SdRect(p, x0, y0, x1, y1, r); }, Metal(y0, y1, c));
}

void Poly(Image& img, const std::vector<Vec2>& pts, Color c) {
    float y0 = 1e9f, y1 = -1e9f;
    for (const Vec2& v : pts) {
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    FillShape(img, [&](Vec2 p) { return SdPolygon(p, pts); }, Metal(y0, y1, c));
}

void Glow(Image& img, float x0, float y0, float x1, float y1, Color c) {
    FillRect(img, x0, y0, x1, y1, c, 1);
    FillRect(img, x0 + 1, y0 + 0.5f, x1 - 1, y0 + 1.5f, Shade(c, 0.6f), 0.5f);
}

// --- stocks -------------------------------------------------------------------------------------

void Stock(Image& img, int kind) {
    const GunLook& k = kLooks[kind];
    switch (kind) {
        case 0:  // skeletal stock
            Poly(img, {{22, 30}, {22, 38}, {8, 42}, {4, 42}, {4, 33}, {8, 31}}, k.main);
            Poly(img, {{18, 33}, {18, 36}, {10, 38.5f}, {9, 35}}, k.second);
            Part(img, 3, 32, 6, 43, 1, k.second);
            break;
        case 1:  // wooden stock with a curved butt
            Poly(img, {{22, 30}, {22, 38}, {12, 41}, {4, 44}, {3, 36}, {10, 32}}, k.second);
            FillRect(img, 6, 35, 17, 36.5f, Shade(k.second, -0.3f), 0.6f);
            Part(img, 2, 35, 5, 45, 1.2f, k.main);
            break;
        case 2:  // long thumbhole stock
            Poly(img, {{22, 30}, {22, 38}, {16, 40}, {6, 43}, {2, 43}, {2, 31}, {12, 30}}, k.main);
            FillShape(img, [](Vec2 p) { return SdEllipse(p, {15, 35.5f}, 3.5f, 2); }, Solid{k.second});
            FillRect(img, 3, 32, 9, 34, k.second, 1);
            break;
        case 3:  // rounded shell with a light strip
            Part(img, 4, 30, 22, 39, 4.5f, k.main);
            Glow(img, 7, 33.5f, 18, 35.5f, k.accent);
            Part(img, 3, 31, 6, 40, 2, k.second);
            break;
        case 4:  // fork-shaped stock
            Poly(img, {{22, 30}, {22, 38}, {10, 43}, {3, 43}, {10, 35}, {3, 29}, {10, 29}}, k.main);
            Glow(img, 12, 33, 20, 35, k.accent);
            break;
        default:  // padded launcher stock
            Part(img, 5, 29, 22, 39, 2, k.second);
            Part(img, 2, 28, 8, 41, 2.5f, k.main);
            FillRect(img, 10, 32, 19, 34, k.accent, 1);
            break;
    }
}

// --- bodies -------------------------------------------------------------------------------------

void Body(Image& img, int kind) {
    const GunLook& k = kLooks[kind];
    switch (kind) {
        case 0:  // receiver, curved magazine, grip
            Poly(img, {{31, 38}, {37, 38}, {39, 47}, {34, 49}}, k.second);
            Part(img, 22, 38, 27, 46, 1.5f, k.second);
            Part(img, 20, 28, 44, 38, 1.5f, k.main);
            FillRect(img, 24, 26, 40, 28.5f, k.second, 0.5f);
            Glow(img, 28, 31, 36, 33, k.accent);
            break;
        case 1:  // pump-action receiver with a shell port
            Part(img, 22, 37, 28, 46, 2, k.second);
            Part(img, 20, 29, 44, 38, 2, k.main);
            FillRect(img, 30, 31, 38, 34, pal::kOutline, 1);
            FillRect(img, 31, 31.5f, 35, 33.5f, k.accent, 0.8f);
            break;
        case 2:  // receiver with a scope
            Part(img, 22, 37, 27, 45, 1.5f, k.second);
            Part(img, 20, 29, 44, 38, 1.5f, k.main);
            Part(img, 27, 27, 31, 30, 0.5f, k.second);
            Part(img, 35, 27, 39, 30, 0.5f, k.second);
            Part(img, 24, 22, 42, 27, 2.5f, k.second);
            FillCircle(img, {41, 24.5f}, 1.8f, k.accent);
            break;
        case 3:  // sleek shell with an energy cell
            Part(img, 22, 37, 27, 45, 2.5f, k.second);
            Part(img, 20, 28, 44, 38, 4, k.main);
            Part(img, 30, 38, 37, 44, 1.5f, k.second);
            Glow(img, 24, 31, 40, 33.5f, k.accent);
            FillCircle(img, {33.5f, 41}, 1.8f, k.accent);
            break;
        case 4:  // coil housing
            Part(img, 22, 37, 27, 45, 2, k.second);
            Part(img, 20, 27, 44, 39, 3, k.main);
            for (int i = 0; i < 3; ++i) Glow(img, 27 + i * 5.0f, 29, 29.5f + i * 5.0f, 37, k.accent);
            break;
        default:  // targeting unit with a screen
            Part(img, 22, 37, 27, 45, 1.5f, k.second);
            Part(img, 20, 28, 44, 38, 2, k.main);
            Part(img, 28, 22, 40, 29, 1.5f, k.second);
            FillRect(img, 30, 23.5f, 38, 27.5f, pal::kRed, 0.8f);
            FillCircle(img, {34, 25.5f}, 1.2f, pal::kRedLight);
            break;
    }
}

// --- barrels ------------------------------------------------------------------------------------

void Barrel(Image& img, int kind) {
    const GunLook& k = kLooks[kind];
    switch (kind) {
        case 0:  // handguard and barrel with a front sight
            Part(img, 42, 31, 61, 35, 1, k.second);
            Part(img, 42, 29, 53, 37, 1.5f, k.main);
            for (int i = 0; i < 3; ++i) FillRect(img, 44.5f + i * 3.0f, 31, 45.5f + i * 3.0f, 35, k.second);
            Part(img, 56, 27, 58, 31, 0.3f, k.main);
            break;
        case 1:  // double tube with a wooden pump
            Part(img, 42, 29, 62, 33, 1, k.main);
            Part(img, 42, 33, 60, 37, 1, Shade(k.main, -0.15f));
            Part(img, 46, 35, 57, 40, 2, k.second);
            break;
        case 2:  // long barrel with a muzzle brake
            Part(img, 42, 31, 60, 34, 0.8f, k.second);
            Part(img, 42, 30, 48, 36, 1.5f, k.main);
            Part(img, 57, 29, 63, 36, 1, k.main);
            FillRect(img, 59, 31, 60.5f, 34, pal::kOutline);
            break;
        case 3:  // emitter rings
            Part(img, 42, 30, 58, 36, 3, k.main);
            for (int i = 0; i < 3; ++i) Glow(img, 46 + i * 4.0f, 29, 47.5f + i * 4.0f, 37, k.accent);
            Part(img, 57, 28, 62, 38, 2, k.second);
            break;
        case 4:  // forked emitter
            Part(img, 42, 29, 52, 37, 2, k.main);
            Poly(img, {{50, 27}, {62, 25}, {62, 29}, {52, 31}}, k.second);
            Poly(img, {{50, 39}, {62, 41}, {62, 37}, {52, 35}}, k.second);
            Glow(img, 52, 32, 61, 34, k.accent);
            break;
        default:  // launcher tube
            Part(img, 42, 27, 61, 39, 3, k.main);
            Part(img, 58, 26, 63, 40, 1.5f, k.second);
            FillRect(img, 46, 31.5f, 56, 34.5f, k.accent, 1);
            FillCircle(img, {61, 33}, 2.6f, pal::kOutline);
            break;
    }
}

using PartDraw = void (*)(Image&, int);

Image DrawPart(PartDraw draw, int kind) {
    Image img(64, 64);
    draw(img, kind);
    AddOutline(img, 1.2f, pal::kOutline);
    return img;
}

Image WholeGun(int kind) {
    Image img(64, 64);
    img.Draw(DrawPart(Stock, kind), 0, 0);
    img.Draw(DrawPart(Body, kind), 0, 0);
    img.Draw(DrawPart(Barrel, kind), 0, 0);
    return img;
}

Image Bullets() {
    Image img(32, 16);
    auto round = [&](float cx, Color glow, Color core) {
        FillCircle(img, {cx, 8}, 6.5f, pal::kOutline);
        FillShape(img, [&](Vec2 p) { return SdCircle(p, {cx, 8}, 5.5f); }, RadialGradient{{cx - 1, 7}, 6, core, glow});
    };
    round(8, pal::kAmber, pal::kWhite);
    round(24, Hex(0xFF3D6E), Hex(0xFFD0DC));
    return img;
}

}  // namespace

void AddWeaponTextures(TextureList& out) {
    struct Names {
        const char* stock;
        const char* body;
        const char* barrel;
    };
    // Spelled as the game asks for them; the case differs from kind to kind.
    const std::array<Names, 6> names = {{
        {"AssultStock", "AssultBody", "AssultBarrel"},
        {"shotgunStock", "shotgunBody", "shotgunBarrel"},
        {"Sniperstock", "Sniperbody", "Sniperbarrel"},
        {"EnergyAssultstock", "EnergyAssultbody", "EnergyAssultbarrel"},
        {"EnergyShotGunStock", "EnergyShotGunBody", "EnergyShotGunBarrel"},
        {"HomingStock", "HomingBody", "HomingBarrel"},
    }};
    const std::string dir = "Data/Texture/Weapon/weapon/";
    for (int kind = 0; kind < 6; ++kind) {
        AddTexture(out, dir + names[kind].stock + ".png", 64, 64, [kind] { return DrawPart(Stock, kind); });
        AddTexture(out, dir + names[kind].body + ".png", 64, 64, [kind] { return DrawPart(Body, kind); });
        AddTexture(out, dir + names[kind].barrel + ".png", 64, 64, [kind] { return DrawPart(Barrel, kind); });
    }
    AddTexture(out, dir + "Shotgun.png", 64, 64, [] { return WholeGun(1); });
    AddTexture(out, dir + "Sniper.png", 64, 64, [] { return WholeGun(2); });
    AddTexture(out, dir + "EnergyAssult.png", 64, 64, [] { return WholeGun(3); });
    AddTexture(out, dir + "EnergyShotgun.png", 64, 64, [] { return WholeGun(4); });
    AddTexture(out, "Data/Texture/Weapon/bullet/bullet.png", 32, 16, Bullets);
    // Weapon icons the gun panel loads but never shows.
    AddTexture(out, "Data/Texture/GUI/GunGUI/Gun1.png", 64, 64, [] { return WholeGun(0); });
    AddTexture(out, "Data/Texture/GUI/GunGUI/shotgun.png", 64, 64, [] { return WholeGun(1); });
}

}  // namespace assetgen
