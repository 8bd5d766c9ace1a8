// The banner that tells the player a door has been unlocked: it rises to a
// little over half alpha, holds, then fades out quickly and resets itself.
#pragma once

#include "screens/hud/pop_up_banner.h"

class UnLockGUI {
public:
    void Init();
    // Rises from alpha 0; the hold counter and the holding flag stay as they are.
    void Start();
    void Update();
    void Draw() const { DrawPopUpBanner(banner); }

    float GetAlpha() const { return banner.alpha; }
    const PopUpBanner& GetBanner() const { return banner; }

private:
    PopUpBanner banner;
    bool rising = true;  // cleared by Init
    bool holding = false;
    int holdCounter = 0;
    int hold = 65;
};
