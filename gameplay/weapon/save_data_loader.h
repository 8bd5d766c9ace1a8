// Reads and writes the four save files: the three part lists and the equipped
// combination. The files are plain comma-separated text that moves between
// machines unchanged: parts lines end in CR LF, "Custom.dat" is one line with
// no line end, numbers are written and read the same under every locale.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gameplay/weapon/weapon_part_data.h"

inline constexpr char kStockSavePath[] = "Data/SaveData/Stock.dat";
inline constexpr char kBodySavePath[] = "Data/SaveData/Body.dat";
inline constexpr char kBarrelSavePath[] = "Data/SaveData/Barrel.dat";
inline constexpr char kCustomSavePath[] = "Data/SaveData/Custom.dat";

// The files are untrusted: every number read is held within these bounds
// (the equipped sums add up three parts), and a float that is not finite
// reads as 0.
inline constexpr int kPartValueLimit = 1'000'000;
inline constexpr int kCustomValueLimit = 3 * kPartValueLimit;

class CSaveDataLoader {
public:
    // Which of the four files could be read.
    struct ReadResult {
        bool stock = false;
        bool body = false;
        bool barrel = false;
        bool custom = false;
        bool All() const { return stock && body && barrel && custom; }
    };

    // Empties the three lists; the equipped record stays.
    void Clear();
    const std::vector<WeaponPartData>& GetStocks() const { return stocks; }
    const std::vector<WeaponPartData>& GetBodies() const { return bodies; }
    const std::vector<WeaponPartData>& GetBarrels() const { return barrels; }
    const WeaponCustomData& GetCustom() const { return custom; }

    // Reads all four files, each on its own: one that cannot be read leaves its
    // list (or the record) as it was and does not stop the others.
    ReadResult LoadAll(const std::string& stockPath, const std::string& bodyPath,
                       const std::string& barrelPath, const std::string& customPath);
    // Append the parts of a file to their list; false when the file cannot be
    // read, and the list is then unchanged. An empty file gives no parts.
    bool ReadStockFile(const std::string& path);
    bool ReadBodyFile(const std::string& path);
    bool ReadBarrelFile(const std::string& path);
    // Replaces the record with the first line of the file; false when the file
    // cannot be read.
    bool ReadCustomFile(const std::string& path);

    // Write through a temporary file beside the target that is renamed over
    // it, so the old file stays whole until the new one is complete. False
    // when anything on the way failed.
    static bool WritePartsFile(const std::string& path, const std::vector<WeaponPartData>& list);
    static bool WriteCustomFile(const std::string& path, const WeaponCustomData& record);

    // The file contents without the disk. Parsing takes any bytes: each record
    // is validated (ids become list positions, the type that of the list,
    // numbers clamped to the limits above; kinds stay as read).
    static void ParseParts(std::string_view text, PartType listType, std::vector<WeaponPartData>& list);
    static WeaponCustomData ParseCustom(std::string_view text);
    static std::string FormatParts(const std::vector<WeaponPartData>& list);
    static std::string FormatCustom(const WeaponCustomData& record);

    // An equipped index outside its list becomes 0, or -1 when the list is
    // empty, so no index read from a file points past its list. True when an
    // index had to change.
    static bool FitIndicesToLists(WeaponCustomData& record, int stockCount, int bodyCount,
                                  int barrelCount);

    // Tests stop a write between the finished temporary file and the rename:
    // the hook sees both paths and returns false to end the write there.
    using ReplaceHook = bool (*)(const std::string& tempPath, const std::string& path);
    static void SetReplaceHookForTesting(ReplaceHook hook);

private:
    static bool ReadPartsFile(const std::string& path, PartType listType,
                              std::vector<WeaponPartData>& list);

    std::vector<WeaponPartData> stocks;
    std::vector<WeaponPartData> bodies;
    std::vector<WeaponPartData> barrels;
    WeaponCustomData custom = kUnloadedCustom;
};
