/*
 * Turns two values into bar lengths on a common maximum and draws one bar over the other so that
 * the difference shows in colour. The setters just store limited values; UpdateMatrix derives the
 * lengths, the gain flag and the matrices from them, and Draw relies on its results.
 */
#include "screens/title/status_bar_gui.h"

#include <algorithm>

#include "framework/resource_manager.h"
#include "framework/sprite_rect.h"
#include "framework/sprite_shader.h"

namespace {

constexpr int kBarHeight = 32;
constexpr int kSourceHeight = 64;

}  // namespace

void StatusBarGUI::Init() {
    texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/GUI/HP_Bar/WhiteBar.png");
    gain = false;
}

void StatusBarGUI::SetMax(int value) { maximum = value < 0 ? 1 : value; }

// std::clamp needs an upper bound that is not below 0, which SetMax ensures by never storing a
// negative maximum.
void StatusBarGUI::SetCurrent(int value) { currentValue = std::clamp(value, 0, maximum); }

void StatusBarGUI::SetNew(int value) { newValue = std::clamp(value, 0, maximum); }

void StatusBarGUI::SetPos(float newX, float newY) {
    x = newX;
    y = newY;
}

int StatusBarGUI::LengthOf(int value) const {
    // A zero maximum shows no bar rather than dividing by zero.
    if (maximum <= 0) return 0;
    // 250 of 500 gives 100 of 200. The cap below matters when the maximum has been lowered after a
    // value was set.
    const float length = static_cast<float>(value) / static_cast<float>(maximum) * static_cast<float>(fullLength);
    return std::min(fullLength, static_cast<int>(length));
}

void StatusBarGUI::UpdateMatrix() {
    newLength = LengthOf(newValue);
    currentLength = LengthOf(currentValue);
    gain = newValue >= currentValue;
    // Each bar is drawn centred on its matrix; shifting it left by half of
    // what it lacks starts every bar at the left end of the full bar.
    const int newShift = (fullLength - newLength) / 2;
    const int currentShift = (fullLength - currentLength) / 2;
    newBarMatrix = Matrix::CreateTranslation(x - static_cast<float>(newShift), y, 0.0f);
    currentBarMatrix = Matrix::CreateTranslation(x - static_cast<float>(currentShift), y, 0.0f);
}

void StatusBarGUI::Draw() const {
    auto drawBar = [&](const Matrix& matrix, int length, int sourceWidth, const Float4& colour) {
        DrawCentred(texture.get(), matrix, length, kBarHeight, {0, 0, sourceWidth, kSourceHeight}, colour);
    };
    const Float4 white{1.0f, 1.0f, 1.0f, opacity};
    // The longer bar goes first and the white one covers part of it: going from 200 to 300 of 500,
    // the lengths are 80 and 120, which leaves 40 of green.
    if (gain) {
        drawBar(newBarMatrix, newLength, newValue, {0.0f, 1.0f, 0.0f, opacity});
        drawBar(currentBarMatrix, currentLength, 1, white);
    } else {
        drawBar(currentBarMatrix, currentLength, currentValue, {1.0f, 0.0f, 0.0f, opacity});
        drawBar(newBarMatrix, newLength, newValue, white);
    }
}
