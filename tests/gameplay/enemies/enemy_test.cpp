/*
 * Exercises the hit handling that enemies inherit, using a minimal subclass: damage from the
 * equipped attack, the floor and the tension zone, then HP loss, flash, death and deletion through
 * the base. Frame stands for one game frame and fixes its order: bullets are fired, the collision
 * pass runs, the enemy reacts, the bullets update. The weapon inventory, tension and collision
 * managers are singletons that keep their values between tests, so SetUp brings them to the same
 * start each time.
 */
#include "gameplay/enemies/base_enemy.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <memory>
#include <vector>

#include "framework/collision_manager.h"
#include "framework/scene_manager.h"
#include "gameplay/tension/tension_manager.h"
#include "gameplay/weapon/player_bullet.h"
#include "gameplay/weapon/weapon_parts_inventory.h"

namespace {

// The smallest kind: a body that reacts to hits while alive and switches its
// collider off once dead, as every kind's Update does.
class TestEnemy : public CBaseEnemy {
public:
    // The flag is optional and is written by the destructor, so it has to outlive the enemy.
    explicit TestEnemy(bool* destroyed = nullptr) : destroyed(destroyed) {}
    ~TestEnemy() override {
        if (destroyed != nullptr) *destroyed = true;
    }
    void Init() override {
        alive = true;
        hp = 90;
        ResetFlash();
        explosion.Init();
        LoadDamageSound();
        SetUpBodyCollider(25.0f);
    }
    void Update() override {
        // The explosion advances before the alive check, so it keeps playing after death. A dead
        // enemy returns before ReactToHits and loses no more HP.
        explosion.Update();
        if (!alive) {
            bodyCollider.SetEnabled(false);
            return;
        }
        ReactToHits();
    }
    void UpdateMatrix() override {}
    void Draw() override {}
    void StopSound() override { StopDamageSound(); }

private:
    bool* destroyed;
};

// Arrays compare as a whole, so one EXPECT_EQ covers all four channels.
std::array<float, 4> Channels(const Float4& c) { return {c.x, c.y, c.z, c.w}; }

// The equipped attack sum: one stock part carries it all.
void EquipAttack(int attack) {
    CWeaponPartsInventory* inventory = CWeaponPartsInventory::GetInstance();
    // New parts of all three types are added and selected, the two others with 0, so nothing
    // chosen by an earlier call adds to the sum. Each new part is the last of its type, hence
    // Count - 1.
    for (PartType type : {PartType::Stock, PartType::Body, PartType::Barrel}) {
        WeaponPartData part;
        part.type = static_cast<int>(type);
        part.Atk = type == PartType::Stock ? attack : 0;
        inventory->AddPart(part);
        inventory->Select(type, inventory->Count(type) - 1);
    }
    inventory->Recompute();
    ASSERT_EQ(inventory->GetCustom().Atk, attack);
}

class EnemyBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        collisions->Clear();
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
        EquipAttack(15);
        tension->Init();
        tension->SetEnabled(false);  // no decay: gains are exact
        enemy.Init();
        enemy.SetAlive(true);
        enemy.SetPosition(100.0f, 50.0f);
        enemy.SetFloor(1);
        for (CPlayerBullet& bullet : bullets) bullet.Init();
    }
    void TearDown() override {
        collisions->Clear();
        tension->Reset();
    }

    void EnterZone() {
        // Belongs after SetUp, whose tension Init starts the value afresh. One enabled Update
        // takes the raised tension into the zone, then decay is shut off again.
        for (int i = 0; i < 6; ++i) tension->OnEnemyHit();
        tension->SetEnabled(true);
        tension->Update();
        tension->SetEnabled(false);
        ASSERT_EQ(tension->GetDamageMultiplier(), 1.3f);
    }
    // Bullets fired onto the enemy, then the pass, then the enemy's update.
    void Frame(int bulletsOnTarget) {
        // The bullets stand one unit apart, all on the body. There are three of them, so
        // bulletsOnTarget must not exceed 3.
        for (int i = 0; i < bulletsOnTarget; ++i) bullets[i].Fire(100.0f + i, 50.0f, 0.0f);
        collisions->ClearHits();
        collisions->Update(SceneManager::GetInstance()->GetCameraPos());
        enemy.Update();
        for (CPlayerBullet& bullet : bullets) bullet.Update();
    }

    CCollisionManager* collisions = CCollisionManager::GetInstance();
    CTensionManager* tension = CTensionManager::GetInstance();
    TestEnemy enemy;
    CPlayerBullet bullets[3];
};

TEST_F(EnemyBaseTest, OneBulletsDamageFollowsAttackFloorAndZoneAndIsNeverBelowThree) {
    struct Case {
        int attack;
        int floor;
        bool zone;
        int damage;
    };
    // The rows fit attack + 10 - floor / 6 in whole numbers, times 1.3 in the zone, cut to an int
    // and held at 3 or more. Attack 15 on floor 17 gives 25 - 2 = 23, and 23 × 1.3 = 29.9 becomes
    // 29. The result in the INT_MAX row is the largest float below 2^31.
    const Case cases[] = {
        {15, 1, false, 25},  {15, 5, false, 25},  {15, 1, true, 32},    {15, 6, false, 24},
        {15, 11, true, 31},  {15, 12, false, 23}, {15, 17, true, 29},   {0, 60, false, 3},
        {-20, 1, false, 3},  {-6, 1, false, 4},   {-7, 1, false, 3},    {-7, 1, true, 3},  // 3.9 in the zone
        {-8, 1, false, 3},   {-9, 1, false, 3},   {-10, 1, false, 3},   {-6, 1, true, 5},  // 5.2
        {15, -6, false, 26}, {15, -5, false, 25},  // the division truncates toward zero
        {INT_MAX, 0, true, 2147483520},             // no overflow on a saturated sum
    };
    for (const Case& c : cases) {
        SetUp();
        // Follows SetUp, which equips 15 and would overwrite the case's attack.
        EquipAttack(c.attack);
        if (c.zone) EnterZone();
        enemy.SetFloor(c.floor);
        EXPECT_EQ(enemy.CalcDamage(), c.damage) << c.attack << " on floor " << c.floor << (c.zone ? " in the zone" : "");
        TearDown();
    }
}

TEST_F(EnemyBaseTest, HitsTillDeathAtNinetyAndSixtyHP) {
    struct Case {
        int hp;
        bool zone;
        int hits;
    };
    // At 25 a hit, 90 runs 65, 40, 15, -10; in the zone 32 a hit gives 58, 26, -6. 250 lands on
    // exactly 0 at the tenth hit, which already counts as dead.
    for (const Case& c : {Case{90, false, 4}, Case{90, true, 3}, Case{60, false, 3}, Case{250, false, 10}}) {
        SetUp();
        if (c.zone) EnterZone();
        enemy.SetHP(c.hp);
        int hits = 0;
        while (enemy.IsAlive() && hits < 20) {
            Frame(1);
            ++hits;
            for (int rest = 0; rest < 2; ++rest) Frame(0);  // let the bullet end
        }
        EXPECT_EQ(hits, c.hits) << c.hp << (c.zone ? " in the zone" : "");
        EXPECT_LT(enemy.GetHP(), 1);
        TearDown();
    }
}

TEST_F(EnemyBaseTest, BulletsOfOnePassCostOneDamageAndOneTensionGain) {
    const float before = tension->GetTension();
    Frame(3);
    // Three bullets touch, yet 90 drops by a single 25: the pass counts as one hit, however many
    // bullets overlap.
    EXPECT_EQ(enemy.GetHP(), 65);
    EXPECT_EQ(tension->GetTension(), before + 18.0f);
    Frame(0);
    EXPECT_EQ(enemy.GetHP(), 65) << "the bullets ended on the enemy";
    EXPECT_EQ(tension->GetTension(), before + 18.0f);
}

TEST_F(EnemyBaseTest, AHitFlashesWhiteForFiveFramesFromTheFrameThatReadIt) {
    const std::array<float, 4> white{15.0f, 15.0f, 15.0f, 1.0f};
    const std::array<float, 4> base{1.0f, 1.0f, 1.0f, 1.0f};
    Frame(0);
    EXPECT_EQ(Channels(enemy.GetDrawColour()), base);
    Frame(1);
    // The colour is read before each empty frame, so the five checks cover the hit's own frame and
    // the four after it; the fifth empty frame brings the base colour back.
    for (int frame = 1; frame <= 5; ++frame) {
        EXPECT_EQ(Channels(enemy.GetDrawColour()), white) << frame;
        Frame(0);
    }
    EXPECT_EQ(Channels(enemy.GetDrawColour()), base);
    EXPECT_EQ(enemy.GetFlashTimer(), 0);
}

TEST_F(EnemyBaseTest, TheKillingHitStartsTheExplosionAndABulletCanStillEndOnTheBody) {
    // Exactly one hit's damage, so the HP stops at 0, which the later check can tell from a second
    // loss.
    enemy.SetHP(25);
    Frame(1);
    EXPECT_FALSE(enemy.IsAlive());
    EXPECT_TRUE(enemy.GetExplosion().IsPlaying());
    EXPECT_EQ(enemy.GetExplosion().GetPosition().x, 100.0f);
    EXPECT_EQ(enemy.GetExplosion().GetPosition().y, 50.0f);
    EXPECT_TRUE(enemy.GetBodyCollider().IsEnabled()) << "off only from the next update";
    // A bullet fired now still meets the body in the pass between.
    bullets[1].Fire(100.0f, 50.0f, 0.0f);
    collisions->ClearHits();
    collisions->Update(SceneManager::GetInstance()->GetCameraPos());
    EXPECT_TRUE(bullets[1].GetCollider().Hit(kLayerEnemy));
    // This update finds the enemy dead, so it switches the collider off without reading the new
    // hit.
    enemy.Update();
    EXPECT_FALSE(enemy.GetBodyCollider().IsEnabled());
    EXPECT_EQ(enemy.GetHP(), 0) << "a dead enemy takes no more damage";
    // The bullet still holds its hit from the pass, so it ends although the body's collider is now
    // off.
    bullets[1].Update();
    EXPECT_FALSE(bullets[1].IsActive());
}

TEST_F(EnemyBaseTest, SetUpThroughTheBaseAndDeletedThroughIt) {
    bool destroyed = false;
    // Held by the base type, so the reset below runs TestEnemy's destructor only if the base's is
    // virtual; the flag shows that it did.
    std::unique_ptr<CBaseEnemy> kind = std::make_unique<TestEnemy>(&destroyed);
    kind->Init();
    kind->SetAlive(true);
    kind->SetPlayer(nullptr);
    kind->SetPosition(3.0f, -4.0f);
    kind->SetRoomIndex(2);
    kind->SetRoomOrigin(52.0f, -104.0f);
    kind->SetRoomWidth(13);
    kind->SetRoomHeight(9);
    kind->SetFloor(7);
    EXPECT_EQ(kind->GetPlayer(), nullptr);
    EXPECT_TRUE(*kind->GetAlivePtr());
    EXPECT_EQ(kind->GetPositionPtr()[0], 3.0f);
    EXPECT_EQ(kind->GetPositionPtr()[1], -4.0f);
    // The collider points at the enemy's own coordinates, so SetPosition after Init moves it too.
    EXPECT_EQ(kind->GetBodyCollider().GetPositionPtr(), kind->GetPositionPtr());
    EXPECT_EQ(kind->GetBodyCollider().GetLayer(), kLayerEnemy);
    EXPECT_EQ(kind->GetBodyCollider().GetShape(), kShapeCircle);
    EXPECT_EQ(kind->GetRoomIndex(), 2);
    EXPECT_EQ(kind->GetFloor(), 7);
    EXPECT_EQ(kind->GetHP(), 90);
    ASSERT_NE(kind->GetDamageSoundInstance(), nullptr);
    kind->StopSound();
    kind.reset();
    EXPECT_TRUE(destroyed);
}

}  // namespace
