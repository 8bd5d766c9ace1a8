#include "platform/file_bytes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <thread>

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

template <typename Container>
FileRead ReadWhole(const std::string& path, Container* out) {
    out->clear();
    const Descriptor file(Perform(testing::FileStep::Open, path, [&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); }));
    if (file.Get() < 0) return errno == ENOENT || errno == ENOTDIR ? FileRead::Missing : FileRead::Unreadable;
    char buffer[16384];
    for (;;) {
        const ssize_t count =
            Perform(testing::FileStep::Read, path, [&] { return ::read(file.Get(), buffer, sizeof buffer); });
        if (count == 0) return FileRead::Read;
        if (count < 0) {  // a folder opens, but does not read
            out->clear();
            return FileRead::Unreadable;
        }
        out->insert(out->end(), buffer, buffer + count);
    }
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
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

// Without it the rename may still be lost in a power cut: the old file, or
// none, would come back.
bool SyncFolder(const std::string& folder) {
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0) return false;
    return Perform(testing::FileStep::SyncFolder, folder, [&] { return ::fsync(dir.Get()); }) == 0;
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

bool ReadFileBytes(const std::string& utf8Path, std::vector<std::uint8_t>* bytes) {
    return ReadWhole(utf8Path, bytes) == FileRead::Read;
}

FileRead ReadFileText(const std::string& utf8Path, std::string* text) { return ReadWhole(utf8Path, text); }

bool ReplaceFile(const std::string& utf8Path, std::string_view bytes) {
    std::string tempPath;
    Descriptor temp(CreateTemporaryBeside(utf8Path, &tempPath));
    if (temp.Get() < 0) return false;
    bool written = WriteAll(temp.Get(), tempPath, bytes);
    written = written && Perform(testing::FileStep::SyncFile, tempPath, [&] { return ::fsync(temp.Get()); }) == 0;
    written = temp.Close() && written;
    written = written && Perform(testing::FileStep::Rename, tempPath, [&] {
                             return ::rename(tempPath.c_str(), utf8Path.c_str());
                         }) == 0;
    if (!written) {
        ::unlink(tempPath.c_str());
        return false;
    }
    return SyncFolder(FolderOf(utf8Path));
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
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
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
