// Title-scene widgets: menu buttons and the highlight bar, the pad-button icon sheet, the title
// logo, prompt, guides, credits, mode explanations and background stripes, and the weapon
// customisation screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/assetgen/art.h"

namespace assetgen {
namespace {

namespace pal = palette;

// --- buttons ------------------------------------------------------------------------------------

const TextStyle kButtonText{FontFace::SansBold, 36, 1, 3};

// A menu entry: a centred word on transparent ground (the highlight bar shows behind it).
Image CentredButton(const char* label, float maxWidth = 600) {
    // The size here repeats the 640 × 64 that AddMenuTextures passes for each button, so the two
    // change together.
    Image img(640, 64);
    // The limit is shared evenly about the centre column 320: the default 600 keeps a word within
    // columns 20..620, and the 300 used for the bottom buttons keeps it within 170..470.
    const TextStyle style = FitToWidth(kButtonText, label, maxWidth);
    DrawTextCentered(img, style, LabelPaint(3), label, 320, 32, Align::Center);
    return img;
}

// A key-configuration row: a marker and the action's name from the left; the pad icon is drawn
// beside the button by the game.
Image RowButton(const char* label) {
    Image img(640, 64);
    // A diamond centred on (50, 32). It ends at column 60, so the name starting at column 76 stays
    // clear of it.
    FillPolygon(img, {{40, 32}, {50, 22}, {60, 32}, {50, 42}}, pal::kCyan);
    // The name starts at column 76 and may take 540 columns, so it ends by column 616, inside the
    // image.
    DrawTextCentered(img, FitToWidth(kButtonText, label, 540), LabelPaint(3), label, 76, 32, Align::Left);
    return img;
}

// The highlight bar: a light band with white edges and soft ends, bright enough to stand out from
// the title's lit floor as well as from the night sky, and light enough under the black names of
// the customisation list. It reads at any stretch from 0.5x to 1.6x.
Image Cursor() {
    Image img(640, 64);
    const Color fillBottom = Mix(pal::kCyanLight, pal::kCyan, 0.6f);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 640; ++x) {
            const float end = std::min(x + 0.5f, 640 - (x + 0.5f));
            const float fade = SmoothStep(0, 56, end);
            Color c{0, 0, 0, 0};
            if ((y >= 4 && y < 8) || (y >= 56 && y < 60)) c = pal::kWhite.WithAlpha(fade);
            else if (y >= 8 && y < 56) c = Mix(pal::kCyanLight, fillBottom, (y - 8) / 48.0f).WithAlpha(0.92f * fade);
            if (c.a > 0.1f) img.Set(x, y, c);
        }
    }
    return img;
}

// --- pad-button icons: sixteen numbered buttons and the four hat directions ------------------------

void RoundButtonIcon(Image& img, int number) {
    // Everything is concentric on the middle of the 64-texel cell, drawn from the largest disc
    // inwards, so each later shape leaves a rim of the one before it.
    const Vec2 c{32, 32};
    FillCircle(img, c, 29, pal::kOutline);
    // The gradient is centred up and to the left of the disc, which places the highlight there and
    // darkens the lower right.
    FillShape(img, [&](Vec2 p) { return SdCircle(p, c, 26.5f); }, RadialGradient{{26, 24}, 34, Hex(0xF2F5FA), Hex(0x8A94A8)});
    StrokeCircle(img, c, 22, 2, Grey(0.55f));
    // The width limit of 34 matters for 10 to 16, whose two digits must stay inside the ring of
    // radius 22.
    DrawTextCentered(img, FitToWidth(TextStyle{FontFace::SansBold, 30}, std::to_string(number), 34), TextPaint{pal::kNavy},
                     std::to_string(number), 32, 32, Align::Center);
}

// A direction pad with one arm lit; dir 0 up, 1 down, 2 left, 3 right.
void HatIcon(Image& img, int dir) {
    const Vec2 c{32, 32};
    // Two boxes given by centre and half size: each bar runs from 4 to 60 along its length and is
    // 20 texels thick. The same distance function serves both the outline and the fill.
    auto cross = [&](Vec2 p) { return Union(SdBox(p, c, {10, 28}, 3), SdBox(p, c, {28, 10}, 3)); };
    // Taking 2.5 off a signed distance grows the shape by 2.5 texels on all sides. The outline
    // therefore reaches 1.5..62.5, still within the cell, and has to be drawn before the steel
    // fill that covers its middle.
    FillShape(img, [&](Vec2 p) { return cross(p) - 2.5f; }, Solid{pal::kOutline});
    FillShape(img, cross, Solid{pal::kSteel});
    // Centres of the four arms, each 18 texels from the middle. This table and the angles below
    // are both indexed by dir without a check, so dir must be 0..3 and their orders must agree.
    const std::array<Vec2, 4> arm = {Vec2{32, 14}, Vec2{32, 50}, Vec2{14, 32}, Vec2{50, 32}};
    FillShape(img, [&](Vec2 p) { return SdBox(p, arm[dir], {9, 9}, 2.5f); }, Solid{pal::kWhite});
    // Rows count downwards, so up is -90 degrees and down is +90.
    const std::array<float, 4> angle = {-kPi / 2, kPi / 2, kPi, 0};
    // d points outwards along the arm and n is d turned by a right angle, so one triangle formula
    // serves all four directions.
    const Vec2 d{std::cos(angle[dir]), std::sin(angle[dir])}, n{-d.y, d.x};
    // The tip lies 6 texels outwards and the base 4 texels back, 6 to either side. For dir 0 that
    // gives a tip at (32, 8) and base corners at (38, 18) and (26, 18).
    const Vec2 tip = arm[dir] + d * 6;
    FillPolygon(img, {tip, arm[dir] - d * 4 + n * 6, arm[dir] - d * 4 - n * 6}, pal::kNavy);
}

Image PadIcons() {
    // Four columns by five rows of 64-texel cells make the 256 × 320 sheet registered in
    // AddMenuTextures.
    return DrawSheet(64, 64, 4, 5, [](Image& cell, int col, int row) {
        // Cells are numbered along each row: row 2, column 1 is index 9 and shows the number 10.
        const int i = row * 4 + col;
        // The first four rows hold buttons 1..16. Indices 16..19 fill the last row and become hat
        // directions 0..3, in HatIcon's order.
        if (i < 16) RoundButtonIcon(cell, i + 1);
        else HatIcon(cell, i - 16);
    });
}

// --- title ---------------------------------------------------------------------------------------

Image TitleLogo() {
    Image img(680, 70);
    TextPaint paint = LabelPaint(3, pal::kWhite);
    // The letters shade from the white given to LabelPaint down to fillBottom, over a dark cyan
    // shadow dropped 4 rows.
    paint.gradient = true;
    paint.fillBottom = pal::kCyanLight;
    paint.shadowDy = 4;
    paint.shadowColor = pal::kCyanDark;
    const TextStyle style = FitToWidth(TextStyle{FontFace::SansBold, 76, 1.05f, 12}, "QUORVANT", 650);
    // Centring on row 33 of 70 leaves slightly more room below than above, where the shadow falls.
    DrawTextCentered(img, style, paint, "QUORVANT", 340, 33, Align::Center);
    return img;
}

Image StartPrompt() {
    Image img(680, 70);
    TextPaint paint = LabelPaint(3);
    paint.shadowDy = 3;
    paint.shadowColor = pal::kCyanDark.WithAlpha(0.8f);
    // With a limit of 640 about column 340, the prompt stays within columns 20..660.
    DrawTextCentered(img, FitToWidth(TextStyle{FontFace::SansBold, 38, 1, 3}, "PRESS ENTER TO START", 640), paint,
                     "PRESS ENTER TO START", 340, 35, Align::Center);
    return img;
}

Image Credits() {
    Image img(1280, 32);
    // The two escaped bytes are the UTF-8 form of a middle dot. The space after them is needed: a
    // hex escape swallows any hex digits that follow directly. The text is not fitted to a width,
    // so a longer line needs checking against the 1280 columns.
    DrawTextCentered(img, TextStyle{FontFace::Sans, 17}, LabelPaint(1.5f, pal::kSilver),
                     "QUORVANT \xC2\xB7 made with SDL2, OpenGL and OpenAL", 640, 16, Align::Center);
    return img;
}

// The guide in the bottom-right corner: the game draws the pad icons over columns 160..224 and
// 320..384; the keyboard version carries its keys in the same places.
Image Guide(bool keyboard) {
    Image img(480, 64);
    // The plate's right side lies at column 520, beyond the 480-texel image, so only its left
    // corners show as rounded and it runs flush to the right edge.
    FillShape(img, [](Vec2 p) { return SdRect(p, 146, 6, 520, 58, 14); }, Solid{pal::kNavyDeep.WithAlpha(0.85f)});
    // The accent line starts at column 160, which is the plate's left side plus its corner radius
    // of 14, so it does not stick out over the curve.
    FillRect(img, 160, 6, 480, 9, pal::kCyan);
    const TextStyle label{FontFace::SansBold, 19};
    // Each word is centred in the gap after its icon: 272 is midway between 224 and 320, and 432
    // midway between 384 and 480.
    DrawTextCentered(img, label, LabelPaint(2), "DECIDE", 272, 33, Align::Center);
    DrawTextCentered(img, label, LabelPaint(2), "BACK", 432, 33, Align::Center);
    if (keyboard) {
        auto key = [&](float cx, const char* name) {
            // The outline leaves 2 rows above the key face but 4 below it, which gives the key its
            // thickness.
            FillRect(img, cx - 29, 12, cx + 29, 54, pal::kOutline, 7);
            FillShape(img, [&](Vec2 p) { return SdRect(p, cx - 27, 14, cx + 27, 50, 6); },
                      VerticalGradient(14, 50, Hex(0xF2F5FA), Hex(0xA8B2C4)));
            DrawTextCentered(img, FitToWidth(TextStyle{FontFace::SansBold, 15}, name, 48), TextPaint{pal::kNavy}, name, cx, 32,
                             Align::Center);
        };
        // Columns 192 and 352 are the middles of the two icon places; a key reaches 29 to each
        // side, so the first covers 163..221.
        key(192, "ENTER");
        key(352, "ESC");
    }
    return img;
}

// Rows of a line's ink above and below its baseline, its outline included.
struct InkRows {
    float above = 0;
    float below = 0;
};
InkRows InkRowsOf(const TextStyle& style, std::string_view text, float outline) {
    const TextMask m = RenderText(style, text);
    int top = m.height, bottom = -1;
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.At(x, y) > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (bottom < 0) return {};
    // One texel more each way for the outline's soft edge.
    return {m.baseline - top + outline + 1, bottom + 1 - m.baseline + outline + 1};
}

// The mode's name over its description, which is wrapped into lines that all keep the body size.
// The lines share the height evenly and keep a margin free all round, so that no descender or
// outline is cut by the picture's edge.
Image ModeExplanation(const char* title, const char* description) {
    Image img(1280, 128);
    constexpr float kOutline = 3;
    constexpr float kMargin = 4;
    const TextStyle head{FontFace::SansBold, 32, 1, 2};
    const TextStyle body{FontFace::SansBold, 30};
    const std::vector<std::string> lines = WrapToWidth(body, description, 1240);
    // Every body line is spaced as if it held the tallest letters and the deepest descenders.
    std::vector<InkRows> ink = {InkRowsOf(head, title, kOutline)};
    for (size_t i = 0; i < lines.size(); ++i) ink.push_back(InkRowsOf(body, "Hdlgjpqy", kOutline));
    float inked = 0;
    for (const InkRows& r : ink) inked += r.above + r.below;
    const float gap = (img.Height() - 2 * kMargin - inked) / static_cast<float>(ink.size() - 1);
    if (gap < 2) {
        std::fprintf(stderr, "assetgen: the description of %s takes %zu lines; its picture holds fewer\n", title,
                     lines.size());
        std::exit(1);
    }
    float baseline = kMargin + ink[0].above;
    DrawTextBaseline(img, head, LabelPaint(kOutline, pal::kAmberLight), title, 640, std::floor(baseline), Align::Center);
    for (size_t i = 0; i < lines.size(); ++i) {
        baseline += ink[i].below + gap + ink[i + 1].above;
        DrawTextBaseline(img, body, LabelPaint(kOutline), lines[i], 640, std::floor(baseline), Align::Center);
    }
    return img;
}

// Faint light stripes, 36 texels wide and seamless from bottom to top (the game scrolls them).
Image Stripe(int variant) {
    Image img(36, 256);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 36; ++x) {
            // Offset from the stripe's centre line, from about -0.97 to 0.97, equal on both sides
            // of it.
            const float dx = (x + 0.5f - 18) / 18;
            // The period is 128 rows, so 256 rows hold two whole waves and the last row leads back
            // into the first. Any new period must divide 256 to keep the join hidden.
            const float wave = std::sin(2 * kPi * y / 128.0f);
            float a = 0;
            if (variant == 0) {
                // A soft vertical band, strongest in the middle, whose brightness swells with the
                // wave. At the outer columns it falls to about 0.02 and is dropped by the
                // threshold below.
                a = std::exp(-dx * dx * 4) * (0.7f + 0.3f * wave);
            } else if (variant == 1) {
                // Rails three texels wide, on columns 7..9 and 26..28, which mirror each other in
                // the 36 columns.
                const bool rail = std::abs(x - 8) < 2 || std::abs(x - 27) < 2;
                // Dashes of 18 rows with gaps of 14, on columns 12..23. Their period of 32 rows
                // repeats eight times in the image.
                const bool dash = (y % 32) < 18 && std::abs(dx) < 0.35f;
                a = rail ? 0.8f : (dash ? 0.55f + 0.25f * wave : 0);
            } else {
                // One diamond every 64 rows, centred where y % 64 is 32; four of them fill the
                // height.
                const float cy = static_cast<float>(y % 64) - 32;
                const float diamond = std::abs(dx * 18) + std::abs(cy);
                // Alpha falls from nearly 1 at the centre to about 0.3 at the diamond's border.
                // Outside it a faint thread remains, which passes the 0.1 threshold only on
                // columns 14..21.
                a = diamond < 14 ? 1.0f - diamond / 20 : 0.15f * std::exp(-dx * dx * 8);
            }
            // The colour is the same throughout; the pattern lives in the alpha alone.
            if (a >= 0.1f) img.Set(x, y, Mix(pal::kWhite, pal::kCyanLight, 0.4f).WithAlpha(std::min(a, 1.0f)));
        }
    }
    return img;
}

// --- weapon customisation -----------------------------------------------------------------------

Image BarLabel(const char* text) {
    Image img(184, 31);
    // Aligning right at column 176 makes all the bar labels end on the same column, whatever their
    // length.
    DrawTextCentered(img, TextStyle{FontFace::SansBold, 22, 1, 1}, LabelPaint(2), text, 176, 15.5f, Align::Right);
    return img;
}

Image EquipTag() {
    Image img(132, 41);
    // The outline goes down first and the amber face is inset by 3 texels, leaving an even rim.
    FillRect(img, 1, 1, 131, 40, pal::kOutline, 10);
    FillShape(img, [](Vec2 p) { return SdRect(p, 4, 4, 128, 37, 8); }, VerticalGradient(4, 37, pal::kAmberLight, pal::kAmber));
    DrawTextCentered(img, TextStyle{FontFace::SansBold, 27, 1, 2}, TextPaint{pal::kNavyDeep}, "EQUIP", 66, 20.5f, Align::Center);
    return img;
}

Image Header() {
    Image img(520, 64);
    DrawTextCentered(img, FitToWidth(TextStyle{FontFace::SansBold, 40, 1, 3}, "CHIMERA CUSTOM", 490), LabelPaint(3),
                     "CHIMERA CUSTOM", 14, 28, Align::Left);
    // An underline that thins out to the right, one column at a time: alpha 0.5 at column 260, and
    // nothing from about column 468, where it would drop below 0.1.
    for (int x = 0; x < 520; ++x) {
        const float a = 1 - x / 520.0f;
        if (a >= 0.1f) FillTexels(img, x, 55, x + 1, 60, pal::kCyan.WithAlpha(a));
    }
    return img;
}

// Drawn in black by the game, so only the shape matters; the level digits go over columns ~405..459.
Image KindLabel(const char* name) {
    Image img(508, 52);
    TextPaint white;
    // Starting at column 26 with at most 320 columns, the longest name ends by column 346, before
    // the "LV" at 366.
    DrawTextCentered(img, FitToWidth(TextStyle{FontFace::SansBold, 30, 1, 1}, name, 320), white, name, 26, 26, Align::Left);
    DrawTextCentered(img, TextStyle{FontFace::SansBold, 18}, white, "LV", 366, 30, Align::Left);
    return img;
}

// The list panel, with the chosen tab lit. Rows of the list fall on columns 66..574 and rows
// 102..310 (the game draws black names and digits there, so the list ground is light); the scroll
// arrows sit at rows 74..90 and 310..326.
Image TabPanel(int selected) {
    Image img(640, 360);
    // The panel starts at row 40 and is drawn before the tabs, so that the tabs can cover its top
    // border.
    DrawPanel(img, 0, 40, 640, 360, PanelStyle{pal::kNavyLight, pal::kNavyDeep, pal::kOutline, pal::kCyan, 3, 3, 14});
    // Tab order, left to right. The index passed as selected refers to this order, not to the
    // alphabetical order of the file names.
    const std::array<const char*, 3> names = {"STOCK", "BODY", "BARREL"};
    for (int i = 0; i < 3; ++i) {
        // Tabs are 192 wide on a step of 200, so they start at 24, 224 and 424 and the last one
        // ends at 616.
        const float x0 = 24 + i * 200.0f, x1 = x0 + 192;
        const bool on = i == selected;
        // The chosen tab reaches row 48 and the others stop at 44.
        FillRect(img, x0, 2, x1, on ? 48 : 44, pal::kOutline, 8);
        // For the chosen tab the face goes down as far as its outline, so no dark line closes it
        // off and it opens into the panel. The others stop at 41 and keep a 3-row outline below.
        FillShape(img, [&](Vec2 p) { return SdRect(p, x0 + 3, 5, x1 - 3, on ? 48 : 41, 6); },
                  VerticalGradient(5, 44, on ? pal::kCyanLight : pal::kNavyEdge, on ? pal::kCyan : pal::kNavyLight));
        DrawTextCentered(img, TextStyle{FontFace::SansBold, 24, 1, 2}, on ? TextPaint{pal::kNavyDeep} : LabelPaint(2, pal::kSteelLight),
                         names[i], (x0 + x1) * 0.5f, 25, Align::Center);
    }
    // A dark frame 4 texels wide around the light list ground that follows.
    FillRect(img, 56, 96, 584, 316, pal::kOutline, 6);
    FillShape(img, [](Vec2 p) { return SdRect(p, 60, 100, 580, 312, 4); }, VerticalGradient(100, 312, Hex(0xDCE4EE), Hex(0xB8C4D4)));
    // The list's 208 rows split into four entries of 52. The dividers are two texels thick and
    // centred on the boundaries, the first on rows 153..154 around 102 + 52 = 154.
    for (int r = 1; r < 4; ++r) FillTexels(img, 66, 101 + r * 52, 574, 103 + r * 52, Hex(0x8A96AA));
    return img;
}

Image ScrollArrow() {
    Image img(32, 32);
    const std::vector<Vec2> tri = {{16, 3}, {30, 27}, {2, 27}};  // points up
    // Growing the triangle by 2 texels takes its lower corners to columns 0 and 32, so the outline
    // uses the full width and cannot get thicker without being cut.
    FillShape(img, [&](Vec2 p) { return SdPolygon(p, tri) - 2; }, Solid{pal::kOutline});
    FillShape(img, [&](Vec2 p) { return SdPolygon(p, tri); }, VerticalGradient(3, 27, pal::kCyanLight, pal::kCyan));
    return img;
}

}  // namespace

void AddMenuTextures(TextureList& out) {
    const std::string b = "Data/Texture/ButtonGUI/";
    // The three bottom buttons of the key configuration overlap: labels stay inside columns 160..480.
    AddTexture(out, b + "ButtonGUI_Apply.png", 640, 64, [] { return CentredButton("APPLY", 300); });
    AddTexture(out, b + "ButtonGUI_Cancel.png", 640, 64, [] { return CentredButton("CANCEL", 300); });
    AddTexture(out, b + "ButtonGUI_Default.png", 640, 64, [] { return CentredButton("DEFAULT", 300); });
    AddTexture(out, b + "ButtonGUI_ChimeraCustom.png", 640, 64, [] { return CentredButton("CHIMERA CUSTOM"); });
    AddTexture(out, b + "ButtonGUI_Cursor.png", 640, 64, Cursor);
    AddTexture(out, b + "ButtonGUI_EndlessMode.png", 640, 64, [] { return CentredButton("ENDLESS MODE"); });
    AddTexture(out, b + "ButtonGUI_Exit.png", 640, 64, [] { return CentredButton("EXIT"); });
    AddTexture(out, b + "ButtonGUI_GameStart.png", 640, 64, [] { return CentredButton("GAME START"); });
    AddTexture(out, b + "ButtonGUI_KeyAvoid.png", 640, 64, [] { return RowButton("AVOID"); });
    AddTexture(out, b + "ButtonGUI_KeyCancel.png", 640, 64, [] { return RowButton("CANCEL"); });
    AddTexture(out, b + "ButtonGUI_KeyConfig.png", 640, 64, [] { return CentredButton("KEY CONFIG"); });
    AddTexture(out, b + "ButtonGUI_KeyOK.png", 640, 64, [] { return RowButton("DECIDE"); });
    AddTexture(out, b + "ButtonGUI_KeyReload.png", 640, 64, [] { return RowButton("RELOAD"); });
    AddTexture(out, b + "ButtonGUI_KeyShot.png", 640, 64, [] { return RowButton("SHOT"); });
    AddTexture(out, b + "ButtonGUI_KeyWeaponChange.png", 640, 64, [] { return RowButton("WEAPON CHANGE"); });
    AddTexture(out, b + "ButtonGUI_ReturnToTitle.png", 640, 64, [] { return CentredButton("RETURN TO TITLE"); });
    AddTexture(out, b + "ButtonGUI_SimpleMode.png", 640, 64, [] { return CentredButton("SIMPLE MODE"); });
    AddTexture(out, "Data/Texture/Controller/Button_PS.png", 256, 320, PadIcons);

    const std::string t = "Data/Texture/Title/";
    AddTexture(out, t + "ButtonGuid_Back.png", 480, 64, [] { return Guide(false); });
    AddTexture(out, t + "ButtonGuid_Back_Keyboard.png", 480, 64, [] { return Guide(true); });
    AddTexture(out, t + "CLICK_TO_START.png", 680, 70, StartPrompt);
    AddTexture(out, t + "CopyRights.png", 1280, 32, Credits);
    AddTexture(out, t + "ModeExplain_Endless.png", 1280, 128, [] {
        return ModeExplanation("ENDLESS MODE", "Random floors without end. Every third floor holds a boss and a weapon part. "
                                               "When you fall, your run is scored and ranked.");
    });
    AddTexture(out, t + "ModeExplain_Simple.png", 1280, 128, [] {
        return ModeExplanation("SIMPLE MODE", "A guided first floor, then random floors. Beat the boss on floor 4 to clear the game.");
    });
    AddTexture(out, t + "Str00.png", 36, 256, [] { return Stripe(0); });
    AddTexture(out, t + "Str01.png", 36, 256, [] { return Stripe(1); });
    AddTexture(out, t + "Str02.png", 36, 256, [] { return Stripe(2); });
    AddTexture(out, t + "TITLENAME.png", 680, 70, TitleLogo);

    const std::string w = "Data/Texture/WeaponCustom/";
    AddTexture(out, w + "Custom_BarLabel_Atk.png", 184, 31, [] { return BarLabel("ATK"); });
    AddTexture(out, w + "Custom_BarLabel_Def.png", 184, 31, [] { return BarLabel("DEF"); });
    AddTexture(out, w + "Custom_BarLabel_Heal.png", 184, 31, [] { return BarLabel("HEAL"); });
    AddTexture(out, w + "Custom_BarLabel_Tension.png", 184, 31, [] { return BarLabel("TENSION"); });
    AddTexture(out, w + "Custom_Equip.png", 132, 41, EquipTag);
    AddTexture(out, w + "Custom_Head.png", 520, 64, Header);
    AddTexture(out, w + "Custom_Label_Assult.png", 508, 52, [] { return KindLabel("ASSAULT"); });
    AddTexture(out, w + "Custom_Label_Charge.png", 508, 52, [] { return KindLabel("CHARGE"); });
    AddTexture(out, w + "Custom_Label_EnergyAssult.png", 508, 52, [] { return KindLabel("ENERGY ASSAULT"); });
    AddTexture(out, w + "Custom_Label_EnergyShot.png", 508, 52, [] { return KindLabel("ENERGY SHOT"); });
    AddTexture(out, w + "Custom_Label_Homing.png", 508, 52, [] { return KindLabel("HOMING"); });
    AddTexture(out, w + "Custom_Label_ShotGun.png", 508, 52, [] { return KindLabel("SHOTGUN"); });
    AddTexture(out, w + "Custom_Tab_Barrel.png", 640, 360, [] { return TabPanel(2); });
    AddTexture(out, w + "Custom_Tab_Body.png", 640, 360, [] { return TabPanel(1); });
    AddTexture(out, w + "Custom_Tab_Stock.png", 640, 360, [] { return TabPanel(0); });
    AddTexture(out, w + "Custom_arrow.png", 32, 32, ScrollArrow);
}

}  // namespace assetgen
