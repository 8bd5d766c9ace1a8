/*
 * Drives a player through scripted keys, cursor and collision hits, and checks its movement,
 * health, sounds and drawing. Nearly everything runs through the fixture's Frame, which lays hits
 * on the body collider, updates the player and keyboard and then runs the player's matrix pass;
 * the helpers build key presses and damage out of such frames. Key bindings, collisions, camera
 * and tension live in shared singletons, so setup and teardown put them back around each test. The
 * sound fixture adds a loopback audio device and a folder of short tones, which must be in place
 * before the player is initialised.
 */
#include "gameplay/player/player.h"

#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/audio_manager.h"
#include "framework/collision_manager.h"
#include "framework/draw_log.h"
#include "framework/joystick.h"
#include "framework/key_config.h"
#include "framework/keyboard.h"
#include "framework/random.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "gameplay/tension/tension_manager.h"
#include "gameplay/weapon/weapon_parts_inventory.h"
#include "platform/audio/testing.h"
#include "platform/testing.h"
#include "screens/hud/hp_bar_gui.h"
#include "tests/support/equip_parts.h"
#include "tests/support/image_files.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/sound_fixtures.h"

namespace {

namespace pt = platform::testing;

// The tests press these keys and leave the mapping to KeyConfig's Init, so they hold only while
// its defaults bind walking to W, S, A and D and avoiding to Space.
constexpr int kUp = 'W';
constexpr int kDown = 'S';
constexpr int kLeft = 'A';
constexpr int kRight = 'D';
constexpr int kAvoid = platform::VK_SPACE;

// Equips three parts whose defence and heal add up to these values.
void EquipStats(int def, int heal) {
    CWeaponPartsInventory* inventory = CWeaponPartsInventory::GetInstance();
    for (PartType type : {PartType::Stock, PartType::Body, PartType::Barrel}) {
        WeaponPartData data;
        data.type = static_cast<int>(type);
        data.reload = type == PartType::Body ? 50 : 0;
        // Defence and heal sit on the stock alone, so the sums equal the arguments and the other
        // two parts add nothing.
        data.Def = type == PartType::Stock ? def : 0;
        data.Heal = type == PartType::Stock ? heal : 0;
        inventory->AddPart(data);
        // Parts from earlier calls are not removed here; picking the last index of the type is
        // what makes the newest one count.
        inventory->Select(type, inventory->Count(type) - 1);
    }
    inventory->Recompute();
}

// A player at the origin, driven through frames in the game's order:
// bindings, the player's update, keyboard, the player's matrix. The hits the
// collision pass would leave are put on the body collider before each update.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        pt::ResetAll();
        pt::UseScriptedInput(true);
        pt::UseScriptedPad(true);
        pt::SetCursorClientPos(640 + 200, 360);  // aim to the right
        g_joystick = GqJoystick{};
        g_joystick.Init();
        keyboard->Clear();
        keyboard->Init();
        KeyConfig::GetInstance()->Init();
        CCollisionManager::GetInstance()->Clear();
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
        CTensionManager::GetInstance()->Init();
        SimpleSrand(11);
        // Replaces whatever an earlier test equipped, so damage and healing start without bonuses.
        EquipStats(0, 0);
        player.Init();
        Frame();  // the aim point reaches the player
    }
    void TearDown() override {
        pt::ResetAll();
        keyboard->Clear();
        KeyConfig::GetInstance()->Init();
        CCollisionManager::GetInstance()->Clear();
        CTensionManager::GetInstance()->Reset();
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
    }

    // The action follows the key from the next frame on.
    void SetKeys(std::initializer_list<int> keys, bool down) {
        for (int key : keys) pt::SetKeyDown(key, down);
        // Updating the keyboard here means the new key state is already in place when the next
        // Frame refreshes the bindings.
        keyboard->Update();
    }
    void Frame(CollisionLayer frameHits = 0) {
        KeyConfig::GetInstance()->Update();
        // Clearing first keeps a bullet from one frame from hitting again in the next. The member
        // hits is added every frame, for lasting contact such as a corridor, while frameHits
        // counts for this call only.
        player.GetCollider().ClearHits();
        player.GetCollider().AddHits(hits | frameHits);
        player.Update();
        keyboard->Update();
        player.UpdateMatrix();
    }
    void Run(int frames, CollisionLayer frameHits = 0) {
        for (int i = 0; i < frames; ++i) Frame(frameHits);
    }
    // One frame with Avoid pressed, released again afterwards.
    void PressAvoid() {
        SetKeys({kAvoid}, true);
        // This is already the first frame of the dodge or slide, so a test that calls Run(4) next
        // has seen five. The release afterwards lets a later call register as a new press.
        Frame();
        SetKeys({kAvoid}, false);
    }
    // Costs 2 HP a frame on floor 1.
    void LoseHP(int amount) {
        // Halving drops an odd remainder: 498 gives 249 hits, but 5 would give 2 hits and cost
        // only 4. The player must be without defence and not dodging, or the bullets cost
        // something else.
        for (int i = 0; i < amount / 2; ++i) Frame(kLayerEnemyBullet);
    }
    Float2 Position() const { return player.GetPosition(); }
    float Tension() const { return CTensionManager::GetInstance()->GetTension(); }

    GqKeyboard* keyboard = GqKeyboard::GetInstance();
    CPlayer player;
    CollisionLayer hits = 0;
};

struct WalkCase {
    std::vector<int> keys;
    Float2 velocity;
};

TEST_F(PlayerTest, HeldDirectionsSetTheirOwnComponentDownAndLeftWinning) {
    const WalkCase cases[] = {
        {{}, {0, 0}},          {{kUp}, {0, 5}},         {{kDown}, {0, -5}},        {{kRight}, {5, 0}},
        {{kLeft}, {-5, 0}},    {{kUp, kDown}, {0, -5}}, {{kLeft, kRight}, {-5, 0}}, {{kUp, kRight}, {5, 5}},
        {{kDown, kLeft}, {-5, -5}},
    };
    for (const WalkCase& c : cases) {
        // Each case starts from the origin again, so three frames at 5 end at exactly 15 or -15 on
        // a held axis.
        player.SetPosition(0.0f, 0.0f);
        for (int key : c.keys) pt::SetKeyDown(key, true);
        keyboard->Update();
        Run(3);
        SCOPED_TRACE(::testing::Message() << "case with " << c.keys.size() << " keys, " << c.velocity.x << ","
                                          << c.velocity.y);
        EXPECT_EQ(player.GetVelocity().x, c.velocity.x);
        EXPECT_EQ(player.GetVelocity().y, c.velocity.y);
        EXPECT_EQ(Position().x, 3 * c.velocity.x);
        EXPECT_EQ(Position().y, 3 * c.velocity.y);
        for (int key : c.keys) pt::SetKeyDown(key, false);
        keyboard->Update();
        Frame();
        EXPECT_EQ(player.GetVelocity().x, 0.0f) << "stops at once";
    }
}

TEST_F(PlayerTest, FacesTheQuarterOfTheAim) {
    const struct {
        int cursorX, cursorY;  // client coordinates; the centre is (640, 360)
        int row;
    } cases[] = {
        {840, 360, CPlayer::kFacingRight}, {640, 160, CPlayer::kFacingUp},   {440, 360, CPlayer::kFacingLeft},
        {640, 560, CPlayer::kFacingDown},  {840, 300, CPlayer::kFacingRight}, {700, 160, CPlayer::kFacingUp},
        {840, 460, CPlayer::kFacingRight}, {400, 500, CPlayer::kFacingLeft},
    };
    // The larger offset from the centre decides in each case here, with client y growing
    // downwards: (700, 160) is 60 right and 200 up, so the player faces up, while (840, 460) is
    // 200 right and 100 down and stays right.
    for (const auto& c : cases) {
        pt::SetCursorClientPos(c.cursorX, c.cursorY);
        Run(2);  // the aim point is read after the facing
        EXPECT_EQ(player.GetFacingRow(), c.row) << c.cursorX << "," << c.cursorY;
    }
}

TEST_F(PlayerTest, WalkingCyclesFourColumnsOfFourFramesAndStandingKeepsTheColumn) {
    SetKeys({kRight}, true);
    std::vector<int> columns;
    // Four columns of four frames make a cycle of sixteen, so frames 17 to 20 are back in column
    // 0.
    for (int i = 0; i < 20; ++i) {
        Frame();
        columns.push_back(player.GetWalkColumn());
    }
    EXPECT_EQ(columns, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 0, 0, 0, 0}));
    Run(2);  // column 1
    SetKeys({kRight}, false);
    Run(2);
    EXPECT_EQ(player.GetWalkColumn(), 1);
    // The column is kept but the count inside it starts again, so the next walk does not resume in
    // the middle of a step.
    EXPECT_EQ(player.GetWalkFrameIndex(), 0);
}

TEST_F(PlayerTest, FootDustDriftsAwayFromTheWalkingDirection) {
    const struct {
        int key;
        Float2 away;  // the sign of the drift along the walk
    } cases[] = {{kUp, {0, -1}}, {kDown, {0, 1}}, {kRight, {-1, 0}}, {kLeft, {1, 0}}};
    for (const auto& c : cases) {
        player.Init();
        SetKeys({c.key}, true);
        Frame();
        SetKeys({c.key}, false);
        for (int i = 0; i < CPlayer::kSmokeCount; ++i) {
            const CSmokeParticle& smoke = player.GetFootSmoke(i);
            ASSERT_GE(smoke.GetLife(), 9) << "emitted";
            EXPECT_FALSE(smoke.IsEnabled());
            const Float2 v = smoke.GetVelocity();
            // Projects the drift on the walking axis and flips the sign so that moving away is
            // positive for each key. Walking up, a velocity of (0.3, -1.2) gives 1.2 along and 0.3
            // across.
            const float along = c.away.x != 0 ? v.x * c.away.x : v.y * c.away.y;
            const float across = c.away.x != 0 ? v.y : v.x;
            // The margin of 1e-4 absorbs float rounding at the ends of the ranges, 0.75 to 1.75
            // along and 1 to either side across.
            EXPECT_GE(along, 0.75f - 1e-4f) << c.key;
            EXPECT_LE(along, 1.75f + 1e-4f) << c.key;
            EXPECT_LE(std::fabs(across), 1.0f + 1e-4f) << c.key;
        }
        Frame();
    }
}

TEST_F(PlayerTest, ADodgeRunsElevenFramesAtFifteenTowardTheVelocity) {
    const struct {
        std::vector<int> keys;
        Float2 step;  // per frame
    } cases[] = {
        {{}, {15, 0}},
        {{kUp}, {0, 15}},
        {{kLeft}, {-15, 0}},
        {{kDown, kRight}, {15 * std::cos(-0.785398163f), 15 * std::sin(-0.785398163f)}},
    };
    for (const auto& c : cases) {
        player.SetPosition(0.0f, 0.0f);
        for (int key : c.keys) pt::SetKeyDown(key, true);
        PressAvoid();
        std::vector<bool> dodging{player.IsDodging()};
        // PressAvoid was the first of twelve frames and this loop adds eleven. The flags therefore
        // show ten frames that end dodging, the eleventh in which the dodge ends, and one ordinary
        // frame.
        for (int i = 0; i < 11; ++i) {
            Frame();
            dodging.push_back(player.IsDodging());
        }
        for (int key : c.keys) pt::SetKeyDown(key, false);
        keyboard->Update();
        EXPECT_EQ(dodging, (std::vector<bool>{true, true, true, true, true, true, true, true, true, true, false,
                                              false}));
        // The eleventh frame still moves; the first one after only walks.
        const Float2 expected{11 * c.step.x + (c.keys.empty() ? 0 : 5 * (c.step.x > 0 ? 1 : c.step.x < 0 ? -1 : 0)),
                              11 * c.step.y + (c.keys.empty() ? 0 : 5 * (c.step.y > 0 ? 1 : c.step.y < 0 ? -1 : 0))};
        // A held key keeps resetting its component to 5 while the other one
        // keeps its dodge scale, so the float error of sin(pi) or cos(pi / 2)
        // grows threefold a frame: a dodge along an axis drifts a little.
        EXPECT_NEAR(Position().x, expected.x, 0.1) << c.keys.size();
        // For Up alone, eleven frames at 15 and one walking frame at 5 make 170. With no key the
        // last frame adds nothing and x ends at 165. Down with Right gives 11 * 10.607 + 5, about
        // 121.7, on x and the negative of that on y.
        EXPECT_NEAR(Position().y, expected.y, 0.1) << c.keys.size();
        EXPECT_EQ(player.GetAlpha(), 1.0f);
        Frame();
    }
}

TEST_F(PlayerTest, WhileDodgingTheBodyIsOnTheDodgeLayerAndAvoidDoesNotRestart) {
    PressAvoid();
    EXPECT_EQ(player.GetAlpha(), 0.5f);
    Run(4);
    EXPECT_EQ(player.GetCollider().GetLayer(), kLayerPlayerDodge);
    // The press and four frames have brought the count to 5, so this frame makes it 6. A restart
    // would have begun the count again.
    PressAvoid();
    EXPECT_EQ(player.GetDodgeCounter(), 6) << "the second press changes nothing";
    // Five more frames make 11, the one in which the dodge ends; the layer is checked a frame
    // later.
    Run(5);
    EXPECT_FALSE(player.IsDodging());
    Frame();
    EXPECT_EQ(player.GetCollider().GetLayer(), kLayerPlayer);
}

TEST_F(PlayerTest, BulletsDuringADodgeRaiseTensionOncePerFrameAndCostNoHP) {
    PressAvoid();
    const float before = Tension();
    // A bullet and a blast arrive together in each of the three frames, yet the gain is 8 a frame
    // and not 16: it is given for the frame, not for each kind of hit.
    Run(3, kLayerEnemyBullet | kLayerBombBlast);
    EXPECT_FLOAT_EQ(Tension() - before, 3 * 8.0f);
    EXPECT_EQ(player.GetHP(), 500);
}

struct DamageCase {
    int floor;
    int def;
    CollisionLayer hits;
    int cost;
};

TEST_F(PlayerTest, AFrameCostsAtMostOneBulletAndOneBlastScaledByFloorAndDefence) {
    // Hits are layer bits, so a second bullet in the same frame cannot be told from the first, but
    // a bullet and a blast add up. On floor 3 the bullet costs 13, which leaves 39 of the 52 for
    // the blast. Even a defence of 1000 leaves 4 for the pair.
    const DamageCase cases[] = {
        {1, 0, kLayerEnemyBullet, 2},        {2, 0, kLayerBombBlast, 2},
        {3, 0, kLayerEnemyBullet, 13},       {5, 0, kLayerBombBlast, 39},
        {3, 0, kLayerEnemyBullet | kLayerBombBlast, 52},
        {8, 0, kLayerEnemyBullet, 26},       {9, 0, kLayerBombBlast, 116},
        {12, 0, kLayerBombBlast, 156},       {17, 0, kLayerEnemyBullet, 65},
        {3, 10, kLayerEnemyBullet, 11},      {3, 1000, kLayerEnemyBullet | kLayerBombBlast, 4},
    };
    for (const DamageCase& c : cases) {
        EquipStats(c.def, 0);
        // A new player for each case, because Init keeps the HP and the costs would otherwise pile
        // up against the 500 below.
        CPlayer fresh;
        fresh.Init();
        // Init puts the floor back to 1, so the floor has to be set after it.
        fresh.SetFloor(c.floor);
        fresh.GetCollider().AddHits(c.hits);
        fresh.Update();
        EXPECT_EQ(500 - fresh.GetHP(), c.cost) << "floor " << c.floor << " def " << c.def;
    }
}

TEST_F(PlayerTest, AHitFlashesTheOverlayWhichFadesOrHoldsFaintlyAtLowHP) {
    Frame(kLayerEnemyBullet);
    std::vector<float> shown;
    for (int i = 0; i < 14; ++i) {
        Frame();
        shown.push_back(player.GetDamageReaction().GetShownAlpha());
    }
    // Reading starts in the frame after the hit. The values fit a fall of 0.04 a frame: twelve
    // steps after 0.5 there is 0.5 - 0.48 = 0.02 left, and the thirteenth stops at 0 instead of
    // going negative.
    EXPECT_FLOAT_EQ(shown.front(), 0.5f);
    EXPECT_NEAR(shown[12], 0.02f, 1e-5);
    EXPECT_EQ(shown[13], 0.0f);

    // The hit at the start already took 2, so 248 more leave exactly 250.
    LoseHP(250 - 2);  // HP 250: half of 500
    // Twenty frames outlast the whole fade, so what still shows afterwards is the held value and
    // not the rest of a flash.
    Run(20);
    EXPECT_EQ(player.GetHP(), 250);
    EXPECT_FLOAT_EQ(player.GetDamageReaction().GetShownAlpha(), 0.2f);
}

TEST_F(PlayerTest, AboveHalfHPTheOverlayFadesToNothing) {
    // Losing 248 leaves 252, the closest to half from above that steps of 2 can reach. The next
    // test uses an odd cost to get to 251.
    LoseHP(500 - 252);
    Run(20);
    EXPECT_EQ(player.GetHP(), 252);
    EXPECT_EQ(player.GetDamageReaction().GetShownAlpha(), 0.0f);
}

// Half the maximum HP, 250 of 500, is low; 251 is not.
TEST_F(PlayerTest, TheOverlayHoldsFaintlyFromHalfHPDownAndFadesOutAbove) {
    struct Case {
        int hp;
        float held;
    };
    const Case cases[] = {{251, 0.0f}, {250, 0.2f}, {249, 0.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hp);
        CPlayer fresh;
        fresh.Init();
        // A shorter form of Frame without bindings, keyboard or matrix pass, since only the hits
        // and the overlay matter here.
        auto update = [&](CollisionLayer hit) {
            fresh.GetCollider().ClearHits();
            fresh.GetCollider().AddHits(hit);
            fresh.Update();
        };
        // One bullet on floor 3 costs 13 and makes the HP odd; on floor 1, 2.
        int lost = 0;
        if ((500 - c.hp) % 2 == 1) {
            fresh.SetFloor(3);
            update(kLayerEnemyBullet);
            fresh.SetFloor(1);
            lost = 13;
        }
        // Carries on from what is already lost. For 251 HP, 249 must go: 13 are gone, and 118
        // bullets at 2 take the other 236.
        for (; lost < 500 - c.hp; lost += 2) update(kLayerEnemyBullet);
        for (int i = 0; i < 20; ++i) update(0);
        ASSERT_EQ(fresh.GetHP(), c.hp);
        EXPECT_FLOAT_EQ(fresh.GetDamageReaction().GetShownAlpha(), c.held);
    }
}

TEST_F(PlayerTest, HealingAddsFiftyAndTheHealSumUpToTheMaximum) {
    const struct {
        int lost;
        int heal;
        int after;
    } cases[] = {{20, 0, 500}, {100, 0, 450}, {100, 30, 480}, {200, 30, 380}};
    // In the last case 500 - 200 + 50 + 30 gives 380. In the first, 480 + 50 would pass the
    // maximum, so the HP stops at 500.
    for (const auto& c : cases) {
        EquipStats(0, c.heal);
        CPlayer fresh;
        fresh.Init();
        for (int i = 0; i < c.lost / 2; ++i) {
            fresh.GetCollider().ClearHits();
            fresh.GetCollider().AddHits(kLayerEnemyBullet);
            fresh.Update();
        }
        fresh.GetCollider().ClearHits();
        fresh.GetCollider().AddHits(kLayerHealItem);
        fresh.Update();
        EXPECT_EQ(fresh.GetHP(), c.after) << c.lost << " lost, heal " << c.heal;
    }
}

TEST_F(PlayerTest, HealingWorksWhileDodging) {
    // The damage has to come before the dodge, which would let the bullets through at no cost.
    // From 400 the item then heals to 450.
    LoseHP(100);
    PressAvoid();
    Frame(kLayerHealItem);
    EXPECT_TRUE(player.IsDodging());
    EXPECT_EQ(player.GetHP(), 450);
}

TEST_F(PlayerTest, HPReachingExactlyZeroKillsInThatUpdate) {
    // Leaves 2 HP after 249 hits, so the next bullet lands on 0 exactly and not below it.
    LoseHP(498);
    EXPECT_TRUE(player.IsAlive());
    Frame(kLayerEnemyBullet);
    EXPECT_EQ(player.GetHP(), 0);
    EXPECT_FALSE(player.IsAlive());
    EXPECT_FALSE(player.GetCollider().IsEnabled());
    EXPECT_TRUE(player.GetExplosion().IsPlaying());

    // Dead: no more walking, hits or healing.
    const Float2 at = Position();
    SetKeys({kRight}, true);
    Run(3, kLayerHealItem | kLayerBombBlast);
    EXPECT_EQ(Position().x, at.x);
    EXPECT_EQ(player.GetHP(), 0);
}

TEST_F(PlayerTest, OverkillStopsAtZero) {
    player.SetFloor(15);
    // Two blasts leave 110, so the third would take the HP to -85 without the stop at zero.
    Run(3, kLayerBombBlast);  // 195 a frame
    EXPECT_EQ(player.GetHP(), 0);
    EXPECT_FALSE(player.IsAlive());
}

TEST_F(PlayerTest, InitKeepsHPAndRevivesForTheNextFloor) {
    LoseHP(100);
    // Set only to show that Init returns the floor to 1 while the HP of 400 carries over.
    player.SetFloor(7);
    player.Init();
    EXPECT_EQ(player.GetHP(), 400);
    EXPECT_EQ(player.GetFloor(), 1);
    EXPECT_TRUE(player.IsAlive());
    EXPECT_EQ(player.GetCollider().GetLayer(), kLayerPlayer);
    EXPECT_EQ(player.GetCollider().GetShape(), kShapeCircle);
    EXPECT_EQ(player.GetCollider().GetSize().x, 25.0f);
}

TEST_F(PlayerTest, TheHPGaugeGetsMaxAndHPAtInitAndEveryFrame) {
    HPBarGUI gauge;
    gauge.Init();
    player.SetHPBar(&gauge);
    // Setting null leaves the first gauge attached: Init and the frame below still reach it.
    player.SetHPBar(nullptr);
    player.Init();
    EXPECT_EQ(gauge.GetMax(), 500);
    EXPECT_EQ(gauge.GetHP(), 500);
    Frame(kLayerEnemyBullet);
    EXPECT_EQ(gauge.GetHP(), 498);
}

TEST_F(PlayerTest, AvoidOnACorridorSlidesAlongTheVelocityAtFifteen) {
    // Kept in the member so that each Frame repeats the corridor contact; without it the slide
    // would end in its next frame.
    hits = kLayerCorridor;
    const struct {
        std::vector<int> keys;
        int direction;
        Float2 velocity;
        int facing;
    } cases[] = {
        {{}, CPlayer::kSlideRight, {15, 0}, CPlayer::kFacingRight},
        {{kRight}, CPlayer::kSlideRight, {15, 0}, CPlayer::kFacingRight},
        {{kUp}, CPlayer::kSlideUp, {0, 15}, CPlayer::kFacingUp},
        {{kLeft}, CPlayer::kSlideLeft, {-15, 0}, CPlayer::kFacingLeft},
        {{kDown}, CPlayer::kSlideDown, {0, -15}, CPlayer::kFacingDown},
    };
    for (const auto& c : cases) {
        player.Init();
        Frame();
        for (int key : c.keys) pt::SetKeyDown(key, true);
        PressAvoid();
        EXPECT_TRUE(player.IsSliding());
        EXPECT_FALSE(player.IsDodging());
        EXPECT_EQ(player.GetSlideDirection(), c.direction);
        // The keys go up before the measured frame, so the 15 comes from the slide alone and no
        // walking speed replaces a component.
        for (int key : c.keys) pt::SetKeyDown(key, false);
        keyboard->Update();
        const Float2 before = Position();
        Frame();
        EXPECT_EQ(player.GetVelocity().x, c.velocity.x) << c.direction;
        EXPECT_EQ(player.GetVelocity().y, c.velocity.y) << c.direction;
        EXPECT_EQ(Position().x - before.x, c.velocity.x);
        // The cursor still points right throughout, so a slide up, left or down is facing its own
        // way and not the aim.
        EXPECT_EQ(player.GetFacingRow(), c.facing);
    }
}

TEST_F(PlayerTest, ACrossingDirectionMovesASlideSideways) {
    hits = kLayerCorridor;
    PressAvoid();
    // The slide began to the right with no key held. Up sets y to the walking speed of 5 and
    // leaves the slide's 15 on x untouched.
    SetKeys({kUp}, true);
    Frame();
    EXPECT_EQ(player.GetVelocity().x, 15.0f);
    EXPECT_EQ(player.GetVelocity().y, 5.0f);
}

TEST_F(PlayerTest, ASlideEndsOffTheCorridorWithTheTensionOfItsLastFrame) {
    hits = kLayerCorridor;
    PressAvoid();
    Run(4);
    const float before = Tension();
    hits = 0;
    Frame();
    EXPECT_FALSE(player.IsSliding());
    EXPECT_EQ(player.GetVelocity().x, 0.0f);
    // Only the last frame lies between the two readings, so the 0.3 is what a single sliding frame
    // earns, although the velocity is already cleared in it.
    EXPECT_NEAR(Tension() - before, 0.3f, 1e-5) << "the stopping frame counts";
    for (int i = 0; i < CPlayer::kLineCount; ++i) EXPECT_FALSE(player.GetSpeedLine(i).IsRespawning());
    // Speed lines need only stop respawning, so those in flight may finish, whereas the wind
    // streaks must be gone at once.
    for (int i = 0; i < CPlayer::kWindCount; ++i) EXPECT_FALSE(player.GetWindStreak(i).IsActive());
}

TEST_F(PlayerTest, AWallThatCancelsTheWholeMoveEndsTheSlide) {
    hits = kLayerCorridor;
    PressAvoid();
    // The steps of Frame are written out so that the push-out can fall between the update and the
    // matrix pass, where a wall would act. Back at its previous position the player has not moved
    // in this frame, and the matrix pass ends the slide for that reason.
    KeyConfig::GetInstance()->Update();
    player.Update();
    keyboard->Update();
    player.SetPosition(player.GetPreviousPosition().x, player.GetPreviousPosition().y);  // the push-out
    player.UpdateMatrix();
    EXPECT_FALSE(player.IsSliding());
}

TEST_F(PlayerTest, AvoidWhileSlidingRestartsTowardTheCurrentVelocity) {
    hits = kLayerCorridor;
    PressAvoid();
    Run(3);
    // Holding Up during a slide to the right gives 15 across and 5 up, as the crossing test shows.
    // The restart still goes up, so the faster component does not decide the new direction.
    SetKeys({kUp}, true);
    PressAvoid();
    EXPECT_EQ(player.GetSlideDirection(), CPlayer::kSlideUp);
    EXPECT_EQ(player.GetVelocity().y, 15.0f);
}

TEST_F(PlayerTest, SlideStartEmitsSpeedLinesBackwardsAndWindStreaksAgainstIt) {
    hits = kLayerCorridor;
    const struct {
        int key;
        int direction;
        Float2 backwards;  // the sign of the lines' and streaks' flight
    } cases[] = {{kRight, CPlayer::kSlideRight, {-1, 0}}, {kLeft, CPlayer::kSlideLeft, {1, 0}},
                 {kUp, CPlayer::kSlideUp, {0, -1}},       {kDown, CPlayer::kSlideDown, {0, 1}}};
    for (const auto& c : cases) {
        player.Init();
        Frame();
        SetKeys({c.key}, true);
        PressAvoid();
        SetKeys({c.key}, false);
        ASSERT_EQ(player.GetSlideDirection(), c.direction);
        for (int i = 0; i < CPlayer::kLineCount; ++i) {
            const CLineParticle& line = player.GetSpeedLine(i);
            EXPECT_TRUE(line.IsRespawning());
            const Float2 v = line.GetVelocity();
            // The same projection as for the foot dust: flight against the slide counts as
            // positive. In a slide to the right, a line at (-6, 2) has 6 along and 2 across.
            const float along = c.backwards.x != 0 ? v.x * c.backwards.x : v.y * c.backwards.y;
            const float across = c.backwards.x != 0 ? v.y : v.x;
            EXPECT_GE(along, 3.0f - 1e-4f);
            EXPECT_LE(along, 8.0f + 1e-4f);
            EXPECT_LE(std::fabs(across), 3.0f + 1e-4f);
        }
        for (int i = 0; i < CPlayer::kWindCount; ++i) {
            const CWindParticle& wind = player.GetWindStreak(i);
            EXPECT_TRUE(wind.IsRespawning());
            const Float2 v = wind.GetVelocity();
            const float along = c.backwards.x != 0 ? v.x * c.backwards.x : v.y * c.backwards.y;
            EXPECT_GE(along, 40.0f);
            EXPECT_LE(along, 50.0f);
        }
        // One frame off the corridor ends this slide before the next direction is tried; the
        // contact is then put back, because the next Avoid would otherwise start a dodge.
        hits = 0;
        Frame();
        hits = kLayerCorridor;
    }
}

TEST_F(PlayerTest, FrozenThePlayerNeitherWalksNorStartsADodge) {
    player.SetCanMove(false);
    SetKeys({kRight}, true);
    Run(3);
    PressAvoid();
    EXPECT_EQ(Position().x, 0.0f);
    EXPECT_FALSE(player.IsDodging());
    player.SetCanMove(true);
    // Right has been held all along, so one free frame gives one step of 5. Anything more would
    // mean that the frozen frames, or the Avoid pressed during them, were being made up for.
    Frame();
    EXPECT_EQ(Position().x, 5.0f);
}

// Frozen as the gate is touched: a dodge under way keeps going at its speed,
// its count held, until the next floor's Init ends it.
TEST_F(PlayerTest, FrozenMidDodgeTheDodgeKeepsItsVelocityAndCountUntilInit) {
    PressAvoid();
    Run(3);
    ASSERT_TRUE(player.IsDodging());
    const int counter = player.GetDodgeCounter();
    player.SetCanMove(false);
    const Float2 before = Position();
    Run(5);
    EXPECT_TRUE(player.IsDodging());
    // The press and three frames bring the count to 4, and five more would reach only 9 of 11. A
    // dodge still running therefore proves little; the unchanged count is what shows that the
    // freeze holds it.
    EXPECT_EQ(player.GetDodgeCounter(), counter);
    EXPECT_EQ(player.GetAlpha(), 0.5f);
    EXPECT_EQ(player.GetCollider().GetLayer(), kLayerPlayerDodge);
    EXPECT_NEAR(Position().x - before.x, 5 * 15.0f, 1e-3);
    player.Init();
    EXPECT_FALSE(player.IsDodging());
    EXPECT_EQ(player.GetAlpha(), 1.0f);
}

// A slide under way loses its speed at once and ends in that frame's matrix
// pass, since the player no longer moves.
TEST_F(PlayerTest, FrozenMidSlideTheSlideEndsInThatFrame) {
    hits = kLayerCorridor;
    PressAvoid();
    Run(2);
    ASSERT_TRUE(player.IsSliding());
    // The corridor contact stays on, so it is the freeze that ends the slide and not leaving the
    // corridor.
    player.SetCanMove(false);
    const Float2 before = Position();
    Frame();
    EXPECT_FALSE(player.IsSliding());
    EXPECT_EQ(Position().x, before.x);
    EXPECT_EQ(player.GetVelocity().x, 0.0f);
    for (int i = 0; i < CPlayer::kWindCount; ++i) EXPECT_FALSE(player.GetWindStreak(i).IsActive());
    player.SetCanMove(true);
    Frame();
    EXPECT_FALSE(player.IsSliding()) << "nothing starts it again";
}

TEST_F(PlayerTest, TheCameraFollowsAndTheAimAngleIsFromTheScreenPosition) {
    player.SetPosition(300.0f, -100.0f);
    Frame();
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    EXPECT_EQ(camera.x, 300.0f);
    EXPECT_EQ(camera.y, -100.0f);
    // The player stands at (300, -100) in the world but at the view's centre, since the camera is
    // on it. A cursor 200 above that centre gives a quarter turn, pi / 2; measuring from the world
    // position would give a different angle.
    pt::SetCursorClientPos(640, 160);  // straight up
    Frame();
    EXPECT_NEAR(player.GetAimAngle(), 1.5707963f, 1e-5);
}

// The first record drawn with the body texture.
int BodyIndex(const std::vector<DrawRecord>& records, const GqTexture* body) {
    // Records are kept in drawing order, so a lower index lies further back and the tests compare
    // indices to tell what covers what. The result may be -1, which callers must rule out before
    // using it as an index.
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].texture == body) return static_cast<int>(i);
    }
    return -1;
}

TEST_F(PlayerTest, DrawsTheCellOfItsColumnAndFacingWithTheGunInFrontUnlessFacingUp) {
    const GqTexture* body = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Player/player.png").get();
    // A null pointer would also match a record drawn without a texture, so it is ruled out before
    // searching.
    ASSERT_NE(body, nullptr);
    SetKeys({kRight}, true);
    Run(6);  // column 1
    for (const auto& [cursorY, row, gunBehind] : {std::tuple{360, 1, false}, std::tuple{160, 0, true}}) {
        pt::SetCursorClientPos(cursorY == 360 ? 840 : 640, cursorY);
        Run(2);
        DrawLogScope log;
        player.Draw();
        const std::vector<DrawRecord>& records = log.Records();
        const int at = BodyIndex(records, body);
        ASSERT_GE(at, 0);
        const DrawRecord& drawn = records[at];
        EXPECT_EQ(drawn.width, 50);
        EXPECT_EQ(drawn.height, 50);
        // The column is read from the player because walking goes on through both passes. Six
        // frames plus two are still in column 1, source x 64; two more reach column 2, source x
        // 128.
        EXPECT_EQ(drawn.source, (SpriteRect{player.GetWalkColumn() * 64, row * 64, 64, 64}));
        EXPECT_EQ(drawn.colour.x, 1.0f);
        EXPECT_EQ(drawn.colour.w, 1.0f);
        EXPECT_EQ(drawn.world, player.GetBodyMatrix());
        EXPECT_EQ(drawn.blendMode, kBlendAlpha);
        int gunAt = -1;
        for (size_t i = 0; i < records.size(); ++i) {
            // The gun is recognised by its matrix and not by a texture, and the first match
            // counts.
            if (records[i].world == player.GetWeapon().GetGunMatrix()) {
                gunAt = static_cast<int>(i);
                break;
            }
        }
        ASSERT_GE(gunAt, 0);
        EXPECT_EQ(gunAt < at, gunBehind) << "row " << row;
        // The hit overlay comes last, full screen.
        EXPECT_EQ(records.back().width, 1280);
        EXPECT_EQ(records.back().height, 720);
    }
}

// The first record drawn with a texture, or -1.
int IndexOf(const std::vector<DrawRecord>& records, const char* path) {
    return BodyIndex(records, GqResourceManager::GetInstance()->GetTexture(path).get());
}

TEST_F(PlayerTest, TheShadowLiesUnderTheFeetAndTheSightWhereTheAimWasAFrameBefore) {
    player.SetPosition(300.0f, -100.0f);
    Frame();  // aimed at (200, 0)
    // Client y grows downwards and view y upwards, so 80 above the centre becomes +80 in the
    // sight's position.
    pt::SetCursorClientPos(640 + 50, 360 - 80);
    // The cursor has already moved, but the sight is drawn from the aim stored a frame earlier.
    // The first pass therefore still shows (200, 0), and only the second shows (50, 80).
    for (const Float2 sightAt : {Float2{200.0f, 0.0f}, Float2{50.0f, 80.0f}}) {
        SCOPED_TRACE(::testing::Message() << "sight at " << sightAt.x << "," << sightAt.y);
        Frame();
        DrawLogScope log;
        player.Draw();
        const std::vector<DrawRecord>& records = log.Records();
        const int body = IndexOf(records, "Data/Texture/Player/player.png");
        const int shadow = IndexOf(records, "Data/Texture/GUI/Shadow/shadow.png");
        const int sight = IndexOf(records, "Data/Texture/GUI/SightGUI/sight.png");
        ASSERT_GE(body, 0);
        ASSERT_GE(shadow, 0);
        ASSERT_GE(sight, 0);

        // Half as wide and four tenths as high as its 50 x 28, 24 below the
        // player's centre, which the camera now shows at the view's centre.
        EXPECT_LT(shadow, body);
        const DrawRecord& s = records[shadow];
        EXPECT_EQ(s.world, Matrix::CreateScale(0.5f, 0.4f, 1.0f) * Matrix::CreateTranslation(0.0f, -24.0f));
        EXPECT_EQ(s.width, 50);
        EXPECT_EQ(s.height, 28);
        EXPECT_EQ(s.colour.w, 0.5f);

        // In screen space, over the body and the gun.
        EXPECT_GT(sight, body);
        const DrawRecord& c = records[sight];
        EXPECT_EQ(c.world, Matrix::CreateTranslation(sightAt.x, sightAt.y));
        EXPECT_EQ(c.width, 42);
        EXPECT_EQ(c.height, 42);
    }
}

TEST_F(PlayerTest, ADodgeDrawsFourAfterimagesAtHalfAlpha) {
    const GqTexture* body = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Player/player.png").get();
    ASSERT_NE(body, nullptr);
    PressAvoid();
    // With the press this makes five frames: the dodge is still running and has left enough
    // earlier places behind for four images.
    Run(4);
    DrawLogScope log;
    player.Draw();
    std::vector<Float2> places;
    for (const DrawRecord& r : log.Records()) {
        if (r.texture != body) continue;
        EXPECT_EQ(r.colour.w, 0.5f);
        // Row 3 of the matrix holds the translation, which is where the image stands on the
        // screen.
        places.push_back({r.world.m[3][0], r.world.m[3][1]});
    }
    ASSERT_EQ(places.size(), 5u);
    // The body at the camera, the trail behind it, newest first.
    EXPECT_EQ(places[0].x, 0.0f);
    // The dodge runs to the right, so each older image lies further left than the one before it.
    for (int i = 1; i < 5; ++i) EXPECT_LT(places[i].x, places[i - 1].x) << i;
}

TEST_F(PlayerTest, InTheZoneTheBodyIsTintedRed) {
    const GqTexture* body = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Player/player.png").get();
    ASSERT_NE(body, nullptr);
    CTensionManager* tension = CTensionManager::GetInstance();
    tension->SetEnabled(true);
    for (int i = 0; i < 6; ++i) tension->OnEnemyHit();
    // The six hits are followed by an update of the manager before the zone is checked, and the
    // player must not be hit in between, since that ends the zone.
    tension->Update();
    ASSERT_TRUE(tension->IsInZone());
    DrawLogScope log;
    player.Draw();
    const int at = BodyIndex(log.Records(), body);
    ASSERT_GE(at, 0);
    EXPECT_EQ(log.Records()[at].colour.x, 5.0f);
    EXPECT_EQ(log.Records()[at].colour.y, 1.0f);
}

TEST_F(PlayerTest, AHitEndsTheZoneAndADodgedBulletDoesNot) {
    CTensionManager* tension = CTensionManager::GetInstance();
    tension->SetEnabled(true);
    for (int i = 0; i < 6; ++i) tension->OnEnemyHit();
    tension->Update();
    PressAvoid();
    Frame(kLayerEnemyBullet);
    EXPECT_TRUE(tension->IsInZone());
    // The press, the dodged bullet and these eleven make thirteen frames, past the eleven of the
    // dodge, so the next bullet really hits.
    Run(11);
    Frame(kLayerEnemyBullet);
    EXPECT_FALSE(tension->IsInZone());
}

TEST_F(PlayerTest, ParticlesAreDrawnAdditively) {
    hits = kLayerCorridor;
    PressAvoid();
    Frame();
    DrawLogScope log;
    player.Draw();
    int additive = 0;
    for (const DrawRecord& r : log.Records()) additive += r.blendMode == kBlendAdditive ? 1 : 0;
    EXPECT_GT(additive, 0);
    // The last record is the full-screen overlay, and the particles' additive mode must not carry
    // over to it.
    EXPECT_EQ(log.Records().back().blendMode, kBlendAlpha);
}

TEST_F(PlayerTest, DeadOnlyTheExplosionIsDrawn) {
    player.SetFloor(15);
    // Three blasts at 195 are enough for 500 HP. Body, gun, shadow, sight and overlay must then
    // all be absent, which leaves a single record.
    Run(3, kLayerBombBlast);
    ASSERT_FALSE(player.IsAlive());
    {
        DrawLogScope log;
        player.Draw();
        ASSERT_EQ(log.Records().size(), 1u);
        EXPECT_EQ(log.Records()[0].texture, player.GetExplosion().GetTexture().get());
    }
}

TEST_F(PlayerTest, InTheFirstFrameOnANewFloorNothingIsDrawn) {
    player.SetPosition(5000.0f, 0.0f);  // a new floor: the camera is still at the old place
    // Written out instead of calling Frame so that the drawing can be checked between the update
    // and the matrix pass, before the camera has followed.
    KeyConfig::GetInstance()->Update();
    player.Update();
    EXPECT_TRUE(player.IsOffScreen());
    DrawLogScope log;
    player.Draw();
    EXPECT_TRUE(log.Records().empty());
    player.UpdateMatrix();
    Frame();
    EXPECT_FALSE(player.IsOffScreen()) << "the camera has caught up";
}

// The player's sounds as short tones on the loopback device.
class PlayerSoundTest : public PlayerTest {
protected:
    void SetUp() override {
        // The loopback device has to be chosen before the audio manager's Init opens one.
        platform::audio::testing::ForceLoopbackDevice(true);
        ASSERT_TRUE(GqAudioManager::GetInstance()->Init());
        std::filesystem::create_directories(folder.Path() / "Data/Sound/Player");
        for (const char* name : {"avoid", "damage", "footstep", "sliding", "weaponchange"}) {
            folder.Write(std::string("Data/Sound/Player/") + name + ".wav", test_support::ToneWav({}));
        }
        previous = std::filesystem::current_path();
        // The sounds have relative paths, so the working directory must be the folder, and unused
        // sounds from elsewhere released, before the base SetUp initialises the player.
        std::filesystem::current_path(folder.Path());
        GqResourceManager::GetInstance()->ReleaseUnused();
        PlayerTest::SetUp();
    }
    void TearDown() override {
        PlayerTest::TearDown();
        // The player lets go of its sounds while the audio manager is still running. Only then can
        // the manager be released, and the last ReleaseUnused drop the folder's sounds, so that
        // later tests do not get them.
        player.StopSounds();
        player.Init();  // drops the instances made from the folder's sounds
        GqAudioManager::GetInstance()->StopAll();
        // The directory must be left before the folder member is destroyed, which happens after
        // this function returns.
        std::filesystem::current_path(previous);
        GqAudioManager::GetInstance()->Release();
        GqResourceManager::GetInstance()->ReleaseUnused();
        platform::audio::testing::Reset();
    }

    TempFolder folder;
    std::filesystem::path previous;
};

TEST_F(PlayerSoundTest, TheFootstepStartsWhenTheWalkCycleWrapsAndStopsWithTheFeet) {
    SetKeys({kRight}, true);
    // Sixteen frames go through columns 0 to 3 once; the seventeenth wraps to column 0 and starts
    // the sound.
    Run(16);
    EXPECT_FALSE(player.IsPlaying(CPlayer::kFootstepSound));
    Frame();
    EXPECT_TRUE(player.IsPlaying(CPlayer::kFootstepSound));
    SetKeys({kRight}, false);
    Frame();
    EXPECT_FALSE(player.IsPlaying(CPlayer::kFootstepSound));

    SetKeys({kRight}, true);
    // Standing kept column 0 and reset the count inside it, so the wrap again takes the full 17
    // frames.
    Run(17);
    ASSERT_TRUE(player.IsPlaying(CPlayer::kFootstepSound));
    player.SetCanMove(false);
    Frame();
    EXPECT_FALSE(player.IsPlaying(CPlayer::kFootstepSound)) << "frozen";
}

TEST_F(PlayerSoundTest, DodgeSlideAndHitEachPlayTheirSound) {
    PressAvoid();
    EXPECT_TRUE(player.IsPlaying(CPlayer::kAvoidSound));
    // Waits out the eleven frames of the dodge, or the bullet would be dodged and do no damage.
    Run(12);
    Frame(kLayerEnemyBullet);
    EXPECT_TRUE(player.IsPlaying(CPlayer::kDamageSound));

    hits = kLayerCorridor;
    PressAvoid();
    EXPECT_TRUE(player.IsPlaying(CPlayer::kSlidingSound));
    hits = 0;
    Frame();
    EXPECT_FALSE(player.IsPlaying(CPlayer::kSlidingSound));
    EXPECT_FALSE(player.IsPlaying(CPlayer::kWeaponChangeSound));
}

// Every sound the player starts is held by the audio manager until it ends,
// so a scene change silences it wherever it was started from.
TEST_F(PlayerSoundTest, TheAudioManagerKeepsEverySoundThePlayerStarts) {
    GqAudioManager* audio = GqAudioManager::GetInstance();
    struct Case {
        const char* name;
        CPlayer::SoundId sound;
        std::function<void()> start;
    };
    const Case cases[] = {
        {"avoid", CPlayer::kAvoidSound, [&] { PressAvoid(); }},
        {"damage", CPlayer::kDamageSound, [&] { Frame(kLayerEnemyBullet); }},
        {"footstep", CPlayer::kFootstepSound, [&] {
             SetKeys({kRight}, true);
             Run(17);
         }},
        {"sliding", CPlayer::kSlidingSound, [&] {
             hits = kLayerCorridor;
             PressAvoid();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        player.Init();
        Run(12);  // past any dodge
        c.start();
        ASSERT_TRUE(player.IsPlaying(c.sound));
        // Stopped through the manager and not through the player, so the silence shows that the
        // manager holds the very instance the player started.
        audio->StopAll();
        EXPECT_FALSE(player.IsPlaying(c.sound));
        // Undoes what the case set up, whichever it was, so that a held key or the corridor does
        // not reach the next one.
        SetKeys({kRight}, false);
        hits = 0;
    }
}

TEST_F(PlayerSoundTest, StopSoundsSilencesAllAtOnce) {
    hits = kLayerCorridor;
    PressAvoid();
    // Holding Up keeps the walk cycle turning during the slide, so 17 frames bring in the footstep
    // on top of the sliding sound.
    SetKeys({kUp}, true);
    Run(17);
    ASSERT_TRUE(player.IsPlaying(CPlayer::kSlidingSound));
    ASSERT_TRUE(player.IsPlaying(CPlayer::kFootstepSound));
    player.StopSounds();
    EXPECT_FALSE(player.IsPlaying(CPlayer::kSlidingSound));
    EXPECT_FALSE(player.IsPlaying(CPlayer::kFootstepSound));
}

TEST_F(PlayerSoundTest, EachSoundIsHeardAtItsOwnVolume) {
    struct Case {
        const char* path;
        CPlayer::SoundId sound;
        float volume;
        std::function<void()> bringAbout;
    };
    const Case cases[] = {
        {"Data/Sound/Player/avoid.wav", CPlayer::kAvoidSound, 0.3f, [&] { PressAvoid(); }},
        {"Data/Sound/Player/damage.wav", CPlayer::kDamageSound, 0.1f, [&] { Frame(kLayerEnemyBullet); }},
        {"Data/Sound/Player/footstep.wav", CPlayer::kFootstepSound, 0.2f,
         [&] {
             SetKeys({kRight}, true);
             Run(17);
         }},
        {"Data/Sound/Player/sliding.wav", CPlayer::kSlidingSound, 0.05f,
         [&] {
             hits = kLayerCorridor;
             PressAvoid();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The same file at full volume is the reference, so the ratio below does not depend on how
        // loud the tone itself is. The minimum of 0.1 keeps a near-silent reference from making
        // that ratio meaningless.
        const double full = test_support::HearAtFullVolume(c.path, 1).level;
        ASSERT_GT(full, 0.1);
        c.bringAbout();
        // The sound under test must be the only one playing, since another would add to the
        // measured level.
        for (int id = 0; id < CPlayer::kSoundCount; ++id) {
            ASSERT_EQ(player.IsPlaying(static_cast<CPlayer::SoundId>(id)), id == c.sound) << "sound " << id;
        }
        // The tolerance is 5 percent of the volume itself: 0.3 may be off by 0.015, but 0.05 by
        // only 0.0025.
        EXPECT_NEAR(test_support::HearUpdates(1).level / full, c.volume, 0.05 * c.volume);
        player.StopSounds();
        SetKeys({kRight}, false);
        hits = 0;
        // The key and the corridor are gone by now, so these frames finish a dodge or end a slide
        // instead of prolonging it.
        Run(12);  // a dodge or a slide over
        GqAudioManager::GetInstance()->StopAll();
    }
}

}  // namespace
