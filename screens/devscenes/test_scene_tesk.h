// A developers' test scene for the floor banner: the arrow keys change the
// floor number it shows, up and down also start its sweep.
#pragma once

#include "framework/base_scene.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/enemy_homing.h"
#include "gameplay/enemies/enemy_horizontal.h"
#include "gameplay/floor/door.h"
#include "gameplay/player/player.h"
#include "screens/hud/floor_change_gui.h"
#include "screens/hud/floor_gui.h"

class TestSceneTesk : public BaseScene {
public:
    TestSceneTesk() = default;
    TestSceneTesk(const TestSceneTesk&) = delete;
    TestSceneTesk& operator=(const TestSceneTesk&) = delete;

    void Init() override;
    void Update() override;
    void UpdateMatrix() override;
    void Draw2D() override;
    void DrawOverlay() override {}

    const FloorChangeGUI& GetFloorBanner() const { return floorBanner; }
    int GetFloorNumber() const { return floorNumber; }

private:
    CPlayer player;
    // Kept from the developers' trials; nothing uses them.
    CEnemyHoming homingTurret;
    CEnemy turret;
    CEnemyHorizontal horizontalTurret;
    CDoor door;
    FloorGUI floorGUI;
    FloorChangeGUI floorBanner;
    int floorNumber = 0;
    float trialValue = 0.0f;  // moved by the side arrows, read by nothing
};
