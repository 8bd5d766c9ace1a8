// The game started on a sound system whose device open never returns (a JACK
// server's lock left by a dead client, for one): it must still reach its
// title, play on silently, and end at once on SIGTERM.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/audio/audio.h"
#include "tests/support/child_process.h"
#include "tests/support/image_files.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

TEST(StuckSoundStart, TheGameReachesItsTitleAndEndsAtOnceOnSigterm) {
    const char* display = std::getenv("DISPLAY");
    ASSERT_NE(display, nullptr) << "runs under xvfb-run";
    TempFolder folder;
    const fs::path run = QUORVANT_RUN_DIR;
    fs::create_directories(folder.Path() / "Data/SaveData");
    fs::create_directory_symlink(run / "Data/Texture", folder.Path() / "Data/Texture");
    fs::create_directory_symlink(run / "Data/Sound", folder.Path() / "Data/Sound");

    test_support::ChildProcess game;
    const auto start = Clock::now();
    ASSERT_TRUE(game.Spawn({QUORVANT_STUCK_SOUND_GAME_EXE}, test_support::EnvironmentWithDisplay(display),
                           folder.Path(), folder.Path() / "game.log"));
    // A first start writes the default save files once its window, device and
    // sound are up, just before its first frame. A start that waits on the
    // sound device never gets there.
    const fs::path lastSaveFile = folder.Path() / "Data/SaveData/Custom.dat";
    const auto startLimit = start + platform::audio::kDeviceOpenBound + std::chrono::seconds(30);
    while (!fs::exists(lastSaveFile) && !game.Reaped() && Clock::now() < startLimit) {
        std::this_thread::sleep_for(milliseconds(20));
    }
    ASSERT_FALSE(game.Reaped()) << test_support::ReadText(folder.Path() / "game.log");
    ASSERT_TRUE(fs::exists(lastSaveFile)) << "the game did not get past its sound device";
    const auto started = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
    std::this_thread::sleep_for(milliseconds(500));
    ASSERT_FALSE(game.Reaped()) << test_support::ReadText(folder.Path() / "game.log");

    const auto signalled = Clock::now();
    kill(game.Pid(), SIGTERM);
    const bool ended = game.WaitUntilEnded(std::chrono::seconds(5));
    const auto ending = std::chrono::duration_cast<milliseconds>(Clock::now() - signalled);
    ASSERT_TRUE(ended) << "still running 5 s after SIGTERM";
    EXPECT_TRUE(WIFEXITED(game.Status()) && WEXITSTATUS(game.Status()) == 0)
        << "status " << game.Status() << "\n" << test_support::ReadText(folder.Path() / "game.log");
    std::printf("start-up %lld ms, end after SIGTERM %lld ms\n", static_cast<long long>(started.count()),
                static_cast<long long>(ending.count()));
}

}  // namespace
