/*
 * Runs the four-entry main menu of the title: Update moves the cursor, lets Decide act on the
 * entry reached in the same frame, handles Cancel and then places the highlight. The outcome is a
 * new value in the shared title state, or a quit request to the application. UpdateMatrix has to
 * follow Update before Draw shows a moved highlight.
 */
#include "screens/title/title_menu.h"

#include "framework/application.h"
#include "framework/key_config.h"
#include "screens/title/menu_cursor.h"
#include "screens/title/title_select_state.h"

namespace {

constexpr float kFirstY = 64.0f;

// Decide switches on the index in this list, so the two orders must change together.
constexpr std::array<const char*, CTitleMenu::kEntryCount> kEntryImages = {
    "Data/Texture/ButtonGUI/ButtonGUI_GameStart.png",
    "Data/Texture/ButtonGUI/ButtonGUI_ChimeraCustom.png",
    "Data/Texture/ButtonGUI/ButtonGUI_KeyConfig.png",
    "Data/Texture/ButtonGUI/ButtonGUI_Exit.png",
};

}  // namespace

void CTitleMenu::Init() {
    active = true;
    column.Init(kFirstY, kEntryImages);
    decisionSound.Load(kMenuDecisionSound);
    cancelSound.Load(kMenuCancelSound);
    selectSound.Load(kMenuSelectSound);
}

void CTitleMenu::Update() {
    const KeyConfig* keys = KeyConfig::GetInstance();
    *cursor = MoveWrappedCursor(*cursor, kEntryCount, selectSound);
    if (keys->IsPressed(kActionDecide)) Decide();
    // After Decide, so that a Cancel of the same frame wins.
    if (keys->IsPressed(kActionCancel)) {
        TitleSelectState::GetInstance()->state = kTitleClickToStart;
        cancelSound.Play();
    }
    column.Update(*cursor);
}

void CTitleMenu::Decide() {
    int& state = TitleSelectState::GetInstance()->state;
    switch (*cursor) {
        case 0:
            state = kTitleModeSelect;
            decisionSound.Play();
            break;
        case 1:
            state = kTitleWeaponCustom;
            decisionSound.Play();
            break;
        case 2:
            state = kTitleKeyConfig;
            decisionSound.Play();
            break;
        case 3:
            // Exit leaves the title state as it is and plays no sound; it only raises a flag on
            // the application.
            Application::GetInstance()->quitRequested = true;
            break;
        default:
            break;
    }
}

void CTitleMenu::UpdateMatrix() { column.UpdateMatrix(); }

void CTitleMenu::Draw() const {
    if (active) column.Draw();
}

void CTitleMenu::Release() { column.Release(); }
