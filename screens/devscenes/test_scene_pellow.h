// A developers' test scene for the gun panel and the game-clear screen: Space
// starts the game-clear explosions.
#pragma once

#include "framework/base_scene.h"
#include "gameplay/player/player.h"
#include "screens/hud/game_clear_gui.h"
#include "screens/hud/gun_gui.h"

class TestScenePellow : public BaseScene {
public:
    TestScenePellow() = default;
    TestScenePellow(const TestScenePellow&) = delete;
    TestScenePellow& operator=(const TestScenePellow&) = delete;

    void Init() override;
    void Update() override;
    void UpdateMatrix() override;
    void Draw2D() override;
    void DrawOverlay() override;

    const GameClearGUI& GetGameClearGUI() const { return gameClearGUI; }

private:
    GunGUI gunGUI;
    CPlayer player;
    GameClearGUI gameClearGUI;
};
