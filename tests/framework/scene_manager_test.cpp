/*
 * Drives the scene manager's singleton through start, scene changes, fades and shutdown, and
 * checks what the scenes were told and in what order. A factory hands out recording scenes that
 * write to one shared log, so a test can compare whole sequences; other factories supply scenes
 * that hold a collider or a large heap. Fades advance one step per Draw, so tests count frames to
 * reach a given alpha. The manager outlives each test, so the fixtures install their factory
 * before Start and put the usual one back after Release.
 */
#include "framework/scene_manager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "framework/collider.h"
#include "framework/collision_manager.h"
#include "tests/support/gpu_test.h"
#include "tests/support/recording_scene.h"
#include "tests/support/resident_memory.h"

namespace {

SceneLog g_log;
// What the next frame's Update of a recording scene runs.
std::function<void()> g_nextUpdateScript;

// Names the scene after its id, so id 3 logs as "scene3 Init". The callback looks the script up
// when it runs, which lets a test set the script after the scene has been built.
std::unique_ptr<BaseScene> RecordingFactory(SceneId id) {
    auto scene = std::make_unique<RecordingScene>(g_log, "scene" + std::to_string(id));
    scene->onUpdate = [] {
        if (g_nextUpdateScript) g_nextUpdateScript();
    };
    return scene;
}

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        manager = SceneManager::GetInstance();
        manager->SetSceneFactory(&RecordingFactory);
        manager->Start();
        // Cleared only after Start, so the title scene's own construction and Init are not in the
        // log a test begins with.
        g_log.Clear();
        g_nextUpdateScript = nullptr;
    }
    void TearDown() override {
        manager->Release();
        manager->SetSceneFactory(&SceneManager::CreateScene);
    }

    // One frame as the main loop runs it: the scene's update, then drawing.
    void Frame() {
        // A scene change made in Update already holds for the two calls after it, and a fade
        // started there takes its first step in this frame's Draw. The fade state Update reads is
        // the one the previous Draw left.
        manager->Update();
        manager->UpdateMatrix();
        manager->Draw();
    }

    SceneManager* manager = nullptr;
};

TEST_F(SceneManagerTest, StartOpensTheTitleSceneAndClearsEndlessMode) {
    manager->Release();
    manager->endlessMode = true;
    manager->Start();
    EXPECT_EQ(manager->GetSceneId(), kSceneTitle);
    EXPECT_FALSE(manager->endlessMode);
    EXPECT_EQ(manager->GetFadeState(), kFadeNone);
    EXPECT_EQ(g_log.entries, (std::vector<std::string>{"scene1 destroyed", "scene1 constructed", "scene1 Init"}));
}

TEST_F(SceneManagerTest, IgnoresTheCurrentIdAndIdsOutsideOneToSeven) {
    // The current id, the two ids just outside the range, and a negative one; the empty log
    // afterwards shows that the current scene is not even restarted.
    for (SceneId id : {kSceneTitle, 0, 8, -1}) {
        manager->ChangeScene(id);
        EXPECT_EQ(manager->GetSceneId(), kSceneTitle) << id;
    }
    EXPECT_TRUE(g_log.entries.empty());
}

TEST_F(SceneManagerTest, ChangeReleasesAndDestroysTheOldSceneBeforeTheNewInit) {
    manager->ChangeScene(kSceneGame);
    EXPECT_EQ(manager->GetSceneId(), kSceneGame);
    EXPECT_EQ(g_log.entries, (std::vector<std::string>{"scene1 Release", "scene1 destroyed",
                                                       "scene3 constructed", "scene3 Init"}));
}

// A scene with a collider of its own, as every game object registers one.
class ColliderScene : public BaseScene {
public:
    // Static because the test reads it after the scene that wrote it is gone. Starting at 99 keeps
    // a Release that never ran from passing for an empty list.
    static inline std::size_t listedAtRelease = 99;

    void Init() override {
        collider.SetPositionPtr(position);
        collider.SetLayer(0x4);
        CCollisionManager::GetInstance()->Register(&collider);
    }
    // Leaves its own collider registered, so a count of 0 here means the list was emptied before
    // this call.
    void Release() override { listedAtRelease = CCollisionManager::GetInstance()->GetColliders().size(); }

private:
    float position[2] = {0.0f, 0.0f};
    CCollider collider;
};

TEST_F(SceneManagerTest, CollidersAreGoneBeforeTheOldSceneReleases) {
    manager->SetSceneFactory([](SceneId) -> std::unique_ptr<BaseScene> { return std::make_unique<ColliderScene>(); });
    manager->Release();
    manager->Start();
    ASSERT_EQ(CCollisionManager::GetInstance()->GetColliders().size(), 1u);
    manager->ChangeScene(kSceneGame);
    EXPECT_EQ(ColliderScene::listedAtRelease, 0u);
    // Only the new scene's collider is listed, never a dangling one of the old.
    EXPECT_EQ(CCollisionManager::GetInstance()->GetColliders().size(), 1u);
    manager->Release();
    // Emptied so that no pointer into the destroyed scene is left for later tests.
    CCollisionManager::GetInstance()->Clear();
}

// A scene that fills the heap as a run does, with many small blocks, a few of
// which outlive it (as what a run leaves to the next scene does): the blocks
// freed between them then give no page back by being freed alone.
class HeapScene : public BaseScene {
public:
    // 16384 blocks of 4096 bytes come to 65536 kB; keeping one block in 64 leaves 256 survivors,
    // or 1024 kB.
    static constexpr std::size_t kBlocks = 16384;
    static constexpr std::size_t kBlockBytes = 4096;
    static constexpr std::size_t kSurvivorEvery = 64;
    static inline std::vector<std::unique_ptr<char[]>> survivors;

    void Init() override {
        blocks.reserve(kBlocks);
        for (std::size_t i = 0; i < kBlocks; ++i) {
            blocks.push_back(std::make_unique<char[]>(kBlockBytes));
            std::memset(blocks.back().get(), 1, kBlockBytes);
        }
    }
    // Moves out blocks 0, 64, 128 and so on; the rest are freed when the member vector is
    // destroyed after this body. Init must have run, as the loop indexes up to kBlocks.
    ~HeapScene() override {
        survivors.reserve(kBlocks / kSurvivorEvery);
        for (std::size_t i = 0; i < kBlocks; i += kSurvivorEvery) survivors.push_back(std::move(blocks[i]));
    }

private:
    std::vector<std::unique_ptr<char[]>> blocks;
};

TEST_F(SceneManagerTest, TheMemoryTheOldSceneFreedLeavesTheProcess) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed blocks in quarantine";
#else
    manager->SetSceneFactory([](SceneId id) -> std::unique_ptr<BaseScene> {
        if (id == kSceneTitle) return std::make_unique<HeapScene>();
        return std::make_unique<BaseScene>();
    });
    manager->Release();
    manager->Start();
    const long withTheScene = test_support::ResidentKilobytes();
    manager->ChangeScene(kSceneGame);
    const long afterIt = test_support::ResidentKilobytes();
    constexpr long kSceneKilobytes = HeapScene::kBlocks * HeapScene::kBlockBytes / 1024;
    // Half of 65536 kB is 32768 kB, so the process must shrink by more than that; the 1024 kB the
    // survivors keep fit easily into the margin.
    EXPECT_LT(afterIt, withTheScene - kSceneKilobytes / 2)
        << "resident " << withTheScene << " kB with the scene, " << afterIt << " kB after it";
    manager->Release();
    HeapScene::survivors.clear();
#endif
}

TEST_F(SceneManagerTest, SceneMayRequestAChangeFromItsOwnUpdate) {
    g_nextUpdateScript = [this] {
        g_nextUpdateScript = nullptr;
        manager->ChangeScene(kSceneGame);
    };
    Frame();
    // The rest of the frame already runs with the new scene.
    EXPECT_EQ(g_log.entries,
              (std::vector<std::string>{"scene1 Update", "scene1 Release", "scene1 destroyed",
                                        "scene3 constructed", "scene3 Init", "scene3 UpdateMatrix",
                                        "scene3 Draw2D", "scene3 DrawOverlay"}));
}

TEST_F(SceneManagerTest, ShutdownDestroysTheSceneWithoutItsRelease) {
    manager->Release();
    EXPECT_EQ(g_log.entries, (std::vector<std::string>{"scene1 destroyed"}));
    EXPECT_EQ(manager->GetScene(), nullptr);
}

TEST_F(SceneManagerTest, FadeOutReachesBlackAndAPollingUpdateSeesItThirtyOneFramesLater) {
    int frame = 0;
    int firstBlackUpdate = -1;
    std::vector<float> alphas;
    g_nextUpdateScript = [&] {
        if (frame == 0) manager->StartFadeOut();
        if (firstBlackUpdate < 0 && manager->GetFadeState() == kFadeBlack) firstBlackUpdate = frame;
    };
    for (frame = 0; frame < 40; ++frame) {
        Frame();
        alphas.push_back(manager->GetFadeColor().w);
    }
    // Frame 0's Draw makes step 1, so frame 29 draws alpha 30/30. The state turns to black in the
    // Draw of frame 30, and the Update of frame 31 is the first to see it.
    EXPECT_EQ(firstBlackUpdate, 31);
    EXPECT_FLOAT_EQ(alphas[0], 1.0f / 30.0f);
    EXPECT_FLOAT_EQ(alphas[28], 29.0f / 30.0f);
    EXPECT_FLOAT_EQ(alphas[29], 1.0f);
    EXPECT_FLOAT_EQ(alphas[30], 1.0f);
    EXPECT_FLOAT_EQ(alphas[39], 1.0f);
    EXPECT_EQ(manager->GetFadeState(), kFadeBlack);
    const Float4& colour = manager->GetFadeColor();
    EXPECT_EQ(colour.x + colour.y + colour.z, 0.0f);
}

// The fade-in counts down from full black even though nothing was dark: the first draw gives 29/30
// and the thirtieth 0. The state is still kFadeIn then and becomes kFadeNone one draw later.
TEST_F(SceneManagerTest, FadeInFromNoneDarkensAtOnceThenClears) {
    manager->StartFadeIn();
    std::vector<float> alphas;
    std::vector<FadeState> states;
    for (int i = 0; i < 31; ++i) {
        Frame();
        alphas.push_back(manager->GetFadeColor().w);
        states.push_back(manager->GetFadeState());
    }
    EXPECT_FLOAT_EQ(alphas[0], 29.0f / 30.0f);
    EXPECT_FLOAT_EQ(alphas[29], 0.0f);
    EXPECT_EQ(states[29], kFadeIn);
    EXPECT_EQ(states[30], kFadeNone);
    EXPECT_FLOAT_EQ(alphas[30], 0.0f);
}

// Ten frames of fade-in leave alpha at 20/30, but the fade-out does not go on from there: its
// first draw gives 1/30, and its thirtieth 1 with the state still kFadeOut.
TEST_F(SceneManagerTest, FadeOutDuringFadeInRestartsFromTheFirstStep) {
    manager->StartFadeIn();
    for (int i = 0; i < 10; ++i) Frame();
    manager->StartFadeOut();
    Frame();
    EXPECT_FLOAT_EQ(manager->GetFadeColor().w, 1.0f / 30.0f);
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_FLOAT_EQ(manager->GetFadeColor().w, 1.0f);
    EXPECT_EQ(manager->GetFadeState(), kFadeOut);
}

TEST_F(SceneManagerTest, FadeSurvivesASceneChange) {
    manager->StartFadeOut();
    manager->ChangeScene(kSceneGame);
    EXPECT_EQ(manager->GetFadeState(), kFadeOut);
}

TEST_F(SceneManagerTest, CameraIsKept) {
    manager->SetCameraPos(4000.0f, -2500.0f);
    EXPECT_EQ(manager->GetCameraPos().x, 4000.0f);
    EXPECT_EQ(manager->GetCameraPos().y, -2500.0f);
}

// On the device: the fade covers the whole view wherever the camera stands.
class SceneManagerFadePixels : public GpuTest {
protected:
    void SetUp() override {
        GpuTest::SetUp();
        manager->SetSceneFactory(&RecordingFactory);
        manager->Start();
    }
    // Fade and camera belong to the shared manager and would carry over into the next test. Thirty
    // draws clear the overlay and the thirty-first ends the fade, all while the base fixture is
    // still set up.
    void TearDown() override {
        manager->StartFadeIn();
        for (int i = 0; i < 31; ++i) manager->Draw();
        manager->SetCameraPos(0.0f, 0.0f);
        manager->Release();
        manager->SetSceneFactory(&SceneManager::CreateScene);
        GpuTest::TearDown();
    }

    SceneManager* manager = SceneManager::GetInstance();
};

TEST_F(SceneManagerFadePixels, WithTheCameraFarFromTheOriginTheFadeStillCoversTheView) {
    manager->SetCameraPos(5000.0f, -3000.0f);  // as the player leaves it deep in a floor
    manager->StartFadeOut();
    struct Step {
        int draws;  // from the start of the fade-out
        int shade;  // of a white screen under the overlay
    };
    // The fifteenth draw has alpha 15/30, which leaves 255 * 0.5, about 128, of white; the
    // thirtieth has alpha 1 and leaves 0.
    const Step steps[] = {{15, 128}, {30, 0}};
    int drawn = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.draws);
        // Stops one draw short of the step, so that after the clear to white a single overlay lies
        // on the screen and earlier ones do not add up.
        for (; drawn < step.draws - 1; ++drawn) manager->Draw();
        ResetFrame(1, 1, 1);
        manager->Draw();
        ++drawn;
        const Rgba expected{step.shade, step.shade, step.shade, 255};
        for (const auto& [x, y] : {std::pair{-640, 359}, {639, 359}, {-640, -360}, {639, -360}, {0, 0}}) {
            EXPECT_TRUE(Near(ViewPixel(x, y), expected, 2)) << x << "," << y;
        }
    }
}

}  // namespace
