/*
 * Moves a floor number and its letter across the screen once per Start, changing speed according
 * to where the banner is. Update moves the banner and hands the digits their value and place;
 * UpdateMatrix then sets the letter behind them. Once the banner passes the right edge it goes
 * inactive, and Update and Draw do nothing until the next Start.
 */
#include "screens/hud/floor_change_gui.h"

#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr int kRightAligned = 3;
constexpr float kTopSpeed = 40.0f;
constexpr float kCrawlSpeed = 5.0f;
constexpr float kBraking = 15.0f;
constexpr float kAcceleration = 20.0f;
// The band where it brakes and the band where it speeds up again.
constexpr float kBrakeFrom = -500.0f;
constexpr float kBrakeTo = -320.0f;
constexpr float kSpeedUpFrom = -280.0f;
constexpr float kSpeedUpTo = -100.0f;
constexpr float kRightEdge = 640.0f;
constexpr float kLeftEdge = -640.0f;

}  // namespace

void FloorChangeGUI::Init() {
    active = false;
    letter = GqResourceManager::GetInstance()->GetTexture("Data/Texture/GUI/FloorGUI/F.png");
    letterPosition = {0.0f, 0.0f};
    colour = {0.0f, 0.5f, 0.5f, 1.0f};
    floor = 0;
    speed = kTopSpeed;
    number.Init();
    number.SetColour(colour.x, colour.y, colour.z, colour.w);
}

void FloorChangeGUI::Start() {
    active = true;
    speed = kTopSpeed;
    letterPosition = {0.0f, 0.0f};
    // The whole banner, three digits and the letter, starts out of sight.
    position.x = kLeftEdge - 4.0f * size;
    colour = {0.0f, 0.5f, 0.5f, 1.0f};
}

void FloorChangeGUI::Update() {
    if (!active) return;
    // The bands and the edge are tested against the position before this frame's move. A sweep
    // starts at -640 - 4 * 128 = -1152 and first meets the braking band at -472, after 17 steps of
    // 40.
    const float x = position.x;
    if (x >= kBrakeFrom && x <= kBrakeTo) {
        speed -= kBraking;
        // The floor on the speed keeps the banner moving: it goes 40, 25, 10, then 5 instead of
        // -5.
        if (speed <= kCrawlSpeed) speed = kCrawlSpeed;
    }
    if (x >= kSpeedUpFrom && x <= kSpeedUpTo) {
        speed += kAcceleration;
        // From a crawl the speed goes 5, 25, then 40 instead of 45.
        if (speed >= kTopSpeed) speed = kTopSpeed;
    }
    if (x >= kRightEdge) active = false;
    position.x += speed;
    number.SetMode(kRightAligned);
    number.SetValue(floor);
    number.SetPos(position.x, 0.0f);
    number.SetSize(size, size);
}

void FloorChangeGUI::UpdateMatrix() {
    number.UpdateMatrix();
    letterPosition = {position.x + 3.0f * size, position.y};
    letterMatrix = Matrix::CreateTranslation(letterPosition.x, letterPosition.y, 0.0f);
}

void FloorChangeGUI::Draw() {
    if (!active) return;
    number.Draw();
    const int letterSize = static_cast<int>(size);
    DrawCentred(letter.get(), letterMatrix, letterSize, letterSize, {0, 0, 32, 32}, colour);
}
