/*
 * Draws a banner's picture untinted, so its alpha alone fades it.
 */
#include "screens/hud/pop_up_banner.h"

#include "framework/sprite_shader.h"

void DrawPopUpBanner(const PopUpBanner& banner) {
    DrawCentred(banner.texture.get(), banner.matrix, 360, 84, {0, 0, 360, 84}, {1.0f, 1.0f, 1.0f, banner.alpha});
}
