// The tension gauge under the HP gauge: the tension of the tension manager as
// a blue bar, orange in the zone, with a zone image that blinks for a while
// after each refill of the zone timer.
#pragma once

#include <memory>

#include "platform/simple_math.h"

class GqTexture;

class TensionBarGUI {
public:
    void Init();
    void SetPos(float x, float y) { position = {x, y}; }
    // Tension above 0, as of the last UpdateMatrix. Nothing drawn depends on it.
    void UpdateVisible() { visible = tension > 0; }
    void UpdateMatrix();
    void Draw();

    int GetTension() const { return tension; }
    int GetBarLength() const { return barLength; }
    bool IsVisible() const { return visible; }

    // The blink state is shared by every gauge and kept for the whole process.
    static int GetBlinkCounter();
    static bool IsBlinkShown();

private:
    std::shared_ptr<GqTexture> orangeBar;
    std::shared_ptr<GqTexture> blueBar;
    std::shared_ptr<GqTexture> backPlate;
    std::shared_ptr<GqTexture> blackPlate;
    std::shared_ptr<GqTexture> label;
    std::shared_ptr<GqTexture> zoneImage;
    Matrix barMatrix;
    Matrix backMatrix;
    Matrix blackMatrix;
    Float2 position;
    int tension = 0;
    int maximum = 100;
    bool visible = false;
    int fullLength = 350;
    int barLength = 0;
};
