// The tutorial scene: shows an empty screen. (Filled in with the test scenes.)
#pragma once

#include "framework/base_scene.h"

class TutorialScene : public BaseScene {};
