/*
 * Turns the current tension into a bar that drains towards its left end and draws it between a
 * black plate and a back plate, with a label. UpdateMatrix reads the tension and works out the
 * length and the matrices. Draw relies on these, so UpdateMatrix has to run first, but it asks the
 * tension manager itself for the zone state. The blink state lives at file scope and moves on in
 * Draw.
 */
#include "screens/hud/tension_bar_gui.h"

#include <algorithm>

#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"
#include "gameplay/tension/tension_manager.h"

namespace {

// The zone image blinks only this many frames after a refill of the timer.
constexpr int kBlinkFrames = 100;
// The blink switches when its counter passes this: each phase lasts 11 frames.
constexpr int kBlinkSwitchAfter = 10;

int g_blinkCounter = 0;
bool g_blinkShown = true;

}  // namespace

int TensionBarGUI::GetBlinkCounter() { return g_blinkCounter; }

bool TensionBarGUI::IsBlinkShown() { return g_blinkShown; }

void TensionBarGUI::Init() {
    GqResourceManager* cache = GqResourceManager::GetInstance();
    orangeBar = cache->GetTexture("Data/Texture/GUI/HP_Bar/OrangeBar.png");
    blueBar = cache->GetTexture("Data/Texture/GUI/HP_Bar/BlueBar1.png");
    backPlate = cache->GetTexture("Data/Texture/GUI/HP_Bar/back.png");
    blackPlate = cache->GetTexture("Data/Texture/GUI/HP_Bar/Black.png");
    label = cache->GetTexture("Data/Texture/GUI/HP_Bar/BarLabel_Tension.png");
    zoneImage = cache->GetTexture("Data/Texture/GUI/HP_Bar/ZoneStatusImage.png");
}

void TensionBarGUI::UpdateMatrix() {
    tension = std::max(static_cast<int>(CTensionManager::GetInstance()->GetTension()), 0);
    maximum = 100;
    // The length is capped at fullLength but the tension is not: 50 gives 175 of 350, while 120
    // gives about 420, cut to 350.
    const float length = static_cast<float>(tension) / static_cast<float>(maximum) * static_cast<float>(fullLength);
    barLength = std::min(static_cast<int>(length), fullLength);
    // Centred drawing would shrink the bar from both ends; moving it left by half the missing
    // length keeps its left end in place, so a length of 175 shifts it by 87.
    barMatrix = Matrix::CreateTranslation(position.x - static_cast<float>((fullLength - barLength) / 2), position.y);
    blackMatrix = Matrix::CreateTranslation(position.x, position.y);
    backMatrix = blackMatrix;
}

void TensionBarGUI::Draw() {
    const CTensionManager* manager = CTensionManager::GetInstance();
    const bool inZone = manager->IsInZone();
    DrawCentred(label.get(), Matrix::CreateTranslation(position.x, position.y + 20.0f), fullLength, 16,
                {0, 0, 320, 16});
    DrawCentred(blackPlate.get(), blackMatrix, fullLength, 14, {0, 0, maximum, 24});
    DrawCentred(inZone ? orangeBar.get() : blueBar.get(), barMatrix, barLength, 14, {0, 0, tension, 24});
    DrawCentred(backPlate.get(), backMatrix, fullLength + 10, 25, {0, 0, maximum + 471, 82});
    if (inZone && manager->GetZoneElapsed() < kBlinkFrames) {
        if (++g_blinkCounter > kBlinkSwitchAfter) {
            g_blinkCounter = 0;
            g_blinkShown = !g_blinkShown;
        }
    }
    if (inZone && g_blinkShown) {
        DrawCentred(zoneImage.get(), Matrix::CreateTranslation(position.x, position.y), 320, 32, {0, 0, 320, 42});
    }
}
