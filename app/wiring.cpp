/*
 * Supplies the framework with two callbacks: a factory that makes a new scene for a scene id, and
 * a hook that loads the weapon-parts inventory. WireGame only registers them, so no scene is made
 * and nothing is loaded at that point. Application::Init calls the hook as its last step.
 */
#include "app/wiring.h"

#include <memory>

#include "framework/application.h"
#include "framework/base_scene.h"
#include "framework/scene_manager.h"
#include "gameplay/game_scene.h"
#include "gameplay/weapon/weapon_parts_inventory.h"
#include "screens/devscenes/test_scene_bramwen.h"
#include "screens/devscenes/test_scene_orvel.h"
#include "screens/devscenes/test_scene_pellow.h"
#include "screens/devscenes/test_scene_tesk.h"
#include "screens/devscenes/tutorial_scene.h"
#include "screens/title/title_scene.h"

namespace {

std::unique_ptr<BaseScene> SceneOfId(SceneId id) {
    switch (id) {
        case kSceneTitle: return std::make_unique<TitleScene>();
        case kSceneTutorial: return std::make_unique<TutorialScene>();
        case kSceneGame: return std::make_unique<GameScene>();
        case kSceneTestBramwen: return std::make_unique<TestSceneBramwen>();
        case kSceneTestTesk: return std::make_unique<TestSceneTesk>();
        case kSceneTestOrvel: return std::make_unique<TestSceneOrvel>();
        case kSceneTestPellow: return std::make_unique<TestScenePellow>();
        // An id without a case yields an empty pointer, so a new scene id needs a case here too.
        default: return nullptr;
    }
}

void LoadInventory() { CWeaponPartsInventory::GetInstance()->Load(); }

}  // namespace

void WireGame() {
    SceneManager::GetInstance()->SetSceneTable(&SceneOfId);
    Application::GetInstance()->SetLoadAtStart(&LoadInventory);
}
