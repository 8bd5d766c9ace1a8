// A developers' test scene: the first floor with the player, the HP gauge,
// the gun panel and the radar (which follows the cursor), three bomb
// launchers and a bomb that stays where it was launched. N and M fade the
// screen out and in; the debug windows are for the developers.
#pragma once

#include <array>

#include "framework/base_scene.h"
#include "gameplay/enemies/bomb_launch_enemy.h"
#include "gameplay/enemies/bomb_machine.h"
#include "gameplay/floor/map_manager.h"
#include "gameplay/player/player.h"
#include "gameplay/weapon/weapon.h"
#include "platform/simple_math.h"
#include "screens/hud/gun_gui.h"
#include "screens/hud/hp_bar_gui.h"
#include "screens/hud/radar_gui.h"

class TestSceneBramwen : public BaseScene {
public:
    static constexpr int kLauncherCount = 3;

    TestSceneBramwen() = default;
    TestSceneBramwen(const TestSceneBramwen&) = delete;
    TestSceneBramwen& operator=(const TestSceneBramwen&) = delete;

    void Init() override;
    void Release() override;
    void Update() override;
    void UpdateMatrix() override;
    void Draw2D() override;
    void DrawOverlay() override;
    void ImGuiWindow() override;
    void ImGuiDebug() override;

    const CPlayer& GetPlayer() const { return player; }
    const CMapManager& GetMap() const { return map; }
    const CBombLaunchEnemy& GetLauncher(int index) const { return launchers[index]; }
    const CBombMachine& GetBomb() const { return bomb; }

private:
    void PlaceHud();
    // Input queries the developers tried out; their results are not used.
    static void PollUnusedInput();

    CPlayer player;
    CMapManager map;
    HPBarGUI hpBar;
    GunGUI gunGUI;
    RadarGUI radar;
    Float2 hpBarPosition{0.0f, -300.0f};
    Float2 gunPosition{444.0f, -264.0f};
    Float2 radarPosition{438.0f, 240.0f};
    std::array<CBombLaunchEnemy, kLauncherCount> launchers;
    CWeapon weapon;  // never updated or drawn; only released
    CBombMachine bomb;
    // The developers' window state.
    int debugFloor = 1;
    bool designerOpen = false;
};
