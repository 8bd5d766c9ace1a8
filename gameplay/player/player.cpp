/*
 * Moves, animates and draws the player and settles the hits, healing and dodges of each frame.
 * Update reads the collider's contacts, turns the keys into a velocity, adds it to the position
 * and then feeds the weapon, the HP bar and the particles. UpdateMatrix has to follow, since it
 * points the camera at the new position and builds the matrices that Draw uses. The flags dodging
 * and sliding steer the movement. Once hp is used up Die clears alive, and from then on Update
 * runs little more than the explosion and the damage overlay.
 */
#include "gameplay/player/player.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>

#include "framework/collision_manager.h"
#include "framework/direct3d.h"
#include "framework/helpers.h"
#include "framework/key_config.h"
#include "framework/render_states.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/sound_effect.h"
#include "framework/sound_instance.h"
#include "framework/sprite_shader.h"
#include "gameplay/effects/particle_random.h"
#include "gameplay/tension/tension_manager.h"
#include "gameplay/weapon/weapon_parts_inventory.h"
#include "screens/hud/hp_bar_gui.h"

namespace {

constexpr float kBodyRadius = 25.0f;
// World y grows upward (walking up gives a positive velocity.y), so the feet lie at the position's
// y minus this.
constexpr float kFootOffset = 25.0f;
constexpr int kCellSize = 64;
constexpr int kBodySize = 50;
constexpr float kDodgeAlpha = 0.5f;
constexpr int kHealBase = 50;
constexpr int kMinimumDamage = 2;
constexpr float kBulletDamageBase = 10.0f;
constexpr float kBlastDamageBase = 30.0f;

struct SoundFile {
    const char* path;
    float volume;
};
constexpr SoundFile kSoundFiles[CPlayer::kSoundCount] = {
    {"Data/Sound/Player/avoid.wav", 0.3f},    {"Data/Sound/Player/damage.wav", 0.1f},
    {"Data/Sound/Player/footstep.wav", 0.2f}, {"Data/Sound/Player/sliding.wav", 0.05f},
    {"Data/Sound/Player/weaponchange.wav", 0.1f},
};

// Degrees in [0, 360).
float DegreesOf(float radians) {
    // One added turn is enough for angles from -π to π, the range of atan2: -90 becomes 270.
    float degrees = radians * kRadiansToDegrees;
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees;
}

// The damage of one kind of hit in one frame: floor ÷ 3 in whole numbers, the
// rest in single precision, cut toward zero.
int HitDamage(int floor, float base, float def) {
    // On floor 7 with a def of 0.6, a bullet costs 2 × 1.3 × 10 - 0.6 = 25.4, cut to 25. Below
    // floor 3 the whole-number division gives 0, so the minimum applies whatever the defence.
    const float raw = static_cast<float>(floor / 3) * 1.3f * base - def;
    return std::max(kMinimumDamage, static_cast<int>(raw));
}

}  // namespace

void CPlayer::Init() {
    alive = true;
    dodging = false;
    sliding = false;
    SetPosition(0.0f, 0.0f);
    velocity = {0.0f, 0.0f};
    walkColumn = 0.0f;
    facingRow = 0.0f;
    bodyTexture = GqResourceManager::GetInstance()->GetTexture("Data/Texture/Player/player.png");
    alpha = 1.0f;
    dodgeCounter = 0;
    walkFrameIndex = 0;
    walkTick = 0;
    weapon.Init();
    sight.Init();
    shadow.Init();
    damageReaction.Init();
    for (CLineParticle& line : speedLines) line.Init();
    for (CWindParticle& wind : windStreaks) wind.Init();
    for (CSmokeParticle& smoke : footSmoke) smoke.Init();
    // Neither hp nor maxHP is set in Init, so the bar shows whatever they hold at this point.
    if (hpBar != nullptr) {
        hpBar->SetMax(maxHP);
        hpBar->SetHP(hp);
    }
    collider.SetEnabled(true);
    collider.SetShape(kShapeCircle);
    collider.SetSize(kBodyRadius, kBodyRadius);
    collider.SetPositionPtr(position);
    collider.SetLayer(kLayerPlayer);
    CCollisionManager::GetInstance()->Register(&collider);
    explosion.Init();
    LoadSounds();
    // HitDamage depends on this, and a floor number set before Init is lost here.
    floor = 1;
}

void CPlayer::LoadSounds() {
    GqResourceManager* cache = GqResourceManager::GetInstance();
    for (int i = 0; i < kSoundCount; ++i) {
        sounds[i].effect = cache->GetSound(kSoundFiles[i].path);
        // A sound that could not be fetched leaves a null instance. Play, StopSound and IsPlaying
        // each test for it, so the player is merely silent.
        sounds[i].instance = sounds[i].effect != nullptr ? sounds[i].effect->CreateInstance(false) : nullptr;
        sounds[i].volume = kSoundFiles[i].volume;
    }
}

// Held by the audio manager until it ends. The loops need no care of their
// own: the map manager stops them before a new floor builds the player anew.
void CPlayer::Play(SoundId id, bool loop) {
    if (sounds[id].instance == nullptr) return;
    sounds[id].instance->SetVolume(sounds[id].volume);
    sounds[id].instance->Play(loop, true);
}

void CPlayer::StopSound(SoundId id) {
    if (sounds[id].instance != nullptr) sounds[id].instance->Stop();
}

bool CPlayer::IsPlaying(SoundId id) const {
    return sounds[id].instance != nullptr && sounds[id].instance->IsPlaying();
}

void CPlayer::StopSounds() {
    for (int i = 0; i < kSoundCount; ++i) StopSound(static_cast<SoundId>(i));
}

void CPlayer::Release() {
    StopSounds();
    weapon.Release();
}

void CPlayer::SetHPBar(HPBarGUI* gauge) {
    // Null is ignored, so a bar can be replaced but not taken away. The pointer is kept and used
    // by later updates, so the gauge has to live as long as they run.
    if (gauge != nullptr) hpBar = gauge;
}

void CPlayer::SetEnemyMarkers(const EnemyMarkerList* list) { weapon.SetEnemyMarkers(list); }

void CPlayer::SetGunGUI(GunGUI* panel) { weapon.SetGunGUI(panel); }

float CPlayer::GetAimAngle() const {
    // The aim point is measured relative to the camera, so the player's position has to be brought
    // into the same space before the angle is taken.
    const Float2 camera = SceneManager::GetInstance()->GetCameraPos();
    return AngleTo(position[0] - camera.x, position[1] - camera.y, aimPoint.x, aimPoint.y);
}

void CPlayer::Update() {
    // A dodge keeps its velocity from frame to frame, because DodgeFrame reads the direction from
    // it. Otherwise the player stands still unless a key sets it again below.
    if (!dodging) velocity = {0.0f, 0.0f};
    explosion.Update();
    damageReaction.Update();
    if (!alive) return;
    offScreen = !IsOnScreen(position[0], position[1], 25, 25);

    if (dodging) {
        // TakeHits is skipped in this branch, so bullets and blasts cost no HP during a dodge. The
        // dodge itself starts further down in Move, so hits in the frame of the key press still
        // count.
        collider.SetLayer(kLayerPlayerDodge);
        // Copied from the oldest end down, so that no entry is overwritten before it has moved on.
        // Index 0 is the newest.
        for (int i = kAfterimageCount - 1; i > 0; --i) afterimages[i] = afterimages[i - 1];
        afterimages[0] = GetPosition();
        if (collider.Hit(kLayerEnemyBullet)) CTensionManager::GetInstance()->OnBulletDodged();
    } else {
        collider.SetLayer(kLayerPlayer);
        TakeHits();
        // Keeps the whole trail on the player, so the next dodge does not begin with images left
        // at the place of the last one.
        afterimages.fill(GetPosition());
        previousPosition = GetPosition();
    }

    if (canMove) Move();
    // With movement off StandStill is not reached through Move, so the looping footstep would
    // otherwise play on.
    if (!canMove && IsPlaying(kFootstepSound)) StopSound(kFootstepSound);

    aimPoint = KeyConfig::GetInstance()->GetAimPoint();
    sight.UpdateMatrix();

    // Healing comes after the hits and before the death test, so it can save the player. With
    // maxHP 100, hp 10 and a hit of 25 give -15, and a heal of 50 brings that to 35.
    if (collider.Hit(kLayerHealItem)) Heal();
    damageReaction.SetLowHP(hp <= maxHP / 2);
    if (hp <= 0) Die();

    // Kept so that UpdateMatrix can tell whether the move was undone after this update.
    previousPosition = GetPosition();
    position[0] += velocity.x;
    position[1] += velocity.y;

    weapon.Update(aimPoint.x, aimPoint.y);
    if (hpBar != nullptr) {
        hpBar->SetMax(maxHP);
        hpBar->SetHP(hp);
    }
    for (CLineParticle& line : speedLines) line.Update(position[0], position[1] - kFootOffset);
    for (CWindParticle& wind : windStreaks) wind.Update();
    for (CSmokeParticle& smoke : footSmoke) smoke.Update(position[0], position[1] - kFootOffset);
}

// However many bullets or blasts touched the player, a frame costs at most one
// of each.
void CPlayer::TakeHits() {
    const float def = 0.2f * static_cast<float>(CWeaponPartsInventory::GetInstance()->GetCustom().Def);
    if (collider.Hit(kLayerEnemyBullet)) ReactToDamage(HitDamage(floor, kBulletDamageBase, def));
    if (collider.Hit(kLayerBombBlast)) ReactToDamage(HitDamage(floor, kBlastDamageBase, def));
}

void CPlayer::ReactToDamage(int amount) {
    // This may go below 0. Update tests for it later in the same frame, and Die then sets it to 0.
    hp -= amount;
    damageReaction.Flash();
    Play(kDamageSound, false);
    CTensionManager::GetInstance()->OnPlayerDamaged();
}

void CPlayer::Heal() {
    hp += kHealBase + CWeaponPartsInventory::GetInstance()->GetCustom().Heal;
    // With hp 70, maxHP 100 and a Heal of 5 the sum is 125, cut to 100.
    hp = std::min(hp, maxHP);
}

void CPlayer::Die() {
    hp = 0;
    alive = false;
    explosion.Start2(position[0], position[1]);
    collider.SetEnabled(false);
}

void CPlayer::Move() {
    // Walk has to set the velocity before PressAvoid, since a slide takes its direction from it
    // and the dodge and slide steps then change it. A dodge or slide started by the press gets its
    // first step in the same frame.
    UpdateFacing();
    Walk();
    if (KeyConfig::GetInstance()->IsPressed(kActionAvoid)) PressAvoid();
    if (dodging) DodgeFrame();
    if (sliding) SlideFrame();
}

void CPlayer::UpdateFacing() {
    const float degrees = DegreesOf(GetAimAngle());
    // Each facing covers 90 degrees around its axis, lower bound included. Right takes the last
    // branch because its range wraps through 0, from 315 up to 45.
    if (degrees >= 45.0f && degrees < 135.0f) {
        facingRow = kFacingUp;
    } else if (degrees >= 135.0f && degrees < 225.0f) {
        facingRow = kFacingLeft;
    } else if (degrees >= 225.0f && degrees < 315.0f) {
        facingRow = kFacingDown;
    } else {
        facingRow = kFacingRight;
    }
}

// Down wins over Up and Left over Right; diagonals are not normalised.
void CPlayer::Walk() {
    const KeyConfig* keys = KeyConfig::GetInstance();
    bool anyHeld = false;
    if (keys->IsDown(kActionUp)) {
        velocity.y = walkSpeed;
        WalkStep();
        anyHeld = true;
    }
    if (keys->IsDown(kActionDown)) {
        velocity.y = -walkSpeed;
        WalkStep();
        anyHeld = true;
    }
    if (keys->IsDown(kActionRight)) {
        velocity.x = walkSpeed;
        WalkStep();
        anyHeld = true;
    }
    if (keys->IsDown(kActionLeft)) {
        velocity.x = -walkSpeed;
        WalkStep();
        anyHeld = true;
    }
    if (anyHeld) {
        // Counted once per frame, although WalkStep has run once for each held key.
        ++walkTick;
    } else {
        StandStill();
    }
}

void CPlayer::WalkStep() {
    if (walkTick >= ticksPerWalkFrame) {
        ++walkFrameIndex;
        walkTick = 0;
    }
    // The wrap comes before the index reaches walkColumn, so a column past the last frame is not
    // shown. The footstep loop also starts here, so a walk that ends before its first full cycle
    // makes no sound.
    if (walkFrameIndex > lastWalkFrameIndex) {
        walkFrameIndex = 0;
        walkTick = 0;
        Play(kFootstepSound, true);
    }
    walkColumn = static_cast<float>(walkFrameIndex);
    EmitFootSmoke(velocity.x, velocity.y);
}

// The walk column keeps its last value; the walk tick is kept too.
void CPlayer::StandStill() {
    StopSound(kFootstepSound);
    walkFrameIndex = 0;
    // No new smoke is emitted while standing, so the puffs left over are aged here and removed
    // once their life falls below 0.
    for (CSmokeParticle& smoke : footSmoke) {
        if (smoke.TickLife() < 0) smoke.Kill();
    }
}

void CPlayer::PressAvoid() {
    const bool onCorridor = collider.Hit(kLayerCorridor);
    // A press in a corridor slides and a press elsewhere dodges, but neither starts during a
    // dodge. Pressing again while sliding in a corridor runs StartSlide once more, with the
    // direction taken afresh from the velocity.
    if (!sliding && !onCorridor && !dodging) {
        StartDodge();
    } else if (onCorridor && !dodging) {
        StartSlide();
    }
}

void CPlayer::StartDodge() {
    alpha = kDodgeAlpha;
    Play(kAvoidSound, false);
    dodging = true;
}

void CPlayer::StartSlide() {
    sliding = true;
    Play(kSlidingSound, true);
    // Walk has just set this velocity from the held keys. With none held it is (0, 0), atan2 gives
    // 0 and the slide goes right.
    const float degrees = DegreesOf(std::atan2(velocity.y, velocity.x));
    if (degrees >= 45.0f && degrees < 135.0f) {
        slideDirection = kSlideUp;
    } else if (degrees >= 135.0f && degrees < 225.0f) {
        slideDirection = kSlideLeft;
    } else if (degrees >= 225.0f && degrees < 315.0f) {
        slideDirection = kSlideDown;
    } else {
        slideDirection = kSlideRight;
    }
    StartSlideLines(slideDirection);
    StartSlideWind(slideDirection);
}

// Held directions have already overwritten their component, so they bend the
// dodge; with no velocity at all it goes toward +x.
void CPlayer::DodgeFrame() {
    ++dodgeCounter;
    const float a = std::atan2(velocity.y, velocity.x);
    // Only the direction survives, so the speed is dodgeSpeed even after a held key has changed
    // one component.
    velocity = {dodgeSpeed * std::cos(a), dodgeSpeed * std::sin(a)};
    // The counter is raised before the test and the velocity is already set, so a dodge moves the
    // player for dodgeLength + 1 frames. With a length of 20, the 21st call still moves and then
    // ends it.
    if (dodgeCounter > dodgeLength) {
        dodgeCounter = 0;
        dodging = false;
        alpha = 1.0f;
    }
}

// The crossing component is what walking left, so a held crossing direction
// moves the player sideways.
void CPlayer::SlideFrame() {
    switch (slideDirection) {
        case kSlideUp:
            velocity.y = slideSpeed;
            facingRow = kFacingUp;
            break;
        case kSlideDown:
            velocity.y = -slideSpeed;
            facingRow = kFacingDown;
            break;
        case kSlideRight:
            velocity.x = slideSpeed;
            facingRow = kFacingRight;
            break;
        case kSlideLeft:
            velocity.x = -slideSpeed;
            facingRow = kFacingLeft;
            break;
        default:
            break;
    }
    // Leaving the corridor also clears the velocity, so the player does not move in that frame.
    // OnSlide is still called for it.
    if (!collider.Hit(kLayerCorridor)) StopSliding();
    CTensionManager::GetInstance()->OnSlide();
}

// Ends a slide both at the end of the corridor and from UpdateMatrix, when the position has not
// changed. The sliding sound is a loop and would play on without the stop.
void CPlayer::StopSliding() {
    velocity = {0.0f, 0.0f};
    StopSound(kSlidingSound);
    sliding = false;
    for (CLineParticle& line : speedLines) line.Kill();
    for (CWindParticle& wind : windStreaks) wind.Kill();
}

// The dust drifts away from the walking direction; the last rule that applies
// wins.
void CPlayer::EmitFootSmoke(float vx, float vy) {
    for (CSmokeParticle& smoke : footSmoke) {
        const Float2 p = CSmokeParticle::RandomPointInEllipse(1.0f, 0.5f, 0.0f, 1.25f);
        const Float2 q = CSmokeParticle::RandomPointInEllipse(1.0f, 0.5f, 0.0f, 1.25f);
        Float2 drift;
        if (vy > 0.0f) drift = {p.x, -q.y};
        if (vy < 0.0f) drift = {p.x, q.y};
        if (vx > 0.0f) drift = {-p.y, q.x};
        if (vx < 0.0f) drift = {p.y, q.x};
        // A puff that is still alive is only aged and keeps its course. The random points above
        // are drawn for it all the same, which matters to the order of the random sequence.
        if (smoke.TickLife() >= 0) continue;
        const float scale = 1.0f + 2.0f * Random01();
        // A draw of 0.25 gives (0.5 - 1) × 20 + 30 = 20, and a draw of 0.5 gives 30.
        const int life = static_cast<int>((2.0f * Random01() - 1.0f) * 20.0f + 30.0f);
        smoke.Emit(position[0], position[1] - kFootOffset, drift.x, drift.y, scale, 1.0f, 1.0f, 1.0f, 0.6f, life,
                   false);
    }
}

// The lines fly backwards from the slide.
void CPlayer::StartSlideLines(int direction) {
    for (CLineParticle& line : speedLines) {
        // In each case below p supplies the part along the slide and q the part across it.
        const Float2 p = CSmokeParticle::RandomPointInEllipse(5.0f, 2.5f, 0.0f, 5.5f);
        const Float2 q = CSmokeParticle::RandomPointInEllipse(3.0f, 1.5f, 0.0f, 3.5f);
        Float2 v;
        switch (direction) {
            case kSlideRight: v = {-p.y, q.x}; break;
            case kSlideLeft: v = {p.y, q.x}; break;
            case kSlideUp: v = {q.x, -p.y}; break;
            case kSlideDown: v = {q.x, p.y}; break;
            default: break;
        }
        const int life = static_cast<int>((2.0f * Random01() - 1.0f) * 90.0f + 10.0f);
        line.Emit(position[0], position[1], v.x, v.y, -1.0f, 1.0f, 0.5f, 0.5f, 1.0f, life, true);
    }
}

// Screen-wide streaks against the slide, every value a fresh random draw.
void CPlayer::StartSlideWind(int direction) {
    const bool horizontal = direction == kSlideRight || direction == kSlideLeft;
    for (CWindParticle& wind : windStreaks) {
        float x = 0.0f;
        float y = 0.0f;
        Float2 v;
        // The start area and speed depend on the axis. For a slide to the right, draws of 0.5 give
        // x = -640, y = 0 and a speed of 45, which is negated to -45.
        if (horizontal) {
            x = Random01() * 1280.0f - 1280.0f;
            y = Random01() * 720.0f - 360.0f;
            const float speed = Random01() * 10.0f + 40.0f;
            v = {direction == kSlideRight ? -speed : speed, 0.0f};
        } else {
            x = Random01() * 1000.0f - 500.0f;
            y = Random01() * 720.0f - 720.0f;
            const float speed = Random01() * 10.0f + 40.0f;
            v = {0.0f, direction == kSlideUp ? -speed : speed};
        }
        const float lengthScale = Random01() + 200.0f;
        const float widthScale = Random01() * 10.0f + 5.0f;
        wind.Emit(true, x, y, v.x, v.y, lengthScale, widthScale, 1.0f, 1.0f, 1.0f, 0.3f, true);
        wind.SetMode(horizontal ? kWindHorizontal : kWindVertical);
    }
}

void CPlayer::UpdateMatrix() {
    SceneManager* scenes = SceneManager::GetInstance();
    // The camera moves first, because the matrices below are relative to it.
    scenes->SetCameraPos(position[0], position[1]);
    sight.SetPosition(aimPoint.x, aimPoint.y);
    // A wall cancelled the whole move.
    if (sliding && position[0] == previousPosition.x && position[1] == previousPosition.y) StopSliding();
    explosion.UpdateMatrix();
    damageReaction.UpdateMatrix();

    const Float2 camera = scenes->GetCameraPos();
    bodyMatrix = Matrix::CreateTranslation(position[0] - camera.x, position[1] - camera.y, 0.0f);
    for (int i = 0; i < kAfterimageCount; ++i) {
        afterimageMatrices[i] = Matrix::CreateTranslation(afterimages[i].x - camera.x, afterimages[i].y - camera.y, 0.0f);
    }

    weapon.UpdateMatrix(position[0], position[1]);
    for (CLineParticle& line : speedLines) line.UpdateMatrix();
    for (CSmokeParticle& smoke : footSmoke) smoke.UpdateMatrix();

    shadowScale = {0.5f, 0.4f};
    shadowSize = {50.0f, 28.0f};
    shadow.SetPosition(position[0], position[1] - 24.0f);
    shadow.SetScale(shadowScale.x, shadowScale.y);
    shadow.SetSize(shadowSize.x, shadowSize.y);
    shadow.Update();
}

void CPlayer::Draw() {
    if (offScreen) return;
    // Drawn ahead of the alive test, since Die starts it and it has to show once the body is gone.
    explosion.Draw();
    if (!alive) return;
    shadow.Draw();

    GqDirect3D* device = GqDirect3D::GetInstance();
    // Holds for the lines, wind and smoke only. Without the switch back to alpha blending, the
    // body and the gun would be added to the background too.
    device->SetBlendState(kBlendAdditive);
    for (CLineParticle& line : speedLines) line.Draw();
    for (CWindParticle& wind : windStreaks) wind.Draw();
    for (CSmokeParticle& smoke : footSmoke) smoke.Draw();
    device->SetBlendState(kBlendAlpha);

    // Facing up, the gun is behind the body.
    const bool gunBehind = GetFacingRow() == kFacingUp;
    if (gunBehind) weapon.Draw();
    // The alpha is lowered by StartDodge and restored when the dodge ends. The afterimages share
    // this colour, so they are as transparent as the body.
    const Float4 colour = CTensionManager::GetInstance()->IsInZone() ? Float4{5.0f, 1.0f, 1.0f, alpha}
                                                                     : Float4{1.0f, 1.0f, 1.0f, alpha};
    DrawBody(bodyMatrix, colour);
    if (dodging) {
        for (const Matrix& afterimage : afterimageMatrices) DrawBody(afterimage, colour);
    }
    if (!gunBehind) weapon.Draw();

    sight.Draw();
    damageReaction.Draw();
}

void CPlayer::DrawBody(const Matrix& world, const Float4& colour) const {
    // The walk column picks the cell across and the facing row the cell down: column 2 in row 1
    // starts at (128, 64).
    const SpriteRect source{GetWalkColumn() * kCellSize, GetFacingRow() * kCellSize, kCellSize, kCellSize};
    DrawCentred(bodyTexture.get(), world, kBodySize, kBodySize, source, colour);
}

void CPlayer::ImGuiDebug() {
    ImGui::Text("プレイヤー移動量:%f,%f", velocity.x, velocity.y);
    // Sets only hp and leaves the rest to the test in Update, so that Die starts the explosion and
    // switches the collider off.
    if (ImGui::Button("プレイヤーをキル")) hp = 0;
    if (ImGui::Button("プレイヤーを回復")) {
        // Die cleared this flag and disabled the collider, so both have to be restored along with
        // hp. With alive still false, Update would go on returning early.
        alive = true;
        collider.SetEnabled(true);
        hp = maxHP;
    }
}
