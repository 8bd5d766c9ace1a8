// The banner that announces a new weapon or weapon part: fades in to 0.7,
// holds for 65 frames, fades out.
#pragma once

#include "screens/hud/pop_up_banner.h"

class GetWeaponGUI {
public:
    void Init();
    // Only sets the banner rising; the alpha and the hold counter stay.
    void Start() { step = kStep; }
    void Update();
    void UpdateMatrix();
    void Draw() const { DrawPopUpBanner(banner); }

    float GetAlpha() const { return banner.alpha; }
    const PopUpBanner& GetBanner() const { return banner; }

private:
    static constexpr float kStep = 0.02f;

    PopUpBanner banner;
    int holdCounter = 0;
    int hold = 65;
    float step = 0.0f;
};
