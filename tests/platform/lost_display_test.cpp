// The game on an X server of its own that then goes away, as at a logout or a
// lost remote session: the process must end by itself, soon, and say so in
// its status, instead of spinning on the dead connection.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/image_files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

using test_support::EnvironmentWithDisplay;
using test_support::ReadText;
using Child = test_support::ChildProcess;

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
