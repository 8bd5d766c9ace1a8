// The main loop drives the pad, the key bindings, the keyboard and the
// collision pass in its frame order.
#include <gtest/gtest.h>

#include <memory>

#include "framework/application.h"
#include "framework/collision_manager.h"
#include "framework/key_config.h"
#include "framework/keyboard.h"
#include "framework/scene_manager.h"
#include "platform/testing.h"

namespace {

namespace pt = platform::testing;

// A wall and a body standing in it; each Update notes what the frame shows.
class ProbeScene : public BaseScene {
public:
    void Init() override {
        wall.SetLayer(kLayerWall);
        wall.SetSize(26, 26);
        wall.SetPositionPtr(wallAt);
        body.SetLayer(kLayerPlayer);
        body.SetShape(kShapeCircle);
        body.SetSize(25, 25);
        body.SetPositionPtr(bodyAt);
        CCollisionManager::GetInstance()->Register(&wall);
        CCollisionManager::GetInstance()->Register(&body);
    }
    void Update() override {
        ++frame;
        keyW = GqKeyboard::GetInstance()->IsPressed('W');
        up = KeyConfig::GetInstance()->IsPressed(kActionUp);
        touchedWall = body.Hit(kLayerWall);
    }

    float wallAt[2] = {0, 0};
    float bodyAt[2] = {10, 30};
    CCollider wall;
    CCollider body;
    int frame = 0;
    bool keyW = false;
    bool up = false;
    bool touchedWall = false;
};

ProbeScene* g_probe = nullptr;

std::unique_ptr<BaseScene> MakeProbe(SceneId) {
    auto scene = std::make_unique<ProbeScene>();
    g_probe = scene.get();
    return scene;
}

TEST(MainLoop, ReadsInputAndRunsTheCollisionPassEachFrame) {
    pt::ResetAll();
    pt::UseFakeClock(1000);
    pt::UseScriptedInput(true);
    pt::UseScriptedPad(true);
    pt::SetCursorClientPos(640, 360);
    Application* app = Application::GetInstance();
    if (!app->Init(1280, 720)) GTEST_SKIP() << "no display";
    SceneManager::GetInstance()->SetSceneFactory(&MakeProbe);
    SceneManager::GetInstance()->Start();
    ASSERT_NE(g_probe, nullptr);

    pt::SetKeyDown('W', true);
    ASSERT_TRUE(app->RunFrame());
    EXPECT_TRUE(g_probe->keyW);  // the raw key this frame
    EXPECT_FALSE(g_probe->up);   // the action one frame later
    EXPECT_FALSE(g_probe->touchedWall);
    EXPECT_EQ(g_probe->bodyAt[1], 51.0f);  // pushed out within the pass

    ASSERT_TRUE(app->RunFrame());
    EXPECT_TRUE(g_probe->up);
    EXPECT_TRUE(g_probe->touchedWall);  // the hits of the previous pass
    EXPECT_EQ(CCollisionManager::GetInstance()->GetPairsTested(), 1);

    SceneManager::GetInstance()->Release();
    CCollisionManager::GetInstance()->Clear();
    GqKeyboard::GetInstance()->Clear();
    app->Release();
    pt::ResetAll();
}

}  // namespace
