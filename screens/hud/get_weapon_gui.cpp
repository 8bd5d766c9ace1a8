#include "screens/hud/get_weapon_gui.h"

#include "framework/resource_manager.h"

namespace {

constexpr float kFullAlpha = 0.7f;

}  // namespace

void GetWeaponGUI::Init() {
    banner.texture =
        GqResourceManager::GetInstance()->GetTexture("Data/Texture/GUI/GetWeaponGUI/GetWeaponGUI.png");
    banner.position = kPopUpPosition;
    banner.alpha = 0.0f;
    holdCounter = 0;
    step = 0.0f;
}

// The counter is only reset by Init, so a second Start fades out as soon as
// the banner is back at full alpha.
void GetWeaponGUI::Update() {
    banner.alpha += step;
    if (banner.alpha >= kFullAlpha) {
        ++holdCounter;
        banner.alpha = kFullAlpha;
        if (holdCounter >= hold) step = -step;
    }
    if (banner.alpha <= 0.0f) {
        step = 0.0f;
        banner.alpha = 0.0f;
    }
}

void GetWeaponGUI::UpdateMatrix() {
    banner.matrix = Matrix::CreateTranslation(banner.position.x, banner.position.y, 0.0f);
}
