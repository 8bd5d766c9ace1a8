/*
 * Takes the player's bullet through launch, aiming, stopping and its per-frame calls, checking its
 * flags, collider, position and draw records. Contacts travel through the shared collision
 * manager: Init registers the bullet's collider, a collision pass marks what touches, and the
 * bullet reacts in its next Update, so the tests keep that order. The camera in the shared scene
 * manager shifts both the bounds of flight and the drawn place. A last test, without the fixture,
 * draws a weapon part image.
 */
#include "gameplay/weapon/player_bullet.h"

#include <gtest/gtest.h>

#include "framework/collision_manager.h"
#include "framework/draw_log.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "gameplay/weapon/part_image.h"

namespace {

// Something with a body on one layer, standing where a test puts it.
struct Body {
    // The collider holds the address of position and the manager the address of the collider, so a
    // Body must stay where it was built; a copy would still point at the first one's coordinates.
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

class PlayerBulletTest : public ::testing::Test {
protected:
    // Clear comes before Init, which registers the bullet's collider; the other way round the
    // bullet would take part in no pass. The camera is reset because some tests move it and the
    // scene manager outlives them.
    void SetUp() override {
        collisions->Clear();
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
        bullet.Init();
    }
    void TearDown() override { collisions->Clear(); }

    void CollisionPass() {
        // Old hits go first, so that the bullet reacts to this pass and not to an earlier one.
        collisions->ClearHits();
        collisions->Update(SceneManager::GetInstance()->GetCameraPos());
    }
    // What the bullet draws after its matrix pass.
    std::vector<DrawRecord> Drawn() {
        bullet.UpdateMatrix();
        DrawLogScope log;
        bullet.Draw();
        return log.Records();
    }

    CCollisionManager* collisions = CCollisionManager::GetInstance();
    CPlayerBullet bullet;
};

TEST_F(PlayerBulletTest, InitLeavesItInactiveWithAnOffCircleOnThePlayerBulletLayer) {
    const CCollider& collider = bullet.GetCollider();
    EXPECT_FALSE(bullet.IsActive());
    EXPECT_FALSE(collider.IsEnabled());
    EXPECT_EQ(collider.GetShape(), kShapeCircle);
    EXPECT_EQ(collider.GetLayer(), kLayerPlayerBullet);
    EXPECT_EQ(collider.GetSize().x, 8.0f);
    EXPECT_EQ(collisions->GetColliders().size(), 1u);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(PlayerBulletTest, FiredItMovesTenUnitsAFrameInItsDirection) {
    struct Case {
        float degrees;
        float dx;
        float dy;
    };
    // Fire starts the same bullet anew at x = 25, so the cases do not add up: at 180 degrees x
    // goes 25, 15, 5. At 45 degrees both axes get 10 * cos 45 = 7.0710678.
    for (const Case& c : {Case{0.0f, 10.0f, 0.0f}, Case{90.0f, 0.0f, 10.0f}, Case{180.0f, -10.0f, 0.0f},
                          Case{270.0f, 0.0f, -10.0f}, Case{45.0f, 7.0710678f, 7.0710678f}}) {
        bullet.Fire(25.0f, 0.0f, c.degrees);
        EXPECT_TRUE(bullet.IsActive());
        EXPECT_TRUE(bullet.GetCollider().IsEnabled());
        bullet.Update();
        EXPECT_NEAR(bullet.GetPosition().x, 25.0f + c.dx, 1e-4) << c.degrees;
        EXPECT_NEAR(bullet.GetPosition().y, c.dy, 1e-4) << c.degrees;
        bullet.Update();
        EXPECT_NEAR(bullet.GetPosition().x, 25.0f + 2 * c.dx, 1e-4) << c.degrees;
    }
}

TEST_F(PlayerBulletTest, LeavingTheViewEndsItAfterOneLastMoveAndHidesIt) {
    SceneManager::GetInstance()->SetCameraPos(100.0f, -50.0f);
    struct Case {
        float x;
        float y;
        bool staysInFlight;
    };
    // Relative to the camera: 640 + 8 across, 360 + 8 up and down.
    for (const Case& c : {Case{747.0f, -50.0f, true}, Case{748.0f, -50.0f, false}, Case{-548.0f, -50.0f, false},
                          Case{100.0f, 317.0f, true}, Case{100.0f, 318.0f, false}, Case{100.0f, -418.0f, false}}) {
        bullet.Init();
        bullet.Fire(c.x, c.y, 0.0f);
        // The view is tested against the place before the move: from 747 the bullet reaches 757,
        // past the limit of 100 + 640 + 8 = 748, and still flies on. Standing exactly on a limit
        // counts as outside, as 748 and -50 + 368 = 318 show.
        bullet.Update();
        EXPECT_EQ(bullet.IsActive(), c.staysInFlight) << c.x << ", " << c.y;
        EXPECT_EQ(bullet.GetCollider().IsEnabled(), c.staysInFlight);
        EXPECT_EQ(bullet.GetPosition().x, c.x + 10.0f) << "the move of that frame still happens";
        EXPECT_EQ(Drawn().size(), c.staysInFlight ? 1u : 0u);
    }
}

TEST_F(PlayerBulletTest, TouchingAnEnemyOrAWallEndsItInTheNextUpdate) {
    for (CollisionLayer layer : {kLayerEnemy, kLayerWall}) {
        collisions->Clear();
        CPlayerBullet first;
        CPlayerBullet second;
        first.Init();
        second.Init();
        Body target(layer, 100.0f, 0.0f);
        first.Fire(95.0f, 0.0f, 0.0f);
        second.Fire(100.0f, 5.0f, 90.0f);
        CollisionPass();
        first.Update();
        second.Update();
        EXPECT_FALSE(first.IsActive()) << layer;
        EXPECT_FALSE(second.IsActive()) << "both bullets on one body end";
        EXPECT_FALSE(first.GetCollider().IsEnabled());
        EXPECT_TRUE(target.collider.Hit(kLayerPlayerBullet));
    }
    // Another layer, such as an item, lets it fly on.
    collisions->Clear();
    // Clear dropped the fixture's bullet as well, so Init registers it again; without that the
    // pass could not touch it and the check would prove nothing.
    bullet.Init();
    Body item(kLayerHealItem, 100.0f, 0.0f);
    bullet.Fire(100.0f, 0.0f, 0.0f);
    CollisionPass();
    bullet.Update();
    EXPECT_TRUE(bullet.IsActive());
}

TEST_F(PlayerBulletTest, AimedWhileNotInFlightItStaysOffAndLosesTheReaimedMark) {
    // Aim switches the collider on but starts no flight; the next Update finds the bullet
    // inactive, switches the collider off again and drops the mark.
    bullet.Aim(10.0f, 10.0f, 90.0f);
    bullet.SetReaimed(true);
    EXPECT_FALSE(bullet.IsActive());
    EXPECT_TRUE(bullet.GetCollider().IsEnabled());
    bullet.Update();
    EXPECT_FALSE(bullet.IsActive());
    EXPECT_FALSE(bullet.GetCollider().IsEnabled());
    EXPECT_FALSE(bullet.IsReaimed());

    // In flight, an aim turns it where it stands and keeps it going.
    bullet.Fire(0.0f, 0.0f, 0.0f);
    bullet.Update();
    bullet.Stop();
    bullet.Update();
    // The 10 comes from the Update before Stop; the one after it adds nothing. Aim then sets the
    // bullet moving again, so one more Update leads to (10, 10).
    EXPECT_EQ(bullet.GetPosition().x, 10.0f);
    bullet.Aim(bullet.GetPosition().x, bullet.GetPosition().y, 90.0f);
    bullet.SetReaimed(true);
    bullet.Update();
    EXPECT_TRUE(bullet.IsReaimed());
    EXPECT_NEAR(bullet.GetPosition().x, 10.0f, 1e-4);
    EXPECT_NEAR(bullet.GetPosition().y, 10.0f, 1e-4);
}

TEST_F(PlayerBulletTest, DrawsSixteenUnitsUnturnedAtItsPlaceLessTheCamera) {
    SceneManager::GetInstance()->SetCameraPos(30.0f, 40.0f);
    bullet.Fire(100.0f, 100.0f, 135.0f);
    const std::vector<DrawRecord> drawn = Drawn();
    ASSERT_EQ(drawn.size(), 1u);
    const DrawRecord& sprite = drawn[0];
    EXPECT_EQ(sprite.texture,
              GqResourceManager::GetInstance()->GetTexture("Data/Texture/Weapon/bullet/bullet.png").get());
    // 100 - 30 = 70 and 100 - 40 = 60. A plain translation also shows that the flight angle of 135
    // degrees does not turn the sprite.
    EXPECT_EQ(sprite.world, Matrix::CreateTranslation(70.0f, 60.0f));
    EXPECT_EQ(sprite.width, 16);
    EXPECT_EQ(sprite.height, 16);
    EXPECT_EQ(sprite.source, (SpriteRect{0, 0, 16, 16}));
    EXPECT_EQ(sprite.colour.w, 1.0f);
    EXPECT_EQ(sprite.pivot.x, 0.5f);
}

TEST(PartImage, DrawsItsTextureAtTheGivenMatrixColourAndSourceOrNothing) {
    CPartImage image;
    {
        DrawLogScope log;
        image.Draw(Matrix::CreateTranslation(1.0f, 2.0f), {1, 1, 1, 1}, {0, 0, 64, 64});
        EXPECT_TRUE(log.Records().empty()) << "no texture yet";
    }
    image.SetDefault();
    // The size differs from the 64 by 64 source, so that mixing up the two would show.
    image.SetSize(400, 300);
    const Matrix at = Matrix::CreateScale(2.0f, 2.0f) * Matrix::CreateTranslation(5.0f, 6.0f);
    DrawLogScope log;
    image.Draw(at, {0.3f, 0.3f, 0.3f, 1.0f}, {0, 0, 64, 64});
    ASSERT_EQ(log.Records().size(), 1u);
    const DrawRecord& sprite = log.Records()[0];
    EXPECT_EQ(sprite.texture,
              GqResourceManager::GetInstance()->GetTexture("Data/Texture/Weapon/weapon/AssultBarrel.png").get());
    EXPECT_EQ(sprite.world, at);
    EXPECT_EQ(sprite.width, 400);
    EXPECT_EQ(sprite.height, 300);
    EXPECT_EQ(sprite.source, (SpriteRect{0, 0, 64, 64}));
    EXPECT_EQ(sprite.colour.x, 0.3f);
    EXPECT_EQ(sprite.pivot.y, 0.5f);
}

}  // namespace
