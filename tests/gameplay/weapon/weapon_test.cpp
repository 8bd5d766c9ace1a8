/*
 * Runs a gun frame by frame on scripted keys and checks when bullets leave it, what that costs in
 * rounds, and what is drawn and heard. A test equips parts, has Init read them through Start,
 * changes keys between frames with SetKey and steps with Frame or Run; Run returns the firing
 * frames as a list that can be compared whole. Bullets are recognised by their distance from a gun
 * standing at the origin, so tests that move the gun or fan the bullets out look at the pool
 * instead. Input, collisions, camera and random numbers live in shared objects, which the fixture
 * resets before a test. Two derived fixtures add enemies for homing bullets and real sound files
 * on a loopback device.
 */
#include "gameplay/weapon/weapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <filesystem>

#include "framework/audio_manager.h"
#include "framework/collision_manager.h"
#include "framework/draw_log.h"
#include "framework/helpers.h"
#include "framework/joystick.h"
#include "framework/key_config.h"
#include "framework/keyboard.h"
#include "framework/random.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "platform/audio/testing.h"
#include "platform/testing.h"
#include "screens/hud/gun_gui.h"
#include "tests/support/equip_parts.h"
#include "tests/support/image_files.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/sound_fixtures.h"

namespace {

namespace pt = platform::testing;

// One numbering serves stock, body and barrel alike, so a gun can mix kinds. Tests that need an
// unknown kind pass numbers outside 0 to 5, such as 8, 9 or -1.
constexpr int kAssult = 0;
constexpr int kShotGun = 1;
constexpr int kSniper = 2;
constexpr int kEnergyAssult = 3;
constexpr int kEnergyShotGun = 4;
constexpr int kHoming = 5;

constexpr int kShotKey = platform::VK_LBUTTON;
constexpr int kReloadKey = 'R';

// A frame (counted from 1) in which bullets left, and how many.
struct Shot {
    int frame;
    int bullets;
    // Lets whole lists of shots be compared with EXPECT_EQ, so a wrong frame, a wrong count and an
    // extra shot all fail the same check.
    bool operator==(const Shot&) const = default;
};

// A gun at the centre of the view, aimed at a fixed point, run through frames
// in the game's order: bindings, the gun's update, keyboard, the gun's matrix.
class WeaponTest : public ::testing::Test {
protected:
    // The keyboard, bindings, collision list, camera and random source are shared by all tests in
    // the process, and the stick is a global, so what an earlier test left there has to go first.
    // The platform is reset before the devices are initialised on top of it.
    void SetUp() override {
        pt::ResetAll();
        pt::UseScriptedInput(true);
        pt::UseScriptedPad(true);
        pt::SetCursorClientPos(640, 360);
        g_joystick = GqJoystick{};
        g_joystick.Init();
        keyboard->Clear();
        keyboard->Init();
        KeyConfig::GetInstance()->Init();
        CCollisionManager::GetInstance()->Clear();
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
        // Spread directions are drawn at random; a fixed seed makes a run repeatable.
        GqRandom::GetInstance()->Seed(7);
    }
    void TearDown() override {
        pt::ResetAll();
        keyboard->Clear();
        CCollisionManager::GetInstance()->Clear();
    }

    // The order matters: Init takes its values from the equipped parts, and UpdateMatrix then puts
    // the gun at the origin, which FiredThisFrame relies on. The stock is kAssult here whatever
    // the other parts are. The frame counter is not reset, so a test that calls Start again and
    // compares frames must do that itself.
    void Start(int body, int barrel, int reload = 50) {
        test_support::EquipParts(kAssult, body, barrel, reload);
        gun.Init();
        gun.UpdateMatrix(0.0f, 0.0f);
    }
    // The action follows the key from the next frame on.
    void SetKey(int key, bool down) {
        pt::SetKeyDown(key, down);
        // Samples the key at once. Frame updates the bindings before the keyboard, so without this
        // the action would lag a frame further behind the key.
        keyboard->Update();
    }
    void Frame() {
        KeyConfig::GetInstance()->Update();
        gun.Update(aim.x, aim.y);
        keyboard->Update();
        gun.UpdateMatrix(0.0f, 0.0f);
    }
    // Bullets that left the gun this frame: 25 units out, then one move.
    std::vector<const CPlayerBullet*> FiredThisFrame() const {
        std::vector<const CPlayerBullet*> fired;
        for (int i = 0; i < CWeapon::kPoolSize; ++i) {
            const CPlayerBullet& bullet = gun.GetBullet(i);
            const Float2 p = bullet.GetPosition();
            // A new bullet is at 25 + 10 = 35 units in its first frame and at 45 in the next, so
            // it is counted once. This holds only for a gun at the origin whose bullets fly
            // straight out: a homing bullet leaves (25, 0) at 40 degrees and is about 33.3 units
            // away, so it is not found here.
            if (bullet.IsActive() && std::fabs(std::hypot(p.x, p.y) - 35.0f) < 0.01f) fired.push_back(&bullet);
        }
        return fired;
    }
    int InFlight() const {
        int n = 0;
        for (int i = 0; i < CWeapon::kPoolSize; ++i) n += gun.GetBullet(i).IsActive() ? 1 : 0;
        return n;
    }
    // Frames without a shot leave no entry, so the size of the result is the number of firing
    // frames, not of bullets. The counter runs on from one call to the next: after Run(40) the
    // next frame is 41. Frames stepped by calling Frame directly are not counted.
    std::vector<Shot> Run(int frames) {
        std::vector<Shot> shots;
        for (int i = 0; i < frames; ++i) {
            Frame();
            ++frame;
            const int n = static_cast<int>(FiredThisFrame().size());
            if (n > 0) shots.push_back({frame, n});
        }
        return shots;
    }

    GqKeyboard* keyboard = GqKeyboard::GetInstance();
    CWeapon gun;
    Float2 aim{200.0f, 0.0f};
    int frame = 0;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of Shot. The bullets
// come first: {41, 4} prints as 4@41.
void PrintTo(const Shot& s, std::ostream* os) { *os << s.bullets << "@" << s.frame; }

// Every(10, 10, 10) gives frames 10, 20 and so on to 100, with one bullet each.
std::vector<Shot> Every(int first, int step, int count, int bullets = 1) {
    std::vector<Shot> shots;
    for (int i = 0; i < count; ++i) shots.push_back({first + step * i, bullets});
    return shots;
}

TEST_F(WeaponTest, BodyAndBarrelKindsSetMagazineVolleyAndInterval) {
    struct Case {
        int body;
        int barrel;
        int magazine;
        int bulletsPerShot;
        int interval;
    };
    // The last row mixes kinds to show which part decides what: the magazine of 15 comes with the
    // body, the five bullets and the interval of 40 with the barrel.
    const Case cases[] = {{kAssult, kAssult, 10, 1, 10},          {kShotGun, kShotGun, 5, 5, 40},
                          {kSniper, kSniper, 5, 1, 40},           {kEnergyAssult, kEnergyAssult, 15, 1, 8},
                          {kEnergyShotGun, kEnergyShotGun, 5, 4, 40}, {kHoming, kHoming, 5, 2, 70},
                          {kEnergyAssult, kShotGun, 15, 5, 40}};
    for (const Case& c : cases) {
        Start(c.body, c.barrel, 33);
        EXPECT_EQ(gun.GetMagazine(), c.magazine) << c.body;
        EXPECT_EQ(gun.GetAmmo(), c.magazine);
        EXPECT_EQ(gun.GetBulletsPerShot(), c.bulletsPerShot) << c.barrel;
        EXPECT_EQ(gun.GetFireInterval(), c.interval);
        EXPECT_EQ(gun.GetReloadTime(), 33);
    }
}

TEST_F(WeaponTest, UnknownKindsKeepThePreviousValuesAndSuchABarrelNeverFires) {
    // A gun that has not been initialised before, so what is read after Init with unknown kinds
    // are the values it was built with.
    CWeapon fresh;
    test_support::EquipParts(kAssult, 8, -1);
    fresh.Init();
    EXPECT_EQ(fresh.GetMagazine(), 10);
    EXPECT_EQ(fresh.GetBulletsPerShot(), 1);
    EXPECT_EQ(fresh.GetFireInterval(), 45);

    Start(8, 9);
    SetKey(kShotKey, true);
    EXPECT_TRUE(Run(100).empty());
    EXPECT_EQ(gun.GetAmmo(), 10);
}

// Both cases work out the same way: magazine times interval gives the emptying frame, 49 more
// frames fill the magazine, and the next frame fires. For kEnergyAssult that is 15 * 8 = 120, then
// 169 and 170.
TEST_F(WeaponTest, HeldFireShootsEveryIntervalThenReloadsTheEmptyMagazine) {
    struct Case {
        int kind;
        std::vector<Shot> shots;
    };
    // Assault: ten shots, the tenth starts a 50-frame reload that fills the
    // magazine at frame 149, and the next shot comes a frame later.
    std::vector<Shot> assault = Every(10, 10, 10);
    assault.push_back({150, 1});
    assault.push_back({160, 1});
    assault.push_back({170, 1});
    std::vector<Shot> energy = Every(8, 8, 15);
    energy.push_back({170, 1});
    const Case cases[] = {{kAssult, assault}, {kEnergyAssult, energy}};
    for (const Case& c : cases) {
        Start(c.kind, c.kind, 50);
        // The second case reuses the fixture, and its expected frames count from its own Start.
        frame = 0;
        SetKey(kShotKey, true);
        std::vector<Shot> shots;
        for (int i = 0; i < 170; ++i) {
            // One frame at a time, so that the gun can be looked at in the very frame that empties
            // the magazine.
            const std::vector<Shot> one = Run(1);
            shots.insert(shots.end(), one.begin(), one.end());
            // The last shot of the first magazine: entry 9 at frame 100 for kAssult, entry 14 at
            // frame 120 for kEnergyAssult.
            if (frame == c.shots[gun.GetMagazine() - 1].frame) {
                EXPECT_EQ(gun.GetAmmo(), 0);
                EXPECT_TRUE(gun.IsReloading()) << "the emptying shot starts the reload";
                // The frame that starts a reload already counts one off, 50 to 49, which is why
                // the reload begun in frame 100 ends in 149 and not in 150.
                EXPECT_EQ(gun.GetReloadCountdown(), 49);
            }
        }
        EXPECT_EQ(shots, c.shots) << c.kind;
        SetKey(kShotKey, false);
        // The bindings notice the release in a frame, so one is run before the next case presses
        // the key again.
        Run(1);
    }
}

TEST_F(WeaponTest, ReloadRunsOnAFullMagazineAShotCancelsItAndTheNextStartsAfresh) {
    Start(kAssult, kAssult, 50);
    // Waits out the interval of 10, so that the shot further down is not held back by it.
    Run(10);
    SetKey(kReloadKey, true);
    Run(1);
    SetKey(kReloadKey, false);
    EXPECT_TRUE(gun.IsReloading());
    EXPECT_EQ(gun.GetReloadCountdown(), 49);
    Run(5);
    EXPECT_EQ(gun.GetReloadCountdown(), 44);

    // The shot stops the reload before that frame's count is taken off, so the countdown stays at
    // 44.
    SetKey(kShotKey, true);
    EXPECT_EQ(Run(1).size(), 1u);
    SetKey(kShotKey, false);
    EXPECT_FALSE(gun.IsReloading());
    EXPECT_EQ(gun.GetAmmo(), 9);
    Run(3);
    EXPECT_EQ(gun.GetReloadCountdown(), 44) << "left where the shot stopped it";

    SetKey(kReloadKey, true);
    Run(1);
    SetKey(kReloadKey, false);
    // The new reload starts from the full 50, not from the 44 left behind. After 48 more frames
    // the countdown is 1 and the gun still reloads; the next frame brings it to 0 and the magazine
    // to 10.
    EXPECT_EQ(gun.GetReloadCountdown(), 49);
    Run(48);
    EXPECT_TRUE(gun.IsReloading());
    Run(1);
    EXPECT_FALSE(gun.IsReloading());
    EXPECT_EQ(gun.GetAmmo(), 10);
}

TEST_F(WeaponTest, AReloadTimeOfOneOrLessEndsInTheFrameItStarts) {
    for (int reload : {1, 0, -5}) {
        Start(kAssult, kAssult, reload);
        SetKey(kShotKey, true);
        Run(100);  // the tenth shot
        EXPECT_FALSE(gun.IsReloading()) << reload;
        // The tenth shot took the magazine to 0 in this same frame, so 10 means that the reload
        // both started and finished in it.
        EXPECT_EQ(gun.GetAmmo(), 10);
        SetKey(kShotKey, false);
        Run(1);
    }
}

TEST_F(WeaponTest, TheShotGunFiresFiveSpreadBulletsOnThePressOnly) {
    aim = {0.0f, 200.0f};  // straight up
    Start(kShotGun, kShotGun);
    // Waits out the interval of 40, so the press fires in its first frame.
    Run(40);
    SetKey(kShotKey, true);
    Frame();
    const std::vector<const CPlayerBullet*> fired = FiredThisFrame();
    ASSERT_EQ(fired.size(), 5u);
    for (const CPlayerBullet* bullet : fired) {
        // The aim is 90 degrees, so the spread reaches 15 degrees to either side, with the upper
        // end excluded.
        EXPECT_GE(bullet->GetDirection(), 75.0f);
        EXPECT_LT(bullet->GetDirection(), 105.0f);
        // It started 25 units out along its own direction.
        const float radians = bullet->GetDirection() * 0.0174532924f;
        EXPECT_NEAR(bullet->GetPosition().x, 35.0f * std::cos(radians), 1e-3);
        EXPECT_NEAR(bullet->GetPosition().y, 35.0f * std::sin(radians), 1e-3);
    }
    // Five bullets cost a single round.
    EXPECT_EQ(gun.GetAmmo(), 4);
    // 80 frames are twice the interval, so a gun that fired while held would have done so by now.
    EXPECT_TRUE(Run(80).empty()) << "holding does nothing more";
    SetKey(kShotKey, false);
    // The release needs a frame of its own; without it the bindings would see one unbroken hold
    // and no new press.
    Run(1);
    SetKey(kShotKey, true);
    // One firing frame, whatever the number of bullets in it.
    EXPECT_EQ(Run(1).size(), 1u);
    EXPECT_EQ(gun.GetAmmo(), 3);
}

TEST_F(WeaponTest, TheEnergyShotGunFollowsWithASecondVolleyWhileARoundIsLeft) {
    Start(kEnergyShotGun, kEnergyShotGun);
    Run(40);
    // A press takes exactly 50 frames, 1 held and 49 released. That covers the second volley ten
    // frames after the first and outlasts the interval of 40, so consecutive presses begin at
    // frames 41, 91 and 141.
    auto press = [&] {
        SetKey(kShotKey, true);
        std::vector<Shot> shots = Run(1);
        SetKey(kShotKey, false);
        const std::vector<Shot> rest = Run(49);
        shots.insert(shots.end(), rest.begin(), rest.end());
        return shots;
    };
    // Each volley costs a round, so a full press takes two: 5, 3, 1.
    EXPECT_EQ(press(), (std::vector<Shot>{{41, 4}, {51, 4}}));
    EXPECT_EQ(gun.GetAmmo(), 3);
    EXPECT_EQ(press(), (std::vector<Shot>{{91, 4}, {101, 4}}));
    EXPECT_EQ(gun.GetAmmo(), 1);
    EXPECT_EQ(press(), (std::vector<Shot>{{141, 4}})) << "the last round fires one volley";
    // The last volley, in frame 141, leaves the countdown at 49, so it runs out in frame 190, the
    // last frame of this press.
    EXPECT_FALSE(gun.IsReloading());
    EXPECT_EQ(gun.GetAmmo(), 5) << "the emptying volley started a reload of 50 frames";
}

TEST_F(WeaponTest, TheEnergyShotGunsSecondVolleyLeavesAReloadRunning) {
    Start(kEnergyShotGun, kEnergyShotGun, 50);
    Run(40);
    SetKey(kShotKey, true);
    EXPECT_EQ(Run(1), (std::vector<Shot>{{41, 4}}));
    SetKey(kShotKey, false);
    Run(2);
    SetKey(kReloadKey, true);
    Run(1);  // frame 44: the reload starts
    SetKey(kReloadKey, false);
    ASSERT_TRUE(gun.IsReloading());
    EXPECT_EQ(Run(7), (std::vector<Shot>{{51, 4}}));
    EXPECT_TRUE(gun.IsReloading());
    EXPECT_EQ(gun.GetAmmo(), 3);
    // The reload began in frame 44 with 49 left; seven frames later, in 51, it is 42. The second
    // volley neither stopped nor restarted it, and its round was still taken from the old
    // magazine.
    EXPECT_EQ(gun.GetReloadCountdown(), 42);
    Run(42);
    EXPECT_FALSE(gun.IsReloading());
    EXPECT_EQ(gun.GetAmmo(), 5);
}

TEST_F(WeaponTest, TheSniperChargesThirtyFramesAndFiresAShotWithTwoFollowUps) {
    Start(kSniper, kSniper);
    SetKey(kShotKey, true);
    // Charging starts once 40 frames have passed; 29 frames of charge.
    EXPECT_TRUE(Run(68).empty());
    EXPECT_EQ(gun.GetCharge(), 29);
    SetKey(kShotKey, false);
    EXPECT_TRUE(Run(1).empty()) << "released short of a full charge";
    EXPECT_EQ(gun.GetCharge(), 29) << "kept for the next press";
    SetKey(kShotKey, true);
    Run(1);
    EXPECT_EQ(gun.GetCharge(), 30);
    SetKey(kShotKey, false);
    // The release is seen in frame 71, and the follow-ups come 5 and 10 frames later. The three
    // bullets cost three rounds.
    EXPECT_EQ(Run(20), (std::vector<Shot>{{71, 1}, {76, 1}, {81, 1}}));
    EXPECT_EQ(gun.GetAmmo(), 2);
    EXPECT_EQ(gun.GetCharge(), 0);

    // Two rounds still give all three bullets, and leave none.
    SetKey(kShotKey, true);
    // Long enough to wait out the interval and charge the full 30 frames again.
    Run(70);
    SetKey(kShotKey, false);
    // Twelve frames hold the shot and both follow-ups, yet are too few for a reload of 50 frames
    // to refill the magazine before the check below.
    EXPECT_EQ(Run(12).size(), 3u);
    EXPECT_EQ(gun.GetAmmo(), 0);
}

TEST_F(WeaponTest, AHoldDuringAReloadIsCancelledOnlyOnceTheSniperCharges) {
    Start(kSniper, kSniper);
    SetKey(kReloadKey, true);
    Run(1);
    SetKey(kReloadKey, false);
    SetKey(kShotKey, true);
    Run(30);
    EXPECT_TRUE(gun.IsReloading()) << "still within 40 frames of Init";
    Run(10);
    // The reload began in frame 1 and would have run until frame 50. This is frame 41, so it was
    // cancelled, not completed.
    EXPECT_FALSE(gun.IsReloading());
}

class HomingTest : public WeaponTest {
protected:
    void SetUp() override {
        WeaponTest::SetUp();
        // The gun is given the address of the list, so enemies marked later are seen without
        // setting it again.
        gun.SetEnemyMarkers(&markers);
        Start(kHoming, kHoming);
        // Waits out the interval of 70, so that a press fires in the next frame.
        Run(70);
    }
    void AddEnemy(float x, float y, bool alive) {
        enemies.push_back({{x, y}, alive});
    }
    // The markers point at the alive flags inside the enemies vector. Call this after the last
    // AddEnemy, since a growing vector may move its elements and leave the markers pointing at old
    // memory. Clearing a flag afterwards reaches the gun without marking again.
    void MarkEnemies() {
        markers.clear();
        for (Enemy& e : enemies) markers.push_back({&e.alive, e.position, 0});
    }
    struct Enemy {
        float position[2];
        bool alive;
    };
    std::vector<Enemy> enemies;
    EnemyMarkerList markers;

    // Looks at the pool because FiredThisFrame misses bullets that fan out from the spawn point.
    // The pointers stay usable in later frames since they refer to the gun's own bullets.
    std::vector<const CPlayerBullet*> Flying() const {
        std::vector<const CPlayerBullet*> flying;
        for (int i = 0; i < CWeapon::kPoolSize; ++i) {
            if (gun.GetBullet(i).IsActive()) flying.push_back(&gun.GetBullet(i));
        }
        return flying;
    }
};

// The volley's bullets, turned at homing frame 30, fly toward this point.
void ExpectTurnedAt(const std::vector<const CPlayerBullet*>& bullets, const std::vector<Float2>& standing,
                    Float2 target) {
    for (std::size_t i = 0; i < bullets.size(); ++i) {
        // A failed ASSERT leaves this function only; the calling test goes on.
        ASSERT_TRUE(bullets[i]->IsReaimed());
        // The factor has to be 3.14 as in the directions under test: with a more exact pi the
        // result would differ by about 0.05 percent, far more than EXPECT_FLOAT_EQ allows. A
        // negative angle is then brought into 0 to 360.
        float expected = AngleTo(standing[i].x, standing[i].y, target.x, target.y) * 180.0f / 3.14f;
        if (expected < 0.0f) expected += 360.0f;
        EXPECT_FLOAT_EQ(bullets[i]->GetDirection(), expected) << i;
    }
}

TEST_F(HomingTest, OfTwoEnemiesEquallyNearTheFirstListedStaysTheTarget) {
    enemies.reserve(2);
    // Both enemies are 300 units from the gun at the origin. Measured from the spawn point at (25,
    // 0) the second would be nearer, at 275, so the result also shows where the distance is taken
    // from.
    AddEnemy(0.0f, 300.0f, true);
    AddEnemy(300.0f, 0.0f, true);
    MarkEnemies();
    SetKey(kShotKey, true);
    Frame();
    SetKey(kShotKey, false);
    const std::vector<const CPlayerBullet*> fired = Flying();
    // GetBulletsPerShot gives 2 for this barrel, but four bullets leave: a pair at 40 degrees to
    // either side and a pair at 80.
    ASSERT_EQ(fired.size(), 4u);
    // The firing frame is homing count 0, so this ends at count 29, the last one before the turn.
    // The positions noted now are those the turn is worked out from.
    Run(29);  // standing
    std::vector<Float2> standing;
    for (const CPlayerBullet* b : fired) standing.push_back(b->GetPosition());
    Run(1);
    ExpectTurnedAt(fired, standing, {0.0f, 300.0f});
}

TEST_F(HomingTest, WhenEveryEnemyDiesBeforeTheTurnTheBulletsTurnAtTheLastTarget) {
    enemies.reserve(2);
    AddEnemy(-400.0f, 100.0f, true);
    // About 224 units away, against 412 for the other.
    AddEnemy(100.0f, -200.0f, true);  // the nearer one
    MarkEnemies();
    SetKey(kShotKey, true);
    Frame();
    SetKey(kShotKey, false);
    const std::vector<const CPlayerBullet*> fired = Flying();
    ASSERT_EQ(fired.size(), 4u);
    Run(10);
    for (Enemy& e : enemies) e.alive = false;
    // Together with the 10 frames before, this reaches count 29: the enemies are dead for 19
    // frames before the bullets turn.
    Run(19);
    std::vector<Float2> standing;
    for (const CPlayerBullet* b : fired) standing.push_back(b->GetPosition());
    Run(1);
    ExpectTurnedAt(fired, standing, {100.0f, -200.0f});
}

TEST_F(HomingTest, BulletsFanOutStandStillThenFlyAtTheNearestLivingEnemy) {
    enemies.reserve(3);
    AddEnemy(500.0f, 300.0f, true);
    // The nearest by far at about 54 units, but dead. Of the living ones, (-300, -200) is about
    // 361 away and (500, 300) about 583.
    AddEnemy(50.0f, -20.0f, false);
    AddEnemy(-300.0f, -200.0f, true);
    MarkEnemies();

    SetKey(kShotKey, true);
    Frame();
    SetKey(kShotKey, false);
    const std::vector<const CPlayerBullet*> fired = Flying();
    ASSERT_EQ(fired.size(), 4u);
    std::vector<float> directions;
    for (const CPlayerBullet* b : fired) directions.push_back(b->GetDirection());
    // Directions at the start are offsets from an aim of 0 degrees and may be negative; after the
    // turn they lie in 0 to 360.
    EXPECT_EQ(directions, (std::vector<float>{-40.0f, 40.0f, -80.0f, 80.0f}));
    EXPECT_FALSE(gun.IsFlashShown());
    EXPECT_EQ(gun.GetAmmo(), 4);
    // All four left from the straight spawn point.
    for (const CPlayerBullet* b : fired) {
        const float radians = b->GetDirection() * 0.017453292f;
        EXPECT_NEAR(b->GetPosition().x, 25.0f + 10.0f * std::cos(radians), 1e-3);
    }

    Run(5);
    std::vector<Float2> standing;
    for (const CPlayerBullet* b : fired) {
        standing.push_back(b->GetPosition());
        // Six moves of 10 units: the firing frame and the five after it.
        EXPECT_NEAR(Distance(25.0f, 0.0f, b->GetPosition().x, b->GetPosition().y), 60.0f, 1e-3);
    }
    Run(24);  // homing counter 6 to 29: standing still
    for (size_t i = 0; i < fired.size(); ++i) {
        EXPECT_EQ(fired[i]->GetPosition().x, standing[i].x);
        EXPECT_EQ(fired[i]->GetVelocity().x, 0.0f);
    }
    Run(1);  // counter 30: turned at (-300, -200), the nearest living one
    for (size_t i = 0; i < fired.size(); ++i) {
        EXPECT_TRUE(fired[i]->IsReaimed());
        float expected = AngleTo(standing[i].x, standing[i].y, -300.0f, -200.0f) * 180.0f / 3.14f;
        if (expected < 0.0f) expected += 360.0f;
        EXPECT_FLOAT_EQ(fired[i]->GetDirection(), expected);
        // The bullet moves in the same frame in which it turns, one step of 10 units.
        EXPECT_NEAR(Distance(standing[i].x, standing[i].y, fired[i]->GetPosition().x, fired[i]->GetPosition().y),
                    10.0f, 1e-3);
    }
    // The nearest one dying later changes nothing for bullets already turned.
    enemies[2].alive = false;
    const float before = fired[0]->GetDirection();
    Run(5);
    EXPECT_EQ(fired[0]->GetDirection(), before);
}

TEST_F(HomingTest, WithoutAnyTargetTheBulletsFlyOnTheWayTheyWere) {
    SetKey(kShotKey, true);
    Frame();
    SetKey(kShotKey, false);
    const std::vector<const CPlayerBullet*> fired = Flying();
    ASSERT_EQ(fired.size(), 4u);
    Run(30);
    for (const CPlayerBullet* b : fired) {
        // The turn counts as done even with nothing to turn at; speed 10 comes back in the old
        // direction.
        EXPECT_TRUE(b->IsReaimed());
        const float radians = b->GetDirection() * 0.017453292f;
        EXPECT_NEAR(b->GetVelocity().x, 10.0f * std::cos(radians), 1e-4);
        EXPECT_NEAR(b->GetVelocity().y, 10.0f * std::sin(radians), 1e-4);
    }
}

// A shot that finds no free bullet still counts its round, sounds and
// flashes, but it does not restart the interval: the gun goes on trying every
// frame and fires as soon as a slot frees.
TEST_F(WeaponTest, WithEveryBulletInFlightEveryFrameCountsARoundUntilASlotFrees) {
    Start(kEnergyAssult, kEnergyAssult, 1);
    SetKey(kShotKey, true);
    // Gun and view move with the bullets, so none of them leaves the view
    // unless the view is put elsewhere.
    float x = 0.0f;
    const auto step = [&](float viewOffset) {
        KeyConfig::GetInstance()->Update();
        gun.Update(aim.x, aim.y);
        keyboard->Update();
        x += 10.0f;
        SceneManager::GetInstance()->SetCameraPos(x + viewOffset, 0.0f);
        gun.UpdateMatrix(x, 0.0f);
    };
    // Stops the loop if the pool does not fill. One shot every 8 frames makes 2000 frames enough
    // for 250 bullets.
    int guard = 0;
    while (InFlight() < CWeapon::kPoolSize && guard++ < 2000) step(0.0f);
    ASSERT_EQ(InFlight(), CWeapon::kPoolSize);

    // Frames counted from the one that took the last bullet; the interval is 8.
    std::vector<int> spent;
    int ammo = gun.GetAmmo();
    for (int f = 1; f <= 12; ++f) {
        step(0.0f);
        // FiredThisFrame is of no use here since the gun has left the origin, so a change in ammo
        // marks a spent round. The refill does not hide it: the last round goes from 1 to 15,
        // which is still a change.
        if (gun.GetAmmo() != ammo) spent.push_back(f);  // a reload of 1 frame refills at once
        ammo = gun.GetAmmo();
        if (f == 8) {
            EXPECT_TRUE(gun.IsFlashShown());
        }
    }
    EXPECT_EQ(spent, (std::vector<int>{8, 9, 10, 11, 12}));
    EXPECT_EQ(InFlight(), CWeapon::kPoolSize);

    // The view goes elsewhere: in the next frame the gun tries first, then
    // every bullet finds itself off the view and ends.
    step(100000.0f);
    step(0.0f);
    EXPECT_EQ(InFlight(), 0);
    step(0.0f);
    EXPECT_EQ(InFlight(), 1) << "a free slot is taken in the very next frame";
}

TEST_F(WeaponTest, TheFlashShowsOnTheShotFrameAndThreeMoreAtTheMuzzle) {
    aim = {0.0f, 200.0f};
    Start(kAssult, kAssult);
    Run(9);
    SetKey(kShotKey, true);
    std::vector<bool> shown;
    for (int i = 0; i < 8; ++i) {
        Frame();
        shown.push_back(gun.IsFlashShown());
        // The key is released after the shot in the first pass, so no second shot renews the flash
        // while it is being timed.
        SetKey(kShotKey, false);
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, true, false, false, false, false}));

    SetKey(kShotKey, true);
    Run(3);  // the second shot, ten frames after the first
    DrawLogScope log;
    gun.Draw();
    ASSERT_EQ(log.Records().size(), 3u + 2u + 1u) << "parts, two bullets, the flash";
    const DrawRecord& flash = log.Records().back();
    EXPECT_EQ(flash.texture, GqResourceManager::GetInstance()->GetTexture("Data/Texture/Particle/MuzzleFlash.png").get());
    EXPECT_EQ(flash.world, gun.GetMuzzleMatrix());
    // The flash sits 40 units out along the aim, farther than the 25 at which bullets start.
    EXPECT_NEAR(flash.world.m[3][1], 40.0f, 1e-4);
    EXPECT_NEAR(flash.world.m[3][0], 0.0f, 1e-4);
    EXPECT_EQ(flash.width, 25);
    EXPECT_EQ(flash.height, 33);
    EXPECT_EQ(flash.source, (SpriteRect{64, 0, 64, 64}));
}

TEST_F(WeaponTest, AimedToTheLeftHalfThePictureIsFlippedUpright) {
    struct Case {
        Float2 aim;
        bool flipped;
        float degrees;  // along an axis the shared conversion gives the exact angle; -1: not checked
    };
    // Flipping covers 90 to 270 degrees with both ends included. The points at x = 1 lie just on
    // the other side of straight up and straight down and are not flipped.
    const Case cases[] = {{{100.0f, 0.0f}, false, 0.0f},    {{1.0f, 1000.0f}, false, -1.0f},
                          {{0.0f, 100.0f}, true, 90.0f},    {{-100.0f, 0.0f}, true, 180.0f},
                          {{0.0f, -100.0f}, true, 270.0f},  {{1.0f, -1000.0f}, false, -1.0f},
                          {{-100.0f, -100.0f}, true, -1.0f}};
    SceneManager::GetInstance()->SetCameraPos(10.0f, 20.0f);
    Start(kAssult, kAssult);
    for (const Case& c : cases) {
        gun.UpdateMatrix(10.0f, 20.0f);  // aimed from the centre of the view
        gun.Update(c.aim.x, c.aim.y);
        gun.UpdateMatrix(110.0f, 220.0f);
        const Matrix flip = c.flipped ? Matrix::CreateScale(1.0f, -1.0f, 1.0f) : Matrix::Identity();
        // With row vectors the leftmost matrix acts first: the picture is flipped about its own
        // axis, then turned, then moved. The translation is the gun's position less the camera's:
        // (110 - 10, 220 - 20).
        const Matrix expected =
            flip * Matrix::CreateRotationZ(gun.GetAimRadians()) * Matrix::CreateTranslation(100.0f, 200.0f);
        EXPECT_EQ(gun.GetGunMatrix(), expected) << c.aim.x << ", " << c.aim.y << ": " << gun.GetAimDegrees();
        EXPECT_GE(gun.GetAimDegrees(), 0.0f);
        EXPECT_LT(gun.GetAimDegrees(), 360.0f);
        if (c.degrees >= 0.0f) {
            EXPECT_EQ(gun.GetAimDegrees(), c.degrees);
        }
    }
}

TEST_F(WeaponTest, DrawsItsEquippedPartsAtTheGunMatrixSizedAndHighlighted) {
    test_support::EquipParts(kHoming, kSniper, kShotGun);
    gun.Init();
    gun.SetSize(400, 400);
    gun.Highlight(PartType::Body);
    gun.UpdateMatrix(0.0f, 0.0f);
    {
        DrawLogScope log;
        gun.Draw();
        ASSERT_EQ(log.Records().size(), 3u);
        const char* paths[] = {WeaponPartTexturePath(kHoming, 0), WeaponPartTexturePath(kSniper, 1),
                               WeaponPartTexturePath(kShotGun, 2)};
        // The highlighted body keeps full brightness; the stock before it and the barrel after it
        // are dimmed to 0.3.
        const float grey[] = {0.3f, 1.0f, 0.3f};
        for (int i = 0; i < 3; ++i) {
            const DrawRecord& part = log.Records()[i];
            EXPECT_EQ(part.texture, GqResourceManager::GetInstance()->GetTexture(paths[i]).get());
            EXPECT_EQ(part.world, gun.GetGunMatrix());
            EXPECT_EQ(part.width, 400);
            EXPECT_EQ(part.source, (SpriteRect{0, 0, 64, 64}));
            EXPECT_EQ(part.colour.x, grey[i]);
        }
    }
    // New parts change the pictures only.
    WeaponCustomData record = gun.GetEquipped();
    record.barrelKind = kEnergyAssult;
    gun.SetParts(record);
    EXPECT_EQ(gun.GetPartImage(PartType::Barrel).GetTexture(),
              GqResourceManager::GetInstance()->GetTexture(WeaponPartTexturePath(kEnergyAssult, 2)));
    // Still five, the value of the kShotGun barrel that Init read: SetParts swaps pictures, not
    // firing values.
    EXPECT_EQ(gun.GetBulletsPerShot(), 5);
    // A value outside the three parts leaves the earlier highlight as it was.
    gun.Highlight(static_cast<PartType>(3));
    EXPECT_EQ(gun.GetPartColour(PartType::Body).x, 1.0f);
    EXPECT_EQ(gun.GetPartColour(PartType::Stock).x, 0.3f);
}

TEST_F(WeaponTest, ThePanelHearsMagazineRoundsAndReloadingEveryActiveFrame) {
    GunGUI panel;
    panel.Init();
    gun.SetGunGUI(&panel);
    // A null does not detach the panel, as the reports checked below show.
    gun.SetGunGUI(nullptr);
    Start(kEnergyAssult, kAssult, 20);
    SetKey(kShotKey, true);
    Run(10);
    EXPECT_EQ(panel.GetBulletGUI().GetMax(), 15);
    EXPECT_EQ(panel.GetBulletGUI().GetCurrent(), 14);
    EXPECT_FALSE(panel.IsReloading());
    SetKey(kShotKey, false);
    SetKey(kReloadKey, true);
    Run(1);
    EXPECT_TRUE(panel.IsReloading());

    // An inactive gun (the customisation preview) neither fires nor reports.
    gun.SetActive(false);
    SetKey(kReloadKey, false);
    SetKey(kShotKey, true);
    // 60 frames are well past the reload of 20. An active gun would have finished it, told the
    // panel and fired.
    EXPECT_TRUE(Run(60).empty());
    EXPECT_TRUE(panel.IsReloading());
}

// The gun's five sounds as short tones on the loopback device.
class WeaponSoundTest : public WeaponTest {
protected:
    // The loopback device has to be forced before Init opens one. The files are written and the
    // working directory is changed before the gun loads anything, because sound paths are
    // relative; releasing unused resources keeps sounds cached earlier from being used in place of
    // the tones.
    void SetUp() override {
        platform::audio::testing::ForceLoopbackDevice(true);
        ASSERT_TRUE(GqAudioManager::GetInstance()->Init());
        std::filesystem::create_directories(folder.Path() / "Data/Sound/Weapon");
        // The spellings must match the paths the gun loads, conpleteCharge included.
        for (const char* name : {"Fire", "Reloading", "CompleteReloading", "charging", "conpleteCharge"}) {
            folder.Write(std::string("Data/Sound/Weapon/") + name + ".wav", test_support::ToneWav({}));
        }
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        GqResourceManager::GetInstance()->ReleaseUnused();
        WeaponTest::SetUp();
    }
    void TearDown() override {
        WeaponTest::TearDown();
        // The gun lets go of its sounds first, so that the audio manager can be released and the
        // cached tones dropped after it.
        gun.Init();  // drops the instances made from the folder's sounds
        std::filesystem::current_path(previous);
        GqAudioManager::GetInstance()->Release();
        GqResourceManager::GetInstance()->ReleaseUnused();
        platform::audio::testing::Reset();
    }

    TempFolder folder;
    std::filesystem::path previous;
};

TEST_F(WeaponSoundTest, ReloadingLoopsUntilTheMagazineIsFullOrAShotCancelsIt) {
    Start(kAssult, kAssult, 20);
    SetKey(kReloadKey, true);
    Run(1);
    SetKey(kReloadKey, false);
    EXPECT_TRUE(gun.IsPlaying(CWeapon::kReloadingSound));
    // The frame that started the reload counts too, so 1 + 19 frames complete the 20.
    Run(19);
    EXPECT_FALSE(gun.IsReloading());
    EXPECT_FALSE(gun.IsPlaying(CWeapon::kReloadingSound));
    EXPECT_TRUE(gun.IsPlaying(CWeapon::kReloadedSound));

    SetKey(kReloadKey, true);
    Run(1);
    SetKey(kReloadKey, false);
    SetKey(kShotKey, true);
    Run(1);
    EXPECT_FALSE(gun.IsPlaying(CWeapon::kReloadingSound)) << "cancelled by the shot";
    EXPECT_TRUE(gun.IsPlaying(CWeapon::kFireSound));
}

// The audio manager holds the gun's one-shot sounds until they end, so a
// scene change silences them; the reloading loop is the gun's own, because
// the gun is built anew on every floor and a held loop would sound on.
TEST_F(WeaponSoundTest, TheAudioManagerKeepsTheOneShotsButNotTheReloadingLoop) {
    GqAudioManager* audio = GqAudioManager::GetInstance();
    // Checks first that the sound is playing, since a sound that had not started would pass the
    // second check for nothing.
    const auto stopsWithTheScene = [&](CWeapon::SoundId sound) {
        EXPECT_TRUE(gun.IsPlaying(sound)) << sound;
        audio->StopAll();
        EXPECT_FALSE(gun.IsPlaying(sound)) << sound;
    };
    Start(kAssult, kAssult, 20);
    SetKey(kShotKey, true);
    Run(10);
    SetKey(kShotKey, false);
    stopsWithTheScene(CWeapon::kFireSound);
    SetKey(kReloadKey, true);
    // The key stays down for the whole reload of 20 frames. Holding it does not start the reload
    // over, or the finishing sound would not come.
    Run(20);
    SetKey(kReloadKey, false);
    stopsWithTheScene(CWeapon::kReloadedSound);
    Start(kSniper, kSniper);
    SetKey(kShotKey, true);
    Run(40);
    stopsWithTheScene(CWeapon::kChargingSound);
    Run(30);
    stopsWithTheScene(CWeapon::kChargedSound);
    SetKey(kShotKey, false);

    // A reload running when the floor changes ends with the old gun.
    Start(kAssult, kAssult, 50);
    SetKey(kReloadKey, true);
    Run(2);
    SetKey(kReloadKey, false);
    ASSERT_TRUE(gun.IsPlaying(CWeapon::kReloadingSound));
    gun.Init();
    // After Init the gun answers for its new instances, so an old loop that went on would not show
    // in IsPlaying. The device's output is examined instead.
    platform::audio::testing::CaptureRenderedSamples(true);
    platform::audio::testing::ClearRenderedSamples();
    for (int i = 0; i < 5; ++i) audio->Update();
    platform::audio::testing::CaptureRenderedSamples(false);
    const std::vector<float>& samples = platform::audio::testing::RenderedSamples();
    // With no samples at all, the loudest would be 0 as well and prove nothing.
    ASSERT_FALSE(samples.empty());
    float loudest = 0.0f;
    for (float sample : samples) loudest = std::max(loudest, std::fabs(sample));
    EXPECT_EQ(loudest, 0.0f);
}

TEST_F(WeaponSoundTest, TheSniperChargesAudiblyAndSignalsAFullCharge) {
    Start(kSniper, kSniper);
    SetKey(kShotKey, true);
    Run(40);
    EXPECT_TRUE(gun.IsPlaying(CWeapon::kChargingSound));
    EXPECT_FALSE(gun.IsPlaying(CWeapon::kChargedSound));
    // The charge grows from frame 40 and reaches 30 in frame 69; frame 70 finds it full, stops the
    // charging sound and gives the signal.
    Run(30);  // the frame that finds the charge at 30
    EXPECT_FALSE(gun.IsPlaying(CWeapon::kChargingSound));
    EXPECT_TRUE(gun.IsPlaying(CWeapon::kChargedSound));
    SetKey(kShotKey, false);
    Run(1);
    EXPECT_TRUE(gun.IsPlaying(CWeapon::kFireSound));
}

TEST_F(WeaponSoundTest, EachSoundIsHeardAtItsOwnVolume) {
    struct Case {
        const char* path;
        CWeapon::SoundId sound;
        int body;  // and barrel
        int reload;
        int key;
        // 10 is the first kAssult shot, 20 the end of a 20-frame reload, 40 the first frame of
        // charging and 70 the full-charge signal.
        int frames;  // held down from Init until the sound starts
        float volume;
    };
    const Case cases[] = {
        {"Data/Sound/Weapon/Fire.wav", CWeapon::kFireSound, kAssult, 50, kShotKey, 10, 0.2f},
        {"Data/Sound/Weapon/Reloading.wav", CWeapon::kReloadingSound, kAssult, 50, kReloadKey, 1, 0.8f},
        {"Data/Sound/Weapon/CompleteReloading.wav", CWeapon::kReloadedSound, kAssult, 20, kReloadKey, 20, 0.8f},
        {"Data/Sound/Weapon/charging.wav", CWeapon::kChargingSound, kSniper, 50, kShotKey, 40, 0.5f},
        {"Data/Sound/Weapon/conpleteCharge.wav", CWeapon::kChargedSound, kSniper, 50, kShotKey, 70, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The same file at full volume is the yardstick, so the ratio below gives the gun's own
        // volume whatever the tone's level is. The check after it keeps the divisor well away from
        // zero.
        const double full = test_support::HearAtFullVolume(c.path, 1).level;
        ASSERT_GT(full, 0.1);
        Start(c.body, c.body, c.reload);
        SetKey(c.key, true);
        Run(c.frames);
        SetKey(c.key, false);
        for (int id = 0; id < CWeapon::kSoundCount; ++id) {
            // Exactly one sound may be playing, or the level measured next would be a mixture.
            ASSERT_EQ(gun.IsPlaying(static_cast<CWeapon::SoundId>(id)), id == c.sound) << "sound " << id;
        }
        // The tolerance is relative, 5 percent of the expected volume: 0.19 to 0.21 for Fire.wav.
        EXPECT_NEAR(test_support::HearUpdates(1).level / full, c.volume, 0.05 * c.volume);
        gun.Init();  // new voices: the old ones fall silent
        // The audio manager holds the one-shot sounds itself, so they are stopped there as well
        // before the next level is measured.
        GqAudioManager::GetInstance()->StopAll();
        Run(1);
    }
}

}  // namespace
