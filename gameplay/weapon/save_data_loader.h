// Reads and writes the four save files: the three part lists and the equipped
// combination. The files are plain comma-separated text that moves between
// machines unchanged: parts lines end in CR LF, "Custom.dat" is one line with
// no line end, numbers are written and read the same under every locale.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/weapon/weapon_part_data.h"
#include "platform/file_bytes.h"

inline constexpr char kStockSavePath[] = "Data/SaveData/Stock.dat";
inline constexpr char kBodySavePath[] = "Data/SaveData/Body.dat";
inline constexpr char kBarrelSavePath[] = "Data/SaveData/Barrel.dat";
inline constexpr char kCustomSavePath[] = "Data/SaveData/Custom.dat";
inline constexpr const char* kSavePaths[] = {kStockSavePath, kBodySavePath, kBarrelSavePath, kCustomSavePath};
// Held over each whole Load and Save, so that another copy of the game on the
// same folder never reads or writes half of one.
inline constexpr char kSaveLockPath[] = "Data/SaveData/save.lock";
// Long enough for any save of another copy, short enough not to hold up the game.
inline constexpr int kSaveLockWaitMilliseconds = 2000;

// The largest save file read: a parts line the game writes takes at least 36
// bytes, so this holds over 460,000 parts, thousands of hours of play. A file
// beyond it counts as unreadable.
inline constexpr std::size_t kMaxSaveFileBytes = std::size_t{16} << 20;

// The files are untrusted: every number read is held within these bounds
// (the equipped sums add up three parts), and a float that is not finite
// reads as 0.
inline constexpr int kPartValueLimit = 1'000'000;
inline constexpr int kCustomValueLimit = 3 * kPartValueLimit;

class CSaveDataLoader {
public:
    enum class FileOutcome {
        Read,
        // No file there (any more): it was missing, or it could not be read
        // and was set aside as "<file>.unread-N". The defaults take its place.
        Absent,
        // It could not be read just now (the system short of descriptors or
        // memory, say), or could not be read nor set aside: it stays as it is
        // and must not be written over.
        Kept,
    };
    // What became of each of the four files.
    struct ReadResult {
        FileOutcome stock = FileOutcome::Absent;
        FileOutcome body = FileOutcome::Absent;
        FileOutcome barrel = FileOutcome::Absent;
        FileOutcome custom = FileOutcome::Absent;
        bool All() const {
            return stock == FileOutcome::Read && body == FileOutcome::Read && barrel == FileOutcome::Read &&
                   custom == FileOutcome::Read;
        }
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
    // Append the parts of a file to their list; unless Read, the list is
    // unchanged. An empty file gives no parts.
    FileOutcome ReadStockFile(const std::string& path);
    FileOutcome ReadBodyFile(const std::string& path);
    FileOutcome ReadBarrelFile(const std::string& path);
    // Replaces the record with the first line of the file when Read.
    FileOutcome ReadCustomFile(const std::string& path);

    // Replace the file whole (platform::ReplaceFile): the old file stays until
    // the new one is complete on disk. False when anything on the way failed.
    static bool WriteSaveFile(const std::string& path, std::string_view text);
    // The four files Stock, Body, Barrel and Custom replaced together
    // (platform::ReplaceFiles): either all four are replaced, or none is.
    static bool WriteSaveFiles(const std::array<std::string, 4>& texts);
    // Removes what interrupted writes of the four files left in the save
    // folder; only while holding the save folder's lock.
    static void RemoveLeftoverTemporaries();
    static bool WritePartsFile(const std::string& path, const std::vector<WeaponPartData>& list);
    static bool WriteCustomFile(const std::string& path, const WeaponCustomData& record);

    // The save folder's lock, waited for as long as another copy may
    // reasonably hold it.
    static platform::FileLock LockSaveFolder();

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

private:
    static FileOutcome ReadPartsFile(const std::string& path, PartType listType,
                              std::vector<WeaponPartData>& list);

    std::vector<WeaponPartData> stocks;
    std::vector<WeaponPartData> bodies;
    std::vector<WeaponPartData> barrels;
    WeaponCustomData custom = kUnloadedCustom;
};
