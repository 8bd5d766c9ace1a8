#include "platform/file_bytes.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>
#include <utility>

namespace platform {

namespace {

testing::FileHook g_hook = nullptr;

// Runs the step unless the test hook fails it; -1 with errno set on failure.
template <typename Step>
auto Perform(testing::FileStep step, const std::string& path, Step run) -> decltype(run()) {
    if (g_hook != nullptr) {
        if (const int error = g_hook(step, path); error != 0) {
            errno = error;
            return -1;
        }
    }
    decltype(run()) result;
    do {
        result = run();
    } while (result < 0 && errno == EINTR);
    return result;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }
    // Closes now, for the error a close can report.
    bool Close() {
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }

private:
    int fd;
};

// Opened without waiting (a FIFO's open waits for a writer) and looked at
// through the descriptor, so that what is read is what was checked.
template <typename Container>
FileRead ReadWhole(const std::string& path, std::size_t maxBytes, Container* out) {
    out->clear();
    const Descriptor file(Perform(testing::FileStep::Open, path, [&] {
        return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    }));
    if (file.Get() < 0) return ReadFailureOf(errno);
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) return ReadFailureOf(errno);
    // A FIFO, a device or a folder: none holds a file's bytes, and some never end.
    if (!S_ISREG(status.st_mode)) return FileRead::Unreadable;
    if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > maxBytes) return FileRead::Unreadable;
    const int flags = ::fcntl(file.Get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) return ReadFailureOf(errno);
    out->reserve(static_cast<std::size_t>(status.st_size));
    char buffer[16384];
    for (;;) {
        // The size stat gave may be stale: the file can grow while it is read,
        // so no read goes more than one byte past the bound.
        const std::size_t room = std::min(sizeof buffer, maxBytes - out->size() + 1);
        const ssize_t count =
            Perform(testing::FileStep::Read, path, [&] { return ::read(file.Get(), buffer, room); });
        if (count == 0) return FileRead::Read;
        if (count < 0 || out->size() + static_cast<std::size_t>(count) > maxBytes) {
            const FileRead failure = count < 0 ? ReadFailureOf(errno) : FileRead::Unreadable;
            out->clear();
            return failure;
        }
        out->insert(out->end(), buffer, buffer + count);
    }
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::vector<std::string> DistinctFoldersOf(const std::vector<std::string>& paths) {
    std::vector<std::string> folders;
    for (const std::string& path : paths) {
        std::string folder = FolderOf(path);
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
    }
    return folders;
}

std::string BaseNameOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool WriteAll(int fd, const std::string& path, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count =
            Perform(testing::FileStep::Write, path, [&] { return ::write(fd, bytes.data(), bytes.size()); });
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// "<path>.tmp-<process>-<count>": no other process makes this name, and one
// left behind by a crashed process of the same number is passed over.
int CreateTemporaryBeside(const std::string& path, std::string* tempPath) {
    static std::atomic<unsigned> counter{0};
    for (;;) {
        *tempPath = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd = Perform(testing::FileStep::Create, *tempPath, [&] {
            return ::open(tempPath->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        });
        if (fd >= 0 || errno != EEXIST) return fd;
    }
}

// Some file systems (FUSE and network ones among them) cannot sync a folder
// and say so: their renames are as safe as they get already.
bool FolderSyncUnsupported(int error) {
    return error == EINVAL || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS;
}

// Without it the rename may still be lost in a power cut: the old file, or
// none, would come back.
bool SyncFolder(const std::string& folder) {
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) return false;
    return Perform(testing::FileStep::SyncFolder, folder, [&] { return ::fsync(dir.Get()); }) == 0 ||
           FolderSyncUnsupported(errno);
}

// The file a write of `path` replaces: the path itself, or the end of its
// symbolic links, which need not exist yet. False for too many links or a path
// that cannot be looked at, and for a link to anything but a plain file.
bool ResolveLinks(const std::string& path, std::string* target) {
    constexpr int kMostLinks = 40;  // as the kernel follows them
    *target = path;
    for (int links = 0; links <= kMostLinks; ++links) {
        struct stat status {};
        if (::lstat(target->c_str(), &status) != 0) return errno == ENOENT;
        if (!S_ISLNK(status.st_mode)) return links == 0 || S_ISREG(status.st_mode);
        std::string linked(static_cast<std::size_t>(status.st_size > 0 ? status.st_size : 255) + 1, '\0');
        const ssize_t length = ::readlink(target->c_str(), linked.data(), linked.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= linked.size()) return false;
        linked.resize(static_cast<std::size_t>(length));
        *target = linked.front() == '/' ? linked : FolderOf(*target) + "/" + linked;
    }
    return false;
}

// A failure of a step that the process may not take (another user's file)
// is no failure: the file then gets this process's owner, as any new one.
bool StepTakenOrNotAllowed(int result) { return result == 0 || errno == EPERM; }

// The replaced file's owner first, since a change of owner may clear the
// set-user-ID and set-group-ID bits of the mode.
bool MatchOwnerAndMode(int fd, const std::string& tempPath, const std::string& target) {
    struct stat old {};
    if (::stat(target.c_str(), &old) != 0) return errno == ENOENT;  // a new file
    if (!S_ISREG(old.st_mode)) return true;  // nothing to take over; the rename decides
    struct stat temp {};
    if (::fstat(fd, &temp) != 0) return false;
    if ((temp.st_uid != old.st_uid || temp.st_gid != old.st_gid) &&
        !StepTakenOrNotAllowed(Perform(testing::FileStep::Chown, tempPath,
                                       [&] { return ::fchown(fd, old.st_uid, old.st_gid); }))) {
        return false;
    }
    const mode_t mode = old.st_mode & 07777;
    if (::fstat(fd, &temp) != 0) return false;
    if ((temp.st_mode & 07777) == mode) return true;
    return StepTakenOrNotAllowed(Perform(testing::FileStep::Chmod, tempPath, [&] { return ::fchmod(fd, mode); }));
}

// One file of a replace, written and synced beside the file it is to replace.
struct PreparedFile {
    std::string target;
    std::string tempPath;  // empty until the temporary file is complete
};

bool PrepareTemporary(const std::string& target, std::string_view bytes, std::string* tempPath) {
    std::string created;
    Descriptor temp(CreateTemporaryBeside(target, &created));
    if (temp.Get() < 0) return false;
    bool written = MatchOwnerAndMode(temp.Get(), created, target) && WriteAll(temp.Get(), created, bytes);
    written = written && Perform(testing::FileStep::SyncFile, created, [&] { return ::fsync(temp.Get()); }) == 0;
    written = temp.Close() && written;
    if (!written) {
        ::unlink(created.c_str());
        return false;
    }
    *tempPath = created;
    return true;
}

void RemoveTemporaries(const std::vector<PreparedFile>& prepared, std::size_t from) {
    for (std::size_t i = from; i < prepared.size(); ++i) {
        if (!prepared[i].tempPath.empty()) ::unlink(prepared[i].tempPath.c_str());
    }
}

// "<name>.tmp-<digits>-<digits>", as CreateTemporaryBeside names them.
bool IsTemporaryOf(std::string_view entry, const std::string& name) {
    const std::string start = name + ".tmp-";
    if (entry.substr(0, start.size()) != start) return false;
    entry.remove_prefix(start.size());
    const auto dash = entry.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == entry.size()) return false;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    return std::all_of(entry.begin(), entry.begin() + dash, isDigit) &&
           std::all_of(entry.begin() + dash + 1, entry.end(), isDigit);
}

std::vector<std::string> NamesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return names;
    while (const dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

// Moves `from` to `to` unless `to` exists: 0, or the errno value (EEXIST when
// the name is taken).
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
    if (Perform(testing::FileStep::SetAside, from, [&] {
            return ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
        }) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace rename: a second name, which link
    // never puts over an existing file, and then the old one goes.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    if (::unlink(from.c_str()) == 0) return 0;
    const int error = errno;
    ::unlink(to.c_str());
    return error;
}

}  // namespace

FileRead ReadFailureOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR: return FileRead::Missing;
        // Out of descriptors or memory for a moment, interrupted, a network
        // file system that did not answer in time.
        case EMFILE:
        case ENFILE:
        case ENOMEM:
        case ENOBUFS:
        case EAGAIN:
        case EINTR:
        case EBUSY:
        case ETIMEDOUT: return FileRead::Transient;
        default: return FileRead::Unreadable;
    }
}

bool ReadFileBytes(const std::string& utf8Path, std::size_t maxBytes, std::vector<std::uint8_t>* bytes) {
    return ReadWhole(utf8Path, maxBytes, bytes) == FileRead::Read;
}

FileRead ReadFileText(const std::string& utf8Path, std::size_t maxBytes, std::string* text) {
    return ReadWhole(utf8Path, maxBytes, text);
}

bool ReplaceFiles(const std::vector<FileContents>& files) {
    std::vector<PreparedFile> prepared(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!ResolveLinks(files[i].path, &prepared[i].target) ||
            !PrepareTemporary(prepared[i].target, files[i].bytes, &prepared[i].tempPath)) {
            RemoveTemporaries(prepared, 0);
            return false;
        }
    }
    for (std::size_t i = 0; i < prepared.size(); ++i) {
        const PreparedFile& file = prepared[i];
        if (Perform(testing::FileStep::Rename, file.tempPath,
                    [&] { return ::rename(file.tempPath.c_str(), file.target.c_str()); }) != 0) {
            RemoveTemporaries(prepared, i);
            return false;
        }
    }
    std::vector<std::string> targets;
    for (const PreparedFile& file : prepared) targets.push_back(file.target);
    bool synced = true;
    for (const std::string& folder : DistinctFoldersOf(targets)) synced = SyncFolder(folder) && synced;
    return synced;
}

bool ReplaceFile(const std::string& utf8Path, std::string_view bytes) {
    return ReplaceFiles({FileContents{utf8Path, bytes}});
}

void RemoveLeftoverTemporaries(const std::vector<std::string>& utf8Paths) {
    for (const std::string& folder : DistinctFoldersOf(utf8Paths)) {
        for (const std::string& entry : NamesIn(folder)) {
            const bool leftover = std::any_of(utf8Paths.begin(), utf8Paths.end(), [&](const std::string& path) {
                return FolderOf(path) == folder && IsTemporaryOf(entry, BaseNameOf(path));
            });
            if (!leftover) continue;
            const std::string path = folder + "/" + entry;
            Perform(testing::FileStep::Remove, path, [&] { return ::unlink(path.c_str()); });
        }
    }
}

std::string SetFileAside(const std::string& utf8Path) {
    // A bound only against a folder full of such names.
    constexpr int kMostAside = 100000;
    for (int n = 1; n <= kMostAside; ++n) {
        std::string aside = utf8Path + ".unread-" + std::to_string(n);
        const int error = RenameWithoutReplacing(utf8Path, aside);
        if (error == 0) return aside;
        if (error != EEXIST) return {};
    }
    return {};
}

FileLock::FileLock(const std::string& utf8Path, int waitMilliseconds) {
    descriptor = ::open(utf8Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    // A lock file of another user's still takes a lock when it can be read.
    if (descriptor < 0 && errno == EACCES) descriptor = ::open(utf8Path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMilliseconds);
    for (;;) {
        if (Perform(testing::FileStep::Lock, utf8Path, [&] { return ::flock(descriptor, LOCK_EX | LOCK_NB); }) == 0) {
            state = State::Held;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) break;
        if (errno == EWOULDBLOCK && std::chrono::steady_clock::now() >= deadline) {
            state = State::Busy;
            break;
        }
        // Short polls: the other holder lets go between its saves only briefly.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::close(descriptor);
    descriptor = -1;
}

FileLock::~FileLock() {
    if (descriptor >= 0) ::close(descriptor);  // closing the file lets go of the lock
}

void testing::SetFileHook(FileHook hook) { g_hook = hook; }

}  // namespace platform
