// The title scene with its menus. (Filled in with the title screens.)
#pragma once

#include "framework/base_scene.h"

class TitleScene : public BaseScene {};
