// Every voice of the most crowded floor the spawning allows gets its own
// source: a sound that has none stays silent for the rest of the floor.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "framework/scene_manager.h"
#include "gameplay/enemies/bomb_launch_enemy.h"
#include "gameplay/game_scene.h"
#include "tests/support/equip_parts.h"
#include "tests/support/menu_frames.h"

namespace {

using namespace menu_test;

// The fill passes keep 7 × 7 cells around each spawn, and a room's candidate
// cells lie at least 12 cells inside its area each way; over every chain of
// areas the split can make, the rooms between the first and the last hold at
// most 144 spawns. On floor 3 and later each of them may be a bomb launcher.
constexpr int kMostSpawnsOfAFloor = 144;

class CrowdedFloorSoundTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        std::filesystem::create_directories("Data/SaveData");
        for (const char* path :
             {"Data/Sound/Door/Unlock.wav", "Data/Sound/Enemy/EnemyBombAllert.wav",
              "Data/Sound/Enemy/EnemyBombExplosion.wav", "Data/Sound/Enemy/EnemyDamage.wav",
              "Data/Sound/GameScene/BossBGM.wav", "Data/Sound/GameScene/GameClearBGM.wav",
              "Data/Sound/GameScene/GameSound.wav", "Data/Sound/Heal/heal.wav", "Data/Sound/Player/GetZone.wav",
              "Data/Sound/Player/avoid.wav", "Data/Sound/Player/damage.wav", "Data/Sound/Player/footstep.wav",
              "Data/Sound/Player/getweapon.wav", "Data/Sound/Player/sliding.wav",
              "Data/Sound/Player/weaponchange.wav", "Data/Sound/TitleScene/TitleSound.wav",
              "Data/Sound/Weapon/CompleteReloading.wav", "Data/Sound/Weapon/Fire.wav",
              "Data/Sound/Weapon/Reloading.wav", "Data/Sound/Weapon/charging.wav",
              "Data/Sound/Weapon/conpleteCharge.wav"}) {
            std::filesystem::create_directories(std::filesystem::path(path).parent_path());
            folder.Write(path, test_support::ToneWav({}));
        }
        test_support::EquipParts(0, 0, 0);
        manager->endlessMode = false;
        manager->Start();  // the title, whose music is still held at the change
        manager->ChangeScene(kSceneGame);
    }
    void TearDown() override {
        manager->ReleaseScene();
        manager->Release();
        MenuFixture::TearDown();
    }

    SceneManager* manager = SceneManager::GetInstance();
};

TEST_F(CrowdedFloorSoundTest, EveryInstanceOfTheMostCrowdedFloorHasAVoice) {
    ASSERT_EQ(manager->GetSceneId(), kSceneGame);
    GameScene& game = *static_cast<GameScene*>(manager->GetScene());
    CMapManager& map = game.GetMap();
    map.NextFloor(3);
    map.ClearEnemies();
    const AreaData& room = map.GetAreas().at(1);
    for (int i = 0; i < kMostSpawnsOfAFloor; ++i) {
        map.SpawnObject(kSpawnBombLaunchEnemy, room.roomX + 3, room.roomY + 3, room.roomX, room.roomY, room.roomW,
                        room.roomH, room.index);
    }

    int instances = 0;
    int silent = 0;
    std::string firstSilent;
    const auto check = [&](const std::shared_ptr<GqSoundInstance>& instance, const char* what, int i) {
        ++instances;
        if (instance && instance->HasVoice()) return;
        if (silent++ == 0) firstSilent = std::string(what) + " " + std::to_string(i);
    };
    ASSERT_EQ(static_cast<int>(map.GetEnemies().size()), kMostSpawnsOfAFloor);
    for (std::size_t i = 0; i < map.GetEnemies().size(); ++i) {
        const auto& enemy = map.GetEnemies()[i];
        check(enemy->GetDamageSoundInstance(), "enemy", static_cast<int>(i));
        const auto* launcher = dynamic_cast<const CBombLaunchEnemy*>(enemy.get());
        ASSERT_NE(launcher, nullptr);
        for (const CBombMachine& bomb : launcher->GetBombs()) {
            check(bomb.GetAlertInstance(), "bomb alert of launcher", static_cast<int>(i));
            check(bomb.GetExplosionInstance(), "bomb explosion of launcher", static_cast<int>(i));
        }
    }
    for (std::size_t i = 0; i < map.GetDoors().size(); ++i) check(map.GetDoors()[i]->GetSoundInstance(), "door", i);
    for (GameScene::Track track : {GameScene::kGameMusic, GameScene::kBossMusic, GameScene::kClearMusic}) {
        check(game.GetMusic(track), "music", track);
    }
    EXPECT_GT(instances, 14'500);
    EXPECT_EQ(silent, 0) << "the first without a voice: " << firstSilent;
}

}  // namespace
