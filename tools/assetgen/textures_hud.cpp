// The in-game HUD: gauges and their labels, the gun panel and ammunition row, digits and the
// floor letter, the radar, and the two pop-up banners.
#include <cmath>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/noise.h"

namespace assetgen {
namespace {

namespace pal = palette;

// --- gauges -------------------------------------------------------------------------------------

// A bar that the game crops to the value: every column is the same, shaded top to bottom.
Image UniformBar(int w, int h, Color base) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        // Sampling at the row centre keeps the shading independent of the bar height. The
        // highlight test below then covers 4 of 24 rows or 8 of 42.
        const float t = (y + 0.5f) / h;
        Color c = Mix(Shade(base, 0.35f), Shade(base, -0.3f), t);
        if (t < 0.18f) c = Shade(base, 0.55f);  // highlight along the top
        for (int x = 0; x < w; ++x) img.Set(x, y, c);
    }
    return img;
}

Image PlainWhiteBar() {
    Image img(300, 64);
    // The top ten rows are pure white; below them brightness steps down to about 0.94 and falls to
    // 0.80 at the bottom row.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 300; ++x) img.Set(x, y, Grey(y < 10 ? 1.0f : 0.96f - 0.16f * (y / 64.0f)));
    return img;
}

Image SolidPlate(int w, int h, Color c) {
    Image img(w, h);
    img.Fill(c);
    return img;
}

Image BarLabel(const char* text) {
    Image img(320, 16);
    const TextStyle style{FontFace::SansBold, 13.5f};
    DrawTextCentered(img, style, LabelPaint(1.5f), text, 6, 8, Align::Left);
    // The slanted mark is placed from the measured text, eight texels after its end, so a longer
    // or shorter label moves it along.
    const float end = 6 + TextWidth(style, text) + 8;
    FillPolygon(img, {{end, 12}, {end + 6, 4}, {end + 9, 4}, {end + 3, 12}}, pal::kCyan);
    return img;
}

// Gauge frame: caps at both ends, two-texel borders top and bottom, a transparent inside over
// columns 8..562 and rows 2..79 where the bars show.
Image GaugeFrame() {
    Image img(571, 82);
    FillTexels(img, 0, 0, 571, 2, pal::kSilver);
    FillTexels(img, 0, 80, 571, 82, pal::kSteelLight);
    // The end coordinates are exclusive, so a cap from 563 to 571 fills columns 563 to 570. Caps
    // are drawn after the two border lines and cover their ends.
    auto cap = [&](int x0, int x1, int lineX) {
        FillTexels(img, x0, 0, x1, 82, pal::kSteel);
        FillTexels(img, lineX, 6, lineX + 2, 76, pal::kCyan);
    };
    // The cyan lines are mirrored: columns 3 and 4 here, 566 and 567 on the right, each three
    // texels from the outer edge.
    cap(0, 8, 3);
    cap(563, 571, 566);
    return img;
}

Image ZoneStatus() {
    Image img(320, 42);
    const TextStyle style{FontFace::SansBold, 30, 1.15f, 2};
    DrawTextCentered(img, style, LabelPaint(3.0f, pal::kWhite), "ZONE", 160, 21, Align::Center);
    // Measuring the word lets the chevrons keep their distance. The nearest pair has its tips at
    // half + 18 - 9, which is nine texels from the word on both sides.
    const float half = TextWidth(style, "ZONE") * 0.5f;
    for (int side = -1; side <= 1; side += 2) {
        for (int i = 0; i < 2; ++i) {
            const float x = 160 + side * (half + 18 + i * 16);
            const float dir = -static_cast<float>(side);  // chevrons point at the word
            const std::vector<Vec2> chevron = {{x - dir * 6, 9}, {x + dir * 4, 21}, {x - dir * 6, 33},
                                               {x - dir * 1, 33}, {x + dir * 9, 21}, {x - dir * 1, 9}};
            // The outline is the chevron grown by 2.5 texels and must come before the fill, which
            // would otherwise be covered.
            FillShape(img, [&](Vec2 p) { return SdPolygon(p, chevron) - 2.5f; }, Solid{pal::kOutline});
            FillPolygon(img, chevron, pal::kAmberLight);
        }
    }
    return img;
}

// --- gun panel and ammunition -------------------------------------------------------------------

Image AmmoPlate() {
    Image img(128, 32);
    DrawPanel(img, 0, 0, 128, 32, PanelStyle{pal::kNavyLight, pal::kNavyDeep, pal::kOutline, pal::kCyanDark, 1, 2, 4});
    return img;
}

Image RoundIcons() {
    // The image holds two icons side by side in halves of eight texels, the full round on the left
    // and the empty one on the right. Both stop half a texel short of the middle, so they stay one
    // texel apart.
    Image img(16, 16);
    // Full round: a brass cartridge with a copper tip.
    FillRect(img, 0.5f, 4.5f, 7.5f, 15.5f, pal::kOutline, 1);
    // The gradient runs across the case, from light on the left to dark on the right, which makes
    // the flat shape look round.
    FillShape(img, [](Vec2 p) { return SdRect(p, 1.5f, 6, 6.5f, 14.5f, 0.5f); },
              LinearGradient{{1.5f, 0}, {6.5f, 0}, pal::kAmberLight, pal::kAmberDark});
    // This outline reaches down to y = 8.5 over the case, which starts at 6, so it draws the dark
    // line between tip and case. It has to follow the case and precede the copper.
    FillShape(img, [](Vec2 p) { return SdBox(p, {4, 4.5f}, {3, 4}, 2.5f); }, Solid{pal::kOutline});
    FillShape(img, [](Vec2 p) { return SdBox(p, {4, 5}, {2.2f, 3.2f}, 2.0f); },
              LinearGradient{{1.5f, 0}, {6.5f, 0}, Hex(0xF0A070), Hex(0xA0502A)});
    // Empty round: a hollow slot, light rim around a dark inside, so it reads on the dark plate.
    FillRect(img, 8.5f, 0.5f, 15.5f, 15.5f, pal::kSteelLight, 2);
    // The inset of 1.5 texels on each side is what remains visible of the light rim.
    FillRect(img, 10, 2, 14, 14, pal::kNavyDeep, 1);
    return img;
}

Image ReloadSpinner() {
    Image img(512, 512);
    const Vec2 c{256, 256};
    const int segments = 12;
    // Twelve segments take 30 degrees each. The loop trims 0.09 radians from both ends of a
    // segment, which leaves gaps of 0.18 radians, or 36 texels at radius 200.
    const float step = 2 * kPi / segments;
    for (int i = 0; i < segments; ++i) {
        // The brightest segment leads; the game turns the image clockwise.
        const float a0 = -kPi / 2 - i * step + 0.09f, a1 = a0 + step - 0.18f;
        // Dividing by segments - 1 makes the last segment land exactly on 0.25, so the tail stays
        // lighter than plain dark cyan. Later segments lie further anticlockwise, behind the
        // leading one.
        const float bright = 1.0f - 0.75f * i / (segments - 1);
        // The wedge cuts one segment out of a full ring, since an intersection keeps just the area
        // inside both shapes.
        FillShape(img, [&](Vec2 p) { return Intersect(Ring(SdCircle(p, c, 200), 26), SdAngleWedge(p, c, a0, a1)); },
                  Solid{Mix(pal::kCyanDark, pal::kWhite, bright)});
    }
    return img;
}

Image ReloadingPlate() {
    Image img(128, 32);
    // Size, border numbers and outline match AmmoPlate; the other colours differ, so the two
    // plates have the same silhouette.
    DrawPanel(img, 0, 0, 128, 32, PanelStyle{Hex(0x3A2A14), Hex(0x1A130A), pal::kOutline, pal::kAmber, 1, 2, 4});
    // Drawn 2.44 × 2.97 times larger; widening the glyphs by 2.97 / 2.44 keeps their shape on screen.
    const TextStyle style{FontFace::SansBold, 13, 2.97f / 2.44f};
    // A width of 116 leaves six texels free on either side of the 128-texel plate.
    DrawTextCentered(img, FitToWidth(style, "RELOADING", 116), LabelPaint(1.0f, pal::kAmberLight), "RELOADING", 64, 16,
                     Align::Center);
    return img;
}

// Drawn 312 × 120 from 775 × 183 (× 0.40 across, × 0.66 down): borders 8 texels across, 5 down.
Image GunPanelBack() {
    Image img(775, 183);
    const std::vector<Vec2> outer = {{30, 0}, {775, 0}, {775, 153}, {745, 183}, {0, 183}, {0, 30}};
    const std::vector<Vec2> inner = {{36, 6}, {767, 6}, {767, 150}, {742, 177}, {8, 177}, {8, 36}};
    // The cyan polygon is filled whole and the navy one laid over it, so the border is the
    // difference between the two point lists. Moving a corner in one list needs the matching move
    // in the other. The top left and bottom right corners are cut off.
    FillShape(img, [&](Vec2 p) { return SdPolygon(p, outer); }, Solid{pal::kCyan});
    FillShape(img, [&](Vec2 p) { return SdPolygon(p, inner); }, VerticalGradient(0, 183, pal::kNavyLight, pal::kNavyDeep));
    FillRect(img, 40, 104, 735, 150, Shade(pal::kNavyDeep, -0.2f), 6);  // band under the ammunition row
    // The panel is squeezed more across than down, so the glyphs are made 0.66 / 0.40 = 1.65 times
    // wider; 1.65 * 0.40 = 0.66 then equals the vertical scale and the letters keep their
    // proportions.
    const TextStyle tag{FontFace::SansBold, 22, 0.66f / 0.40f};
    FillPolygon(img, {{30, 6}, {300, 6}, {280, 34}, {10, 34}}, pal::kCyanDark);
    DrawTextCentered(img, tag, LabelPaint(1.5f), "WEAPON", 40, 20, Align::Left);
    return img;
}

Image Slash() {
    Image img(24, 38);
    const std::vector<Vec2> bar = {{15, 2}, {22, 2}, {9, 36}, {2, 36}};
    // Growing the bar by 1.5 takes it to 0.5 and 23.5 across and 0.5 and 37.5 down, which just
    // fits the 24 by 38 image.
    FillShape(img, [&](Vec2 p) { return SdPolygon(p, bar) - 1.5f; }, Solid{pal::kOutline});
    FillPolygon(img, bar, pal::kWhite);
    return img;
}

// --- digits and letters (white: the game tints them) -----------------------------------------------

Image Digits() {
    Image img(320, 64);
    TextPaint white;
    // Digit d occupies the 32-texel column starting at d * 32, with 2.5 texels free on both sides:
    // 7 sits between 226.5 and 253.5. The order 0 to 9 and the equal widths make a digit's place
    // computable from its value.
    for (int d = 0; d < 10; ++d)
        DrawTextInBox(img, FontFace::SansBold, white, std::to_string(d), d * 32 + 2.5f, 4, d * 32 + 29.5f, 60);
    return img;
}

Image FloorLetter() {
    Image img(32, 32);
    DrawTextInBox(img, FontFace::SansBold, TextPaint{}, "F", 6, 2, 26, 30);
    return img;
}

// --- radar (shown at a quarter of its size: strokes of 8 texels and more) ----------------------------

Image RadarBack() {
    Image img(1280, 720);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const float ex = (x - 640) / 640.0f, ey = (y - 360) / 360.0f;
            // The value is 1 in the centre, 0.65 at the middle of a side and about 0.5 in the
            // corners, so the lightening below fades from 0.1 to 0.05 towards the corners.
            const float v = 1 - 0.35f * std::sqrt(ex * ex + ey * ey);
            Color c = Shade(pal::kNavyDeep, 0.1f * v).WithAlpha(0.8f);
            // This gives eight columns and six rows of cells. The lines are eight texels thick
            // because a quarter of that still leaves two on screen.
            if (x % 160 < 8 || y % 120 < 8) c = pal::kNavyEdge.WithAlpha(0.85f);
            img.Set(x, y, c);
        }
    return img;
}

Image RadarFrame() {
    Image img(1280, 720);
    FillShape(img, [](Vec2 p) { return Ring(SdRect(p, 0, 0, 1280, 720, 24), 20); }, Solid{pal::kSteel});
    FillShape(img, [](Vec2 p) { return Ring(SdRect(p, 24, 24, 1256, 696, 12), 5); }, Solid{pal::kCyan});
    DrawCornerBrackets(img, 40, 40, 1240, 680, 110, 14, pal::kCyanLight);
    // The tab comes after the frame, the cyan line and the brackets, covering them where they
    // cross it, so the label stands on plain steel.
    FillPolygon(img, {{60, 20}, {420, 20}, {380, 110}, {60, 110}}, pal::kSteel);
    DrawTextCentered(img, TextStyle{FontFace::SansBold, 76}, LabelPaint(6), "RADAR", 80, 64, Align::Left);
    return img;
}

Image RadarGrid() {
    Image img(1280, 720);
    // The cells are 80-texel squares, 16 across and 9 down. Testing both directions in one
    // condition writes a crossing once, so it has the same half opacity as the lines; drawing the
    // two sets as blended strokes would make the crossings denser.
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x)
            if (x % 80 < 8 || y % 80 < 8) img.Set(x, y, Grey(1, 0.5f));
    return img;
}

Image WhiteSquare() { return SolidPlate(64, 64, Grey(1)); }

Image PlayerArrow() {
    Image img(64, 64);
    const std::vector<Vec2> arrow = {{60, 32}, {8, 6}, {20, 32}, {8, 58}};  // points +x
    // The point at (20, 32) notches the tail, so front and back can be told apart at small size.
    // The grey border adds two texels, taking the tip to 62.
    FillShape(img, [&](Vec2 p) { return SdPolygon(p, arrow) - 2; }, Solid{Grey(0.55f)});
    FillPolygon(img, arrow, Grey(1));
    return img;
}

Image WhiteDot() {
    Image img(64, 64);
    FillCircle(img, {32, 32}, 26, Grey(1));
    return img;
}

// --- pop-up banners (shown at 0.5 to 0.7 opacity: opaque art) -------------------------------------

Image Banner(const char* text, Color accent, bool lockIcon) {
    Image img(360, 84);
    DrawPanel(img, 2, 6, 358, 78, PanelStyle{pal::kNavyLight, pal::kNavyDeep, pal::kOutline, accent, 2, 3, 10});
    // The text centre and the width limit below belong together. Centred on 180 with at most 226
    // the text spans 67 to 293; with the padlock, 210 and 250 give 85 to 335.
    float textX = 180;
    if (lockIcon) {  // an open padlock
        const Vec2 c{58, 24};
        // The second term is negative above the ring centre, so the intersection keeps the upper
        // half of the ring as the shackle.
        FillShape(img, [&](Vec2 p) { return Intersect(Ring(SdCircle(p, c, 9), 2.5f), p.y - c.y); }, Solid{pal::kSilver});
        StrokeLine(img, {67, 24}, {67, 38}, 5, pal::kSilver);
        // This leg ends at y = 29, seven texels above the body, while the right leg runs to 38 and
        // into it; that difference is what makes the lock look open.
        StrokeLine(img, {49, 24}, {49, 29}, 5, pal::kSilver);
        // Drawn after the legs so that the body hides the lower end of the right one.
        FillRect(img, 36, 36, 70, 62, accent, 4);
        FillRect(img, 50, 42, 54, 54, pal::kNavyDeep, 1.5f);
        textX = 210;
    } else {
        // The right-hand chevrons mirror the left ones about the middle, 360 - 22 = 338, and both
        // groups point at the text. They reach in to 52 and 308, which leaves 15 texels to the
        // widest text on each side.
        for (int i = 0; i < 3; ++i) {
            FillPolygon(img, {{22.0f + i * 9, 30}, {30.0f + i * 9, 42}, {22.0f + i * 9, 54}, {26.0f + i * 9, 54}, {34.0f + i * 9, 42}, {26.0f + i * 9, 30}}, accent);
            const float x = 338.0f - i * 9;
            FillPolygon(img, {{x, 30}, {x - 8, 42}, {x, 54}, {x - 4, 54}, {x - 12, 42}, {x - 4, 30}}, accent);
        }
    }
    TextPaint paint = LabelPaint(2.5f);
    paint.gradient = true;
    paint.fill = pal::kWhite;
    paint.fillBottom = Shade(accent, 0.4f);
    const TextStyle style = FitToWidth(TextStyle{FontFace::SansBold, 38}, text, lockIcon ? 250 : 226);
    DrawTextCentered(img, style, paint, text, textX, 42, Align::Center);
    return img;
}

}  // namespace

void AddHudTextures(TextureList& out) {
    const std::string bar = "Data/Texture/GUI/HP_Bar/";
    AddTexture(out, bar + "BarLabel_Health.png", 320, 16, [] { return BarLabel("HEALTH"); });
    AddTexture(out, bar + "BarLabel_Tension.png", 320, 16, [] { return BarLabel("TENSION"); });
    AddTexture(out, bar + "Black.png", 500, 82, [] { return SolidPlate(500, 82, pal::kNavyDeep); });
    // The size appears twice, once for the entry and once for the bar that is built, and the two
    // have to agree. The same holds for the other uniform bars and the black plate.
    AddTexture(out, bar + "BlueBar1.png", 100, 24, [] { return UniformBar(100, 24, Hex(0x3A8CF0)); });
    AddTexture(out, bar + "GreenBar.png", 500, 42, [] { return UniformBar(500, 42, Hex(0x3CC864)); });
    AddTexture(out, bar + "OrangeBar.png", 100, 24, [] { return UniformBar(100, 24, Hex(0xFF8A24)); });
    AddTexture(out, bar + "RedBar.png", 500, 42, [] { return UniformBar(500, 42, Hex(0xD8283C)); });
    AddTexture(out, bar + "WhiteBar.png", 300, 64, PlainWhiteBar);
    AddTexture(out, bar + "ZoneStatusImage.png", 320, 42, ZoneStatus);
    AddTexture(out, bar + "back.png", 571, 82, GaugeFrame);

    AddTexture(out, "Data/Texture/GUI/BulletGUI/BulletGUI_Back.png", 128, 32, AmmoPlate);
    AddTexture(out, "Data/Texture/GUI/BulletGUI/RELOADING1.png", 512, 512, ReloadSpinner);
    AddTexture(out, "Data/Texture/GUI/BulletGUI/RELOADING_withBack.png", 128, 32, ReloadingPlate);
    AddTexture(out, "Data/Texture/GUI/BulletGUI/bulletGUI_bullet.png", 16, 16, RoundIcons);
    AddTexture(out, "Data/Texture/GUI/GunGUI/GunGUI_Back_name.png", 775, 183, GunPanelBack);
    AddTexture(out, "Data/Texture/GUI/GunGUI/slash.png", 24, 38, Slash);
    AddTexture(out, "Data/Texture/GUI/NumberDisplay/Number_test.png", 320, 64, Digits);
    AddTexture(out, "Data/Texture/GUI/FloorGUI/F.png", 32, 32, FloorLetter);

    const std::string radar = "Data/Texture/GUI/RaderGUI/";
    AddTexture(out, radar + "Rader_Back.png", 1280, 720, RadarBack);
    AddTexture(out, radar + "Rader_Chip.png", 64, 64, WhiteSquare);
    AddTexture(out, radar + "Rader_Frame.png", 1280, 720, RadarFrame);
    AddTexture(out, radar + "Rader_Grid.png", 1280, 720, RadarGrid);
    AddTexture(out, radar + "Rader_PlayerPoint.png", 64, 64, PlayerArrow);
    AddTexture(out, radar + "Rader_Point.png", 64, 64, WhiteDot);

    // The last argument picks the layout: false draws chevrons on both sides, true draws the
    // padlock and shifts the text to the right.
    AddTexture(out, "Data/Texture/GUI/GetWeaponGUI/GetWeaponGUI.png", 360, 84, [] { return Banner("GET WEAPON!", pal::kAmber, false); });
    AddTexture(out, "Data/Texture/GUI/UnLockGUI/UnLock.png", 360, 84, [] { return Banner("UNLOCKED", pal::kGreen, true); });
}

}  // namespace assetgen
