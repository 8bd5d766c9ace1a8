// A developers' test scene. (Filled in with the test scenes.)
#pragma once

#include "framework/base_scene.h"

class TestScenePellow : public BaseScene {};
