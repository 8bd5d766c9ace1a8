#include "screens/devscenes/test_scene_pellow.h"

#include "framework/keyboard.h"
#include "platform/win_types.h"

void TestScenePellow::Init() {
    gunGUI.Init();
    player.Init();
    gameClearGUI.Init();
}

void TestScenePellow::Update() {
    gunGUI.UpdateNumbers();
    player.Update();
    gameClearGUI.Update();
    // Handed over after the player's first update, so the gun first reports
    // to the panel in the second frame.
    player.SetGunGUI(&gunGUI);
    if (GqKeyboard::GetInstance()->IsPressed(platform::VK_SPACE)) gameClearGUI.Start();
}

void TestScenePellow::UpdateMatrix() {
    player.UpdateMatrix();
    gunGUI.UpdateMatrix();
    gameClearGUI.UpdateMatrix();
}

void TestScenePellow::Draw2D() {
    gunGUI.Draw();
    player.Draw();
    gameClearGUI.Draw();
}

void TestScenePellow::DrawOverlay() { gunGUI.Update(); }
