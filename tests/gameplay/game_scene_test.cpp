// The game scene run by the scene manager through whole frames: what it hands
// its widgets, the music by the state of the run, Esc quitting without a
// save, Decide at the end of a run saving and returning to the title, and the
// HUD layers copied onto the screen in shrinking columns.
#include "gameplay/game_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/collision_manager.h"
#include "framework/draw_log.h"
#include "framework/scene_manager.h"
#include "framework/sound_instance.h"
#include "gameplay/tension/tension_manager.h"
#include "gameplay/weapon/save_data_loader.h"
#include "screens/title/title_scene.h"
#include "tests/support/equip_parts.h"
#include "tests/support/gpu_test.h"
#include "tests/support/menu_frames.h"
#include "tests/support/recording_scene.h"

namespace {

using namespace menu_test;
namespace fs = std::filesystem;

SceneLog g_log;

// The real game scene; every other scene records what is done to it.
std::unique_ptr<BaseScene> GameAndRecordingScenes(SceneId id) {
    if (id == kSceneGame) return std::make_unique<GameScene>();
    return std::make_unique<RecordingScene>(g_log, "scene" + std::to_string(id));
}

// The real game and title scenes; every other scene records what is done to it.
std::unique_ptr<BaseScene> GameAndTitleScenes(SceneId id) {
    if (id == kSceneTitle) return std::make_unique<TitleScene>();
    return GameAndRecordingScenes(id);
}

const char* const kSaveFiles[] = {kStockSavePath, kBodySavePath, kBarrelSavePath, kCustomSavePath};

class GameSceneTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        fs::create_directories("Data/SaveData");
        fs::create_directories("Data/Sound/GameScene");
        for (const char* name : {"GameSound.wav", "BossBGM.wav", "GameClearBGM.wav"}) {
            folder.Write(std::string("Data/Sound/GameScene/") + name, test_support::ToneWav({}));
        }
        test_support::EquipParts(0, 0, 0);
        manager->SetSceneFactory(&GameAndRecordingScenes);
        manager->endlessMode = false;
        manager->Start();
        manager->ChangeScene(kSceneGame);
        g_log.Clear();
        for (const char* path : kSaveFiles) fs::remove(path);
    }
    void TearDown() override {
        manager->ReleaseScene();
        manager->Release();
        manager->SetSceneFactory(&SceneManager::CreateScene);
        MenuFixture::TearDown();
    }

    // One pass of the main loop, from the input to the drawing.
    void Frame() {
        Poll();
        manager->Update();
        CCollisionManager::GetInstance()->ClearHits();
        CCollisionManager::GetInstance()->Update(SceneManager::GetInstance()->GetCameraPos());
        manager->UpdateMatrix();
        manager->Draw();
    }
    // Raw key queries see a key in the frame it goes down; actions one frame later.
    void Tap(int key) {
        pt::SetKeyDown(key, true);
        Frame();
        Frame();
        pt::SetKeyDown(key, false);
        Frame();
    }
    // An enemy bullet on the player every frame until the HP is gone; the
    // frame in which it reached 0 is the last one run.
    void KillPlayer() {
        for (int frame = 0; frame < 1000 && Game()->GetPlayer().GetHP() > 0; ++frame) {
            Game()->GetPlayer().GetCollider().AddHits(kLayerEnemyBullet);
            Frame();
        }
        ASSERT_LE(Game()->GetPlayer().GetHP(), 0);
    }

    GameScene* Game() const {
        return manager->GetSceneId() == kSceneGame ? static_cast<GameScene*>(manager->GetScene()) : nullptr;
    }
    bool Playing(GameScene::Track track) const {
        const auto& music = Game()->GetMusic(track);
        return music && music->IsPlaying();
    }
    static bool AnySaveFile() {
        for (const char* path : kSaveFiles) {
            if (fs::exists(path)) return true;
        }
        return false;
    }
    bool QuitRequested() const { return Application::GetInstance()->quitRequested; }

    SceneManager* manager = SceneManager::GetInstance();
};

TEST_F(GameSceneTest, InitHandsTheWidgetsThePlayerAndTheFloorAndStartsTheGameMusic) {
    ASSERT_NE(Game(), nullptr);
    Frame();
    GameScene& game = *Game();
    const CPlayer& player = game.GetPlayer();

    CTensionManager* tension = CTensionManager::GetInstance();
    EXPECT_EQ(tension->GetPlayer(), &game.GetPlayer());
    EXPECT_TRUE(tension->IsEnabled());

    // The player feeds the HP gauge and the gun panel it was given.
    EXPECT_EQ(game.GetHPBar().GetMax(), player.GetMaxHP());
    EXPECT_EQ(game.GetHPBar().GetHP(), player.GetHP());
    EXPECT_EQ(game.GetGunGUI().GetBulletGUI().GetMax(), player.GetWeapon().GetMagazine());
    EXPECT_EQ(game.GetFloorGUI().GetFloor(), 1);
    EXPECT_EQ(game.GetMap().GetFloor(), 1);
    EXPECT_EQ(player.GetFloor(), 1);

    EXPECT_TRUE(Playing(GameScene::kGameMusic));
    EXPECT_FALSE(Playing(GameScene::kBossMusic));
    EXPECT_FALSE(Playing(GameScene::kClearMusic));
    EXPECT_FALSE(game.GetGameOverGUI().IsShown());
}

TEST_F(GameSceneTest, ReleaseEndsTheRunForTheTensionAndTheMusic) {
    Frame();
    const auto gameMusic = Game()->GetMusic(GameScene::kGameMusic);
    manager->ChangeScene(kSceneTitle);
    EXPECT_EQ(CTensionManager::GetInstance()->GetPlayer(), nullptr);
    EXPECT_FALSE(CTensionManager::GetInstance()->IsEnabled());
    EXPECT_FALSE(gameMusic->IsPlaying());
}

TEST_F(GameSceneTest, EscQuitsInTheFrameItGoesDownWithoutSaving) {
    for (bool gameOver : {false, true}) {
        SCOPED_TRACE(gameOver ? "game over" : "playing");
        Application::GetInstance()->quitRequested = false;
        if (gameOver) KillPlayer();
        Frame();
        pt::SetKeyDown(platform::VK_ESCAPE, true);
        Frame();
        EXPECT_TRUE(QuitRequested());
        pt::SetKeyDown(platform::VK_ESCAPE, false);
        EXPECT_EQ(manager->GetSceneId(), kSceneGame);
        EXPECT_FALSE(AnySaveFile());
    }
}

TEST_F(GameSceneTest, DecideDoesNothingInPlayAndAtGameOverSavesAndReturnsToTheTitle) {
    Tap('\r');
    EXPECT_EQ(manager->GetSceneId(), kSceneGame);
    EXPECT_FALSE(AnySaveFile());

    KillPlayer();
    // The screen is up in the frame the HP reached 0.
    EXPECT_TRUE(Game()->GetGameOverGUI().IsShown());
    EXPECT_TRUE(Playing(GameScene::kGameMusic));  // the track goes on

    Tap('\r');
    EXPECT_EQ(manager->GetSceneId(), kSceneTitle);
    for (const char* path : kSaveFiles) EXPECT_TRUE(fs::exists(path)) << path;
    EXPECT_EQ(g_log.Count("scene1 Init"), 1);
    EXPECT_FALSE(QuitRequested());
}

TEST_F(GameSceneTest, DecideInTheFrameTheHPReachesZeroAlreadyEndsTheRun) {
    CPlayer& player = Game()->GetPlayer();
    while (player.GetHP() > 4) {
        player.GetCollider().AddHits(kLayerEnemyBullet);
        Frame();
    }
    // Actions follow the keys a frame late: Decide counts in the next frame.
    pt::SetKeyDown('\r', true);
    player.GetCollider().AddHits(kLayerEnemyBullet);
    Frame();
    ASSERT_EQ(manager->GetSceneId(), kSceneGame);
    ASSERT_EQ(Game()->GetPlayer().GetHP(), 2);
    Game()->GetPlayer().GetCollider().AddHits(kLayerEnemyBullet);
    Frame();
    pt::SetKeyDown('\r', false);
    EXPECT_EQ(manager->GetSceneId(), kSceneTitle);
    for (const char* path : kSaveFiles) EXPECT_TRUE(fs::exists(path)) << path;
}

TEST_F(GameSceneTest, TheGameClearPlaysTheClearMusicAndDecideThereSavesAndReturnsToTheTitle) {
    CMapManager& map = Game()->GetMap();
    map.NextFloor(4);
    for (const auto& enemy : map.GetEnemies()) {
        if (enemy->GetRoomIndex() == 1) enemy->SetAlive(false);
    }
    for (int frame = 0; frame < 5 && !map.IsGameClear(); ++frame) Frame();
    ASSERT_TRUE(map.IsGameClear());
    EXPECT_TRUE(Playing(GameScene::kClearMusic));
    EXPECT_FALSE(Playing(GameScene::kGameMusic));
    EXPECT_FALSE(Playing(GameScene::kBossMusic));
    EXPECT_FALSE(Game()->GetGameOverGUI().IsShown());
    EXPECT_FALSE(AnySaveFile());

    // Still within the clear screen's opening explosion.
    Tap('\r');
    EXPECT_EQ(manager->GetSceneId(), kSceneTitle);
    for (const char* path : kSaveFiles) EXPECT_TRUE(fs::exists(path)) << path;
}

// After the clear the player may still walk into the open gate; Decide during
// the gate's fade-out must not leave the title black.
TEST_F(GameSceneTest, DecideWhileTheGateFadesOutAfterTheClearGivesAVisibleTitle) {
    manager->SetSceneFactory(&GameAndTitleScenes);
    CMapManager& map = Game()->GetMap();
    map.NextFloor(4);
    for (const auto& enemy : map.GetEnemies()) {
        if (enemy->GetRoomIndex() == 1) enemy->SetAlive(false);
    }
    for (int frame = 0; frame < 5 && !map.IsGameClear(); ++frame) Frame();
    ASSERT_TRUE(map.IsGameClear());
    Frame();
    const Float2 gate = map.GetGate().GetPosition();
    Game()->GetPlayer().SetPosition(gate.x, gate.y);
    for (int frame = 0; frame < 5 && manager->GetFadeState() != kFadeOut; ++frame) Frame();
    ASSERT_EQ(manager->GetFadeState(), kFadeOut);

    pt::SetKeyDown('\r', true);
    for (int frame = 0; frame < 3 && manager->GetSceneId() == kSceneGame; ++frame) Frame();
    pt::SetKeyDown('\r', false);
    ASSERT_EQ(manager->GetSceneId(), kSceneTitle);
    ASSERT_EQ(manager->GetFadeState(), kFadeOut) << "the gate's fade-out still runs";
    for (int frame = 0; frame < 32; ++frame) Frame();
    EXPECT_EQ(manager->GetFadeState(), kFadeNone);
    EXPECT_EQ(manager->GetFadeColor().w, 0.0f) << "the title shows through the fade overlay";
    EXPECT_EQ(manager->GetSceneId(), kSceneTitle) << "no run starts without a choice";
    EXPECT_EQ(TitleScene::GetStartPhase(), TitleScene::kStartIdle);
}

TEST_F(GameSceneTest, TheBossRoomOfASpecialFloorPlaysTheBossMusicUntilThePlayerLeaves) {
    CMapManager& map = Game()->GetMap();
    map.NextFloor(4);
    ASSERT_TRUE(map.IsSpecialFloor());
    const AreaData& boss = map.GetAreas().at(1);
    const float cell = 52.0f;
    const Float2 start = Game()->GetPlayer().GetPosition();
    Game()->GetPlayer().SetPosition(cell * (boss.roomX + boss.roomW / 2), -cell * (boss.roomY + boss.roomH / 2));
    Frame();
    ASSERT_TRUE(map.IsBossBattle());
    EXPECT_TRUE(Playing(GameScene::kBossMusic));
    EXPECT_FALSE(Playing(GameScene::kGameMusic));

    Game()->GetPlayer().SetPosition(start.x, start.y);
    Frame();
    EXPECT_FALSE(map.IsBossBattle());
    EXPECT_TRUE(Playing(GameScene::kGameMusic));
    EXPECT_FALSE(Playing(GameScene::kBossMusic));
    EXPECT_FALSE(Playing(GameScene::kClearMusic));
}

TEST_F(GameSceneTest, InEndlessModeTheGameMusicReturnsWhenTheBossRoomsLastEnemyDies) {
    manager->endlessMode = true;
    CMapManager& map = Game()->GetMap();
    map.NextFloor(3);
    ASSERT_TRUE(map.IsSpecialFloor());
    const AreaData& boss = map.GetAreas().at(1);
    Game()->GetPlayer().SetPosition(52.0f * (boss.roomX + 2), -52.0f * (boss.roomY + 2));
    Frame();
    ASSERT_TRUE(map.IsBossBattle());
    EXPECT_TRUE(Playing(GameScene::kBossMusic));
    EXPECT_FALSE(Playing(GameScene::kGameMusic));

    const auto& enemies = map.GetEnemies();
    ASSERT_GE(enemies.size(), 2u);
    for (std::size_t i = 0; i + 1 < enemies.size(); ++i) enemies[i]->SetAlive(false);
    Frame();
    EXPECT_TRUE(Playing(GameScene::kBossMusic)) << "one enemy left";
    enemies.back()->SetAlive(false);
    Frame();
    EXPECT_FALSE(map.IsBossBattle());
    EXPECT_TRUE(Playing(GameScene::kGameMusic));
    EXPECT_FALSE(Playing(GameScene::kBossMusic));
    EXPECT_FALSE(Playing(GameScene::kClearMusic));
    EXPECT_FALSE(map.IsGameClear());
}

struct Column {
    int source = 0;
    float x = 0.0f;
    float heightScale = 0.0f;
    float alpha = 0.0f;
};

TEST_F(GameSceneTest, EachHudLayerIsCopiedAsShrinkingOneTexelColumnsInItsOrder) {
    Frame();
    DrawLogScope log;
    manager->Draw();
    const GameScene& game = *Game();

    // The columns of every layer, in drawing order, and which layer came when.
    std::vector<const GqTexture*> order;
    std::vector<std::vector<Column>> columns(GameScene::kLayerCount);
    std::size_t firstColumn = log.Records().size();
    for (std::size_t i = 0; i < log.Records().size(); ++i) {
        const DrawRecord& r = log.Records()[i];
        for (int layer = 0; layer < GameScene::kLayerCount; ++layer) {
            if (r.texture != &game.GetLayer(static_cast<GameScene::Layer>(layer))) continue;
            firstColumn = std::min(firstColumn, i);
            if (order.empty() || order.back() != r.texture) order.push_back(r.texture);
            EXPECT_EQ(r.width, 1);
            EXPECT_EQ(r.height, 720);
            EXPECT_EQ(r.source.width, 1);
            EXPECT_EQ(r.source.height, 720);
            EXPECT_EQ(r.world.m[3][1], 0.0f);
            columns[layer].push_back({r.source.x, r.world.m[3][0], r.world.m[1][1], r.colour.w});
        }
    }
    const std::vector<const GqTexture*> wantOrder = {
        &game.GetLayer(GameScene::kLeftBack), &game.GetLayer(GameScene::kLeftFront),
        &game.GetLayer(GameScene::kRightBack), &game.GetLayer(GameScene::kRightFront)};
    EXPECT_EQ(order, wantOrder);

    struct Want {
        GameScene::Layer layer;
        std::size_t count;
        int firstSource;
        int lastSource;
        float lastHeight;  // in units, as the eye sees it
        float alpha;
    };
    const Want wants[] = {
        {GameScene::kLeftBack, 640, 0, 639, 662.6f, 0.5f},
        {GameScene::kLeftFront, 640, 0, 639, 662.6f, 1.0f},
        {GameScene::kRightBack, 780, 1280, 501, 650.7f, 0.5f},
        {GameScene::kRightFront, 780, 1280, 501, 650.7f, 1.0f},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.layer);
        const std::vector<Column>& c = columns[w.layer];
        ASSERT_EQ(c.size(), w.count);
        EXPECT_EQ(c.front().source, w.firstSource);
        EXPECT_EQ(c.back().source, w.lastSource);
        // Each column where a direct drawing would put it, full height at the edge.
        EXPECT_FLOAT_EQ(c.front().x, static_cast<float>(w.firstSource - 640));
        EXPECT_FLOAT_EQ(c.back().x, static_cast<float>(w.lastSource - 640));
        EXPECT_FLOAT_EQ(c.front().heightScale, 1.0f);
        EXPECT_NEAR(720.0f * c.back().heightScale, w.lastHeight, 0.1f);
        EXPECT_FLOAT_EQ(c[10].heightScale, std::pow(0.99987f, 10.0f));
        for (const Column& column : c) ASSERT_EQ(column.alpha, w.alpha);
    }

    // The radar, centred on its place, goes into the right-hand back layer:
    // after the left-hand columns, before the right-hand ones.
    const std::vector<DrawRecord>& records = log.Records();
    std::size_t radarAt = records.size();
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].texture == &game.GetRadar().GetTarget()) radarAt = i;
    }
    ASSERT_LT(radarAt, records.size());
    EXPECT_FLOAT_EQ(records[radarAt].world.m[3][0], 438.0f);
    EXPECT_FLOAT_EQ(records[radarAt].world.m[3][1], 240.0f);
    EXPECT_EQ(records[radarAt - 1].texture, &game.GetLayer(GameScene::kLeftFront));
    std::size_t rightBackAt = radarAt;
    while (rightBackAt < records.size() && records[rightBackAt].texture != &game.GetLayer(GameScene::kRightBack)) {
        ++rightBackAt;
    }
    EXPECT_LT(rightBackAt, records.size());

    // The tension tint lies under everything of the floor and the HUD.
    ASSERT_FALSE(log.Records().empty());
    EXPECT_EQ(log.Records().front().texture, CTensionManager::GetInstance()->GetOverlayTexture().get());
    EXPECT_GT(firstColumn, 0u);
}

// What a drawing pass put where: for each record the HUD layer whose copy
// onto the screen follows it (the widgets of a layer draw into it just before
// it is copied), or kOverHud for what comes after the last layer's copy.
constexpr int kOverHud = -1;

std::vector<int> LayerOfEachRecord(const std::vector<DrawRecord>& records, const GameScene& game) {
    std::vector<int> layers(records.size(), kOverHud);
    int current = kOverHud;
    for (std::size_t i = records.size(); i-- > 0;) {
        for (int layer = 0; layer < GameScene::kLayerCount; ++layer) {
            if (records[i].texture == &game.GetLayer(static_cast<GameScene::Layer>(layer))) current = layer;
        }
        layers[i] = current;
    }
    return layers;
}

const GqTexture* CachedTexture(const char* path) { return GqResourceManager::GetInstance()->GetTexture(path).get(); }

TEST_F(GameSceneTest, EveryHudWidgetIsDrawnAtItsPlaceIntoItsOwnLayer) {
    for (int frame = 0; frame < 25; ++frame) Frame();  // the radio panel has popped in
    DrawLogScope log;
    manager->Draw();
    GameScene& game = *Game();
    const std::vector<DrawRecord>& records = log.Records();
    const std::vector<int> layers = LayerOfEachRecord(records, game);
    const float sweeping = 1e9f;  // the banner's x: wherever its sweep has got to
    struct Case {
        const char* widget;
        const GqTexture* texture;  // of a sprite only this widget draws
        int width;                 // 0: any
        Float2 place;              // where that sprite is centred
        int layer;
    };
    const Case cases[] = {
        // The bar starts at the plate's left end: full, it is centred on the gauge.
        {"HP gauge", CachedTexture("Data/Texture/GUI/HP_Bar/GreenBar.png"), 0, {-410.0f, 304.0f},
         GameScene::kLeftFront},
        {"tension gauge (its label, 20 above)", CachedTexture("Data/Texture/GUI/HP_Bar/BarLabel_Tension.png"), 0,
         {-410.0f, 279.0f}, GameScene::kLeftFront},
        {"radio message", CachedTexture("Data/Texture/GUI/RadioCallGUI/RadioCall_Msg_1.png"), 0,
         {-450.0f, -170.0f}, GameScene::kLeftFront},
        {"radio plate", CachedTexture("Data/Texture/GUI/RadioCallGUI/GunGUI_Back2.png"), 0, {-450.0f, -170.0f},
         GameScene::kLeftBack},
        {"radar", &game.GetRadar().GetTarget(), 0, {438.0f, 240.0f}, GameScene::kRightBack},
        {"gun panel plate (18 below)", CachedTexture("Data/Texture/GUI/GunGUI/GunGUI_Back_name.png"), 0,
         {444.0f, -282.0f}, GameScene::kRightBack},
        {"gun panel parts", game.GetPlayer().GetWeapon().GetPartImage(PartType::Body).GetTexture().get(), 0,
         {444.0f, -282.0f}, GameScene::kRightFront},
        {"floor counter (its letter, three cells on)", CachedTexture("Data/Texture/GUI/FloorGUI/F.png"), 21,
         {465.0f + 96.0f, 292.0f - 32.0f / 6.0f}, GameScene::kRightFront},
        {"floor banner", CachedTexture("Data/Texture/GUI/FloorGUI/F.png"), 128, {sweeping, 0.0f}, kOverHud},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.widget);
        int found = 0;
        for (std::size_t i = 0; i < records.size(); ++i) {
            const DrawRecord& r = records[i];
            if (r.texture != c.texture || (c.width != 0 && r.width != c.width)) continue;
            // The place tells the panel's parts from the gun in the player's hand.
            if (c.place.x != sweeping && r.world.m[3][0] != c.place.x) continue;
            ++found;
            EXPECT_FLOAT_EQ(r.world.m[3][1], c.place.y);
            EXPECT_EQ(layers[i], c.layer) << "record " << i;
        }
        EXPECT_GE(found, 1) << "not drawn at its place";
    }
}

TEST_F(GameSceneTest, TheGameClearScreenIsDrawnOverTheHud) {
    CMapManager& map = Game()->GetMap();
    map.NextFloor(4);
    for (const auto& enemy : map.GetEnemies()) enemy->SetAlive(false);
    for (int frame = 0; frame < 5 && !map.IsGameClear(); ++frame) Frame();
    ASSERT_TRUE(map.IsGameClear());
    Frame();
    DrawLogScope log;
    manager->Draw();
    const std::vector<DrawRecord>& records = log.Records();
    const std::vector<int> layers = LayerOfEachRecord(records, *Game());
    const GqTexture* back = CachedTexture("Data/Texture/GUI/GameClearGUI/GAMECLEARBACK.png");
    int found = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (records[i].texture != back) continue;
        ++found;
        EXPECT_EQ(layers[i], kOverHud);
    }
    EXPECT_EQ(found, 1);
}

// With a device: the four layers are screen-sized render targets.
class GameSceneGpuTest : public GpuTest {};

TEST_F(GameSceneGpuTest, InitMakesFourScreenSizedRenderTargets) {
    test_support::EquipParts(0, 0, 0);
    SceneManager::GetInstance()->endlessMode = false;
    auto game = std::make_unique<GameScene>();
    game->Init();
    for (int layer = 0; layer < GameScene::kLayerCount; ++layer) {
        const GqTexture& target = game->GetLayer(static_cast<GameScene::Layer>(layer));
        EXPECT_FALSE(target.IsEmpty()) << layer;
        EXPECT_NE(target.renderTargetView, nullptr) << layer;
        EXPECT_EQ(target.GetWidth(), 1280u) << layer;
        EXPECT_EQ(target.GetHeight(), 720u) << layer;
    }
    game->Release();
    CCollisionManager::GetInstance()->Clear();
}

}  // namespace
