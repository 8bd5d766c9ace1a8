// The file-system routines under the save folder: reading that tells a missing
// file from one that cannot be read, the replace-write with its temporary
// files and syncs, the set-aside that never replaces a file, and the lock.
#include "platform/file_bytes.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::testing::FileStep;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// What the hook saw of one write, and the step it is to fail.
struct Watch {
    std::vector<FileStep> steps;
    std::vector<std::string> tempPaths;  // at each Create
    std::string targetAtFileSync;
    std::string tempAtFileSync;
    std::string targetAtFolderSync;
    std::string folderSynced;
    bool tempGoneAtFolderSync = false;
    FileStep failing = FileStep::Open;
    int error = 0;
};
Watch g_watch;
std::string g_target;

int WatchSteps(FileStep step, const std::string& path) {
    g_watch.steps.push_back(step);
    if (step == FileStep::Create) g_watch.tempPaths.push_back(path);
    if (step == FileStep::SyncFile) {
        g_watch.targetAtFileSync = ReadFile(g_target);
        g_watch.tempAtFileSync = ReadFile(path);
    }
    if (step == FileStep::SyncFolder) {
        g_watch.targetAtFolderSync = ReadFile(g_target);
        g_watch.folderSynced = path;
        g_watch.tempGoneAtFolderSync = !fs::exists(g_watch.tempPaths.back());
    }
    return step == g_watch.failing ? g_watch.error : 0;
}

class FileFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorvant-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        g_target = (root / "Stock.dat").string();
        g_watch = Watch{};
    }
    void TearDown() override {
        platform::testing::SetFileHook(nullptr);
        fs::remove_all(root);
    }

    fs::path root;
};

}  // namespace

TEST_F(FileFolder, ReplaceWritesATemporaryFileOfItsOwnAndSyncsTheFolderAfterTheRename) {
    WriteFile(g_target, "old");
    // A file at the name every write once shared, as another copy's write
    // in progress would leave it: no write goes through it.
    WriteFile(g_target + ".tmp", "another copy's");
    platform::testing::SetFileHook(&WatchSteps);
    ASSERT_TRUE(platform::ReplaceFile(g_target, "new bytes"));
    ASSERT_TRUE(platform::ReplaceFile(g_target, "newer bytes"));

    EXPECT_EQ(ReadFile(g_target), "newer bytes");
    EXPECT_EQ(ReadFile(g_target + ".tmp"), "another copy's");
    ASSERT_EQ(g_watch.tempPaths.size(), 2u);
    for (const std::string& temp : g_watch.tempPaths) EXPECT_EQ(temp.rfind(g_target + ".tmp-", 0), 0u) << temp;
    EXPECT_NE(g_watch.tempPaths[0], g_watch.tempPaths[1]);
    EXPECT_EQ(Names(root), (std::set<std::string>{"Stock.dat", "Stock.dat.tmp"}));

    // The bytes are synced in the temporary file while the old file is still
    // in place; the folder is synced once the rename has happened.
    EXPECT_EQ(g_watch.tempAtFileSync, "newer bytes");
    EXPECT_EQ(g_watch.targetAtFileSync, "new bytes");
    EXPECT_EQ(g_watch.targetAtFolderSync, "newer bytes");
    EXPECT_TRUE(g_watch.tempGoneAtFolderSync);
    EXPECT_EQ(fs::path(g_watch.folderSynced), root);
    const std::vector<FileStep> oneWrite = {FileStep::Create, FileStep::Write, FileStep::SyncFile,
                                            FileStep::Rename, FileStep::SyncFolder};
    EXPECT_EQ(std::vector<FileStep>(g_watch.steps.begin() + 5, g_watch.steps.end()), oneWrite);
}

TEST_F(FileFolder, AFailedReplaceLeavesTheOldFileAndNoTemporaryFile) {
    struct Case {
        const char* name;
        FileStep step;
        int error;
        const char* fileAfter;
    };
    const Case cases[] = {
        {"cannot create", FileStep::Create, EACCES, "old"},
        {"disk full", FileStep::Write, ENOSPC, "old"},
        {"sync fails", FileStep::SyncFile, EIO, "old"},
        {"rename fails", FileStep::Rename, EIO, "old"},
        // The new file is in place, but a power cut could still lose it.
        {"folder sync fails", FileStep::SyncFolder, EIO, "new"},
    };
    platform::testing::SetFileHook(&WatchSteps);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(g_target, "old");
        g_watch = Watch{};
        g_watch.failing = c.step;
        g_watch.error = c.error;
        EXPECT_FALSE(platform::ReplaceFile(g_target, "new"));
        EXPECT_EQ(ReadFile(g_target), c.fileAfter);
        EXPECT_EQ(Names(root), std::set<std::string>{"Stock.dat"});
    }
    EXPECT_FALSE(platform::ReplaceFile((root / "no folder" / "Stock.dat").string(), "new"));
}

TEST_F(FileFolder, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
    WriteFile(g_target, "parts");
    fs::create_directory(root / "Folder.dat");
    struct Case {
        const char* name;
        fs::path path;
        FileStep step;
        int error;
        platform::FileRead expected;
    };
    const Case cases[] = {
        {"readable", g_target, FileStep::Open, 0, platform::FileRead::Read},
        {"missing", root / "None.dat", FileStep::Open, 0, platform::FileRead::Missing},
        {"missing folder", root / "None" / "Stock.dat", FileStep::Open, 0, platform::FileRead::Missing},
        {"not allowed to open", g_target, FileStep::Open, EACCES, platform::FileRead::Unreadable},
        {"read error", g_target, FileStep::Read, EIO, platform::FileRead::Unreadable},
        {"a folder", root / "Folder.dat", FileStep::Open, 0, platform::FileRead::Unreadable},
    };
    platform::testing::SetFileHook(&WatchSteps);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_watch.failing = c.step;
        g_watch.error = c.error;
        std::string text = "left over";
        EXPECT_EQ(platform::ReadFileText(c.path.string(), 1 << 20, &text), c.expected);
        EXPECT_EQ(text, c.expected == platform::FileRead::Read ? "parts" : "");
    }
}

TEST_F(FileFolder, SettingAsideTakesTheFirstFreeNumberAndNeverReplacesAFile) {
    struct Case {
        const char* name;
        std::vector<int> taken;
        int error;  // at the no-replace rename
        std::string expected;
    };
    const Case cases[] = {
        {"first", {}, 0, ".unread-1"},
        {"past the names taken", {1, 2}, 0, ".unread-3"},
        {"into a gap", {2}, 0, ".unread-1"},
        // A file system without the no-replace rename takes link and unlink.
        {"without the no-replace rename", {1}, EINVAL, ".unread-2"},
        {"cannot be moved", {}, EACCES, ""},
    };
    platform::testing::SetFileHook(&WatchSteps);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root);
        fs::create_directory(root);
        WriteFile(g_target, "unread parts");
        for (int n : c.taken) WriteFile(g_target + ".unread-" + std::to_string(n), "earlier");
        g_watch.failing = FileStep::SetAside;
        g_watch.error = c.error;

        const std::string aside = platform::SetFileAside(g_target);
        if (c.expected.empty()) {
            EXPECT_EQ(aside, "");
            EXPECT_EQ(ReadFile(g_target), "unread parts");
        } else {
            EXPECT_EQ(aside, g_target + c.expected);
            EXPECT_EQ(ReadFile(aside), "unread parts");
            EXPECT_FALSE(fs::exists(g_target));
        }
        for (int n : c.taken) EXPECT_EQ(ReadFile(g_target + ".unread-" + std::to_string(n)), "earlier");
    }
}

TEST_F(FileFolder, TheLockIsHeldByOneHolderAtATime) {
    const std::string lockPath = (root / "save.lock").string();
    {
        const platform::FileLock first(lockPath, 0);
        EXPECT_TRUE(first.Held());
        const platform::FileLock second(lockPath, 50);
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.Busy());
    }
    const platform::FileLock afterwards(lockPath, 0);
    EXPECT_TRUE(afterwards.Held());
    // No folder for the lock file: nobody else can hold it either.
    const platform::FileLock nowhere((root / "none" / "save.lock").string(), 50);
    EXPECT_FALSE(nowhere.Held());
    EXPECT_FALSE(nowhere.Busy());
    EXPECT_FALSE(fs::exists(root / "none"));
}
