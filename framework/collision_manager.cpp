/*
 * Keeps the list of colliders and hands it to the sweep once per pass. Hit bits pile up over
 * passes until ClearHits wipes them, since Update only adds to them. The list holds plain
 * pointers, so a collider must stay alive until Clear.
 */
#include "framework/collision_manager.h"

#include <cmath>

#include "framework/helpers.h"
#include "framework/shader_manager.h"

CCollisionManager* CCollisionManager::GetInstance() {
    static CCollisionManager instance;
    return &instance;
}

void CCollisionManager::Register(CCollider* collider) {
    if (collider == nullptr) return;
    // The set answers the duplicate question without a scan, while the vector keeps registration
    // order, which the sweep uses as the order of its pairs.
    if (!listed.insert(collider).second) return;
    colliders.push_back(collider);
}

void CCollisionManager::Clear() {
    colliders.clear();
    listed.clear();
}

void CCollisionManager::ClearHits() {
    for (CCollider* c : colliders) c->ClearHits();
}

void CCollisionManager::Update(Float2 view) { pairsTested = sweep.Run(colliders, view); }

void CCollisionManager::DebugDraw(Float2 view) {
    if (!debugDrawing) return;
    static const Float4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    for (const CCollider* c : colliders) {
        if (!c->IsEnabled()) continue;
        const Float2 p = c->GetPosition();
        const Float2 size = c->GetSize();
        const int w = static_cast<int>(std::trunc(size.x));
        const int h = static_cast<int>(std::trunc(size.y));
        if (!IsInView(p.x, p.y, w, h, view)) continue;
        // The outline is drawn around the origin and moved into place by this matrix, relative to
        // the camera.
        sprite.worldMatrix = Matrix::CreateTranslation(p.x - view.x, p.y - view.y);
        sprite.spriteDirty = true;
        if (c->GetShape() == kShapeBox) {
            sprite.DrawRect(0, 0, w, h, &kRed, false);
        } else if (c->GetShape() == kShapeCircle) {
            sprite.DrawCircle(0, 0, w, &kRed, false);
        }
    }
}
