/*
 * Steps a floor number when the Up or Down key is released and replays the banner's sweep at each
 * step, with a player updated and drawn beneath the banner.
 */
#include "screens/devscenes/test_scene_tesk.h"

#include "framework/keyboard.h"
#include "platform/win_types.h"

void TestSceneTesk::Init() {
    player.Init();
    floorBanner.Init();
    floorNumber = 0;
}

void TestSceneTesk::Update() {
    player.Update();
    floorBanner.Update();

    const GqKeyboard* keyboard = GqKeyboard::GetInstance();
    if (keyboard->IsReleased(platform::VK_UP)) {
        ++floorNumber;
        floorBanner.Start();
    }
    if (keyboard->IsReleased(platform::VK_DOWN)) {
        --floorNumber;
        floorBanner.Start();
    }
    if (keyboard->IsReleased(platform::VK_RIGHT)) trialValue += 1.0f;
    if (keyboard->IsReleased(platform::VK_LEFT)) trialValue -= 1.0f;
    // The banner has already updated in this frame, so its digits take a new number at the next
    // Update.
    floorBanner.SetFloor(floorNumber);
}

void TestSceneTesk::UpdateMatrix() {
    player.UpdateMatrix();
    floorBanner.UpdateMatrix();
}

void TestSceneTesk::Draw2D() {
    player.Draw();
    floorBanner.Draw();
}
