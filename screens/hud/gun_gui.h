// The weapon panel at the bottom right of the HUD: the equipped gun as its
// three part images over a back plate, the ammunition row, and while the gun
// reloads a reloading plate with a turning spinner. The gun feeds it every
// frame; the part images show the parts equipped when the panel starts.
#pragma once

#include <memory>

#include "gameplay/weapon/part_image.h"
#include "platform/simple_math.h"
#include "screens/hud/bullet_gui.h"

class GqTexture;

class GunGUI {
public:
    // The row's Init, textures, and the part images of the equipped parts.
    void Init();
    void SetPos(float x, float y);
    void SetReloading(bool value) { reloading = value; }
    void SetWeaponIcon(int icon) { weaponIcon = icon; }
    BulletGUI& GetBulletGUI() { return ammunition; }
    const BulletGUI& GetBulletGUI() const { return ammunition; }

    void UpdateNumbers() { ammunition.UpdateNumbers(); }
    void Update() {}
    void UpdateMatrix();
    // The back plate, drawn in the layer under everything of Draw.
    void DrawBack() const;
    void Draw();

    bool IsReloading() const { return reloading; }
    int GetWeaponIcon() const { return weaponIcon; }
    float GetSpinnerAngle() const { return spinnerAngle; }
    const CPartImage& GetPartImage(int type) const { return parts[type]; }
    const std::shared_ptr<GqTexture>& GetBackTexture() const { return backTexture; }
    const std::shared_ptr<GqTexture>& GetReloadingTexture() const { return reloadingTexture; }
    const std::shared_ptr<GqTexture>& GetSpinnerTexture() const { return spinnerTexture; }

private:
    Float2 position;
    BulletGUI ammunition;
    CPartImage parts[3];  // stock, body, barrel
    Matrix partMatrix;
    Matrix iconScale;
    Matrix panelTranslation;
    int weaponIcon = 0;
    bool reloading = false;
    Matrix reloadingMatrix;
    Matrix spinnerMatrix;
    Matrix backMatrix;
    Matrix spinnerRotation;
    Matrix spinnerTranslation;
    std::shared_ptr<GqTexture> backTexture;
    std::shared_ptr<GqTexture> weaponIcon0Texture;
    std::shared_ptr<GqTexture> weaponIcon1Texture;
    std::shared_ptr<GqTexture> reloadingTexture;
    std::shared_ptr<GqTexture> spinnerTexture;
    bool active = true;
    float spinnerAngle = 0.0f;
};
