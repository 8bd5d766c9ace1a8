// A developers' test scene for the HP gauge: the player beside a turret, a
// heal item, a shotgun item, a number display and the game-over screen.
#pragma once

#include "framework/base_scene.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/items/heal_item.h"
#include "gameplay/items/shot_gun_item.h"
#include "gameplay/player/player.h"
#include "screens/hud/game_over_gui.h"
#include "screens/hud/hp_bar_gui.h"
#include "screens/hud/number_display.h"

class TestSceneOrvel : public BaseScene {
public:
    TestSceneOrvel() = default;
    TestSceneOrvel(const TestSceneOrvel&) = delete;
    TestSceneOrvel& operator=(const TestSceneOrvel&) = delete;

    void Init() override;
    void Update() override;
    void UpdateMatrix() override;
    void Draw2D() override;
    void DrawOverlay() override {}
    void ImGuiDebug() override;

    const HPBarGUI& GetHPBar() const { return hpBar; }
    const CPlayer& GetPlayer() const { return player; }
    const CEnemy& GetTurret() const { return turret; }

private:
    HPBarGUI hpBar;
    CPlayer player;
    CEnemy turret;
    CHealItem healItem;
    NumberDisplay numberDisplay;
    CShotGunItem shotGunItem;
    GameOverGUI gameOverGUI;
};
