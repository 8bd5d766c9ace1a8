// The endless mode's end screen: a result picture with the enemies killed,
// the floor reached and a rank letter from a score of both. The picture,
// button and letter fade in; the two numbers are opaque from the start.
#pragma once

#include <memory>

#include "framework/sprite_rect.h"
#include "platform/simple_math.h"
#include "screens/hud/number_display.h"

class GqTexture;

class ResultGUI {
public:
    // Textures fetched, everything back to the start: no kills, floor 0,
    // rank 0, alpha 0.
    void Init();
    void SetKills(int value) { kills = value; }
    void SetFloor(int value) { floor = value; }

    // Feeds the numbers, scores and ranks the run and advances the fade.
    void Update();
    void UpdateMatrix();
    void Draw();

    // What the two numbers show.
    int GetKills() const { return kills; }
    int GetFloor() const { return floor; }
    int GetScore() const { return score; }
    int GetRank() const { return rank; }
    float GetAlpha() const { return alpha; }
    const std::shared_ptr<GqTexture>& GetBackTexture() const { return back; }
    const std::shared_ptr<GqTexture>& GetCursorTexture() const { return cursor; }
    const std::shared_ptr<GqTexture>& GetButtonTexture() const { return button; }
    const std::shared_ptr<GqTexture>& GetRankTexture() const { return rankSheet; }

private:
    int floor = 0;
    int kills = 0;
    NumberDisplay killsNumber;
    NumberDisplay floorNumber;
    Float2 killsNumberPosition{-70.0f, 120.0f};
    Float2 floorNumberPosition{-70.0f, 15.0f};
    Float4 numberColour{0.854902f, 0.854902f, 0.854902f, 1.0f};
    int numberMode = 3;
    float numberSize = 64.0f;
    float alpha = 0.0f;
    int score = 0;
    int floorWeight = 100;
    int killWeight = 100;
    Matrix rankMatrix;
    Float4 rankColour{0.854902f, 0.854902f, 0.854902f, 1.0f};
    SpriteRect rankSource{0, 0, 64, 64};
    std::shared_ptr<GqTexture> rankSheet;
    Float2 rankPosition{0.0f, -120.0f};
    int rank = 0;
    // The highest score of each rank but the last.
    int thresholds[4] = {1000, 2000, 3000, 4000};
    Matrix buttonMatrix;
    Matrix backMatrix;
    SpriteRect buttonSource{0, 0, 640, 64};
    std::shared_ptr<GqTexture> back;
    std::shared_ptr<GqTexture> cursor;
    std::shared_ptr<GqTexture> button;
    Float2 buttonPosition{0.0f, -210.0f};
    Float2 backPosition{0.0f, 0.0f};
};
