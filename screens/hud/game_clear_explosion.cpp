/*
 * Plays one explosion over and over, using a single tick counter for both the starting delay and
 * the pace of the frames. Init picks the place, look and delay, Update advances the animation once
 * it is active, and PlaceNewBurst picks anew after the last frame.
 */
#include "screens/hud/game_clear_explosion.h"

#include "framework/random.h"
#include "framework/resource_manager.h"
#include "framework/sprite_rect.h"
#include "framework/sprite_shader.h"

namespace {

// The sheet: eight frames of 32 × 32 texels side by side in each of ten rows.
constexpr int kCellSize = 32;
constexpr int kRowCount = 10;
constexpr int kDrawSize = 64;
constexpr int kLongestDelay = 250;

}  // namespace

void CGameClearExplosion::Init() {
    active = false;
    GqRandom* random = GqRandom::GetInstance();
    position.x = random->RandomFloat(-640.0f, 640.0f);
    position.y = random->RandomFloat(-360.0f, 360.0f);
    frame = 0;
    // A negative tick is the delay: a start of -100 keeps the explosion undrawn until its
    // hundredth active update.
    tick = random->RandomInt(-kLongestDelay, 0);
    // Stored as a texel offset, so a roll of 3 gives 96.
    row = (SimpleRand() % kRowCount) * kCellSize;
    scale = random->RandomFloat(1.0f, 3.0f);
    texture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/GUI/GameClearGUI/Explosions.png");
}

// Drawn in the same order as in Init, without a new delay.
void CGameClearExplosion::PlaceNewBurst() {
    GqRandom* random = GqRandom::GetInstance();
    position.x = random->RandomFloat(-640.0f, 640.0f);
    position.y = random->RandomFloat(-360.0f, 360.0f);
    row = (SimpleRand() % kRowCount) * kCellSize;
    scale = random->RandomFloat(1.0f, 3.0f);
}

void CGameClearExplosion::Update() {
    if (!active) return;
    // Six updates per frame and eight frames make a burst of 48 updates.
    if (++tick >= ticksPerFrame) {
        ++frame;
        tick = 0;
    }
    if (frame > lastFrame) {
        PlaceNewBurst();
        frame = 0;
        tick = 0;
    }
}

void CGameClearExplosion::UpdateMatrix() {
    scaleMatrix = Matrix::CreateScale(scale, scale, 1.0f);
    // Scaling comes first, so the size does not shift the place; the 64-pixel square grows to at
    // most 192.
    matrix = scaleMatrix * Matrix::CreateTranslation(position.x, position.y, 0.0f);
}

void CGameClearExplosion::Draw() const {
    if (!active || tick < 0) return;
    DrawCentred(texture.get(), matrix, kDrawSize, kDrawSize, {kCellSize * frame, row, kCellSize, kCellSize});
}
