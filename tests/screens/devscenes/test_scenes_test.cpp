// The tutorial scene and the developers' test scenes, each constructed by the
// scene manager from its id and run through whole frames; and the one thing
// each of them is there to show.
#include <gtest/gtest.h>

#include <filesystem>

#include "framework/collision_manager.h"
#include "framework/draw_log.h"
#include "framework/scene_manager.h"
#include "platform/win_types.h"
#include "screens/devscenes/test_scene_bramwen.h"
#include "screens/devscenes/test_scene_orvel.h"
#include "screens/devscenes/test_scene_pellow.h"
#include "screens/devscenes/test_scene_tesk.h"
#include "screens/devscenes/tutorial_scene.h"
#include "tests/support/menu_frames.h"

namespace {

using namespace menu_test;

class TestScenesTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        std::filesystem::create_directories("Data/SaveData");
        manager->SetSceneFactory(&SceneManager::CreateScene);
        manager->Start();
    }
    void TearDown() override {
        manager->ReleaseScene();
        manager->Release();
        MenuFixture::TearDown();
    }

    // One pass of the main loop, from the input to the drawing.
    void Frame() {
        Poll();
        manager->Update();
        CCollisionManager::GetInstance()->ClearHits();
        CCollisionManager::GetInstance()->Update(SceneManager::GetInstance()->GetCameraPos());
        manager->UpdateMatrix();
        manager->Draw();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    // Raw key queries see a key pressed in the frame it goes down and
    // released in the frame it comes up.
    void Tap(int key) {
        pt::SetKeyDown(key, true);
        Frame();
        pt::SetKeyDown(key, false);
        Frame();
    }
    template <typename Scene>
    Scene& Current() const {
        return *static_cast<Scene*>(manager->GetScene());
    }

    SceneManager* manager = SceneManager::GetInstance();
};

TEST_F(TestScenesTest, EachSceneIsBuiltFromItsIdAndRunsWholeFrames) {
    for (SceneId id : {kSceneTutorial, kSceneTestBramwen, kSceneTestTesk, kSceneTestOrvel, kSceneTestPellow}) {
        SCOPED_TRACE(id);
        manager->ChangeScene(id);
        ASSERT_EQ(manager->GetSceneId(), id);
        ASSERT_NE(manager->GetScene(), nullptr);
        Frames(5);
        // None of them leaves by itself or ends the program.
        EXPECT_EQ(manager->GetSceneId(), id);
        EXPECT_FALSE(Application::GetInstance()->quitRequested);
    }
}

TEST_F(TestScenesTest, TheTutorialDrawsOnlyTheFade) {
    manager->ChangeScene(kSceneTutorial);
    DrawLogScope log;
    Frame();
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].kind, DrawKind::Rect);
    EXPECT_EQ(log.Records()[0].width, 1280);
}

TEST_F(TestScenesTest, TheFloorBannerCountsDownBelowTheFirstFloorAndSweeps) {
    manager->ChangeScene(kSceneTestTesk);
    Frame();
    Tap(platform::VK_DOWN);
    EXPECT_EQ(Current<TestSceneTesk>().GetFloorNumber(), -1);
    EXPECT_TRUE(Current<TestSceneTesk>().GetFloorBanner().IsActive());
    Tap(platform::VK_UP);
    Tap(platform::VK_UP);
    EXPECT_EQ(Current<TestSceneTesk>().GetFloorNumber(), 1);
    Frames(3);
}

// N darkens the screen over 30 frames; the floor then does what it does at
// any black screen, builds the next floor and brightens again. M brightens a
// clear screen from black.
TEST_F(TestScenesTest, NDarkensTheBramwenSceneIntoTheNextFloorAndMBrightensIt) {
    manager->ChangeScene(kSceneTestBramwen);
    Frame();
    const int floor = Current<TestSceneBramwen>().GetMap().GetFloor();
    Tap('N');
    Frames(27);
    EXPECT_EQ(manager->GetFadeState(), kFadeOut);
    EXPECT_EQ(Current<TestSceneBramwen>().GetMap().GetFloor(), floor);
    Frames(40);
    EXPECT_EQ(manager->GetFadeState(), kFadeNone);
    EXPECT_EQ(Current<TestSceneBramwen>().GetMap().GetFloor(), floor + 1);

    Tap('M');
    EXPECT_EQ(manager->GetFadeState(), kFadeIn);
    Frames(31);
    EXPECT_EQ(manager->GetFadeState(), kFadeNone);
}

TEST_F(TestScenesTest, TheBramwenBombStaysWhereItWasLaunched) {
    manager->ChangeScene(kSceneTestBramwen);
    const TestSceneBramwen& scene = Current<TestSceneBramwen>();
    EXPECT_TRUE(scene.GetBomb().IsActive());
    EXPECT_EQ(scene.GetLauncher(1).GetPosition().x, 312.0f);
    EXPECT_EQ(scene.GetLauncher(1).GetPosition().y, -416.0f);
    const int age = scene.GetBomb().GetAge();
    Frames(10);
    EXPECT_EQ(scene.GetBomb().GetAge(), age);
}

TEST_F(TestScenesTest, TheOrvelHpGaugeShowsThePlayersHp) {
    manager->ChangeScene(kSceneTestOrvel);
    Frames(2);
    const TestSceneOrvel& scene = Current<TestSceneOrvel>();
    EXPECT_EQ(scene.GetHPBar().GetMax(), scene.GetPlayer().GetMaxHP());
    EXPECT_EQ(scene.GetHPBar().GetHP(), scene.GetPlayer().GetHP());
    EXPECT_TRUE(scene.GetHPBar().IsVisible());
}

TEST_F(TestScenesTest, SpaceStartsTheGameClearScreenWhosePictureFadesInLater) {
    manager->ChangeScene(kSceneTestPellow);
    Frame();
    const GameClearGUI& clear = Current<TestScenePellow>().GetGameClearGUI();
    EXPECT_FALSE(clear.IsStarted());
    Tap(platform::VK_SPACE);
    EXPECT_TRUE(clear.IsStarted());
    Frames(170);
    EXPECT_EQ(clear.GetAlpha(), 0.0f);
    Frames(20);
    EXPECT_GT(clear.GetAlpha(), 0.0f);
}

}  // namespace
