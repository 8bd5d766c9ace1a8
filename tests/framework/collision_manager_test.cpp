/*
 * Checks the collision pass first with small hand-built layouts, then against a plain reference
 * sweep on 400 generated floors. A Scene owns colliders and the positions they point at, and
 * RunPass registers them in list order, clears old hits, updates once and returns how many pairs
 * were tested. Hits and moved positions stay in the Scene, so the tests read them after the
 * manager is gone. Registration order matters to the result, because a wall's push changes what
 * later pairs see, so several tests swap the order or depend on it.
 */
#include "framework/collision_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <deque>
#include <random>
#include <vector>

#include "tests/support/collision_reference.h"

namespace {

// w and h are half sizes: two boxes of w 10 only share an edge when their centres are 20 apart.
// The fixed tables give a circle's radius in both fields, so radii 8 and 26 meet at a distance of
// 34.
struct Spec {
    std::uint32_t layer;
    ColliderShape shape;
    float x, y, w, h;
};

// Colliders with their owners' positions, registered in order.
class Scene {
public:
    CCollider& Add(const Spec& s) {
        // The collider gets a pointer to this stored pair, not to the Spec, so a push shows up in
        // positions and leaves the Spec's numbers unchanged.
        positions.push_back({s.x, s.y});
        return Attach(s, positions.back().data());
    }
    // A second collider on an existing owner's position.
    CCollider& Attach(const Spec& s, float* position) {
        // The collider is built in place and then filled in, since list and the returned reference
        // both need its final address.
        colliders.emplace_back();
        CCollider& c = colliders.back();
        c.SetLayer(s.layer);
        c.SetShape(s.shape);
        c.SetSize(s.w, s.h);
        c.SetPositionPtr(position);
        list.push_back(&c);
        return c;
    }

    // Deques, because growing one at the end leaves existing elements where they are. With
    // vectors, a later Add could move them and leave dangling the position pointers, the entries
    // of list and the references that tests hold.
    std::deque<std::array<float, 2>> positions;
    std::deque<CCollider> colliders;
    std::vector<CCollider*> list;
};

// Runs the game's pass over a scene with the camera at (cx, cy).
int RunPass(Scene& scene, float cx = 0.0f, float cy = 0.0f) {
    // A new manager for each call keeps registrations from leaking between cases. The result
    // counts pairs that reached the shape test, whether or not they overlap.
    CCollisionManager manager;
    for (CCollider* c : scene.list) manager.Register(c);
    manager.ClearHits();
    manager.Update({cx, cy});
    return manager.GetPairsTested();
}

constexpr std::uint32_t kA = kLayerPlayer;
constexpr std::uint32_t kB = kLayerEnemy;

TEST(CollisionShapes, OverlapInEitherOrder) {
    struct Case {
        const char* name;
        Spec a, b;
        bool overlap;
    };
    // Overlap is strict, so exact contact is a miss. For the corner cases the box's corner is at
    // (-20, 20): a circle 7 and 7 away gives 49 + 49 = 98, under 10 squared, while 8 and 7 gives
    // 64 + 49 = 113 and misses. The diagonal circles are about 26.9 apart against a radius sum of
    // 28, though a box test on the same numbers could not tell that from a nearer hit.
    const Case cases[] = {
        {"circles 33.9 apart", {kA, kShapeCircle, 0, 0, 8, 8}, {kB, kShapeCircle, 33.9f, 0, 26, 26}, true},
        {"circles 34 apart", {kA, kShapeCircle, 0, 0, 8, 8}, {kB, kShapeCircle, 34, 0, 26, 26}, false},
        {"circles diagonal", {kA, kShapeCircle, 0, 0, 8, 8}, {kB, kShapeCircle, 19, 19, 20, 20}, true},
        {"boxes sharing an edge", {kA, kShapeBox, 0, 0, 10, 10}, {kB, kShapeBox, 20, 0, 10, 10}, false},
        {"boxes sharing a corner", {kA, kShapeBox, 0, 0, 10, 10}, {kB, kShapeBox, 20, 20, 10, 10}, false},
        {"boxes half a unit deep", {kA, kShapeBox, 0, 0, 10, 10}, {kB, kShapeBox, 0, 19.5f, 10, 10}, true},
        {"circle 7 left, 7 above a corner", {kA, kShapeCircle, -27, 27, 10, 10}, {kB, kShapeBox, 0, 0, 20, 20}, true},
        {"circle 8 left, 7 above a corner", {kA, kShapeCircle, -28, 27, 10, 10}, {kB, kShapeBox, 0, 0, 20, 20}, false},
        {"circle below the right corner", {kA, kShapeCircle, 27, -27, 10, 10}, {kB, kShapeBox, 0, 0, 20, 20}, true},
        {"circle beside an edge", {kA, kShapeCircle, 29.5f, 5, 10, 10}, {kB, kShapeBox, 0, 0, 20, 20}, true},
        {"circle touching an edge", {kA, kShapeCircle, 30, 5, 10, 10}, {kB, kShapeBox, 0, 0, 20, 20}, false},
        {"circle inside a box", {kA, kShapeCircle, 3, 3, 10, 10}, {kB, kShapeBox, 0, 0, 20, 20}, true},
        {"unknown shape", {kA, 2, 0, 0, 10, 10}, {kB, kShapeBox, 0, 0, 20, 20}, false},
    };
    for (const Case& c : cases) {
        for (bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (swapped ? ", registered b first" : ""));
            Scene scene;
            // a is whichever collider was registered first, so after a swap it holds c.b. The
            // checks below hold for both orders because they name only a and b, not the specs.
            CCollider& a = swapped ? scene.Add(c.b) : scene.Add(c.a);
            CCollider& b = swapped ? scene.Add(c.a) : scene.Add(c.b);
            EXPECT_EQ(RunPass(scene), 1);  // the pair reaches the shape test either way
            EXPECT_EQ(a.GetHits() != 0, c.overlap);
            EXPECT_EQ(b.GetHits() != 0, c.overlap);
            if (c.overlap) {
                EXPECT_EQ(a.GetHits(), b.GetLayer());
            }
        }
    }
}

// The view is widened by the truncated half size, strictly.
TEST(CollisionView, TruncatedHalfSizeWidensTheView) {
    struct Case {
        float camX, camY;
        Spec far;
        bool tested;
    };
    // The bare view reaches 640 to the side and 360 up or down. A half size of 26.9 counts as 26,
    // so the limit is 666: 665.9 is tested and 666.0 is not, though the untruncated 666.9 would
    // let it in. Vertically 10.5 counts as 10, which puts the limit at 370. The last two rows
    // repeat the horizontal limit with a moved camera.
    const Case cases[] = {
        {0, 0, {kA, kShapeBox, 665.9f, 0, 26.9f, 26.9f}, true},
        {0, 0, {kA, kShapeBox, 666.0f, 0, 26.9f, 26.9f}, false},
        {0, 0, {kA, kShapeBox, -665.9f, 0, 26.9f, 26.9f}, true},
        {0, 0, {kA, kShapeBox, -666.5f, 0, 26.9f, 26.9f}, false},
        {0, 0, {kA, kShapeCircle, 0, 369.9f, 10.5f, 10.5f}, true},
        {0, 0, {kA, kShapeCircle, 0, -370.0f, 10.5f, 10.5f}, false},
        {1000, -500, {kA, kShapeBox, 1665.9f, -500, 26.9f, 26.9f}, true},
        {1000, -500, {kA, kShapeBox, 1666.0f, -500, 26.9f, 26.9f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.far.x << " y " << c.far.y);
        Scene scene;
        // A small collider at the camera's centre is surely in view, so the count depends on the
        // far one alone. The two are hundreds of units apart and still count as a tested pair.
        scene.Add({kB, kShapeBox, c.camX, c.camY, 4, 4});
        scene.Add(c.far);
        EXPECT_EQ(RunPass(scene, c.camX, c.camY), c.tested ? 1 : 0);
    }
}

TEST(CollisionPass, OnlyEnabledCollidersOnDifferentNonZeroLayersAreTested) {
    struct Case {
        bool enabledA, enabledB;
        std::uint32_t layerA, layerB;
        int tested;
    };
    // The boxes used below are 5 apart with half sizes of 10, so they overlap in each row. A count
    // of 0 can therefore come only from the enabled flags or the layers. Two walls share a layer
    // and so are not tested against each other.
    const Case cases[] = {
        {true, true, kA, kB, 1},          {false, true, kA, kB, 0}, {true, false, kA, kB, 0},
        {true, true, 0, kB, 0},           {true, true, kA, 0, 0},   {true, true, kB, kB, 0},
        {true, true, kLayerWall, kLayerWall, 0},
    };
    for (const Case& c : cases) {
        Scene scene;
        CCollider& a = scene.Add({c.layerA, kShapeBox, 0, 0, 10, 10});
        CCollider& b = scene.Add({c.layerB, kShapeBox, 5, 0, 10, 10});
        a.SetEnabled(c.enabledA);
        b.SetEnabled(c.enabledB);
        EXPECT_EQ(RunPass(scene), c.tested);
        EXPECT_EQ(a.GetHits(), c.tested ? c.layerB : 0u);
    }
}

// A wall box of half size 26 at the origin against one other collider.
TEST(CollisionPushOut, MovesTheOtherOutOfTheWallByItsCentre) {
    struct Case {
        const char* name;
        Spec other;
        float x, y;  // where the other ends up
    };
    // If the other's centre lies within the wall's span in x, ends included, and its height
    // differs from the wall's, it moves vertically: from (10, 30) to 26 + 25 = 51. Otherwise, if
    // its centre lies within the span in y, it moves sideways on the side where it already is,
    // which is why (10, 0) goes to x 51. With equal centres, or with the centre outside both
    // spans, it stays put but the hits are still recorded.
    const Case cases[] = {
        {"above", {kLayerPlayer, kShapeCircle, 10, 30, 25, 25}, 10, 51},
        {"below", {kLayerPlayer, kShapeCircle, 10, -30, 25, 25}, 10, -51},
        {"right at the wall's height", {kLayerPlayer, kShapeCircle, 40, 0, 25, 25}, 51, 0},
        {"left", {kLayerEnemy, kShapeCircle, -40, 5, 25, 25}, -51, 5},
        {"inside at the wall's height", {kLayerPlayer, kShapeCircle, 10, 0, 25, 25}, 51, 0},
        {"on the wall's centre", {kLayerPlayer, kShapeCircle, 0, 0, 25, 25}, 0, 0},
        {"corner region", {kLayerPlayer, kShapeCircle, 40, 40, 25, 25}, 40, 40},
        {"on the span's edge", {kLayerPlayer, kShapeCircle, 26, 30, 25, 25}, 26, 51},
        {"box by its half height", {kLayerHealItem, kShapeBox, -5, -30, 10, 6}, -5, -32},
        {"enemy bullet", {kLayerEnemyBullet, kShapeCircle, 0, 30, 8, 8}, 0, 34},
        {"dodging player", {kLayerPlayerDodge, kShapeCircle, -30, 1, 25, 25}, -51, 1},
    };
    for (const Case& c : cases) {
        // The push must go to the collider that is not the wall, whichever of the two the pass
        // meets first.
        for (bool wallFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (wallFirst ? "" : ", wall registered last"));
            Scene scene;
            CCollider* wall = nullptr;
            CCollider* other = nullptr;
            if (wallFirst) wall = &scene.Add({kLayerWall, kShapeBox, 0, 0, 26, 26});
            other = &scene.Add(c.other);
            if (!wallFirst) wall = &scene.Add({kLayerWall, kShapeBox, 0, 0, 26, 26});
            RunPass(scene);
            EXPECT_EQ(other->GetPosition().x, c.x);
            EXPECT_EQ(other->GetPosition().y, c.y);
            EXPECT_EQ(other->GetHits(), kLayerWall);
            EXPECT_EQ(wall->GetHits(), c.other.layer);
            EXPECT_EQ(wall->GetPosition().x, 0.0f);
        }
    }
}

TEST(CollisionPushOut, ExemptLayersNeitherPushNorArePushed) {
    for (std::uint32_t exempt : {kLayerCorridor, kLayerDoorSensor, kLayerGate}) {
        SCOPED_TRACE(exempt);
        Scene scene;
        CCollider& wall = scene.Add({kLayerWall, kShapeBox, 0, 0, 26, 26});
        // The area covers x from -65 to 85 and y from -55 to 95, so it overlaps both the wall and
        // the player. The player is 34 and 24 away from the wall's corner, beyond its radius of
        // 25, so the wall cannot be what moves or marks it.
        CCollider& area = scene.Add({exempt, kShapeBox, 10, 20, 75, 75});
        CCollider& player = scene.Add({kLayerPlayer, kShapeCircle, 60, 50, 25, 25});
        RunPass(scene);
        EXPECT_EQ(area.GetHits(), kLayerWall | kLayerPlayer);
        EXPECT_EQ(area.GetPosition().x, 10.0f);
        EXPECT_EQ(area.GetPosition().y, 20.0f);
        EXPECT_EQ(wall.GetHits(), exempt);
        EXPECT_EQ(player.GetHits(), exempt);
        EXPECT_EQ(player.GetPosition().x, 60.0f);
        EXPECT_EQ(player.GetPosition().y, 50.0f);
    }
}

TEST(CollisionPushOut, WallAndCorridorGiveBothBitsAndOnlyTheWallPushes) {
    Scene scene;
    scene.Add({kLayerCorridor, kShapeBox, 0, 0, 26, 26});
    scene.Add({kLayerWall, kShapeBox, 52, 0, 26, 26});
    // The player overlaps both boxes. The wall spans x from 26 to 78, so a centre at x 40 is
    // pushed up to 26 + 25 = 51. Had the corridor pushed too, x would have become 51, so the
    // unchanged 40 shows that it did not.
    CCollider& player = scene.Add({kLayerPlayer, kShapeCircle, 40, 10, 25, 25});
    RunPass(scene);
    EXPECT_EQ(player.GetHits(), kLayerCorridor | kLayerWall);
    EXPECT_EQ(player.GetPosition().x, 40.0f);
    EXPECT_EQ(player.GetPosition().y, 51.0f);
}

// A body pushed by one wall meets the later walls of the list where it now is.
TEST(CollisionPushOut, LaterWallsSeeThePushedPosition) {
    Scene scene;
    scene.Add({kLayerWall, kShapeBox, 0, 0, 26, 26});
    // This wall spans 26 to 78 on both axes. Once the player is at (10, 51) it is 16 from the left
    // edge, less than its radius of 25, and ends at x = 52 - 26 - 25 = 1. Registering this wall
    // first would give another result, as the corner contact would be used up before the upward
    // push.
    CCollider& second = scene.Add({kLayerWall, kShapeBox, 52, 52, 26, 26});
    CCollider& player = scene.Add({kLayerPlayer, kShapeCircle, 10, 20, 25, 25});
    RunPass(scene);
    // Up to y 51 by the first wall; from there the second wall is beside the
    // player and pushes it left. At (10, 20) it touched only the second
    // wall's corner region, which moves nothing.
    EXPECT_EQ(player.GetPosition().x, 1.0f);
    EXPECT_EQ(player.GetPosition().y, 51.0f);
    EXPECT_EQ(second.GetHits(), kLayerPlayer);
}

TEST(CollisionManager, RegistersEachColliderOnceAndClears) {
    CCollisionManager manager;
    CCollider a;
    CCollider b;
    manager.Register(&a);
    manager.Register(&a);
    manager.Register(nullptr);
    manager.Register(&b);
    // A repeated pointer and a null are both ignored, and the rest keep their order of
    // registration. After Clear, a collider that was registered before is accepted again.
    ASSERT_EQ(manager.GetColliders(), (std::vector<CCollider*>{&a, &b}));
    manager.Clear();
    EXPECT_TRUE(manager.GetColliders().empty());
    manager.Register(&a);
    EXPECT_EQ(manager.GetColliders().size(), 1u);
}

TEST(CollisionManager, ClearHitsEmptiesTheLastPassHits) {
    Scene scene;
    scene.Add({kA, kShapeBox, 0, 0, 10, 10});
    scene.Add({kB, kShapeBox, 5, 0, 10, 10});
    CCollisionManager manager;
    // The steps are written out instead of calling RunPass because the hits have to be seen
    // between Update and ClearHits.
    for (CCollider* c : scene.list) manager.Register(c);
    manager.Update({0.0f, 0.0f});
    // Stops the test if the pass recorded nothing, since the checks after ClearHits would then
    // pass without showing anything.
    ASSERT_TRUE(scene.list[0]->Hit(kB));
    manager.ClearHits();
    // The mask has all 32 bits set, so a leftover hit on any layer would be found.
    EXPECT_FALSE(scene.list[0]->Hit(0xFFFFFFFFu));
    EXPECT_FALSE(scene.list[1]->Hit(0xFFFFFFFFu));
}

TEST(Collider, DefaultsAndPositionPointer) {
    CCollider enabled;
    CCollider disabled(false);
    EXPECT_TRUE(enabled.IsEnabled());
    EXPECT_FALSE(disabled.IsEnabled());
    EXPECT_EQ(enabled.GetShape(), kShapeBox);
    EXPECT_EQ(enabled.GetSize().x, 16.0f);
    EXPECT_EQ(enabled.GetSize().y, 16.0f);
    enabled.SetPosition(1, 2);  // no position yet: nothing written, nothing read
    EXPECT_EQ(enabled.GetPosition().x, 0.0f);

    float owner[2] = {3, 4};
    enabled.SetPositionPtr(owner);
    // A null pointer does not detach the collider: the SetPosition that follows still writes
    // through to owner.
    enabled.SetPositionPtr(nullptr);
    enabled.SetPosition(7, 8);
    EXPECT_EQ(owner[0], 7.0f);
    EXPECT_EQ(owner[1], 8.0f);
    enabled.AddHits(0x10);
    enabled.AddHits(0x800);
    EXPECT_TRUE(enabled.Hit(0x800));
    EXPECT_FALSE(enabled.Hit(0x4));
}

// ---------------------------------------------------------------------------
// The pass against the plain sweep on random floors.

class RandomFloor {
public:
    // The seed fixes the whole floor, because the choices in Build, the final shuffle included,
    // draw from this one generator.
    explicit RandomFloor(std::uint32_t seed) : rng(seed) {}

    // The generator's 32-bit value divided by 2 to the 32nd is below 1, but the cast to float can
    // round the largest values up to 1, so b itself is possible.
    float Uniform(float a, float b) { return a + static_cast<float>(rng() / 4294967296.0) * (b - a); }
    // Gives 0 to n - 1. n must be above zero, as the remainder by zero is undefined.
    int Int(int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); }
    bool Chance(int percent) { return Int(100) < percent; }

    // A spot near a wall's edge, a cell centre or the view's edge, often on
    // exact values so that the inclusive bounds and equal centres come up.
    float Near(float centre, float spread) {
        const float v = centre + Uniform(-spread, spread);
        return Chance(40) ? std::round(v) : v;
    }

    // Specs are collected first and become colliders only at the end, so that sharing can be
    // expressed by index and registration can be shuffled without losing track of which position
    // belongs to whom.
    void Build(Scene& scene, Float2& camera) {
        camera = {std::round(Uniform(600, 3600)), -std::round(Uniform(600, 3600))};
        std::vector<Spec> specs;
        std::vector<int> shareWith;  // -1 own position, else index of the owner spec

        // Returns the new spec's index, which a later call can pass as share to ride on the same
        // position. The x and y of a spec that shares are not used.
        const auto add = [&](const Spec& s, int share = -1) {
            specs.push_back(s);
            shareWith.push_back(share);
            return static_cast<int>(specs.size()) - 1;
        };

        // Map chips on the cells around the view: walls, corridors, gaps.
        const int cx = static_cast<int>(camera.x / 52.0f);
        // Rows grow downwards while y falls, hence the sign change: a camera y of -1040 gives row
        // 20, whose chips lie at y -1040.
        const int cy = static_cast<int>(-camera.y / 52.0f);
        // Ranges from 10 to 69. With 40, rolls 0 to 39 make a wall, 40 to 54 a corridor and 55 to
        // 99 a gap.
        const int wallPercent = Int(60) + 10;
        // The grid reaches 468 up and down and 780 to each side of the camera's cell. The view
        // limit for a chip is 386 and 666, so even with up to 51 units lost in rounding down to a
        // cell, some chips fall outside the view on each side.
        for (int gy = cy - 9; gy <= cy + 9; ++gy) {
            for (int gx = cx - 15; gx <= cx + 15; ++gx) {
                const int roll = Int(100);
                if (roll < wallPercent) {
                    add({kLayerWall, kShapeBox, 52.0f * gx, -52.0f * gy, 26, 26});
                } else if (roll < wallPercent + 15) {
                    add({kLayerCorridor, kShapeBox, 52.0f * gx, -52.0f * gy, 26, 26});
                }
            }
        }
        // Doors: a wall body and a sensor on one position; a gate.
        for (int i = 0, n = Int(4); i < n; ++i) {
            const int door = add({kLayerWall, kShapeBox, Near(camera.x, 700), Near(camera.y, 400), 25, 25});
            add({kLayerDoorSensor, kShapeBox, 0, 0, 75, 75}, door);
        }
        add({kLayerGate, kShapeBox, Near(camera.x, 600), Near(camera.y, 350), 32, 32});

        // Bodies, many of them against walls and at the view's edges.
        const auto bodySpot = [&](float radius) {
            Float2 p;
            switch (Int(4)) {
                case 0:  // just inside or outside the left or right edge
                    // The distance is centred on 640 plus the radius, where the view test changes
                    // its answer, so small differences in truncation or strictness between the two
                    // passes would show.
                    p = {camera.x + (Chance(50) ? 1.0f : -1.0f) * Near(640.0f + radius, 30.0f), Near(camera.y, 380)};
                    break;
                case 1:  // the top or bottom edge
                    p = {Near(camera.x, 660), camera.y + (Chance(50) ? 1.0f : -1.0f) * Near(360.0f + radius, 30.0f)};
                    break;
                case 2: {  // on a cell, its edge or its centre line
                    const float gx = 52.0f * static_cast<float>(cx + Int(31) - 15);
                    const float gy = -52.0f * static_cast<float>(cy + Int(19) - 9);
                    // Nearly a third of the draws on each axis land exactly on the cell's centre
                    // line, which brings up the equal-height and equal-centre cases of the push.
                    p = {gx + (Chance(30) ? 0.0f : Near(0, 40)), gy + (Chance(30) ? 0.0f : Near(0, 40))};
                    break;
                }
                default:
                    p = {Near(camera.x, 700), Near(camera.y, 420)};
            }
            return p;
        };
        const std::uint32_t bodyLayers[] = {kLayerPlayer, kLayerPlayerDodge, kLayerEnemy, kLayerHealItem,
                                            kLayerWeaponItem};
        // The fractional 26.9 makes the truncated half size differ from the real one.
        const float radii[] = {25, 35, 21, 20, 26.9f};
        // Bodies fill the indexes from here to firstBody + bodyCount - 1, and the wall that rides
        // on a body is picked from that range. Adding other kinds of spec in between would break
        // the pick.
        const int firstBody = static_cast<int>(specs.size());
        const int bodyCount = 5 + Int(30);
        for (int i = 0; i < bodyCount; ++i) {
            const float r = radii[Int(5)];
            const Float2 p = bodySpot(r);
            // The second Chance is drawn only if the first fails, so about 2.5 percent of bodies
            // get the unknown shape 2.
            const ColliderShape shape = Chance(15) ? kShapeBox : (Chance(3) ? 2 : kShapeCircle);
            add({bodyLayers[Int(5)], shape, p.x, p.y, r, Chance(80) ? r : r * 0.5f});
        }
        // Bombs: an enemy body and a blast sharing the bomb's position.
        for (int i = 0, n = Int(4); i < n; ++i) {
            const Float2 p = bodySpot(49);
            const int bomb = add({kLayerEnemy, kShapeCircle, p.x, p.y, 21, 21});
            add({kLayerBombBlast, kShapeCircle, 0, 0, 49, 49}, bomb);
        }
        // Bullets of both sides, some of them idle.
        for (int i = 0, n = Int(60); i < n; ++i) {
            const Float2 p = bodySpot(8);
            add({Chance(50) ? kLayerPlayerBullet : kLayerEnemyBullet, kShapeCircle, p.x, p.y, 8, 8});
        }
        // Now and then a wall riding on a body (the plain sweep's case).
        if (Chance(10)) add({kLayerWall, kShapeBox, 0, 0, 30, 30}, firstBody + Int(bodyCount));
        // Colliders without a layer.
        for (int i = 0, n = Int(3); i < n; ++i) add({0, kShapeBox, Near(camera.x, 100), Near(camera.y, 100), 26, 26});

        // Registration in a random order; positions stay with their owners.
        std::vector<int> order(specs.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::shuffle(order.begin(), order.end(), rng);
        // Entries are filled only for specs with a position of their own. A share index must name
        // one of those, because sharing with a sharer would hand out a null pointer.
        std::vector<float*> owned(specs.size(), nullptr);
        // Done before the shuffled loop, since a sharer may be registered ahead of its owner. It
        // also keeps scene.positions in spec order, whatever the registration order.
        for (std::size_t i = 0; i < specs.size(); ++i) {
            if (shareWith[i] < 0) {
                scene.positions.push_back({specs[i].x, specs[i].y});
                owned[i] = scene.positions.back().data();
            }
        }
        for (int i : order) {
            float* position = shareWith[i] < 0 ? owned[i] : owned[static_cast<std::size_t>(shareWith[i])];
            CCollider& c = scene.Attach(specs[static_cast<std::size_t>(i)], position);
            c.SetEnabled(!Chance(8));
        }
    }

private:
    // The sequence of draws is the floor: adding or removing one changes what follows for a given
    // seed, and with it the totals the sweep test expects.
    std::mt19937 rng;
};

TEST(CollisionPass, MatchesThePlainSweepOnRandomFloors) {
    int pushes = 0;
    int pushedTwice = 0;
    int crossedTheEdge = 0;
    for (std::uint32_t seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        Scene expected;
        Scene actual;
        Float2 camera;
        // Both passes write hits and positions, so each needs its own scene. Building twice from
        // the same seed gives equal floors with equal indexes in list and positions.
        RandomFloor(seed).Build(expected, camera);
        RandomFloor(seed).Build(actual, camera);

        // Sweep moves the positions in place, so the starting ones are copied first for the edge
        // count below.
        std::vector<std::array<float, 2>> before(expected.positions.begin(), expected.positions.end());
        std::vector<reference::Push> log;
        const int expectedTested = reference::Sweep(expected.list, camera, &log);
        const int actualTested = RunPass(actual, camera.x, camera.y);

        ASSERT_EQ(actualTested, expectedTested);
        for (std::size_t i = 0; i < expected.list.size(); ++i) {
            ASSERT_EQ(actual.list[i]->GetHits(), expected.list[i]->GetHits()) << "collider " << i;
        }
        for (std::size_t i = 0; i < expected.positions.size(); ++i) {
            // Bit for bit: the same float operations in the same order.
            ASSERT_EQ(std::memcmp(actual.positions[i].data(), expected.positions[i].data(), 8), 0)
                << "position " << i << ": " << actual.positions[i][0] << ", " << actual.positions[i][1]
                << " against " << expected.positions[i][0] << ", " << expected.positions[i][1];
        }

        pushes += static_cast<int>(log.size());
        for (std::size_t i = 0; i < log.size(); ++i) {
            // Counts an entry if the same collider is logged again later in this floor, so a
            // collider pushed three times adds 2.
            for (std::size_t j = i + 1; j < log.size(); ++j) {
                if (log[i].other == log[j].other) {
                    ++pushedTwice;
                    break;
                }
            }
        }
        for (std::size_t i = 0; i < before.size(); ++i) {
            // A rough view for bodies of half size 25, 640 + 25 by 360 + 25, used for all
            // positions. It feeds only the count and has no part in comparing the passes.
            const auto inView = [&](const std::array<float, 2>& p) {
                return std::fabs(p[0] - camera.x) < 665.0f && std::fabs(p[1] - camera.y) < 385.0f;
            };
            if (inView(before[i]) != inView(expected.positions[i])) ++crossedTheEdge;
        }
    }
    // The floors are busy enough to mean something.
    EXPECT_GT(pushes, 2000);
    // Repeated pushes and edge crossings are where the order of pairs and the moment of the view
    // test can change the result, so floors without them would prove little.
    EXPECT_GT(pushedTwice, 100);
    EXPECT_GT(crossedTheEdge, 20);
}

}  // namespace
