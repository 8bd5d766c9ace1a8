// The minimap in the HUD's top right corner. Each frame it draws what lies
// around the camera (walls, doors, the exit gate and, blinking, the living
// enemies, the items still to pick up and the player's arrow) into its own
// screen-sized render target, then shows that target at a quarter of its size.
// It reads the floor's lists through pointers handed over once and never owns
// or changes them.
#pragma once

#include <memory>
#include <vector>

#include "framework/texture.h"
#include "gameplay/enemies/enemy_marker.h"
#include "gameplay/floor/map_chip.h"
#include "platform/simple_math.h"

class CBaseItem;
class CDoor;
class CGate;

using RadarItemList = std::vector<std::unique_ptr<CBaseItem>>;
using RadarDoorList = std::vector<std::unique_ptr<CDoor>>;

class RadarGUI {
public:
    RadarGUI() = default;
    RadarGUI(const RadarGUI&) = delete;
    RadarGUI& operator=(const RadarGUI&) = delete;

    // Creates both render targets, fetches the pictures and starts the blink
    // in its shown phase.
    void Init();
    void Release();

    // A null pointer is ignored: the radar keeps what it had.
    void SetEnemyMarkers(const EnemyMarkerList* list);
    void SetItems(const RadarItemList* list);
    void SetDoors(const RadarDoorList* list);
    void SetMapChips(const MapChipGrid* grid);
    void SetGate(const CGate* value);

    void SetPos(float x, float y) { position = {x, y}; }
    void SetPlayerPos(float x, float y) { playerPosition = {x, y}; }
    void SetPlayerAngle(float radians) { playerAngle = radians; }

    void UpdateBlink();
    // Reads the camera and rebuilds every marker.
    void UpdateMatrix();
    // Draws the map into the radar target, then binds the back buffer again.
    void RenderToTexture();
    // The radar target on screen, a quarter of its size, centred on the position.
    void Draw();

    bool IsBlinkShown() const { return blinkShown; }
    const GqTexture& GetTarget() const { return radarTarget; }

private:
    struct DoorMarker {
        Matrix world;
        Float4 colour;
    };

    bool IsInRange(float x, float y) const;
    // The translation to a world point's place in the target.
    Matrix PlaceOf(float x, float y) const;
    void CollectWalls();
    void CollectEnemies();
    void CollectItems();
    void CollectDoors();
    void DrawMarkers();

    Float2 range{1120.0f, 630.0f};
    Float2 position;
    Matrix scaleMatrix;
    Matrix positionMatrix;
    Matrix screenMatrix;
    Matrix targetMatrix;
    Matrix arrowRotation;
    Matrix arrowTranslation;
    Matrix arrowMatrix;
    std::vector<Matrix> enemyMarkers;
    std::vector<Matrix> wallCells;
    std::vector<Matrix> itemMarkers;
    Matrix gateMatrix;
    std::vector<DoorMarker> doorMarkers;
    Float2 playerPosition;
    float playerAngle = 0.0f;
    Float2 camera;  // read at the start of UpdateMatrix

    const EnemyMarkerList* enemyList = nullptr;
    const RadarItemList* itemList = nullptr;
    const RadarDoorList* doorList = nullptr;
    const MapChipGrid* mapChips = nullptr;
    const CGate* gate = nullptr;

    GqTexture radarTarget;
    std::shared_ptr<GqTexture> backTexture;
    std::shared_ptr<GqTexture> frameTexture;
    std::shared_ptr<GqTexture> pointTexture;
    std::shared_ptr<GqTexture> playerPointTexture;
    std::shared_ptr<GqTexture> chipTexture;

    int blinkCounter = 0;
    bool blinkShown = false;
};
