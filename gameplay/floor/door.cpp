/*
 * Runs a sliding door as a small state machine without a state variable: source.height, the
 * visible thickness, tells how far the door has slid. Update compares it with the open and closed
 * limits, moves it one step along with the current position, and derives the wall collider,
 * colour, angle and drawn size. UpdateMatrix then builds the world matrix from that angle and
 * position, so it has to follow Update and precede Draw. The colliders stay at the home position
 * while the sprite moves.
 */
#include "gameplay/floor/door.h"

#include <cmath>

#include "framework/collision_manager.h"
#include "framework/helpers.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sound_effect.h"
#include "framework/sound_instance.h"
#include "framework/sprite_shader.h"

namespace {

constexpr int kThicknessStep = 4;
constexpr float kSlideStep = 2.0f;
// Where an open door rests: half a cell into its room.
constexpr float kOpenOffset = 26.0f;
constexpr float kBodyHalfSize = 25.0f;
// Three times the body's size and centred on the same cell, so the sensor reaches to both sides of
// the wall and the door opens from the room as well as from the corridor.
constexpr float kSensorHalfSize = 75.0f;
constexpr float kCell = 52.0f;

// The sprite lies horizontally, so doors in side walls take a quarter turn (π/2) or three quarters
// (3π/2).
float RotationOf(DoorSide side) {
    switch (side) {
        case kDoorTop: return 0.0f;
        case kDoorBottom: return kPi;
        case kDoorLeft: return 1.5707964f;
        case kDoorRight: return 4.712389f;
        default: return 0.0f;
    }
}

}  // namespace

// Resets position, side and lock state, so these have to be set after this call. The room index is
// left as it was.
void CDoor::Init() {
    GqResourceManager* cache = GqResourceManager::GetInstance();
    doorTexture = cache->GetTexture("Data/Texture/Door/Door.png");
    frameTexture = cache->GetTexture("Data/Texture/Door/DoorFlame.png");
    sound = cache->GetSound("Data/Sound/Door/Unlock.wav");
    soundInstance = sound->CreateInstance(false);
    soundInstance->SetVolume(volume);
    SetPosition(0.0f, 0.0f);
    source = {0, 0, fullWidth, fullThickness};
    frameColour = {1.0f, 1.0f, 1.0f, 1.0f};
    drawWidth = fullWidth;
    drawHeight = fullThickness;
    unlocked = 0;
    soundEnabled = 1;
    angle = 0.0f;
    side = kDoorLeft;
    popUp.Init();

    body.SetEnabled(true);
    body.SetSize(kBodyHalfSize, kBodyHalfSize);
    // The collider gets the address of home, not a copy, so a later SetPosition moves it without
    // another call.
    body.SetPositionPtr(home);
    body.SetShape(kShapeBox);
    body.SetLayer(kLayerWall);
    CCollisionManager::GetInstance()->Register(&body);
    sensor.SetEnabled(true);
    sensor.SetSize(kSensorHalfSize, kSensorHalfSize);
    sensor.SetPositionPtr(home);
    sensor.SetShape(kShapeBox);
    sensor.SetLayer(kLayerDoorSensor);
    CCollisionManager::GetInstance()->Register(&sensor);
}

void CDoor::SetPosition(float x, float y) {
    home[0] = x;
    home[1] = y;
    current = {x, y};
}

// Repeating true does nothing more, but locking the door and unlocking it again gives the sound
// and pop-up once more. With the sound disabled the pop-up stays away too.
void CDoor::SetUnlocked(bool value) {
    if (value && !unlocked && soundEnabled) {
        soundInstance->Play(false, true);
        popUp.Start();
    }
    unlocked = value;
}

Float2 CDoor::OpeningDirection() const {
    switch (side) {
        case kDoorTop: return {0.0f, -1.0f};
        case kDoorBottom: return {0.0f, 1.0f};
        case kDoorLeft: return {1.0f, 0.0f};
        case kDoorRight: return {-1.0f, 0.0f};
        default: return {0.0f, 0.0f};
    }
}

// Only the player's normal layer opens the door: a dodging player does not.
void CDoor::Update() {
    const Float2 direction = OpeningDirection();
    const bool opening = unlocked && sensor.Hit(kLayerPlayer);
    if (opening) {
        // From 64 down to 0 in steps of 4 takes 16 frames at 2 units each. A player leaving midway
        // reverses the slide from the thickness reached.
        if (source.height > openThickness) {
            source.height -= kThicknessStep;
            current.x += kSlideStep * direction.x;
            current.y += kSlideStep * direction.y;
        } else {
            // The sprite has slid 32 units; it comes to rest at 26.
            source.height = openThickness;
            current = {home[0] + kOpenOffset * direction.x, home[1] + kOpenOffset * direction.y};
        }
    } else {
        if (source.height < fullThickness) {
            source.height += kThicknessStep;
            current.x -= kSlideStep * direction.x;
            current.y -= kSlideStep * direction.y;
        } else {
            // Closing from rest covers 32 units from an offset of 26, ending at −6, so the next
            // frame sets the exact home position.
            source.height = fullThickness;
            source.width = fullWidth;
            current = {home[0], home[1]};
        }
    }
    body.SetSize(kBodyHalfSize, kBodyHalfSize);
    // The wall disappears on the first frame of opening and returns on the first frame of closing,
    // whatever the sprite's progress.
    body.SetEnabled(!opening);

    frameColour = unlocked ? Float4{0.0f, 1.0f, 0.0f, 1.0f} : Float4{1.0f, 0.0f, 0.0f, 1.0f};
    angle = RotationOf(side);
    popUp.Update();

    // A closed door is drawn three cells long and one thick, 156 by 52. At a source height of 32
    // the thickness is 26; fractions are cut off.
    const float width = static_cast<float>(source.width) / static_cast<float>(fullWidth) * kCell * 3.0f;
    const float height = static_cast<float>(source.height) / static_cast<float>(fullThickness) * kCell;
    drawWidth = static_cast<int>(width);
    drawHeight = static_cast<int>(height);
}

void CDoor::UpdateMatrix() {
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    rotation = Matrix::CreateRotationZ(angle);
    world = rotation * Matrix::CreateTranslation(current.x - camera.x, current.y - camera.y, 0.0f);
}

void CDoor::Draw() {
    DrawCentred(doorTexture.get(), world, drawWidth, drawHeight, source);
    DrawCentred(frameTexture.get(), world, drawWidth, drawHeight, source, frameColour);
}
