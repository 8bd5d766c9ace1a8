/*
 * Runs the game-clear screen from a single Start: explosions burst at once, and after a wait the
 * picture, title and button fade in over them. Update drives the wait, the shared alpha and the
 * explosions, UpdateMatrix places everything, and Draw layers it from back to front. The
 * explosions keep running during and after the fade.
 */
#include "screens/hud/game_clear_gui.h"

#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"

namespace {

// From 0 to 1 the fade takes about 25 updates.
constexpr float kFadeStep = 0.04f;

}  // namespace

void GameClearGUI::Init() {
    // This also switches each explosion off, so their delays do not run down until Start.
    for (CGameClearExplosion& explosion : explosions) explosion.Init();
    GqResourceManager* resources = GqResourceManager::GetInstance();
    title = resources->GetTexture("Data/Texture/GUI/GameClearGUI/GAMECLEARTITLE.png");
    back = resources->GetTexture("Data/Texture/GUI/GameClearGUI/GAMECLEARBACK.png");
    cursor = resources->GetTexture("Data/Texture/ButtonGUI/ButtonGUI_Cursor.png");
    returnButton = resources->GetTexture("Data/Texture/ButtonGUI/ButtonGUI_ReturnToTitle.png");
    started = false;
    alpha = 0.0f;
    waitCounter = 0;
    wait = 180;
    backPosition = {0.0f, 0.0f};
    titlePosition = {0.0f, 200.0f};
    buttonPosition = {0.0f, -210.0f};
    titleColour = {1.0f, 1.0f, 1.0f, 0.0f};
    buttonColour = {1.0f, 1.0f, 1.0f, 0.0f};
    titleSource = {0, 0, 680, 70};
    buttonSource = {0, 0, 640, 64};
}

// The wait counter and the alpha are left as they are, so calling this again while the screen runs
// does not replay the fade; that takes an Init first.
void GameClearGUI::Start() {
    started = true;
    for (CGameClearExplosion& explosion : explosions) explosion.SetActive(true);
}

void GameClearGUI::Update() {
    if (!started) return;
    // The first 180 updates only count, and the alpha begins to rise at the 181st.
    if (waitCounter < wait) {
        ++waitCounter;
    } else {
        if (alpha <= 1.0f) alpha += kFadeStep;
        if (alpha > 1.0f) alpha = 1.0f;
    }
    for (CGameClearExplosion& explosion : explosions) explosion.Update();
    // The title and the button carry the alpha in their colours, while Draw gives it to the back
    // picture directly.
    titleColour.w = alpha;
    buttonColour.w = alpha;
}

// Runs whether or not the screen has started.
void GameClearGUI::UpdateMatrix() {
    backMatrix = Matrix::Identity();
    titleMatrix = Matrix::CreateTranslation(titlePosition.x, titlePosition.y, 0.0f);
    buttonMatrix = Matrix::CreateTranslation(buttonPosition.x, buttonPosition.y, 0.0f);
    for (CGameClearExplosion& explosion : explosions) explosion.UpdateMatrix();
}

// The explosions come first, so the picture covers them as it fades in. The
// cursor and the button are drawn straight through the sprite shader.
void GameClearGUI::Draw() const {
    if (!started) return;
    for (const CGameClearExplosion& explosion : explosions) explosion.Draw();
    const SpriteRect backSource{0, 0, 1280, 720};
    DrawCentred(back.get(), backMatrix, 1280, 720, backSource, Float4{1.0f, 1.0f, 1.0f, alpha});
    DrawCentred(title.get(), titleMatrix, 680, 70, titleSource, titleColour);
    // Shares the button's matrix and source size so that the two line up, and goes first so that
    // the button lies over it.
    DrawCentred(cursor.get(), buttonMatrix, 640, 64, buttonSource, buttonColour);
    DrawCentred(returnButton.get(), buttonMatrix, 640, 64, buttonSource, buttonColour);
}
