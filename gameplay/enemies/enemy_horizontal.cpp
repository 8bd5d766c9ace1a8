#include "gameplay/enemies/enemy_horizontal.h"

namespace {

constexpr int kPairs = 5;

}  // namespace

CEnemyHorizontal::CEnemyHorizontal()
    : CHomingTurret({1.5f, 0.0f, 1.5f, 1.0f}, {200.0f, 200.0f}, DrawOrder::kExplosionFirst) {}

// Each pair takes two neighbouring slots (2k, 2k + 1) that are both free; a
// pair that finds none is left out. The first pair's −0.5 sends each bullet
// to the other side.
void CEnemyHorizontal::FireVolley(float degrees) {
    for (int i = 0; i < kPairs; ++i) {
        const float speed = static_cast<float>(i) - 0.5f;
        for (int k = 0; k < kBulletCount / 2; ++k) {
            CHomingBullet& left = bullets[2 * k];
            CHomingBullet& right = bullets[2 * k + 1];
            if (left.IsActive() || right.IsActive()) continue;
            left.FireWithSpeed(position[0], position[1], degrees + 90.0f, speed);
            right.FireWithSpeed(position[0], position[1], degrees - 90.0f, speed);
            break;
        }
    }
}
