// The registered colliders and the per-frame collision pass: every pair of
// enabled colliders on different layers that both lie in the view is tested;
// each of an overlapping pair takes the other's layer into its hit bits, and
// a wall pushes the other out of itself unless one of them is corridor floor,
// a door sensor or the gate.
#pragma once

#include <unordered_set>
#include <vector>

#include "framework/collider.h"
#include "framework/collision_sweep.h"
#include "platform/simple_math.h"

class CCollisionManager {
public:
    static CCollisionManager* GetInstance();
    CCollisionManager() = default;

    // Appends the collider unless it is null or already listed. Owners
    // register after setting size, shape, layer and position pointer.
    void Register(CCollider* collider);
    // Empties the list (scene change, new floor, shutdown).
    void Clear();
    void ClearHits();
    // The collision pass over the 1280 × 720 view centred on `view` (the camera).
    void Update(Float2 view);
    // Outlines of the colliders in that view while the developers' switch is on.
    void DebugDraw(Float2 view);
    // Pairs that reached the shape test in the last pass.
    int GetPairsTested() const { return pairsTested; }
    const std::vector<CCollider*>& GetColliders() const { return colliders; }

    // A developers' switch; nothing in the game sets it.
    bool debugDrawing = false;

private:
    std::vector<CCollider*> colliders;
    int pairsTested = 0;
    std::unordered_set<const CCollider*> listed;
    CollisionSweep sweep;
};
