/*
 * Covers the finished game in one of two ways, chosen at each call by the scene manager's endless
 * flag: a fading picture with a button, or the result screen. Until Show is called, Update and
 * Draw do nothing, so the fade starts only then.
 */
#include "screens/hud/game_over_gui.h"

#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr float kFadeStep = 0.04f;

bool Endless() { return SceneManager::GetInstance()->endlessMode; }

}  // namespace

void GameOverGUI::Init() {
    // Only the current mode's side is set up, so the mode must not change between Init and the
    // later calls.
    if (Endless()) {
        result.Init();
        return;
    }
    GqResourceManager* cache = GqResourceManager::GetInstance();
    back = cache->GetTexture("Data/Texture/GUI/GameOverGUI/GameOverScreen.png");
    button = cache->GetTexture("Data/Texture/ButtonGUI/ButtonGUI_ReturnToTitle.png");
    cursor = cache->GetTexture("Data/Texture/ButtonGUI/ButtonGUI_Cursor.png");
    shown = false;
    alpha = 0.0f;
    buttonSource = {0, 0, 640, 64};
    backPosition = {0.0f, 0.0f};
    buttonPosition = {0.0f, -210.0f};
}

void GameOverGUI::Update() {
    if (!shown) return;
    if (Endless()) {
        // Kills and floor are passed on before the result updates, so it works with this frame's
        // values.
        result.SetKills(kills);
        result.SetFloor(floor);
        result.Update();
        return;
    }
    // Only Init returns the alpha to 0; a Hide followed by Show carries on from the value reached.
    if (alpha <= 1.0f) alpha += kFadeStep;
    if (alpha > 1.0f) alpha = 1.0f;
}

void GameOverGUI::UpdateMatrix() {
    if (Endless()) {
        result.UpdateMatrix();
        return;
    }
    backMatrix = Matrix::CreateTranslation(0.0f, 0.0f, 0.0f);
    buttonMatrix = Matrix::CreateTranslation(0.0f, -210.0f, 0.0f);
}

void GameOverGUI::Draw() {
    if (!shown) return;
    if (Endless()) {
        result.Draw();
        return;
    }
    const Float4 faded{1.0f, 1.0f, 1.0f, alpha};
    DrawCentred(back.get(), backMatrix, 1280, 720, SpriteRect{0, 0, 1280, 720}, faded);
    DrawCentred(cursor.get(), buttonMatrix, 640, 64, buttonSource, faded);
    DrawCentred(button.get(), buttonMatrix, 640, 64, buttonSource, faded);
}
