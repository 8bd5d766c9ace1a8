/*
 * Splits a number into decimal digits and draws each as one cell of a digit sheet. UpdateMatrix
 * works out digits and places from the value, mode and position set before it. Draw uses those
 * stored results, so a new value or position needs another UpdateMatrix before it shows properly.
 */
#include "screens/hud/number_display.h"

#include <algorithm>

#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr int kCellWidth = 32;
constexpr int kCellHeight = 64;
// The sheet holds the ten digits only; a larger number shows as 999.
constexpr int kLargestShown = 999;

}  // namespace

void NumberDisplay::Init() {
    texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/GUI/NumberDisplay/Number_test.png");
    position = {320.0f, 0.0f};
    digitWidth = 32.0f;
    digitHeight = 64.0f;
    colour = {1.0f, 1.0f, 1.0f, 1.0f};
    value = -1;
    hundreds = 0;
    ones = 0;
    threeDigits = false;
}

void NumberDisplay::PlaceDigit(Matrix& matrix, int cell) const {
    matrix = Matrix::CreateTranslation(position.x + digitWidth * static_cast<float>(cell), position.y, 0.0f);
}

void NumberDisplay::UpdateMatrix() {
    threeDigits = value > 99;
    if (mode < 0 || mode > 3) return;
    const int shown = std::min(value, kLargestShown);
    hundreds = shown / 100;
    tens = (shown % 100) / 10;
    ones = shown % 10;
    if (shown >= 100) {
        PlaceDigit(hundredsMatrix, 0);
        PlaceDigit(tensMatrix, 1);
        PlaceDigit(onesMatrix, 2);
    } else if (shown >= 10) {
        // For 42, mode 3 fills cells 1 and 2 and leaves cell 0 blank; the other modes start at
        // cell 0.
        const int first = mode == 3 ? 1 : 0;
        PlaceDigit(tensMatrix, first);
        PlaceDigit(onesMatrix, first + 1);
    } else {
        const int cell = mode == 3 ? 2 : (mode == 2 ? 1 : 0);
        PlaceDigit(onesMatrix, cell);
    }
}

void NumberDisplay::DrawDigit(const Matrix& matrix, int digit) {
    source = {kCellWidth * digit, 0, kCellWidth, kCellHeight};
    DrawCentred(texture.get(), matrix, static_cast<int>(digitWidth), static_cast<int>(digitHeight), source, colour);
}

void NumberDisplay::Draw() {
    // As unsigned, a negative mode becomes a huge number, so one comparison rejects both ends.
    if (value < 0 || static_cast<unsigned>(mode) > 3u) return;
    if (threeDigits) DrawDigit(hundredsMatrix, hundreds);
    // The first test keeps the zero in the middle of 105, where the tens digit alone would
    // suppress it.
    if (value >= 100 || tens != 0) DrawDigit(tensMatrix, tens);
    DrawDigit(onesMatrix, ones);
}
