/*
 * Wires the player, map, HUD widgets and tension manager together by pointer, then drives them
 * through each frame. Update advances the game and hands its numbers to the widgets, UpdateMatrix
 * places everything, and Draw2D draws the world first and the bent HUD over it. PlaceHud and
 * ImGuiDebug share hudPositions: one reads it, the other edits it. Each HUD layer is filled off
 * screen and then copied to the back buffer by the column copier of its side.
 */
#include "gameplay/game_scene.h"

#include <imgui.h>

#include "framework/application.h"
#include "framework/collision_manager.h"
#include "framework/direct3d.h"
#include "framework/key_config.h"
#include "framework/keyboard.h"
#include "framework/render_states.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/shader_manager.h"
#include "framework/sound_effect.h"
#include "framework/sound_instance.h"
#include "framework/sprite_shader.h"
#include "gameplay/tension/tension_manager.h"
#include "gameplay/weapon/weapon_parts_inventory.h"
#include "platform/win_types.h"

namespace {

// Indexed by Track, so the rows have to keep the order of that enum.
constexpr const char* kMusicPaths[GameScene::kTrackCount] = {
    "Data/Sound/GameScene/GameSound.wav",
    "Data/Sound/GameScene/BossBGM.wav",
    "Data/Sound/GameScene/GameClearBGM.wav",
};

// Starting positions indexed by HudPlace; a new place needs its row at the same index.
constexpr Float2 kHudStart[GameScene::kPlaceCount] = {
    {-410.0f, 304.0f},  // HP gauge
    {444.0f, -264.0f},  // gun panel
    {438.0f, 240.0f},   // radar
    {465.0f, 292.0f},   // floor counter
    {-410.0f, 259.0f},  // tension gauge
};

// Alpha 0: a layer stays see-through wherever no widget drew.
constexpr float kClearLeftAndBack[4] = {0.8f, 0.8f, 0.8f, 0.0f};
constexpr float kClearRightFront[4] = {0.5f, 0.5f, 0.5f, 0.0f};

constexpr Float4 kFrontColour{1.0f, 1.0f, 1.0f, 1.0f};
// Halves the alpha of a back layer as it is copied, so the scene shows through it.
constexpr Float4 kBackColour{1.0f, 1.0f, 1.0f, 0.5f};

// Kept across calls of the developers' window.
int g_debugFloor = 1;
// Nothing sets this to true again, so a designer window that was closed stays away until the
// program is restarted.
bool g_designerOpen = true;
float g_floorColour[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// Binds a colour target together with the one depth view that the layers and the back buffer
// share; without a device context it does nothing.
void BindOutput(const std::shared_ptr<gpu::RenderTargetView>& target) {
    GqDirect3D* d3d = GqDirect3D::GetInstance();
    if (d3d->context) d3d->context->OMSetRenderTargets(target, d3d->depthView);
}

bool IsLeft(GameScene::Layer layer) { return layer == GameScene::kLeftFront || layer == GameScene::kLeftBack; }
bool IsBack(GameScene::Layer layer) { return layer == GameScene::kLeftBack || layer == GameScene::kRightBack; }

}  // namespace

// The player receives hpBar and gunGUI ahead of their own Init, so that player.Init runs with both
// already set; the map receives the player before map.Init for the same reason. The pointers
// handed out lead to members of this scene, which cannot be copied, so they hold only as long as
// the scene lives. The floor counter reads its number after map.Init.
void GameScene::Init() {
    CTensionManager* tension = CTensionManager::GetInstance();
    tension->Init();
    tension->SetPlayer(&player);
    tension->SetEnabled(true);

    InitMusic();

    player.SetHPBar(&hpBar);
    player.SetGunGUI(&gunGUI);
    player.Init();

    map.SetPlayer(&player);
    map.Init();

    gunGUI.Init();
    hpBar.Init();
    radar.Init();
    radar.SetEnemyMarkers(&map.GetEnemyMarkers());
    radar.SetMapChips(&map.GetMapChips());
    radar.SetItems(&map.GetItems());
    radar.SetDoors(&map.GetDoors());
    radar.SetGate(&map.GetGate());
    floorGUI.Init();
    floorGUI.SetFloor(map.GetFloor());
    gameOverGUI.Init();
    tensionBar.Init();

    for (int place = 0; place < kPlaceCount; ++place) hudPositions[place] = kHudStart[place];
    hpBar.SetPos(hudPositions[kHpBarPlace].x, hudPositions[kHpBarPlace].y);
    gunGUI.SetPos(hudPositions[kGunPlace].x, hudPositions[kGunPlace].y);
    radar.SetPos(hudPositions[kRadarPlace].x, hudPositions[kRadarPlace].y);
    floorGUI.SetPos(hudPositions[kFloorPlace].x, hudPositions[kFloorPlace].y);
    tensionBar.SetPos(hudPositions[kTensionPlace].x, hudPositions[kTensionPlace].y);

    for (GqTexture& layer : layers) {
        layer.CreateRenderTarget(kLayerWidth, kLayerHeight, gpu::FORMAT_R8G8B8A8_UNORM, 1, nullptr);
    }

    player.SetEnemyMarkers(&map.GetEnemyMarkers());
}

// A track whose effect or instance comes back null stays silent: the other methods here test the
// instance before using it, and the run goes on without that track.
void GameScene::InitMusic() {
    GqResourceManager* resources = GqResourceManager::GetInstance();
    for (int track = 0; track < kTrackCount; ++track) {
        Music& m = music[track];
        m.effect = resources->GetSound(kMusicPaths[track]);
        m.instance = m.effect ? m.effect->CreateInstance(false) : nullptr;
        if (m.instance) m.instance->SetVolume(m.volume);
    }
    if (music[kGameMusic].instance) music[kGameMusic].instance->Play(true, true);
}

// The column copiers drop their texel maps here and would build them again at the next copy.
// Tracks are only stopped; their instances stay held by the music array.
void GameScene::Release() {
    radar.Release();
    leftColumns.Release();
    rightColumns.Release();
    map.ClearAll();
    player.Release();
    for (Music& m : music) {
        if (m.instance) m.instance->Stop();
    }
    CTensionManager::GetInstance()->Reset();
}

// The map runs before the player, so a floor change made in map.Update reaches the player in the
// same frame. The HUD numbers are read after both have moved on, and the end of the run is tested
// last, on the state this frame produced.
void GameScene::Update() {
    CTensionManager::GetInstance()->Update();
    tensionBar.UpdateVisible();

    PlaceHud();
    map.Update();

    player.SetFloor(map.GetFloor());
    player.Update();

    UpdateHudValues();

    // UpdateEndOfRun has to stay on the left: it also switches the music and the game-over screen,
    // and behind the key test it would run only in frames where Decide is pressed.
    if (UpdateEndOfRun() && KeyConfig::GetInstance()->IsPressed(kActionDecide)) {
        CWeaponPartsInventory::GetInstance()->Save();
        // This scene is destroyed inside the change: nothing of it is touched
        // afterwards.
        SceneManager::GetInstance()->ChangeScene(kSceneTitle);
        return;
    }

    // Raw Esc, not the Cancel action: the program ends after this frame and
    // the parts picked up in this run are not saved.
    if (GqKeyboard::GetInstance()->IsPressed(platform::VK_ESCAPE)) Application::GetInstance()->quitRequested = true;
}

// The positions go to the widgets every frame, so the developers' window can
// move them.
void GameScene::PlaceHud() {
    gunGUI.SetPos(hudPositions[kGunPlace].x, hudPositions[kGunPlace].y);
    hpBar.SetPos(hudPositions[kHpBarPlace].x, hudPositions[kHpBarPlace].y);
    radar.SetPos(hudPositions[kRadarPlace].x, hudPositions[kRadarPlace].y);
    floorGUI.SetPos(hudPositions[kFloorPlace].x, hudPositions[kFloorPlace].y);
    tensionBar.SetPos(hudPositions[kTensionPlace].x, hudPositions[kTensionPlace].y);
}

void GameScene::UpdateHudValues() {
    gunGUI.UpdateNumbers();
    hpBar.UpdateVisible();
    radar.UpdateBlink();
    floorGUI.SetFloor(map.GetFloor());
    floorGUI.UpdateNumber();
    gameOverGUI.Update();
}

// Death is tested first, so a player who drops to 0 HP in the frame the game is cleared gets the
// game-over screen and not the clear music.
bool GameScene::UpdateEndOfRun() {
    if (player.GetHP() <= 0) {
        // The track playing goes on.
        gameOverGUI.SetKills(map.GetTotalKills());
        gameOverGUI.SetFloor(map.GetFloor());
        gameOverGUI.Show();
        return true;
    }
    // Runs in every frame the player is alive, so the screen goes away again should HP rise above
    // 0.
    gameOverGUI.Hide();
    if (map.IsGameClear()) {
        PlayOnly(kClearMusic);
        return true;
    }
    PlayOnly(map.IsBossBattle() ? kBossMusic : kGameMusic);
    return false;
}

// Called every frame, so the early return keeps a playing track from being started over. It also
// covers a missing instance: the other tracks are then left alone, and the one playing before goes
// on.
void GameScene::PlayOnly(Track track) {
    const std::shared_ptr<GqSoundInstance>& wanted = music[track].instance;
    if (!wanted || wanted->IsPlaying()) return;
    wanted->Play(true, true);
    for (int other = 0; other < kTrackCount; ++other) {
        if (other != track && music[other].instance) music[other].instance->Stop();
    }
}

void GameScene::UpdateMatrix() {
    CTensionManager::GetInstance()->UpdateMatrix();
    map.UpdateMatrix();
    player.UpdateMatrix();  // moves the camera to the player
    gunGUI.UpdateMatrix();
    hpBar.UpdateMatrix();
    // After the player: the radar reads the camera of this frame.
    const Float2 at = player.GetPosition();
    radar.SetPlayerPos(at.x, at.y);
    radar.SetPlayerAngle(player.GetAimAngle());
    radar.UpdateMatrix();
    floorGUI.UpdateMatrix();
    gameOverGUI.UpdateMatrix();
    tensionBar.UpdateMatrix();
}

// Within each side the back layer is copied before the front one, because the copies blend over
// what is already on screen. The map's GUI and the game-over screen come last, straight onto the
// back buffer, so they lie on top and are not bent.
void GameScene::Draw2D() {
    CTensionManager::GetInstance()->Draw();
    map.Draw();
    player.Draw();
    // Runs before the layer loop because the radar widget is drawn into the kRightBack layer
    // there.
    radar.RenderToTexture();
    for (Layer layer : {kLeftBack, kLeftFront, kRightBack, kRightFront}) DrawLayer(layer);
    map.DrawGUI();
    gameOverGUI.Draw();
}

void GameScene::DrawLayer(Layer layer) {
    GqTexture& target = layers[layer];
    if (layer == kRightFront) {
        BindOutput(target.renderTargetView);
        // This mode is not put back here, so it also applies to what follows unless a later call
        // sets another.
        GqDirect3D::GetInstance()->SetBlendState(kBlendAlpha);
        target.ClearRenderTarget(kClearRightFront);
    } else {
        target.ClearRenderTarget(kClearLeftAndBack);
        BindOutput(target.renderTargetView);
    }
    DrawLayerWidgets(layer);
    // The layer has to be unbound as output before the copy samples it, since Direct3D does not
    // let one texture be both at once; the copier also expects the back buffer to be bound.
    BindOutput(GqDirect3D::GetInstance()->backBufferView);
    CopyLayerColumns(layer);
}

void GameScene::DrawLayerWidgets(Layer layer) {
    switch (layer) {
        case kLeftBack:
            map.DrawRadioCallBack();
            break;
        case kLeftFront:
            hpBar.Draw();
            tensionBar.Draw();
            map.DrawRadioCall();
            break;
        case kRightBack:
            radar.Draw();
            gunGUI.DrawBack();
            break;
        case kRightFront:
            floorGUI.Draw();
            gunGUI.Draw();
            break;
        default:
            break;
    }
}

// Column i lands where a direct drawing would put it (x = i - 640), centred on
// the middle line, its height shrinking by the same factor from column to
// column away from the screen edge.
void GameScene::CopyLayerColumns(Layer layer) {
    // Both layers of a side share one copier and with it one texel map, because the columns land
    // on the same pixels for both.
    CHudColumnCopy& columns = IsLeft(layer) ? leftColumns : rightColumns;
    columns.Draw(layers[layer], IsBack(layer) ? kBackColour : kFrontColour);
}

// The slider only changes g_debugFloor; the map moves when the button is pressed. Positions edited
// here reach the widgets at the next PlaceHud.
void GameScene::ImGuiDebug() {
    ImGui::Text("現在のフィールドレベル：%d", map.GetFloor());
    ImGui::SliderInt("##floor", &g_debugFloor, 1, 100);
    if (ImGui::Button("フィールドレベル適用")) map.NextFloor(g_debugFloor);
    player.ImGuiDebug();
    ImGui::Text("当たり判定回数：%d", CCollisionManager::GetInstance()->GetPairsTested());
    if (!g_designerOpen) return;

    const ImVec2 below{ImGui::GetWindowPos().x, ImGui::GetWindowPos().y + ImGui::GetWindowSize().y};
    // Applied once only, so the window starts right under the current one and can be dragged away
    // afterwards.
    ImGui::SetNextWindowPos(below, ImGuiCond_Once);
    ImGui::SetNextWindowSize(ImVec2(500.0f, 150.0f), ImGuiCond_Once);
    if (ImGui::Begin("UIデザイナー", &g_designerOpen)) {
        struct Slider {
            const char* label;
            HudPlace place;
        };
        const Slider sliders[] = {
            {"レーダー位置", kRadarPlace},     {"HPゲージ位置", kHpBarPlace},       {"GunGUI位置", kGunPlace},
            {"階層情報位置", kFloorPlace}, {"テンションゲージ位置", kTensionPlace},
        };
        for (const Slider& s : sliders) {
            Float2& pos = hudPositions[s.place];
            // The HP gauge at (-410, 304) therefore shows as 304, -410, and an edit is swapped
            // back before it is stored.
            float pair[2] = {pos.y, pos.x};  // vertical first
            if (ImGui::SliderFloat2(s.label, pair, -640.0f, 640.0f, "%.3f")) pos = {pair[1], pair[0]};
        }
        ImGui::ColorEdit4("階層情報⾊", g_floorColour);
    }
    // ImGui wants End after every Begin, even when Begin returned false for a collapsed window.
    ImGui::End();
    // Sent even while the window is collapsed, so g_floorColour overrides the counter's colour for
    // as long as the designer is open.
    floorGUI.SetColour(g_floorColour[0], g_floorColour[1], g_floorColour[2], g_floorColour[3]);
}
