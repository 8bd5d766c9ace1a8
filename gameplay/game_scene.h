// The game scene: one whole run, from the first floor to the game-over or
// game-clear screen. It owns the player, the current floor and the HUD, runs
// them in a fixed order every frame, picks the background music, ends the run
// on Decide and quits the program on Esc.
//
// The HUD is drawn into four screen-sized render targets that are copied onto
// the screen one texel column at a time, each column a little shorter than
// the last toward the middle of the screen, so the HUD seems to bend around
// the view.
#pragma once

#include <array>
#include <memory>

#include "framework/base_scene.h"
#include "framework/texture.h"
#include "gameplay/floor/map_manager.h"
#include "gameplay/hud_column_copy.h"
#include "gameplay/player/player.h"
#include "platform/simple_math.h"
#include "screens/hud/floor_gui.h"
#include "screens/hud/game_over_gui.h"
#include "screens/hud/gun_gui.h"
#include "screens/hud/hp_bar_gui.h"
#include "screens/hud/radar_gui.h"
#include "screens/hud/tension_bar_gui.h"

class GqSoundEffect;
class GqSoundInstance;

class GameScene : public BaseScene {
public:
    // The HUD layers, by index.
    enum Layer { kLeftFront = 0, kLeftBack = 1, kRightFront = 2, kRightBack = 3, kLayerCount = 4 };
    // The HUD positions, by index.
    enum HudPlace { kHpBarPlace = 0, kGunPlace, kRadarPlace, kFloorPlace, kTensionPlace, kPlaceCount };
    enum Track { kGameMusic = 0, kBossMusic, kClearMusic, kTrackCount };

    static constexpr int kLayerWidth = CHudColumnCopy::kLayerWidth;
    static constexpr int kLayerHeight = CHudColumnCopy::kLayerHeight;

    GameScene() = default;
    GameScene(const GameScene&) = delete;
    GameScene& operator=(const GameScene&) = delete;

    void Init() override;
    void Release() override;
    void Update() override;
    void UpdateMatrix() override;
    void Draw2D() override;
    void DrawOverlay() override {}
    void ImGuiDebug() override;

    CPlayer& GetPlayer() { return player; }
    const CPlayer& GetPlayer() const { return player; }
    CMapManager& GetMap() { return map; }
    const CMapManager& GetMap() const { return map; }
    const HPBarGUI& GetHPBar() const { return hpBar; }
    const GunGUI& GetGunGUI() const { return gunGUI; }
    const RadarGUI& GetRadar() const { return radar; }
    const FloorGUI& GetFloorGUI() const { return floorGUI; }
    const GameOverGUI& GetGameOverGUI() const { return gameOverGUI; }
    const TensionBarGUI& GetTensionBar() const { return tensionBar; }
    const GqTexture& GetLayer(Layer layer) const { return layers[layer]; }
    Float2 GetHudPosition(HudPlace place) const { return hudPositions[place]; }
    const std::shared_ptr<GqSoundInstance>& GetMusic(Track track) const { return music[track].instance; }

private:
    struct Music {
        std::shared_ptr<GqSoundEffect> effect;
        std::shared_ptr<GqSoundInstance> instance;
        float volume = 0.0f;
    };

    void InitMusic();
    void PlaceHud();
    void UpdateHudValues();
    // Game over, game clear or play: the screens and the music. True in the
    // two states that end the run.
    bool UpdateEndOfRun();
    // Loops one track (unless it already plays) and stops the other two.
    void PlayOnly(Track track);
    void DrawLayer(Layer layer);
    void DrawLayerWidgets(Layer layer);
    void CopyLayerColumns(Layer layer);

    CPlayer player;
    CMapManager map;
    HPBarGUI hpBar;
    GunGUI gunGUI;
    RadarGUI radar;
    FloorGUI floorGUI;
    GameOverGUI gameOverGUI;
    TensionBarGUI tensionBar;
    std::array<GqTexture, kLayerCount> layers;
    CHudColumnCopy leftColumns{true};
    CHudColumnCopy rightColumns{false};
    std::array<Float2, kPlaceCount> hudPositions{};
    std::array<Music, kTrackCount> music{
        Music{nullptr, nullptr, 0.2f}, Music{nullptr, nullptr, 0.17f}, Music{nullptr, nullptr, 0.2f}};
};
