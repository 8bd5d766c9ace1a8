/*
 * Plays explosions frame by frame and checks what reaches the draw log: the cell, sheet, size,
 * place and visibility. A test starts the explosion, then steps it through the fixture's helper,
 * which updates, builds the matrix, draws and turns the logged source rectangle into a cell
 * number. The camera belongs to a shared scene manager, so it is put back to the origin around
 * each test.
 */
#include "gameplay/effects/explosion.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/draw_log.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"

namespace {

// Cells are numbered from 0, so a negative value can't be taken for one.
constexpr int kNotDrawn = -1;

class ExplosionTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
        explosion.Init();
    }
    void TearDown() override { SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f); }

    // The cell one frame draws, or kNotDrawn; the update is skipped in the
    // frame of the start, which an owner makes after updating its explosion.
    int Frame(bool update = true) {
        if (update) explosion.Update();
        explosion.UpdateMatrix();
        // Cleared right before drawing, so an empty log means that this frame drew nothing.
        log.Clear();
        explosion.Draw();
        if (log.Records().empty()) return kNotDrawn;
        EXPECT_EQ(log.Records().size(), 1u);
        last = log.Records().front();
        // The division below drops a remainder, so a source off the 64-pixel grid has to fail
        // here.
        EXPECT_EQ(last.source.x % 64, 0);
        return last.source.x / 64;
    }

    CExplosion explosion;
    DrawLogScope log;
    DrawRecord last;
};

TEST_F(ExplosionTest, EightCellsOfSixFramesFromTheFrameOfTheStart) {
    EXPECT_EQ(Frame(), kNotDrawn) << "idle";
    explosion.Start(100.0f, 50.0f);
    std::vector<int> cells{Frame(false)};
    for (int frame = 1; frame < 50; ++frame) cells.push_back(Frame());
    // The index equals the number of updates made: cell 7 covers indices 42 to 47, and the 48th
    // update ends the run.
    for (int frame = 0; frame < 48; ++frame) EXPECT_EQ(cells[frame], frame / 6) << frame;
    EXPECT_EQ(cells[48], kNotDrawn);
    EXPECT_FALSE(explosion.IsPlaying());
    EXPECT_EQ(explosion.GetFrame(), 0);
}

TEST_F(ExplosionTest, DrawsItsCellCentredAtThePositionRelativeToTheCamera) {
    struct Case {
        void (CExplosion::*start)(float, float);
        const char* sheet;
        int halfSize;  // 0: left as Init set it
        int drawn;
    };
    // Without SetSize the half size is 32, hence 64 drawn; 49 gives 98. The source stays 64 wide
    // either way.
    const Case cases[] = {{&CExplosion::Start, "Data/Texture/Animation/explosion.png", 0, 64},
                          {&CExplosion::Start2, "Data/Texture/Animation/explosion2.png", 0, 64},
                          {&CExplosion::Start, "Data/Texture/Animation/explosion.png", 49, 98}};
    for (const Case& c : cases) {
        explosion.Init();
        if (c.halfSize != 0) explosion.SetSize(c.halfSize);
        SceneManager::GetInstance()->SetCameraPos(40.0f, -10.0f);
        CExplosion& target = explosion;
        (target.*c.start)(100.0f, 50.0f);
        // 13 updates give 13 / 6 = 2, so the source starts at 2 * 64 = 128. The camera turns (100,
        // 50) into (60, 60).
        for (int frame = 0; frame < 13; ++frame) explosion.Update();
        ASSERT_EQ(Frame(false), 2);
        EXPECT_EQ(last.texture, GqResourceManager::GetInstance()->GetTexture(c.sheet).get());
        EXPECT_EQ(last.world, Matrix::CreateTranslation(60.0f, 60.0f));
        EXPECT_EQ(last.width, c.drawn);
        EXPECT_EQ(last.height, c.drawn);
        EXPECT_EQ(last.source, (SpriteRect{128, 0, 64, 64}));
        EXPECT_EQ(last.colour.w, 1.0f);
        EXPECT_EQ(last.pivot.x, 0.5f);
    }
    explosion.SetSize(49);
    explosion.Init();
    explosion.Start(0.0f, 0.0f);
    Frame(false);
    EXPECT_EQ(last.width, 64) << "Init undoes SetSize";
}

TEST_F(ExplosionTest, OffScreenItIsHiddenButKeepsAdvancing) {
    // The flag is set in Update only: the frame of a fresh start draws.
    explosion.Start(700.0f, 0.0f);
    EXPECT_EQ(Frame(false), 0);
    EXPECT_EQ(Frame(), kNotDrawn);
    // With the update above these make 19; the next one is the 20th, and 20 / 6 = 3.
    for (int frame = 2; frame < 20; ++frame) EXPECT_EQ(Frame(), kNotDrawn);
    SceneManager::GetInstance()->SetCameraPos(100.0f, 0.0f);
    EXPECT_EQ(Frame(), 3) << "the frames went on while it was hidden";

    // Restarted off screen after a visible run: drawn in the frame of the
    // start with the old flag, hidden from the first update on.
    SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
    explosion.Start(0.0f, 0.0f);
    Frame();
    explosion.Start(0.0f, 400.0f);
    EXPECT_EQ(Frame(false), 0);
    EXPECT_EQ(Frame(), kNotDrawn);
    // Just inside: the half size widens the view.
    explosion.Start(0.0f, 391.0f);
    // 391 - 32 = 359 still shows, while 400 - 32 = 368 above did not.
    EXPECT_EQ(Frame(), 0);
}

TEST_F(ExplosionTest, StartingAgainRestartsAtTheNewPlace) {
    explosion.Start(0.0f, 0.0f);
    for (int frame = 0; frame < 30; ++frame) Frame();
    ASSERT_EQ(explosion.GetFrame(), 5);
    explosion.Start(10.0f, 20.0f);
    EXPECT_EQ(Frame(false), 0);
    EXPECT_EQ(last.world, Matrix::CreateTranslation(10.0f, 20.0f));
    // Starts at 1 for the frame drawn above without an update; 47 updates then draw and the 48th
    // does not.
    int frames = 1;
    while (Frame() != kNotDrawn) ++frames;
    EXPECT_EQ(frames, 48);
}

}  // namespace
