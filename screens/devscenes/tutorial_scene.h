// The tutorial scene: an empty screen, only the clear colour and the fade.
#pragma once

#include "framework/base_scene.h"

class TutorialScene : public BaseScene {
public:
    void DrawOverlay() override {}
};
