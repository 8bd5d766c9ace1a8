/*
 * Puts five kinds of walking enemy into one fixed room with the player and checks how they walk,
 * when and how they fire, and what they draw. Whether the player is inside the room decides if an
 * enemy walks and fires, and the distance between them decides how it walks. StandPlayer moves
 * player and camera together, because Aim turns an offset from the player into a cursor position
 * around the middle of the window. Shots and FiredSlots read the outcome from the bullet pool.
 * Input, tension, collisions and the random generators are shared state, so SetUp brings them to a
 * known start.
 */
#include "gameplay/enemies/walking_enemy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <set>
#include <vector>

#include "framework/collision_manager.h"
#include "framework/draw_log.h"
#include "framework/joystick.h"
#include "framework/key_config.h"
#include "framework/keyboard.h"
#include "framework/random.h"
#include "framework/scene_manager.h"
#include "gameplay/enemies/charger_enemy.h"
#include "gameplay/enemies/energy_assult_enemy.h"
#include "gameplay/enemies/energy_shot_gun_enemy.h"
#include "gameplay/enemies/movable_enemy.h"
#include "gameplay/enemies/shot_gun_enemy.h"
#include "gameplay/player/player.h"
#include "gameplay/tension/tension_manager.h"
#include "platform/testing.h"

namespace {

namespace pt = platform::testing;

constexpr float kRadiansToDegrees = 57.295776f;

// A room of 20 × 20 cells whose top-left cell is centred on (0, 0): its floor
// runs strictly from 26 to 962 across and from −962 to −26 down.
constexpr Float2 kOrigin{0.0f, 0.0f};
// Cells are 52 units wide and the wall ring is one cell thick, so the floor covers cells 1 to 18:
// from 52 - 26 = 26 to 18 × 52 + 26 = 962.
constexpr int kRoomSize = 20;

// Something on one layer, standing where a test puts it.
struct Body {
    Body(CollisionLayer layer, float x, float y, float half) {
        position[0] = x;
        position[1] = y;
        collider.SetPositionPtr(position);
        collider.SetSize(half, half);
        collider.SetLayer(layer);
        CCollisionManager::GetInstance()->Register(&collider);
    }
    float position[2];
    CCollider collider;
};

class WalkingEnemyTest : public ::testing::Test {
protected:
    // Some tests call SetUp and TearDown by hand for each case, on top of the framework's own
    // calls, so both have to bear being run twice in a row.
    void SetUp() override {
        pt::ResetAll();
        pt::UseScriptedInput(true);
        pt::UseScriptedPad(true);
        pt::SetCursorClientPos(640, 360);
        g_joystick = GqJoystick{};
        g_joystick.Init();
        GqKeyboard::GetInstance()->Clear();
        GqKeyboard::GetInstance()->Init();
        KeyConfig::GetInstance()->Init();
        collisions->Clear();
        CTensionManager::GetInstance()->Init();
        CTensionManager::GetInstance()->SetEnabled(false);
        // Two generators are in use; with fixed seeds the wall jitter and the spread offsets come
        // out the same in every run.
        GqRandom::GetInstance()->Seed(11);
        SimpleSrand(5);
        player.Init();
        StandPlayer(500.0f, -500.0f);
        Aim(0.0f, 0.0f);
    }
    void TearDown() override {
        pt::ResetAll();
        GqKeyboard::GetInstance()->Clear();
        collisions->Clear();
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
        CTensionManager::GetInstance()->Reset();
    }

    // The camera follows the player, as the player's own UpdateMatrix does.
    void StandPlayer(float x, float y) {
        player.SetPosition(x, y);
        SceneManager::GetInstance()->SetCameraPos(x, y);
    }
    // The cursor at a point relative to the player (y up); the player reads
    // it in its update.
    void Aim(float dx, float dy) {
        // Window y grows downward while the game's y grows upward, hence the minus: Aim(0, 100)
        // puts the cursor at (640, 260). The offset means the same in the world because the camera
        // stands on the player.
        pt::SetCursorClientPos(640 + static_cast<int>(dx), 360 - static_cast<int>(dy));
        // KeyConfig has to take in the cursor before the player's update reads it. That update may
        // also move the player, so its position is saved and put back.
        KeyConfig::GetInstance()->Update();
        const Float2 at = player.GetPosition();
        player.Update();
        player.SetPosition(at.x, at.y);
    }
    // Set up as spawning does.
    void Place(CBaseEnemy& enemy, float x, float y) {
        enemy.Init();
        enemy.SetAlive(true);
        enemy.SetPlayer(&player);
        enemy.SetPosition(x, y);
        enemy.SetRoomIndex(1);
        enemy.SetRoomOrigin(kOrigin.x, kOrigin.y);
        enemy.SetRoomWidth(kRoomSize);
        enemy.SetRoomHeight(kRoomSize);
        enemy.SetFloor(1);
    }
    // The frames (from 1) in which bullets left, with how many.
    template <typename Enemy>
    std::vector<std::pair<int, int>> Shots(Enemy& enemy, int frames) {
        std::vector<std::pair<int, int>> shots;
        for (int frame = 1; frame <= frames; ++frame) {
            // A bullet counts as fired when its slot was idle before the update and is active
            // after it. A slot that ends and is refilled within one update is missed this way;
            // tests that need that case use FiredSlots.
            std::vector<bool> before;
            for (const CEnemyBullet& bullet : enemy.GetBullets()) before.push_back(bullet.IsActive());
            enemy.Update();
            enemy.UpdateMatrix();
            int fired = 0;
            for (int i = 0; i < CWalkingEnemy::kBulletCount; ++i) {
                if (!before[i] && enemy.GetBullets()[i].IsActive()) ++fired;
            }
            if (fired > 0) shots.emplace_back(frame, fired);
        }
        return shots;
    }

    CCollisionManager* collisions = CCollisionManager::GetInstance();
    CPlayer player;
};

using ShotList = std::vector<std::pair<int, int>>;

TEST_F(WalkingEnemyTest, TheRoomTestTakesTheFloorStrictlyInsideTheWallRing) {
    struct Case {
        float x, y;
        bool inside;
    };
    const Case cases[] = {
        {500, -500, true}, {27, -27, true},   {961, -961, true},
        {26, -500, false}, {962, -500, false}, {500, -26, false}, {500, -962, false},  // on a bound
        {0, -500, false},  {500, 0, false},                                             // the wall ring
        {1100, -500, false},                                                            // a corridor
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CWalkingEnemy::IsInsideRoom(kOrigin, kRoomSize, kRoomSize, {c.x, c.y}), c.inside)
            << c.x << ", " << c.y;
    }
}

TEST_F(WalkingEnemyTest, OutsideTheRoomItStandsSilentButItsCounterRunsSoItFiresOnEntry) {
    // It is the player that is outside here; the enemy stands in the room throughout. Its interval
    // is 10, so after 25 silent frames a shot is overdue and leaves in the very first update with
    // the player inside.
    CMovableEnemy enemy;
    Place(enemy, 500.0f, -500.0f);
    StandPlayer(962.0f, -500.0f);  // on the bound
    EXPECT_TRUE(Shots(enemy, 25).empty());
    EXPECT_EQ(enemy.GetPosition().x, 500.0f);
    EXPECT_EQ(enemy.GetVelocity().x, 0.0f);
    EXPECT_EQ(enemy.GetFireCounter(), 25);
    StandPlayer(961.0f, -500.0f);
    EXPECT_EQ(Shots(enemy, 1), (ShotList{{1, 1}}));
    EXPECT_EQ(enemy.GetFireCounter(), 0);
}

TEST_F(WalkingEnemyTest, FarAwayItWalksAtThePlayerNearerItWalksAgainstTheAim) {
    struct Case {
        float enemyX;        // the player stands at (500, −500)
        float aimX, aimY;    // relative to the player
        float vx, vy;
    };
    // The enemy shares the player's height, so its x alone sets the distance: 200 gives 300, 201
    // gives 299. Below 300 the velocity is the aim direction reversed, times 2, so an aim of (0,
    // 100) gives (0, -2).
    const Case cases[] = {
        {200, 100, 0, 2, 0},    // exactly 300: at the player, aim ignored
        {150, 100, 0, 2, 0},    // farther: the same
        {201, -100, 0, 2, 0},   // aimed at: it comes closer
        {201, 100, 0, -2, 0},   // aimed away from: it walks away
        {201, 0, 100, 0, -2},   // aimed up: it walks down
    };
    for (const Case& c : cases) {
        SetUp();
        CMovableEnemy enemy;
        Place(enemy, c.enemyX, -500.0f);
        Aim(c.aimX, c.aimY);
        enemy.Update();
        EXPECT_NEAR(enemy.GetVelocity().x, c.vx, 1e-5) << c.enemyX << " aim " << c.aimX << ", " << c.aimY;
        EXPECT_NEAR(enemy.GetVelocity().y, c.vy, 1e-5) << c.enemyX << " aim " << c.aimX << ", " << c.aimY;
        EXPECT_NEAR(enemy.GetPosition().x, c.enemyX + c.vx, 1e-4);
        EXPECT_EQ(enemy.GetFacingAngle(), 0.0f) << "it faces the player";
        TearDown();
    }
}

TEST_F(WalkingEnemyTest, AWallTouchJittersOnlyTheNearWalk) {
    struct Case {
        float enemyX;
        bool jitters;
    };
    for (const Case& c : {Case{300, true}, Case{150, false}}) {
        SetUp();
        CMovableEnemy enemy;
        Place(enemy, c.enemyX, -500.0f);
        Aim(100.0f, 0.0f);
        // Built after SetUp, which would clear it away again. The wall's top edge is at -560 + 30
        // = -530, high enough to touch the body of the enemy at -500.
        Body wall(kLayerWall, c.enemyX, -560.0f, 30.0f);
        collisions->ClearHits();
        collisions->Update(SceneManager::GetInstance()->GetCameraPos());
        ASSERT_TRUE(enemy.GetBodyCollider().Hit(kLayerWall));
        // The pass pushed it up out of the wall: far away it heads from there.
        const Float2 from = enemy.GetPosition();
        const float toPlayer = std::atan2(-500.0f - from.y, 500.0f - from.x);
        // The velocity without jitter: near the player it is the reversed aim, (-2, 0), and far
        // away 2 units along the line to the player. What differs from it is the jitter, at most
        // 0.5 on either axis.
        const Float2 plain = c.jitters ? Float2{-2.0f, 0.0f} : Float2{2.0f * std::cos(toPlayer), 2.0f * std::sin(toPlayer)};
        enemy.Update();
        const Float2 v = enemy.GetVelocity();
        EXPECT_EQ(std::fabs(v.x - plain.x) > 1e-5f || std::fabs(v.y - plain.y) > 1e-5f, c.jitters) << c.enemyX;
        EXPECT_LE(std::fabs(v.x - plain.x), 0.5f);
        EXPECT_LE(std::fabs(v.y - plain.y), 0.5f);
        TearDown();
    }
}

TEST_F(WalkingEnemyTest, EachKindFiresItsPatternOnItsInterval) {
    // The player stands still 300 units or more away: the enemy walks at it.
    {
        CMovableEnemy enemy;
        Place(enemy, 100.0f, -500.0f);
        EXPECT_EQ(Shots(enemy, 31), (ShotList{{10, 1}, {20, 1}, {30, 1}}));
        EXPECT_EQ(enemy.GetBullets()[0].GetSpeed(), 5.0f);
    }
    collisions->Clear();
    {
        CEnergyAssultEnemy enemy;
        Place(enemy, 100.0f, -500.0f);
        EXPECT_EQ(Shots(enemy, 41), (ShotList{{20, 1}, {40, 1}}));
        EXPECT_EQ(enemy.GetBullets()[0].GetSpeed(), 8.0f);
    }
    collisions->Clear();
    {
        CShotGunEnemy enemy;
        Place(enemy, 100.0f, -500.0f);
        EXPECT_EQ(Shots(enemy, 81), (ShotList{{40, 5}, {80, 5}}));
        std::set<int> offsets;
        for (const CEnemyBullet& bullet : enemy.GetBullets()) {
            if (!bullet.IsActive()) continue;
            const float offset = bullet.GetAngle();  // facing 0: the offset itself
            // Angles are kept from 0 to 360, so an offset of -10 reads as 350; taking 360 off an
            // angle above 180 gives the offset back.
            const float whole = offset > 180.0f ? offset - 360.0f : offset;
            EXPECT_EQ(whole, std::round(whole));
            EXPECT_GE(whole, -10.0f);
            EXPECT_LE(whole, 9.0f);
            offsets.insert(static_cast<int>(whole));
        }
        EXPECT_GT(offsets.size(), 1u) << "drawn anew for each bullet";
    }
    collisions->Clear();
    {
        CEnergyShotGunEnemy enemy;
        Place(enemy, 100.0f, -500.0f);
        // The second volley comes 10 frames after the first, while the 70 frames to the next pair
        // are counted from the first: 70 and 80, then 140 and 150.
        EXPECT_EQ(Shots(enemy, 151), (ShotList{{70, 5}, {80, 5}, {140, 5}, {150, 5}}));
    }
}

// Every bullet of the pool in flight for a long while (slowly, in the view,
// straight down, where the enemy never aims).
constexpr float kFillerAngle = 270.0f;

// At 0.1 units a frame the fillers sink 7.5 units in the longest wait, 75 frames, so none leaves
// the view and frees its slot. Their angle also marks them for FiredSlots.
template <typename Enemy>
void FillThePool(Enemy& enemy) {
    for (CEnemyBullet& bullet : enemy.GetBullets()) {
        bullet.SetSpeed(0.1f);
        bullet.Fire(500.0f, -500.0f, kFillerAngle);
    }
}

// The slots of the bullets the enemy fired itself.
template <typename Enemy>
std::vector<int> FiredSlots(const Enemy& enemy) {
    // Goes by angle, not by a change of state, so a slot the enemy took over is found even if it
    // was busy right up to that update. Exact comparison is enough, since a filler still carries
    // the constant it was fired with.
    std::vector<int> slots;
    for (int i = 0; i < CWalkingEnemy::kBulletCount; ++i) {
        if (enemy.GetBullets()[static_cast<std::size_t>(i)].GetAngle() != kFillerAngle) slots.push_back(i);
    }
    return slots;
}

// A bullet that struck a wall in the last pass ends in the next update.
template <typename Enemy>
void EndInTheNextUpdate(Enemy& enemy, std::initializer_list<int> slots) {
    // The wall mark is set by hand, without a collision pass, so that the chosen slots end and the
    // others fly on.
    for (int slot : slots) enemy.GetBullets()[static_cast<std::size_t>(slot)].GetCollider().AddHits(kLayerWall);
}

// With no collision pass to wipe them, marks made by hand outlast the update. A bullet just fired
// from such a slot would be ended by the old mark if another update followed.
template <typename Enemy>
void ClearBulletHits(Enemy& enemy) {
    for (CEnemyBullet& bullet : enemy.GetBullets()) bullet.GetCollider().ClearHits();
}

TEST_F(WalkingEnemyTest, WithAFullPoolASingleShotComesTheFrameABulletEnds) {
    auto check = [&](auto& enemy, int interval) {
        Place(enemy, 100.0f, -500.0f);
        FillThePool(enemy);
        Shots(enemy, interval + 5);
        EXPECT_TRUE(FiredSlots(enemy).empty());
        EXPECT_EQ(enemy.GetFireCounter(), interval + 5) << "kept for the next frame";
        EndInTheNextUpdate(enemy, {17});
        enemy.Update();
        ClearBulletHits(enemy);
        EXPECT_EQ(FiredSlots(enemy), std::vector<int>{17});
        EXPECT_EQ(enemy.GetBullets()[17].GetAngle(), 0.0f) << "at the player";
        EXPECT_EQ(enemy.GetFireCounter(), 0);
    };
    {
        SCOPED_TRACE("movable");
        CMovableEnemy enemy;
        check(enemy, 10);
    }
    collisions->Clear();
    {
        SCOPED_TRACE("energy assault");
        CEnergyAssultEnemy enemy;
        check(enemy, 20);
    }
}

// Each spread bullet's offset is drawn only for a bullet that flies: with
// three free, a volley is three bullets and three draws.
TEST_F(WalkingEnemyTest, AShotgunVolleyWithThreeFreeBulletsFiresThreeAndDrawsThreeOffsets) {
    auto check = [&](auto& enemy, int interval) {
        Place(enemy, 100.0f, -500.0f);
        FillThePool(enemy);
        Shots(enemy, interval + 5);
        // Seeded after the waiting frames, so that nothing drawn during them shifts the sequence.
        // The first seeding serves to record four numbers, and the second makes the volley draw
        // the same ones.
        SimpleSrand(77);
        std::vector<int> draws;
        for (int i = 0; i < 4; ++i) draws.push_back(SimpleRand());
        SimpleSrand(77);
        EndInTheNextUpdate(enemy, {3, 20, 41});
        enemy.Update();
        ClearBulletHits(enemy);
        ASSERT_EQ(FiredSlots(enemy), (std::vector<int>{3, 20, 41}));
        const int slots[] = {3, 20, 41};
        for (int i = 0; i < 3; ++i) {
            const float angle = enemy.GetBullets()[static_cast<std::size_t>(slots[i])].GetAngle();
            // From draw to offset: 37 gives 37 % 20 - 10 = 7, while 20 gives -10, which is stored
            // as 350 and folded back here. Lower slots are filled first, so slot 3 has the first
            // draw.
            EXPECT_EQ(angle > 180.0f ? angle - 360.0f : angle, static_cast<float>(draws[i] % 20 - 10)) << slots[i];
        }
        EXPECT_EQ(SimpleRand(), draws[3]) << "no draw for the two bullets that found no slot";
        EXPECT_EQ(enemy.GetFireCounter(), 0);
    };
    {
        SCOPED_TRACE("shotgun");
        CShotGunEnemy enemy;
        check(enemy, 40);
    }
    collisions->Clear();
    {
        SCOPED_TRACE("energy shotgun");
        CEnergyShotGunEnemy enemy;
        check(enemy, 70);
    }
}

TEST_F(WalkingEnemyTest, TheChargerBurstsAtOneAngleAndStandsStillMeanwhile) {
    CChargerEnemy enemy;
    Place(enemy, 100.0f, -500.0f);
    std::vector<int> frames;
    std::vector<float> standing;
    for (int frame = 1; frame <= 160; ++frame) {
        if (frame == 75) StandPlayer(500.0f, -300.0f);  // moves in mid-burst
        const auto shots = Shots(enemy, 1);
        if (!shots.empty()) frames.push_back(frame);
        if (frame >= 69 && frame <= 86) standing.push_back(enemy.GetVelocity().x);
    }
    // Six shots 3 frames apart run from 70 to 85; the interval of 70 is then counted from the last
    // of them, so the next burst starts at 85 + 70 = 155.
    EXPECT_EQ(frames, (std::vector<int>{70, 73, 76, 79, 82, 85, 155, 158}));
    // The player moved at frame 75, between the second and the third shot, so equal angles mean
    // that the aim is fixed at the first one.
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(enemy.GetBullets()[i].GetAngle(), enemy.GetBullets()[0].GetAngle()) << i;
        EXPECT_EQ(enemy.GetBullets()[i].GetSpeed(), 8.0f);
    }
    // Walking at frame 69, still from the first shot until the last, walking in it.
    for (std::size_t i = 0; i < standing.size(); ++i) {
        const int frame = 69 + static_cast<int>(i);
        EXPECT_EQ(standing[i] == 0.0f, frame >= 70 && frame < 85) << frame;
    }
}

TEST_F(WalkingEnemyTest, AChargerWithAFullPoolStillStartsItsBurstAtTheOldAngle) {
    CChargerEnemy enemy;
    Place(enemy, 100.0f, -500.0f);
    // Every bullet in flight for a long while (down the view, slowly).
    for (int frame = 1; frame < 70; ++frame) enemy.Update();
    // Filled after update 69, one before the burst is due, so the enemy starts it in the first of
    // the five frames below and finds no bullet.
    for (CEnemyBullet& bullet : enemy.GetBullets()) {
        bullet.SetSpeed(0.1f);
        bullet.Fire(500.0f, -500.0f, 270.0f);
    }
    EXPECT_TRUE(Shots(enemy, 5).empty());
    EXPECT_TRUE(enemy.IsBursting());
    EXPECT_EQ(enemy.GetBurstCount(), 0) << "a shot that found no bullet is not counted";
    EXPECT_EQ(enemy.GetVelocity().x, 0.0f);
}

TEST_F(WalkingEnemyTest, TheEnergyShotgunWalksBetweenVolleysAndAimsTheSecondAnew) {
    CEnergyShotGunEnemy enemy;
    Place(enemy, 100.0f, -500.0f);
    ASSERT_EQ(Shots(enemy, 70), (ShotList{{70, 5}}));
    player.SetPosition(200.0f, -150.0f);  // above it now; the view stays
    std::vector<bool> walking;
    for (int frame = 71; frame <= 79; ++frame) {
        Shots(enemy, 1);
        walking.push_back(enemy.GetVelocity().x != 0.0f || enemy.GetVelocity().y != 0.0f);
    }
    EXPECT_EQ(walking, std::vector<bool>(9, true));
    ASSERT_EQ(Shots(enemy, 1), (ShotList{{1, 5}}));
    // Slots 0 to 4 still belong to the first volley, so the second is in 5 to 9. Offsets run from
    // -10 to 9, which gives the two bounds around the facing angle.
    for (int i = 5; i < 10; ++i) {
        const float degrees = enemy.GetBullets()[i].GetAngle();
        const float facing = enemy.GetFacingAngle() * kRadiansToDegrees;
        EXPECT_GE(degrees, facing - 10.0f) << i;
        EXPECT_LE(degrees, facing + 9.0f) << i;
        EXPECT_GT(degrees, 60.0f) << "up, toward the player's new place";
    }
}

TEST_F(WalkingEnemyTest, TheWalkCycleAndFacingRowFollowTheCellSize) {
    struct Case {
        float px, py;  // the player, the enemy at (500, −500)
        int row;       // in cells
        bool mirrored;
    };
    const Case cases[] = {
        {900, -500, 1, false}, {100, -500, 0, true}, {100, -100, 0, true},
        {100, -900, 0, true},  {900, -100, 1, false}, {900, -900, 1, false},
    };
    for (const Case& c : cases) {
        SetUp();
        CChargerEnemy enemy;
        Place(enemy, 500.0f, -500.0f);
        StandPlayer(c.px, c.py);
        enemy.Update();
        enemy.UpdateMatrix();
        // Row 1 is for a player to the right and row 0 for one to the left, whatever the height.
        // The charger's cells are 64 high, so the offset is 0 or 64.
        EXPECT_EQ(enemy.GetBodySource().y, c.row * 64) << c.px << ", " << c.py;
        const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
        const Float2 p = enemy.GetPosition();
        Matrix flip;
        // The matrix starts as the identity and changes nothing unless mirrored. The -1 turns the
        // picture over top to bottom before the rotation: facing left means a turn of about 180
        // degrees, which alone would leave the weapon upside down.
        if (c.mirrored) flip.m[1][1] = -1.0f;
        const Matrix expected =
            flip * Matrix::CreateRotationZ(enemy.GetFacingAngle()) * Matrix::CreateTranslation(p.x - camera.x, p.y - camera.y, 0.0f);
        for (int r = 0; r < 4; ++r) {
            for (int col = 0; col < 4; ++col) {
                EXPECT_NEAR(enemy.GetWeaponMatrix().m[r][col], expected.m[r][col], 1e-4) << c.px << ", " << c.py;
            }
        }
        EXPECT_EQ(enemy.GetBodyMatrix(), Matrix::CreateTranslation(p.x - camera.x, p.y - camera.y, 0.0f));
        TearDown();
    }
    // Four cells of 30 frames, also standing outside the room.
    for (int cell : {32, 64}) {
        SetUp();
        CMovableEnemy movable;
        CChargerEnemy charger;
        // Both arms refer to the base type, so enemy is the very object declared above and not a
        // copy. The movable enemy has cells of 32, the charger of 64.
        CWalkingEnemy& enemy = cell == 32 ? static_cast<CWalkingEnemy&>(movable) : charger;
        Place(enemy, 500.0f, -500.0f);
        StandPlayer(2000.0f, -500.0f);
        std::vector<int> columns;
        for (int frame = 1; frame <= 150; ++frame) {
            enemy.Update();
            // Sampled in the last frame of one cell and the first of the next: frames 29 and 30
            // give columns 0 and 1, while 119 and 120 give 3 and 0, the return to the start.
            if (frame % 30 == 29 || frame % 30 == 0) columns.push_back(enemy.GetBodySource().x / cell);
        }
        EXPECT_EQ(columns, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 0, 0, 1})) << cell;
        TearDown();
    }
}

TEST_F(WalkingEnemyTest, ItDrawsBodyAndWeaponOnlyAliveAndOnScreenTheWeaponUnflashed) {
    struct Case {
        CWalkingEnemy* enemy;
        bool weapon;
        bool bulletsUnderBody;
    };
    CMovableEnemy movable;
    CShotGunEnemy shotgun;
    CEnergyAssultEnemy assult;
    for (const Case& c : {Case{&movable, false, false}, Case{&shotgun, true, false}, Case{&assult, true, true}}) {
        Place(*c.enemy, 300.0f, -500.0f);
        Aim(100.0f, 0.0f);
        // One bullet of the enemy in flight, and a hit that flashes it.
        CEnemyBullet* bullet = nullptr;
        while (bullet == nullptr) {
            c.enemy->Update();
            CWalkingEnemy::BulletPool& pool = c.enemy == &movable   ? movable.GetBullets()
                                              : c.enemy == &shotgun ? shotgun.GetBullets()
                                                                    : assult.GetBullets();
            for (CEnemyBullet& b : pool) {
                if (b.IsActive()) bullet = &b;
            }
        }
        // Stands on the enemy, so the pass marks it as hit by a player bullet; the update after
        // the pass turns that mark into the flash.
        Body shot(kLayerPlayerBullet, c.enemy->GetPosition().x, c.enemy->GetPosition().y, 5.0f);
        collisions->ClearHits();
        collisions->Update(SceneManager::GetInstance()->GetCameraPos());
        c.enemy->Update();
        c.enemy->UpdateMatrix();
        DrawLogScope log;
        c.enemy->Draw();
        std::vector<const GqTexture*> textures;
        for (const DrawRecord& d : log.Records()) textures.push_back(d.texture);
        ASSERT_FALSE(textures.empty());
        const GqTexture* body = c.enemy->GetBodyTexture().get();
        const std::size_t bodyAt = std::find(textures.begin(), textures.end(), body) - textures.begin();
        ASSERT_LT(bodyAt, textures.size());
        const DrawRecord& b = log.Records()[bodyAt];
        EXPECT_EQ(b.width, 70);
        EXPECT_EQ(b.colour.x, 15.0f) << "the body flashes";
        if (c.weapon) {
            ASSERT_LT(bodyAt + 1, textures.size());
            EXPECT_EQ(textures[bodyAt + 1], c.enemy->GetWeaponTexture().get());
            EXPECT_EQ(log.Records()[bodyAt + 1].colour.x, 1.0f) << "the weapon does not";
            EXPECT_EQ(log.Records()[bodyAt + 1].source, (SpriteRect{0, 0, 64, 64}));
        }
        const bool bulletFirst = textures.front() == bullet->GetTexture().get();
        EXPECT_EQ(bulletFirst, c.bulletsUnderBody);
        collisions->Clear();
    }
}

TEST_F(WalkingEnemyTest, ADeadWalkerKeepsItsBulletsFlyingAndIsNoLongerDrawnOrHit) {
    CShotGunEnemy enemy;
    Place(enemy, 300.0f, -500.0f);
    EXPECT_EQ(Shots(enemy, 40), (ShotList{{40, 5}}));
    enemy.SetHP(0);
    // This update carries out the death; the next one is the first with the enemy already dead,
    // and the checks after it look at that state.
    enemy.Update();
    ASSERT_FALSE(enemy.IsAlive());
    const Float2 at = enemy.GetPosition();
    enemy.Update();
    EXPECT_FALSE(enemy.GetBodyCollider().IsEnabled());
    EXPECT_EQ(enemy.GetPosition().x, at.x) << "it no longer walks";
    const Float2 before = enemy.GetBullets()[0].GetPosition();
    enemy.Update();
    EXPECT_NE(enemy.GetBullets()[0].GetPosition().x, before.x);
    EXPECT_EQ(Shots(enemy, 60), ShotList{});
    enemy.UpdateMatrix();
    DrawLogScope log;
    enemy.Draw();
    // Bullets still in flight may be drawn, so the test looks for the absence of the body's
    // texture and not for an empty log.
    for (const DrawRecord& d : log.Records()) EXPECT_NE(d.texture, enemy.GetBodyTexture().get());
}

}  // namespace
