// The comparison bar of the weapon customisation screen: the value in force
// and the value a change would give, as two bars from the same left end,
// green where the new value gains, red where it loses.
#pragma once

#include <memory>

#include "platform/simple_math.h"

class GqTexture;

class StatusBarGUI {
public:
    void Init();
    // A negative maximum counts as 1.
    void SetMax(int value);
    // Both clamp to 0 … the maximum in force, so the maximum comes first.
    void SetCurrent(int value);
    void SetNew(int value);
    void SetPos(float x, float y);

    void Update() {}
    // Lengths, gain flag and both matrices; values set later are drawn with
    // this geometry until the next call.
    void UpdateMatrix();
    void Draw() const;

    int GetCurrent() const { return currentValue; }
    int GetNew() const { return newValue; }
    int GetMax() const { return maximum; }
    bool IsGain() const { return gain; }
    int GetNewLength() const { return newLength; }
    int GetCurrentLength() const { return currentLength; }
    const std::shared_ptr<GqTexture>& GetTexture() const { return texture; }

private:
    int LengthOf(int value) const;

    std::shared_ptr<GqTexture> texture;
    Matrix newBarMatrix;
    Matrix currentBarMatrix;
    float x = 0.0f;
    float y = 0.0f;
    float opacity = 1.0f;
    int newValue = 500;
    int currentValue = 0;
    int maximum = 500;
    bool gain = false;
    int fullLength = 200;
    int newLength = 0;
    int currentLength = 0;
};
