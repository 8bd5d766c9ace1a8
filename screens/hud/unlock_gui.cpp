#include "screens/hud/unlock_gui.h"

#include "framework/resource_manager.h"

namespace {

constexpr float kRiseStep = 0.02f;
constexpr float kFadeStep = 0.05f;
constexpr float kHoldAlpha = 0.5f;

}  // namespace

void UnLockGUI::Init() {
    banner.texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/GUI/UnLockGUI/UnLock.png");
    banner.position = kPopUpPosition;
    rising = false;
}

void UnLockGUI::Start() {
    rising = true;
    banner.alpha = 0.0f;
}

void UnLockGUI::Update() {
    if (rising) banner.alpha += kRiseStep;
    // The frame that reaches the hold alpha counts as the first of the hold;
    // the alpha is not clamped, so it stays a little over 0.5.
    if (banner.alpha >= kHoldAlpha) {
        rising = false;
        holding = true;
        if (++holdCounter >= hold) banner.alpha -= kFadeStep;
    } else if (holding) {
        if (++holdCounter >= hold) banner.alpha -= kFadeStep;
    }
    if (banner.alpha <= 0.0f) {
        banner.alpha = 0.0f;
        holdCounter = 0;
        rising = false;
        holding = false;
    }
    banner.matrix = Matrix::CreateTranslation(banner.position.x, banner.position.y, 0.0f);
}
