// What covers the game once the player has died. In simple mode a game-over
// picture with a return-to-title button fades in; in endless mode the result
// screen runs in its place. The mode is read from the scene manager at every
// call. The screen reads no input: the game scene acts on Decide.
#pragma once

#include <memory>

#include "framework/sprite_rect.h"
#include "platform/simple_math.h"
#include "screens/hud/result_gui.h"

class GqTexture;

class GameOverGUI {
public:
    void Init();
    void Show() { shown = true; }
    void Hide() { shown = false; }
    void SetKills(int value) { kills = value; }
    void SetFloor(int value) { floor = value; }

    void Update();
    void UpdateMatrix();
    void Draw();

    bool IsShown() const { return shown; }
    float GetAlpha() const { return alpha; }
    const ResultGUI& GetResult() const { return result; }
    const std::shared_ptr<GqTexture>& GetBackTexture() const { return back; }
    const std::shared_ptr<GqTexture>& GetCursorTexture() const { return cursor; }
    const std::shared_ptr<GqTexture>& GetButtonTexture() const { return button; }

private:
    Float2 backPosition;
    Float2 buttonPosition;
    float alpha = 0.0f;
    bool shown = false;
    std::shared_ptr<GqTexture> back;
    std::shared_ptr<GqTexture> button;
    std::shared_ptr<GqTexture> cursor;
    Matrix backMatrix;
    Matrix buttonMatrix;
    SpriteRect buttonSource{0, 0, 640, 64};
    ResultGUI result;
    int kills = 0;
    int floor = 0;
};
