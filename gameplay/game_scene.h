// The game scene: one whole run. (Filled in with the game scene.)
#pragma once

#include "framework/base_scene.h"

class GameScene : public BaseScene {};
