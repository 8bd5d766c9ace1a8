/*
 * Draws a health gauge whose red bar trails the green one. Each frame takes the maximum and the
 * HP, then UpdateMatrix to compare HP with the trailing value and size both bars, then Draw, which
 * also moves the trailing value. Because that step sits in Draw, the fall pauses while the gauge
 * is hidden, and a second Draw in a frame would double its speed.
 */
#include "screens/hud/hp_bar_gui.h"

#include <algorithm>

#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr float kFallStep = 0.65f;

}  // namespace

void HPBarGUI::Init() {
    GqResourceManager* cache = GqResourceManager::GetInstance();
    greenBar = cache->GetTexture("Data/Texture/GUI/HP_Bar/GreenBar.png");
    redBar = cache->GetTexture("Data/Texture/GUI/HP_Bar/RedBar.png");
    blackPlate = cache->GetTexture("Data/Texture/GUI/HP_Bar/Black.png");
    backPlate = cache->GetTexture("Data/Texture/GUI/HP_Bar/back.png");
    label = cache->GetTexture("Data/Texture/GUI/HP_Bar/BarLabel_Health.png");
}

void HPBarGUI::SetMax(int max) { maxHP = max < 0 ? 1 : max; }

// Set the maximum first: the clamp uses the one stored at this moment, and a later SetMax does not
// clamp the HP again.
void HPBarGUI::SetHP(int value) { hp = std::clamp(value, 0, std::max(maxHP, 0)); }

// A maximum of 0 would divide by zero; the bars are then empty.
int HPBarGUI::LengthOf(int value) const {
    if (maxHP <= 0) return 0;
    // Dividing as floats keeps the fraction that integer division would drop: 50 of 100 gives 0.5
    // and a length of 175.
    return static_cast<int>(static_cast<float>(value) / static_cast<float>(maxHP) * static_cast<float>(fullLength));
}

void HPBarGUI::UpdateMatrix() {
    if (firstFrame) {
        laggingHP = hp;
        firstFrame = false;
        fallStep = 0.0f;
        falling = false;
    } else if (hp > laggingHP) {
        laggingHP = hp;
        fallStep = 0.0f;
        falling = false;
    } else if (hp < laggingHP) {
        fallStep = kFallStep;
        falling = true;
    } else {
        fallStep = 0.0f;
        falling = false;
    }
    greenLength = LengthOf(hp);
    redLength = LengthOf(laggingHP);
    // Both bars start at the plates' left end.
    greenMatrix = Matrix::CreateTranslation(position.x - static_cast<float>((fullLength - greenLength) / 2), position.y);
    // Sprites are placed by their centre, so half the missing length moves it left: at length 175
    // the shift is (350 - 175) / 2 = 87.
    redMatrix = Matrix::CreateTranslation(position.x - static_cast<float>((fullLength - redLength) / 2), position.y);
    blackMatrix = Matrix::CreateTranslation(position.x, position.y);
    backMatrix = blackMatrix;
}

void HPBarGUI::Draw() {
    if (!visible) return;
    DrawCentred(label.get(), Matrix::CreateTranslation(position.x, position.y + 24.0f), fullLength, 16,
                {0, 0, 320, 16});
    DrawCentred(blackPlate.get(), blackMatrix, fullLength, 25, {0, 0, maxHP, 82});
    // Truncating an integer minus 0.65 takes one HP a drawn frame.
    laggingHP = static_cast<int>(static_cast<float>(laggingHP) - fallStep);
    DrawCentred(redBar.get(), redMatrix, redLength, 24, {0, 0, laggingHP, 42});
    DrawCentred(greenBar.get(), greenMatrix, greenLength, 24, {0, 0, hp, 42});
    DrawCentred(backPlate.get(), backMatrix, fullLength + 10, 25, {0, 0, maxHP + 71, 82});
}
