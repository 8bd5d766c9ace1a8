/*
 * Passes the scene callbacks on to its members, after wiring the player to the HP gauge and the
 * turret to the player by pointer before any of them is initialised.
 */
#include "screens/devscenes/test_scene_orvel.h"

void TestSceneOrvel::Init() {
    player.SetHPBar(&hpBar);
    turret.SetPlayer(&player);
    hpBar.Init();
    player.Init();
    turret.Init();
    healItem.Init();
    numberDisplay.Init();
    shotGunItem.Init();
    gameOverGUI.Init();
}

void TestSceneOrvel::Update() {
    // The number display takes no part here; it is only initialised, given a matrix and drawn.
    hpBar.UpdateVisible();
    turret.Update();
    player.Update();
    healItem.Update();
    shotGunItem.Update();
    gameOverGUI.Update();
}

void TestSceneOrvel::UpdateMatrix() {
    hpBar.UpdateMatrix();
    turret.UpdateMatrix();
    player.UpdateMatrix();
    healItem.UpdateMatrix();
    numberDisplay.UpdateMatrix();
    shotGunItem.UpdateMatrix();
    gameOverGUI.UpdateMatrix();
}

void TestSceneOrvel::Draw2D() {
    hpBar.Draw();
    turret.Draw();
    player.Draw();
    healItem.Draw();
    numberDisplay.Draw();
    shotGunItem.Draw();
    gameOverGUI.Draw();
}

void TestSceneOrvel::ImGuiDebug() { player.ImGuiDebug(); }
