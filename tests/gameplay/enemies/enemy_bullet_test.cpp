/*
 * Checks an enemy bullet through its whole life: fired, flying straight, ended by the edge of the
 * view or by a touch, drawn, and taken again from a fixed pool. Init prepares it, Fire sets place
 * and velocity, and Update moves it, reads the hits of the last collision pass and compares its
 * place with the camera's view. The collision and scene managers are shared singletons, so the
 * fixture resets colliders and camera around each test. Several tests move the camera far away to
 * end a bullet without a collision.
 */
#include "gameplay/enemies/enemy_bullet.h"

#include <gtest/gtest.h>

#include <array>

#include "framework/collision_manager.h"
#include "framework/draw_log.h"
#include "framework/scene_manager.h"
#include "gameplay/enemies/bullet_pool.h"
#include "gameplay/enemies/homing_bullet.h"

namespace {

// Something with a body on one layer, standing where a test puts it.
struct Body {
    Body(CollisionLayer layer, float x, float y) {
        position[0] = x;
        position[1] = y;
        collider.SetPositionPtr(position);
        collider.SetSize(20.0f, 20.0f);
        collider.SetLayer(layer);
        // The manager receives the address of a member, so a Body must stay alive and unmoved for
        // the passes meant to see it.
        CCollisionManager::GetInstance()->Register(&collider);
    }
    float position[2];
    CCollider collider;
};

class EnemyBulletTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Clearing before Init leaves the manager with this bullet's collider alone, which the
        // first test counts.
        collisions->Clear();
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
        bullet.Init();
    }
    void TearDown() override {
        collisions->Clear();
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
    }

    void CollisionPass() {
        collisions->ClearHits();
        collisions->Update(SceneManager::GetInstance()->GetCameraPos());
    }
    std::vector<DrawRecord> Drawn() {
        // The matrix is brought up to date before drawing, and the records are returned by value
        // because the log ends with this function.
        bullet.UpdateMatrix();
        DrawLogScope log;
        bullet.Draw();
        return log.Records();
    }

    CCollisionManager* collisions = CCollisionManager::GetInstance();
    CEnemyBullet bullet;
};

TEST_F(EnemyBulletTest, InitLeavesItInactiveWithAnOffCircleOnTheEnemyBulletLayer) {
    const CCollider& collider = bullet.GetCollider();
    EXPECT_FALSE(bullet.IsActive());
    EXPECT_FALSE(collider.IsEnabled());
    EXPECT_EQ(collider.GetShape(), kShapeCircle);
    // Compared with the raw bit and not the enum name, so a shift in the layer numbering fails
    // here.
    EXPECT_EQ(collider.GetLayer(), 0x800000u);
    EXPECT_EQ(collider.GetSize().x, 8.0f);
    EXPECT_EQ(collider.GetPositionPtr()[0], bullet.GetPosition().x);
    EXPECT_EQ(collisions->GetColliders().size(), 1u);
    EXPECT_EQ(bullet.GetSpeed(), 5.0f);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(EnemyBulletTest, FiredItFliesAtItsSpeedInItsDirection) {
    struct Case {
        float speed;
        float degrees;
        float dx;
        float dy;
    };
    // Angles run counterclockwise from +x with y upward. At 45 degrees a speed of 5 splits into 5
    // × 0.7071 = 3.5355 on each axis.
    for (const Case& c : {Case{5, 0, 5, 0}, Case{5, 90, 0, 5}, Case{5, 180, -5, 0}, Case{5, 270, 0, -5},
                          Case{5, 45, 3.5355339f, 3.5355339f}, Case{8, 0, 8, 0}, Case{2.5f, 225, -1.767767f, -1.767767f}}) {
        bullet.Init();
        // The speed is set before Fire, because Fire works out the velocity from it.
        bullet.SetSpeed(c.speed);
        bullet.Fire(30.0f, -20.0f, c.degrees);
        EXPECT_TRUE(bullet.IsActive());
        EXPECT_TRUE(bullet.GetCollider().IsEnabled());
        EXPECT_EQ(bullet.GetAngle(), c.degrees);
        for (int frame = 1; frame <= 3; ++frame) {
            bullet.Update();
            EXPECT_NEAR(bullet.GetPosition().x, 30.0f + frame * c.dx, 1e-4) << c.degrees;
            EXPECT_NEAR(bullet.GetPosition().y, -20.0f + frame * c.dy, 1e-4) << c.degrees;
        }
    }
}

TEST_F(EnemyBulletTest, AnotherSpeedLastsUntilAnUpdateFindsTheBulletInactive) {
    bullet.SetSpeed(8.0f);
    bullet.Fire(0.0f, 0.0f, 0.0f);
    bullet.Update();
    EXPECT_EQ(bullet.GetPosition().x, 8.0f);
    // Ended by leaving the view, then fired again before any update: still 8.
    SceneManager::GetInstance()->SetCameraPos(5000.0f, 0.0f);
    // This update finds the bullet active and ends it, so the speed is not yet put back.
    bullet.Update();
    ASSERT_FALSE(bullet.IsActive());
    SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
    bullet.Fire(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(bullet.GetVelocity().x, 8.0f);
    // Ended and updated once: back to 5.
    SceneManager::GetInstance()->SetCameraPos(5000.0f, 0.0f);
    // The first update ends the bullet; the second finds it inactive and returns the speed to 5.
    bullet.Update();
    bullet.Update();
    SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
    bullet.Fire(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(bullet.GetVelocity().x, 5.0f);
}

TEST_F(EnemyBulletTest, ItEndsOnceItsNewPositionLiesEightUnitsBeyondTheView) {
    // With this camera the right limit is 100 + 648 = 748: from 742 the bullet moves to 747 and
    // flies on, from 743 it lands on 748 and ends, so the limit itself counts as outside. Downward
    // it is -50 - 368 = -418, reached from -413.
    SceneManager::GetInstance()->SetCameraPos(100.0f, -50.0f);
    struct Case {
        float x;
        float y;
        float degrees;
        bool inFlight;
        bool drawn;  // this frame: only where it stood in view before the move
    };
    // Relative to the camera the view ends at 640 + 8 across and 360 + 8 up
    // and down; the bullet moves 5 units.
    for (const Case& c : {Case{742, -50, 0, true, true}, Case{743, -50, 0, false, false},
                          Case{-542, -50, 180, true, true}, Case{-543, -50, 180, false, false},
                          Case{100, 312, 90, true, true}, Case{100, -413, 270, false, false},
                          // Fired far outside: it ends in its first update, never seen.
                          Case{900, -50, 180, false, false},
                          // Coming in from just outside: in flight, drawn from the next frame.
                          Case{750, -50, 180, true, false}}) {
        bullet.Init();
        bullet.Fire(c.x, c.y, c.degrees);
        // The end is judged after the move, the drawing by the place before it. From 750 the
        // bullet comes in to 745 and lives, but 750 was beyond 748, so this frame does not show
        // it.
        bullet.Update();
        EXPECT_EQ(bullet.IsActive(), c.inFlight) << c.x << ", " << c.y;
        EXPECT_EQ(Drawn().size(), c.drawn ? 1u : 0u) << c.x << ", " << c.y;
        // Leaving the view switches the collider off one update later than the bullet itself,
        // unlike a touch, which does both at once.
        if (!c.inFlight) {
            bullet.Update();
            EXPECT_FALSE(bullet.GetCollider().IsEnabled()) << "off once an update finds it inactive";
        }
    }
}

TEST_F(EnemyBulletTest, ThePlayerAndWallsStopItTheDodgingPlayerAndOthersDoNot) {
    struct Case {
        CollisionLayer layer;
        bool stops;
    };
    for (const Case& c : {Case{kLayerPlayer, true}, Case{kLayerWall, true}, Case{kLayerPlayerDodge, false},
                          Case{kLayerEnemy, false}, Case{kLayerPlayerBullet, false}}) {
        // Each case starts from an empty manager, so neither the fixture's bullet nor an earlier
        // body takes part in the pass.
        collisions->Clear();
        CEnemyBullet shot;
        shot.Init();
        Body body(c.layer, 100.0f, 0.0f);
        shot.Fire(95.0f, 0.0f, 0.0f);
        CollisionPass();
        // The touch is recorded for every layer in the table, so a bullet that flies on has
        // ignored a hit and not missed the body.
        EXPECT_TRUE(body.collider.Hit(kLayerEnemyBullet)) << c.layer;
        shot.Update();
        EXPECT_EQ(shot.IsActive(), !c.stops) << c.layer;
        EXPECT_EQ(shot.GetCollider().IsEnabled(), !c.stops) << c.layer;
    }
}

TEST_F(EnemyBulletTest, TouchingThePlayerAndAWallInOnePassEndsItOnce) {
    Body player(kLayerPlayer, 100.0f, 0.0f);
    Body wall(kLayerWall, 110.0f, 0.0f);
    bullet.Fire(105.0f, 0.0f, 0.0f);
    CollisionPass();
    // Both touches must be present in the same pass, or the test would show nothing about handling
    // two at once.
    ASSERT_TRUE(bullet.GetCollider().Hit(kLayerPlayer));
    ASSERT_TRUE(bullet.GetCollider().Hit(kLayerWall));
    bullet.Update();
    EXPECT_FALSE(bullet.IsActive());
    EXPECT_FALSE(bullet.GetCollider().IsEnabled());
    // A collider left on would touch the player again in this pass.
    CollisionPass();
    EXPECT_FALSE(player.collider.Hit(kLayerEnemyBullet)) << "no second touch";
}

TEST_F(EnemyBulletTest, ItDrawsTheSecondCellOfTheSheetAtItsPlaceAroundTheCamera) {
    SceneManager::GetInstance()->SetCameraPos(40.0f, 10.0f);
    bullet.Fire(100.0f, 50.0f, 0.0f);
    bullet.Update();
    const std::vector<DrawRecord> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    const DrawRecord& d = drawn.front();
    EXPECT_EQ(d.texture, bullet.GetTexture().get());
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 0);
    EXPECT_EQ(d.width, 16);
    EXPECT_EQ(d.height, 16);
    ASSERT_TRUE(d.hasSource);
    // Cells are 16 wide, so x = 16 is where the second one begins.
    EXPECT_EQ(d.source.x, 16);
    EXPECT_EQ(d.source.y, 0);
    EXPECT_EQ(d.source.width, 16);
    EXPECT_EQ(d.source.height, 16);
    EXPECT_EQ(d.colour.x, 1.0f);
    EXPECT_EQ(d.colour.y, 1.0f);
    EXPECT_EQ(d.colour.z, 1.0f);
    EXPECT_EQ(d.colour.w, 1.0f);
    EXPECT_EQ(d.pivot.x, 0.5f);
    EXPECT_EQ(d.pivot.y, 0.5f);
    // One update has moved the bullet from 100 to 105; less the camera that gives 105 - 40 = 65
    // and 50 - 10 = 40.
    EXPECT_EQ(d.world, Matrix::CreateTranslation(65.0f, 40.0f, 0.0f));
}

TEST_F(EnemyBulletTest, APoolFiresItsFirstFreeBulletAndNothingWhenFull) {
    // Removes the fixture's own bullet, so that the final count is exactly 50 + 100.
    collisions->Clear();
    std::array<CEnemyBullet, 50> pool;
    for (CEnemyBullet& b : pool) b.Init();
    for (int i = 0; i < 50; ++i) {
        CEnemyBullet* free = FirstFreeBullet(pool);
        // Firing takes the bullet out of the free ones, so each search gets one slot further.
        ASSERT_EQ(free, &pool[i]);
        free->Fire(0.0f, 0.0f, 0.0f);
    }
    EXPECT_EQ(FirstFreeBullet(pool), nullptr);
    // One ends in the middle: it is the next one fired.
    SceneManager::GetInstance()->SetCameraPos(5000.0f, 0.0f);
    // The other bullets are out of view as well, but without an update they stay active and their
    // slots taken.
    pool[17].Update();
    EXPECT_EQ(FirstFreeBullet(pool), &pool[17]);

    std::array<CHomingBullet, 100> homing;
    for (CHomingBullet& b : homing) b.Init();
    homing[0].Fire(0.0f, 0.0f, 0.0f);
    // The same search works on an array of another bullet type and size.
    EXPECT_EQ(FirstFreeBullet(homing), &homing[1]);
    EXPECT_EQ(collisions->GetColliders().size(), 150u);
}

}  // namespace
