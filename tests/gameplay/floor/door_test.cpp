/*
 * Drives a door and a gate frame by frame against the real collision manager and checks their
 * thickness, position, colour, draw records and sound. The collision list and the camera belong to
 * shared managers, so the fixtures empty the one and put the other at the origin before a test.
 * Contact takes two steps: a collision pass records hits, and a later Update reads them, which is
 * why many tests run a pass first or allow one more frame. The sound tests add a loopback audio
 * device and a temporary folder that holds a generated tone.
 */
#include "gameplay/floor/door.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "framework/audio_manager.h"
#include "framework/collision_manager.h"
#include "framework/draw_log.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sound_instance.h"
#include "gameplay/floor/gate.h"
#include "platform/audio/testing.h"
#include "tests/support/image_files.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/sound_fixtures.h"

namespace {

// Something with a body on one layer, standing where a test puts it. It
// registers itself, so it is made after the collision list was emptied.
struct Body {
    explicit Body(CollisionLayer layer, float halfSize = 20.0f) {
        // The collider keeps a pointer into this object, so MoveTo needs no call to the collider
        // and a pass can push position itself. A Body must therefore stay where it was built.
        collider.SetPositionPtr(position);
        collider.SetSize(halfSize, halfSize);
        collider.SetLayer(layer);
        CCollisionManager::GetInstance()->Register(&collider);
    }
    void MoveTo(float x, float y) {
        position[0] = x;
        position[1] = y;
    }
    float position[2] = {0.0f, 0.0f};
    CCollider collider;
};

class DoorTest : public ::testing::Test {
protected:
    void SetUp() override {
        collisions->Clear();
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
        door.Init();
        door.SetPosition(0.0f, 0.0f);
        // player is a member, so its constructor registered it before SetUp ran, and Clear has
        // just dropped that entry. Without this line no pass would see the player.
        collisions->Register(&player.collider);
    }
    void TearDown() override { collisions->Clear(); }

    // One frame in the main loop's order: the update reads the hits of the
    // last pass, then a new pass runs.
    void Frame() {
        door.Update();
        collisions->ClearHits();
        collisions->Update(SceneManager::GetInstance()->GetCameraPos());
        door.UpdateMatrix();
    }
    // Puts the player and lets one pass see it.
    void PlayerAt(float x, float y) {
        // The door is not updated here, so the first Frame afterwards already finds the contact.
        // The tests can then count opening steps from frame 1.
        player.MoveTo(x, y);
        collisions->ClearHits();
        collisions->Update(SceneManager::GetInstance()->GetCameraPos());
    }

    CCollisionManager* collisions = CCollisionManager::GetInstance();
    CDoor door;
    Body player{kLayerPlayer};
};

TEST_F(DoorTest, ALockedDoorNeverOpensAndShowsRed) {
    door.SetDirection(kDoorTop);
    PlayerAt(0.0f, 60.0f);
    for (int frame = 0; frame < 40; ++frame) {
        Frame();
        ASSERT_EQ(door.GetThickness(), 64);
        ASSERT_TRUE(door.GetBody().IsEnabled());
    }
    EXPECT_EQ(door.GetFrameColor().x, 1.0f);
    EXPECT_EQ(door.GetFrameColor().y, 0.0f);
    EXPECT_EQ(door.GetDrawWidth(), 156);
    EXPECT_EQ(door.GetDrawHeight(), 52);
}

TEST_F(DoorTest, OpensInSixteenFramesTowardItsRoomAndSettlesHalfACellIn) {
    struct Case {
        DoorSide side;
        Float2 direction;
        float angle;
    };
    const Case cases[] = {{kDoorTop, {0, -1}, 3.1415927f * 0.0f},
                          {kDoorBottom, {0, 1}, 3.1415927f},
                          {kDoorLeft, {1, 0}, 1.5707964f},
                          {kDoorRight, {-1, 0}, 4.712389f}};
    for (const Case& c : cases) {
        // The four sides share one test body, so the fixture is set up again by hand. door.Init
        // has to bring the thickness back to 64, or the second side would start from an open door.
        SetUp();
        door.SetDirection(c.side);
        door.SetSoundEnabled(false);
        door.SetUnlocked(true);
        PlayerAt(60.0f * c.direction.x, 60.0f * c.direction.y);
        for (int frame = 1; frame <= 16; ++frame) {
            Frame();
            // Frame 5, for example: the thickness is 64 - 20 = 44, the sprite is 10 in, and the
            // height is 44 * 52 / 64 = 35 in whole numbers. The body is off from the first step.
            ASSERT_EQ(door.GetThickness(), 64 - 4 * frame) << c.side;
            EXPECT_FLOAT_EQ(door.GetCurrentPosition().x, 2.0f * frame * c.direction.x);
            EXPECT_FLOAT_EQ(door.GetCurrentPosition().y, 2.0f * frame * c.direction.y);
            EXPECT_FALSE(door.GetBody().IsEnabled());
            EXPECT_EQ(door.GetDrawHeight(), (64 - 4 * frame) * 52 / 64);
        }
        // Frame 16 left the sprite 32 in with a thickness of 0. One more frame moves it back to
        // its resting place at 26, half of 52.
        Frame();
        EXPECT_EQ(door.GetThickness(), 0);
        EXPECT_FLOAT_EQ(door.GetCurrentPosition().x, 26.0f * c.direction.x) << c.side;
        EXPECT_FLOAT_EQ(door.GetCurrentPosition().y, 26.0f * c.direction.y) << c.side;
        EXPECT_EQ(door.GetDrawHeight(), 0);
        EXPECT_EQ(door.GetDrawWidth(), 156);
        EXPECT_FALSE(door.GetBody().IsEnabled());
        EXPECT_FLOAT_EQ(door.GetAngle(), c.angle);
        EXPECT_EQ(door.GetFrameColor().y, 1.0f);
        // Home stays where the colliders are.
        EXPECT_EQ(door.GetPosition().x, 0.0f);
        EXPECT_EQ(door.GetPosition().y, 0.0f);
        TearDown();
    }
}

TEST_F(DoorTest, ClosesWhenThePlayerLeavesAndIsAWallAgainAtOnce) {
    door.SetDirection(kDoorLeft);
    door.SetUnlocked(true);
    PlayerAt(60.0f, 0.0f);
    for (int frame = 0; frame < 17; ++frame) Frame();
    ASSERT_EQ(door.GetThickness(), 0);

    player.MoveTo(1000.0f, 0.0f);
    Frame();  // still sees the player of the last pass
    EXPECT_FALSE(door.GetBody().IsEnabled());
    // This update reads a pass without the player. One closing step gives 4, and the body is solid
    // from that step on instead of waiting for 64.
    Frame();
    EXPECT_EQ(door.GetThickness(), 4);
    EXPECT_TRUE(door.GetBody().IsEnabled());
    // The sprite slides back from its resting place, 26 in.
    EXPECT_FLOAT_EQ(door.GetCurrentPosition().x, 24.0f);
    // Fifteen steps take the thickness from 4 to 64, and the sixteenth frame must leave it there.
    // Stepping back 2 a frame from 24 would overshoot to -6, so the sprite has to be brought
    // exactly home.
    for (int frame = 0; frame < 16; ++frame) Frame();
    EXPECT_EQ(door.GetThickness(), 64);
    EXPECT_EQ(door.GetCurrentPosition().x, 0.0f);
    EXPECT_EQ(door.GetDrawHeight(), 52);
}

TEST_F(DoorTest, ADodgingPlayerInTheSensorLetsTheDoorClose) {
    door.SetDirection(kDoorBottom);
    door.SetUnlocked(true);
    PlayerAt(0.0f, 60.0f);
    for (int frame = 0; frame < 8; ++frame) Frame();
    ASSERT_EQ(door.GetThickness(), 32);
    // The door goes by recorded hits, so a pass has to run with the new layer before the next
    // Update. The player has not moved: the layer alone makes the door close.
    player.collider.SetLayer(kLayerPlayerDodge);
    collisions->ClearHits();
    collisions->Update(SceneManager::GetInstance()->GetCameraPos());
    Frame();
    EXPECT_EQ(door.GetThickness(), 36);
    EXPECT_TRUE(door.GetBody().IsEnabled());
    for (int frame = 0; frame < 8; ++frame) Frame();
    EXPECT_EQ(door.GetThickness(), 64);
    EXPECT_EQ(door.GetCurrentPosition().y, 0.0f);
}

TEST_F(DoorTest, WorldMatrixRotatesThenMovesRelativeToTheCamera) {
    door.SetDirection(kDoorLeft);
    door.SetPosition(100.0f, -50.0f);
    SceneManager::GetInstance()->SetCameraPos(40.0f, 10.0f);
    door.Update();
    door.UpdateMatrix();
    // The door's length (x of the sprite) lies along world y in a left wall.
    const Float4 end = door.GetWorldMatrix().TransformPoint(78.0f, 0.0f);
    // Relative to the camera the door is at (100 - 40, -50 - 10) = (60, -60). The quarter turn
    // carries (78, 0) to (0, 78), and the sum is (60, 18).
    EXPECT_NEAR(end.x, 60.0f, 1e-4);
    EXPECT_NEAR(end.y, 18.0f, 1e-4);
    // The camera is shared and TearDown does not reset it.
    SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
}

TEST_F(DoorTest, DrawsTheDoorThenItsFrameInTheFrameColour) {
    door.SetDirection(kDoorRight);
    door.SetPosition(52.0f, -104.0f);
    door.Update();
    door.UpdateMatrix();
    DrawLogScope log;
    door.Draw();
    ASSERT_EQ(log.Records().size(), 2u);
    const DrawRecord& body = log.Records()[0];
    const DrawRecord& frame = log.Records()[1];
    EXPECT_EQ(body.texture, GqResourceManager::GetInstance()->GetTexture("Data/Texture/Door/Door.png").get());
    EXPECT_EQ(frame.texture,
              GqResourceManager::GetInstance()->GetTexture("Data/Texture/Door/DoorFlame.png").get());
    for (const DrawRecord& drawn : log.Records()) {
        EXPECT_EQ(drawn.width, 156);
        EXPECT_EQ(drawn.height, 52);
        EXPECT_EQ(drawn.source.width, 192);
        EXPECT_EQ(drawn.source.height, 64);
        EXPECT_EQ(drawn.world, door.GetWorldMatrix());
    }
    EXPECT_EQ(body.colour.y, 1.0f);
    EXPECT_EQ(frame.colour.x, 1.0f) << "locked: red";
    EXPECT_EQ(frame.colour.y, 0.0f);
    // Rotated a three-quarter turn: 52 wide and 156 high on screen.
    const Float4 end = body.world.TransformPoint(78.0f, 26.0f);
    // The turn carries (78, 26) to (26, -78); adding the door's place (52, -104) gives (78, -182).
    EXPECT_NEAR(end.x, 52.0f + 26.0f, 1e-3);
    EXPECT_NEAR(end.y, -104.0f - 78.0f, 1e-3);
}

// The real pass: a closed door's body is a wall, an open one is not there.
TEST_F(DoorTest, AClosedDoorBlocksThePlayersBodyAndAnOpenOneLetsItThrough) {
    door.SetDirection(kDoorLeft);
    door.SetUnlocked(true);
    // Walking into the door from its room, overlapping the body by 5.
    PlayerAt(40.0f, 0.0f);
    // The player's left edge was at 40 - 20 = 20, and the push of 5 brings it to 25. The same pass
    // records the sensor hit that lets the door open in the frames below.
    EXPECT_FLOAT_EQ(player.position[0], 45.0f) << "pushed out of the closed door";
    for (int frame = 0; frame < 17; ++frame) Frame();
    ASSERT_FALSE(door.GetBody().IsEnabled());
    player.MoveTo(10.0f, 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(player.position[0], 10.0f);
    EXPECT_TRUE(player.collider.Hit(kLayerDoorSensor));
    EXPECT_FALSE(player.collider.Hit(kLayerWall));
}

class DoorSoundTest : public DoorTest {
protected:
    void SetUp() override {
        // The loopback device is chosen before the audio manager starts. The tone is written and
        // the working directory changed before DoorTest::SetUp initialises the door, whose sound
        // has a path relative to that directory.
        platform::audio::testing::ForceLoopbackDevice(true);
        ASSERT_TRUE(GqAudioManager::GetInstance()->Init());
        std::filesystem::create_directories(folder.Path() / "Data/Sound/Door");
        folder.Write("Data/Sound/Door/Unlock.wav", test_support::ToneWav({}));
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        GqResourceManager::GetInstance()->ReleaseUnused();
        DoorTest::SetUp();
    }
    void TearDown() override {
        DoorTest::TearDown();
        // Leaves the temporary folder while it still exists, since folder is destroyed only after
        // TearDown.
        std::filesystem::current_path(previous);
        GqAudioManager::GetInstance()->Release();
        GqResourceManager::GetInstance()->ReleaseUnused();
        platform::audio::testing::Reset();
    }

    bool SoundStarted() const {
        const auto& playing = GqAudioManager::GetInstance()->GetPlaying();
        return playing.count(door.GetSoundInstance().get()) == 1;
    }

    TempFolder folder;
    std::filesystem::path previous;
};

TEST_F(DoorSoundTest, UnlockingPlaysTheSoundAndShowsThePopUpOnce) {
    ASSERT_TRUE(door.GetSoundInstance()->HasVoice());
    door.SetUnlocked(true);
    EXPECT_TRUE(SoundStarted());
    EXPECT_TRUE(door.GetSoundInstance()->IsPlaying());
    door.Update();
    // One Update adds 0.02 to the alpha. A pop-up restarted by the second SetUnlocked would stand
    // at 0.02 again below, so 0.04 shows that it ran on.
    EXPECT_FLOAT_EQ(door.GetPopUp().GetAlpha(), 0.02f);

    GqAudioManager::GetInstance()->StopAll();
    GqAudioManager::GetInstance()->Update();
    ASSERT_FALSE(SoundStarted());
    door.SetUnlocked(true);
    EXPECT_FALSE(SoundStarted()) << "already unlocked";
    door.Update();
    EXPECT_FLOAT_EQ(door.GetPopUp().GetAlpha(), 0.04f) << "not restarted";
}

TEST_F(DoorSoundTest, WithTheSoundDisabledTheFlagChangesSilently) {
    door.SetSoundEnabled(false);
    door.SetUnlocked(true);
    EXPECT_TRUE(door.IsUnlocked());
    EXPECT_FALSE(SoundStarted());
    door.Update();
    EXPECT_EQ(door.GetPopUp().GetAlpha(), 0.0f);
    // Enabled again later, the door is no longer locked: still nothing.
    door.SetSoundEnabled(true);
    door.SetUnlocked(true);
    EXPECT_FALSE(SoundStarted());
}

TEST_F(DoorSoundTest, TheUnlockIsHeardAtTwoTenths) {
    // The tone is measured at full volume first, so the check rests on a ratio and not on the
    // tone's own level.
    const double full = test_support::HearAtFullVolume("Data/Sound/Door/Unlock.wav", 1).level;
    ASSERT_GT(full, 0.1);
    door.SetUnlocked(true);
    EXPECT_NEAR(test_support::HearUpdates(1).level / full, 0.2, 0.01);
}

class GateTest : public ::testing::Test {
protected:
    void SetUp() override {
        collisions->Clear();
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
        gate.Init();
        gate.SetPosition(0.0f, 0.0f);
    }
    void TearDown() override { collisions->Clear(); }

    void Frame() {
        gate.Update();
        collisions->ClearHits();
        collisions->Update(SceneManager::GetInstance()->GetCameraPos());
        gate.UpdateMatrix();
    }

    CCollisionManager* collisions = CCollisionManager::GetInstance();
    CGate gate;
};

TEST_F(GateTest, OnlyThePlayerTouchesItAndItStaysTouched) {
    Body dodging{kLayerPlayerDodge};
    Body enemy{kLayerEnemy};
    Body bullet{kLayerPlayerBullet};
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_FALSE(gate.IsTouched());
    EXPECT_TRUE(dodging.collider.Hit(kLayerGate)) << "the others do reach the gate";

    Body player{kLayerPlayer};
    Frame();
    Frame();
    EXPECT_TRUE(gate.IsTouched());
    player.MoveTo(2000.0f, 0.0f);
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_TRUE(gate.IsTouched());
    // The flag outlives the contact and has to be cleared by hand. The player is far away by now,
    // so the next frame does not set it again.
    gate.SetTouched(false);
    Frame();
    EXPECT_FALSE(gate.IsTouched());
}

TEST_F(GateTest, TheColliderFollowsThePositionAtUpdateMatrix) {
    Body player{kLayerPlayer};
    player.MoveTo(500.0f, 0.0f);
    gate.SetPosition(500.0f, 0.0f);
    Frame();
    Frame();
    EXPECT_TRUE(gate.IsTouched());
    EXPECT_FLOAT_EQ(gate.GetCollider().GetPosition().x, 500.0f);
}

TEST_F(GateTest, IsVisibleWhileItsBoxTouchesTheView) {
    struct Case {
        float x, y;
        bool visible;
    };
    // Half of the 64-wide gate is 32, so the view reaches 672 - 32 = 640 sideways and 392 - 32 =
    // 360 up and down. A box that merely meets the edge does not count as visible.
    const Case cases[] = {{671.9f, 0, true}, {672, 0, false}, {-672, 0, false},
                          {0, 391.9f, true}, {0, -392, false}, {0, 392, false}};
    for (const Case& c : cases) {
        gate.SetPosition(c.x, c.y);
        gate.Update();
        EXPECT_EQ(gate.IsVisible(), c.visible) << c.x << "," << c.y;
    }
}

TEST_F(GateTest, DrawsItsPictureOnlyWhileVisible) {
    gate.SetPosition(100.0f, 50.0f);
    Frame();
    DrawLogScope log;
    gate.Draw();
    ASSERT_EQ(log.Records().size(), 1u);
    const DrawRecord& drawn = log.Records().front();
    EXPECT_EQ(drawn.width, 64);
    EXPECT_EQ(drawn.height, 64);
    EXPECT_EQ(drawn.source.width, 32);
    EXPECT_EQ(drawn.source.height, 32);
    EXPECT_EQ(drawn.world, Matrix::CreateTranslation(100.0f, 50.0f));
    // Visibility is worked out in Update, so a frame has to run after the move. The gate's left
    // edge is then at 968, beyond the 640 of the view.
    gate.SetPosition(1000.0f, 0.0f);
    Frame();
    log.Clear();
    gate.Draw();
    EXPECT_TRUE(log.Records().empty());
}

}  // namespace
