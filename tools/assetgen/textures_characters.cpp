// The player, the walking enemies, the bomb drone and the turret.
#include <cmath>

#include "tools/assetgen/art.h"

namespace assetgen {
namespace {

namespace pal = palette;

// Shaded sphere-like fill: light from the top left.
RadialGradient Ball(Vec2 c, float r, Color base) {
    // The highlight sits about 0.6 r from the centre, towards the top left, so the opposite rim is
    // about 1.6 r away from it. That is the gradient's radius, so the darkest tone falls at the
    // lower right edge.
    return {{c.x - r * 0.4f, c.y - r * 0.45f}, r * 1.6f, Shade(base, 0.45f), Shade(base, -0.35f)};
}

// Capsule and Box both take their fill from here, so limbs and plates are lit from above alike.
LinearGradient Slab(float y0, float y1, Color base) { return VerticalGradient(y0, y1, Shade(base, 0.25f), Shade(base, -0.3f)); }

void Capsule(Image& img, Vec2 a, Vec2 b, float r, Color c) {
    // The round ends reach r beyond both points, so the gradient is widened by r each way. The min
    // and max let a and b come in either order.
    FillShape(img, [&](Vec2 p) { return SdSegment(p, a, b, r); }, Slab(std::min(a.y, b.y) - r, std::max(a.y, b.y) + r, c));
}

void Box(Image& img, float x0, float y0, float x1, float y1, float radius, Color c) {
    FillShape(img, [&](Vec2 p) { return SdRect(p, x0, y0, x1, y1, radius); }, Slab(y0, y1, c));
}

// --- player -------------------------------------------------------------------------------------

enum Facing { kUp = 0, kRight = 1, kDown = 2, kLeft = 3 };

const Color kSuit = pal::kNavyEdge;
const Color kArmour = pal::kSilver;
const Color kBoot = pal::kSteelDark;

void PlayerLegsFrontBack(Image& img, int frame, float bob) {
    // Rows grow downwards, so subtracting a lift raises a foot. Frame 1 lifts the leg on the
    // image's left by 3 texels, frame 3 the other one, and frames 0 and 2 keep both down. Only the
    // hips follow bob, so a planted foot stays still while the body moves.
    const float liftL = frame == 1 ? 3.0f : 0.0f, liftR = frame == 3 ? 3.0f : 0.0f;
    Capsule(img, {27, 46 + bob}, {27, 58 - liftL}, 3.6f, kSuit);
    Capsule(img, {37, 46 + bob}, {37, 58 - liftR}, 3.6f, kSuit);
    Box(img, 23, 56 - liftL, 31, 62 - liftL, 2.5f, kBoot);
    Box(img, 33, 56 - liftR, 41, 62 - liftR, 2.5f, kBoot);
}

void PlayerArms(Image& img, int frame, float bob, bool front) {
    const float swing = frame == 1 ? 2.0f : (frame == 3 ? -2.0f : 0.0f);
    // Seen from behind, the character's left and right change places in the image, so the swing
    // changes sign. On frame 1 from the front, with bob -1, the left-hand circle sits at y 46 and
    // the right-hand one at 42.
    const float s = front ? 1.0f : -1.0f;
    Capsule(img, {19.5f, 32 + bob}, {18.5f, 44 + bob + swing * s}, 3.3f, kSuit);
    Capsule(img, {44.5f, 32 + bob}, {45.5f, 44 + bob - swing * s}, 3.3f, kSuit);
    FillCircle(img, {18.5f, 45 + bob + swing * s}, 3.0f, kArmour);
    FillCircle(img, {45.5f, 45 + bob - swing * s}, 3.0f, kArmour);
    Box(img, 16, 29 + bob, 24, 35 + bob, 3, kArmour);  // shoulder pads
    Box(img, 40, 29 + bob, 48, 35 + bob, 3, kArmour);
}

void PlayerTorso(Image& img, float bob, bool front) {
    Box(img, 21, 28 + bob, 43, 49 + bob, 5, kSuit);
    if (front) {
        Box(img, 24, 30 + bob, 40, 42 + bob, 3, kArmour);
        FillRect(img, 30, 32 + bob, 34, 40 + bob, pal::kCyan, 1);
    } else {
        Box(img, 23, 30 + bob, 41, 46 + bob, 3, pal::kSteel);  // backpack
        FillRect(img, 26, 33 + bob, 29, 43 + bob, pal::kCyan, 1);
        FillRect(img, 35, 33 + bob, 38, 43 + bob, pal::kCyan, 1);
    }
    // Drawn last in both views, so the belt lies over the suit and over the lower edge of the
    // backpack, which ends one texel below the belt's top.
    FillRect(img, 21, 45 + bob, 43, 49 + bob, pal::kAmber, 1);
}

void PlayerHelmet(Image& img, float bob, Facing f) {
    const Vec2 c{32, 19 + bob};
    FillShape(img, [&](Vec2 p) { return SdCircle(p, c, 11.5f); }, Ball(c, 11.5f, kArmour));
    // Facing down shows the full visor, facing up the back of the helmet, and any other value the
    // right-facing profile. There is no left branch because DrawPlayerCell mirrors the finished
    // right view.
    if (f == kDown) {
        FillShape(img, [&](Vec2 p) { return SdRect(p, 23, 16 + bob, 41, 25 + bob, 4); },
                  VerticalGradient(16 + bob, 25 + bob, pal::kCyanLight, pal::kCyanDark));
        FillRect(img, 26, 18 + bob, 31, 19.5f + bob, pal::kWhite, 0.7f);
    } else if (f == kUp) {
        FillRect(img, 26, 22 + bob, 38, 27 + bob, pal::kSteel, 2);
        FillCircle(img, {32, 9.5f + bob}, 2.2f, pal::kAmber);
    } else {  // right
        FillShape(img, [&](Vec2 p) { return SdRect(p, 33, 15 + bob, 44, 24 + bob, 4); },
                  VerticalGradient(15 + bob, 24 + bob, pal::kCyanLight, pal::kCyanDark));
        FillRect(img, 36, 17 + bob, 41, 18.5f + bob, pal::kWhite, 0.7f);
        FillRect(img, 21, 18 + bob, 26, 26 + bob, pal::kSteel, 2);  // ear piece at the back
    }
}

void PlayerSide(Image& img, int frame) {
    const float bob = (frame % 2 == 1) ? -1.0f : 0.0f;
    // Positive stride puts the near foot forward, to the right, and the far foot back by the same
    // amount: 5 texels on frame 1, reversed on frame 3. On frames 0 and 2 the legs are together.
    const float stride = frame == 1 ? 5.0f : (frame == 3 ? -5.0f : 0.0f);
    // Far leg first, then the backpack, body, near leg, arm, helmet.
    Capsule(img, {31, 46 + bob}, {31 - stride, 58}, 3.5f, Shade(kSuit, -0.25f));
    Box(img, 27 - stride, 56, 36 - stride, 62, 2.5f, Shade(kBoot, -0.2f));
    Box(img, 19, 30 + bob, 27, 46 + bob, 3, pal::kSteel);
    FillRect(img, 21, 33 + bob, 24, 43 + bob, pal::kCyan, 1);
    Box(img, 25, 28 + bob, 41, 49 + bob, 5, kSuit);
    Box(img, 32, 30 + bob, 41, 42 + bob, 3, kArmour);
    FillRect(img, 25, 45 + bob, 41, 49 + bob, pal::kAmber, 1);
    // The near leg comes after the torso and belt so that it overlaps them, while the far leg,
    // drawn first in a darker tone, stays behind.
    Capsule(img, {33, 46 + bob}, {33 + stride, 58}, 3.6f, kSuit);
    Box(img, 29 + stride, 56, 39 + stride, 62, 2.5f, kBoot);
    // The arm moves against the near leg at 60% of its reach: stride 5 gives -3, which puts the
    // hand at x 29.
    const float armSwing = -stride * 0.6f;
    Capsule(img, {32, 32 + bob}, {32 + armSwing, 44 + bob}, 3.3f, kSuit);
    FillCircle(img, {32 + armSwing, 45 + bob}, 3.0f, kArmour);
    Box(img, 28, 29 + bob, 37, 35 + bob, 3, kArmour);
    PlayerHelmet(img, bob, kRight);
}

void DrawPlayerCell(Image& img, int frame, int facing) {
    if (facing == kRight || facing == kLeft) {
        PlayerSide(img, frame);
        // The whole picture is flipped, so the backpack, visor and stride need no left-facing
        // coordinates of their own. It happens before the outline is added.
        if (facing == kLeft) img = img.MirrorX();
    } else {
        // Odd frames, where a foot is lifted, raise the upper body by one texel. PlayerSide uses
        // the same rule, so the walk keeps one rhythm in all four facings.
        const float bob = (frame % 2 == 1) ? -1.0f : 0.0f;
        const bool front = facing == kDown;
        PlayerLegsFrontBack(img, frame, bob);
        // Later parts cover earlier ones: the torso hides the tops of the legs, the arms lie over
        // the torso's sides, and the helmet overlaps the neck.
        PlayerTorso(img, bob, front);
        PlayerArms(img, frame, bob, front);
        PlayerHelmet(img, bob, static_cast<Facing>(facing));
    }
    // Runs after the last part is drawn, so the line follows the complete silhouette instead of
    // ringing each limb.
    AddOutline(img, 1.6f, pal::kOutline);
}

Image Player() {
    // Columns are the four walk frames and rows follow the Facing values: up, right, down, left.
    // Reordering that enum would reorder the sheet.
    return DrawSheet(64, 64, 4, 4, [](Image& cell, int col, int row) { DrawPlayerCell(cell, col, row); });
}

// --- walking enemies (drawn facing left, mirrored for the right-facing row) -----------------------

float LegSwing(int frame) { return frame == 1 ? 2.0f : (frame == 3 ? -2.0f : 0.0f); }

void SentryBot(Image& img, int frame) {
    // The feet move in opposite directions around x 13 and 19. Frame 1 brings them to 15 and 17,
    // frame 3 spreads them to 11 and 21, and the even frames leave them at rest.
    const float s = LegSwing(frame);
    const float bob = frame % 2 ? -1.0f : 0.0f;
    Capsule(img, {19, 21}, {19 - s, 28}, 2.0f, pal::kSteelDark);
    Capsule(img, {13, 21}, {13 + s, 28}, 2.2f, pal::kSteel);
    Box(img, 10 + s, 27, 17 + s, 30.5f, 1.2f, pal::kSteelDark);
    Box(img, 16 - s, 27, 23 - s, 30.5f, 1.2f, Shade(pal::kSteelDark, -0.2f));
    StrokeLine(img, {19, 9 + bob}, {21, 3 + bob}, 1.4f, pal::kSteelLight);
    FillCircle(img, {21, 3 + bob}, 1.6f, pal::kRed);
    // Covers the leg tops and the foot of the antenna. When bob raises the body its lower edge is
    // at 21, still below the legs' upper ends near 19, so no gap opens.
    Box(img, 8, 8 + bob, 24, 22 + bob, 4, pal::kSilver);
    // The visor begins at x 6.5, outside the body's edge at 8, and this overhang marks the left as
    // the front.
    FillRect(img, 6.5f, 11 + bob, 16, 16 + bob, pal::kRedDark, 2);
    FillRect(img, 7.5f, 12 + bob, 12, 15 + bob, pal::kRedLight, 1.2f);
    FillRect(img, 17, 17 + bob, 23, 19 + bob, pal::kSteel, 0.8f);
    Capsule(img, {13, 19 + bob}, {9, 22 + bob}, 1.8f, pal::kSteel);  // arm
    AddOutline(img, 1.0f, pal::kOutline);
}

void BruteBot(Image& img, int frame) {
    const float s = LegSwing(frame);
    const float bob = frame % 2 ? -1.0f : 0.0f;
    // The body, its lower band and the shoulder pad are all shaded from this one colour, so
    // changing it recolours them together.
    const Color armour = Hex(0xD8743A);
    Capsule(img, {20, 22}, {20 - s, 28}, 2.6f, pal::kSteelDark);
    Capsule(img, {12, 22}, {12 + s, 28}, 2.8f, pal::kSteel);
    Box(img, 8 + s, 26.5f, 16 + s, 30.5f, 1.2f, pal::kSteelDark);
    Box(img, 16 - s, 26.5f, 24 - s, 30.5f, 1.2f, Shade(pal::kSteelDark, -0.2f));
    Box(img, 5, 9 + bob, 27, 24 + bob, 5, armour);
    FillRect(img, 9, 18 + bob, 25, 21 + bob, Shade(armour, -0.35f), 1);
    // Comes after the body so the helmet overlaps its top left corner. The visor drawn next starts
    // 1.5 texels further left than the helmet, again marking the front.
    Box(img, 6, 4 + bob, 19, 13 + bob, 3.5f, pal::kSilver);  // helmet
    FillRect(img, 4.5f, 7 + bob, 13, 11 + bob, pal::kRedDark, 1.5f);
    FillRect(img, 5.5f, 8 + bob, 10, 10 + bob, pal::kRedLight, 0.8f);
    Box(img, 20, 6 + bob, 28, 13 + bob, 2.5f, Shade(armour, -0.15f));  // shoulder pad
    AddOutline(img, 1.0f, pal::kOutline);
}

void StalkerBot(Image& img, int frame) {
    // The cell is 64 texels rather than 32, so both the swing and the bob are twice those of the
    // smaller robots.
    const float s = LegSwing(frame) * 2.0f;
    const float bob = frame % 2 ? -2.0f : 0.0f;
    const Color shell = Hex(0x8E86B8);
    // Far leg, backpack, body, near leg, head.
    Capsule(img, {38, 42}, {42 - s, 50}, 3.5f, pal::kSteelDark);
    // The knee and ankle shift by the same amount while the hip stays put, so the lower leg keeps
    // its slant and only the upper part changes angle. The far knee bends to the right, the near
    // one to the left.
    Capsule(img, {42 - s, 50}, {38 - s, 58}, 3.2f, pal::kSteelDark);
    Box(img, 33 - s, 56, 45 - s, 61, 2, Shade(pal::kSteelDark, -0.25f));
    Box(img, 38, 16 + bob, 50, 36 + bob, 4, pal::kSteel);
    FillRect(img, 41, 19 + bob, 47, 33 + bob, pal::kViolet, 2);
    FillRect(img, 42.5f, 21 + bob, 45.5f, 31 + bob, pal::kVioletLight, 1);
    // The ellipse spans x 20 to 42 and hides the backpack's inner edge at 38. Its fill is built
    // from the larger radius, 13, so the shading covers the full height.
    FillShape(img, [&](Vec2 p) { return SdEllipse(p, {31, 32 + bob}, 11, 13); }, Ball({31, 32 + bob}, 13, shell));
    Capsule(img, {28, 42}, {24 + s, 50}, 3.8f, pal::kSteel);
    Capsule(img, {24 + s, 50}, {28 + s, 58}, 3.4f, pal::kSteel);
    Box(img, 19 + s, 56, 32 + s, 61, 2, pal::kSteelDark);
    Box(img, 12, 12 + bob, 34, 25 + bob, 5, pal::kSilver);  // long head
    FillRect(img, 9.5f, 16 + bob, 27, 21 + bob, pal::kRedDark, 2.5f);
    FillRect(img, 11, 17 + bob, 22, 19.5f + bob, pal::kRedLight, 1.2f);
    Capsule(img, {27, 30 + bob}, {19, 36 + bob}, 2.6f, shell);  // arm reaching forward
    AddOutline(img, 1.6f, pal::kOutline);
}

Image WalkerSheet(int cell, void (*draw)(Image&, int)) {
    // Row 0 holds the left-facing frames as drawn and row 1 their mirror images, outline included,
    // so a draw function only has to handle one direction. Four columns by two rows make a cell of
    // 32 into a 128 by 64 sheet.
    return DrawSheet(cell, cell, 4, 2, [&](Image& img, int col, int row) {
        draw(img, col);
        if (row == 1) img = img.MirrorX();
    });
}

// --- bomb drone (faces left) ----------------------------------------------------------------------

void BombCell(Image& img, int frame) {
    const Vec2 c{17, 18};
    // Tail fins at the back (right), body, nose with its lamp at the front (left).
    FillPolygon(img, {{24, 12}, {30, 9}, {30, 14}, {26, 16}}, pal::kSteel);
    FillPolygon(img, {{24, 24}, {30, 27}, {30, 22}, {26, 20}}, pal::kSteel);
    FillShape(img, [&](Vec2 p) { return SdCircle(p, c, 9.5f); }, Ball(c, 9.5f, pal::kSilver));
    FillRect(img, 12, 16.5f, 24, 19.5f, pal::kSteel, 1);
    FillShape(img, [&](Vec2 p) { return SdCircle(p, {8.5f, 18}, 4.2f); }, Ball({8.5f, 18}, 4.2f, pal::kSteelLight));
    // The lamp is dark on frames 2 and 4, which gives an uneven blink over the five-frame loop.
    const bool lampOn = frame == 0 || frame == 1 || frame == 3;
    FillCircle(img, {7.5f, 18}, 2.4f, lampOn ? pal::kRedLight : pal::kRedDark);
    // Rotor on top: the blade's apparent length turns through a half circle over the loop.
    const float a = frame * kPi / 5;
    // The half length runs about 9, 7.6, 3.8, 3.8, 7.6 over the five frames. A sixth would be 9
    // again, so the loop closes without a jump, and the added 1.5 keeps the blade visible when it
    // is nearly end-on.
    const float half = 7.5f * std::abs(std::cos(a)) + 1.5f;
    StrokeLine(img, {17, 9}, {17, 6}, 1.6f, pal::kSteelDark);
    StrokeLine(img, {17 - half, 5.5f}, {17 + half, 5.5f}, 2.0f, pal::kSteelLight);
    AddOutline(img, 1.0f, pal::kOutline);
}

// --- turret -------------------------------------------------------------------------------------

Image TurretBase() {
    Image img(64, 64);
    // The gun is drawn around the same centre, so the two images line up when one is laid over the
    // other.
    const Vec2 c{32, 32};
    std::vector<Vec2> octagon;
    for (int i = 0; i < 8; ++i) {
        // Starting an eighth of pi off the axis turns flat sides, not corners, to the right,
        // bottom, left and top. The sides lie about 27.7 texels from the centre, which leaves room
        // for the outline inside the 64-texel image.
        const float a = kPi / 8 + i * kPi / 4;
        octagon.push_back({c.x + 30 * std::cos(a), c.y + 30 * std::sin(a)});
    }
    FillShape(img, [&](Vec2 p) { return SdPolygon(p, octagon); }, Ball(c, 30, Grey(0.72f)));
    FillShape(img, [&](Vec2 p) { return Ring(SdPolygon(p, octagon) + 4, 1.2f); }, Solid{Grey(0.45f)});
    FillShape(img, [&](Vec2 p) { return SdCircle(p, c, 18); }, Solid{Grey(0.38f)});
    // Covers all but the outer 3 texels of the darker disc beneath it, which remain as a rim.
    FillShape(img, [&](Vec2 p) { return SdCircle(p, c, 15); }, Ball(c, 15, Grey(0.6f)));
    for (int i = 0; i < 8; ++i) {
        // Multiples of 45 degrees point at the middle of each side. At radius 23.5 the small discs
        // sit on the groove, which passes there at about 23.7.
        const float a = i * kPi / 4;
        FillShape(img, [&](Vec2 p) { return SdCircle(p, {c.x + 23.5f * std::cos(a), c.y + 23.5f * std::sin(a)}, 2.2f); },
                  Solid{Grey(0.9f)});
    }
    AddOutline(img, 1.5f, Grey(0.12f));
    return img;
}

Image TurretGun() {
    Image img(64, 64);
    const Vec2 c{32, 32};
    Box(img, 32, 27, 58, 37, 2, Grey(0.7f));                // barrel, pointing +x
    Box(img, 54, 25, 62, 39, 2, Grey(0.82f));               // muzzle block
    FillRect(img, 36, 30.5f, 54, 33.5f, Grey(0.45f), 1);    // barrel groove
    Box(img, 22, 20, 36, 44, 4, Grey(0.62f));               // cheeks
    // Drawn over the barrel's root and the cheeks, so the dome hides where they join. The small
    // bright disc below is set one texel up and left of the dark one, matching the light direction
    // of Ball.
    FillShape(img, [&](Vec2 p) { return SdCircle(p, c, 12.5f); }, Ball(c, 12.5f, Grey(0.85f)));
    FillCircle(img, {29, 32}, 4.0f, Grey(0.35f));
    FillCircle(img, {28, 31}, 1.6f, Grey(0.95f));
    AddOutline(img, 1.5f, Grey(0.12f));
    return img;
}

}  // namespace

// Each entry pairs a path and size with the function that draws the image. The sizes equal columns
// by rows times the cell, such as 4 by 4 cells of 64 for 256 by 256, so changing a frame count or
// cell size means changing them here too.
void AddCharacterTextures(TextureList& out) {
    AddTexture(out, "Data/Texture/Player/player.png", 256, 256, Player);
    AddTexture(out, "Data/Texture/Enemy/MovableEnemy.png", 128, 64, [] { return WalkerSheet(32, SentryBot); });
    AddTexture(out, "Data/Texture/Enemy/ShotGunEnemy.png", 128, 64, [] { return WalkerSheet(32, BruteBot); });
    AddTexture(out, "Data/Texture/Enemy/enemycharge.png", 256, 128, [] { return WalkerSheet(64, StalkerBot); });
    AddTexture(out, "Data/Texture/Enemy/BombMachine.png", 160, 32,
               [] { return DrawSheet(32, 32, 5, 1, [](Image& cell, int col, int) { BombCell(cell, col); }); });
    AddTexture(out, "Data/Texture/Enemy/ReTalletBase.png", 64, 64, TurretBase);
    AddTexture(out, "Data/Texture/Enemy/enemyTallet.png", 64, 64, TurretGun);
}

}  // namespace assetgen
