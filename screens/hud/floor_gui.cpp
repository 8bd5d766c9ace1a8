/*
 * Draws a floor number and a smaller letter after it in one colour. UpdateNumber passes the
 * current settings to the digits and has to run before UpdateMatrix, which places both.
 */
#include "screens/hud/floor_gui.h"

#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr int kRightAligned = 3;

}  // namespace

void FloorGUI::Init() {
    colour = {0.0f, 0.0f, 0.0f, 1.0f};
    number.Init();
    number.SetColour(colour.x, colour.y, colour.z, colour.w);
    letter = GqResourceManager::GetInstance()->GetTexture("Data/Texture/GUI/FloorGUI/F.png");
    letterPosition = {64.0f, 0.0f};
    floor = 0;
}

void FloorGUI::UpdateNumber() {
    number.SetMode(kRightAligned);
    number.SetValue(floor);
    number.SetPos(position.x, position.y);
    number.SetSize(size, size);
    // Sent again at each call so that a SetColour after Init reaches the digits as well as the
    // letter.
    number.SetColour(colour.x, colour.y, colour.z, colour.w);
}

void FloorGUI::UpdateMatrix() {
    number.UpdateMatrix();
    // After the three digit cells, sitting a little low.
    letterPosition = {position.x + 3.0f * size, position.y - size / 6.0f};
    letterMatrix = Matrix::CreateTranslation(letterPosition.x, letterPosition.y, 0.0f);
}

void FloorGUI::Draw() {
    number.Draw();
    // At size 32 the letter is 21 pixels, cut down from 21.3. The drop of size / 6, about 5.3,
    // lines its foot up with the digits'.
    const int letterSize = static_cast<int>(size / 1.5f);
    DrawCentred(letter.get(), letterMatrix, letterSize, letterSize, {0, 0, 32, 32}, colour);
}
