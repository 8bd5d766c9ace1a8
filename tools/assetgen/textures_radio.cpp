// The radio-call panel and its eight messages. Both are drawn at 0.45 of their size, so text uses
// strokes of at least four texels and lines of at least three.
#include <string>
#include <vector>

#include "tools/assetgen/art.h"

namespace assetgen {
namespace {

namespace pal = palette;

constexpr int kW = 768;
constexpr int kH = 706;
constexpr float kHeaderBottom = 104;

Image RadioPlate() {
    Image img(kW, kH);
    DrawPanel(img, 0, 0, kW, kH, PanelStyle{pal::kNavyLight, pal::kNavyDeep, pal::kOutline, pal::kCyan, 6, 8, 34});
    FillRect(img, 22, 22, kW - 22, kHeaderBottom, Shade(pal::kNavyDeep, -0.2f), 16);
    DrawTextCentered(img, TextStyle{FontFace::SansBold, 56, 1, 4}, LabelPaint(4, pal::kCyanLight), "RADIO", 56, 63,
                     Align::Left);
    for (int i = 0; i < 4; ++i) {  // signal strength bars
        const float x = kW - 190.0f + i * 36;
        FillRect(img, x, 88.0f - 14 * (i + 1), x + 22, 88, i < 3 ? pal::kCyan : pal::kCyanDark, 3);
    }
    // Faint horizontal bands, four texels thick so that they survive the reduction.
    for (int y = static_cast<int>(kHeaderBottom) + 24; y < kH - 30; y += 24) FillTexels(img, 30, y, kW - 30, y + 4, pal::kNavyLight);
    return img;
}

struct Line {
    float y;     // baseline row
    float x;     // left edge
    std::string text;
    bool highlight = false;
};

Image Message(const std::vector<Line>& lines) {
    Image img(kW, kH);
    const TextStyle body{FontFace::SansBold, 44};
    for (const Line& l : lines) {
        const TextStyle style = FitToWidth(body, l.text, kW - 40 - l.x);
        DrawTextBaseline(img, style, LabelPaint(5, l.highlight ? pal::kAmberLight : pal::kWhite), l.text, l.x, l.y, Align::Left);
    }
    return img;
}

// Body text from the top of the panel, one line every 62 rows.
std::vector<Line> Paragraph(std::initializer_list<const char*> lines, float firstBaseline = 170) {
    std::vector<Line> out;
    float y = firstBaseline;
    for (const char* l : lines) {
        out.push_back({y, 44, l});
        y += 62;
    }
    return out;
}

// A line beside a pad icon that the game draws centred on row iconRow, left of column 175.
Line BesideIcon(float iconRow, const char* text) { return {iconRow + 16, 196, text, true}; }

std::vector<Line> Join(std::vector<Line> a, std::initializer_list<Line> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

void AddRadioTextures(TextureList& out) {
    const std::string dir = "Data/Texture/GUI/RadioCallGUI/";
    AddTexture(out, dir + "GunGUI_Back2.png", kW, kH, RadioPlate);
    // Message m + 1 is shown for message code m.
    AddTexture(out, dir + "RadioCall_Msg_1.png", kW, kH, [] {
        return Message(Paragraph({"Radio check... you're in.", "Move, and aim where", "you want to shoot.",
                                  "Find the door out of", "this room and go on."}));
    });
    AddTexture(out, dir + "RadioCall_Msg_2.png", kW, kH, [] {
        return Message(Join(Paragraph({"A turret! Clear this", "room to open the door."}),
                            {BesideIcon(375, "Shoot it down"), BesideIcon(504, "Reload early"), BesideIcon(611, "Dodge its shots")}));
    });
    AddTexture(out, dir + "RadioCall_Msg_3.png", kW, kH, [] {
        return Message(Paragraph({"Stay sharp down there.", "Standing still makes", "you an easy target.", "Keep moving!"}));
    });
    AddTexture(out, dir + "RadioCall_Msg_4.png", kW, kH, [] {
        return Message(Join(Paragraph({"This is a corridor.", "Press Avoid on a", "corridor to slide", "through it fast."}),
                            {BesideIcon(631, "Slide")}));
    });
    AddTexture(out, dir + "RadioCall_Msg_5.png", kW, kH, [] {
        return Message(Join(Paragraph({"That's a slide!", "Slides and close dodges", "raise your tension.",
                                       "Fill it to open the zone."}),
                            {BesideIcon(631, "Nice moves!")}));
    });
    AddTexture(out, dir + "RadioCall_Msg_6.png", kW, kH, [] {
        return Message(Paragraph({"See that green capsule?", "It heals you. Walk", "over it to pick it up.",
                                  "Save them for when", "you're hurt."}));
    });
    AddTexture(out, dir + "RadioCall_Msg_7.png", kW, kH, [] {
        return Message(Paragraph({"There's the gate.", "Touch it to go down", "to the next floor.", "It gets harder below."}));
    });
    AddTexture(out, dir + "RadioCall_Msg_8.png", kW, kH, [] {
        return Message(Paragraph({"Signal's breaking up...", "You're on your own", "from here. Good luck."}));
    });
}

}  // namespace assetgen
