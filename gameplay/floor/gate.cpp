/*
 * Places the exit gate, draws it while it is on screen and records the player's touch. The
 * collider follows colliderPosition through a pointer, so moving the gate means writing that copy
 * too, which SetPosition does at once and UpdateMatrix repeats. Init registers the collider and so
 * has to run before Update looks for a hit.
 */
#include "gameplay/floor/gate.h"

#include "framework/collision_manager.h"
#include "framework/helpers.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sprite_shader.h"

void CGate::Init() {
    texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Map/Gate_test.png");
    visible = 1;
    touched = 0;
    collider.SetLayer(kLayerGate);
    collider.SetSize(static_cast<float>(width / 2), static_cast<float>(height / 2));
    collider.SetEnabled(true);
    collider.SetPositionPtr(colliderPosition);
    collider.SetShape(kShapeBox);
    CCollisionManager::GetInstance()->Register(&collider);
}

void CGate::SetPosition(float x, float y) {
    position = {x, y};
    colliderPosition[0] = x;
    colliderPosition[1] = y;
}

void CGate::Update() {
    visible = IsOnScreen(position.x, position.y, width / 2, height / 2);
    // The flag is set here but not lowered, so one brief contact is enough for CMapManager::Update
    // to start the fade.
    if (collider.Hit(kLayerPlayer)) touched = 1;
}

void CGate::UpdateMatrix() {
    colliderPosition[0] = position.x;
    colliderPosition[1] = position.y;
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    world = Matrix::CreateTranslation(position.x - camera.x, position.y - camera.y, 0.0f);
}

void CGate::Draw() {
    if (!visible) return;
    DrawCentred(texture.get(), world, width, height, {0, 0, 32, 32});
}
