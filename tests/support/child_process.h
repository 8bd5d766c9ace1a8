// A program started by a test, with its output in a file, killed and reaped
// if the test leaves it running.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Starts args[0] (searched in PATH) in folder (none: this one's) with
    // standard output and error into the output file.
    bool Spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
               const std::filesystem::path& folder, const std::filesystem::path& output);
    // True once the process has ended (its status is then Status()).
    bool Reaped();
    bool WaitUntilEnded(std::chrono::milliseconds limit);
    int Status() const { return status; }
    pid_t Pid() const { return pid; }

private:
    pid_t pid = -1;
    int status = 0;
    bool reaped = false;
};

// This process's environment with DISPLAY set to display.
std::vector<std::string> EnvironmentWithDisplay(const std::string& display);

std::string ReadText(const std::filesystem::path& path);

}  // namespace test_support
