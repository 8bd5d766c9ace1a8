// What the unlock and new-weapon banners share: the same front fields and one
// drawing. A banner is 360 × 84 at its position in screen space.
#pragma once

#include <memory>

#include "platform/simple_math.h"

class GqTexture;

struct PopUpBanner {
    std::shared_ptr<GqTexture> texture;
    Matrix matrix;
    Float2 position;
    float alpha = 0.0f;
};

// Where both banners stand once initialised: the top centre of the screen.
inline constexpr Float2 kPopUpPosition{0.0f, 300.0f};

void DrawPopUpBanner(const PopUpBanner& banner);
