// Whole files read into memory, for the loaders that decode them there, and
// the file-system work of the save folder: files replaced whole, unreadable
// files set aside, and the lock that keeps two copies of the game from
// saving into each other.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// False when the file cannot be opened or read to its end.
bool ReadFileBytes(const std::string& utf8Path, std::vector<std::uint8_t>* bytes);

enum class FileRead {
    Read,
    Missing,     // no file of that name
    Unreadable,  // it exists, but could not be opened or read to its end
};
// The whole file; on anything but Read the text is left empty.
FileRead ReadFileText(const std::string& utf8Path, std::string* text);

// Replaces the file with the bytes, so that it is either the old file or the
// new one whole, even after a crash or a power cut: the bytes go to a
// temporary file of this write's own beside it ("<path>.tmp-" and a unique
// suffix, created exclusively), which is synced, renamed over the file, and
// then the folder is synced. False when a step failed; a temporary file is
// then removed again.
bool ReplaceFile(const std::string& utf8Path, std::string_view bytes);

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
// works on: Open and Read the file read, Create, Write and SyncFile the
// temporary file, Rename the temporary file (its name tells the target),
// SyncFolder the folder, SetAside the file being moved.
enum class FileStep { Open, Read, Create, Write, SyncFile, Rename, SyncFolder, SetAside };
// Called before each step; a non-zero errno value makes the step fail with it.
using FileHook = int (*)(FileStep step, const std::string& path);
void SetFileHook(FileHook hook);

}  // namespace testing

}  // namespace platform
