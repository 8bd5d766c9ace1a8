// The game on an X server of its own that then goes away, as at a logout or a
// lost remote session: the process must end by itself, soon, and say so in
// its status, instead of spinning on the dead connection.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/image_files.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A child process, killed and reaped if the test leaves it running.
class Child {
public:
    Child() = default;
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;
    ~Child() {
        if (pid > 0 && !Reaped()) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
    }

    bool Spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment,
               const fs::path& folder, const fs::path& output) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        const int result = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        if (result != 0) pid = -1;
        return result == 0;
    }
    // True once the process has ended (its status is then Status()).
    bool Reaped() {
        if (reaped) return true;
        reaped = waitpid(pid, &status, WNOHANG) == pid;
        return reaped;
    }
    bool WaitUntilEnded(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (!Reaped() && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return Reaped();
    }
    int Status() const { return status; }
    pid_t Pid() const { return pid; }

private:
    pid_t pid = -1;
    int status = 0;
    bool reaped = false;
};

std::vector<std::string> EnvironmentWithDisplay(const std::string& display) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "DISPLAY=", 8) != 0) environment.emplace_back(*e);
    }
    environment.push_back("DISPLAY=" + display);
    return environment;
}

std::string ReadText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LostDisplay, TheGameEndsWithinFiveSecondsWhenItsXServerDies) {
    TempFolder folder;
    const fs::path run = QUORVANT_RUN_DIR;
    fs::create_directories(folder.Path() / "Data/SaveData");
    fs::create_directory_symlink(run / "Data/Texture", folder.Path() / "Data/Texture");
    fs::create_directory_symlink(run / "Data/Sound", folder.Path() / "Data/Sound");

    // A display of its own: Xvfb picks a free number and writes it to the pipe.
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    Child server;
    const bool serverStarted =
        server.Spawn({"Xvfb", "-displayfd", std::to_string(pipeEnds[1]), "-nolisten", "tcp", "-screen", "0",
                      "1280x800x24"},
                     EnvironmentWithDisplay(""), {}, folder.Path() / "xvfb.log");
    close(pipeEnds[1]);
    ASSERT_TRUE(serverStarted);
    std::string number;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
    close(pipeEnds[0]);
    ASSERT_FALSE(number.empty()) << ReadText(folder.Path() / "xvfb.log");

    Child game;
    ASSERT_TRUE(game.Spawn({QUORVANT_GAME_EXE}, EnvironmentWithDisplay(":" + number), folder.Path(),
                           folder.Path() / "game.log"));
    // A first start writes the default save files once its window, device and
    // sound are up; a moment later it is in its main loop.
    const fs::path lastSaveFile = folder.Path() / "Data/SaveData/Custom.dat";
    const auto startLimit = Clock::now() + std::chrono::seconds(60);
    while (!fs::exists(lastSaveFile) && !game.Reaped() && Clock::now() < startLimit) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_FALSE(game.Reaped()) << ReadText(folder.Path() / "game.log");
    ASSERT_TRUE(fs::exists(lastSaveFile)) << "the game did not start";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_FALSE(game.Reaped()) << ReadText(folder.Path() / "game.log");

    kill(server.Pid(), SIGTERM);
    ASSERT_TRUE(server.WaitUntilEnded(std::chrono::seconds(10)));
    const bool ended = game.WaitUntilEnded(std::chrono::seconds(5));
    EXPECT_TRUE(ended) << "still running 5 s after its display went away";
    if (ended) {
        EXPECT_TRUE(WIFEXITED(game.Status()) && WEXITSTATUS(game.Status()) != 0)
            << "status " << game.Status() << "\n" << ReadText(folder.Path() / "game.log");
    }
}

}  // namespace
