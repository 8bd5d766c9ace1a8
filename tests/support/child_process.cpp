/*
 * Starts a program, polls whether it has ended and kills it if its owner goes away first. Spawn
 * sets the pid that Reaped, WaitUntilEnded and the destructor then use, so the first two need a
 * Spawn that succeeded: waitpid takes -1 to mean any child.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace test_support {

ChildProcess::~ChildProcess() {
    if (pid > 0 && !Reaped()) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
}

bool ChildProcess::Spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
                         const std::filesystem::path& folder, const std::filesystem::path& output) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they are added, so a relative output path is looked up in
    // folder.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Sharing one open file, and so one offset, keeps the two streams from overwriting each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // Keeps the destructor from killing anything after a failed start.
    if (result != 0) pid = -1;
    return result == 0;
}

bool ChildProcess::Reaped() {
    // The system can give a collected pid to another process, so it must not be waited for or
    // killed again.
    if (reaped) return true;
    reaped = waitpid(pid, &status, WNOHANG) == pid;
    return reaped;
}

bool ChildProcess::WaitUntilEnded(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!Reaped() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Catches a child that ended during the last sleep.
    return Reaped();
}

std::vector<std::string> EnvironmentWithDisplay(const std::string& display) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        // The equals sign in the comparison keeps variables whose names merely begin with DISPLAY.
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) environment.emplace_back(*e);
    }
    environment.push_back("DISPLAY=" + display);
    return environment;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace test_support
