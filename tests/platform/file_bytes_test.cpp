// The file-system routines under the save folder: reading that tells a missing
// file from one that cannot be read, the replace-write with its temporary
// files and syncs, the set-aside that never replaces a file, and the lock.
#include "platform/file_bytes.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tests/support/finishes_in_time.h"

namespace fs = std::filesystem;
using platform::testing::FileStep;

namespace {

// A file that cannot be opened reads as "<missing>", so a comparison tells it apart from a file
// that is there but empty, which reads as "".
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<missing>";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, closed at the end of the statement, so the bytes are in the file
// before the caller's next line. An existing file is truncated in place and keeps its mode.
void WriteFile(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Folders are listed by name too, but not entered. Comparing the whole set catches a stray
// temporary file as well as a lost file, whatever order the folder is listed in.
std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// What the hook saw of one write, and the step it is to fail.
struct Watch {
    std::vector<FileStep> steps;
    // The last entry is what the folder sync looks for, to see whether the rename has taken the
    // temporary file away.
    std::vector<std::string> tempPaths;  // at each Create
    // The contents seen at a sync are overwritten by each later write, so after two writes they
    // describe the second.
    std::string targetAtFileSync;
    std::string tempAtFileSync;
    std::string targetAtFolderSync;
    std::string folderSynced;
    bool tempGoneAtFolderSync = false;
    // The step named here fails only when error is not 0. A fresh Watch therefore records steps
    // and lets each of them through.
    FileStep failing = FileStep::Open;
    int error = 0;
};
// The hook is a plain function and can capture nothing, so it shares its state with the tests
// through these globals. SetUp puts them back for each test.
Watch g_watch;
std::string g_target;

// Records the step first and then answers for it: 0 lets the step go ahead, an errno value makes
// it fail with that error. A failed step is therefore still in the list of steps.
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
        // This needs a Create seen since the Watch was last reset, because back() on an empty
        // vector is undefined.
        g_watch.tempGoneAtFolderSync = !fs::exists(g_watch.tempPaths.back());
    }
    return step == g_watch.failing ? g_watch.error : 0;
}

// Gives each test a new folder of its own and points the hook's globals at a file in it, so no
// test sees files or recorded steps of another.
class FileFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "quorvant-files-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's, so it needs a writable buffer, and the
        // pattern holds the real folder name afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        g_target = (root / "Stock.dat").string();
        g_watch = Watch{};
    }
    void TearDown() override {
        // The hook is global to the process. Left in place, it would go on recording and failing
        // steps in the tests that follow.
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
    // Two writes, so that the names of their temporary files can be compared and the second has a
    // known file, "new bytes", to replace.
    ASSERT_TRUE(platform::ReplaceFile(g_target, "new bytes"));
    ASSERT_TRUE(platform::ReplaceFile(g_target, "newer bytes"));

    EXPECT_EQ(ReadFile(g_target), "newer bytes");
    EXPECT_EQ(ReadFile(g_target + ".tmp"), "another copy's");
    ASSERT_EQ(g_watch.tempPaths.size(), 2u);
    // rfind with position 0 matches only at the start, so this checks that the name begins with
    // the target's own path and ".tmp-".
    for (const std::string& temp : g_watch.tempPaths) EXPECT_EQ(temp.rfind(g_target + ".tmp-", 0), 0u) << temp;
    EXPECT_NE(g_watch.tempPaths[0], g_watch.tempPaths[1]);
    EXPECT_EQ(Names(root), (std::set<std::string>{"Stock.dat", "Stock.dat.tmp"}));

    // The bytes are synced in the temporary file while the old file is still
    // in place; the folder is synced once the rename has happened.
    EXPECT_EQ(g_watch.tempAtFileSync, "newer bytes");
    // This is the second write's sync, so the old file is the one the first write left, not the
    // "old" of the start.
    EXPECT_EQ(g_watch.targetAtFileSync, "new bytes");
    EXPECT_EQ(g_watch.targetAtFolderSync, "newer bytes");
    EXPECT_TRUE(g_watch.tempGoneAtFolderSync);
    EXPECT_EQ(fs::path(g_watch.folderSynced), root);
    const std::vector<FileStep> oneWrite = {FileStep::Create, FileStep::Write, FileStep::SyncFile,
                                            FileStep::Rename, FileStep::SyncFolder};
    // One write gives five steps, so the second begins at index 5. Equality also pins the total at
    // ten. No Chmod or Chown is among them, as the replaced file already has the mode and owner a
    // new one gets.
    EXPECT_EQ(std::vector<FileStep>(g_watch.steps.begin() + 5, g_watch.steps.end()), oneWrite);
}

TEST_F(FileFolder, AFailedReplaceLeavesTheOldFileAndNoTemporaryFile) {
    // Each case fails one step and names the contents expected afterwards. Up to the rename these
    // are the old bytes; once it has happened they are the new ones, although the call still
    // reports failure.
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
        // Written again for each case, as a case that fails after the rename leaves "new" behind.
        // The hook does not see this write, which goes through a plain stream.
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
    // An error of 0 injects nothing, so the answer comes from the file system itself; the step
    // named in such a case has no effect.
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
        // The text starts with something in it, so the check below shows that a failed read
        // empties it instead of leaving the caller with old contents.
        std::string text = "left over";
        EXPECT_EQ(platform::ReadFileText(c.path.string(), 1 << 20, &text), c.expected);
        EXPECT_EQ(text, c.expected == platform::FileRead::Read ? "parts" : "");
    }
}

TEST_F(FileFolder, SettingAsideTakesTheFirstFreeNumberAndNeverReplacesAFile) {
    // A name is tried from 1 upwards until one is free: with 1 and 2 taken the file goes to
    // ".unread-3", with only 2 taken it goes to ".unread-1". An empty expected name stands for a
    // file that could not be moved.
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
        // The folder is emptied for each case, since a file set aside by an earlier one would
        // count as a taken number.
        fs::remove_all(root);
        fs::create_directory(root);
        WriteFile(g_target, "unread parts");
        for (int n : c.taken) WriteFile(g_target + ".unread-" + std::to_string(n), "earlier");
        g_watch.failing = FileStep::SetAside;
        g_watch.error = c.error;

        const std::string aside = platform::SetFileAside(g_target);
        // A failed set-aside returns an empty name and leaves the file where it was, so its bytes
        // are not lost.
        if (c.expected.empty()) {
            EXPECT_EQ(aside, "");
            EXPECT_EQ(ReadFile(g_target), "unread parts");
        } else {
            EXPECT_EQ(aside, g_target + c.expected);
            EXPECT_EQ(ReadFile(aside), "unread parts");
            EXPECT_FALSE(fs::exists(g_target));
        }
        // The files that held the taken numbers must keep their bytes on either way of moving, by
        // the rename or by link and unlink.
        for (int n : c.taken) EXPECT_EQ(ReadFile(g_target + ".unread-" + std::to_string(n)), "earlier");
    }
}

TEST_F(FileFolder, TheLockIsHeldByOneHolderAtATime) {
    const std::string lockPath = (root / "save.lock").string();
    {
        const platform::FileLock first(lockPath, 0);
        EXPECT_TRUE(first.Held());
        // Both locks are in one process, so the lock has to keep out a second holder there too,
        // not only another process. Busy tells that someone else has it, after a wait that ran
        // out.
        const platform::FileLock second(lockPath, 50);
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.Busy());
    }
    // The block above has ended and its locks are destroyed. Getting the lock with a wait of 0
    // shows that the destructor gave it up.
    const platform::FileLock afterwards(lockPath, 0);
    EXPECT_TRUE(afterwards.Held());
    // No folder for the lock file: nobody else can hold it either.
    const platform::FileLock nowhere((root / "none" / "save.lock").string(), 50);
    // Neither held nor busy means that the lock could not be tried at all, so a caller can tell
    // this from another holder. The missing folder is not created on the way.
    EXPECT_FALSE(nowhere.Held());
    EXPECT_FALSE(nowhere.Busy());
    EXPECT_FALSE(fs::exists(root / "none"));
}

namespace {

constexpr std::size_t kBound = 1000;
// The longest a child process may take over one read before it counts as hanging.
constexpr auto kNoHang = std::chrono::seconds(10);

int g_readSteps = 0;
std::string g_growing;  // a file that grows at each read of it
std::size_t g_grown = 0;

// Runs at each read step, and makes the file grow before that read goes on. A file of 600 bytes is
// 1,100 long after the first growth, past the bound of 1,000 though its size was within it at the
// open.
int CountReadsAndGrow(FileStep step, const std::string& path) {
    if (step != FileStep::Read) return 0;
    // Past any bound read here: a reader that never stops is stopped.
    if (++g_readSteps > 1000) return EIO;
    // Growth ends at 100,000 bytes, so even a reader that ignores its bound does not fill the
    // disk.
    if (path == g_growing && g_grown < 100 * kBound) {
        std::ofstream(path, std::ios::binary | std::ios::app) << std::string(kBound / 2, 'g');
        g_grown += kBound / 2;
    }
    return 0;
}

// What one read in a child process gave: its result, whether it left bytes
// and whether it read from the file at all.
int ReadInChild(const std::string& path, bool asBytes) {
    g_readSteps = 0;
    platform::FileRead result;
    bool leftBytes = false;
    if (asBytes) {
        std::vector<std::uint8_t> bytes{1, 2, 3};
        // ReadFileBytes says only whether it worked, so each failure is counted as Unreadable.
        // This lets one table of expected values serve both ways of reading, as no case there is a
        // missing file.
        result = platform::ReadFileBytes(path, kBound, &bytes) ? platform::FileRead::Read
                                                               : platform::FileRead::Unreadable;
        leftBytes = !bytes.empty();
    } else {
        std::string text = "left over";
        result = platform::ReadFileText(path, kBound, &text);
        leftBytes = !text.empty();
    }
    // Packs three answers into one exit code: the result itself, 4 if bytes were left and 8 if a
    // read step was seen. The result must stay below 4, or it would run into the other two.
    return static_cast<int>(result) + (leftBytes ? 4 : 0) + (g_readSteps > 0 ? 8 : 0);
}

}  // namespace

TEST_F(FileFolder, OnlyAPlainFileWithinTheBoundIsRead) {
    const fs::path fifo = root / "Fifo.dat";
    // Opening a FIFO to read normally waits until a writer opens it. That is why the reads run in
    // a child with a time limit, and not in the test itself.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", root / "Zero.dat");
    fs::create_directory(root / "Folder.dat");
    fs::create_directory_symlink(root / "Folder.dat", root / "FolderLink.dat");
    WriteFile(root / "AtTheBound.dat", std::string(kBound, 'b'));
    WriteFile(root / "OverTheBound.dat", std::string(kBound + 1, 'b'));
    // Within the bound when opened, past it while it is read.
    g_growing = (root / "Growing.dat").string();
    WriteFile(g_growing, std::string(kBound / 2 + 100, 'g'));

    // With nothing added, this means that no bytes were left and no read step was seen: the file
    // was refused before its first read. The growing file adds 8, as its excess shows only while
    // it is read.
    const int unreadable = static_cast<int>(platform::FileRead::Unreadable);
    const int readWhole = static_cast<int>(platform::FileRead::Read) + 4 + 8;
    struct Case {
        const char* name;
        fs::path path;
        int expected;  // as ReadInChild gives it
    };
    const Case cases[] = {
        {"a FIFO without a writer: no wait for one", fifo, unreadable},
        {"a link to an endless device: nothing read", root / "Zero.dat", unreadable},
        {"a folder", root / "Folder.dat", unreadable},
        {"a link to a folder", root / "FolderLink.dat", unreadable},
        {"a file of the bound's size", root / "AtTheBound.dat", readWhole},
        {"a file one byte over the bound: nothing read", root / "OverTheBound.dat", unreadable},
        {"a file that grows past the bound while it is read", g_growing, unreadable + 8},
    };
    platform::testing::SetFileHook(&CountReadsAndGrow);
    for (const Case& c : cases) {
        for (bool asBytes : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (asBytes ? ", as bytes" : ", as text"));
            if (c.path == g_growing) {
                // What the last read added is still on the disk, so the file is cut back to 600
                // bytes. Otherwise the second way of reading would find it over the bound at the
                // open and never reach a read.
                WriteFile(g_growing, std::string(kBound / 2 + 100, 'g'));
                g_grown = 0;
            }
            EXPECT_EQ(test_support::ExitCodeWithin(kNoHang, [&] { return ReadInChild(c.path.string(), asBytes); }),
                      c.expected);
        }
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(FileFolder, EachErrorOfAnOpenOrReadSaysMissingTransientOrUnreadable) {
    WriteFile(g_target, "parts");
    using platform::FileRead;
    // The errors fall into three groups: there is no such file, the system is short of something
    // or busy for now, and the file is there but cannot be had. An error moved between groups
    // changes what callers are told.
    struct Case {
        int error;
        FileRead expected;
    };
    const Case cases[] = {
        {ENOENT, FileRead::Missing},    {ENOTDIR, FileRead::Missing},   {EMFILE, FileRead::Transient},
        {ENFILE, FileRead::Transient},  {ENOMEM, FileRead::Transient},  {ENOBUFS, FileRead::Transient},
        {EAGAIN, FileRead::Transient},  {EINTR, FileRead::Transient},   {EBUSY, FileRead::Transient},
        {ETIMEDOUT, FileRead::Transient}, {EACCES, FileRead::Unreadable}, {EPERM, FileRead::Unreadable},
        {EIO, FileRead::Unreadable},    {ELOOP, FileRead::Unreadable},  {EISDIR, FileRead::Unreadable},
    };
    platform::testing::SetFileHook(&WatchSteps);
    for (const Case& c : cases) {
        EXPECT_EQ(platform::ReadFailureOf(c.error), c.expected) << c.error;
        // The same through a failing open, and (but for a missing file, which
        // a read cannot find) a failing read.
        for (FileStep step : {FileStep::Open, FileStep::Read}) {
            if (step == FileStep::Read && c.expected == FileRead::Missing) continue;
            SCOPED_TRACE(std::to_string(c.error) + (step == FileStep::Open ? " at the open" : " at a read"));
            g_watch.failing = step;
            g_watch.error = c.error;
            std::string text = "left over";
            // The file is there and readable throughout, so each result comes from the injected
            // error alone, ENOENT included.
            EXPECT_EQ(platform::ReadFileText(g_target, kBound, &text), c.expected);
            EXPECT_EQ(text, "");
        }
    }
    EXPECT_EQ(ReadFile(g_target), "parts");
}

namespace {

// Four files, each "old <n>", replaced by "new <n>".
std::vector<platform::FileContents> FourFiles(const fs::path& root, std::vector<std::string>* news) {
    // All new texts are in the vector before the first entry is made from one, so no later
    // push_back can move a string while the list is built. The caller keeps the vector for as long
    // as it uses the list.
    news->clear();
    std::vector<platform::FileContents> files;
    for (const char* name : {"Stock.dat", "Body.dat", "Barrel.dat", "Custom.dat"}) news->push_back(std::string("new ") + name);
    int n = 0;
    for (const char* name : {"Stock.dat", "Body.dat", "Barrel.dat", "Custom.dat"}) {
        WriteFile(root / name, std::string("old ") + name);
        files.push_back({(root / name).string(), (*news)[n++]});
    }
    return files;
}

// Compared as the start of a path. An empty string would match each path, so the run that is to
// succeed sets a word that no path here begins with.
std::string g_failingPath;
FileStep g_failingStep = FileStep::Open;
std::vector<std::string> g_renamed;

int FailOneStepOfOneFile(FileStep step, const std::string& path) {
    if (step == FileStep::Rename) g_renamed.push_back(path);
    // A temporary file's path begins with its target's path, so giving "Body.dat" also fails the
    // steps on "Body.dat.tmp-…". Renames are noted by the temporary's path, in the order they
    // come.
    return step == g_failingStep && path.rfind(g_failingPath, 0) == 0 ? ENOSPC : 0;
}

}  // namespace

TEST_F(FileFolder, FilesReplacedTogetherAreRenamedInTheirOrderOnlyWhenAllAreComplete) {
    struct Case {
        const char* name;
        const char* file;
        FileStep step;
    };
    const Case cases[] = {
        {"the first file's sync fails", "Stock.dat", FileStep::SyncFile},
        {"the second file's mode cannot be set", "Body.dat", FileStep::Chmod},
        {"the third file cannot be created", "Barrel.dat", FileStep::Create},
        {"the last file does not fit on the disk", "Custom.dat", FileStep::Write},
    };
    std::vector<std::string> news;
    platform::testing::SetFileHook(&FailOneStepOfOneFile);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<platform::FileContents> files = FourFiles(root, &news);
        // The mode is set only where it differs from what the new file has, so Body.dat gets 0600.
        // With the usual mode there would be no Chmod step to fail.
        fs::permissions(root / "Body.dat", fs::perms::owner_read | fs::perms::owner_write);
        g_failingPath = (root / c.file).string();
        g_failingStep = c.step;
        g_renamed.clear();
        EXPECT_FALSE(platform::ReplaceFiles(files));
        // No file is renamed until the temporaries of all four are complete. When the last one
        // does not fit on the disk, the first three are finished by then, yet they too are dropped
        // and the old files stay.
        EXPECT_TRUE(g_renamed.empty());
        for (const char* name : {"Stock.dat", "Body.dat", "Barrel.dat", "Custom.dat"}) {
            EXPECT_EQ(ReadFile(root / name), std::string("old ") + name);
        }
        EXPECT_EQ(Names(root), (std::set<std::string>{"Stock.dat", "Body.dat", "Barrel.dat", "Custom.dat"}));
    }

    const std::vector<platform::FileContents> files = FourFiles(root, &news);
    g_failingPath = "none";
    g_renamed.clear();
    ASSERT_TRUE(platform::ReplaceFiles(files));
    // An assertion that ends the test, as the loop below indexes the list by the number of files.
    ASSERT_EQ(g_renamed.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        // The renames follow the order of the list given, so a caller can choose which file
        // changes last.
        EXPECT_EQ(g_renamed[i].rfind(files[i].path + ".tmp-", 0), 0u) << g_renamed[i];
        EXPECT_EQ(ReadFile(files[i].path), news[i]);
    }
    EXPECT_EQ(Names(root).size(), 4u);
}

TEST_F(FileFolder, AFolderSyncTheFileSystemCannotDoCountsAsDone) {
    struct Case {
        int error;
        bool replaced;
    };
    // The first four errors say that the file system has no such sync, which counts as done. The
    // others say that a sync was tried and failed, so the call reports failure.
    const Case cases[] = {{EINVAL, true}, {ENOTSUP, true}, {EOPNOTSUPP, true}, {ENOSYS, true},
                          {EIO, false},   {ENOSPC, false}, {EROFS, false}};
    platform::testing::SetFileHook(&WatchSteps);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        g_watch = Watch{};
        g_watch.failing = FileStep::SyncFolder;
        g_watch.error = c.error;
        EXPECT_EQ(platform::ReplaceFile(g_target, "new"), c.replaced);
        // The new bytes are in place in either case, because the folder is synced after the
        // rename; only the returned value differs.
        EXPECT_EQ(ReadFile(g_target), "new");
        fs::remove(g_target);
    }
}

namespace {

class Umask {
public:
    // umask sets the new mask and returns the one before, which the destructor puts back. The mask
    // belongs to the whole process, so it has to be restored also when an assertion or a skip
    // leaves the test early.
    explicit Umask(mode_t mask) : previous(::umask(mask)) {}
    ~Umask() { ::umask(previous); }

private:
    mode_t previous;
};

mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    // Drops the file type and keeps the permission bits with set-user-ID, set-group-ID and sticky.
    return status.st_mode & 07777;
}

}  // namespace

TEST_F(FileFolder, AReplacedFileKeepsItsModeAndWhereAllowedItsOwner) {
    const Umask umask(022);
    // Under the mask 022 a new file could not come out as 0666, so that mode is kept only if it is
    // set explicitly. 0444 has to be last: a user other than root could not open the file for the
    // next WriteFile.
    for (mode_t mode : {0600, 0640, 0604, 0666, 0444}) {
        SCOPED_TRACE(mode);
        WriteFile(g_target, "old");
        ASSERT_EQ(::chmod(g_target.c_str(), mode), 0);
        ASSERT_TRUE(platform::ReplaceFile(g_target, "new"));
        EXPECT_EQ(ReadFile(g_target), "new");
        EXPECT_EQ(ModeOf(g_target), mode);
    }
    fs::remove(g_target);
    ASSERT_TRUE(platform::ReplaceFile(g_target, "a new file"));
    // With no old file to take a mode from, 0666 less the mask 022 gives 0644.
    EXPECT_EQ(ModeOf(g_target), 0644u) << "a new file's mode is the umask's";

    // The skip returns from the test here, so the checks below run for root only; those above have
    // been made for any user.
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file to another owner";
    struct stat status {};
    ASSERT_EQ(::chown(g_target.c_str(), 4242, 4343), 0);
    ASSERT_TRUE(platform::ReplaceFile(g_target, "another's"));
    ASSERT_EQ(::stat(g_target.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 4242u);
    EXPECT_EQ(status.st_gid, 4343u);
    // Where the owner may not be changed, the file is still replaced.
    ASSERT_EQ(::chmod(g_target.c_str(), 0600), 0);
    platform::testing::SetFileHook(&WatchSteps);
    // Refusing the change of owner stands in for a user without that right. The call must still
    // succeed, and the mode must stay 0600 so that the file is not opened to others on the way.
    g_watch.failing = FileStep::Chown;
    g_watch.error = EPERM;
    ASSERT_TRUE(platform::ReplaceFile(g_target, "mine"));
    EXPECT_EQ(ReadFile(g_target), "mine");
    EXPECT_EQ(ModeOf(g_target), 0600u);
}

TEST_F(FileFolder, AReplacedLinkStaysALinkAndItsFileIsReplacedWhereItIs) {
    const fs::path saves = root / "saves";
    const fs::path elsewhere = root / "elsewhere";
    fs::create_directories(saves);
    fs::create_directories(elsewhere);
    WriteFile(elsewhere / "Stock.dat", "old stocks");
    const fs::path fifo = elsewhere / "Fifo.dat";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        fs::path link;
        fs::path linkTo;
        fs::path target;
    };
    // The cases build on each other, as the folders are not emptied between them: "Barrel.dat"
    // points to the link "Stock.dat" made by the first case, and so reaches the file elsewhere in
    // two hops. A relative link is followed from the folder that holds it.
    const Case cases[] = {
        {"a relative link", saves / "Stock.dat", "../elsewhere/Stock.dat", elsewhere / "Stock.dat"},
        {"an absolute link", saves / "Body.dat", elsewhere / "Stock.dat", elsewhere / "Stock.dat"},
        {"a link to a link", saves / "Barrel.dat", "Stock.dat", elsewhere / "Stock.dat"},
        {"a link to no file yet", saves / "Custom.dat", elsewhere / "Custom.dat", elsewhere / "Custom.dat"},
    };
    platform::testing::SetFileHook(&WatchSteps);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_symlink(c.linkTo, c.link);
        g_watch = Watch{};
        const std::string bytes = std::string("new by ") + c.name;
        ASSERT_TRUE(platform::ReplaceFile(c.link.string(), bytes));
        EXPECT_TRUE(fs::is_symlink(c.link));
        EXPECT_EQ(fs::read_symlink(c.link), c.linkTo);
        EXPECT_EQ(ReadFile(c.target), bytes);
        ASSERT_EQ(g_watch.tempPaths.size(), 1u);
        // The temporary is made beside the real file, not beside the link, so the rename stays
        // within one folder, and that folder is the one synced. The paths are normalised since
        // following "../elsewhere" may leave ".." in them.
        EXPECT_EQ(fs::path(g_watch.tempPaths[0]).parent_path().lexically_normal(), elsewhere);
        EXPECT_EQ(fs::path(g_watch.folderSynced).lexically_normal(), elsewhere);
    }
    EXPECT_EQ(Names(saves), (std::set<std::string>{"Stock.dat", "Body.dat", "Barrel.dat", "Custom.dat"}));
    EXPECT_EQ(Names(elsewhere), (std::set<std::string>{"Stock.dat", "Custom.dat", "Fifo.dat"}));

    // A link to what is no plain file is not written through.
    fs::create_symlink(fifo, saves / "Fifo.dat");
    // Renaming over the FIFO would turn it into a plain file, so the call refuses; the count of
    // three below shows that no temporary was left either.
    EXPECT_FALSE(platform::ReplaceFile((saves / "Fifo.dat").string(), "bytes"));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(Names(elsewhere).size(), 3u);
}

TEST_F(FileFolder, OnlyLeftoverTemporariesOfTheFilesNamedAreRemoved) {
    // A leftover is the file's name, ".tmp-", a number, "-" and a number, with nothing after it.
    const std::set<std::string> leftovers = {"Stock.dat.tmp-123-4", "Stock.dat.tmp-9-0", "Custom.dat.tmp-1-77"};
    // Each of these misses in some way: "tmp-123-" has no second number, "tmp--4" no first,
    // "tmp-1-2-3" one too many. "Body.dat.tmp-1-2" has the right form, but Body.dat is not among
    // the files named in the call.
    const std::set<std::string> others = {
        "Stock.dat",           "Stock.dat.tmp",        "Stock.dat.tmp-123-",  "Stock.dat.tmp--4",
        "Stock.dat.tmp-12a-3", "Stock.dat.tmp-1-2-3",  "Stock.dat.tmp-1-2x",  "Stock.dat.unread-1",
        "xStock.dat.tmp-1-2",  "Body.dat.tmp-1-2",     "Custom.dat.tmp-1-2.bak", "sub"};
    for (const std::string& name : leftovers) WriteFile(root / name, "left over");
    for (const std::string& name : others) WriteFile(root / name, "kept");
    // The loop above made "sub" as a plain file. It becomes a folder here, so the set of names
    // still holds while its contents show that folders are not entered.
    fs::remove(root / "sub");
    fs::create_directory(root / "sub");
    WriteFile(root / "sub" / "Stock.dat.tmp-1-2", "another folder's");

    platform::testing::SetFileHook(&WatchSteps);
    platform::RemoveLeftoverTemporaries({(root / "Stock.dat").string(), (root / "Custom.dat").string()});
    EXPECT_EQ(Names(root), others);
    EXPECT_EQ(Names(root / "sub"), std::set<std::string>{"Stock.dat.tmp-1-2"});
    // One removal for each leftover: no attempt is made on a file that is to be kept, not even one
    // that fails.
    EXPECT_EQ(std::count(g_watch.steps.begin(), g_watch.steps.end(), FileStep::Remove), 3);
}
