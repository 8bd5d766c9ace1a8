// The two sprites every turret is drawn with: a round base that stays put and
// a gun on top that turns toward the player.
#pragma once

#include <memory>

#include "platform/simple_math.h"

class GqTexture;

class CTurretSprites {
public:
    void Init();
    // The gun turns about its centre, then both move to (x, y) around the camera.
    void SetRotation(float radians) { rotation = Matrix::CreateRotationZ(radians); }
    void UpdateMatrix(float x, float y);
    // Base, then gun, 50 × 50 each, in the colour.
    void Draw(const Float4& colour) const;

    const Matrix& GetBaseMatrix() const { return baseWorld; }
    const Matrix& GetGunMatrix() const { return gunWorld; }
    const std::shared_ptr<GqTexture>& GetBaseTexture() const { return baseTexture; }
    const std::shared_ptr<GqTexture>& GetGunTexture() const { return gunTexture; }

private:
    Matrix translation;
    Matrix rotation;
    Matrix baseWorld;
    Matrix gunWorld;
    std::shared_ptr<GqTexture> baseTexture;
    std::shared_ptr<GqTexture> gunTexture;
};
