// The weapon-parts inventory and its save files: the byte format, reading of
// damaged files, and that no failure to read or write, nor a second copy of
// the game on the same folder, loses a part.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "gameplay/weapon/save_data_loader.h"
#include "gameplay/weapon/weapon_parts_inventory.h"
#include "platform/file_bytes.h"
#include "tests/support/finishes_in_time.h"

namespace fs = std::filesystem;
using platform::testing::FileStep;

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
    void SetUp() override {
        previous = fs::current_path();
        std::string pattern = (fs::temp_directory_path() / "quorvant-saves-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        fs::current_path(root);
        fs::create_directories("Data/SaveData");
    }
    void TearDown() override {
        platform::testing::SetFileHook(nullptr);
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

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }

// Temporary files of writes, finished or not, left in the save folder.
int TemporaryFilesLeft() {
    int count = 0;
    for (const auto& entry : fs::directory_iterator("Data/SaveData")) {
        count += entry.path().filename().string().find(".tmp") != std::string::npos;
    }
    return count;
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
    ASSERT_TRUE(inventory.AddPart(Part(PartType::Stock, -1, 2, 30, 0.5f)));
    const std::vector<WeaponPartData> stocks = ListOf(inventory, PartType::Stock);
    ASSERT_EQ(stocks.size(), 4u);

    GetParam().breakFolder();
    EXPECT_FALSE(inventory.Save());
    EXPECT_TRUE(inventory.HasUnsavedChanges());
    GetParam().breakFolder();
    inventory.Load();  // the title scene starts again: the newer lists stay
    EXPECT_EQ(ListOf(inventory, PartType::Stock), stocks);
    EXPECT_TRUE(inventory.HasUnsavedChanges());
    GetParam().repairFolder();
    if (GetParam().keepsOldStockFile) {
        EXPECT_EQ(ReadFile(kStockSavePath), CSaveDataLoader::FormatParts(saved.stocks));
    }
    EXPECT_EQ(TemporaryFilesLeft(), 0);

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
                         if (fs::is_regular_file("Data/SaveData")) return;
                         fs::rename("Data/SaveData", "Data/Away");
                         WriteFile("Data/SaveData", "not a folder");
                     },
                     [] {
                         fs::remove("Data/SaveData");
                         fs::rename("Data/Away", "Data/SaveData");
                     },
                     true},
        WriteFailure{"TargetIsAFolder",
                     [] {
                         if (fs::is_directory(kStockSavePath)) return;
                         fs::remove(kStockSavePath);
                         fs::create_directories(std::string(kStockSavePath) + "/inside");
                     },
                     [] { fs::remove_all(kStockSavePath); }, false},
        WriteFailure{"DiskFull",
                     [] {
                         platform::testing::SetFileHook([](FileStep step, const std::string& path) {
                             return step == FileStep::Write && StartsWith(path, kStockSavePath) ? ENOSPC : 0;
                         });
                     },
                     [] { platform::testing::SetFileHook(nullptr); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {
// The hook is a plain function pointer without captures, so what it sees is passed to the test
// through these variables.
int g_replaceCalls = 0;
std::string g_targetAtReplace;
std::string g_tempAtReplace;

int StopBeforeStockRename(FileStep step, const std::string& tempPath) {
    if (step != FileStep::Rename) return 0;
    ++g_replaceCalls;
    if (!StartsWith(tempPath, kStockSavePath)) return 0;
    g_targetAtReplace = ReadFile(kStockSavePath);
    g_tempAtReplace = ReadFile(tempPath);
    return EIO;
}
}  // namespace

TEST_F(SaveFolder, WriteInterruptedBeforeTheRenameLeavesTheOldFileWhole) {
    const Collection saved;
    saved.WriteAll();
    CWeaponPartsInventory inventory;
    inventory.Load();
    ASSERT_TRUE(inventory.AddPart(Part(PartType::Stock, -1, 1, 5, 0.0f)));
    const std::string newStocks = CSaveDataLoader::FormatParts(ListOf(inventory, PartType::Stock));

    platform::testing::SetFileHook(&StopBeforeStockRename);
    EXPECT_FALSE(inventory.Save());
    platform::testing::SetFileHook(nullptr);
    // Stock's rename comes first; after it failed no other file was renamed.
    EXPECT_EQ(g_replaceCalls, 1);
    EXPECT_EQ(ReadFile(kCustomSavePath), CSaveDataLoader::FormatCustom(saved.custom));
    EXPECT_EQ(g_tempAtReplace, newStocks);
    EXPECT_EQ(g_targetAtReplace, CSaveDataLoader::FormatParts(saved.stocks));
    EXPECT_EQ(ReadFile(kStockSavePath), CSaveDataLoader::FormatParts(saved.stocks));
    EXPECT_EQ(TemporaryFilesLeft(), 0);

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

// A save file that exists but cannot be read, which no permission shows when
// the tests run as root: the hook fails the open or the read of that one file,
// and the set-aside too where that is to fail.
struct UnreadableCase {
    const char* name;
    int file;  // in kSavePaths
    FileStep step;
    int error;
    bool setAsideFails;
};

void PrintTo(const UnreadableCase& c, std::ostream* out) { *out << c.name; }

UnreadableCase g_unreadable;

int FailUnreadableFile(FileStep step, const std::string& path) {
    if (path != kSavePaths[g_unreadable.file]) return 0;
    if (step == g_unreadable.step) return g_unreadable.error;
    return step == FileStep::SetAside && g_unreadable.setAsideFails ? EACCES : 0;
}

class UnreadableFile : public SaveFolder, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableFile, KeepsItsBytesOnDiskAndLoadsTheRest) {
    g_unreadable = GetParam();
    const std::string file = kSavePaths[g_unreadable.file];
    const Collection saved;
    saved.WriteAll();
    const std::string original = ReadFile(file);
    platform::testing::SetFileHook(&FailUnreadableFile);

    CWeaponPartsInventory inventory;
    inventory.Load();

    // Its list gets the default part, the others keep every part they had,
    // and the first parts are equipped where "Custom.dat" was unreadable.
    const PartType types[] = {PartType::Stock, PartType::Body, PartType::Barrel};
    const std::vector<WeaponPartData>* savedLists[] = {&saved.stocks, &saved.bodies, &saved.barrels};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(kSavePaths[i]);
        if (i == g_unreadable.file) {
            EXPECT_EQ(inventory.Count(types[i]), 1);
        } else {
            EXPECT_EQ(ListOf(inventory, types[i]), *savedLists[i]);
        }
    }
    if (g_unreadable.file == 3) {
        EXPECT_EQ(inventory.GetCustom(),
                  CWeaponPartsInventory::Combine(saved.stocks[0], saved.bodies[0], saved.barrels[0]));
    }

    const std::string unread1 = file + ".unread-1";
    if (g_unreadable.setAsideFails) {
        // Not written over while the game runs, however often it saves.
        EXPECT_TRUE(inventory.HasUnsavedChanges());
        EXPECT_FALSE(inventory.Save());
        inventory.Load();
        EXPECT_TRUE(inventory.HasUnsavedChanges());
        EXPECT_EQ(ReadFile(file), original);
        EXPECT_FALSE(fs::exists(unread1));
    } else {
        // Set aside, and the defaults written in its place.
        EXPECT_FALSE(inventory.HasUnsavedChanges());
        EXPECT_EQ(ReadFile(unread1), original);
    }
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kSavePaths[i]);
        if (g_unreadable.setAsideFails) {
            // While one file is kept the four are written together or not at
            // all: every file stays as the last Save left it.
            EXPECT_EQ(ReadFile(kSavePaths[i]), i < 3 ? CSaveDataLoader::FormatParts(*savedLists[i])
                                                     : CSaveDataLoader::FormatCustom(saved.custom));
            continue;
        }
        EXPECT_EQ(ReadFile(kSavePaths[i]), i < 3 ? CSaveDataLoader::FormatParts(ListOf(inventory, types[i]))
                                                 : CSaveDataLoader::FormatCustom(inventory.GetCustom()));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, UnreadableFile,
    ::testing::Values(UnreadableCase{"StockNotAllowed", 0, FileStep::Open, EACCES, false},
                      UnreadableCase{"BodyReadError", 1, FileStep::Read, EIO, false},
                      UnreadableCase{"BarrelNotAllowed", 2, FileStep::Open, EACCES, false},
                      UnreadableCase{"CustomReadError", 3, FileStep::Read, EIO, false},
                      UnreadableCase{"StockNotMovable", 0, FileStep::Open, EACCES, true},
                      UnreadableCase{"CustomNotMovable", 3, FileStep::Read, EIO, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFolder, AFileSetAsideAgainTakesTheNextFreeName) {
    const Collection saved;
    saved.WriteAll();
    WriteFile(std::string(kBodySavePath) + ".unread-1", "set aside before");
    g_unreadable = {"", 1, FileStep::Open, EACCES, false};
    platform::testing::SetFileHook(&FailUnreadableFile);
    CWeaponPartsInventory inventory;
    inventory.Load();
    EXPECT_EQ(ReadFile(std::string(kBodySavePath) + ".unread-1"), "set aside before");
    EXPECT_EQ(ReadFile(std::string(kBodySavePath) + ".unread-2"), CSaveDataLoader::FormatParts(saved.bodies));
}

// Another copy of the game holding the save folder's lock past the wait, as
// one stopped in the middle of a save would.
class LockedFolder : public SaveFolder {
protected:
    void SetUp() override {
        SaveFolder::SetUp();
        saved.WriteAll();
        before = SavedBytes();
    }
    static std::vector<std::string> SavedBytes() {
        std::vector<std::string> bytes;
        for (const char* path : kSavePaths) bytes.push_back(ReadFile(path));
        return bytes;
    }
    // The saved bodies with the part picked up after them.
    std::vector<WeaponPartData> BodiesWithPicked() const {
        std::vector<WeaponPartData> bodies = saved.bodies;
        bodies.push_back(picked);
        bodies.back().id = static_cast<int>(bodies.size()) - 1;
        return bodies;
    }

    const Collection saved;
    std::vector<std::string> before;
    const WeaponPartData picked = Part(PartType::Body, -1, 4, 30, 0.5f);
    std::optional<platform::FileLock> otherCopy;
};

TEST_F(LockedFolder, AtStartUpTheGamePlaysWithTheDefaultsAndSavesNothingUntilItHasReadTheFiles) {
    otherCopy.emplace(kSaveLockPath, 0);
    ASSERT_TRUE(otherCopy->Held());
    CWeaponPartsInventory inventory;
    inventory.Load();
    for (PartType type : {PartType::Stock, PartType::Body, PartType::Barrel}) EXPECT_EQ(inventory.Count(type), 1);
    EXPECT_EQ(inventory.GetCustom(), (WeaponCustomData{0, 0, 0, 0, 0, 0, 50, 15, 2, 0.0f, 0, 0.0f}));
    ASSERT_TRUE(inventory.AddPart(picked));
    EXPECT_FALSE(inventory.Save());
    EXPECT_TRUE(inventory.HasUnsavedChanges());
    EXPECT_EQ(SavedBytes(), before);

    // Once the other copy lets go, the next Load reads the files and keeps
    // the part picked up meanwhile, and saves it at once.
    otherCopy.reset();
    inventory.Load();
    EXPECT_EQ(ListOf(inventory, PartType::Stock), saved.stocks);
    EXPECT_EQ(ListOf(inventory, PartType::Body), BodiesWithPicked());
    EXPECT_EQ(inventory.GetCustom(), saved.custom);
    EXPECT_FALSE(inventory.HasUnsavedChanges());
    EXPECT_EQ(ReadFile(kBodySavePath), CSaveDataLoader::FormatParts(BodiesWithPicked()));
    EXPECT_TRUE(inventory.Save());
    EXPECT_EQ(ReadFile(kBodySavePath), CSaveDataLoader::FormatParts(BodiesWithPicked()));
}

TEST_F(LockedFolder, AfterLoadingTheCollectionStaysInMemoryUntilASaveGetsThrough) {
    CWeaponPartsInventory inventory;
    inventory.Load();
    ASSERT_TRUE(inventory.AddPart(picked));
    otherCopy.emplace(kSaveLockPath, 0);
    EXPECT_FALSE(inventory.Save());
    EXPECT_TRUE(inventory.HasUnsavedChanges());
    inventory.Load();
    EXPECT_EQ(ListOf(inventory, PartType::Body), BodiesWithPicked());
    EXPECT_EQ(SavedBytes(), before);

    otherCopy.reset();
    inventory.Load();  // the save is retried
    EXPECT_FALSE(inventory.HasUnsavedChanges());
    EXPECT_EQ(ReadFile(kBodySavePath), CSaveDataLoader::FormatParts(BodiesWithPicked()));
}

namespace {

// Two copies of the game saving into one folder, each its own collection: a
// long one (kind Sniper) and a shorter one (kind Homing). Save number n of a
// copy holds n more parts in each list than its start and equips the last
// ones, so the four files tell which Save of which copy wrote them.
struct SavingCopy {
    int kind;
    int startParts;
};
constexpr SavingCopy kCopies[] = {{2, 3000}, {5, 1500}};
constexpr int kSavesPerCopy = 150;

std::vector<WeaponPartData> CopyList(const SavingCopy& copy, PartType type, int save) {
    std::vector<WeaponPartData> list;
    for (int id = 0; id < copy.startParts + save; ++id) list.push_back(Part(type, id, copy.kind, id % 97, 0.25f));
    return list;
}

// Empty when the four files hold one Save of one copy, each whole; else what
// is wrong.
std::string CheckFolderHoldsOneSave() {
    CWeaponPartsInventory reader;
    reader.Load();
    const WeaponPartData first = reader.GetPart(PartType::Stock, 0);
    for (const SavingCopy& copy : kCopies) {
        if (first.kind != copy.kind) continue;
        const int save = reader.Count(PartType::Stock) - copy.startParts;
        const std::string which = "save " + std::to_string(save) + " of the copy of kind " + std::to_string(copy.kind);
        for (PartType type : {PartType::Stock, PartType::Body, PartType::Barrel}) {
            if (ListOf(reader, type) != CopyList(copy, type, save)) return "a parts file is not " + which;
        }
        const int last = copy.startParts + save - 1;
        const auto lists = [&](PartType type) { return CopyList(copy, type, save)[last]; };
        if (reader.GetCustom() != CWeaponPartsInventory::Combine(lists(PartType::Stock), lists(PartType::Body),
                                                                 lists(PartType::Barrel))) {
            return "Custom.dat is not " + which;
        }
        return "";
    }
    return "the first stock is of neither copy: kind " + std::to_string(first.kind);
}

// A child process: saves its collection again and again, looking at the
// folder after every Save. Ends with 0, or 1 after printing what went wrong.
[[noreturn]] void SaveAgainAndAgain(const SavingCopy& copy) {
    CWeaponPartsInventory inventory;
    for (PartType type : {PartType::Stock, PartType::Body, PartType::Barrel}) {
        for (const WeaponPartData& part : CopyList(copy, type, 0)) inventory.AddPart(part);
    }
    for (int save = 1; save <= kSavesPerCopy; ++save) {
        for (PartType type : {PartType::Stock, PartType::Body, PartType::Barrel}) {
            inventory.AddPart(CopyList(copy, type, save).back());
            inventory.Select(type, copy.startParts + save - 1);
        }
        inventory.Recompute();
        std::string problem = inventory.Save() ? CheckFolderHoldsOneSave() : "a Save did not get through";
        if (!problem.empty()) {
            std::fprintf(stderr, "copy of kind %d, after its save %d: %s\n", copy.kind, save, problem.c_str());
            std::fflush(stderr);
            _exit(1);
        }
    }
    _exit(0);
}

}  // namespace

TEST_F(SaveFolder, TwoCopiesSavingAtOnceLeaveTheFilesOfOneSaveWhole) {
    std::vector<pid_t> children;
    for (const SavingCopy& copy : kCopies) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveAgainAndAgain(copy);
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    EXPECT_EQ(CheckFolderHoldsOneSave(), "");
    EXPECT_EQ(TemporaryFilesLeft(), 0);
}

namespace {

std::vector<std::string> FourFilesBytes() {
    std::vector<std::string> bytes;
    for (const char* path : kSavePaths) bytes.push_back(ReadFile(path));
    return bytes;
}

int g_stockReads = 0;

int CountStockReads(FileStep step, const std::string& path) {
    if (step != FileStep::Read || path != kStockSavePath) return 0;
    // Past any bound: a reader that never stops is stopped here.
    return ++g_stockReads > 2000 ? EIO : 0;
}

// What takes the place of "Stock.dat".
struct NoPlainFile {
    const char* name;
    void (*make)();
    fs::file_type type;  // of what is set aside
};

void PrintTo(const NoPlainFile& c, std::ostream* out) { *out << c.name; }

class NotAPlainSaveFile : public SaveFolder, public ::testing::WithParamInterface<NoPlainFile> {};

}  // namespace

// None of these holds up the start (a Load in a child process with a time
// limit) or fills memory: each is set aside as unreadable, and the defaults
// are played with and written.
TEST_P(NotAPlainSaveFile, IsSetAsideAtOnceWithoutBeingRead) {
    const Collection saved;
    saved.WriteAll();
    fs::remove(kStockSavePath);
    GetParam().make();
    platform::testing::SetFileHook(&CountStockReads);

    const int code = test_support::ExitCodeWithin(std::chrono::seconds(10), [&] {
        CWeaponPartsInventory inventory;
        inventory.Load();
        if (g_stockReads > 0 && GetParam().type != fs::file_type::regular) return 2;  // a device was read
        if (inventory.Count(PartType::Stock) != 1 || ListOf(inventory, PartType::Body) != saved.bodies) return 3;
        return inventory.HasUnsavedChanges() ? 4 : 0;
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(fs::symlink_status(std::string(kStockSavePath) + ".unread-1").type(), GetParam().type);
    // (Reading a FIFO left in place would hold up the test itself.)
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(kStockSavePath)));
    EXPECT_EQ(ReadFile(kStockSavePath), kFirstStock);
    EXPECT_EQ(ReadFile(kBodySavePath), CSaveDataLoader::FormatParts(saved.bodies));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, NotAPlainSaveFile,
    ::testing::Values(NoPlainFile{"FifoWithoutWriter", [] { ASSERT_EQ(mkfifo(kStockSavePath, 0600), 0); },
                                  fs::file_type::fifo},
                      NoPlainFile{"LinkToDevZero", [] { fs::create_symlink("/dev/zero", kStockSavePath); },
                                  fs::file_type::symlink},
                      NoPlainFile{"OverTheBound",
                                  [] {
                                      WriteFile(kStockSavePath, kFirstStock);
                                      fs::resize_file(kStockSavePath, kMaxSaveFileBytes + 1);
                                  },
                                  fs::file_type::regular}),
    [](const auto& info) { return std::string(info.param.name); });

namespace {

struct PassingError {
    const char* name;
    FileStep step;
    int error;
};

void PrintTo(const PassingError& c, std::ostream* out) { *out << c.name; }

PassingError g_passing;

int FailStockForAMoment(FileStep step, const std::string& path) {
    return step == g_passing.step && path == kStockSavePath ? g_passing.error : 0;
}

class PassingReadError : public SaveFolder, public ::testing::WithParamInterface<PassingError> {};

}  // namespace

// Out of descriptors or memory for a moment says nothing about the file: it
// stays where it is, whole, nothing is written over it (nor, so that the four
// files stay one Save's, over the others), and the next start reads it.
TEST_P(PassingReadError, LeavesAGoodFileWhereItIsForTheNextStart) {
    const Collection saved;
    saved.WriteAll();
    const std::vector<std::string> before = FourFilesBytes();
    g_passing = GetParam();
    platform::testing::SetFileHook(&FailStockForAMoment);

    CWeaponPartsInventory inventory;
    inventory.Load();
    EXPECT_EQ(inventory.Count(PartType::Stock), 1);
    EXPECT_EQ(ListOf(inventory, PartType::Body), saved.bodies);
    ASSERT_TRUE(inventory.AddPart(Part(PartType::Body, -1, 4, 30, 0.5f)));
    EXPECT_FALSE(inventory.Save());
    inventory.Load();
    EXPECT_TRUE(inventory.HasUnsavedChanges());
    EXPECT_EQ(FourFilesBytes(), before);
    EXPECT_FALSE(fs::exists(std::string(kStockSavePath) + ".unread-1"));

    platform::testing::SetFileHook(nullptr);
    CWeaponPartsInventory nextStart;
    nextStart.Load();
    EXPECT_EQ(ListOf(nextStart, PartType::Stock), saved.stocks);
    EXPECT_EQ(nextStart.GetCustom(), saved.custom);
}

INSTANTIATE_TEST_SUITE_P(Errors, PassingReadError,
                         ::testing::Values(PassingError{"OutOfDescriptors", FileStep::Open, EMFILE},
                                           PassingError{"SystemOutOfDescriptors", FileStep::Open, ENFILE},
                                           PassingError{"OutOfMemory", FileStep::Read, ENOMEM},
                                           PassingError{"TryAgain", FileStep::Read, EAGAIN}),
                         [](const auto& info) { return std::string(info.param.name); });

namespace {

const std::vector<std::string> kLeftovers = {"Stock.dat.tmp-4242-0", "Body.dat.tmp-17-3", "Barrel.dat.tmp-1-12",
                                             "Custom.dat.tmp-99999-7"};
const std::vector<std::string> kLookalikes = {"Stock.dat.tmp", "Stock.dat.tmp-4242-", "Notes.txt.tmp-1-2",
                                              "Stock.dat.unread-1"};

void WriteLeftovers() {
    for (const std::string& name : kLeftovers) WriteFile("Data/SaveData/" + name, std::string(5000, 'x'));
    for (const std::string& name : kLookalikes) WriteFile("Data/SaveData/" + name, "the player's");
}

std::vector<std::string> LeftoversStillThere() {
    std::vector<std::string> there;
    for (const std::string& name : kLeftovers) {
        if (fs::exists("Data/SaveData/" + name)) there.push_back(name);
    }
    return there;
}

}  // namespace

TEST_F(SaveFolder, LeftoversOfInterruptedSavesAreRemovedOnlyUnderTheLock) {
    const Collection saved;
    saved.WriteAll();
    WriteLeftovers();
    {
        // Another copy holds the lock: its Save may be writing them.
        const platform::FileLock otherCopy(kSaveLockPath, 0);
        CWeaponPartsInventory inventory;
        inventory.Load();
        EXPECT_EQ(LeftoversStillThere(), kLeftovers);
    }
    {
        // No lock can be had here at all: nobody can tell whose they are.
        platform::testing::SetFileHook(
            [](FileStep step, const std::string&) { return step == FileStep::Lock ? ENOLCK : 0; });
        CWeaponPartsInventory inventory;
        inventory.Load();
        EXPECT_EQ(LeftoversStillThere(), kLeftovers);
        platform::testing::SetFileHook(nullptr);
    }
    CWeaponPartsInventory inventory;
    inventory.Load();
    EXPECT_EQ(LeftoversStillThere(), std::vector<std::string>{});
    for (const std::string& name : kLookalikes) EXPECT_EQ(ReadFile("Data/SaveData/" + name), "the player's");
    EXPECT_EQ(ListOf(inventory, PartType::Stock), saved.stocks);
}

namespace {

const char* g_fullFile = "";

int DiskFullAtOneFile(FileStep step, const std::string& path) {
    return step == FileStep::Write && StartsWith(path, g_fullFile) ? ENOSPC : 0;
}

class DiskFullAt : public SaveFolder, public ::testing::WithParamInterface<const char*> {};

}  // namespace

// The four files always come from one Save: when one cannot be written, none
// is replaced, and the next Save writes all four.
TEST_P(DiskFullAt, ASaveReplacesNoneOfTheFourFiles) {
    const Collection saved;
    saved.WriteAll();
    const std::vector<std::string> before = FourFilesBytes();
    CWeaponPartsInventory inventory;
    inventory.Load();
    for (PartType type : {PartType::Stock, PartType::Body, PartType::Barrel}) {
        ASSERT_TRUE(inventory.AddPart(Part(type, -1, 1, 5, 0.0f)));
        inventory.Select(type, 3);
    }
    inventory.Recompute();

    g_fullFile = GetParam();
    platform::testing::SetFileHook(&DiskFullAtOneFile);
    EXPECT_FALSE(inventory.Save());
    EXPECT_EQ(FourFilesBytes(), before);
    EXPECT_EQ(TemporaryFilesLeft(), 0);

    platform::testing::SetFileHook(nullptr);
    inventory.Load();  // the save is retried
    EXPECT_FALSE(inventory.HasUnsavedChanges());
    CWeaponPartsInventory nextStart;
    nextStart.Load();
    for (PartType type : {PartType::Stock, PartType::Body, PartType::Barrel}) {
        EXPECT_EQ(ListOf(nextStart, type), ListOf(inventory, type));
    }
    EXPECT_EQ(nextStart.GetCustom(), inventory.GetCustom());
}

INSTANTIATE_TEST_SUITE_P(EachFile, DiskFullAt,
                         ::testing::Values(kStockSavePath, kBodySavePath, kBarrelSavePath, kCustomSavePath),
                         [](const auto& info) { return fs::path(info.param).stem().string(); });

TEST_F(SaveFolder, ASaveKeepsAFilesModeAndALinkToAFileElsewhere) {
    const Collection saved;
    saved.WriteAll();
    ASSERT_EQ(::chmod(kStockSavePath, 0600), 0);
    fs::create_directories("Elsewhere");
    fs::rename(kBodySavePath, "Elsewhere/Body.dat");
    fs::create_symlink("../../Elsewhere/Body.dat", kBodySavePath);

    CWeaponPartsInventory inventory;
    inventory.Load();
    ASSERT_EQ(ListOf(inventory, PartType::Body), saved.bodies);
    ASSERT_TRUE(inventory.AddPart(Part(PartType::Body, -1, 4, 30, 0.5f)));
    ASSERT_TRUE(inventory.AddPart(Part(PartType::Stock, -1, 4, 30, 0.5f)));
    ASSERT_TRUE(inventory.Save());

    struct stat status {};
    ASSERT_EQ(::stat(kStockSavePath, &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_TRUE(fs::is_symlink(kBodySavePath));
    EXPECT_EQ(ReadFile("Elsewhere/Body.dat"), CSaveDataLoader::FormatParts(ListOf(inventory, PartType::Body)));
    CWeaponPartsInventory nextStart;
    nextStart.Load();
    EXPECT_EQ(ListOf(nextStart, PartType::Body), ListOf(inventory, PartType::Body));
}

// Picked up while another copy held the folder, saved by the Load at the
// title: a program then ended from the title keeps them.
TEST_F(LockedFolder, PartsPickedUpWithStandInsOutliveAProgramEndedAtTheTitle) {
    otherCopy.emplace(kSaveLockPath, 0);
    {
        CWeaponPartsInventory inventory;
        inventory.Load();
        ASSERT_TRUE(inventory.AddPart(picked));
        EXPECT_FALSE(inventory.Save());  // the end of the run
        otherCopy.reset();
        inventory.Load();  // the title comes back; then the program ends
    }
    CWeaponPartsInventory nextStart;
    nextStart.Load();
    EXPECT_EQ(ListOf(nextStart, PartType::Body), BodiesWithPicked());
    EXPECT_EQ(ListOf(nextStart, PartType::Stock), saved.stocks);
}

TEST_F(SaveFolder, ASaveOnAFileSystemThatCannotSyncAFolderGetsThrough) {
    const Collection saved;
    saved.WriteAll();
    CWeaponPartsInventory inventory;
    inventory.Load();
    ASSERT_TRUE(inventory.AddPart(Part(PartType::Body, -1, 4, 30, 0.5f)));
    platform::testing::SetFileHook([](FileStep step, const std::string&) { return step == FileStep::SyncFolder ? EINVAL : 0; });
    EXPECT_TRUE(inventory.Save());
    EXPECT_FALSE(inventory.HasUnsavedChanges());
    // Any other failure of the folder sync is still a failed Save.
    platform::testing::SetFileHook([](FileStep step, const std::string&) { return step == FileStep::SyncFolder ? EIO : 0; });
    EXPECT_FALSE(inventory.Save());
    EXPECT_TRUE(inventory.HasUnsavedChanges());
}

namespace {
std::vector<FileStep> g_loadSteps;
int RecordLoadSteps(FileStep step, const std::string&) {
    if (step == FileStep::Lock || step == FileStep::Open || step == FileStep::Create) g_loadSteps.push_back(step);
    return 0;
}
}  // namespace

// A Load that writes the defaults for a missing file writes them under the
// hold of the lock it read under: no other copy's Save can come in between
// and be written over.
TEST_F(SaveFolder, ALoadsOwnSaveComesUnderTheHoldOfItsRead) {
    const Collection saved;
    saved.WriteAll();
    fs::remove(kCustomSavePath);
    platform::testing::SetFileHook(&RecordLoadSteps);
    CWeaponPartsInventory inventory;
    inventory.Load();
    const std::vector<FileStep> oneHold = {FileStep::Lock,   FileStep::Open,   FileStep::Open,   FileStep::Open,
                                           FileStep::Open,   FileStep::Create, FileStep::Create, FileStep::Create,
                                           FileStep::Create};
    EXPECT_EQ(g_loadSteps, oneHold);
    EXPECT_EQ(ReadFile(kCustomSavePath), CSaveDataLoader::FormatCustom(inventory.GetCustom()));
}
