/*
 * Checks where two sprites end up on screen by setting a place and size, running the update step
 * and reading back the draw log. The shadow moves against the camera, is squashed by its scale and
 * vanishes beyond the edges of the view, while the sight ignores the camera and snaps to whole
 * numbers. The camera belongs to a singleton that outlives a single test, so it is returned to the
 * origin afterwards.
 */
#include <gtest/gtest.h>

#include "framework/draw_log.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "gameplay/player/shadow.h"
#include "gameplay/player/sight_gui.h"

namespace {

class ShadowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
        shadow.Init();
    }
    void TearDown() override { SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f); }

    CShadow shadow;
    // As a member the log spans the whole test body, so tests that draw more than once clear it
    // before the next Draw to keep the record count meaningful.
    DrawLogScope log;
};

TEST_F(ShadowTest, TheOwnersOvalsAreHalfTransparentAndSquashedAroundTheirPlace) {
    struct Case {
        const char* owner;
        float x, y, scaleX, scaleY;
        float coveredWidth, coveredHeight;
    };
    // The camera offset is subtracted and the scale shrinks the 50 by 28 quad. For the player that
    // covers 50 * 0.5 = 25 by 28 * 0.4 = 11.2, so the corner lands at (100 - 20 + 12.5, -24 - 30 +
    // 5.6) = (92.5, -48.4).
    const Case cases[] = {{"player", 100.0f, -24.0f, 0.5f, 0.4f, 25.0f, 11.2f},
                          {"item", -300.0f, 182.0f, 1.0f, 0.4f, 50.0f, 11.2f}};
    SceneManager::GetInstance()->SetCameraPos(20.0f, 30.0f);
    for (const Case& c : cases) {
        shadow.SetPosition(c.x, c.y);
        shadow.SetScale(c.scaleX, c.scaleY);
        shadow.SetSize(50.0f, 28.0f);
        shadow.Update();
        log.Clear();
        shadow.Draw();
        ASSERT_EQ(log.Records().size(), 1u) << c.owner;
        const DrawRecord& drawn = log.Records().front();
        EXPECT_EQ(drawn.texture, GqResourceManager::GetInstance()->GetTexture("Data/Texture/GUI/Shadow/shadow.png").get());
        // Width and height are logged before scaling. The squash sits in the world matrix alone,
        // which is why the corner is checked through it below.
        EXPECT_EQ(drawn.width, 50);
        EXPECT_EQ(drawn.height, 28);
        EXPECT_EQ(drawn.source, (SpriteRect{0, 0, 64, 64}));
        EXPECT_EQ(drawn.colour.x, 1.0f);
        EXPECT_EQ(drawn.colour.w, 0.5f);
        EXPECT_EQ(drawn.pivot.x, 0.5f);
        // The quad's corner lands at half the covered size from the place.
        const Float4 corner = drawn.world.TransformPoint(25.0f, 14.0f);
        EXPECT_NEAR(corner.x, c.x - 20.0f + c.coveredWidth / 2, 1e-4) << c.owner;
        EXPECT_NEAR(corner.y, c.y - 30.0f + c.coveredHeight / 2, 1e-4) << c.owner;
    }
}

TEST_F(ShadowTest, CulledOnceItsWholeSizeLiesOutsideTheView) {
    struct Case {
        float x, y;
        bool culled;
    };
    // The limit is half the view plus the full size, not half of it: 640 + 50 = 690 across and 360
    // + 28 = 388 down. The limit itself already counts as outside, and a culled shadow leaves no
    // draw record.
    const Case cases[] = {{689.9f, 0, false}, {690, 0, true},  {-690, 0, true},
                          {0, 387.9f, false}, {0, 388, true},  {0, -388, true}};
    for (const Case& c : cases) {
        shadow.SetPosition(c.x, c.y);
        shadow.SetSize(50.0f, 28.0f);
        shadow.Update();
        log.Clear();
        shadow.Draw();
        EXPECT_EQ(shadow.IsCulled(), c.culled) << c.x << "," << c.y;
        EXPECT_EQ(log.Records().empty(), c.culled) << c.x << "," << c.y;
    }
}

// Pins the defaults left by Init: size 1 by 1, place (200, -200) and no scaling, since the world
// matrix is a pure translation.
TEST_F(ShadowTest, GivenNothingAfterInitItIsAOneByOneDot) {
    shadow.Update();
    shadow.Draw();
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records().front().width, 1);
    EXPECT_EQ(log.Records().front().height, 1);
    EXPECT_EQ(log.Records().front().world, Matrix::CreateTranslation(200.0f, -200.0f));
    // Fractional sizes are drawn truncated.
    shadow.SetSize(10.9f, 5.5f);
    shadow.Update();
    log.Clear();
    shadow.Draw();
    EXPECT_EQ(log.Records().front().width, 10);
    EXPECT_EQ(log.Records().front().height, 5);
}

TEST(SightGUI, ACrosshairAtTheTruncatedAimPointWithoutTheCamera) {
    SceneManager::GetInstance()->SetCameraPos(500.0f, -300.0f);
    SightGUI sight;
    sight.Init();
    struct Case {
        float x, y;
        int storedX, storedY;
    };
    // Both coordinates are cut towards zero rather than floored, so -3.7 becomes -3 and -0.5
    // becomes 0. The matrix is built from the stored integers, not from the floats passed in.
    const Case cases[] = {{10.9f, -3.7f, 10, -3}, {-0.5f, 359.99f, 0, 359}, {-640.0f, 0.2f, -640, 0}};
    DrawLogScope log;
    for (const Case& c : cases) {
        sight.SetPosition(c.x, c.y);
        EXPECT_EQ(sight.GetX(), c.storedX);
        EXPECT_EQ(sight.GetY(), c.storedY);
        sight.UpdateMatrix();
        log.Clear();
        sight.Draw();
        ASSERT_EQ(log.Records().size(), 1u);
        const DrawRecord& drawn = log.Records().front();
        EXPECT_EQ(drawn.texture, GqResourceManager::GetInstance()->GetTexture("Data/Texture/GUI/SightGUI/sight.png").get());
        EXPECT_EQ(drawn.world, Matrix::CreateTranslation(static_cast<float>(c.storedX), static_cast<float>(c.storedY)));
        EXPECT_EQ(drawn.width, 42);
        EXPECT_EQ(drawn.height, 42);
        EXPECT_EQ(drawn.source, (SpriteRect{0, 0, 64, 64}));
        EXPECT_EQ(drawn.colour.w, 1.0f);
    }
    // There is no fixture here to restore the shared camera, so the test does it by hand.
    SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
}

}  // namespace
