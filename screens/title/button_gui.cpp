/*
 * Draws one image as a rectangle centred on its matrix; Reset gives a known state, the owner then
 * changes what it needs, and UpdateMatrix must run before Draw for a new position to show.
 */
#include "screens/title/button_gui.h"

#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"

void ButtonGUI::InitGameStart() { Reset("Data/Texture/ButtonGUI/ButtonGUI_GameStart.png"); }

void ButtonGUI::InitCursor() { Reset("Data/Texture/ButtonGUI/ButtonGUI_Cursor.png"); }

// Leaves worldMatrix as it was until the next UpdateMatrix.
void ButtonGUI::Reset(const char* path) {
    SetTexture(path);
    visible = true;
    x = 0.0f;
    y = 0.0f;
    colour = {1.0f, 1.0f, 1.0f, 1.0f};
    source = {0, 0, 640, 64};
    width = 640;
    height = 64;
}

void ButtonGUI::SetTexture(const char* path) { texture = GqResourceManager::GetInstance()->GetTexture(path); }

void ButtonGUI::UpdateMatrix() { worldMatrix = Matrix::CreateTranslation(x, y, 0.0f); }

void ButtonGUI::Draw() const {
    if (!visible) return;
    DrawCentred(texture.get(), worldMatrix, width, height, source, colour);
}
