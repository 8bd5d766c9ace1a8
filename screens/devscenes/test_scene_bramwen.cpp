/*
 * Wires a player, a map, three launchers and the HUD panels together and drives them through the
 * scene callbacks. Init links them by pointer before the floor is set up, Update advances them,
 * UpdateMatrix prepares their matrices and Draw2D draws them. The HUD positions are shared state:
 * the sliders in ImGuiDebug write them and PlaceHud copies them into the panels on the next
 * Update. The radar is the exception, since Update then moves it to the aim point.
 */
#include "screens/devscenes/test_scene_bramwen.h"

#include <imgui.h>

#include "framework/application.h"
#include "framework/collision_manager.h"
#include "framework/helpers.h"
#include "framework/joystick.h"
#include "framework/key_config.h"
#include "framework/keyboard.h"
#include "framework/scene_manager.h"
#include "gameplay/floor/grid_pos.h"
#include "gameplay/tension/tension_manager.h"

namespace {

constexpr Float2 kLauncherPositions[TestSceneBramwen::kLauncherCount] = {
    {156.0f, -156.0f},
    {312.0f, -416.0f},
    {208.0f, -520.0f},
};
constexpr int kLauncherRoomCells = 20;

}  // namespace

void TestSceneBramwen::Init() {
    player.SetHPBar(&hpBar);
    player.SetGunGUI(&gunGUI);
    player.Init();
    map.SetPlayer(&player);
    map.Init();
    gunGUI.Init();
    hpBar.Init();
    radar.Init();
    // The radar gets addresses, not copies, so these objects must stay alive and in place for as
    // long as it reads them; Release lets go of the radar before clearing the map.
    radar.SetEnemyMarkers(&map.GetEnemyMarkers());
    radar.SetMapChips(&map.GetMapChips());
    radar.SetItems(&map.GetItems());
    radar.SetDoors(&map.GetDoors());
    radar.SetGate(&map.GetGate());
    PlaceHud();
    map.NextFloor(-1);

    const Float2 roomOrigin = GridPos(0, 0).ToWorld();
    for (CBombLaunchEnemy& launcher : launchers) {
        launcher.Init();
        launcher.SetRoomOrigin(roomOrigin.x, roomOrigin.y);
        launcher.SetRoomWidth(kLauncherRoomCells);
        launcher.SetRoomHeight(kLauncherRoomCells);
        launcher.SetPlayer(&player);
    }
    for (int i = 0; i < kLauncherCount; ++i) launchers[i].SetPosition(kLauncherPositions[i].x, kLauncherPositions[i].y);

    DebugPrintf(L"【デバッグウィンドウテスト】円周率%.2f", 3.14);

    bomb.Init();
    // Read once, after the floor is set up, so the bomb starts where the player stands and does
    // not follow later moves.
    const Float2 at = player.GetPosition();
    bomb.Launch(at.x, at.y, 0.0f);
}

void TestSceneBramwen::PlaceHud() {
    gunGUI.SetPos(gunPosition.x, gunPosition.y);
    hpBar.SetPos(hpBarPosition.x, hpBarPosition.y);
    radar.SetPos(radarPosition.x, radarPosition.y);
}

void TestSceneBramwen::Release() {
    radar.Release();
    map.ClearAll();
    player.Release();
    weapon.Release();
}

void TestSceneBramwen::Update() {
    // Every frame, so the tension stays at nothing.
    CTensionManager::GetInstance()->Init();

    PlaceHud();
    const Float2 aim = KeyConfig::GetInstance()->GetAimPoint();
    // Has to come after PlaceHud, which sets the radar too; in the other order the radar would sit
    // at radarPosition instead of the aim point.
    radar.SetPos(aim.x, aim.y);

    const GqKeyboard* keyboard = GqKeyboard::GetInstance();
    if (keyboard->IsPressed('N')) SceneManager::GetInstance()->StartFadeOut();
    if (keyboard->IsPressed('M')) SceneManager::GetInstance()->StartFadeIn();

    map.Update();
    for (CBombLaunchEnemy& launcher : launchers) launcher.Update();
    player.Update();
    gunGUI.UpdateNumbers();
    hpBar.UpdateVisible();
    radar.UpdateBlink();
    // The scene's own gun and bomb get no update: the bomb stays put.
}

void TestSceneBramwen::UpdateMatrix() {
    map.UpdateMatrix();
    for (CBombLaunchEnemy& launcher : launchers) launcher.UpdateMatrix();
    player.UpdateMatrix();  // moves the camera to the player
    gunGUI.UpdateMatrix();
    hpBar.UpdateMatrix();
    const Float2 at = player.GetPosition();
    radar.SetPlayerPos(at.x, at.y);
    radar.SetPlayerAngle(player.GetAimAngle());
    radar.UpdateMatrix();
    bomb.UpdateMatrix();
}

// Straight onto the screen; the radar is not rendered into its target first,
// so it shows whatever the target holds.
void TestSceneBramwen::Draw2D() {
    map.Draw();
    for (CBombLaunchEnemy& launcher : launchers) launcher.Draw();
    player.Draw();
    gunGUI.Draw();
    hpBar.Draw();
    radar.Draw();
    bomb.Draw();
}

void TestSceneBramwen::DrawOverlay() {
    // The gun panel's Update runs here in the overlay pass, while the scene's Update calls only
    // its UpdateNumbers.
    gunGUI.Update();
    PollUnusedInput();
}

void TestSceneBramwen::PollUnusedInput() {
    const GqKeyboard* keyboard = GqKeyboard::GetInstance();
    const KeyConfig* keys = KeyConfig::GetInstance();
    static_cast<void>(keyboard->IsPressed(kKeyWheelUp));
    static_cast<void>(Application::GetInstance()->wheelDelta);
    static_cast<void>(keys->IsDown(kActionDecide));
    static_cast<void>(keys->IsDown(kActionCancel));
    static_cast<void>(keyboard->AnyInput());
    static_cast<void>(g_joystick.FindAxisOver90());
    g_joystick.DebugPoll();
}

void TestSceneBramwen::ImGuiWindow() {
    ImGui::SetNextWindowPos(ImVec2(100.0f, 20.0f), ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(400.0f, 200.0f), ImGuiCond_Once);
    ImGui::Begin("メインデバッグウィンドウ");
    ImGui::End();
}

void TestSceneBramwen::ImGuiDebug() {
    ImGui::Text("現在のフィールドレベル：%d", map.GetFloor());
    // Dragging changes only debugFloor; the floor itself changes when the button below is pressed.
    // The ## prefix hides the label but still gives the slider its ID.
    ImGui::SliderInt("##floor", &debugFloor, 1, 100);
    if (ImGui::Button("フィールドレベル適用")) map.NextFloor(debugFloor);
    ImGui::Text("当たり判定回数：%d", CCollisionManager::GetInstance()->GetPairsTested());
    if (!designerOpen) return;

    // Bottom-left corner of the current window: one at (100, 20) and 200 high gives (100, 220).
    const ImVec2 below{ImGui::GetWindowPos().x, ImGui::GetWindowPos().y + ImGui::GetWindowSize().y};
    ImGui::SetNextWindowPos(below, ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(500.0f, 150.0f), ImGuiCond_Once);
    // The close box clears designerOpen, so the next call returns early. Begin is false for a
    // collapsed window, yet End must still be called, hence its place outside the if.
    if (ImGui::Begin("UIデザイナー", &designerOpen)) {
        struct Slider {
            const char* label;
            Float2* position;
        };
        const Slider sliders[] = {
            {"レーダー位置", &radarPosition},
            {"HPゲージ位置", &hpBarPosition},
            {"GunGUI位置", &gunPosition},
        };
        for (const Slider& s : sliders) {
            float pair[2] = {s.position->y, s.position->x};  // vertical first
            // Swaps the pair back: position (438, 240) shows as 240, 438, and dragging the first
            // value to 250 stores (438, 250).
            if (ImGui::SliderFloat2(s.label, pair, -640.0f, 640.0f, "%.3f")) *s.position = {pair[1], pair[0]};
        }
    }
    ImGui::End();
}
