/*
 * Follows a bomb from launch through straight flight, homing and arming to its blast, first on its
 * own, then fired by a launcher, then with sound. The fixtures stack: the base holds one bomb and
 * the shared collision and tension managers, the next adds a player and a launcher, the last an
 * audio engine fed from a temporary folder. Time moves by explicit Update calls and hits come from
 * a CollisionPass, so the tests place, run a pass, update and then check. The managers are
 * singletons, hence the clearing before and after each test.
 */
#include "gameplay/enemies/bomb_machine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "framework/audio_manager.h"
#include "framework/collision_manager.h"
#include "framework/draw_log.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sound_instance.h"
#include "gameplay/enemies/bomb_launch_enemy.h"
#include "gameplay/player/player.h"
#include "gameplay/tension/tension_manager.h"
#include "gameplay/weapon/player_bullet.h"
#include "platform/audio/testing.h"
#include "tests/support/image_files.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/sound_fixtures.h"

namespace {

// Something on one layer, standing where a test puts it.
struct Body {
    Body(CollisionLayer layer, float x, float y) {
        position[0] = x;
        position[1] = y;
        // The collider gets the address of this object's own array, so a Body has to stay where it
        // was built; a copy's collider would still point at the original's position.
        collider.SetPositionPtr(position);
        collider.SetSize(20.0f, 20.0f);
        collider.SetLayer(layer);
        CCollisionManager::GetInstance()->Register(&collider);
    }
    float position[2];
    CCollider collider;
};

class BombTest : public ::testing::Test {
protected:
    void SetUp() override {
        collisions->Clear();
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
        tension->Init();
        tension->SetEnabled(false);  // no decay: gains are exact
        bomb.Init();
    }
    void TearDown() override {
        collisions->Clear();
        tension->Reset();
    }

    void CollisionPass() {
        // Old hits go first, so that Hit speaks for this pass alone; the blast test counts on that
        // when it expects no touch in its second pass.
        collisions->ClearHits();
        collisions->Update(SceneManager::GetInstance()->GetCameraPos());
    }
    // Updates until the state changes; the number of updates it took.
    int UpdatesUntil(int state, int limit = 400) {
        // The state is read after each update, so even a bomb already in it costs one. Without a
        // match the result is -1, which the callers' comparisons turn into a failure; 400 leaves
        // room beyond the 311 updates of the longest life.
        for (int n = 1; n <= limit; ++n) {
            bomb.Update();
            if (bomb.GetState() == state) return n;
        }
        return -1;
    }

    CCollisionManager* collisions = CCollisionManager::GetInstance();
    CTensionManager* tension = CTensionManager::GetInstance();
    CBombMachine bomb;
};

TEST_F(BombTest, AFarTargetLeavesItStraightThenHomingUntilAge231AndItExplodesAt311) {
    // At 3 units an update the bomb covers at most 693 in 231 updates, so it never comes near this
    // target and arms by age alone.
    bomb.SetTarget(0.0f, 3000.0f);
    bomb.Launch(0.0f, 0.0f, 0.0f);
    EXPECT_TRUE(bomb.GetBodyCollider().IsEnabled());
    struct Step {
        int update;
        int state;
        float vx;  // -1: turned toward the target
    };
    // Rows sit on both sides of each change. The state changes one update ahead of the velocity:
    // at 231 the bomb is armed but still moving, at 232 it stands.
    const Step steps[] = {{1, CBombMachine::kLaunched, 3}, {30, CBombMachine::kLaunched, 3},
                          {31, CBombMachine::kHoming, 3},  // homing, still on the launch velocity
                          {32, CBombMachine::kHoming, -1}, {230, CBombMachine::kHoming, -1},
                          {231, CBombMachine::kArmed, -1}, {232, CBombMachine::kArmed, 0},
                          {310, CBombMachine::kArmed, 0},  {311, CBombMachine::kIdle, 0}};
    int done = 0;
    for (const Step& s : steps) {
        // One flight serves all the rows, with done carried from row to row, so the update numbers
        // must ascend.
        while (done < s.update) {
            bomb.Update();
            ++done;
        }
        EXPECT_EQ(bomb.GetState(), s.state) << s.update;
        EXPECT_EQ(bomb.GetAge(), s.update) << s.update;
        if (s.vx >= 0.0f) {
            EXPECT_NEAR(bomb.GetVelocity().x, s.vx, 1e-5) << s.update;
        } else {
            EXPECT_GT(bomb.GetVelocity().y, 2.9f) << s.update;
        }
    }
    EXPECT_FALSE(bomb.IsActive());
    // The update that ends the bomb leaves the blast collider on for the pass that follows,
    // although the bomb is already idle.
    EXPECT_TRUE(bomb.GetBlastCollider().IsEnabled());
    EXPECT_TRUE(bomb.GetExplosion().IsPlaying());
}

TEST_F(BombTest, NearerThan49ItArmsTakesThatStepThenStandsEightyUpdates) {
    bomb.SetTarget(200.0f, 0.0f);
    bomb.Launch(0.0f, 0.0f, 0.0f);
    const int armedAt = UpdatesUntil(CBombMachine::kArmed);
    ASSERT_GT(armedAt, 31);
    // Arming by nearness moves the age on to 231, the age at which a far bomb arms, so the wait
    // until 311 is 80 updates either way.
    EXPECT_EQ(bomb.GetAge(), 231);
    const float x = bomb.GetPosition().x;
    // With steps of 3 from x = 0, the bomb stood at 153 before the arming step, 47 from the
    // target, and ends it at 156. One step earlier it was at 150, still 50 away.
    EXPECT_LT(200.0f - (x - 3.0f), 49.0f) << "it was within 49 before the step";
    EXPECT_GE(200.0f - (x - 6.0f), 49.0f) << "and not a step earlier";
    EXPECT_EQ(UpdatesUntil(CBombMachine::kIdle), 80);
    EXPECT_EQ(bomb.GetPosition().x, x) << "it stood";
    EXPECT_FALSE(bomb.IsActive());
}

TEST_F(BombTest, TheBlastTouchesWhatOverlapsItInExactlyOnePass) {
    Body nearPlayer(kLayerPlayer, 60.0f, 0.0f);  // within 49 + 20
    Body farPlayer(kLayerPlayer, -80.0f, 0.0f);
    bomb.SetTarget(5000.0f, 0.0f);
    bomb.Launch(0.0f, 0.0f, 90.0f);
    bomb.Explode();
    CollisionPass();
    EXPECT_TRUE(nearPlayer.collider.Hit(kLayerBombBlast));
    EXPECT_FALSE(farPlayer.collider.Hit(kLayerBombBlast));
    // The first update after the explosion switches the blast off, which is why just the pass in
    // between can touch anything.
    bomb.Update();
    EXPECT_FALSE(bomb.GetBlastCollider().IsEnabled());
    CollisionPass();
    EXPECT_FALSE(nearPlayer.collider.Hit(kLayerBombBlast));
}

TEST_F(BombTest, PlayerBulletsTakeTenAHitThirteenInTheZoneAndShootItDown) {
    struct Case {
        bool zone;
        std::vector<int> hp;  // after each hit
    };
    // Both lists start from 70 HP: seven hits of 10 reach exactly 0, six of 13 go past it to -8.
    // Either value ends the bomb.
    const Case cases[] = {{false, {60, 50, 40, 30, 20, 10, 0}}, {true, {57, 44, 31, 18, 5, -8}}};
    for (const Case& c : cases) {
        SetUp();
        if (c.zone) {
            // The hits raise the tension, and a single Update with the manager enabled carries it
            // into the zone. Disabling it again keeps decay out of the sums below.
            for (int i = 0; i < 6; ++i) tension->OnEnemyHit();
            tension->SetEnabled(true);
            tension->Update();
            tension->SetEnabled(false);
            ASSERT_EQ(tension->GetDamageMultiplier(), 1.3f);
        }
        const float startTension = tension->GetTension();
        CPlayerBullet bullet;
        bullet.Init();
        bomb.SetTarget(0.0f, 5000.0f);
        bomb.Launch(0.0f, 0.0f, 90.0f);
        std::vector<int> hp;
        // The cap of 10 ends the loop if the bomb takes no damage.
        while (bomb.IsActive() && hp.size() < 10) {
            bullet.Fire(bomb.GetPosition().x, bomb.GetPosition().y, 0.0f);
            CollisionPass();
            // Bomb and bullet update after the same pass, so both react to the one hit before the
            // next shot is fired.
            bomb.Update();
            bullet.Update();
            hp.push_back(bomb.GetHP());
            if (bomb.IsActive()) {
                EXPECT_EQ(bomb.GetColour().x, 15.0f) << "a hit flashes it";
            }
        }
        EXPECT_EQ(hp, c.hp) << (c.zone ? "zone" : "normal");
        EXPECT_TRUE(bomb.GetBlastCollider().IsEnabled()) << "the full blast";
        // The shot that destroys the bomb earns its 18 too: 7 × 18 = 126 normally, 6 × 18 = 108 in
        // the zone.
        EXPECT_EQ(tension->GetTension(), startTension + 18.0f * static_cast<float>(c.hp.size()));
        TearDown();
    }
}

TEST_F(BombTest, ArmedItTurnsRedAndBlinksEveryTwoUpdatesInsteadOfSeven) {
    // Launched on top of its target, the bomb still does not arm at once: nearness counts from
    // homing on, and by update 31 it is 93 units away and has to turn back.
    bomb.SetTarget(0.0f, 0.0f);
    bomb.Launch(0.0f, 0.0f, 0.0f);
    auto cellChanges = [&](int updates) {
        int changes = 0;
        for (int i = 0; i < updates; ++i) {
            const int x = bomb.GetSource().x;
            bomb.Update();
            if (bomb.GetSource().x != x) ++changes;
        }
        return changes;
    };
    // 28 is a multiple of both 7 and 2, so the count is exact wherever in a blink the counting
    // begins: 28 / 7 = 4 here, 28 / 2 = 14 once armed.
    EXPECT_EQ(cellChanges(28), 4);
    EXPECT_EQ(bomb.GetColour().x, 1.0f);
    ASSERT_GT(UpdatesUntil(CBombMachine::kArmed), 0);  // back over its target
    EXPECT_EQ(cellChanges(28), 14);
    EXPECT_EQ(bomb.GetColour().x, 5.0f);
    EXPECT_EQ(bomb.GetColour().y, 1.0f);
}

TEST_F(BombTest, ItIsMirroredWhileTheTargetLiesToItsRightAndDrawnOnlyWhileActive) {
    SceneManager::GetInstance()->SetCameraPos(10.0f, 20.0f);
    struct Case {
        float targetX;
        float mirror;
    };
    // The middle case puts the target at the bomb's own x, which counts as not to the right.
    for (const Case& c : {Case{101, -1}, Case{100, 1}, Case{-300, 1}}) {
        bomb.Launch(100.0f, 50.0f, 0.0f);
        bomb.SetTarget(c.targetX, 400.0f);
        bomb.UpdateMatrix();
        EXPECT_EQ(bomb.GetWorldMatrix().m[0][0], c.mirror) << c.targetX;
        DrawLogScope log;
        bomb.Draw();
        ASSERT_EQ(log.Records().size(), 1u);
        const DrawRecord& d = log.Records()[0];
        EXPECT_EQ(d.texture, bomb.GetTexture().get());
        EXPECT_EQ(d.width, 42);
        EXPECT_EQ(d.height, 42);
        EXPECT_EQ(d.source, (SpriteRect{0, 0, 32, 32}));
        // The translation is relative to the camera: 100 - 10 = 90 and 50 - 20 = 30.
        EXPECT_EQ(d.world.m[3][0], 90.0f);
        EXPECT_EQ(d.world.m[3][1], 30.0f);
    }
    bomb.Explode();
    bomb.Update();
    bomb.UpdateMatrix();
    DrawLogScope log;
    bomb.Draw();
    // The explosion may draw records of its own, so the check looks for the bomb's texture instead
    // of an empty log.
    for (const DrawRecord& d : log.Records()) EXPECT_NE(d.texture, bomb.GetTexture().get());
}

// The launcher in a room of 20 × 20 cells whose top-left cell is centred on (0, 0).
class BombLaunchTest : public BombTest {
protected:
    void Place(float x, float y) {
        // Init comes first so that nothing it resets can undo the setters below.
        launcher.Init();
        launcher.SetAlive(true);
        launcher.SetPlayer(&player);
        launcher.SetPosition(x, y);
        launcher.SetRoomIndex(1);
        launcher.SetRoomOrigin(0.0f, 0.0f);
        launcher.SetRoomWidth(20);
        launcher.SetRoomHeight(20);
        launcher.SetFloor(1);
    }
    int Flying() const {
        int n = 0;
        for (const CBombMachine& b : launcher.GetBombs()) n += b.IsActive() ? 1 : 0;
        return n;
    }

    CPlayer player;
    CBombLaunchEnemy launcher;
};

TEST_F(BombLaunchTest, ItLaunchesEvery180FramesInTheRoomAndItsBombsOutliveIt) {
    // The player aims at its own place: nearer than 300 the launcher backs off
    // along −x, so it keeps about 300 units away.
    player.SetPosition(800.0f, -500.0f);
    SceneManager::GetInstance()->SetCameraPos(800.0f, -500.0f);
    Place(300.0f, -500.0f);
    std::vector<int> launches;
    bool reused = false;
    for (int frame = 1; frame <= 400; ++frame) {
        const int before = Flying();
        // Read before the update, because afterwards a relaunched bomb in slot 0 looks the same as
        // one that never ended.
        const bool firstWasActive = launcher.GetBombs()[0].IsActive();
        launcher.Update();
        if (Flying() > before) {
            launches.push_back(frame);
            reused = !firstWasActive && launcher.GetBombs()[0].IsActive() && launches.size() == 2;
        }
    }
    EXPECT_EQ(launches, (std::vector<int>{180, 360}));
    // The first bomb armed by the player and exploded before the second
    // launch, which took its slot again.
    EXPECT_TRUE(reused);
    EXPECT_EQ(Flying(), 1);
    const CBombMachine& bomb0 = launcher.GetBombs()[0];
    // The launcher dies; its bomb in flight still homes on the moving player.
    launcher.SetHP(0);
    launcher.Update();
    ASSERT_FALSE(launcher.IsAlive());
    // The second bomb left at frame 360 and is about 40 updates old, past the 31 of straight
    // flight.
    ASSERT_EQ(bomb0.GetState(), CBombMachine::kHoming);
    player.SetPosition(bomb0.GetPosition().x, -200.0f);
    // The dead launcher's Update is all that drives the bomb here. Forty steps of 3 cover 120 of
    // the roughly 300 units to the player, so the bomb is still in flight for the velocity check.
    for (int i = 0; i < 40; ++i) launcher.Update();
    EXPECT_GT(bomb0.GetVelocity().y, 0.0f) << "toward the player above";
    while (bomb0.IsActive()) launcher.Update();
    EXPECT_TRUE(bomb0.GetExplosion().IsPlaying());
}

TEST_F(BombLaunchTest, OutsideTheRoomItLaunchesNothingAndFiresAtOnceOnEntry) {
    player.SetPosition(1100.0f, -500.0f);  // in the corridor
    Place(300.0f, -500.0f);
    // More than the 180 frames between launches pass here, so the launch is already due when the
    // player steps in.
    for (int frame = 1; frame <= 200; ++frame) launcher.Update();
    EXPECT_EQ(Flying(), 0);
    player.SetPosition(900.0f, -500.0f);
    launcher.Update();
    EXPECT_EQ(Flying(), 1);
    EXPECT_NEAR(launcher.GetBombs()[0].GetVelocity().x, 3.0f, 1e-5) << "toward the player";
}

// The bombs' sounds as short tones on the loopback device.
class BombSoundTest : public BombLaunchTest {
protected:
    void SetUp() override {
        // The loopback device is chosen before the engine's Init, and the tones are in place
        // before the bomb's Init, which comes last.
        platform::audio::testing::ForceLoopbackDevice(true);
        ASSERT_TRUE(GqAudioManager::GetInstance()->Init());
        std::filesystem::create_directories(folder.Path() / "Data/Sound/Enemy");
        for (const char* name : {"EnemyBombAllert", "EnemyBombExplosion", "EnemyDamage"}) {
            folder.Write(std::string("Data/Sound/Enemy/") + name + ".wav", test_support::ToneWav({}));
        }
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        // Drops sounds left in the cache by earlier tests, so that the same relative paths now
        // load the tones.
        GqResourceManager::GetInstance()->ReleaseUnused();
        BombTest::SetUp();
    }
    void TearDown() override {
        BombTest::TearDown();
        launcher.StopSound();
        bomb.StopSounds();
        // The directory goes back before the Init calls below, so they do not pick up the folder's
        // tones again.
        std::filesystem::current_path(previous);
        // Drops the instances made from the folder's sounds while the engine lives.
        bomb.Init();
        launcher.Init();
        // A second clearing, for colliders that the two Init calls may have registered.
        collisions->Clear();
        GqAudioManager::GetInstance()->Release();
        GqResourceManager::GetInstance()->ReleaseUnused();
        platform::audio::testing::Reset();
    }

    TempFolder folder;
    std::filesystem::path previous;
};

TEST_F(BombSoundTest, TheAlertLoopsWhileHomingAndTheBlastSoundsOnce) {
    bomb.SetTarget(0.0f, 3000.0f);
    bomb.Launch(0.0f, 0.0f, 0.0f);
    // Thirty updates end just short of homing; the alert starts in the 31st, together with the
    // change of state.
    for (int i = 0; i < 30; ++i) bomb.Update();
    EXPECT_FALSE(bomb.GetAlertInstance()->IsPlaying());
    bomb.Update();
    EXPECT_TRUE(bomb.GetAlertInstance()->IsPlaying());
    bomb.Explode();
    EXPECT_FALSE(bomb.GetAlertInstance()->IsPlaying());
    EXPECT_TRUE(bomb.GetExplosionInstance()->IsPlaying());
}

TEST_F(BombSoundTest, StoppingTheLaunchersSoundSilencesItsBombsAlerts) {
    player.SetPosition(800.0f, -500.0f);
    SceneManager::GetInstance()->SetCameraPos(800.0f, -500.0f);
    Place(300.0f, -500.0f);
    // The launch at frame 180 plus 31 updates of straight flight puts the start of the alert near
    // frame 211.
    for (int frame = 1; frame <= 215; ++frame) launcher.Update();
    ASSERT_TRUE(launcher.GetBombs()[0].GetAlertInstance()->IsPlaying());
    launcher.StopSound();
    EXPECT_FALSE(launcher.GetBombs()[0].GetAlertInstance()->IsPlaying());
}

// The armed bomb's alert an octave up is what warns the player of the blast.
TEST_F(BombSoundTest, TheAlertIsHeardFaintlyAndAnOctaveUpOnceArmed) {
    // The tone itself is the yardstick: later checks compare ratios to it, so they do not depend
    // on its own pitch or loudness.
    const test_support::Heard full = test_support::HearAtFullVolume("Data/Sound/Enemy/EnemyBombAllert.wav", 6);
    ASSERT_GT(full.level, 0.1);
    bomb.SetTarget(0.0f, 3000.0f);
    bomb.Launch(0.0f, 0.0f, 0.0f);
    ASSERT_EQ(UpdatesUntil(CBombMachine::kHoming), 31);
    const test_support::Heard homing = test_support::HearUpdates(6);
    EXPECT_NEAR(homing.level / full.level, 0.15, 0.0075);
    EXPECT_NEAR(homing.frequency / full.frequency, 1.0, 0.03);

    // A target 10 units away is within 49, so the next update arms the bomb without the wait for
    // age 231.
    bomb.SetTarget(bomb.GetPosition().x, bomb.GetPosition().y + 10.0f);
    ASSERT_EQ(UpdatesUntil(CBombMachine::kArmed), 1);
    const test_support::Heard armed = test_support::HearUpdates(6);
    EXPECT_NEAR(armed.level / full.level, 0.15, 0.0075);
    EXPECT_NEAR(armed.frequency / full.frequency, 2.0, 0.06);
}

}  // namespace
