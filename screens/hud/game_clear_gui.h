// The screen that ends a won run: 500 small explosions burst all over the
// screen, and after 180 frames the game-clear picture, the title and the
// return-to-title button fade in over them. It reads no input: the game scene
// leaves it on the Decide action.
#pragma once

#include <array>
#include <memory>

#include "framework/sprite_rect.h"
#include "platform/simple_math.h"
#include "screens/hud/game_clear_explosion.h"

class GqTexture;

class GameClearGUI {
public:
    static constexpr int kExplosionCount = 500;
    using Explosions = std::array<CGameClearExplosion, kExplosionCount>;

    // Idle: nothing updates or draws until Start. New random places and
    // delays for every explosion.
    void Init();
    void Start();
    void Update();
    void UpdateMatrix();
    void Draw() const;

    bool IsStarted() const { return started; }
    float GetAlpha() const { return alpha; }
    const Explosions& GetExplosions() const { return explosions; }

private:
    Explosions explosions;
    Matrix titleMatrix;
    Matrix buttonMatrix;
    Matrix backMatrix;
    Float4 titleColour{1.0f, 1.0f, 1.0f, 0.0f};
    Float4 buttonColour{1.0f, 1.0f, 1.0f, 0.0f};
    SpriteRect titleSource;
    SpriteRect buttonSource;
    std::shared_ptr<GqTexture> title;
    std::shared_ptr<GqTexture> back;
    std::shared_ptr<GqTexture> cursor;
    std::shared_ptr<GqTexture> returnButton;
    Float2 backPosition;
    Float2 titlePosition;
    Float2 buttonPosition;
    float alpha = 0.0f;
    bool started = false;
    int waitCounter = 0;
    int wait = 180;
};
