/*
 * Runs three kinds of turret through counted updates and checks when they fire, where their
 * bullets go, what is drawn and what is heard. A test sets a turret up with Place, updates it to
 * the firing frame and then looks at its bullet pool; JustFired has to be asked before the next
 * update moves the new bullets off the turret. One update handles the bullets first and fires
 * afterwards, so a slot freed in a frame can be used again in it. The collision manager, camera
 * and tension manager are shared singletons, reset around each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "framework/audio_manager.h"
#include "framework/collision_manager.h"
#include "framework/draw_log.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sound_instance.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/enemy_homing.h"
#include "gameplay/enemies/enemy_horizontal.h"
#include "gameplay/player/player.h"
#include "gameplay/tension/tension_manager.h"
#include "gameplay/weapon/player_bullet.h"
#include "platform/audio/testing.h"
#include "tests/support/image_files.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/sound_fixtures.h"

namespace {

// Bullets that left the turret in its last update stand exactly on it.
template <typename Pool>
std::vector<int> JustFired(const Pool& pool, Float2 at) {
    // Slots come out in rising order, which the tests compare directly. Testing floats with ==
    // works because a fresh bullet still has the turret's own coordinates.
    std::vector<int> slots;
    for (int i = 0; i < static_cast<int>(pool.size()); ++i) {
        const Float2 p = pool[i].GetPosition();
        if (pool[i].IsActive() && p.x == at.x && p.y == at.y) slots.push_back(i);
    }
    return slots;
}

class TurretTest : public ::testing::Test {
protected:
    void SetUp() override {
        collisions->Clear();
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
        CTensionManager::GetInstance()->Init();
        CTensionManager::GetInstance()->SetEnabled(false);
        player.SetPosition(300.0f, 0.0f);
    }
    void TearDown() override {
        collisions->Clear();
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
        CTensionManager::GetInstance()->Reset();
    }

    // Set up as spawning does.
    void Place(CBaseEnemy& turret, float x, float y) {
        turret.Init();
        turret.SetAlive(true);
        turret.SetPlayer(&player);
        turret.SetPosition(x, y);
        turret.SetFloor(1);
    }
    // The frames (from 1) in which the turret fired, and how many bullets.
    template <typename Turret>
    std::vector<std::pair<int, int>> Volleys(Turret& turret, int frames) {
        // Frames are counted from the start of this call, not from when the turret was placed. The
        // pool is checked after every single update, as a bullet has left the turret's position
        // one update later.
        std::vector<std::pair<int, int>> volleys;
        for (int frame = 1; frame <= frames; ++frame) {
            turret.Update();
            turret.UpdateMatrix();
            const int fired = static_cast<int>(JustFired(turret.GetBullets(), turret.GetPosition()).size());
            if (fired > 0) volleys.emplace_back(frame, fired);
        }
        return volleys;
    }
    void Kill(CBaseEnemy& turret) {
        turret.SetHP(0);
        turret.Update();
        ASSERT_FALSE(turret.IsAlive());
    }

    CCollisionManager* collisions = CCollisionManager::GetInstance();
    CPlayer player;
};

TEST_F(TurretTest, EachKindKeepsItsOwnIntervalAndVolley) {
    using Volleys_ = std::vector<std::pair<int, int>>;
    CEnemy plain;
    Place(plain, 0.0f, 0.0f);
    EXPECT_EQ(Volleys(plain, 95), (Volleys_{{30, 1}, {60, 1}, {90, 1}}));
    collisions->Clear();
    CEnemyHoming homing;
    Place(homing, 0.0f, 0.0f);
    EXPECT_EQ(Volleys(homing, 205), (Volleys_{{100, 10}, {200, 10}}));
    collisions->Clear();
    CEnemyHorizontal horizontal;
    Place(horizontal, 0.0f, 0.0f);
    EXPECT_EQ(Volleys(horizontal, 205), (Volleys_{{100, 10}, {200, 10}}));
}

TEST_F(TurretTest, ThePlainTurretAimsThroughOneHundredEightyOverThreePointOneFour) {
    struct Case {
        float px, py;
        float degrees;  // of the bullet
    };
    // 180 / 3.14 instead of 180 / π: a quarter turn is 90.0457 degrees.
    const Case cases[] = {
        {400, 100, 0.0f},           {100, 200, 90.04565f}, {-200, 100, 180.09131f},
        {100, 0, 269.95435f},       {200, 200, 45.02282f}, {0, 0, 224.93152f},
    };
    // The player straight below, at (100, 0), shows the wrap: -90 × π / 3.14 is about -90.0457,
    // and adding 360 gives 269.954.
    for (const Case& c : cases) {
        collisions->Clear();
        CEnemy turret;
        Place(turret, 100.0f, 100.0f);
        player.SetPosition(c.px, c.py);
        for (int frame = 0; frame < 30; ++frame) turret.Update();
        const std::vector<int> fired = JustFired(turret.GetBullets(), turret.GetPosition());
        ASSERT_EQ(fired.size(), 1u);
        EXPECT_NEAR(turret.GetBullets()[fired[0]].GetAngle(), c.degrees, 1e-3) << c.px << ", " << c.py;
        // The gun itself turns by the true angle.
        turret.UpdateMatrix();
        const float radians = std::atan2(c.py - 100.0f, c.px - 100.0f);
        const Matrix expected = Matrix::CreateRotationZ(radians) * Matrix::CreateTranslation(100.0f, 100.0f, 0.0f);
        for (int r = 0; r < 4; ++r) {
            for (int col = 0; col < 4; ++col) {
                EXPECT_NEAR(turret.GetSprites().GetGunMatrix().m[r][col], expected.m[r][col], 1e-5);
            }
        }
    }
}

TEST_F(TurretTest, AFullPoolDelaysTheShotToTheFirstFrameABulletIsFree) {
    CEnemy turret;
    Place(turret, 0.0f, -300.0f);
    // Every bullet in flight up the view, which they take over 100 frames to leave.
    for (CEnemyBullet& bullet : turret.GetBullets()) bullet.Fire(-600.0f, -300.0f, 90.0f);
    // The interval of 30 passes within these 40 frames, but a try that finds no bullet leaves the
    // counter running, so the shot stays due.
    EXPECT_TRUE(Volleys(turret, 40).empty());
    EXPECT_GE(turret.GetFireCounter(), 30);
    // Bullet 7 is sent outside the view: it ends in the next update, and its
    // slot is refilled in that same frame.
    turret.GetBullets()[7].Fire(5000.0f, 0.0f, 0.0f);
    // Bullets are updated before the turret looks for a free one; in the opposite order slot 7
    // would be filled a frame later.
    turret.Update();
    EXPECT_EQ(JustFired(turret.GetBullets(), turret.GetPosition()), std::vector<int>{7});
    EXPECT_EQ(turret.GetFireCounter(), 0);
}

TEST_F(TurretTest, ATurretOutsideTheViewFiresOnAndItsBulletsEndUnseen) {
    CEnemy turret;
    Place(turret, 2000.0f, 0.0f);
    player.SetPosition(0.0f, 0.0f);
    int seen = 0;
    for (int frame = 1; frame <= 90; ++frame) {
        turret.Update();
        turret.UpdateMatrix();
        DrawLogScope log;
        turret.Draw();
        seen += static_cast<int>(log.Records().size());
        // A shot leaves in frames 30, 60 and 90. One update later that bullet has moved and been
        // found outside the view, so in frames 31 and 61 the pool has to be empty again; frame 1
        // comes before any shot.
        if (frame % 30 == 0) {
            EXPECT_EQ(JustFired(turret.GetBullets(), turret.GetPosition()).size(), 1u) << frame;
        } else if (frame % 30 == 1 && frame > 1) {
            for (const CEnemyBullet& bullet : turret.GetBullets()) EXPECT_FALSE(bullet.IsActive()) << frame;
        }
    }
    EXPECT_TRUE(turret.IsOffScreen());
    EXPECT_EQ(seen, 0);
}

TEST_F(TurretTest, TheHomingRingIgnoresThePlayerAndSkipsDirectionsWithoutABullet) {
    struct Case {
        float px, py;
        int busy;  // bullets already in flight
        std::vector<float> directions;
    };
    const std::vector<float> ring{0, 36, 72, 108, 144, 180, 216, 252, 288, 324};
    // The pool holds 100 bullets: with 96 busy, the ring's first four directions get the free ones
    // and the other six are dropped, not put off to a later frame.
    const Case cases[] = {
        {300, 0, 0, ring},
        {-100, -250, 0, ring},
        {300, 0, 96, {0, 36, 72, 108}},
        {300, 0, 100, {}},
    };
    for (const Case& c : cases) {
        collisions->Clear();
        CEnemyHoming turret;
        Place(turret, 0.0f, 0.0f);
        player.SetPosition(c.px, c.py);
        // Stops one update short of the volley, so the busy bullets are sent off just in time to
        // hold their slots in frame 100.
        for (int frame = 1; frame < 100; ++frame) turret.Update();
        for (int i = 0; i < c.busy; ++i) turret.GetBullets()[i].Fire(0.0f, 100.0f, 90.0f);
        turret.Update();
        std::vector<float> directions;
        for (int slot : JustFired(turret.GetBullets(), turret.GetPosition())) {
            directions.push_back(turret.GetBullets()[slot].GetAngle());
        }
        EXPECT_EQ(directions, c.directions) << c.busy;
        EXPECT_EQ(turret.GetFireCounter(), 0) << "the ring resets the counter even when nothing left";
    }
}

TEST_F(TurretTest, SidewaysPairsTakeTwoFreeNeighbouringSlots) {
    struct Case {
        std::vector<int> free;  // slots left free before the volley; empty: all
        std::vector<int> fired;
    };
    // Pairs sit at slots (0, 1), (2, 3) and so on up to (98, 99), and both slots must be free. In
    // the last case slot 1 stays unused because 0 is busy, while (2, 3), (4, 5) and (98, 99) fire:
    // six bullets, not ten.
    const Case cases[] = {
        {{}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {{1, 2}, {}},  // (0, 1) and (2, 3) are each half busy
        {{2, 3}, {2, 3}},
        {{1, 2, 3, 4, 5, 98, 99}, {2, 3, 4, 5, 98, 99}},
    };
    for (const Case& c : cases) {
        collisions->Clear();
        CEnemyHorizontal turret;
        Place(turret, 0.0f, 0.0f);
        player.SetPosition(0.0f, 300.0f);  // straight up: 90.0457 degrees
        for (int frame = 1; frame < 100; ++frame) turret.Update();
        if (!c.free.empty()) {
            for (int i = 0; i < CEnemyHorizontal::kBulletCount; ++i) {
                if (std::find(c.free.begin(), c.free.end(), i) == c.free.end()) {
                    turret.GetBullets()[i].Fire(-300.0f, 0.0f, 270.0f);
                }
            }
        }
        turret.Update();
        EXPECT_EQ(JustFired(turret.GetBullets(), turret.GetPosition()), c.fired);
    }
    // The pairs' sides and speeds.
    collisions->Clear();
    CEnemyHorizontal turret;
    Place(turret, 0.0f, 0.0f);
    player.SetPosition(0.0f, 300.0f);
    for (int frame = 1; frame <= 100; ++frame) turret.Update();
    // Pair k has the speed k - 0.5 for both its bullets. With the player at 90.0457 degrees the
    // left bullet gets 90 more, 180.0457, and the right one 90 less, 0.0457.
    const float speeds[] = {-0.5f, 0.5f, 1.5f, 2.5f, 3.5f};
    for (int k = 0; k < 5; ++k) {
        const CHomingBullet& left = turret.GetBullets()[2 * k];
        const CHomingBullet& right = turret.GetBullets()[2 * k + 1];
        EXPECT_NEAR(left.GetAngle(), 180.0457f, 1e-3);
        EXPECT_NEAR(right.GetAngle(), 0.0457f, 1e-3);
        EXPECT_EQ(left.GetSpeed(), speeds[k]);
        EXPECT_EQ(right.GetSpeed(), speeds[k]);
    }
    // The first pair's negative speed sends the "left" bullet to the right.
    EXPECT_GT(turret.GetBullets()[0].GetVelocity().x, 0.0f);
}

TEST_F(TurretTest, ADeadTurretsStandingBulletsStillTurnTowardThePlayer) {
    CEnemyHoming turret;
    Place(turret, 0.0f, 0.0f);
    for (int frame = 1; frame <= 100; ++frame) turret.Update();
    Kill(turret);
    player.SetPosition(-200.0f, -150.0f);
    // The ring left in update 100; Kill adds one update and this loop 75, so the bullets get to
    // age 76, past the turn at 70. The player moved after the death, so the dead turret must still
    // pass the new position on to them.
    for (int frame = 0; frame < 75; ++frame) turret.Update();
    const CHomingBullet& bullet = turret.GetBullets()[0];  // fired along +x
    ASSERT_TRUE(bullet.IsActive());
    const Float2 p = bullet.GetPosition();
    const Float2 v = bullet.GetVelocity();
    // Measured from where the bullet is now: it flies along the line from its standing place to
    // the player, so the direction is the same from either point.
    const float toPlayer = std::atan2(-150.0f - p.y, -200.0f - p.x);
    // Off the true direction only by the 3.14 conversion.
    EXPECT_NEAR(std::atan2(v.y, v.x), toPlayer, 0.02f);
    EXPECT_FALSE(turret.GetBodyCollider().IsEnabled());
}

TEST_F(TurretTest, OnScreenAliveTurretsDrawBaseThenGunInTheirColour) {
    SceneManager::GetInstance()->SetCameraPos(20.0f, 10.0f);
    struct Case {
        CBaseEnemy* turret;
        Float4 colour;
    };
    CEnemy plain;
    CEnemyHoming homing;
    CEnemyHorizontal horizontal;
    const Case cases[] = {{&plain, {1, 1, 1, 1}}, {&homing, {1, 0.3f, 0.3f, 1}}, {&horizontal, {1.5f, 0, 1.5f, 1}}};
    for (const Case& c : cases) {
        Place(*c.turret, 120.0f, 60.0f);
        c.turret->Update();
        c.turret->UpdateMatrix();
        DrawLogScope log;
        c.turret->Draw();
        ASSERT_EQ(log.Records().size(), 2u);
        for (const DrawRecord& d : log.Records()) {
            EXPECT_EQ(d.width, 50);
            EXPECT_EQ(d.height, 50);
            EXPECT_EQ(d.source.x, 0);
            EXPECT_EQ(d.source.width, 64);
            EXPECT_EQ(d.source.height, 64);
            EXPECT_EQ(d.colour.x, c.colour.x);
            EXPECT_EQ(d.colour.y, c.colour.y);
            EXPECT_EQ(d.colour.z, c.colour.z);
            EXPECT_EQ(d.pivot.x, 0.5f);
        }
        // The camera is subtracted, 120 - 20 and 60 - 10, and the base is not rotated toward the
        // player as the gun is.
        EXPECT_EQ(log.Records()[0].world, Matrix::CreateTranslation(100.0f, 50.0f, 0.0f));
        EXPECT_NE(log.Records()[0].texture, log.Records()[1].texture);
    }
}

TEST_F(TurretTest, ADeadTurretDrawsOnlyItsExplosionAndBulletsInItsKindsOrder) {
    CEnemy plain;
    CEnemyHorizontal horizontal;
    struct Case {
        CBaseEnemy* turret;
        bool explosionFirst;
    };
    for (const Case& c : {Case{&plain, false}, Case{&horizontal, true}}) {
        Place(*c.turret, 0.0f, 0.0f);
        // 100 updates put bullets in flight for both kinds: the plain turret's latest left at 90,
        // the sideways one's volley at 100.
        for (int frame = 1; frame <= 100; ++frame) c.turret->Update();
        Kill(*c.turret);
        c.turret->UpdateMatrix();
        DrawLogScope log;
        c.turret->Draw();
        // With a single record, front and back would be the same one and the order could not be
        // told.
        ASSERT_GE(log.Records().size(), 2u);
        const GqTexture* explosion = c.turret->GetExplosion().GetTexture().get();
        const bool first = log.Records().front().texture == explosion;
        const bool last = log.Records().back().texture == explosion;
        EXPECT_EQ(first, c.explosionFirst);
        EXPECT_EQ(last, !c.explosionFirst);
    }
}

// The damage sound as a short tone on the loopback device.
class TurretSoundTest : public TurretTest {
protected:
    void SetUp() override {
        // The order matters: the loopback device is forced before the audio manager starts, and
        // the folder becomes the current directory before the turret loads its sound by a relative
        // path.
        platform::audio::testing::ForceLoopbackDevice(true);
        ASSERT_TRUE(GqAudioManager::GetInstance()->Init());
        std::filesystem::create_directories(folder.Path() / "Data/Sound/Enemy");
        folder.Write("Data/Sound/Enemy/EnemyDamage.wav", test_support::ToneWav({}));
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        // Lets go of a damage sound left in the cache by an earlier test, so that the tone written
        // above is the one loaded.
        GqResourceManager::GetInstance()->ReleaseUnused();
        TurretTest::SetUp();
    }
    void TearDown() override {
        TurretTest::TearDown();
        std::filesystem::current_path(previous);
        turret.Init();  // drops the instance made from the folder's sound
        collisions->Clear();
        GqAudioManager::GetInstance()->Release();
        GqResourceManager::GetInstance()->ReleaseUnused();
        platform::audio::testing::Reset();
    }

    TempFolder folder;
    std::filesystem::path previous;
    // A member rather than a local, so that TearDown can still reach it and make it give up its
    // sound before the audio manager is released.
    CEnemy turret;
};

TEST_F(TurretSoundTest, AHitPlaysTheDamageSoundAndStopSoundEndsIt) {
    Place(turret, 0.0f, 0.0f);
    CPlayerBullet bullet;
    bullet.Init();
    turret.Update();
    EXPECT_FALSE(turret.GetDamageSoundInstance()->IsPlaying());
    // Fired on the turret's own centre, so the two overlap in the pass; the turret learns of the
    // hit in the update that follows.
    bullet.Fire(0.0f, 0.0f, 0.0f);
    collisions->ClearHits();
    collisions->Update(SceneManager::GetInstance()->GetCameraPos());
    turret.Update();
    EXPECT_TRUE(turret.GetDamageSoundInstance()->IsPlaying());
    turret.StopSound();
    EXPECT_FALSE(turret.GetDamageSoundInstance()->IsPlaying());
}

TEST_F(TurretSoundTest, AHitIsHeardAtThreeTenthsAnOctaveUp) {
    const test_support::Heard full = test_support::HearAtFullVolume("Data/Sound/Enemy/EnemyDamage.wav", 6);
    ASSERT_GT(full.level, 0.1);
    Place(turret, 0.0f, 0.0f);
    CPlayerBullet bullet;
    bullet.Init();
    bullet.Fire(0.0f, 0.0f, 0.0f);
    collisions->ClearHits();
    collisions->Update(SceneManager::GetInstance()->GetCameraPos());
    turret.Update();
    ASSERT_TRUE(turret.GetDamageSoundInstance()->IsPlaying());
    // Taken over 6 updates like the reference and compared as a ratio, so the tone's own level and
    // pitch drop out; an octave up doubles the frequency, hence 2.0.
    const test_support::Heard hit = test_support::HearUpdates(6);
    EXPECT_NEAR(hit.level / full.level, 0.3, 0.015);
    EXPECT_NEAR(hit.frequency / full.frequency, 2.0, 0.05);
}

}  // namespace
