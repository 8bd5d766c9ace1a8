/*
 * Runs a two-entry menu that writes the chosen mode to the shared title state. Update moves the
 * cursor first, so a decision acts on the entry reached in this frame, and places the highlight
 * last. Draw picks the explanation from the same cursor and positions it with the matrix from
 * UpdateMatrix.
 */
#include "screens/title/mode_select_menu.h"

#include "framework/key_config.h"
#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"
#include "screens/title/menu_cursor.h"
#include "screens/title/title_select_state.h"

namespace {

constexpr float kFirstY = 0.0f;

// The order matches the cursor values tested in Update and GetExplanation: 0 is simple, 1 is
// endless.
constexpr std::array<const char*, CModeSelectMenu::kEntryCount> kEntryImages = {
    "Data/Texture/ButtonGUI/ButtonGUI_SimpleMode.png",
    "Data/Texture/ButtonGUI/ButtonGUI_EndlessMode.png",
};

}  // namespace

void CModeSelectMenu::Init() {
    active = true;
    column.Init(kFirstY, kEntryImages);
    explanationPosition = {0.0f, -235.0f};
    GqResourceManager* resources = GqResourceManager::GetInstance();
    simpleExplanation = resources->GetTexture("Data/Texture/Title/ModeExplain_Simple.png");
    endlessExplanation = resources->GetTexture("Data/Texture/Title/ModeExplain_Endless.png");
    decisionSound.Load(kMenuDecisionSound);
    cancelSound.Load(kMenuCancelSound);
    selectSound.Load(kMenuSelectSound);
}

void CModeSelectMenu::Update() {
    const KeyConfig* keys = KeyConfig::GetInstance();
    int& state = TitleSelectState::GetInstance()->state;
    *cursor = MoveWrappedCursor(*cursor, kEntryCount, selectSound);
    if (keys->IsPressed(kActionDecide)) {
        if (*cursor == 0) {
            state = kTitleStartSimple;
            decisionSound.Play();
        } else if (*cursor == 1) {
            state = kTitleStartEndless;
            decisionSound.Play();
        }
    }
    // After Decide, so that a Cancel of the same frame takes the run back.
    if (keys->IsPressed(kActionCancel)) {
        state = kTitleMenu;
        cancelSound.Play();
    }
    column.Update(*cursor);
}

void CModeSelectMenu::UpdateMatrix() {
    column.UpdateMatrix();
    scaleMatrix = Matrix::CreateScale(0.75f, 0.75f, 1.0f);
    // Scaling first shrinks the 1280 by 128 image to 960 by 96 about its own centre; the other
    // order would scale the offset too and move it from -235 to -176.25.
    explanationMatrix = scaleMatrix * Matrix::CreateTranslation(explanationPosition.x, explanationPosition.y, 0.0f);
}

void CModeSelectMenu::Draw() const {
    if (!active) return;
    column.Draw();
    DrawCentred(GetExplanation(*cursor).get(), explanationMatrix, 1280, 128, {0, 0, 1280, 128});
}
