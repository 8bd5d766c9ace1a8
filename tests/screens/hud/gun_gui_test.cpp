/*
 * These tests read back the sprites that the ammunition row and the whole gun panel draw, and
 * compare texture, place, size, source and colour with numbers relative to the panel's position.
 * The fixture initialises and places a panel, Feed passes in one frame's ammunition and reloading
 * state, and Drawn or DrawnRow then captures the records of a single draw. Drawing order matters,
 * because the checks find sprites by index: weapon parts first, then digits, row plate, round
 * icons and slash, and the reloading pair last.
 */
#include "screens/hud/gun_gui.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/draw_log.h"
#include "framework/resource_manager.h"
#include "gameplay/weapon/weapon_part_data.h"
#include "tests/support/equip_parts.h"

namespace {

// Tests compare these raw pointers, so they rely on the manager returning the same texture object
// whenever a path is asked for again.
const GqTexture* Texture(const char* path) { return GqResourceManager::GetInstance()->GetTexture(path).get(); }

// Matrices here act on row vectors, so the translation sits in the fourth row.
float X(const DrawRecord& r) { return r.world.m[3][0]; }
float Y(const DrawRecord& r) { return r.world.m[3][1]; }

constexpr float kX = 444.0f;
constexpr float kY = -264.0f;

// A panel at the game's place, fed as the gun feeds it, one frame drawn.
class GunGUITest : public ::testing::Test {
protected:
    void SetUp() override {
        panel.Init();
        panel.SetPos(kX, kY);
    }
    // One call stands for one frame. The matrices are updated last, after the values they depend
    // on, and the reloading spinner also advances here, so the number of calls matters.
    void Feed(int magazine, int rounds, bool reloading) {
        panel.GetBulletGUI().SetMax(magazine);
        panel.GetBulletGUI().SetCurrent(rounds);
        panel.SetReloading(reloading);
        panel.SetWeaponIcon(0);
        panel.UpdateNumbers();
        panel.UpdateMatrix();
    }
    // The records are returned by value and outlive the log scope, which ends with this function.
    std::vector<DrawRecord> DrawnRow() {
        DrawLogScope log;
        panel.GetBulletGUI().Draw();
        return log.Records();
    }
    std::vector<DrawRecord> Drawn() {
        DrawLogScope log;
        panel.Draw();
        return log.Records();
    }

    GunGUI panel;
};

// One ammunition state with the digits expected in drawing order: 3 rounds of 10 give 3, 1, 0,
// with no leading zero for the rounds.
struct RowShape {
    int magazine;
    int rounds;
    std::vector<int> digits;  // rounds left, then the magazine size
};

// Numbers, back plate, one icon per round, slash.
TEST_F(GunGUITest, TheAmmunitionRowShowsEveryRoundAndTheNumbers) {
    // The cases cover a partly used, a full and an empty magazine. An empty one still shows a
    // single 0.
    const RowShape rows[] = {{10, 3, {3, 1, 0}}, {15, 15, {1, 5, 1, 5}}, {5, 0, {0, 5}}, {10, 10, {1, 0, 1, 0}}};
    const GqTexture* digits = Texture("Data/Texture/GUI/NumberDisplay/Number_test.png");
    for (const RowShape& row : rows) {
        Feed(row.magazine, row.rounds, false);
        const std::vector<DrawRecord> drawn = DrawnRow();
        const size_t numbers = row.digits.size();
        // For 3 rounds of 10 this is 3 digits, the plate, 10 icons and the slash, 15 sprites.
        // Spent rounds keep their icon, so the count depends on the magazine size.
        ASSERT_EQ(drawn.size(), numbers + 1 + row.magazine + 1) << row.magazine << "/" << row.rounds;
        for (size_t i = 0; i < numbers; ++i) {
            EXPECT_EQ(drawn[i].texture, digits);
            // The sheet holds the digits side by side in cells 32 wide, so a 5 starts at x = 160.
            EXPECT_EQ(drawn[i].source.x / 32, row.digits[i]);
            EXPECT_EQ(drawn[i].width, 20);
            EXPECT_EQ(drawn[i].height, 30);
            EXPECT_EQ(Y(drawn[i]), kY - 40.0f);
        }
        const DrawRecord& back = drawn[numbers];
        EXPECT_EQ(back.texture, Texture("Data/Texture/GUI/BulletGUI/BulletGUI_Back.png"));
        EXPECT_EQ(X(back), kX - 78.0f);
        EXPECT_EQ(Y(back), kY - 40.0f);
        EXPECT_EQ(back.width, 128);
        EXPECT_EQ(back.colour.w, 0.6f);
        for (int i = 0; i < row.magazine; ++i) {
            // Icons follow the plate directly. Icon i takes the left 8 pixels of its picture while
            // i is below the rounds left, and the right 8 otherwise: with 3 of 10, icons 0 to 2
            // are full and 3 to 9 spent.
            const DrawRecord& icon = drawn[numbers + 1 + i];
            EXPECT_EQ(icon.texture, Texture("Data/Texture/GUI/BulletGUI/bulletGUI_bullet.png"));
            EXPECT_EQ(X(icon), kX - 133.0f + 8.0f * i);
            EXPECT_EQ(icon.source, (SpriteRect{i < row.rounds ? 0 : 8, 0, 8, 16})) << i;
            EXPECT_EQ(icon.width, 8);
            EXPECT_EQ(icon.height, 16);
        }
        // The last icon stays inside the back plate (x − 142 to x − 14).
        EXPECT_LE(X(drawn[numbers + row.magazine]) + 4.0f, kX - 14.0f);
        const DrawRecord& slash = drawn.back();
        EXPECT_EQ(slash.texture, Texture("Data/Texture/GUI/GunGUI/slash.png"));
        EXPECT_EQ(X(slash), kX + 77.0f);
        EXPECT_EQ(slash.width, 15);
        EXPECT_EQ(slash.source, (SpriteRect{0, 0, 24, 38}));
    }
}

// The rounds use cells centred at +30 and +50, the magazine cells at +102 and +122. The slash at
// +77 lies between them, so a single digit must move to +50 to stay next to it.
TEST_F(GunGUITest, RoundsLeftStandRightAlignedBeforeTheSlashTheMagazineAfterIt) {
    Feed(10, 3, false);
    std::vector<DrawRecord> drawn = DrawnRow();
    EXPECT_EQ(X(drawn[0]), kX + 50.0f) << "one digit in the second cell";
    EXPECT_EQ(X(drawn[1]), kX + 102.0f);
    EXPECT_EQ(X(drawn[2]), kX + 122.0f);
    Feed(15, 12, false);
    drawn = DrawnRow();
    EXPECT_EQ(X(drawn[0]), kX + 30.0f);
    EXPECT_EQ(X(drawn[1]), kX + 50.0f);
}

// Drawing an uninitialised row must be harmless and leave no record. SetMax limits its input at
// both ends: 1000 becomes kMaxIcons and -4 becomes 0.
TEST(BulletGUI, NothingIsDrawnBeforeInitAndNoMoreThanItsSlots) {
    BulletGUI row;
    row.SetPos(0.0f, 0.0f);
    row.UpdateNumbers();
    row.UpdateMatrix();
    {
        DrawLogScope log;
        row.Draw();
        EXPECT_TRUE(log.Records().empty());
    }
    row.Init();
    row.SetMax(1000);
    EXPECT_EQ(row.GetMax(), BulletGUI::kMaxIcons);
    row.SetMax(-4);
    EXPECT_EQ(row.GetMax(), 0);
}

TEST_F(GunGUITest, PanelDrawsTheEquippedPartsMirroredAndEnlargedOverItsBackPlate) {
    test_support::EquipParts(1, 2, 5);
    // SetUp's Init ran before these parts were equipped, so the panel is initialised and placed
    // again.
    panel.Init();
    panel.SetPos(kX, kY);
    Feed(5, 5, false);

    DrawLogScope log;
    panel.DrawBack();
    ASSERT_EQ(log.Records().size(), 1u);
    const DrawRecord& back = log.Records()[0];
    EXPECT_EQ(back.texture, Texture("Data/Texture/GUI/GunGUI/GunGUI_Back_name.png"));
    EXPECT_EQ(back.world, Matrix::CreateTranslation(kX, kY - 18.0f));
    EXPECT_EQ(back.width, 312);
    EXPECT_EQ(back.height, 120);
    EXPECT_EQ(back.source, (SpriteRect{0, 0, 775, 183}));

    const std::vector<DrawRecord> drawn = Drawn();
    ASSERT_GE(drawn.size(), 3u);
    const char* parts[] = {WeaponPartTexturePath(1, 0), WeaponPartTexturePath(2, 1), WeaponPartTexturePath(5, 2)};
    // The scale comes first so that the offset is not scaled with it. The negative x factor
    // mirrors the picture, and a 64-wide quad appears 160 wide although its record still says 64.
    const Matrix partMatrix = Matrix::CreateScale(-2.5f, 2.5f, 1.0f) * Matrix::CreateTranslation(kX, kY - 18.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(drawn[i].texture, Texture(parts[i])) << i;
        EXPECT_EQ(drawn[i].world, partMatrix);
        EXPECT_EQ(drawn[i].width, 64);
        EXPECT_EQ(drawn[i].source, (SpriteRect{0, 0, 64, 64}));
        EXPECT_EQ(drawn[i].colour.w, 1.0f);
    }
    EXPECT_EQ(drawn.size(), 3u + 2u + 1u + 5u + 1u) << "the parts, then the row, no reloading plate";
}

TEST_F(GunGUITest, AnUnknownPartKindKeepsTheDefaultPicture) {
    test_support::EquipParts(9, 0, -3);
    panel.Init();
    // Init is not followed by SetPos here, as only the textures are compared.
    Feed(10, 10, false);
    const std::vector<DrawRecord> drawn = Drawn();
    EXPECT_EQ(drawn[0].texture, Texture("Data/Texture/Weapon/weapon/AssultBarrel.png"));
    EXPECT_EQ(drawn[1].texture, Texture("Data/Texture/Weapon/weapon/AssultBody.png"));
    EXPECT_EQ(drawn[2].texture, Texture("Data/Texture/Weapon/weapon/AssultBarrel.png"));
}

TEST_F(GunGUITest, WhileReloadingTheSpinnerTurnsClockwiseAndSnapsBackAfter) {
    // Each reloading frame turns the spinner by -0.1, so 50 of them give -5. The tolerance allows
    // for the rounding of the repeated float sums.
    for (int frame = 0; frame < 50; ++frame) Feed(10, 0, true);
    EXPECT_NEAR(panel.GetSpinnerAngle(), -5.0f, 1e-4);
    std::vector<DrawRecord> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 3u + 3u + 1u + 10u + 1u + 2u) << "parts, 0 and 10, row, plate, spinner";
    // The reloading plate and the spinner are the last two records, so they cover the parts and
    // the row.
    const DrawRecord& plate = drawn[drawn.size() - 2];
    EXPECT_EQ(plate.texture, Texture("Data/Texture/GUI/BulletGUI/RELOADING_withBack.png"));
    EXPECT_EQ(plate.world, Matrix::CreateTranslation(kX, kY - 18.0f));
    EXPECT_EQ(plate.width, 312);
    EXPECT_EQ(plate.height, 95);
    EXPECT_EQ(plate.colour.w, 0.7f);
    const DrawRecord& spinner = drawn.back();
    EXPECT_EQ(spinner.texture, Texture("Data/Texture/GUI/BulletGUI/RELOADING1.png"));
    // Rotating before translating turns the spinner about its own centre instead of about the
    // screen's origin.
    EXPECT_EQ(spinner.world, Matrix::CreateRotationZ(panel.GetSpinnerAngle()) *
                                 Matrix::CreateTranslation(kX, kY - 18.0f));
    EXPECT_EQ(spinner.width, 95);
    EXPECT_EQ(spinner.source, (SpriteRect{0, 0, 512, 512}));
    EXPECT_EQ(spinner.colour.w, 0.5f);

    // A single frame without reloading returns the angle to exactly 0 and removes both reloading
    // sprites. The count has four digits now, for 10 and 10.
    Feed(10, 10, false);
    EXPECT_EQ(panel.GetSpinnerAngle(), 0.0f);
    EXPECT_EQ(Drawn().size(), 3u + 4u + 1u + 10u + 1u);
}

}  // namespace
