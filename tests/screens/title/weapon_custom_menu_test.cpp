// The weapon customisation screen: the scrolling list and its wrap-around,
// the comparison bars, the preview that keeps each tab's highlighted part,
// what it draws, and the save when it is left.
#include "screens/title/weapon_custom_menu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/draw_log.h"
#include "gameplay/weapon/save_data_loader.h"
#include "gameplay/weapon/weapon_parts_inventory.h"
#include "tests/support/menu_frames.h"

namespace {

using namespace menu_test;
namespace fs = std::filesystem;

// Gives a pointer for comparison with drawn records. Equal paths must yield the same object from
// the resource manager for these checks to work.
GqTexture* Texture(const char* path) { return GqResourceManager::GetInstance()->GetTexture(path).get(); }

// The inventory is a singleton, so its contents outlast the menu object of one test. Start
// replaces them by way of the save files.
CWeaponPartsInventory* Inventory() { return CWeaponPartsInventory::GetInstance(); }

// Binary mode and stream-buffer iterators keep line ends and blanks as they are, so the comparison
// is byte for byte. A file that cannot be opened gives an empty string.
std::string ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tests fill this by position, so the order of the fields matters: {3, 2, 20, 1, 0, 0.25f} is
// kind 3, level 2, attack 20, defence 1, no healing and a tension of 0.25. Values left out keep
// their defaults.
struct PartStats {
    int kind = 0;
    int level = 1;
    int Atk = 0;
    int Def = 0;
    int Heal = 0;
    float Tension = 0.0f;
};

// A list of parts of one type with the given stats, ids by position.
std::vector<WeaponPartData> List(PartType type, const std::vector<PartStats>& stats) {
    std::vector<WeaponPartData> list;
    for (const PartStats& s : stats) {
        // Taken before the part is added, so the ids run 0, 1, 2 and equal the index. The row
        // checks depend on that when they compare ids with list positions.
        const int id = static_cast<int>(list.size());
        list.push_back({id, s.kind, static_cast<int>(type), s.level, 0, s.Atk, s.Def, 0.0f, s.Heal, s.Tension});
    }
    return list;
}

// n plain parts whose level is their index plus one.
std::vector<PartStats> Plain(int n) {
    std::vector<PartStats> stats;
    // The kinds repeat after kWeaponKindCount parts, while the level tells them apart. With six
    // kinds, part 6 has kind 0 again but level 7. The stats stay 0, which keeps these lists out of
    // the bar checks.
    for (int i = 0; i < n; ++i) stats.push_back({i % kWeaponKindCount, i + 1});
    return stats;
}

// A new menu for each test, fed through real save files rather than by setting the inventory
// directly, so loading takes part in what is tested.
class WeaponCustomMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        // An output stream does not create missing directories, so this one has to exist before
        // Start writes into it.
        fs::create_directories("Data/SaveData");
    }

    // Writes a collection and its equipped indices as the save files, then
    // starts the screen on it as a title scene does.
    void Start(const std::vector<PartStats>& stocks, const std::vector<PartStats>& bodies,
               const std::vector<PartStats>& barrels, int stock = 0, int body = 0, int barrel = 0) {
        // The indices passed to Start are used on these lists without a range check, so each must
        // lie within its list and no list may be empty.
        const auto s = List(PartType::Stock, stocks);
        const auto b = List(PartType::Body, bodies);
        const auto r = List(PartType::Barrel, barrels);
        // Each stream is a temporary that closes at the end of its statement. The text is
        // therefore on disk before Init reads it; a named stream could still hold it in its
        // buffer.
        std::ofstream(kStockSavePath, std::ios::binary) << CSaveDataLoader::FormatParts(s);
        std::ofstream(kBodySavePath, std::ios::binary) << CSaveDataLoader::FormatParts(b);
        std::ofstream(kBarrelSavePath, std::ios::binary) << CSaveDataLoader::FormatParts(r);
        std::ofstream(kCustomSavePath, std::ios::binary)
            << CSaveDataLoader::FormatCustom(CWeaponPartsInventory::Combine(s[stock], b[body], r[barrel]));
        // The order matters: Init takes in the files just written, Enter opens the screen on the
        // equipped parts, and one frame lets the rows and bars settle before they are read.
        menu.Init();
        menu.Enter();
        Frame(menu);
    }
    // Each character one tap of its key; 'W' up, 'S' down, 'A' left, 'D'
    // right, '\r' Decide.
    void Keys(const char* taps) {
        // One full tap per character, so "SSS" moves three rows. An empty string runs no frame at
        // all, which the cases about entering use.
        for (const char* key = taps; *key != '\0'; ++key) Tap(menu, {static_cast<int>(*key)});
    }
    std::vector<int> RowIds() const {
        std::vector<int> ids;
        // Goes through the visible rows from the top. A row with no part behind it reports -1.
        for (int i = 0; i < CWeaponCustomMenu::kVisibleRows; ++i) ids.push_back(menu.GetRow(i).id);
        return ids;
    }
    std::vector<int> BarCurrents() const { return Bars(&StatusBarGUI::GetCurrent); }
    std::vector<int> BarNews() const { return Bars(&StatusBarGUI::GetNew); }
    // The pointer to member lets one loop read either the values in force or the previewed ones.
    // The result follows the order of the Bar enumeration: attack, defence, healing, tension.
    std::vector<int> Bars(int (StatusBarGUI::*value)() const) const {
        std::vector<int> values;
        for (int i = 0; i < CWeaponCustomMenu::kBarCount; ++i) {
            values.push_back((menu.GetBar(static_cast<CWeaponCustomMenu::Bar>(i)).*value)());
        }
        return values;
    }

    CWeaponCustomMenu menu;
};

TEST_F(WeaponCustomMenuTest, TheListScrollsWrapsAndFollowsTheEquippedPart) {
    struct Case {
        const char* name;
        int count;     // stocks
        int equipped;  // the equipped stock
        const char* keys;
        // The highlight counts in the whole list and the scroll is the index shown on the top row,
        // so their difference is the row of the cursor.
        int wantHighlight;
        int wantScroll;
        std::vector<int> wantRows;
        // With four rows, the up arrow belongs to a scroll above 0 and the down arrow to a scroll
        // below the count minus 4. Five parts show one at scroll 0 and the other at scroll 1;
        // three parts show neither.
        bool wantUp;
        bool wantDown;
    };
    // The scroll stops at the count minus 4, so entering on part 8 of 10 gives 6 and wrapping
    // upwards in a list of seven gives 3. In the last case "SS" moves to part 3 and "A" returns to
    // the equipped part 1.
    const Case cases[] = {
        {"entering on part 5 of 10: it stands on the top row", 10, 5, "", 5, 5, {5, 6, 7, 8}, true, true},
        {"entering on part 8 of 10: the last four shown", 10, 8, "", 8, 6, {6, 7, 8, 9}, true, false},
        {"entering on part 3 of 10: no scroll", 10, 3, "", 3, 0, {0, 1, 2, 3}, false, true},
        {"down from the last of seven wraps to the first", 7, 6, "S", 0, 0, {0, 1, 2, 3}, false, true},
        {"up from the first of seven wraps to the last four", 7, 0, "W", 6, 3, {3, 4, 5, 6}, true, false},
        {"three parts: an empty fourth row, no arrows", 3, 0, "", 0, 0, {0, 1, 2, -1}, false, false},
        {"down on the last of three wraps", 3, 2, "S", 0, 0, {0, 1, 2, -1}, false, false},
        {"five parts at scroll 0: only the down arrow", 5, 0, "SSS", 3, 0, {0, 1, 2, 3}, false, true},
        {"five parts at scroll 1: only the up arrow", 5, 0, "SSSS", 4, 1, {1, 2, 3, 4}, true, false},
        {"up above the top row scrolls by one", 10, 5, "W", 4, 4, {4, 5, 6, 7}, true, true},
        {"left on the Stock tab goes back to the equipped stock", 5, 1, "SSA", 1, 0, {0, 1, 2, 3}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(Plain(c.count), Plain(1), Plain(1), c.equipped);
        // Empties the record of sounds, so the check at the end of the case hears what the keys
        // caused and nothing from entering.
        TakeHeard(menu);
        Keys(c.keys);
        EXPECT_EQ(menu.GetTab(), 0);
        EXPECT_EQ(menu.GetHighlight(), c.wantHighlight);
        EXPECT_EQ(menu.GetScroll(), c.wantScroll);
        EXPECT_EQ(RowIds(), c.wantRows);
        EXPECT_EQ(menu.IsUpArrowShown(), c.wantUp);
        EXPECT_EQ(menu.IsDownArrowShown(), c.wantDown);
        // The marker stays with the equipped part while the highlight moves, since none of these
        // cases presses Decide.
        EXPECT_EQ(menu.GetMarkerIndex(), c.equipped);
        // Rows are 52 apart downwards from 168. Highlight 8 at scroll 6 is the third row, at 168 -
        // 104 = 64.
        EXPECT_EQ(menu.GetCursorSprite().y, 168.0f - 52.0f * static_cast<float>(c.wantHighlight - c.wantScroll));
        // Every move, also Left at the end of the tabs, plays the select sound.
        EXPECT_EQ(TakeHeard(menu), (Heard{false, false, *c.keys != '\0'}));
    }
}

TEST_F(WeaponCustomMenuTest, TabsShowTheirOwnListOnTheirEquippedPart) {
    // The three lists differ in length and in equipped index, so a tab that showed a neighbour's
    // list or highlight would be caught. Six bodies with the last equipped give a scroll of 2.
    Start(Plain(2), Plain(6), Plain(3), 1, 5, 2);
    struct Step {
        const char* keys;
        int tab;
        int highlight;
        std::vector<int> rows;
    };
    // The steps follow one another without a new Start, so each begins on the tab where the
    // previous one ended.
    const Step steps[] = {
        {"D", 1, 5, {2, 3, 4, 5}},
        {"D", 2, 2, {0, 1, 2, -1}},
        {"D", 2, 2, {0, 1, 2, -1}},  // Right at the last tab
        {"AA", 0, 1, {0, 1, -1, -1}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.keys);
        Keys(s.keys);
        EXPECT_EQ(menu.GetTab(), s.tab);
        EXPECT_EQ(menu.GetHighlight(), s.highlight);
        EXPECT_EQ(RowIds(), s.rows);
        for (int i = 0; i < CWeaponCustomMenu::kVisibleRows; ++i) {
            // Rows past the end of a list have id -1 and hold no part, so their type says nothing.
            if (menu.GetRow(i).id >= 0) {
                EXPECT_EQ(menu.GetRow(i).type, s.tab);
            }
        }
    }
}

TEST_F(WeaponCustomMenuTest, BarsScaleTheStatsToThreeHundred) {
    struct Case {
        const char* name;
        WeaponCustomData record;
        std::array<int, 4> want;
    };
    // Records start from their defaults and set just the stats of interest, so the remaining bars
    // must come out as 0.
    WeaponCustomData defaults;
    defaults.Atk = 15;
    defaults.Def = 2;
    WeaponCustomData tension;
    tension.Heal = 4;
    tension.Tension = 0.07f;
    WeaponCustomData larger;
    // Chosen for its rounding. The nearest float lies just below 1.29, and its exact product with
    // 100 is about 128.999996, which would truncate to 128. Rounded to single precision the
    // product is 129.
    larger.Tension = 1.29f;
    const Case cases[] = {
        {"the default parts", defaults, {30, 4, 0, 0}},
        {"a tension of 0.07 counts as 7 in single precision", tension, {0, 0, 8, 7}},
        {"the tension is truncated", larger, {0, 0, 0, 129}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Attack, defence and healing count double and tension a hundredfold, so an attack of 15
        // gives 30 and a healing of 4 gives 8.
        EXPECT_EQ(CWeaponCustomMenu::BarValues(c.record), c.want);
    }

    // The default parts: the bars in force are 20, 2, 0 and 0 units of 200.
    Start({{0, 0, 8}}, {{0, 0, 0, 1}}, {{0, 0, 7, 1}});
    // The three parts add up to attack 8 + 7 = 15 and defence 1 + 1 = 2, doubled to 30 and 4.
    // Nothing is highlighted beyond the equipped parts, so both sets of values agree.
    EXPECT_EQ(BarCurrents(), (std::vector<int>{30, 4, 0, 0}));
    EXPECT_EQ(BarNews(), (std::vector<int>{30, 4, 0, 0}));
    // A length is the value times 200 over 300 with the fraction dropped: 30 gives exactly 20, and
    // 4 gives 2.67, which becomes 2.
    EXPECT_EQ(menu.GetBar(CWeaponCustomMenu::kAtkBar).GetCurrentLength(), 20);
    EXPECT_EQ(menu.GetBar(CWeaponCustomMenu::kDefBar).GetCurrentLength(), 2);
    EXPECT_EQ(menu.GetBar(CWeaponCustomMenu::kHealBar).GetCurrentLength(), 0);
    EXPECT_EQ(menu.GetBar(CWeaponCustomMenu::kTensionBar).GetCurrentLength(), 0);
}

TEST_F(WeaponCustomMenuTest, DecideEquipsOnlyTheTabsPartWhileThePreviewKeepsEveryTabsHighlight) {
    // Each second part differs from the first in several stats, so the sums below show which stock
    // and which body went into them.
    const std::vector<PartStats> stocks{{0, 1, 5}, {3, 2, 20, 1, 0, 0.25f}};
    const std::vector<PartStats> bodies{{0, 1, 0, 2}, {1, 3, 10, 4, 6, 0.5f}};
    const std::vector<PartStats> barrels{{0, 1, 7, 1}};
    Start(stocks, bodies, barrels);
    // The first parts give attack 5 + 0 + 7 = 12 and defence 0 + 2 + 1 = 3, doubled to 24 and 6.
    EXPECT_EQ(BarCurrents(), (std::vector<int>{24, 6, 0, 0}));

    // Highlighting the second stock previews it; nothing is equipped.
    Keys("S");
    EXPECT_EQ(menu.GetPreview().stockIndex, 1);
    // The second stock replaces the first in the sum: 20 + 0 + 7 = 27, so its attack bar shows 54.
    // The tension of 0.25 shows as 25.
    EXPECT_EQ(menu.GetPreview().Atk, 27);
    EXPECT_EQ(BarNews(), (std::vector<int>{54, 8, 0, 25}));
    EXPECT_EQ(BarCurrents(), (std::vector<int>{24, 6, 0, 0}));
    EXPECT_EQ(Inventory()->GetCustom().stockIndex, 0);
    // A reference into the menu, so the colour checks further down see the gun as it is after the
    // later keys.
    const CWeapon& gun = menu.GetPreviewGun();
    EXPECT_EQ(gun.GetPartImage(PartType::Stock).GetTexture().get(),
              Texture(WeaponPartTexturePath(3, static_cast<int>(PartType::Stock))));

    // On the Body tab the second body is highlighted and equipped.
    Keys("DS\r");
    // A copy of what is equipped at this moment, taken after "D" changed to the Body tab, "S" went
    // to the second body and Decide equipped it.
    const WeaponCustomData equipped = Inventory()->GetCustom();
    EXPECT_EQ(equipped.stockIndex, 0) << "the stock was only highlighted";
    EXPECT_EQ(equipped.bodyIndex, 1);
    EXPECT_EQ(equipped.bodyKind, 1);
    EXPECT_EQ(equipped.Atk, 5 + 10 + 7) << "the equipped sums are rebuilt";
    // The bars in force take the whole preview, highlighted stock included.
    EXPECT_EQ(BarCurrents(), (std::vector<int>{74, 12, 12, 75}));
    EXPECT_EQ(menu.GetPreview().stockIndex, 1);
    EXPECT_EQ(menu.GetPreview().bodyIndex, 1);
    // The body picture in white, the others greyed.
    EXPECT_EQ(gun.GetPartColour(PartType::Body).x, 1.0f);
    EXPECT_LT(gun.GetPartColour(PartType::Stock).x, 1.0f);
    // The sounds have been gathering since Start: select from the moves and the change of tab,
    // decide from equipping.
    EXPECT_EQ(TakeHeard(menu), (Heard{true, false, true}));

    // Entering again previews the equipped combination on the tab left open.
    menu.Leave();
    menu.Enter();
    Frame(menu);
    EXPECT_EQ(menu.GetTab(), 1);
    EXPECT_EQ(menu.GetPreview().stockIndex, 0);
    EXPECT_EQ(menu.GetPreview().bodyIndex, 1);
    // With the first stock back in the preview, attack is 22 and defence 0 + 4 + 1 = 5, giving 44
    // and 10. The second body accounts for the healing and the tension of 0.5.
    EXPECT_EQ(BarNews(), (std::vector<int>{44, 10, 12, 50}));
}

TEST_F(WeaponCustomMenuTest, NothingMovesWhileInactive) {
    Start(Plain(5), Plain(1), Plain(1));
    menu.Leave();
    // Leaving plays the cancel sound, which has to be taken out of the record before silence can
    // be checked.
    TakeHeard(menu);
    // The frames still run and the keys still go down, so it is the inactive screen itself that
    // must ignore them.
    Keys("S\r");
    EXPECT_EQ(menu.GetHighlight(), 0);
    EXPECT_EQ(TakeHeard(menu), (Heard{}));
}

TEST_F(WeaponCustomMenuTest, LeavingWritesAllFourSaveFiles) {
    Start(Plain(3), Plain(2), Plain(1));
    Keys("S\r");
    // Start wrote these same files. Without removing them, the part lists would match even if
    // leaving wrote nothing.
    for (const char* path : {kStockSavePath, kBodySavePath, kBarrelSavePath, kCustomSavePath}) fs::remove(path);
    TakeHeard(menu);

    menu.Leave();
    EXPECT_FALSE(menu.IsActive());
    EXPECT_EQ(TakeHeard(menu), (Heard{false, true, false}));
    // Equipping does not alter the lists, so they must come out exactly as Start formatted them.
    EXPECT_EQ(ReadFile(kStockSavePath), CSaveDataLoader::FormatParts(List(PartType::Stock, Plain(3))));
    EXPECT_EQ(ReadFile(kBodySavePath), CSaveDataLoader::FormatParts(List(PartType::Body, Plain(2))));
    EXPECT_EQ(ReadFile(kBarrelSavePath), CSaveDataLoader::FormatParts(List(PartType::Barrel, Plain(1))));
    EXPECT_EQ(ReadFile(kCustomSavePath), CSaveDataLoader::FormatCustom(Inventory()->GetCustom()));
    // Shows that the record just compared holds the newly equipped stock and is not the one Start
    // wrote.
    EXPECT_EQ(Inventory()->GetCustom().stockIndex, 1);

    // Leaving again without a change still writes every file.
    fs::remove(kCustomSavePath);
    // Enter is needed here to make the screen active again before the second Leave.
    menu.Enter();
    menu.Leave();
    EXPECT_TRUE(fs::exists(kCustomSavePath));
}

TEST_F(WeaponCustomMenuTest, DrawsTheRowsLevelsMarkerArrowsAndBars) {
    std::vector<PartStats> stocks = Plain(6);
    // A level of two digits is needed to see the alignment: the other visible parts have one
    // digit.
    stocks[2].level = 12;
    Start(stocks, Plain(1), Plain(1), 2);
    Keys("SSS");  // highlight on part 5, scroll 2: rows 2 to 5, marker on the top row
    // Positions reach the quads in this pass. Drawing straight after the keys could show the state
    // before it.
    menu.UpdateMatrix();
    DrawLogScope log;
    menu.Draw();
    // A reference to the log's own list, not a copy, so it shows the second drawing as well once
    // the log has been cleared and refilled.
    const std::vector<DrawRecord>& drawn = log.Records();

    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].kind, DrawKind::Rect);
    EXPECT_EQ(drawn[0].world, Matrix::Identity());
    EXPECT_EQ(drawn[0].width, 640);
    EXPECT_EQ(drawn[0].height, 360);
    EXPECT_EQ(drawn[0].colour.w, 0.2f);

    // Collects matches in drawing order, so index 0 is the topmost row. The pointers lead into the
    // log's list and must not be used after the log is cleared or drawn into again.
    auto find = [&](const char* path) {
        std::vector<const DrawRecord*> found;
        for (const DrawRecord& r : drawn) {
            if (r.texture == Texture(path)) found.push_back(&r);
        }
        return found;
    };
    ASSERT_EQ(find("Data/Texture/WeaponCustom/Custom_Tab_Stock.png").size(), 1u);
    const auto cursor = find("Data/Texture/ButtonGUI/ButtonGUI_Cursor.png");
    ASSERT_EQ(cursor.size(), 1u);
    // The highlight is 5 at scroll 2, hence the fourth row, at 168 - 156 = 12.
    EXPECT_EQ(cursor[0]->world, Matrix::CreateTranslation(256.0f, 168.0f - 52.0f * 3));
    EXPECT_EQ(cursor[0]->width, 508);
    EXPECT_EQ(cursor[0]->height, 52);

    // Rows 2 to 5 by their kinds (index mod 6), black, 52 apart.
    const char* labels[] = {"Data/Texture/WeaponCustom/Custom_Label_Charge.png",
                            "Data/Texture/WeaponCustom/Custom_Label_EnergyAssult.png",
                            "Data/Texture/WeaponCustom/Custom_Label_EnergyShot.png",
                            "Data/Texture/WeaponCustom/Custom_Label_Homing.png"};
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        const auto label = find(labels[row]);
        ASSERT_EQ(label.size(), 1u);
        EXPECT_EQ(label[0]->world, Matrix::CreateTranslation(256.0f, 168.0f - 52.0f * static_cast<float>(row)));
        EXPECT_EQ(label[0]->source, (SpriteRect{0, 0, 508, 52}));
        EXPECT_EQ(label[0]->colour.x, 0.0f);
        EXPECT_EQ(label[0]->colour.w, 1.0f);
    }
    // Levels 12, 4, 5 and 6 right-aligned in three 18-unit cells from x = 416.
    const auto digits = find("Data/Texture/GUI/NumberDisplay/Number_test.png");
    // Two digits for level 12 and one each for 4, 5 and 6. Empty leading cells draw nothing.
    ASSERT_EQ(digits.size(), 5u);
    EXPECT_EQ(digits[0]->world, Matrix::CreateTranslation(416.0f + 18.0f, 168.0f));
    // The digits lie side by side in the picture, 32 wide, so the source offset is 32 times the
    // digit. The "1" of 12 sits in the second cell at 434 and the "2" in the third at 452.
    EXPECT_EQ(digits[0]->source.x, 32 * 1);
    EXPECT_EQ(digits[1]->world, Matrix::CreateTranslation(416.0f + 36.0f, 168.0f));
    EXPECT_EQ(digits[1]->source.x, 32 * 2);
    EXPECT_EQ(digits[4]->world, Matrix::CreateTranslation(416.0f + 36.0f, 168.0f - 52.0f * 3));
    EXPECT_EQ(digits[4]->source.x, 32 * 6);
    EXPECT_EQ(digits[4]->width, 18);
    EXPECT_EQ(digits[4]->height, 36);

    const auto marker = find("Data/Texture/WeaponCustom/Custom_Equip.png");
    ASSERT_EQ(marker.size(), 1u);
    // The equipped part 2 at scroll 2 is on row 0, so the marker has the height of the top row.
    EXPECT_EQ(marker[0]->world, Matrix::CreateTranslation(-44.0f, 168.0f));
    EXPECT_EQ(marker[0]->source, (SpriteRect{0, 0, 132, 41}));
    // Scroll 2 of six parts: the up arrow only.
    const auto arrows = find("Data/Texture/WeaponCustom/Custom_arrow.png");
    ASSERT_EQ(arrows.size(), 1u);
    EXPECT_EQ(arrows[0]->world, Matrix::CreateTranslation(256.0f, 214.0f));

    // The four bars come last, two quads each, after their labels.
    ASSERT_GE(drawn.size(), 12u);
    // Four bars of two quads make the last eight records, which puts the label before them ninth
    // from the end.
    const DrawRecord& lastLabel = drawn[drawn.size() - 9];
    EXPECT_EQ(lastLabel.texture, Texture("Data/Texture/WeaponCustom/Custom_BarLabel_Tension.png"));
    EXPECT_EQ(lastLabel.world, Matrix::CreateTranslation(-260.0f, -250.0f));
    EXPECT_EQ(drawn.back().texture, Texture("Data/Texture/GUI/HP_Bar/WhiteBar.png"));

    // Wrapped back to the top: the marker moves down to part 2 on the third
    // row, and the down arrow turns half round below the rows.
    Keys("S");
    // The wrap changed highlight and scroll, so the matrices are brought up to date again before
    // the second drawing.
    menu.UpdateMatrix();
    // Without clearing, the search would find the quads of both drawings and the counts of 1 would
    // fail.
    log.Clear();
    menu.Draw();
    const auto moved = find("Data/Texture/WeaponCustom/Custom_Equip.png");
    ASSERT_EQ(moved.size(), 1u);
    // With scroll back at 0, part 2 is on the third row, at 168 - 104 = 64.
    EXPECT_EQ(moved[0]->world, Matrix::CreateTranslation(-44.0f, 168.0f - 52.0f * 2));
    const auto down = find("Data/Texture/WeaponCustom/Custom_arrow.png");
    ASSERT_EQ(down.size(), 1u);
    // The factor turns degrees into radians. Rotation comes before the move, so the arrow turns
    // about its own centre; the other way round it would swing about the origin to the opposite
    // side.
    const Matrix turned = Matrix::CreateRotationZ(180.0f * 0.0174532924f) * Matrix::CreateTranslation(256.0f, -22.0f);
    EXPECT_EQ(down[0]->world, turned);
}

}  // namespace
