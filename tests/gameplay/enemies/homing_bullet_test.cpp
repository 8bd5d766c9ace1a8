/*
 * Drives one homing bullet update by update and checks its whole flight: 29 moves out, a
 * standstill up to update 69, one turn toward the target at update 70 and a straight line from
 * there. Tests steer it with SetTarget and Fire and advance it with Update. The collision manager
 * and the camera are singletons, so the fixture puts both back before and after each test. A hit
 * takes two steps: a collision pass marks the colliders, and the bullet's next update reads the
 * mark.
 */
#include "gameplay/enemies/homing_bullet.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/collision_manager.h"
#include "framework/draw_log.h"
#include "framework/scene_manager.h"

namespace {

// The collider is given the address of position and the manager the address of the collider, so a
// Body must not be copied or moved while it is registered.
struct Body {
    Body(CollisionLayer layer, float x, float y) {
        position[0] = x;
        position[1] = y;
        collider.SetPositionPtr(position);
        collider.SetSize(20.0f, 20.0f);
        collider.SetLayer(layer);
        CCollisionManager::GetInstance()->Register(&collider);
    }
    float position[2];
    CCollider collider;
};

class HomingBulletTest : public ::testing::Test {
protected:
    void SetUp() override {
        collisions->Clear();
        Camera(0.0f, 0.0f);
        bullet.Init();
    }
    void TearDown() override {
        collisions->Clear();
        Camera(0.0f, 0.0f);
    }

    static void Camera(float x, float y) { SceneManager::GetInstance()->SetCameraPos(x, y); }
    // Old marks are cleared first, so what the bullet reads in its next update comes from this
    // pass alone.
    void CollisionPass() {
        collisions->ClearHits();
        collisions->Update(SceneManager::GetInstance()->GetCameraPos());
    }
    void Updates(int n) {
        for (int i = 0; i < n; ++i) bullet.Update();
    }
    // Ends the bullet by moving the view away for one update, so that it keeps
    // its age, as a bullet does that ended in the frame its owner fires again.
    void EndKeepingAge() {
        Camera(10000.0f, 0.0f);
        bullet.Update();
        Camera(0.0f, 0.0f);
        ASSERT_FALSE(bullet.IsActive());
    }
    size_t DrawnCount() {
        bullet.UpdateMatrix();
        DrawLogScope log;
        bullet.Draw();
        return log.Records().size();
    }

    CCollisionManager* collisions = CCollisionManager::GetInstance();
    CHomingBullet bullet;
};

TEST_F(HomingBulletTest, InitLeavesItInactiveWithAnOffCircleOnTheEnemyBulletLayer) {
    const CCollider& collider = bullet.GetCollider();
    EXPECT_FALSE(bullet.IsActive());
    EXPECT_FALSE(collider.IsEnabled());
    EXPECT_EQ(collider.GetShape(), kShapeCircle);
    EXPECT_EQ(collider.GetLayer(), 0x800000u);
    EXPECT_EQ(collider.GetSize().x, 8.0f);
    EXPECT_EQ(collisions->GetColliders().size(), 1u);
    EXPECT_EQ(DrawnCount(), 0u);
}

TEST_F(HomingBulletTest, FliesOutStandsStillThenTurnsOnceTowardTheTarget) {
    bullet.SetTarget(-200.0f, 0.0f);
    bullet.Fire(0.0f, 0.0f, 90.0f);
    EXPECT_EQ(bullet.GetSpeed(), 3.0f);
    for (int update = 1; update <= 29; ++update) {
        bullet.Update();
        ASSERT_NEAR(bullet.GetPosition().y, 3.0f * update, 1e-3) << update;
    }
    const Float2 stop = bullet.GetPosition();
    for (int update = 30; update <= 69; ++update) {
        bullet.Update();
        ASSERT_EQ(bullet.GetPosition().x, stop.x) << update;
        ASSERT_EQ(bullet.GetPosition().y, stop.y) << update;
    }
    bullet.Update();  // 70: the turn, and the first move of the new flight
    EXPECT_EQ(bullet.GetAge(), 70);
    EXPECT_EQ(bullet.GetSpeed(), 7.0f);
    const float length = std::hypot(bullet.GetVelocity().x, bullet.GetVelocity().y);
    EXPECT_NEAR(length, 7.0f, 1e-4);
    EXPECT_NEAR(bullet.GetPosition().x - stop.x, bullet.GetVelocity().x, 1e-4);
    // From (0, 87) the target lies (-200, -87) away, a distance of about 218, so the horizontal
    // part is 7 × -200 / 218, about -6.4.
    EXPECT_LT(bullet.GetVelocity().x, -6.0f) << "toward the target, lower left";
    // From there straight on, the target no longer followed.
    const Float2 velocity = bullet.GetVelocity();
    bullet.SetTarget(500.0f, 500.0f);
    Updates(10);
    EXPECT_EQ(bullet.GetVelocity().x, velocity.x);
    EXPECT_EQ(bullet.GetVelocity().y, velocity.y);
    EXPECT_TRUE(bullet.IsActive());
}

TEST_F(HomingBulletTest, TheTurnUsesThreePointOneFourForHalfATurn) {
    struct Case {
        float targetX;
        float targetY;
        float angle;  // the true direction (−180 to 180) × π / 3.14, then into 0 to 360
    };
    // Directions are measured from where the bullet stands: (0, 87), 29 × 3 up.
    for (const Case& c : {Case{100.0f, 87.0f, 0.0f}, Case{0.0f, 187.0f, 90.0457f}, Case{-100.0f, 87.0f, 180.0914f},
                          Case{0.0f, -13.0f, 269.9543f}, Case{-100.0f, -13.0f, 224.9316f},
                          Case{100.0f, 187.0f, 45.0228f}}) {
        // Worked for the target (-100, -13): its offset from (0, 87) is (-100, -100), a true
        // direction of -135; times π / 3.14 that is about -135.068, and adding 360 gives 224.932.
        bullet.Init();
        bullet.SetTarget(c.targetX, c.targetY);
        bullet.Fire(0.0f, 0.0f, 90.0f);
        Updates(70);
        EXPECT_NEAR(bullet.GetAngle(), c.angle, 2e-3) << c.targetX << ", " << c.targetY;
        const float radians = c.angle * 3.14159265f / 180.0f;
        EXPECT_NEAR(bullet.GetVelocity().x, 7.0f * std::cos(radians), 1e-4);
        EXPECT_NEAR(bullet.GetVelocity().y, 7.0f * std::sin(radians), 1e-4);
    }
}

// The new flight joins the schedule at the age the old one had. Ended at 10, it flies at 3 for 19
// more updates and stops in the 20th, at age 30. Ended at 40 or 60, it starts at 7 yet stops at
// once. Ended at 70 or 90, it is past the turn and flies on.
TEST_F(HomingBulletTest, FiredAgainBeforeAnyUpdateFoundItEndedItKeepsItsAge) {
    struct Case {
        int ageAtEnd;
        float speed;          // of the new flight
        int updatesToStop;    // -1: it never stops
        bool turns;
    };
    for (const Case& c : {Case{10, 3.0f, 20, true}, Case{40, 7.0f, 1, true}, Case{60, 7.0f, 1, true},
                          Case{70, 7.0f, -1, false}, Case{90, 7.0f, -1, false}}) {
        bullet.Init();
        bullet.Fire(0.0f, 0.0f, 0.0f);
        Updates(c.ageAtEnd - 1);
        EndKeepingAge();
        ASSERT_EQ(bullet.GetAge(), c.ageAtEnd);
        bullet.SetTarget(0.0f, -300.0f);
        bullet.Fire(0.0f, 0.0f, 90.0f);
        EXPECT_EQ(bullet.GetSpeed(), c.speed) << c.ageAtEnd;
        int moving = 0;
        // The cap ends the loop for a bullet that never stands still; 60 moves of 7 units reach y
        // = 420, still inside the limit of 360 + 136.
        while (moving < 60) {
            const Float2 before = bullet.GetPosition();
            bullet.Update();
            if (bullet.GetPosition().y == before.y && bullet.GetPosition().x == before.x) break;
            ++moving;
        }
        if (c.updatesToStop < 0) {
            EXPECT_EQ(moving, 60) << c.ageAtEnd << ": flies straight on";
            EXPECT_EQ(bullet.GetVelocity().y, c.speed) << "and never turns";
            continue;
        }
        EXPECT_EQ(moving + 1, c.updatesToStop) << c.ageAtEnd;
        while (bullet.GetAge() < 70) bullet.Update();
        EXPECT_EQ(bullet.GetVelocity().y < 0.0f, c.turns) << c.ageAtEnd << ": turned down toward the target";
    }
}

TEST_F(HomingBulletTest, AnUpdateOfTheInactiveBulletResetsItsAge) {
    bullet.Fire(0.0f, 0.0f, 0.0f);
    Updates(40);
    EndKeepingAge();
    // This second update finds the bullet already ended, and that is what sets the age to 0; the
    // next Fire then starts at 3, not at the 7 that an age of 41 would give.
    bullet.Update();
    EXPECT_EQ(bullet.GetAge(), 0);
    EXPECT_FALSE(bullet.GetCollider().IsEnabled());
    bullet.Fire(0.0f, 0.0f, 0.0f);
    EXPECT_EQ(bullet.GetSpeed(), 3.0f);
}

TEST_F(HomingBulletTest, FireWithSpeedTakesTheGivenSpeed) {
    bullet.FireWithSpeed(0.0f, 0.0f, 180.0f, 6.0f);
    bullet.Update();
    EXPECT_NEAR(bullet.GetPosition().x, -6.0f, 1e-4);
    EXPECT_TRUE(bullet.GetCollider().IsEnabled());
}

TEST_F(HomingBulletTest, ItLivesUpTo136UnitsBeyondTheViewAndIsDrawnOnlyWithinEight) {
    Camera(100.0f, -50.0f);
    // With the camera at (100, -50) the view ends at x = 740, so drawing stops past 748 and flight
    // at 876. From 878 one move of 3 gives 875 and it lives; from 879 it gives 876 and it ends.
    // Upward the view ends at 310 and flight at 446, so 429 lives and 500 does not.
    struct Case {
        float x;
        float y;
        bool inFlight;
        bool drawn;
    };
    // Fired at 180 degrees, 3 units a frame; the position before the move
    // decides the drawing.
    for (const Case& c : {Case{747.0f, -50.0f, true, true}, Case{749.0f, -50.0f, true, false},
                          Case{878.0f, -50.0f, true, false}, Case{879.0f, -50.0f, false, false},
                          Case{100.0f, 429.0f, true, false}, Case{100.0f, 500.0f, false, false}}) {
        bullet.Init();
        bullet.SetTarget(0.0f, 0.0f);
        bullet.Fire(c.x, c.y, 180.0f);
        bullet.Update();
        EXPECT_EQ(bullet.IsActive(), c.inFlight) << c.x << ", " << c.y;
        EXPECT_EQ(DrawnCount(), c.drawn ? 1u : 0u) << c.x << ", " << c.y;
    }
}

TEST_F(HomingBulletTest, ThePlayerAndWallsStopItTheDodgingPlayerDoesNot) {
    struct Case {
        CollisionLayer layer;
        bool stops;
    };
    for (const Case& c : {Case{kLayerPlayer, true}, Case{kLayerWall, true}, Case{kLayerPlayerDodge, false},
                          Case{kLayerEnemy, false}}) {
        // Drops the last round's colliders, whose objects are gone, and in the first round the
        // fixture's own bullet, so that it takes no part in the pass.
        collisions->Clear();
        CHomingBullet shot;
        shot.Init();
        Body body(c.layer, 100.0f, 0.0f);
        // Starts 5 units from the body's centre, so the two overlap before any move and the layer
        // alone decides the outcome.
        shot.Fire(95.0f, 0.0f, 0.0f);
        CollisionPass();
        shot.Update();
        EXPECT_EQ(shot.IsActive(), !c.stops) << c.layer;
        EXPECT_EQ(shot.GetCollider().IsEnabled(), !c.stops) << c.layer;
    }
}

}  // namespace
