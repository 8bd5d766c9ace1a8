/*
 * Holds one scene at a time and passes each frame's update, matrix and draw calls to it, skipping
 * them while there is none. ChangeScene swaps scenes at once and neither starts nor waits for a
 * fade. The fade runs on its own counter, which moves on only in Draw.
 */
#include "framework/scene_manager.h"

#include "framework/audio_manager.h"
#include "framework/collision_manager.h"
#include "framework/random.h"
#include "framework/resource_manager.h"
#include "framework/shader_manager.h"
#include "platform/system.h"
#include "platform/window.h"

SceneManager* SceneManager::GetInstance() {
    static SceneManager instance;
    return &instance;
}

std::unique_ptr<BaseScene> SceneManager::CreateScene(SceneId id) {
    const SceneFactory table = GetInstance()->sceneTable;
    return table != nullptr ? table(id) : nullptr;
}

void SceneManager::Start() {
    SimpleSrand(platform::timeGetTime());
    GqRandom::GetInstance()->Reseed();
    // Discards the first value, which barely depends on the seed: seeds one apart shift it by only
    // 3 or 4 (214013 / 65536).
    SimpleRand();
    fadeState = kFadeNone;
    fadeCounter = 0;
    scene = sceneFactory(kSceneTitle);
    sceneId = kSceneTitle;
    if (scene) scene->Init();
    endlessMode = false;
    platform::ShowCursor(false);
}

void SceneManager::ChangeScene(SceneId id) {
    if (id == sceneId) return;
    if (id < kSceneTitle || id > kSceneTestPellow) return;
    ReleaseScene();
    scene = sceneFactory(id);
    GqAudioManager::GetInstance()->StopAll();
    // Runs after the old scene has let go of its handles and the new one is constructed, so
    // resources the constructor took stay loaded.
    GqResourceManager::GetInstance()->ReleaseUnused();
    platform::ReturnFreedMemory();
    if (scene) scene->Init();
    // Set last, so during Init GetSceneId still gives the previous scene; Start sets it before
    // Init.
    sceneId = id;
}

void SceneManager::ReleaseScene() {
    if (!scene) return;
    CCollisionManager::GetInstance()->Clear();
    scene->Release();
    scene.reset();
}

void SceneManager::Release() { scene.reset(); }

void SceneManager::Update() {
    if (scene) scene->Update();
}

void SceneManager::UpdateMatrix() {
    if (scene) scene->UpdateMatrix();
}

void SceneManager::Draw() {
    if (scene) scene->Draw2D();
    CCollisionManager::GetInstance()->DebugDraw(camera);

    fadeColor = {0.0f, 0.0f, 0.0f, StepFade()};
    // The overlay ignores the camera and is twice the view each way, so it
    // covers the view wherever the camera stands.
    GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
    sprite.worldMatrix = Matrix::Identity();
    sprite.spriteDirty = true;
    sprite.DrawRect(0, 0, 1280, 720, &fadeColor, true);

    // Comes after the fade rectangle, so it stays visible on a black screen.
    if (scene) scene->DrawOverlay();
}

void SceneManager::StartFadeOut() {
    fadeState = kFadeOut;
    fadeCounter = 0;
}

void SceneManager::StartFadeIn() {
    fadeState = kFadeIn;
    fadeCounter = 0;
}

// Advances the fade by one draw and returns its alpha. With length 30, a fade-out gives 1/30 on
// the first draw and 1 on the 30th; the 31st enters black, with the counter set back to 30 so that
// alpha stays 1. Black then holds until another fade starts.
float SceneManager::StepFade() {
    const float length = static_cast<float>(fadeLength);
    switch (fadeState) {
        case kFadeOut:
            if (++fadeCounter > fadeLength) {
                fadeState = kFadeBlack;
                fadeCounter = fadeLength;
            }
            return static_cast<float>(fadeCounter) / length;
        case kFadeBlack:
            return 1.0f;
        case kFadeIn:
            if (++fadeCounter > fadeLength) {
                fadeState = kFadeNone;
                fadeCounter = fadeLength;
            }
            return static_cast<float>(fadeLength - fadeCounter) / length;
        default:
            return 0.0f;
    }
}
