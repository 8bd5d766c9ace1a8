// Checks of the generated Data tree: every file the game reads, in the format and layout the
// game's drawing and sound code rely on, and the generator's determinism.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "tools/assetgen/file_io.h"

namespace {

namespace fs = std::filesystem;
using assetgen::ReadPng;
using assetgen::ReadWav;
using assetgen::Rgba8;

// Ends in a slash, so the tests append "Texture/" or "Sound/" and a table path directly.
// QUORVANT_RUN_DIR has to be a string literal or something else std::string can be built from,
// supplied by the build.
const std::string kData = std::string(QUORVANT_RUN_DIR) + "/Data/";
// On the 0 to 255 scale 0.1 is 25.5, so 26 is the lowest stored alpha that is drawn: 25/255 is
// about 0.098 and 26/255 about 0.102.
constexpr int kMinAlpha = 26;  // the game skips texels whose alpha is below 0.1

// One row per texture the generator must write. The same table drives the header check, the alpha
// check and the expected inventory of the generator test, so a texture added or renamed in the
// generator needs its row changed here too.
struct TextureSpec {
    const char* path;  // under Data/Texture
    // Size in pixels, compared for equality with the PNG header, so a picture one pixel off fails
    // even if it would look right on screen.
    int width;
    int height;
};

// The inventory of textures with the sizes the game's source rectangles assume.
const TextureSpec kTextures[] = {
    {"Animation/explosion.png", 512, 64},
    {"Animation/explosion2.png", 512, 64},
    {"ButtonGUI/ButtonGUI_Apply.png", 640, 64},
    {"ButtonGUI/ButtonGUI_Cancel.png", 640, 64},
    {"ButtonGUI/ButtonGUI_ChimeraCustom.png", 640, 64},
    {"ButtonGUI/ButtonGUI_Cursor.png", 640, 64},
    {"ButtonGUI/ButtonGUI_Default.png", 640, 64},
    {"ButtonGUI/ButtonGUI_EndlessMode.png", 640, 64},
    {"ButtonGUI/ButtonGUI_Exit.png", 640, 64},
    {"ButtonGUI/ButtonGUI_GameStart.png", 640, 64},
    {"ButtonGUI/ButtonGUI_KeyAvoid.png", 640, 64},
    {"ButtonGUI/ButtonGUI_KeyCancel.png", 640, 64},
    {"ButtonGUI/ButtonGUI_KeyConfig.png", 640, 64},
    {"ButtonGUI/ButtonGUI_KeyOK.png", 640, 64},
    {"ButtonGUI/ButtonGUI_KeyReload.png", 640, 64},
    {"ButtonGUI/ButtonGUI_KeyShot.png", 640, 64},
    {"ButtonGUI/ButtonGUI_KeyWeaponChange.png", 640, 64},
    {"ButtonGUI/ButtonGUI_ReturnToTitle.png", 640, 64},
    {"ButtonGUI/ButtonGUI_SimpleMode.png", 640, 64},
    {"Controller/Button_PS.png", 256, 320},
    {"Door/Door.png", 192, 64},
    {"Door/DoorFlame.png", 192, 64},
    {"Enemy/BombMachine.png", 160, 32},
    {"Enemy/MovableEnemy.png", 128, 64},
    {"Enemy/ReTalletBase.png", 64, 64},
    {"Enemy/ShotGunEnemy.png", 128, 64},
    {"Enemy/enemyTallet.png", 64, 64},
    {"Enemy/enemycharge.png", 256, 128},
    {"GUI/BulletGUI/BulletGUI_Back.png", 128, 32},
    {"GUI/BulletGUI/RELOADING1.png", 512, 512},
    {"GUI/BulletGUI/RELOADING_withBack.png", 128, 32},
    {"GUI/BulletGUI/bulletGUI_bullet.png", 16, 16},
    {"GUI/FloorGUI/F.png", 32, 32},
    {"GUI/GameClearGUI/Explosions.png", 256, 320},
    {"GUI/GameClearGUI/GAMECLEARBACK.png", 1280, 720},
    {"GUI/GameClearGUI/GAMECLEARTITLE.png", 680, 70},
    {"GUI/GameOverGUI/GameOver.png", 1280, 720},
    {"GUI/GameOverGUI/GameOverScreen.png", 1280, 720},
    {"GUI/GameOverGUI/Result_Rank.png", 320, 64},
    {"GUI/GetWeaponGUI/GetWeaponGUI.png", 360, 84},
    {"GUI/GunGUI/Gun1.png", 64, 64},
    {"GUI/GunGUI/GunGUI_Back_name.png", 775, 183},
    {"GUI/GunGUI/shotgun.png", 64, 64},
    {"GUI/GunGUI/slash.png", 24, 38},
    {"GUI/HP_Bar/BarLabel_Health.png", 320, 16},
    {"GUI/HP_Bar/BarLabel_Tension.png", 320, 16},
    {"GUI/HP_Bar/Black.png", 500, 82},
    {"GUI/HP_Bar/BlueBar1.png", 100, 24},
    {"GUI/HP_Bar/GreenBar.png", 500, 42},
    {"GUI/HP_Bar/OrangeBar.png", 100, 24},
    {"GUI/HP_Bar/RedBar.png", 500, 42},
    {"GUI/HP_Bar/WhiteBar.png", 300, 64},
    {"GUI/HP_Bar/ZoneStatusImage.png", 320, 42},
    {"GUI/HP_Bar/back.png", 571, 82},
    {"GUI/NumberDisplay/Number_test.png", 320, 64},
    {"GUI/RaderGUI/Rader_Back.png", 1280, 720},
    {"GUI/RaderGUI/Rader_Chip.png", 64, 64},
    {"GUI/RaderGUI/Rader_Frame.png", 1280, 720},
    {"GUI/RaderGUI/Rader_Grid.png", 1280, 720},
    {"GUI/RaderGUI/Rader_PlayerPoint.png", 64, 64},
    {"GUI/RaderGUI/Rader_Point.png", 64, 64},
    {"GUI/RadioCallGUI/GunGUI_Back2.png", 768, 706},
    {"GUI/RadioCallGUI/RadioCall_Msg_1.png", 768, 706},
    {"GUI/RadioCallGUI/RadioCall_Msg_2.png", 768, 706},
    {"GUI/RadioCallGUI/RadioCall_Msg_3.png", 768, 706},
    {"GUI/RadioCallGUI/RadioCall_Msg_4.png", 768, 706},
    {"GUI/RadioCallGUI/RadioCall_Msg_5.png", 768, 706},
    {"GUI/RadioCallGUI/RadioCall_Msg_6.png", 768, 706},
    {"GUI/RadioCallGUI/RadioCall_Msg_7.png", 768, 706},
    {"GUI/RadioCallGUI/RadioCall_Msg_8.png", 768, 706},
    {"GUI/Shadow/shadow.png", 64, 64},
    {"GUI/SightGUI/sight.png", 64, 64},
    {"GUI/UnLockGUI/UnLock.png", 360, 84},
    {"Item/HealItem.png", 256, 128},
    {"Map/Gate_test.png", 32, 32},
    {"Map/MapChip_Wall_Black.png", 192, 320},
    {"Map/MapChip_Wall_Blue.png", 192, 320},
    {"Map/MapChip_Wall_Green.png", 192, 320},
    {"Map/MapChip_Wall_Pink.png", 192, 320},
    {"Map/MapChip_Wall_Red.png", 192, 320},
    {"Map/MapChip_ver5.png", 192, 320},
    {"Map/Stencil.png", 1280, 720},
    {"Particle/Line.png", 32, 32},
    {"Particle/MuzzleFlash.png", 128, 64},
    {"Particle/Round.png", 32, 32},
    {"Particle/Smoke.png", 16, 16},
    {"Particle/wind.png", 32, 32},
    {"Player/DamageReaction.png", 1280, 720},
    {"Player/player.png", 256, 256},
    {"Title/ButtonGuid_Back.png", 480, 64},
    {"Title/ButtonGuid_Back_Keyboard.png", 480, 64},
    {"Title/CLICK_TO_START.png", 680, 70},
    {"Title/CopyRights.png", 1280, 32},
    {"Title/ModeExplain_Endless.png", 1280, 128},
    {"Title/ModeExplain_Simple.png", 1280, 128},
    {"Title/Str00.png", 36, 256},
    {"Title/Str01.png", 36, 256},
    {"Title/Str02.png", 36, 256},
    {"Title/TITLENAME.png", 680, 70},
    {"Title/titleback2.png", 1280, 720},
    {"Weapon/bullet/bullet.png", 32, 16},
    {"Weapon/weapon/AssultBarrel.png", 64, 64},
    {"Weapon/weapon/AssultBody.png", 64, 64},
    {"Weapon/weapon/AssultStock.png", 64, 64},
    {"Weapon/weapon/EnergyAssult.png", 64, 64},
    {"Weapon/weapon/EnergyAssultbarrel.png", 64, 64},
    {"Weapon/weapon/EnergyAssultbody.png", 64, 64},
    {"Weapon/weapon/EnergyAssultstock.png", 64, 64},
    {"Weapon/weapon/EnergyShotGunBarrel.png", 64, 64},
    {"Weapon/weapon/EnergyShotGunBody.png", 64, 64},
    {"Weapon/weapon/EnergyShotGunStock.png", 64, 64},
    {"Weapon/weapon/EnergyShotgun.png", 64, 64},
    {"Weapon/weapon/HomingBarrel.png", 64, 64},
    {"Weapon/weapon/HomingBody.png", 64, 64},
    {"Weapon/weapon/HomingStock.png", 64, 64},
    {"Weapon/weapon/Shotgun.png", 64, 64},
    {"Weapon/weapon/Sniper.png", 64, 64},
    {"Weapon/weapon/Sniperbarrel.png", 64, 64},
    {"Weapon/weapon/Sniperbody.png", 64, 64},
    {"Weapon/weapon/Sniperstock.png", 64, 64},
    {"Weapon/weapon/shotgunBarrel.png", 64, 64},
    {"Weapon/weapon/shotgunBody.png", 64, 64},
    {"Weapon/weapon/shotgunStock.png", 64, 64},
    {"WeaponCustom/Custom_BarLabel_Atk.png", 184, 31},
    {"WeaponCustom/Custom_BarLabel_Def.png", 184, 31},
    {"WeaponCustom/Custom_BarLabel_Heal.png", 184, 31},
    {"WeaponCustom/Custom_BarLabel_Tension.png", 184, 31},
    {"WeaponCustom/Custom_Equip.png", 132, 41},
    {"WeaponCustom/Custom_Head.png", 520, 64},
    {"WeaponCustom/Custom_Label_Assult.png", 508, 52},
    {"WeaponCustom/Custom_Label_Charge.png", 508, 52},
    {"WeaponCustom/Custom_Label_EnergyAssult.png", 508, 52},
    {"WeaponCustom/Custom_Label_EnergyShot.png", 508, 52},
    {"WeaponCustom/Custom_Label_Homing.png", 508, 52},
    {"WeaponCustom/Custom_Label_ShotGun.png", 508, 52},
    {"WeaponCustom/Custom_Tab_Barrel.png", 640, 360},
    {"WeaponCustom/Custom_Tab_Body.png", 640, 360},
    {"WeaponCustom/Custom_Tab_Stock.png", 640, 360},
    {"WeaponCustom/Custom_arrow.png", 32, 32},
};

// One row per sound. The table feeds the format check, the loop or one-shot checks, the peak check
// and the generator's expected inventory.
struct SoundSpec {
    const char* path;  // under Data/Sound
    // Both bounds are in seconds and inclusive. They are compared with the sample count divided by
    // 44100, so 0.25 to 0.28 s for the footstep means roughly 11025 to 12348 samples.
    float minSeconds;
    float maxSeconds;
    // Picks which boundary test applies: a looping sound must join its end to its start, a
    // one-shot must begin and end near zero. Flipping the flag moves the sound from one test to
    // the other.
    bool loops;
};

// The last column has to agree with how the sound is played, since a sound marked as a loop is no
// longer required to start and end in silence.
const SoundSpec kSounds[] = {
    {"Door/Unlock.wav", 0.3f, 0.8f, false},
    {"Enemy/EnemyBombAllert.wav", 0.25f, 0.5f, true},
    {"Enemy/EnemyBombExplosion.wav", 0.7f, 1.3f, false},
    {"Enemy/EnemyDamage.wav", 0.2f, 0.3f, false},
    {"GameScene/BossBGM.wav", 30, 90, true},
    {"GameScene/GameClearBGM.wav", 30, 60, true},
    {"GameScene/GameSound.wav", 60, 120, true},
    {"Heal/heal.wav", 0.3f, 0.8f, false},
    {"Player/GetZone.wav", 0.7f, 1.3f, false},
    {"Player/avoid.wav", 0.2f, 0.3f, false},
    {"Player/damage.wav", 0.2f, 0.3f, false},
    {"Player/footstep.wav", 0.25f, 0.28f, true},
    {"Player/getweapon.wav", 0.5f, 1.0f, false},
    {"Player/sliding.wav", 0.7f, 1.3f, true},
    {"Player/weaponchange.wav", 0.1f, 0.3f, false},
    {"TitleScene/KeySound/cancel.wav", 0.1f, 0.3f, false},
    {"TitleScene/KeySound/decision.wav", 0.1f, 0.3f, false},
    {"TitleScene/KeySound/select.wav", 0.05f, 0.15f, false},
    {"TitleScene/TitleSound.wav", 30, 90, true},
    {"Weapon/CompleteReloading.wav", 0.2f, 0.4f, false},
    {"Weapon/Fire.wav", 0.05f, 0.13f, false},
    {"Weapon/Reloading.wav", 0.4f, 0.8f, true},
    {"Weapon/charging.wav", 0.4f, 0.6f, false},
    {"Weapon/conpleteCharge.wav", 0.3f, 0.5f, false},
};

// Returns an empty vector when the file can't be opened, with no error of its own; callers notice
// through the size or through a comparison with other bytes.
std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // The default-constructed second iterator marks the end of the stream. Binary mode above
    // matters because both PNG and WAV data may hold bytes that a text mode could translate.
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// PNG stores its integers with the most significant byte first, whatever the host's order. The
// first byte is widened to uint32_t because a value of 128 or more shifted by 24 would not fit in
// an int. Example: bytes 00 00 02 80 give 2 x 256 + 128 = 640.
uint32_t BigEndian32(const uint8_t* p) { return (uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3]; }

// Decodes a texture for the pixel tests. The size check is an EXPECT because the fatal ASSERT
// macros need a function returning void; after a failure the caller goes on with whatever image
// came back, so further failures for the same path may follow from this one.
Rgba8 Texture(const std::string& path) {
    Rgba8 img = ReadPng(kData + "Texture/" + path);
    EXPECT_GT(img.width, 0) << path << " does not decode";
    return img;
}

// Half-open on both axes, so widths are plain differences and neighbouring rectangles share no
// texel: {0, 0, 160, 64} covers columns 0 to 159 and rows 0 to 63, which is 10240 texels.
struct Rect {
    int x0, y0, x1, y1;  // exclusive ends
};

// Share of texels in the rectangle that the game draws (alpha at least 0.1).
double DrawnShare(const Rgba8& img, Rect r) {
    // Each comparison adds 0 or 1, so this is a count of texels at or above the threshold, not a
    // sum of alpha.
    int drawn = 0;
    for (int y = r.y0; y < r.y1; ++y)
        for (int x = r.x0; x < r.x1; ++x) drawn += img.At(x, y)[3] >= kMinAlpha;
    // The rectangle must lie inside the image and have a positive area, since the area is the
    // divisor. A fully drawn rectangle gives exactly 1.0 and an undrawn one exactly 0.0, because
    // n/n and 0/n are exact; that is what lets callers compare with EXPECT_EQ instead of a
    // tolerance.
    return static_cast<double>(drawn) / ((r.x1 - r.x0) * (r.y1 - r.y0));
}

// Mean x of the drawn texels, weighted by alpha.
double AlphaCentroidX(const Rgba8& img) {
    // Doubles hold these sums exactly for the picture sizes used here, so the order in which
    // texels are added has no effect on the result.
    double sum = 0, weight = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            // The half moves the position to the texel's centre. An evenly filled picture 64 wide
            // then gives 32, its true middle, where plain indices would give 31.5.
            sum += (x + 0.5) * img.At(x, y)[3];
            weight += img.At(x, y)[3];
        }
    // With no alpha at all there is nothing to divide by. The -1 can't be confused with a real
    // result, which is never below 0.5, the centre of the first column.
    return weight > 0 ? sum / weight : -1;
}

// Reads the header bytes straight from the file instead of decoding, because a decoder may convert
// other bit depths or palettes to RGBA and so hide the stored format.
TEST(AssetFiles, EveryTextureIsAnRgbaPngOfItsExactSize) {
    for (const TextureSpec& t : kTextures) {
        // Adds the path to the message of each failure in this round of the loop, so the checks
        // below needn't repeat it.
        SCOPED_TRACE(t.path);
        const std::vector<uint8_t> b = ReadBytes(kData + "Texture/" + t.path);
        // 33 bytes are the 8-byte signature plus the whole IHDR chunk: 4 of length, 4 of type, 13
        // of data and 4 of checksum. The check is fatal because the lines below index up to byte
        // 25; it ends the whole test at the first file that is too short.
        ASSERT_GE(b.size(), 33u) << "missing";
        const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        ASSERT_TRUE(std::equal(signature, signature + 8, b.begin()));
        // The IHDR data begins at byte 16, after the signature (8), the chunk length (4) and the
        // chunk type (4). Width takes bytes 16 to 19, height 20 to 23, then one byte each for bit
        // depth and colour type.
        EXPECT_EQ(BigEndian32(&b[16]), static_cast<uint32_t>(t.width));
        EXPECT_EQ(BigEndian32(&b[20]), static_cast<uint32_t>(t.height));
        EXPECT_EQ(b[24], 8) << "bit depth";
        EXPECT_EQ(b[25], 6) << "colour type RGBA";
    }
}

// Alpha from 1 to 25 would be stored but never appear in the game. With none of it in the art,
// "alpha above 0" and "alpha at least kMinAlpha" pick the same texels, so what an image viewer
// shows has the same outline as what the game draws.
TEST(AssetFiles, AlphaIsEitherZeroOrDrawn) {
    for (const TextureSpec& t : kTextures) {
        const Rgba8 img = Texture(t.path);
        int faint = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) faint += img.At(x, y)[3] > 0 && img.At(x, y)[3] < kMinAlpha;
        EXPECT_EQ(faint, 0) << t.path;
    }
}

TEST(AssetFiles, EverySoundIsMono16BitPcmAt44kWithItsDuration) {
    for (const SoundSpec& s : kSounds) {
        SCOPED_TRACE(s.path);
        const assetgen::WavData w = ReadWav(kData + "Sound/" + s.path);
        // Fatal, so the fields of a file that could not be read are not compared one by one; the
        // remaining sounds are not looked at either.
        ASSERT_TRUE(w.ok) << "missing or not a RIFF WAVE file";
        // Format tag 1 in a WAVE header is uncompressed PCM.
        EXPECT_EQ(w.format, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.sampleRate, 44100);
        EXPECT_EQ(w.bitsPerSample, 16);
        // The count can be divided by the rate directly because the sound is mono; with two
        // channels there would be two samples for each instant and the length would come out
        // doubled. The rate is the required one, not the one in the file, which the check above
        // compares.
        const float seconds = static_cast<float>(w.samples.size()) / 44100;
        EXPECT_GE(seconds, s.minSeconds);
        EXPECT_LE(seconds, s.maxSeconds);
    }
}

TEST(AssetFiles, SaveDataFolderExists) { EXPECT_TRUE(fs::is_directory(kData + "SaveData")); }

// --- layout facts ---------------------------------------------------------------------------------

struct Grid {
    // Relative to Data/Texture, as in the tables above.
    const char* path;
    int cellW, cellH, cols, rows;
    std::vector<int> used;  // cell indices (row-major) the game draws; empty: all
};

TEST(TextureLayout, CellsTheGameDrawsAreNotEmpty) {
    // Indices into the wall sheets of 3 columns by 5 rows. Cells 4, 10 and 13, which all lie in
    // the middle column, are left out and may therefore be empty.
    const std::vector<int> wallPieces = {0, 1, 2, 3, 5, 6, 7, 8, 9, 11, 12, 14};
    const Grid grids[] = {
        {"Animation/explosion.png", 64, 64, 8, 1, {}},
        {"Animation/explosion2.png", 64, 64, 8, 1, {}},
        {"GUI/GameClearGUI/Explosions.png", 32, 32, 8, 10, {}},
        {"Player/player.png", 64, 64, 4, 4, {}},
        {"Enemy/MovableEnemy.png", 32, 32, 4, 2, {}},
        {"Enemy/ShotGunEnemy.png", 32, 32, 4, 2, {}},
        {"Enemy/enemycharge.png", 64, 64, 4, 2, {}},
        {"Enemy/BombMachine.png", 32, 32, 5, 1, {}},
        {"Item/HealItem.png", 32, 32, 8, 4, {}},
        {"Weapon/bullet/bullet.png", 16, 16, 2, 1, {}},
        {"GUI/BulletGUI/bulletGUI_bullet.png", 8, 16, 2, 1, {}},
        {"Particle/MuzzleFlash.png", 64, 64, 2, 1, {1}},
        {"GUI/NumberDisplay/Number_test.png", 32, 64, 10, 1, {}},
        {"GUI/GameOverGUI/Result_Rank.png", 64, 64, 5, 1, {}},
        {"Controller/Button_PS.png", 64, 64, 4, 5, {}},
        {"Map/MapChip_Wall_Black.png", 64, 64, 3, 5, wallPieces},
        {"Map/MapChip_Wall_Blue.png", 64, 64, 3, 5, wallPieces},
        {"Map/MapChip_Wall_Green.png", 64, 64, 3, 5, wallPieces},
        {"Map/MapChip_Wall_Pink.png", 64, 64, 3, 5, wallPieces},
        {"Map/MapChip_Wall_Red.png", 64, 64, 3, 5, wallPieces},
        {"Map/MapChip_ver5.png", 64, 64, 3, 5, {0, 3, 12, 14}},
    };
    for (const Grid& g : grids) {
        const Rgba8 img = Texture(g.path);
        // These two checks make sure the grid covers the picture exactly, so a cell rectangle
        // computed below stays inside it. They are fatal for that reason.
        ASSERT_EQ(img.width, g.cellW * g.cols) << g.path;
        ASSERT_EQ(img.height, g.cellH * g.rows) << g.path;
        std::vector<int> cells = g.used;
        for (int i = 0; cells.empty() && i < g.cols * g.rows; ++i) cells.push_back(i);
        for (int i : cells) {
            // Turns a row-major index back into column and row. In a sheet with 3 columns of 64 x
            // 64 cells, index 14 is column 2, row 4, so its rectangle is {128, 256, 192, 320}.
            const int c = i % g.cols, r = i / g.cols;
            const Rect cell{c * g.cellW, r * g.cellH, (c + 1) * g.cellW, (r + 1) * g.cellH};
            // A share of 0.05 is low enough for thin sprites yet rules out stray specks: in a 64 x
            // 64 cell it asks for at least 205 of the 4096 texels.
            EXPECT_GT(DrawnShare(img, cell), 0.05) << g.path << " cell " << i;
        }
    }
}

// A tint shows its own hue only over neutral art; colour already in the texture would mix with it.
TEST(TextureLayout, TintedArtIsWhiteOrGrey) {
    const char* tinted[] = {
        "GUI/NumberDisplay/Number_test.png", "GUI/FloorGUI/F.png",        "GUI/RaderGUI/Rader_Chip.png",
        "GUI/RaderGUI/Rader_Point.png",      "GUI/RaderGUI/Rader_PlayerPoint.png", "Door/DoorFlame.png",
        "GUI/HP_Bar/WhiteBar.png",           "Map/Stencil.png",           "Particle/Round.png",
        "Particle/Line.png",                 "Particle/Smoke.png",        "Particle/wind.png",
        "GUI/GameOverGUI/Result_Rank.png",   "GUI/Shadow/shadow.png",     "Enemy/ReTalletBase.png",
        "Enemy/enemyTallet.png",
    };
    for (const char* path : tinted) {
        const Rgba8 img = Texture(path);
        int coloured = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                const uint8_t* p = img.At(x, y);
                // The colour stored under zero alpha is never seen, so it may be anything.
                if (p[3] == 0) continue;
                // Greyness is judged by the spread between the strongest and weakest channel, so
                // brightness doesn't matter. (200, 190, 180) spreads 20 and passes, while (200,
                // 170, 200) spreads 30 and counts as coloured.
                coloured += std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]}) > 24;
            }
        EXPECT_EQ(coloured, 0) << path;
    }
}

// A bar cut off at some width must look the same as at another, which holds only if each row has
// one colour from end to end. Rows may differ from one another, so shading from top to bottom is
// allowed.
TEST(TextureLayout, CroppedBarsAreUniformAlongX) {
    const char* bars[] = {"GUI/HP_Bar/GreenBar.png", "GUI/HP_Bar/RedBar.png",   "GUI/HP_Bar/BlueBar1.png",
                          "GUI/HP_Bar/OrangeBar.png", "GUI/HP_Bar/WhiteBar.png", "GUI/HP_Bar/Black.png"};
    for (const char* path : bars) {
        const Rgba8 img = Texture(path);
        int differing = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 1; x < img.width; ++x) differing += !std::equal(img.At(x, y), img.At(x, y) + 4, img.At(0, y));
        EXPECT_EQ(differing, 0) << path;
        // Drawn here means alpha of at least kMinAlpha in each texel, so one hole anywhere in the
        // bar is enough to fail.
        EXPECT_EQ(DrawnShare(img, {0, 0, img.width, img.height}), 1.0) << path << " must be opaque";
    }
}

// Regions where other sprites or the scene must show through, and regions that must cover.
TEST(TextureLayout, TransparentAndOpaqueWhereTheGameNeedsThem) {
    // Local to the test, and all or nothing: a region states that its whole rectangle is drawn or
    // that none of it is. Partly covered areas have to be left outside the rectangles.
    struct Region {
        const char* path;
        Rect rect;
        bool drawn;  // true: every texel drawn; false: none drawn
    };
    // Coordinates are texels of the picture itself, with exclusive ends. For example, the gauge
    // frame is 571 wide: ends of 8 columns at 0 and 563 leave 555 between them, and the inside
    // region also skips the top and bottom two rows, where the frame may have its border. A change
    // to the artwork's layout has to be matched here.
    const Region regions[] = {
        // The overlapping bottom buttons keep their labels within columns 160..480.
        {"ButtonGUI/ButtonGUI_Cancel.png", {0, 0, 160, 64}, false},
        {"ButtonGUI/ButtonGUI_Cancel.png", {481, 0, 640, 64}, false},
        {"ButtonGUI/ButtonGUI_Default.png", {0, 0, 160, 64}, false},
        {"ButtonGUI/ButtonGUI_Default.png", {481, 0, 640, 64}, false},
        {"ButtonGUI/ButtonGUI_Apply.png", {0, 0, 160, 64}, false},
        {"ButtonGUI/ButtonGUI_Apply.png", {481, 0, 640, 64}, false},
        // Gauge frame: the bars show through its inside; its ends cover.
        {"GUI/HP_Bar/back.png", {8, 2, 563, 80}, false},
        {"GUI/HP_Bar/back.png", {0, 0, 8, 82}, true},
        {"GUI/HP_Bar/back.png", {563, 0, 571, 82}, true},
        // The door shows through its frame.
        {"Door/DoorFlame.png", {28, 14, 164, 50}, false},
        {"Door/Door.png", {0, 0, 192, 64}, true},
        // The radar's chips show inside its frame; the damage vignette leaves the centre clear.
        {"GUI/RaderGUI/Rader_Frame.png", {200, 150, 1080, 570}, false},
        {"Player/DamageReaction.png", {440, 260, 840, 460}, false},
        // The void behind the floor and the radar chip cover everything.
        {"Map/Stencil.png", {0, 0, 1280, 720}, true},
        {"GUI/RaderGUI/Rader_Chip.png", {0, 0, 64, 64}, true},
        // Level digits go over columns 405..459 of the part names.
        {"WeaponCustom/Custom_Label_Assult.png", {400, 0, 508, 52}, false},
        {"WeaponCustom/Custom_Label_EnergyAssult.png", {400, 0, 508, 52}, false},
        {"WeaponCustom/Custom_Label_EnergyShot.png", {400, 0, 508, 52}, false},
        // The drop shadow is solid in its middle.
        {"GUI/Shadow/shadow.png", {20, 20, 44, 44}, true},
    };
    for (const Region& r : regions) {
        const Rgba8 img = Texture(r.path);
        // Exact comparison is intended: one texel out of place moves the share off 1.0 or 0.0. The
        // rectangle is printed because several regions can belong to the same picture.
        EXPECT_EQ(DrawnShare(img, r.rect), r.drawn ? 1.0 : 0.0)
            << r.path << " [" << r.rect.x0 << ", " << r.rect.y0 << ", " << r.rect.x1 << ", " << r.rect.y1 << ")";
    }
}

// Each texel column becomes some 200 units of streak, drawn with point sampling,
// and each row 5 to 15: one bright row, any rows beside it fainter, the same in
// every column, or each change from column to column shows as a step along the
// streak.
TEST(TextureLayout, WindStreakIsAThinCoreWithFainterRowsBesideItEvenAlongItsLength) {
    const Rgba8 img = Texture("Particle/wind.png");
    const auto alpha = [&img](int x, int y) { return static_cast<int>(img.At(x, y)[3]); };
    int rows = 0;
    // A rectangle one row high gives the share for that row, and anything above zero counts the
    // row as lit.
    for (int y = 0; y < img.height; ++y) rows += DrawnShare(img, {0, y, img.width, y + 1}) > 0;
    EXPECT_LE(rows, 3);
    // The core is expected in row 15 of 32. Only column 0 is looked at here and in the next check;
    // the comparison at the end of the test carries the result over to the other columns.
    EXPECT_GE(alpha(0, 15), 250) << "a bright core";
    // Integer halves: a core of 255 allows at most 127 in rows 14 and 16.
    for (int y : {14, 16}) EXPECT_LE(alpha(0, y), alpha(0, 15) / 2) << y << ": fainter beside the core";
    int differing = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 1; x < img.width; ++x) differing += !std::equal(img.At(x, y), img.At(x, y) + 4, img.At(0, y));
    EXPECT_EQ(differing, 0) << "texels unlike their row's first";
}

// The game stretches the streak across by its width scale, 5 to 15 pixels a texel row, with point
// sampling: drawn at the widest, it must stay a line no thicker than one row makes, since every
// lit row beside the core adds as much again and turns the line into a ribbon.
TEST(TextureLayout, WindStreakStaysOneLineThickAtTheWidestStretch) {
    constexpr float kWidestStretch = 15;  // width scale Random01 x 10 + 5
    const Rgba8 img = Texture("Particle/wind.png");
    int lit = 0;
    // Walks down the streak in screen pixels, not texels: 32 rows stretched 15 times make 480
    // pixels.
    for (int pixel = 0; pixel < static_cast<int>(img.height * kWidestStretch); ++pixel) {
        // Mimics point sampling. Pixel 14 has its centre at 14.5 / 15 = 0.97 and reads row 0,
        // pixel 15 at 15.5 / 15 = 1.03 reads row 1, so each row accounts for 15 pixels.
        const int row = static_cast<int>((pixel + 0.5f) / kWidestStretch);  // the texel under the pixel's centre
        // One column in the middle is enough, as the test above requires the columns to be alike.
        lit += img.At(img.width / 2, row)[3] >= kMinAlpha;
    }
    // Without this an entirely transparent column would pass the upper limit below. One lit row
    // gives 15 pixels and passes, two give 30 and fail.
    EXPECT_GT(lit, 0);
    EXPECT_LE(lit, kWidestStretch) << "pixels across the streak";
}

// The result screen's panel keeps its border clear of the rank letter, which the game draws over
// columns 608..672 and rows 448..512.
TEST(TextureLayout, ResultPanelBorderKeepsClearOfTheRankLetter) {
    const Rgba8 img = Texture("GUI/GameOverGUI/GameOver.png");
    constexpr int kMargin = 12;
    // The letter's 64 x 64 square grown by the margin on each side: columns 596 to 683 and rows
    // 436 to 523.
    const Rect around{608 - kMargin, 448 - kMargin, 672 + kMargin, 512 + kMargin};
    int border = 0;
    for (int y = around.y0; y < around.y1; ++y)
        for (int x = around.x0; x < around.x1; ++x) {
            const uint8_t* p = img.At(x, y);
            // Green and blue must be strong and red clearly weaker than green. (60, 180, 200)
            // counts, since 60 + 40 is below 180; white doesn't, since 255 + 40 is not below 255.
            // Alpha plays no part.
            border += p[1] > 120 && p[2] > 120 && p[0] + 40 < p[1];  // the border's cyan
        }
    EXPECT_EQ(border, 0);
}

// Heights of the runs of rows that hold white text, top to bottom; runs closer than four rows
// are one line.
std::vector<int> WhiteTextLineHeights(const Rgba8& img) {
    std::vector<int> heights;
    // A top of -1 means that no line is open. While one is open, bottom is the last white row seen
    // so far, which lets short gaps inside a line be bridged.
    int top = -1, bottom = -1;
    for (int y = 0; y < img.height; ++y) {
        bool white = false;
        for (int x = 0; x < img.width && !white; ++x) {
            const uint8_t* p = img.At(x, y);
            // All three channels must be bright, which leaves out strongly tinted text, and alpha
            // must be high, which leaves out the soft edges of glyphs.
            white = p[3] > 200 && std::min({p[0], p[1], p[2]}) > 200;
        }
        if (!white) continue;
        // With the last white row at 20, white again at row 24 leaves three blank rows and
        // continues the line, while row 25 leaves four and starts a new one. This keeps detached
        // marks such as the dot of an i with their letter.
        if (top >= 0 && y - bottom > 4) {
            heights.push_back(bottom - top + 1);
            top = -1;
        }
        // Runs also for the row that has just closed the previous line, so that row becomes the
        // top of the next one.
        if (top < 0) top = y;
        bottom = y;
    }
    // Inside the loop a line is closed only when a later one begins, so the last line has to be
    // added here.
    if (top >= 0) heights.push_back(bottom - top + 1);
    return heights;
}

// The lines of a mode's description are drawn at one size: each holds tall letters and
// descenders, so their ink is equally tall (the mode's name above is amber, not white).
TEST(TextureLayout, ModeDescriptionLinesShareOneSize) {
    for (const char* path : {"Title/ModeExplain_Simple.png", "Title/ModeExplain_Endless.png"}) {
        const std::vector<int> heights = WhiteTextLineHeights(Texture(path));
        // Fatal because the next line reads both entries. It also fails if the gap between the two
        // lines shrinks below four rows and they are counted as one.
        ASSERT_EQ(heights.size(), 2u) << path;
        // A difference of one row is accepted.
        EXPECT_LE(std::abs(heights[0] - heights[1]), 1) << path << ": " << heights[0] << " and " << heights[1] << " rows";
    }
}

// The descriptions are drawn at three quarters of their size, and ink that reaches a picture's edge
// shows cut flat there: every glyph, descenders and outlines included, ends inside a free border.
TEST(TextureLayout, ModeDescriptionsKeepTheirInkClearOfTheEdges) {
    constexpr int kBorder = 3;
    for (const char* path : {"Title/ModeExplain_Simple.png", "Title/ModeExplain_Endless.png"}) {
        const Rgba8 img = Texture(path);
        int inBorder = 0;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x) {
                // For a picture of 1280 x 128 this is columns 0 to 2 and 1277 to 1279, and rows 0
                // to 2 and 125 to 127.
                const bool border = x < kBorder || y < kBorder || x >= img.width - kBorder || y >= img.height - kBorder;
                // Counts any alpha above zero, not just what reaches kMinAlpha.
                inBorder += border && img.At(x, y)[3] > 0;
            }
        EXPECT_EQ(inBorder, 0) << path << ": texels with ink within " << kBorder << " of the edge";
    }
}

// The largest difference in any channel, alpha included, between two rows of one image; 0 means
// they are identical. Taking the maximum and not a mean keeps a single bad texel from being
// averaged away.
int RowDifference(const Rgba8& img, int y0, int y1) {
    int worst = 0;
    for (int x = 0; x < img.width; ++x)
        for (int c = 0; c < 4; ++c) worst = std::max(worst, std::abs(img.At(x, y0)[c] - img.At(x, y1)[c]));
    return worst;
}

// The game scrolls the stripes with wrap-around, so the step from the last row to the first must
// be one the pattern makes inside the image as well.
TEST(TextureLayout, TitleStripesTileVertically) {
    for (const char* path : {"Title/Str00.png", "Title/Str01.png", "Title/Str02.png"}) {
        const Rgba8 img = Texture(path);
        const int last = img.height - 1;
        // Searches for neighbouring rows y and y + 1 that look like the last row and the first,
        // within 2 levels per channel. If a pattern repeats every 64 rows in a height of 256, row
        // 63 matches row 255 and row 64 matches row 0, so y = 63 proves the wrap is an ordinary
        // step. The loop stops before y reaches the last row, which would otherwise match itself.
        bool seamless = false;
        for (int y = 0; y + 1 < img.height && !seamless; ++y)
            seamless = RowDifference(img, y, last) <= 2 && RowDifference(img, y + 1, 0) <= 2;
        EXPECT_TRUE(seamless) << path;
    }
}

// Stock on the left, body in the middle, barrel on the right of one shared frame, for every kind.
TEST(TextureLayout, GunPartsShareOneFrame) {
    // The order within a row is stock, body, barrel, and the checks below rely on it. The mixed
    // upper and lower case follows the file names, which matters on case-sensitive file systems.
    const char* kinds[][3] = {
        {"AssultStock", "AssultBody", "AssultBarrel"},
        {"shotgunStock", "shotgunBody", "shotgunBarrel"},
        {"Sniperstock", "Sniperbody", "Sniperbarrel"},
        {"EnergyAssultstock", "EnergyAssultbody", "EnergyAssultbarrel"},
        {"EnergyShotGunStock", "EnergyShotGunBody", "EnergyShotGunBarrel"},
        {"HomingStock", "HomingBody", "HomingBarrel"},
    };
    for (const auto& k : kinds) {
        const double stock = AlphaCentroidX(Texture(std::string("Weapon/weapon/") + k[0] + ".png"));
        const double body = AlphaCentroidX(Texture(std::string("Weapon/weapon/") + k[1] + ".png"));
        const double barrel = AlphaCentroidX(Texture(std::string("Weapon/weapon/") + k[2] + ".png"));
        // The frame is 64 wide with its middle at 32, and the limits 24 and 40 lie 8 to either
        // side. A part cropped and centred in its own picture would land near 32 and fail as a
        // stock or as a barrel.
        EXPECT_LT(stock, 24) << k[0];
        EXPECT_GT(body, 24) << k[1];
        EXPECT_LT(body, 40) << k[1];
        EXPECT_GT(barrel, 40) << k[2];
    }
}

TEST(TextureLayout, DirectionalArtPointsWhereTheGameTurnsIt) {
    // The turret gun turns about its centre with angle 0 = +x: its barrel lies right of the centre.
    EXPECT_GT(AlphaCentroidX(Texture("Enemy/enemyTallet.png")), 36);
    // The radar arrow points +x (narrow at the right), the scroll arrow up (narrow at the top).
    const Rgba8 radar = Texture("GUI/RaderGUI/Rader_PlayerPoint.png");
    // The two strips mirror each other about the centre at 32 and have the same area, so their
    // shares compare directly. The one near the tip must be drawn less; an arrow pointing the
    // other way would reverse the result.
    EXPECT_LT(DrawnShare(radar, {44, 0, 56, 64}), DrawnShare(radar, {8, 0, 20, 64}));
    const Rgba8 arrow = Texture("WeaponCustom/Custom_arrow.png");
    // The same comparison along y: rows 4 to 11 near the tip against rows 20 to 27, mirrored about
    // 16.
    EXPECT_LT(DrawnShare(arrow, {0, 4, 32, 12}), DrawnShare(arrow, {0, 20, 32, 28}));
}

// --- sounds ----------------------------------------------------------------------------------------

TEST(SoundLayout, LoopsJoinWithoutAJump) {
    for (const SoundSpec& s : kSounds) {
        if (!s.loops) continue;
        const assetgen::WavData w = ReadWav(kData + "Sound/" + s.path);
        // Ensures the samples read near both ends exist and don't overlap; the deepest index from
        // the end is n - 5.
        ASSERT_GT(w.samples.size(), 256u) << s.path;
        const std::vector<int16_t>& v = w.samples;
        const size_t n = v.size();
        // The step across the loop point must look like the steps just before and after it.
        int local = 0;
        // Collects the largest step among the first four and the last four. The samples are
        // promoted to int before subtracting, so even a swing from -32768 to 32767 doesn't
        // overflow.
        for (size_t i = 1; i <= 4; ++i) {
            local = std::max(local, std::abs(v[i] - v[i - 1]));
            local = std::max(local, std::abs(v[n - i] - v[n - i - 1]));
        }
        const int jump = std::abs(v[0] - v[n - 1]);
        // Allows one and a half times the local step plus a fixed 64, so that very quiet ends,
        // where the local step is close to 0, still have some room. A local step of 200 permits a
        // jump of up to 364.
        EXPECT_LE(jump, local * 3 / 2 + 64) << s.path;
    }
}

TEST(SoundLayout, OneShotsStartAndEndInSilence) {
    for (const SoundSpec& s : kSounds) {
        if (s.loops) continue;
        const assetgen::WavData w = ReadWav(kData + "Sound/" + s.path);
        // Fatal because front() and back() are undefined on an empty vector.
        ASSERT_FALSE(w.samples.empty()) << s.path;
        // 300 is a little under one percent of full scale, so a sound may begin and end slightly
        // off zero but not with an audible step.
        EXPECT_LE(std::abs(w.samples.front()), 300) << s.path;
        EXPECT_LE(std::abs(w.samples.back()), 300) << s.path;
    }
}

TEST(SoundLayout, NothingClipsAndNothingIsSilent) {
    for (const SoundSpec& s : kSounds) {
        const assetgen::WavData w = ReadWav(kData + "Sound/" + s.path);
        int peak = 0;
        // Widened to int before taking the absolute value, since 32768, the magnitude of the
        // lowest sample, has no int16_t form.
        for (int16_t x : w.samples) peak = std::max(peak, std::abs(static_cast<int>(x)));
        // Strictly below full scale, so a single sample at 32767, -32767 or -32768 counts as
        // clipping. The lower limit is the integer 3276, and a sound without samples keeps a peak
        // of 0 and fails it.
        EXPECT_LT(peak, 32767) << s.path;
        EXPECT_GT(peak, 32767 / 10) << s.path;
    }
}

// --- the generator ---------------------------------------------------------------------------------

std::set<std::string> FilesUnder(const fs::path& root) {
    // A set, because directory iteration has no fixed order. Paths are relative to the root and
    // use forward slashes, so they can be compared with table entries and between two trees.
    std::set<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) out.insert(fs::relative(e.path(), root).generic_string());
    return out;
}

// Runs the generator itself into two fresh folders, whereas the tests above read the tree under
// kData. It ties both tables to the generator's actual output and would show dependence on time,
// random seeds or the output path.
TEST(Generator, TwoRunsWriteTheSameInventoryByteForByte) {
    // The process id keeps test runs going on at the same time from writing into each other's
    // folders.
    const fs::path base = fs::temp_directory_path() / ("quorvant_assets_" + std::to_string(getpid()));
    const fs::path a = base / "a", b = base / "b";
    for (const fs::path& dir : {a, b}) {
        // The quotes keep paths with spaces whole in the shell. Only standard output is discarded,
        // so the generator's error messages still reach the test log.
        const std::string command = std::string("\"") + QUORVANT_ASSETGEN_EXE + "\" \"" + dir.string() + "\" > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    std::set<std::string> expected;
    for (const TextureSpec& t : kTextures) expected.insert(std::string("Data/Texture/") + t.path);
    for (const SoundSpec& s : kSounds) expected.insert(std::string("Data/Sound/") + s.path);
    // Equality works in both directions: a listed file that wasn't written fails, and so does a
    // written file that isn't listed.
    EXPECT_EQ(FilesUnder(a), expected);
    // Checked separately because FilesUnder lists regular files only and would not show an empty
    // folder.
    EXPECT_TRUE(fs::is_directory(a / "Data/SaveData"));
    // A file missing from the second tree reads as empty and so differs from any non-empty
    // counterpart in the first.
    for (const std::string& f : FilesUnder(a)) EXPECT_EQ(ReadBytes((a / f).string()), ReadBytes((b / f).string())) << f;
    fs::remove_all(base);
}

}  // namespace
