#include "screens/title/title_menu.h"

#include "framework/application.h"
#include "framework/key_config.h"
#include "screens/title/menu_cursor.h"
#include "screens/title/title_select_state.h"

namespace {

constexpr float kFirstY = 64.0f;

constexpr std::array<const char*, CTitleMenu::kEntryCount> kEntryImages = {
    "Data/Texture/ButtonGUI/ButtonGUI_GameStart.png",
    "Data/Texture/ButtonGUI/ButtonGUI_ChimeraCustom.png",
    "Data/Texture/ButtonGUI/ButtonGUI_KeyConfig.png",
    "Data/Texture/ButtonGUI/ButtonGUI_Exit.png",
};

}  // namespace

void CTitleMenu::Init() {
    active = true;
    cursorSprite.InitCursor();
    cursorSprite.x = 0.0f;
    cursorSprite.y = kFirstY;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        ButtonGUI& entry = entries[i];
        entry.InitGameStart();
        entry.x = 0.0f;
        entry.y = kFirstY - static_cast<float>(i) * spacing;
        entry.SetTexture(kEntryImages[i]);
    }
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
    cursorSprite.y = kFirstY - static_cast<float>(*cursor) * spacing;
    cursorSprite.Update();
    for (ButtonGUI& entry : entries) entry.Update();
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
            Application::GetInstance()->quitRequested = true;
            break;
        default:
            break;
    }
}

void CTitleMenu::UpdateMatrix() {
    cursorSprite.UpdateMatrix();
    for (ButtonGUI& entry : entries) entry.UpdateMatrix();
}

void CTitleMenu::Draw() const {
    if (!active) return;
    cursorSprite.Draw();
    for (const ButtonGUI& entry : entries) entry.Draw();
}

void CTitleMenu::Release() {
    cursorSprite.Release();
    for (ButtonGUI& entry : entries) entry.Release();
}
