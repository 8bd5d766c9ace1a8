// What every pick-up item is to the map manager and the radar: alive until it
// is collected, enabled while it is present on the floor, a position and the
// floor it was made for. The map manager owns items through this base and
// destroys them through it.
#pragma once

#include <cstdint>

#include "platform/simple_math.h"

class CBaseItem {
public:
    // Neither alive nor enabled, at (0, 0), made for no floor (-1).
    CBaseItem() = default;
    virtual ~CBaseItem() = default;
    // The collider of a concrete item points at the position.
    CBaseItem(const CBaseItem&) = delete;
    CBaseItem& operator=(const CBaseItem&) = delete;

    virtual void Draw() {}
    virtual void Update() {}
    virtual void UpdateMatrix() {}
    // Loads resources, registers the collider and makes the item alive.
    virtual void Init() {}
    // Stops the pick-up sound at once (before the item is destroyed).
    virtual void StopSound() {}

    virtual Float2 GetPosition() const { return {position[0], position[1]}; }
    virtual bool IsAlive() const { return alive != 0; }
    virtual bool IsEnabled() const { return enabled != 0; }
    virtual void SetPosition(float x, float y) {
        position[0] = x;
        position[1] = y;
    }
    virtual void SetAlive(bool value) { alive = value; }
    virtual void SetEnabled(bool value) { enabled = value; }
    virtual void SetFloor(int number) { floor = number; }
    virtual int GetFloor() const { return floor; }

protected:
    std::uint8_t alive = 0;
    std::uint8_t enabled = 0;
    float position[2] = {0.0f, 0.0f};
    int floor = -1;
};
