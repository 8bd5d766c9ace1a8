/*
 * Runs the application singleton against the platform's test hooks (fake clock, captured message
 * boxes, forced failures) and checks its window, frame loop, message handling and start-up errors.
 * Scenes come from a factory that records their calls in a shared log and runs a per-test script
 * on update, so a test steers the loop from inside by setting the quit flag, posting messages or
 * advancing the clock. The singletons outlive a test, so the fixture has to put flags, script,
 * frame number and factory back each time.
 */
#include "framework/application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "framework/audio_manager.h"
#include "framework/direct3d.h"
#include "framework/scene_manager.h"
#include "framework/shader_manager.h"
#include "platform/audio/testing.h"
#include "platform/gpu/testing.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/device_failures.h"
#include "tests/support/image_files.h"
#include "tests/support/recording_scene.h"
#include "tests/support/watchdog.h"

namespace {

using namespace platform;
namespace pt = platform::testing;

SceneLog g_log;
std::function<void(int frame)> g_script;
int g_frame = 0;

std::unique_ptr<BaseScene> ScriptedFactory(SceneId id) {
    auto scene = std::make_unique<RecordingScene>(g_log, "scene" + std::to_string(id));
    scene->onUpdate = [] {
        // The script sees the number before it is raised, so the first update after SetUp is frame
        // 0. The count belongs to the run, not to a scene.
        if (g_script) g_script(g_frame);
        ++g_frame;
    };
    return scene;
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        pt::ResetAll();
        pt::CaptureMessageBoxes(true);
        app = Application::GetInstance();
        app->quitRequested = false;
        g_log.Clear();
        g_script = nullptr;
        g_frame = 0;
        SceneManager::GetInstance()->SetSceneFactory(&ScriptedFactory);
    }
    void TearDown() override {
        app->Release();
        // Comes after Release, since a class cannot be unregistered while its window exists. Left
        // registered, it would get in the way of the next registration under the same name.
        UnregisterClass(u"Window");
        SceneManager::GetInstance()->Release();
        SceneManager::GetInstance()->SetSceneFactory(&SceneManager::CreateScene);
        pt::ResetAll();
    }

    Application* app = nullptr;
};

TEST_F(ApplicationTest, WindowHasItsCaptionAndClientSize) {
    ASSERT_TRUE(app->Init(1280, 720));
    EXPECT_EQ(GetWindowText(app->window), u"QUORVANT ver_2.04");
    Rect client;
    ASSERT_TRUE(GetClientRect(app->window, &client));
    EXPECT_EQ(client.right - client.left, 1280);
    EXPECT_EQ(client.bottom - client.top, 720);
    EXPECT_EQ(GetProp(app->window, u"GameWindowInstance"), app);
    EXPECT_TRUE(pt::MessageBoxes().empty());
}

TEST_F(ApplicationTest, FrameLimiterSleepsTheRestOfSixteenMilliseconds) {
    struct Case {
        std::uint32_t clockStart;
        std::uint32_t work;
        // Sleep lengths in milliseconds, one for each frame with time left: 5 ms of work leaves 16
        // - 5 = 11, while 16 or 40 leave nothing and no sleep is made. For the wrap, 0xFFFFFFFE +
        // 5 becomes 3, and 3 - 0xFFFFFFFE in 32 bits is 5 again, so the result is 11 as well.
        std::vector<std::uint32_t> sleeps;
    };
    const Case cases[] = {
        {1000, 5, {11, 11, 11}},
        {1000, 16, {}},
        {1000, 40, {}},
        // The clock wraps between the frame start and the limiter.
        {0xFFFFFFFEu, 5, {11, 11, 11}},
    };
    for (const Case& c : cases) {
        // The test framework has already run SetUp once, and its own TearDown follows the last
        // case, so both must bear being run twice in a row. The repeat sets the frame number back
        // to 0, without which frame 2 would not come again and the loop would not end.
        SetUp();
        pt::UseFakeClock(c.clockStart);
        g_script = [&](int frame) {
            pt::AdvanceFakeClock(c.work);
            if (frame == 2) app->quitRequested = true;
        };
        app->Run();
        EXPECT_EQ(pt::Sleeps(), c.sleeps) << "work " << c.work << " from " << c.clockStart;
        TearDown();
    }
}

TEST_F(ApplicationTest, QuitFlagStillFinishesTheFrameThenShutsDown) {
    pt::UseFakeClock(0);
    g_script = [&](int) { app->quitRequested = true; };
    app->Run();
    EXPECT_EQ(g_log.entries,
              (std::vector<std::string>{"scene1 constructed", "scene1 Init", "scene1 Update",
                                        "scene1 UpdateMatrix", "scene1 Draw2D", "scene1 DrawOverlay",
                                        "scene1 destroyed"}));
    // The script does not move the clock, so the limiter sees 0 ms of work and asks for the full
    // 16.
    EXPECT_EQ(pt::Sleeps(), (std::vector<std::uint32_t>{16}));
    EXPECT_EQ(app->window, nullptr);
}

TEST_F(ApplicationTest, CloseBoxEndsTheLoopRightAfterThePump) {
    pt::UseFakeClock(0);
    g_script = [&](int frame) {
        // The message is only queued here. Frame 0 draws and sleeps as usual, and the pump of the
        // next frame takes the close and leaves the loop before a second update.
        if (frame == 0) PostMessage(app->window, WM_CLOSE, 0, 0);
        if (frame > 5) app->quitRequested = true;  // only reached if the close was missed
    };
    app->Run();
    EXPECT_EQ(g_log.Count("scene1 Update"), 1);
    EXPECT_EQ(g_log.Count("scene1 Draw2D"), 1);
    EXPECT_EQ(g_log.entries.back(), "scene1 destroyed");
    EXPECT_EQ(app->window, nullptr);
    // The limiter of the closing frame does not run.
    EXPECT_EQ(pt::Sleeps(), (std::vector<std::uint32_t>{16}));
}

// A sound system that never answers: the first frame still comes once the
// audio engine gives up on the device, and both ways out still end the run.
TEST_F(ApplicationTest, AStuckSoundDeviceStillReachesTheFirstFrameAndEitherWayOutEndsTheRun) {
    enum class WayOut { CloseBox, QuitFlag };
    for (WayOut way : {WayOut::QuitFlag, WayOut::CloseBox}) {
        SCOPED_TRACE(way == WayOut::CloseBox ? "close box" : "quit flag");
        SetUp();
        platform::audio::testing::BlockDeviceOpen(true);
        pt::UseFakeClock(0);
        g_script = [&](int frame) {
            if (way == WayOut::CloseBox) PostMessage(app->window, WM_CLOSE, 0, 0);
            if (way == WayOut::QuitFlag || frame > 5) app->quitRequested = true;
        };
        {
            test_support::Watchdog watchdog(platform::audio::kDeviceOpenBound + std::chrono::seconds(10),
                                            "the run with a stuck sound device");
            app->Run();
        }
        EXPECT_EQ(g_log.Count("scene1 Init"), 1);
        EXPECT_EQ(g_log.Count("scene1 Draw2D"), 1);
        EXPECT_EQ(g_log.entries.back(), "scene1 destroyed");
        EXPECT_EQ(app->window, nullptr);
        EXPECT_TRUE(pt::MessageBoxes().empty());
        // The abandoned open goes on and ends here, not in the program's exit.
        platform::audio::testing::Reset();
        EXPECT_TRUE(platform::audio::testing::WaitForDeviceOpens(std::chrono::seconds(5)));
        TearDown();
    }
}

TEST_F(ApplicationTest, WheelDeltaLastsOneFrameAndTheLaterMessageWins) {
    ASSERT_TRUE(app->InitWindow(1280, 720, "QUORVANT ver_2.04", "Window"));
    PostMessage(app->window, WM_MOUSEWHEEL, MakeWParam(0, static_cast<unsigned>(WHEEL_DELTA)), 0);
    app->ProcessMessages();
    EXPECT_EQ(app->wheelDelta, 120);
    // A pump without a wheel message puts the delta back to 0, so one notch cannot count in two
    // frames.
    app->ProcessMessages();
    EXPECT_EQ(app->wheelDelta, 0);

    PostMessage(app->window, WM_MOUSEWHEEL, MakeWParam(0, 120), 0);
    // The delta travels in the high 16 bits: -240 goes in as 0xFF10 and must be read back as
    // signed, or it would come out as 65296. The result is -240 and not 120 - 240 = -120, since
    // messages of one pump replace each other.
    PostMessage(app->window, WM_MOUSEWHEEL, MakeWParam(0, static_cast<unsigned>(-2 * WHEEL_DELTA)), 0);
    app->ProcessMessages();
    EXPECT_EQ(app->wheelDelta, -240);
}

TEST_F(ApplicationTest, InputMessageFlagFollowsTheLastMessage) {
    ASSERT_TRUE(app->InitWindow(1280, 720, "QUORVANT ver_2.04", "Window"));
    // The expected values alternate, so from the second row on each message has to change the
    // flag, and one that left it alone would be noticed.
    const struct {
        UINT message;
        bool input;
    } cases[] = {
        {WM_KEYDOWN, true}, {WM_MOUSEMOVE, false}, {WM_CHAR, true}, {WM_KEYUP, false},
        {WM_LBUTTONDOWN, true}, {WM_LBUTTONUP, false}, {WM_RBUTTONDOWN, true}, {WM_MOUSEWHEEL, false},
    };
    for (const auto& c : cases) {
        SendMessage(app->window, c.message, 0, 0);
        EXPECT_EQ(app->inputMessageFlag, c.input) << std::hex << c.message;
    }
}

TEST_F(ApplicationTest, MessagesBeforeCreateLeaveTheFlagAlone) {
    // The flag starts opposite to what each message would set: a handled mouse move would clear
    // it, a handled key press would raise it.
    app->inputMessageFlag = true;
    ASSERT_TRUE(RegisterClass({&WindowProc, u"Window"}));
    // A window whose creation carries no application: every message is
    // handled as during creation, before the instance is known.
    HWND bare = CreateWindow(u"Window", u"bare", 0, 0, 64, 64, nullptr);
    ASSERT_NE(bare, nullptr);
    SendMessage(bare, WM_MOUSEMOVE, 0, 0);
    EXPECT_TRUE(app->inputMessageFlag);
    app->inputMessageFlag = false;
    SendMessage(bare, WM_KEYDOWN, 0, 0);
    EXPECT_FALSE(app->inputMessageFlag);
    DestroyWindow(bare);
}

TEST_F(ApplicationTest, WindowFailureShowsItsBoxAndStartsNothing) {
    pt::FailWindowCreation(true);
    app->Run();
    ASSERT_EQ(pt::MessageBoxes().size(), 1u);
    const auto& box = pt::MessageBoxes()[0];
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.text, "ウィンドウ作成に失敗");
    EXPECT_EQ(box.caption, "エラー");
    EXPECT_EQ(box.type, MB_OK);
    EXPECT_TRUE(g_log.entries.empty());
    EXPECT_EQ(WinMain(), 0);
}

// A failed start-up shows its box over the window, which stays up until the
// program ends, and goes no further: no audio, no save files read or
// written, no scene.
class ApplicationStartFailureTest : public ApplicationTest {
protected:
    void SetUp() override {
        ApplicationTest::SetUp();
        std::filesystem::create_directories(folder.Path() / "Data/SaveData");
        previous = std::filesystem::current_path();
        // From here on the relative path Data/SaveData means the empty folder just made, so a
        // start that wrote a save file would show there.
        std::filesystem::current_path(folder.Path());
    }
    void TearDown() override {
        EndRun();
        std::filesystem::current_path(previous);
    }
    // What the program's exit would release, and the failures undone.
    void EndRun() {
        // Runs after each case of the device test and again from TearDown, so each step has to
        // accept that nothing is left to release.
        gpu::testing::ClearFailures();
        platform::audio::testing::Reset();
        GqAudioManager::GetInstance()->Release();
        GqShaderManager::GetInstance()->Release();
        GqDirect3D::GetInstance()->Release();
        ApplicationTest::TearDown();
    }
    void ExpectNothingStarted() {
        EXPECT_NE(app->window, nullptr) << "left to the program's exit";
        // The engine is null both when the audio start was not reached and when it failed, so the
        // same check serves device and audio failures.
        EXPECT_EQ(GqAudioManager::GetInstance()->GetEngine(), nullptr);
        EXPECT_TRUE(std::filesystem::is_empty("Data/SaveData"));
        EXPECT_TRUE(g_log.entries.empty());
    }

    TempFolder folder;
    std::filesystem::path previous;
};

TEST_F(ApplicationStartFailureTest, ADeviceFailureNamesItsStepOverTheWindow) {
    for (const DeviceFailure& c : kDeviceFailures) {
        SCOPED_TRACE(c.text);
        // This is the base SetUp, not this class's own: the latter would store the temporary
        // folder as the previous one, and TearDown would then not return to the real one.
        ApplicationTest::SetUp();
        gpu::testing::FailNext(c.point);
        EXPECT_EQ(WinMain(), 0);
        ASSERT_EQ(pt::MessageBoxes().size(), 1u);
        const auto& box = pt::MessageBoxes()[0];
        EXPECT_EQ(box.owner, app->window);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.caption, "Direct3D初期化失敗");
        EXPECT_EQ(box.type, MB_ICONERROR);
        ExpectNothingStarted();
        EndRun();
    }
}

TEST_F(ApplicationStartFailureTest, AnAudioFailureShowsAnEmptyTextOverTheWindow) {
    platform::audio::testing::FailEngineCreation(true);
    EXPECT_EQ(WinMain(), 0);
    ASSERT_EQ(pt::MessageBoxes().size(), 1u);
    const auto& box = pt::MessageBoxes()[0];
    EXPECT_EQ(box.owner, app->window);
    EXPECT_EQ(box.text, "");
    EXPECT_EQ(box.caption, "サウンド初期化失敗");
    EXPECT_EQ(box.type, MB_ICONERROR);
    ExpectNothingStarted();
}

}  // namespace
