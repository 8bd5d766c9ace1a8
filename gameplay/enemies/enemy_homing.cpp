#include "gameplay/enemies/enemy_homing.h"

#include "gameplay/enemies/bullet_pool.h"

namespace {

constexpr int kRingBullets = 10;
constexpr float kRingStep = 36.0f;

}  // namespace

CEnemyHoming::CEnemyHoming() : CHomingTurret({1.0f, 0.3f, 0.3f, 1.0f}, {200.0f, 0.0f}, DrawOrder::kBulletsFirst) {}

// The ring does not depend on the player; directions without a free bullet
// are left out.
void CEnemyHoming::FireVolley(float) {
    for (int i = 0; i < kRingBullets; ++i) {
        CHomingBullet* bullet = FirstFreeBullet(bullets);
        if (bullet != nullptr) bullet->Fire(position[0], position[1], kRingStep * static_cast<float>(i));
    }
}
