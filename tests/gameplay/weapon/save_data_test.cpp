// The weapon-parts inventory and its save files: the byte format, reading of
// damaged files, and that no failure to read or write loses a part.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "gameplay/weapon/save_data_loader.h"
#include "gameplay/weapon/weapon_parts_inventory.h"

namespace fs = std::filesystem;

// Failures show records as the save files would hold them.
void PrintTo(const WeaponPartData& part, std::ostream* out) {
    *out << '"' << CSaveDataLoader::FormatParts({part}) << '"';
}
// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads stand outside the
// anonymous namespace, next to the record types; inside it they would not be found and failures
// would show raw bytes.
void PrintTo(const WeaponCustomData& record, std::ostream* out) {
    *out << '"' << CSaveDataLoader::FormatCustom(record) << '"';
}

namespace {

// Tells a file that cannot be opened from an empty one, which reads as "".
constexpr char kMissing[] = "<missing>";

// Binary mode and stream buffer iterators hand over the bytes unchanged, line ends and blanks
// included, so that comparisons are byte for byte.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return kMissing;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the caller goes on to load it.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Each test runs in a fresh folder of its own holding an empty Data/SaveData.
class SaveFolder : public ::testing::Test {
protected:
    // The save paths are relative, so changing the working directory is what keeps a test's files
    // to itself. mkdtemp writes the chosen name over the X's in pattern, which therefore has to be
    // a modifiable string and is copied to root afterwards.
    void SetUp() override {
        previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "quorvant-saves-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::current_path(root);
        fs::create_directories("Data/SaveData");
    }
    // The hook is process-wide and is dropped here even if a test ended early. The folder is left
    // before it is deleted, since it is the current directory until then.
    void TearDown() override {
        CSaveDataLoader::SetReplaceHookForTesting(nullptr);
        fs::current_path(previous);
        fs::remove_all(root);
    }

    fs::path previous;
    fs::path root;
};

// Level and reload follow from the id to make parts differ: id 2 gives level 3 and reload 20. An
// id of -1 stands for a part not yet in a list; AddPart replaces it with the position.
WeaponPartData Part(PartType type, int id, int kind, int atk, float tension) {
    return {id, kind, static_cast<int>(type), id + 1, 10 * id, atk, 2, 0.0f, 3, tension};
}

// Three different parts in each list and a record equipping parts 2, 1 and 0,
// all as the game writes them.
struct Collection {
    std::vector<WeaponPartData> stocks{Part(PartType::Stock, 0, 0, 8, 0.0f), Part(PartType::Stock, 1, 3, 9, 0.25f),
                                       Part(PartType::Stock, 2, 5, 11, 1.5f)};
    std::vector<WeaponPartData> bodies{Part(PartType::Body, 0, 0, 0, 0.0f), Part(PartType::Body, 1, 1, 4, 0.35f),
                                       Part(PartType::Body, 2, 4, 6, -2.0f)};
    std::vector<WeaponPartData> barrels{Part(PartType::Barrel, 0, 0, 7, 0.0f),
                                        Part(PartType::Barrel, 1, 2, 12, 0.1f),
                                        Part(PartType::Barrel, 2, 5, 20, 3.75f)};
    // Members are initialised in the order they are declared, so this has to stay below the three
    // lists. The equipped indices 2, 1, 0 differ from each other, which would expose a mix-up of
    // the lists.
    WeaponCustomData custom = CWeaponPartsInventory::Combine(stocks[2], bodies[1], barrels[0]);

    void WriteAll() const {
        WriteFile(kStockSavePath, CSaveDataLoader::FormatParts(stocks));
        WriteFile(kBodySavePath, CSaveDataLoader::FormatParts(bodies));
        WriteFile(kBarrelSavePath, CSaveDataLoader::FormatParts(barrels));
        WriteFile(kCustomSavePath, CSaveDataLoader::FormatCustom(custom));
    }
};

// Count gives -1 for an unknown type, which ends the loop at once and yields an empty list.
std::vector<WeaponPartData> ListOf(const CWeaponPartsInventory& inventory, PartType type) {
    std::vector<WeaponPartData> list;
    for (int i = 0; i < inventory.Count(type); ++i) list.push_back(inventory.GetPart(type, i));
    return list;
}

const std::string kFirstStock = "0,0,0,0,0,8,0,0.000000,0,0.000000\r\n";
const std::string kFirstBody = "0,0,1,0,50,0,1,0.000000,0,0.000000\r\n";
const std::string kFirstBarrel = "0,0,2,0,0,7,1,0.000000,0,0.000000\r\n";
// The last record holds the sums of the three default parts above: reload 0 + 50 + 0 = 50, Atk 8 +
// 0 + 7 = 15 and Def 0 + 1 + 1 = 2. Changing a default part means changing this line too.
const std::string kFirstCustom = "0,0,0,0,0,0,50,15,2,0.000000,0,0.000000";

}  // namespace

TEST_F(SaveFolder, FirstStartWritesTheDefaultFilesByteForByteAndReadsThemBack) {
    CWeaponPartsInventory inventory;
    inventory.Load();
    inventory.Load();  // start-up and the title scene both load
    EXPECT_EQ(ReadFile(kStockSavePath), kFirstStock);
    EXPECT_EQ(ReadFile(kBodySavePath), kFirstBody);
    EXPECT_EQ(ReadFile(kBarrelSavePath), kFirstBarrel);
    EXPECT_EQ(ReadFile(kCustomSavePath), kFirstCustom);
    EXPECT_EQ(inventory.GetCustom(), (WeaponCustomData{0, 0, 0, 0, 0, 0, 50, 15, 2, 0.0f, 0, 0.0f}));
    EXPECT_FALSE(inventory.HasUnsavedChanges());

    // A second inventory has nothing in memory, so what it returns must have come from the files.
    CWeaponPartsInventory nextStart;
    nextStart.Load();
    for (PartType type : {PartType::Stock, PartType::Body, PartType::Barrel}) {
        EXPECT_EQ(ListOf(nextStart, type), ListOf(inventory, type));
    }
    EXPECT_EQ(nextStart.GetCustom(), inventory.GetCustom());
    ASSERT_TRUE(nextStart.Save());
    EXPECT_EQ(ReadFile(kStockSavePath), kFirstStock);
    EXPECT_EQ(ReadFile(kCustomSavePath), kFirstCustom);
}

// Expected parts as {id, kind, type, level, reload, Atk, Def, reserved, Heal, Tension}.
using PartFields = std::array<double, 10>;

// Widening to double keeps the integers exact, but a stored 0.35f is not equal to the double 0.35.
// That is why the test narrows its expected fields 7 and 9 to float before comparing.
PartFields FieldsOf(const WeaponPartData& p) {
    return {double(p.id), double(p.kind), double(p.type), double(p.level), double(p.reload),
            double(p.Atk), double(p.Def), p.reserved, double(p.Heal), p.Tension};
}

// A field is read as a leading number, and what follows it is ignored. Fields absent at the end of
// a line repeat the last one read, while an empty field counts as 0: "3,1" fills up with 1, but
// "5,4,2,3," with 0. Finite values are limited to plus or minus 1e6, so 1e30 becomes 1e6, whereas
// 1e999 overflows to infinity and becomes 0.
TEST(SaveFileParsing, PartsFilesOfEveryShape) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<PartFields> expected;
    };
    // Read into the barrel list: ids become positions and every type 2.
    const std::vector<Case> cases = {
        {"a line the game wrote", "0,3,2,4,5,6,7,0.350000,8,1.250000\r\n", {{0, 3, 2, 4, 5, 6, 7, 0.35, 8, 1.25}}},
        {"empty file", "", {}},
        {"last line without line end", "0,1,2,0,0,0,0,0,0,0\r\n1,2,2,0,0,0,0,0,0,0",
         {{0, 1, 2, 0, 0, 0, 0, 0, 0, 0}, {1, 2, 2, 0, 0, 0, 0, 0, 0, 0}}},
        {"blank middle line is a zero part", "0,1,2,1,1,1,1,1,1,1\r\n\r\n2,1,2,1,1,1,1,1,1,1\r\n",
         {{0, 1, 2, 1, 1, 1, 1, 1, 1, 1}, {1, 0, 2, 0, 0, 0, 0, 0, 0, 0}, {2, 1, 2, 1, 1, 1, 1, 1, 1, 1}}},
        {"eleven fields keep ten", "0,1,2,3,4,5,6,7,8,9,10\r\n", {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}},
        {"one number fills every field, an unknown kind too", "7\r\n", {{0, 7, 2, 7, 7, 7, 7, 7, 7, 7}}},
        {"missing fields repeat the last", "3,1\r\n", {{0, 1, 2, 1, 1, 1, 1, 1, 1, 1}}},
        {"text without a number", "abc", {{0, 0, 2, 0, 0, 0, 0, 0, 0, 0}}},
        {"leading blank and trailing text", " 12x", {{0, 12, 2, 12, 12, 12, 12, 12, 12, 12}}},
        {"trailing comma", "5,4,2,3,", {{0, 4, 2, 3, 0, 0, 0, 0, 0, 0}}},
        {"CR inside a line ends it", "1,1\r2,2\n", {{0, 1, 2, 1, 1, 1, 1, 1, 1, 1}, {1, 2, 2, 2, 2, 2, 2, 2, 2, 2}}},
        {"lone CR line ends", "1\r2\r", {{0, 1, 2, 1, 1, 1, 1, 1, 1, 1}, {1, 2, 2, 2, 2, 2, 2, 2, 2, 2}}},
        {"LF line ends", "1\n2\n", {{0, 1, 2, 1, 1, 1, 1, 1, 1, 1}, {1, 2, 2, 2, 2, 2, 2, 2, 2, 2}}},
        {"byte-order mark", "\xEF\xBB\xBF" "4,5,0,1,1,1,1,1,1,1\r\n", {{0, 5, 2, 1, 1, 1, 1, 1, 1, 1}}},
        {"huge numbers are clamped",
         "0,-99999999999999999999,2,99999999999999999999,-99999999999999999999,0,0,1e30,0,-1e30",
         {{0, -1e6, 2, 1e6, -1e6, 0, 0, 1e6, 0, -1e6}}},
        {"nan and infinities read as zero", "0,0,2,0,0,0,0,nan,0,-inf\r\n0,0,2,0,0,0,0,1e999,0,INFINITY",
         {{0, 0, 2, 0, 0, 0, 0, 0, 0, 0}, {1, 0, 2, 0, 0, 0, 0, 0, 0, 0}}},
        {"float prefixes as atof reads them", "0,0,2,+4,-5,0,0, +2.5e1xyz,0,-.5", {{0, 0, 2, 4, -5, 0, 0, 25, 0, -0.5}}},
        {"no second sign", "0,0,2,+-4,--5,0,0,+-1.5,0,0x1p3", {{0, 0, 2, 0, 0, 0, 0, 0, 0, 8}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<WeaponPartData> list;
        // The list asked for decides the type and the line number decides the id: the line
        // starting "4,5,0" comes out as id 0, type 2. A blank line keeps its place, so that later
        // parts do not move up and the equipped indices still fit.
        CSaveDataLoader::ParseParts(c.text, PartType::Barrel, list);
        std::vector<PartFields> got;
        for (const WeaponPartData& part : list) got.push_back(FieldsOf(part));
        std::vector<PartFields> expected = c.expected;
        for (PartFields& fields : expected) {  // the floats as stored in the record
            fields[7] = static_cast<float>(fields[7]);
            fields[9] = static_cast<float>(fields[9]);
        }
        EXPECT_EQ(got, expected);
    }
}

// Indices and kinds are returned as read, even 7 for lists that may be shorter; checking them
// against the lists is left to the inventory's Load. The limit here is 3e6, as much as three parts
// at their own limit of 1e6 can add up to.
TEST(SaveFileParsing, CustomFilesOfEveryShape) {
    struct Case {
        const char* name;
        std::string text;
        std::array<double, 12> expected;
    };
    const std::vector<Case> cases = {
        {"a line the game wrote", "2,1,0,5,1,0,50,15,2,0.500000,3,0.250000", {2, 1, 0, 5, 1, 0, 50, 15, 2, 0.5, 3, 0.25}},
        {"only the first line counts", "1,1,1,1,1,1,1,1,1,1,1,1\r\n2,2,2,2,2,2,2,2,2,2,2,2",
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"empty file", "", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"one number: unknown kinds kept as read", "7", {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7}},
        {"huge numbers, nan and infinity",
         "99999999999999999999,0,0,0,0,0,-99999999999999999999,0,0,nan,0,1e999",
         {3e6, 0, 0, 0, 0, 0, -3e6, 0, 0, 0, 0, 0}},
        {"byte-order mark and lone CR", "\xEF\xBB\xBF" "1,1,1,1,1,1,1,1,1,1,1,1\r2", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WeaponCustomData r = CSaveDataLoader::ParseCustom(c.text);
        const std::array<double, 12> got = {double(r.stockIndex), double(r.bodyIndex), double(r.barrelIndex),
                                            double(r.stockKind), double(r.bodyKind), double(r.barrelKind),
                                            double(r.reload), double(r.Atk), double(r.Def),
                                            r.reserved, double(r.Heal), r.Tension};
        std::array<double, 12> expected = c.expected;
        expected[9] = static_cast<float>(expected[9]);
        expected[11] = static_cast<float>(expected[11]);
        EXPECT_EQ(got, expected);
    }
}

// A locale with a decimal comma, made with localedef when the system has
// none; the C locale comes back at the end of the scope.
class DecimalCommaLocale {
public:
    // Tries the installed locale under two spellings, then builds one in the scratch folder.
    // Failure is not reported here; the caller has to ask Active.
    explicit DecimalCommaLocale(const fs::path& scratch) {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr) return;
        }
        const fs::path dir = scratch / "locale";
        fs::create_directories(dir);
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + (dir / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
        // localedef can return a non-zero status for mere warnings and still write the locale, so
        // the attempt is given up only if the result is absent as well.
        if (std::system(command.c_str()) != 0 && !fs::exists(dir / "de_DE.UTF-8")) return;
        // setlocale looks in LOCPATH for compiled locales, so it has to be set before the call
        // below.
        setenv("LOCPATH", dir.c_str(), 1);
        std::setlocale(LC_ALL, "de_DE.UTF-8");
    }
    ~DecimalCommaLocale() {
        std::setlocale(LC_ALL, "C");
        unsetenv("LOCPATH");
    }
    // Checks the effect rather than the setlocale result: the rest of the test means something
    // only if printf really writes a comma.
    bool Active() const {
        char probe[32];
        std::snprintf(probe, sizeof probe, "%f", 0.35);
        return std::string(probe) == "0,350000";
    }
};

TEST_F(SaveFolder, NumbersAreTheSameUnderADecimalCommaLocale) {
    // Declared first, so the comma stays in force for the whole test and the C locale is back
    // before TearDown deletes the folder holding the built locale.
    const DecimalCommaLocale locale(root);
    if (!locale.Active()) GTEST_SKIP() << "no de_DE locale and no localedef";

    const std::vector<WeaponPartData> list{{0, 1, 1, 2, 3, 4, 5, 0.35f, 6, -1.5f}};
    // The comma also separates fields. Written by the locale's rules, 0.35 would become "0,350000"
    // and split in two; read by them, "0.350000" would stop at the point and give 0.
    EXPECT_EQ(CSaveDataLoader::FormatParts(list), "0,1,1,2,3,4,5,0.350000,6,-1.500000\r\n");
    std::vector<WeaponPartData> reread;
    CSaveDataLoader::ParseParts("0,1,1,2,3,4,5,0.350000,6,-1.500000\r\n", PartType::Body, reread);
    EXPECT_EQ(reread, list);
    const WeaponCustomData custom = CSaveDataLoader::ParseCustom("0,0,0,0,0,0,50,15,2,0.350000,0,2.500000");
    EXPECT_EQ(custom.reserved, 0.35f);
    EXPECT_EQ(custom.Tension, 2.5f);
    EXPECT_EQ(CSaveDataLoader::FormatCustom(custom), "0,0,0,0,0,0,50,15,2,0.350000,0,2.500000");
}

// One file missing, the others holding three parts each.
class OneFileMissing : public SaveFolder, public ::testing::WithParamInterface<const char*> {};

// The parameter is the path of the file removed. A missing parts file costs its own list alone,
// which gets one default part, and Load writes all four files again so that they agree with
// memory.
TEST_P(OneFileMissing, KeepsEveryPartThatWasReadAndRewritesTheFiles) {
    const std::string missing = GetParam();
    const Collection saved;
    saved.WriteAll();
    fs::remove(missing);

    CWeaponPartsInventory inventory;
    inventory.Load();

    const std::vector<std::pair<std::string, PartType>> partsFiles = {
        {kStockSavePath, PartType::Stock}, {kBodySavePath, PartType::Body}, {kBarrelSavePath, PartType::Barrel}};
    // Same order as partsFiles, because the loop uses one index for both.
    const std::vector<WeaponPartData>* savedLists[] = {&saved.stocks, &saved.bodies, &saved.barrels};
    for (int i = 0; i < 3; ++i) {
        const auto& [path, type] = partsFiles[i];
        SCOPED_TRACE(path);
        if (path == missing) {
            ASSERT_EQ(inventory.Count(type), 1);  // the default part
            EXPECT_EQ(inventory.GetPart(type, 0).type, static_cast<int>(type));
        } else {
            EXPECT_EQ(ListOf(inventory, type), *savedLists[i]);
        }
        EXPECT_EQ(ReadFile(path), CSaveDataLoader::FormatParts(ListOf(inventory, type)));
    }
    if (missing == kCustomSavePath) {
        // Without a record nothing says what was equipped, so the first part of each list is
        // taken.
        EXPECT_EQ(inventory.GetCustom(),
                  CWeaponPartsInventory::Combine(saved.stocks[0], saved.bodies[0], saved.barrels[0]));
    } else {
        // Parts 2, 1 and 0 were equipped; where that part went with its file,
        // the default part takes its place (barrel 0 is the default barrel
        // now) and the sums are those of the parts equipped, not the lost one's.
        const WeaponCustomData& custom = inventory.GetCustom();
        // Recombining the parts at the record's own indices must give the record back; sums left
        // over from the lost part would break this.
        EXPECT_EQ(custom, CWeaponPartsInventory::Combine(inventory.GetPart(PartType::Stock, custom.stockIndex),
                                                         inventory.GetPart(PartType::Body, custom.bodyIndex),
                                                         inventory.GetPart(PartType::Barrel, custom.barrelIndex)));
        // Holds for the barrel too, although its index was 0 already: the default barrel has Def 1
        // where the saved one had 2, so the sum drops from 6 to 5.
        EXPECT_NE(custom, saved.custom);
        const int lostIndex = missing == kStockSavePath  ? custom.stockIndex
                              : missing == kBodySavePath ? custom.bodyIndex
                                                         : custom.barrelIndex;
        EXPECT_EQ(lostIndex, 0);
    }
    EXPECT_EQ(ReadFile(kCustomSavePath), CSaveDataLoader::FormatCustom(inventory.GetCustom()));
    EXPECT_FALSE(inventory.HasUnsavedChanges());
}

// Test names may not contain slashes or dots, so the bare file name serves as the suffix.
INSTANTIATE_TEST_SUITE_P(EachFile, OneFileMissing,
                         ::testing::Values(kStockSavePath, kBodySavePath, kBarrelSavePath, kCustomSavePath),
                         [](const auto& info) { return fs::path(info.param).stem().string(); });

TEST_F(SaveFolder, DamagedCustomFileNeverPointsPastTheLists) {
    Collection saved;
    saved.WriteAll();
    // Indices that fit are taken as stored, sums and all.
    WriteFile(kCustomSavePath, "0,1,2,9,1,1,50,15,2,nan,0,inf\r\n");
    CWeaponPartsInventory inventory;
    inventory.Load();
    // The stored Atk of 15 stays although the parts at 0, 1 and 2 add up to 8 + 4 + 20 = 32, and
    // kind 9 stays as well. Only nan and inf have turned into 0.
    EXPECT_EQ(inventory.GetCustom(), (WeaponCustomData{0, 1, 2, 9, 1, 1, 50, 15, 2, 0.0f, 0, 0.0f}));
    // Indices outside the lists become 0 and the record is rebuilt from the parts.
    WriteFile(kCustomSavePath, "5,-1,2,9,1,1,50,15,2,nan,0,inf\r\n");
    // With no unsaved changes Load reads the files again. Index 5 and index -1 become 0 while the
    // valid barrel index 2 is kept, and Atk is now 8 + 0 + 20 = 28.
    inventory.Load();
    EXPECT_EQ(inventory.GetCustom(), CWeaponPartsInventory::Combine(saved.stocks[0], saved.bodies[0], saved.barrels[2]));
    for (PartType type : {PartType::Stock, PartType::Body, PartType::Barrel}) EXPECT_EQ(inventory.Count(type), 3);

    // An empty parts file that was read is an empty list: nothing to equip.
    WriteFile(kStockSavePath, "");
    CWeaponPartsInventory emptyStocks;
    emptyStocks.Load();
    // This differs from a missing file, which would give the list a default part. Index -1 says
    // that no stock is equipped, and the sum is formed from the other two parts, 0 + 20.
    EXPECT_EQ(emptyStocks.Count(PartType::Stock), 0);
    EXPECT_EQ(emptyStocks.GetCustom().stockIndex, -1);
    EXPECT_EQ(emptyStocks.GetCustom().Atk, saved.bodies[0].Atk + saved.barrels[2].Atk);
}

// A kind this game does not know (a file from a later version, an edit) is
// used and written back as read; the gun and the images check the kind.
TEST_F(SaveFolder, UnknownKindsAreKeptAsReadAndWrittenBack) {
    const std::string barrels = "0,9,2,1,0,7,2,0.000000,3,0.000000\r\n0,-4,2,1,0,7,2,0.000000,3,0.000000\r\n";
    // The stock kind 0 and Atk 16 deliberately disagree with the parts, where stock 2 has kind 5
    // and the sum is 11 + 4 + 7 = 22. Getting the same bytes back shows that a record with valid
    // indices is not recomputed.
    const std::string custom = "2,1,1,0,1,-4,10,16,6,0.000000,9,0.000000";
    Collection saved;
    saved.WriteAll();
    WriteFile(kBarrelSavePath, barrels);
    WriteFile(kCustomSavePath, custom);
    CWeaponPartsInventory inventory;
    inventory.Load();
    EXPECT_EQ(inventory.GetPart(PartType::Barrel, 0).kind, 9);
    EXPECT_EQ(inventory.GetPart(PartType::Barrel, 1).kind, -4);
    EXPECT_EQ(inventory.GetCustom().barrelKind, -4);
    ASSERT_TRUE(inventory.Save());
    // Just the second id changes, from 0 to 1, since ids are positions in the list.
    EXPECT_EQ(ReadFile(kBarrelSavePath), "0,9,2,1,0,7,2,0.000000,3,0.000000\r\n1,-4,2,1,0,7,2,0.000000,3,0.000000\r\n");
    EXPECT_EQ(ReadFile(kCustomSavePath), custom);
}

// With no folder the writes fail and the changes stay unsaved. Repeated loads must then keep the
// parts in memory instead of adding a further default each time.
TEST_F(SaveFolder, WithoutTheSaveFolderEveryLoadKeepsOneDefaultPerList) {
    fs::remove("Data/SaveData");
    CWeaponPartsInventory inventory;
    inventory.Load();
    EXPECT_TRUE(inventory.HasUnsavedChanges());
    inventory.Load();
    inventory.Load();
    for (PartType type : {PartType::Stock, PartType::Body, PartType::Barrel}) EXPECT_EQ(inventory.Count(type), 1);
    EXPECT_EQ(inventory.GetCustom(), (WeaponCustomData{0, 0, 0, 0, 0, 0, 50, 15, 2, 0.0f, 0, 0.0f}));
    EXPECT_FALSE(fs::exists("Data/SaveData"));  // the game never creates it

    fs::create_directories("Data/SaveData");
    inventory.Load();
    EXPECT_FALSE(inventory.HasUnsavedChanges());
    EXPECT_EQ(ReadFile(kStockSavePath), kFirstStock);
    EXPECT_EQ(ReadFile(kCustomSavePath), kFirstCustom);
}

// Ways a save can fail, each with the way back. Breaking again after a failed
// write keeps the failure (a failed write removes its temporary file).
struct WriteFailure {
    const char* name;
    // The test calls this twice before one repair, so it has to cope with a folder that is already
    // broken as well as one where the failed save undid part of it.
    void (*breakFolder)();
    void (*repairFolder)();
    // False where breaking the folder deletes the old stock file itself, leaving nothing to
    // compare.
    bool keepsOldStockFile;
};

// Without this GoogleTest would print the parameter as raw bytes, mostly addresses of functions.
void PrintTo(const WriteFailure& failure, std::ostream* out) { *out << failure.name; }

class FailedSave : public SaveFolder, public ::testing::WithParamInterface<WriteFailure> {};

TEST_P(FailedSave, KeepsThePartsInMemoryAndSavesThemLater) {
    const Collection saved;
    saved.WriteAll();
    CWeaponPartsInventory inventory;
    inventory.Load();
    // The new part makes memory newer than the files: three saved stocks plus this one, which
    // becomes number 3.
    ASSERT_TRUE(inventory.AddPart(Part(PartType::Stock, -1, 2, 30, 0.5f)));
    const std::vector<WeaponPartData> stocks = ListOf(inventory, PartType::Stock);
    ASSERT_EQ(stocks.size(), 4u);

    GetParam().breakFolder();
    EXPECT_FALSE(inventory.Save());
    EXPECT_TRUE(inventory.HasUnsavedChanges());
    GetParam().breakFolder();
    // While changes are unsaved, Load tries to save them rather than read the files; reading would
    // bring back the three old stocks and lose the new one.
    inventory.Load();  // the title scene starts again: the newer lists stay
    EXPECT_EQ(ListOf(inventory, PartType::Stock), stocks);
    EXPECT_TRUE(inventory.HasUnsavedChanges());
    GetParam().repairFolder();
    // This has to be looked at before the next Load, which replaces the file.
    if (GetParam().keepsOldStockFile) {
        EXPECT_EQ(ReadFile(kStockSavePath), CSaveDataLoader::FormatParts(saved.stocks));
    }
    EXPECT_FALSE(fs::exists(std::string(kStockSavePath) + ".tmp"));

    inventory.Load();  // the save is retried
    EXPECT_FALSE(inventory.HasUnsavedChanges());
    EXPECT_EQ(ReadFile(kStockSavePath), CSaveDataLoader::FormatParts(stocks));
    CWeaponPartsInventory nextStart;
    nextStart.Load();
    EXPECT_EQ(ListOf(nextStart, PartType::Stock), stocks);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, FailedSave,
    ::testing::Values(
        WriteFailure{"FolderIsAFile",
                     [] {
                         // On the second call the folder is already away. Renaming again would try
                         // to put the plain file over Data/Away and throw.
                         if (fs::is_regular_file("Data/SaveData")) return;
                         fs::rename("Data/SaveData", "Data/Away");
                         WriteFile("Data/SaveData", "not a folder");
                     },
                     [] {
                         // The file has to go first, as a folder cannot be renamed onto a plain
                         // file.
                         fs::remove("Data/SaveData");
                         fs::rename("Data/Away", "Data/SaveData");
                     },
                     true},
        WriteFailure{"TargetIsAFolder",
                     [] {
                         // Here the temporary file can be written and the step that fails is the
                         // replacement, because a file cannot be renamed over a folder. The
                         // subfolder also stops a plain remove from clearing the way.
                         if (fs::is_directory(kStockSavePath)) return;
                         fs::remove(kStockSavePath);
                         fs::create_directories(std::string(kStockSavePath) + "/inside");
                     },
                     [] { fs::remove_all(kStockSavePath); }, false},
        WriteFailure{"DiskFull",
                     [] {
                         const fs::path temp = std::string(kStockSavePath) + ".tmp";
                         // Writes to /dev/full fail with "no space left", so opening the temporary
                         // file through the link works and writing does not. The link is made
                         // again if the failed save removed it.
                         if (!fs::is_symlink(temp)) fs::create_symlink("/dev/full", temp);
                     },
                     [] { fs::remove(std::string(kStockSavePath) + ".tmp"); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
// The hook is a plain function pointer without captures, so what it sees is passed to the test
// through these variables.
int g_replaceCalls = 0;
std::string g_targetAtReplace;
std::string g_tempAtReplace;

// Called for each file when the temporary one is complete and the target not yet replaced.
// Returning false leaves out the replacement, as if the program had ended at that point; returning
// true lets it go ahead.
bool StopBeforeStockRename(const std::string& tempPath, const std::string& path) {
    ++g_replaceCalls;
    if (path != kStockSavePath) return true;
    g_targetAtReplace = ReadFile(path);
    g_tempAtReplace = ReadFile(tempPath);
    return false;
}
}  // namespace

TEST_F(SaveFolder, WriteInterruptedBeforeTheRenameLeavesTheOldFileWhole) {
    const Collection saved;
    saved.WriteAll();
    CWeaponPartsInventory inventory;
    inventory.Load();
    ASSERT_TRUE(inventory.AddPart(Part(PartType::Stock, -1, 1, 5, 0.0f)));
    // Taken before the save, so that the expected text does not depend on what a failed save
    // leaves in memory.
    const std::string newStocks = CSaveDataLoader::FormatParts(ListOf(inventory, PartType::Stock));

    CSaveDataLoader::SetReplaceHookForTesting(&StopBeforeStockRename);
    EXPECT_FALSE(inventory.Save());
    CSaveDataLoader::SetReplaceHookForTesting(nullptr);
    EXPECT_EQ(g_replaceCalls, 4);  // the other files were still written
    EXPECT_EQ(g_tempAtReplace, newStocks);
    EXPECT_EQ(g_targetAtReplace, CSaveDataLoader::FormatParts(saved.stocks));
    EXPECT_EQ(ReadFile(kStockSavePath), CSaveDataLoader::FormatParts(saved.stocks));

    // The failed save left the changes marked as unsaved, so this Load saves again, and without
    // the hook the rename takes place.
    inventory.Load();
    EXPECT_EQ(ReadFile(kStockSavePath), newStocks);
}

// Types run from 0 to 2, and a part of type 3 is refused. An accepted part gets its position as
// id, whatever it brought along: -1 becomes 0 and 7 becomes 1.
TEST(WeaponPartsInventory, AddGetCountAndSelectStayInsideTheLists) {
    CWeaponPartsInventory inventory;
    WeaponPartData wrongType = Part(PartType::Stock, -1, 1, 5, 0.0f);
    wrongType.type = 3;
    EXPECT_FALSE(inventory.AddPart(wrongType));
    EXPECT_TRUE(inventory.AddPart(Part(PartType::Body, -1, 1, 5, 0.0f)));
    EXPECT_TRUE(inventory.AddPart(Part(PartType::Body, 7, 4, 6, 0.0f)));
    EXPECT_EQ(inventory.Count(PartType::Stock), 0);
    EXPECT_EQ(inventory.GetPart(PartType::Body, 0).id, 0);
    EXPECT_EQ(inventory.GetPart(PartType::Body, 1).id, 1);
    EXPECT_EQ(inventory.Count(static_cast<PartType>(3)), -1);
    const std::pair<PartType, int> outside[] = {{PartType::Body, 2}, {PartType::Body, -1}, {static_cast<PartType>(3), 0}};
    // Outside the lists the result is a default record, so callers need no check to stay within
    // bounds but cannot take the result for a real part.
    for (auto [type, index] : outside) EXPECT_EQ(inventory.GetPart(type, index), WeaponPartData{});

    const WeaponCustomData before = inventory.GetCustom();
    // The list holds two parts, so index 2 is one too far and the call changes nothing.
    inventory.Select(PartType::Body, 2);
    EXPECT_EQ(inventory.GetCustom(), before);
    inventory.Select(PartType::Body, 1);  // index and kind only, until Recompute
    WeaponCustomData selected = before;
    selected.bodyIndex = 1;
    selected.bodyKind = 4;
    EXPECT_EQ(inventory.GetCustom(), selected);

    EXPECT_STREQ(WeaponPartTexturePath(1, 2), "Data/Texture/Weapon/weapon/shotgunBarrel.png");
    // Just past each end of the table, where kinds run from 0 to 5 and types from 0 to 2. The
    // result is an empty string and not null, which EXPECT_STREQ would tell apart.
    const std::pair<int, int> offTable[] = {{6, 0}, {-1, 0}, {0, 3}, {0, -1}};
    for (auto [kind, type] : offTable) EXPECT_STREQ(WeaponPartTexturePath(kind, type), "");
}

TEST(WeaponPartsInventory, CombinedSumsSaturate) {
    WeaponPartData big;
    big.id = 0;
    // Two such values already make 4,000,000,000, beyond the int maximum of 2,147,483,647, so a
    // plain int sum would overflow, which is undefined behaviour.
    big.Atk = 2'000'000'000;
    big.Def = -2'000'000'000;
    const WeaponCustomData sum = CWeaponPartsInventory::Combine(big, big, big);
    EXPECT_EQ(sum.Atk, 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the literal with a minus
    // sign would have a wider type.
    EXPECT_EQ(sum.Def, -2147483647 - 1);
}
