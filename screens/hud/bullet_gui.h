// The ammunition row of the gun panel: one small icon per round of the
// magazine, full or empty, and "rounds left / magazine size" as numbers.
#pragma once

#include <array>
#include <memory>

#include "platform/simple_math.h"
#include "screens/hud/number_display.h"

class GqTexture;

class BulletGUI {
public:
    // The icon slots: no magazine is drawn larger than this.
    static constexpr int kMaxIcons = 300;

    // Textures, active, magazine 10 with 5 left, at (0, 0); the numbers' Init.
    void Init();
    // Clamped to 0 to kMaxIcons.
    void SetMax(int size);
    void SetCurrent(int rounds) { roundsLeft = rounds; }
    // The panel's anchor; everything of the row is placed from it.
    void SetPos(float x, float y);
    void UpdateNumbers();
    void UpdateMatrix();
    // Nothing before Init.
    void Draw();

    int GetMax() const { return magazineSize; }
    int GetCurrent() const { return roundsLeft; }
    const std::shared_ptr<GqTexture>& GetIconTexture() const { return iconTexture; }
    const std::shared_ptr<GqTexture>& GetBackTexture() const { return backTexture; }
    const std::shared_ptr<GqTexture>& GetSlashTexture() const { return slashTexture; }

private:
    struct IconSlot {
        Float2 position;
        Matrix matrix;
    };

    void PlaceIcons();

    Float2 anchor;
    int magazineSize = 10;
    int roundsLeft = 10;
    std::array<IconSlot, kMaxIcons> icons{};
    Float2 backPosition;
    Matrix backMatrix;
    std::shared_ptr<GqTexture> iconTexture;
    std::shared_ptr<GqTexture> backTexture;
    std::shared_ptr<GqTexture> slashTexture;
    bool active = false;
    NumberDisplay roundsLeftNumber;
    NumberDisplay magazineNumber;
    Float2 roundsLeftPosition;
    Float2 magazinePosition;
    Float2 slashPosition;
    Matrix slashMatrix;
};
