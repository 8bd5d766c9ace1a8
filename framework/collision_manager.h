// The registered colliders and the per-frame collision pass.
// (Filled in with the collision layer.)
#pragma once

class CCollisionManager {
public:
    static CCollisionManager* GetInstance() {
        static CCollisionManager instance;
        return &instance;
    }

    void Clear() {}
    void ClearHits() {}
    void Update() {}
    void DebugDraw() {}
};
