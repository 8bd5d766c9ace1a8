// Whole files read into memory, for the loaders that decode them there, and
// the file-system work of the save folder: files replaced whole, unreadable
// files set aside, and the lock that keeps two copies of the game from
// saving into each other.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What a failed open or read says about the file, the one list of which
// errno value means what: Missing for no file of that name, Transient for the
// process or the system short of descriptors, memory or time (nothing about
// the file), Unreadable for everything else.
enum class FileRead {
    Read,
    Missing,     // no file of that name
    Unreadable,  // it exists, but is no plain file, is larger than the bound, or could not be read
    Transient,   // it could not be opened or read just now; another try may read it
};
FileRead ReadFailureOf(int error);

// A file is read only when it is a plain file of at most `maxBytes`: a FIFO,
// a device or a folder is never read, and neither is a file larger than the
// bound, nor one that grows past it while it is read. A FIFO without a writer
// does not hold up the open. On anything but Read the contents are left empty.
bool ReadFileBytes(const std::string& utf8Path, std::size_t maxBytes, std::vector<std::uint8_t>* bytes);
FileRead ReadFileText(const std::string& utf8Path, std::size_t maxBytes, std::string* text);

// Replaces the files with the bytes, together: each file's bytes go to a
// temporary file of this write's own beside it ("<path>.tmp-<process>-<n>",
// created exclusively) with the mode and, where the process may, the owner of
// the file it replaces, and each is synced. Only when all are complete are
// they renamed over the files, in the order given, and then the folders are
// synced; when one fails, none is renamed and every temporary file is
// removed. A file that is a symbolic link stays one: the file at the end of
// its links is replaced (its temporary file beside it, its folder synced),
// and a link to anything but a plain file is not written through. False when
// a step failed.
struct FileContents {
    std::string path;
    std::string_view bytes;
};
bool ReplaceFiles(const std::vector<FileContents>& files);
bool ReplaceFile(const std::string& utf8Path, std::string_view bytes);

// Removes the temporary files of the files' earlier replaces that never
// ended (a crash, a kill), "<file>.tmp-<digits>-<digits>" in the folder of
// each file and nothing else. Only for the holder of the lock every replace
// of these files is made under: no write of theirs is then in progress.
void RemoveLeftoverTemporaries(const std::vector<std::string>& utf8Paths);

// Moves the file to "<path>.unread-N", N the smallest number from 1 whose name
// is free, never replacing a file that is there. Returns the new path, or an
// empty one when the file could not be moved.
std::string SetFileAside(const std::string& utf8Path);

// An advisory lock on a lock file, created when missing, held from
// construction until destruction. Waits up to `waitMilliseconds` while
// another holder has it.
class FileLock {
public:
    FileLock(const std::string& utf8Path, int waitMilliseconds);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return state == State::Held; }
    // Another holder kept it for the whole wait.
    bool Busy() const { return state == State::Busy; }

private:
    // Unavailable: the lock file cannot be opened (its folder is missing, say)
    // or the file system takes no locks, so nobody else holds it either.
    enum class State { Held, Busy, Unavailable };
    int descriptor = -1;
    State state = State::Unavailable;
};

namespace testing {

// The steps of the routines above, each handed to the hook with the path it
// works on: Open and Read the file read, Create, Chown, Chmod, Write and
// SyncFile the temporary file, Rename the temporary file (its name tells the
// target), SyncFolder the folder, SetAside the file being moved, Remove a
// leftover temporary file, Lock the lock file at each try to take it. Chown
// and Chmod come only where the temporary file's owner or mode differs from
// the file it replaces.
enum class FileStep { Open, Read, Create, Chown, Chmod, Write, SyncFile, Rename, SyncFolder, SetAside, Remove, Lock };
// Called before each step; a non-zero errno value makes the step fail with it.
using FileHook = int (*)(FileStep step, const std::string& path);
void SetFileHook(FileHook hook);

}  // namespace testing

}  // namespace platform
