// The pick-up items, picked up through the real collision pass by a stand-in
// for the player's body, with real WAVs on the loopback device. Parts taken
// go to the inventory in memory only; nothing here writes a save file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/audio_manager.h"
#include "framework/collision_manager.h"
#include "framework/draw_log.h"
#include "framework/random.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sound_effect.h"
#include "framework/sound_instance.h"
#include "gameplay/items/heal_item.h"
#include "gameplay/items/shot_gun_item.h"
#include "gameplay/items/weapon_part_item.h"
#include "gameplay/weapon/weapon_parts_inventory.h"
#include "platform/audio/testing.h"
#include "tests/support/image_files.h"
#include "tests/support/sound_fixtures.h"

// GoogleTest looks this printer up through the argument's own namespace, so it stands outside the
// unnamed namespace below. A failed comparison of source rectangles then shows its four numbers,
// such as {32, 0, 32, 32}.
void PrintTo(const SpriteRect& r, std::ostream* out) {
    *out << "{" << r.x << ", " << r.y << ", " << r.width << ", " << r.height << "}";
}

namespace {

namespace audio_testing = platform::audio::testing;

// Relative paths: SetUp writes the WAVs under them in the temporary folder and then makes that
// folder the working directory, so the same strings serve for writing and for loading.
constexpr char kHealSound[] = "Data/Sound/Heal/heal.wav";
constexpr char kWeaponSound[] = "Data/Sound/Player/getweapon.wav";
constexpr char kSparkleTexture[] = "Data/Texture/Particle/Round.png";
constexpr char kShadowTexture[] = "Data/Texture/GUI/Shadow/shadow.png";
constexpr char kBannerTexture[] = "Data/Texture/GUI/GetWeaponGUI/GetWeaponGUI.png";

enum class Kind { Heal, ShotGun, WeaponPart };

const char* NameOf(Kind kind) {
    switch (kind) {
        case Kind::Heal: return "heal";
        case Kind::ShotGun: return "shotgun";
        case Kind::WeaponPart: return "weapon part";
    }
    // Reached only by a value outside the enum; it gives the function a result on every path.
    return "?";
}

// The body is reached through the concrete types. The pointer casts give null on a mismatch and
// fall through; the last one is a reference cast, so an item of a fourth type would throw
// std::bad_cast here instead of being taken for a weapon part.
const ItemBody& BodyOf(const CBaseItem& item) {
    if (auto* heal = dynamic_cast<const CHealItem*>(&item)) return heal->GetBody();
    if (auto* shotGun = dynamic_cast<const CShotGunItem*>(&item)) return shotGun->GetBody();
    return dynamic_cast<const CWeaponPartItem&>(item).GetBody();
}

// Null for the heal item, which has no banner.
const GetWeaponGUI* BannerOf(const CBaseItem& item) {
    if (auto* shotGun = dynamic_cast<const CShotGunItem*>(&item)) return &shotGun->GetBanner();
    if (auto* part = dynamic_cast<const CWeaponPartItem*>(&item)) return &part->GetBanner();
    return nullptr;
}

// Draw records are compared by address, so this relies on the resource manager handing out one
// object per path. The raw pointer owns nothing and is meant for comparing at once, not for
// keeping.
const GqTexture* Texture(const char* path) { return GqResourceManager::GetInstance()->GetTexture(path).get(); }

// The player's body as the collision pass sees it: a circle of radius 25.
struct PlayerBody {
    // The collider is given the address of the position array, so MoveTo needs no call to it: the
    // next collision pass reads the new place. For the same reason a body must not be copied or
    // moved, as the copy's collider would still point at the old array.
    PlayerBody() {
        collider.SetPositionPtr(position);
        collider.SetShape(kShapeCircle);
        collider.SetSize(25.0f, 25.0f);
        collider.SetLayer(kLayerPlayer);
    }
    void MoveTo(float x, float y) {
        position[0] = x;
        position[1] = y;
    }
    float position[2] = {0.0f, 0.0f};
    CCollider collider;
};

class ItemTest : public ::testing::Test {
protected:
    // The order matters: the loopback device is chosen before the audio manager opens one, and the
    // old working directory is noted before it is changed. Resources that nothing holds any more
    // are dropped after the change, so that later loads look in this test's folder.
    void SetUp() override {
        audio_testing::ForceLoopbackDevice(true);
        audio_testing::CaptureRenderedSamples(true);
        ASSERT_TRUE(GqAudioManager::GetInstance()->Init());
        std::filesystem::create_directories(folder.Path() / "Data/Sound/Heal");
        std::filesystem::create_directories(folder.Path() / "Data/Sound/Player");
        folder.Write(kHealSound, test_support::ToneWav({}));
        folder.Write(kWeaponSound, test_support::ToneWav({}));
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        GqResourceManager::GetInstance()->ReleaseUnused();
        collisions->Clear();
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
        // Restart reuses the same player object, so a layer set by the previous case of a table
        // has to be put back here.
        player.collider.SetLayer(kLayerPlayer);
        // Far from each place where the tests spawn an item (the farthest is at x = 675), so
        // nothing is touched until a test moves the player.
        player.MoveTo(2000.0f, 0.0f);
        collisions->Register(&player.collider);
    }
    // The items go first, while the collision and audio managers are still up and before unused
    // resources are dropped; as long as they lived, their textures and sounds would count as used.
    // The working directory is restored while the folder object still exists.
    void TearDown() override {
        items.clear();
        collisions->Clear();
        SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);
        std::filesystem::current_path(previous);
        GqAudioManager::GetInstance()->Release();
        GqResourceManager::GetInstance()->ReleaseUnused();
        audio_testing::Reset();
    }

    // A fresh start for the next case of a table.
    void Restart() {
        // GoogleTest calls these two once per test, so a table has to call them itself. References
        // returned by Spawn before this call dangle after it. A failed assertion in SetUp leaves
        // SetUp alone, not the test that called Restart.
        TearDown();
        SetUp();
    }

    // In the spawner's order; the shotgun item is enabled as the boss's death
    // would enable it.
    CBaseItem& Spawn(Kind kind, float x = 0.0f, float y = 0.0f, int floor = 1, bool enableShotGun = true) {
        std::unique_ptr<CBaseItem> item;
        switch (kind) {
            case Kind::Heal: item = std::make_unique<CHealItem>(); break;
            case Kind::ShotGun: item = std::make_unique<CShotGunItem>(); break;
            case Kind::WeaponPart: item = std::make_unique<CWeaponPartItem>(); break;
        }
        // The weapon part's level is drawn from its floor, as the RandomPart test below shows, so
        // the floor has to be known before Init; the other two items get it last.
        if (kind == Kind::WeaponPart) {
            item->SetFloor(floor);
            item->Init();
            item->SetPosition(x, y);
        } else {
            item->Init();
            item->SetPosition(x, y);
            item->SetFloor(floor);
        }
        if (kind == Kind::ShotGun && enableShotGun) item->SetEnabled(true);
        // The vector holds pointers, so the returned reference stays good when more items are
        // added. It ends with Restart, TearDown or the removal of the item.
        items.push_back(std::move(item));
        return *items.back();
    }

    // One frame in the main loop's order: the updates read the hits of the
    // last pass, then a new pass runs.
    void Frame() {
        for (auto& item : items) item->Update();
        // Hits are wiped after the items have read them and before the new pass writes its own. A
        // contact made in this frame is therefore seen by the items in the next one. Wiping them
        // earlier would leave the items nothing to react to.
        collisions->ClearHits();
        collisions->Update(SceneManager::GetInstance()->GetCameraPos());
        for (auto& item : items) item->UpdateMatrix();
    }
    // Frames until the item is taken; false if it is still there after three.
    bool PickUp(const CBaseItem& item) {
        // An overlap is found by the pass of the first frame and read by the item's update in the
        // second, so a pick-up takes two frames and the third is a margin. The loop stops in the
        // very frame the item is taken, which lets callers count frames from there.
        for (int frame = 0; frame < 3 && item.IsAlive(); ++frame) Frame();
        return !item.IsAlive();
    }

    bool SoundStarted(const CBaseItem& item) const {
        // Looked up by the address of the item's own sound instance. Frame does not update the
        // audio manager, so callers can ask this right after PickUp.
        return GqAudioManager::GetInstance()->GetPlaying().count(BodyOf(item).GetSoundInstance().get()) == 1;
    }

    CCollisionManager* collisions = CCollisionManager::GetInstance();
    CWeaponPartsInventory* inventory = CWeaponPartsInventory::GetInstance();
    TempFolder folder;
    std::filesystem::path previous;
    PlayerBody player;
    std::vector<std::unique_ptr<CBaseItem>> items;
};

// Left channel level of the samples rendered from the given one on.
double RenderedLevel(std::size_t firstSample) {
    const std::vector<float>& samples = audio_testing::RenderedSamples();
    double energy = 0.0;
    int frames = 0;
    // Steps over whole frames, so firstSample must lie on a frame boundary or another channel
    // would be measured. The result is the root mean square: left samples 0.3 and -0.4 give the
    // square root of 0.25 / 2, about 0.354. With no samples it is 0 instead of a division by zero.
    for (std::size_t i = firstSample; i < samples.size(); i += audio_testing::kLoopbackChannels, ++frames) {
        energy += samples[i] * samples[i];
    }
    return frames == 0 ? 0.0 : std::sqrt(energy / frames);
}

TEST_F(ItemTest, OnlyThePlayerWalkingOrDodgingPicksAnItemUp) {
    struct Case {
        CollisionLayer layer;
        bool picksUp;
    };
    const Case cases[] = {{kLayerPlayer, true},         {kLayerPlayerDodge, true},   {kLayerEnemy, false},
                          {kLayerPlayerBullet, false},  {kLayerEnemyBullet, false},  {kLayerBombBlast, false},
                          {kLayerDoorSensor, false}};
    for (Kind kind : {Kind::Heal, Kind::ShotGun, Kind::WeaponPart}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << NameOf(kind) << " layer 0x" << std::hex << c.layer);
            // Each of the 21 pairs of item and layer starts anew, since a taken item or a started
            // sound from the pair before would spoil the next check.
            Restart();
            const CBaseItem& item = Spawn(kind, 300.0f, -100.0f);
            player.collider.SetLayer(c.layer);
            player.MoveTo(300.0f, -100.0f);
            EXPECT_EQ(PickUp(item), c.picksUp);
            EXPECT_EQ(SoundStarted(item), c.picksUp);
            // Being taken changes the alive flag and leaves the enabled flag as it was, so the two
            // must not be used for one another.
            EXPECT_TRUE(item.IsEnabled());
        }
    }
}

TEST_F(ItemTest, TheItemIsReachedWithinItsCircle) {
    struct Case {
        Kind kind;
        float distance;  // between the centres, the player's radius being 25
        bool picksUp;
    };
    // The limits are the sums of the radii: 20 + 25 = 45 for the heal item and 35 + 25 = 60 for
    // the weapon items. Each is tried half a unit inside and half a unit outside.
    const Case cases[] = {{Kind::Heal, 44.5f, true},        {Kind::Heal, 45.5f, false},
                          {Kind::ShotGun, 59.5f, true},     {Kind::ShotGun, 60.5f, false},
                          {Kind::WeaponPart, 59.5f, true},  {Kind::WeaponPart, 60.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << NameOf(c.kind) << " at " << c.distance);
        Restart();
        const CBaseItem& item = Spawn(c.kind, -200.0f, 150.0f);
        // The factors 0.6 and 0.8 form a direction of length 1, so the centres are exactly the
        // given distance apart. The slant also tells circles from boxes: at 45.5 the offsets are
        // 27.3 and 36.4, both below 45, and a box test would wrongly report a hit.
        player.MoveTo(-200.0f + c.distance * 0.6f, 150.0f - c.distance * 0.8f);
        EXPECT_EQ(PickUp(item), c.picksUp);
    }
}

// The hit reaches the item one frame after the contact, and the pass after the
// pick-up still shows the player the item's layer: that is what the player's
// own update reacts to.
TEST_F(ItemTest, ThePassAfterThePickUpStillReportsTheItemThenItsColliderIsOff) {
    struct Step {
        bool alive;
        bool colliderOn;
        bool playerTouchesItem;  // in the pass of this frame
    };
    // Frame 1 only makes the contact. In frame 2 the update takes the item but leaves its collider
    // on for that frame's pass, so the player still touches it. The update of frame 3 has switched
    // the collider off, and it stays off.
    const Step steps[] = {{true, true, true}, {false, true, true}, {false, false, false}, {false, false, false}};
    for (Kind kind : {Kind::Heal, Kind::WeaponPart}) {
        SCOPED_TRACE(NameOf(kind));
        Restart();
        const CBaseItem& item = Spawn(kind);
        const CollisionLayer layer = kind == Kind::Heal ? kLayerHealItem : kLayerWeaponItem;
        player.MoveTo(10.0f, 0.0f);
        for (std::size_t i = 0; i < std::size(steps); ++i) {
            Frame();
            EXPECT_EQ(item.IsAlive(), steps[i].alive) << "frame " << i + 1;
            EXPECT_EQ(BodyOf(item).GetCollider().IsEnabled(), steps[i].colliderOn) << "frame " << i + 1;
            EXPECT_EQ(player.collider.Hit(layer), steps[i].playerTouchesItem) << "frame " << i + 1;
        }
    }
}

TEST_F(ItemTest, TheShotGunWaitsUnseenAndUntouchableUntilEnabled) {
    const CBaseItem& item = Spawn(Kind::ShotGun, 0.0f, 0.0f, 4, false);
    player.MoveTo(0.0f, 0.0f);
    DrawLogScope log;
    // The player stands on the item all this time, so a collider switched on too early would show
    // as a hit or a pick-up.
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
        ASSERT_TRUE(item.IsAlive());
        EXPECT_FALSE(BodyOf(item).GetCollider().IsEnabled());
        EXPECT_FALSE(player.collider.Hit(kLayerWeaponItem));
        // Emptied in each round, so that a record can come only from the drawing that follows.
        log.Clear();
        items.front()->Draw();
        EXPECT_TRUE(log.Records().empty());
    }
    items.front()->SetEnabled(true);
    EXPECT_TRUE(PickUp(item));
    EXPECT_TRUE(SoundStarted(item));
}

TEST_F(ItemTest, WhatEachItemGivesAndHowLoudItSounds) {
    struct Case {
        Kind kind;
        float volume;
        bool addsPart;
        bool banner;
    };
    const Case cases[] = {{Kind::Heal, 0.1f, false, false},
                          {Kind::ShotGun, 0.4f, false, true},
                          {Kind::WeaponPart, 0.4f, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.kind));
        Restart();
        // The inventory is a singleton that SetUp does not empty, so parts from earlier cases are
        // still in it. The counts are therefore compared as differences.
        int before[kPartTypeCount];
        for (int type = 0; type < kPartTypeCount; ++type) before[type] = inventory->Count(static_cast<PartType>(type));
        CBaseItem& item = Spawn(c.kind, 0.0f, 0.0f, 6);
        player.MoveTo(0.0f, 0.0f);
        ASSERT_TRUE(PickUp(item));

        for (int type = 0; type < kPartTypeCount; ++type) {
            int added = 0;
            if (c.addsPart && dynamic_cast<CWeaponPartItem&>(item).GetPart().type == type) added = 1;
            EXPECT_EQ(inventory->Count(static_cast<PartType>(type)), before[type] + added) << "type " << type;
        }
        if (c.addsPart) {
            WeaponPartData expected = dynamic_cast<CWeaponPartItem&>(item).GetPart();
            const auto type = static_cast<PartType>(expected.type);
            // A part carries the id -1 until it is stored; in the inventory its id is its index
            // within its type. If the type held 3 parts before, it now holds 4 and the new one has
            // id 3. The remaining fields must arrive unchanged.
            expected.id = inventory->Count(type) - 1;
            EXPECT_EQ(inventory->GetPart(type, expected.id), expected);
        }
        // PickUp returned in the frame of the taking, so this is exactly one frame later and the
        // banner's alpha has a known value.
        Frame();
        const GetWeaponGUI* banner = BannerOf(item);
        ASSERT_EQ(banner != nullptr, c.banner);
        if (banner != nullptr) {
            EXPECT_FLOAT_EQ(banner->GetAlpha(), 0.02f) << "rising";
        }

        // Heard against the same sound at full volume.
        ASSERT_TRUE(BodyOf(item).GetSoundInstance()->IsPlaying());
        // Drops what was captured so far, so that the next audio update leaves the item's sound
        // alone in the buffer and the level can be measured from sample 0.
        audio_testing::ClearRenderedSamples();
        GqAudioManager::GetInstance()->Update();
        const double itemLevel = RenderedLevel(0);
        // Stopped before the reference plays; otherwise both sounds would be mixed into the second
        // measurement.
        item.StopSound();
        EXPECT_FALSE(BodyOf(item).GetSoundInstance()->IsPlaying()) << "stopped at once";
        auto reference =
            GqResourceManager::GetInstance()->GetSound(c.kind == Kind::Heal ? kHealSound : kWeaponSound)->CreateInstance(false);
        reference->Play(false, true);
        // The item's samples are still in the buffer, so the reference is measured from the
        // present end onwards.
        const std::size_t start = audio_testing::RenderedSamples().size();
        GqAudioManager::GetInstance()->Update();
        const double fullLevel = RenderedLevel(start);
        reference->Stop();
        // Guards the division below and keeps a silent device from passing as a result.
        ASSERT_GT(fullLevel, 0.1);
        // Both sounds come from the same file, and the level grows in proportion to the volume, so
        // the ratio is the item's volume: about 0.1 for the heal item and 0.4 for the other two.
        EXPECT_NEAR(itemLevel / fullLevel, c.volume, 0.02);
    }
}

TEST_F(ItemTest, DrawsShadowThenSpriteAndAfterThePickUpOnlyItsSparkles) {
    struct Case {
        Kind kind;
        int size;
        SpriteRect source;
    };
    const Case cases[] = {{Kind::Heal, 40, {0, 0, 32, 32}},
                          {Kind::ShotGun, 70, {0, 0, 64, 64}},
                          {Kind::WeaponPart, 70, {0, 0, 64, 64}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(NameOf(c.kind));
        Restart();
        // A camera away from the origin shows that it is subtracted: an item at (100, 50) seen
        // from (20, 30) is drawn at (80, 20).
        SceneManager::GetInstance()->SetCameraPos(20.0f, 30.0f);
        CBaseItem& item = Spawn(c.kind, 100.0f, 50.0f, 3);
        const GqTexture* picture = BodyOf(item).GetTexture().get();
        switch (c.kind) {
            case Kind::Heal: EXPECT_EQ(picture, Texture("Data/Texture/Item/HealItem.png")); break;
            case Kind::ShotGun: EXPECT_EQ(picture, Texture("Data/Texture/Weapon/weapon/Shotgun.png")); break;
            case Kind::WeaponPart: {
                const WeaponPartData& part = dynamic_cast<CWeaponPartItem&>(item).GetPart();
                EXPECT_EQ(picture, Texture(WeaponPartTexturePath(part.kind, part.type)));
                break;
            }
        }
        Frame();
        DrawLogScope log;
        item.Draw();
        // Items with a banner draw it before anything else, even while it is still invisible, so
        // their own records start at index 1. That makes two records for the heal item and three
        // for the others.
        const std::size_t first = BannerOf(item) != nullptr ? 1 : 0;
        ASSERT_EQ(log.Records().size(), first + 2);
        if (first == 1) {
            EXPECT_EQ(log.Records()[0].texture, Texture(kBannerTexture));
            EXPECT_EQ(log.Records()[0].colour.w, 0.0f) << "not started";
        }
        const DrawRecord& shadow = log.Records()[first];
        EXPECT_EQ(shadow.texture, Texture(kShadowTexture));
        EXPECT_EQ(shadow.width, 50);
        EXPECT_EQ(shadow.height, 28);
        // The shadow lies 18 below the item's centre, 20 - 18 = 2, and is flattened to 0.4 of its
        // height. The scale has to come first in the product, or the offset would be flattened
        // too.
        EXPECT_EQ(shadow.world, Matrix::CreateScale(1.0f, 0.4f, 1.0f) * Matrix::CreateTranslation(80.0f, 2.0f));
        const DrawRecord& sprite = log.Records()[first + 1];
        EXPECT_EQ(sprite.texture, picture);
        EXPECT_EQ(sprite.width, c.size);
        EXPECT_EQ(sprite.height, c.size);
        EXPECT_EQ(sprite.source, c.source);
        EXPECT_EQ(sprite.colour.x, 1.0f);
        EXPECT_EQ(sprite.colour.y, 1.0f);
        EXPECT_EQ(sprite.colour.z, 1.0f);
        EXPECT_EQ(sprite.colour.w, 1.0f);
        EXPECT_EQ(sprite.pivot.x, 0.5f);
        EXPECT_EQ(sprite.pivot.y, 0.5f);
        EXPECT_EQ(sprite.world, Matrix::CreateTranslation(80.0f, 20.0f));

        player.MoveTo(100.0f, 50.0f);
        ASSERT_TRUE(PickUp(item));
        Frame();  // the sparkles have moved once from the item
        log.Clear();
        item.Draw();
        // The exact count also proves that the shadow and the sprite are gone: besides the banner
        // there is nothing but sparkles.
        ASSERT_EQ(log.Records().size(), first + ItemBody::kSparkleCount);
        for (std::size_t i = first; i < log.Records().size(); ++i) {
            const DrawRecord& sparkle = log.Records()[i];
            ASSERT_EQ(sparkle.texture, Texture(kSparkleTexture));
            // The sparkle's own origin taken through its matrix gives its centre on the screen,
            // whatever its scale or rotation.
            const Float4 centre = sparkle.world.TransformPoint(0.0f, 0.0f);
            EXPECT_NEAR(centre.x, 80.0f, 1.0f);
            EXPECT_GE(centre.y, 20.0f);
            EXPECT_LE(centre.y, 22.0f);
            EXPECT_EQ(sparkle.colour.y, 0.7f) << "green";
        }
        // Leaving the view does not hide the sparkles of a taken item.
        SceneManager::GetInstance()->SetCameraPos(3000.0f, 0.0f);
        Frame();
        log.Clear();
        item.Draw();
        EXPECT_EQ(log.Records().size(), first + ItemBody::kSparkleCount);
    }
}

TEST_F(ItemTest, OffTheViewTheHealItemDrawsNothingAndAWeaponItemStillItsBanner) {
    struct Case {
        Kind kind;
        float x;
        bool itemCulled;
    };
    // An item is culled once its whole width is outside: half the 1280 wide view plus half the
    // sprite, so 640 + 20 = 660 for the heal item and 640 + 35 = 675 for the others. Exactly on
    // the limit counts as outside, on either side.
    const Case cases[] = {{Kind::Heal, 659.9f, false},       {Kind::Heal, 660.0f, true},
                          {Kind::Heal, -660.0f, true},       {Kind::WeaponPart, 674.9f, false},
                          {Kind::WeaponPart, 675.0f, true},  {Kind::ShotGun, -675.0f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << NameOf(c.kind) << " at " << c.x);
        Restart();
        CBaseItem& item = Spawn(c.kind, c.x, 0.0f);
        Frame();
        EXPECT_EQ(BodyOf(item).IsCulled(), c.itemCulled);
        DrawLogScope log;
        item.Draw();
        if (c.kind == Kind::Heal) {
            // The shadow goes together with the sprite, so a culled heal item leaves no record at
            // all.
            EXPECT_EQ(log.Records().empty(), c.itemCulled);
        } else {
            ASSERT_FALSE(log.Records().empty());
            EXPECT_EQ(log.Records()[0].texture, Texture(kBannerTexture));
        }
    }
}

TEST_F(ItemTest, TheHealPictureRestsOnItsFirstCellThenRunsThroughTheSheet) {
    struct Case {
        int updates;
        int column, row;
    };
    // From update 64 on the cell is the number of updates less 63, in rows of eight: 70 gives cell
    // 7, 71 gives cell 8 at the start of row 1, and 94 gives cell 31, the last. Update 95 is back
    // on cell 0 and the rest begins again, so the cycle takes 95 updates and 159 shows the same
    // cell as 64.
    const Case cases[] = {{63, 0, 0},  {64, 1, 0},  {70, 7, 0},       {71, 0, 1},      {94, 7, 3},
                          {95, 0, 0},  {158, 0, 0}, {159, 1, 0}};
    CBaseItem& item = Spawn(Kind::Heal);
    int done = 0;
    DrawLogScope log;
    for (const Case& c : cases) {
        // The count of updates carries on from case to case on one item, so the table must stay in
        // ascending order.
        for (; done < c.updates; ++done) Frame();
        log.Clear();
        item.Draw();
        // Record 0 is the shadow and record 1 the picture whose source cell is checked.
        ASSERT_EQ(log.Records().size(), 2u);
        EXPECT_EQ(log.Records()[1].source, (SpriteRect{32 * c.column, 32 * c.row, 32, 32})) << c.updates;
    }
}

TEST(WeaponPartItem, PartStatsGrowWithTheLevelInSinglePrecision) {
    struct Case {
        WeaponKind kind;
        PartType type;
        int level;
        int Atk, Def, Heal;
        float Tension;
        int reload;
    };
    // The tension is written as level times a float rate, so it is rounded just as a single
    // precision product is; the comparison below is exact and a decimal literal might differ in
    // the last bit. The rows with level 0 show the values a part has before any growth.
    const Case cases[] = {
        {WeaponKind::EnergyAssult, PartType::Barrel, 6, 0, 2, 5, 6 * 0.03f, 0},
        {WeaponKind::Sniper, PartType::Stock, 6, 19, 0, 0, 0.0f, 0},
        {WeaponKind::Assult, PartType::Barrel, 10, 0, 3, 2, 10 * 0.05f, 0},
        // 0.9f × 10 rounds up to 9 in floats; in doubles it would truncate to 8.
        {WeaponKind::EnergyShotGun, PartType::Barrel, 10, 15, 5, 9, 10 * 0.04f, 0},
        {WeaponKind::ShotGun, PartType::Barrel, 20, 26, 7, 6, 20 * 0.06f, 0},
        {WeaponKind::ShotGun, PartType::Barrel, 5, 9, 1, 1, 5 * 0.06f, 0},
        {WeaponKind::Homing, PartType::Stock, 0, 5, 0, 0, 0.0f, 0},
        {WeaponKind::Homing, PartType::Body, 9, 0, 0, 0, 0.0f, 50},
        {WeaponKind::Sniper, PartType::Body, 0, 0, 0, 0, 0.0f, 50},
    };
    for (const Case& c : cases) {
        const WeaponPartData part =
            CWeaponPartItem::MakePart(static_cast<int>(c.kind), static_cast<int>(c.type), c.level);
        SCOPED_TRACE(testing::Message() << "kind " << part.kind << " type " << part.type << " level " << c.level);
        // A part that was only made is not in the inventory yet, so it has no index there.
        EXPECT_EQ(part.id, -1);
        EXPECT_EQ(part.level, c.level);
        EXPECT_EQ(part.Atk, c.Atk);
        EXPECT_EQ(part.Def, c.Def);
        EXPECT_EQ(part.Heal, c.Heal);
        EXPECT_EQ(part.Tension, c.Tension);
        EXPECT_EQ(part.reload, c.reload);
        EXPECT_EQ(part.reserved, 0.0f);
    }
}

TEST(WeaponPartItem, ThePartIsOfAnyKindAndTypeAtTheFloorOrOneBelow) {
    struct Case {
        int floor;
        std::set<int> levels;
    };
    const Case cases[] = {{0, {0}}, {1, {0, 1}}, {6, {5, 6}}, {12, {11, 12}}};
    // A fixed seed gives the same draws in each run, so the sets below cannot vary from one run to
    // the next.
    GqRandom::GetInstance()->Seed(1234);
    for (const Case& c : cases) {
        CWeaponPartItem item;
        item.SetFloor(c.floor);
        std::set<int> levels, kinds, types;
        // Comparing sets asks for two things at once: no draw falls outside the wanted values, and
        // each of them turns up within 300 draws. For floor 0 this also means that the level never
        // falls to -1.
        for (int i = 0; i < 300; ++i) {
            item.RandomPart();
            levels.insert(item.GetPart().level);
            kinds.insert(item.GetPart().kind);
            types.insert(item.GetPart().type);
        }
        EXPECT_EQ(levels, c.levels) << "floor " << c.floor;
        EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5}));
        EXPECT_EQ(types, (std::set<int>{0, 1, 2}));
    }
}

TEST_F(ItemTest, DestroyingThroughTheBaseReleasesWhatTheItemHolds) {
    for (Kind kind : {Kind::Heal, Kind::ShotGun, Kind::WeaponPart}) {
        SCOPED_TRACE(NameOf(kind));
        // A weak pointer watches the sound without keeping it alive; a shared one held here would
        // make the last check fail.
        std::weak_ptr<GqSoundInstance> sound = BodyOf(Spawn(kind)).GetSoundInstance();
        ASSERT_FALSE(sound.expired());
        // Nothing was picked up, so this also shows that an item whose sound never started can be
        // told to stop it.
        items.back()->StopSound();
        // The item is deleted through a pointer to the base, so the derived part and the sound it
        // holds are released only because the base's destructor is virtual.
        items.pop_back();
        // Expired means that no owner is left anywhere, the audio manager included.
        EXPECT_TRUE(sound.expired());
    }
}

}  // namespace
