// A sliding door at one end of a corridor, in the wall of one room. It is
// locked until the room whose index it carries has no living enemy; unlocked,
// it slides open toward the inside of its room while the player stands near
// it and closes again when the player has gone. While not opening or open,
// its body is a wall.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/collider.h"
#include "framework/sprite_shader.h"
#include "gameplay/floor/door_side.h"
#include "platform/simple_math.h"
#include "screens/hud/unlock_gui.h"

class GqTexture;
class GqSoundEffect;
class GqSoundInstance;

class CDoor {
public:
    CDoor() = default;
    // The colliders point at the door's own position.
    CDoor(const CDoor&) = delete;
    CDoor& operator=(const CDoor&) = delete;

    // Fetches textures and sound, registers both colliders; a new door is
    // locked, closed, in a left wall.
    void Init();
    void SetPosition(float x, float y);
    void SetRoomIndex(int index) { roomIndex = index; }
    int GetRoomIndex() const { return roomIndex; }
    void SetDirection(DoorSide value) { side = value; }
    DoorSide GetDirection() const { return side; }
    // Unlocking a locked door with its sound enabled plays the unlock sound
    // and shows the pop-up, once.
    void SetUnlocked(bool value);
    void SetSoundEnabled(bool value) { soundEnabled = value; }
    bool IsUnlocked() const { return unlocked; }
    // The home position: the centre of the door's cell.
    Float2 GetPosition() const { return {home[0], home[1]}; }

    void Update();
    void UpdateMatrix();
    void Draw();
    void DrawGUI() const { popUp.Draw(); }

    // What Update last worked out, for the radar and the tests.
    Float2 GetCurrentPosition() const { return current; }
    int GetThickness() const { return source.height; }
    int GetDrawWidth() const { return drawWidth; }
    int GetDrawHeight() const { return drawHeight; }
    const Float4& GetFrameColor() const { return frameColour; }
    float GetAngle() const { return angle; }
    const Matrix& GetWorldMatrix() const { return world; }
    const CCollider& GetBody() const { return body; }
    CCollider& GetBody() { return body; }
    CCollider& GetSensor() { return sensor; }
    const UnLockGUI& GetPopUp() const { return popUp; }
    const std::shared_ptr<GqSoundInstance>& GetSoundInstance() const { return soundInstance; }

private:
    // The way the door slides while it opens: into its room.
    Float2 OpeningDirection() const;

    float home[2] = {0.0f, 0.0f};
    Float2 current;
    Matrix rotation;
    Matrix world;
    Float4 frameColour{0.0f, 0.0f, 0.0f, 1.0f};
    std::shared_ptr<GqTexture> doorTexture;
    std::shared_ptr<GqTexture> frameTexture;
    SpriteRect source{0, 0, 192, 64};
    std::uint8_t unlocked = 0;
    std::uint8_t soundEnabled = 0;
    int fullWidth = 192;
    int fullThickness = 64;
    int openThickness = 0;
    int drawWidth = 0;
    int drawHeight = 0;
    float angle = 0.0f;
    CCollider body;
    CCollider sensor;
    std::shared_ptr<GqSoundEffect> sound;
    std::shared_ptr<GqSoundInstance> soundInstance;
    float volume = 0.2f;
    int roomIndex = 0;
    DoorSide side = kDoorLeft;
    UnLockGUI popUp;
};
