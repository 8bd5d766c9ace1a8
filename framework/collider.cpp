/*
 * Reads and writes the owner's coordinates in place, so a push-out moves the owner itself.
 */
#include "framework/collider.h"

Float2 CCollider::GetPosition() const {
    if (position == nullptr) return {};
    return {position[0], position[1]};
}

void CCollider::SetPosition(float x, float y) {
    if (position == nullptr) return;
    position[0] = x;
    position[1] = y;
}
