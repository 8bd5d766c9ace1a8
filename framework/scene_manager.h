// Owns the current scene, switches scenes by id, runs the screen fade and
// keeps the camera and the endless-mode flag that the whole game shares.
#pragma once

#include <memory>

#include "framework/base_scene.h"
#include "platform/simple_math.h"

using SceneId = int;
inline constexpr SceneId kSceneTitle = 1;
inline constexpr SceneId kSceneTutorial = 2;
inline constexpr SceneId kSceneGame = 3;
inline constexpr SceneId kSceneTestBramwen = 4;
inline constexpr SceneId kSceneTestTesk = 5;
inline constexpr SceneId kSceneTestOrvel = 6;
inline constexpr SceneId kSceneTestPellow = 7;

using FadeState = int;
inline constexpr FadeState kFadeNone = 0;
inline constexpr FadeState kFadeOut = 1;
inline constexpr FadeState kFadeBlack = 2;
inline constexpr FadeState kFadeIn = -1;

class SceneManager {
public:
    using SceneFactory = std::unique_ptr<BaseScene> (*)(SceneId id);

    static SceneManager* GetInstance();

    void Start();
    void ChangeScene(SceneId id);
    void ReleaseScene();
    void Release();

    void Update();
    void UpdateMatrix();
    void Draw();

    void StartFadeOut();
    void StartFadeIn();
    FadeState GetFadeState() const { return fadeState; }

    Float2 GetCameraPos() const { return camera; }
    void SetCameraPos(float x, float y) { camera = {x, y}; }

    SceneId GetSceneId() const { return sceneId; }
    BaseScene* GetScene() const { return scene.get(); }
    // The colour of the fade overlay as last drawn: black with the fade's alpha.
    const Float4& GetFadeColor() const { return fadeColor; }

    // The game's scenes by id, handed over once before the start by the one
    // place that knows every scene; none until then.
    void SetSceneTable(SceneFactory table) { sceneTable = table; }
    // The scene of the id from that table.
    static std::unique_ptr<BaseScene> CreateScene(SceneId id);
    // What scene changes make: the table's scenes; tests put their own in its place.
    void SetSceneFactory(SceneFactory factory) { sceneFactory = factory; }

    bool endlessMode = false;

private:
    float StepFade();

    std::unique_ptr<BaseScene> scene;
    SceneId sceneId = 0;
    FadeState fadeState = kFadeNone;
    int fadeLength = 30;
    int fadeCounter = 0;
    Float2 camera;
    Float4 fadeColor{0.0f, 0.0f, 0.0f, 0.0f};
    SceneFactory sceneTable = nullptr;
    SceneFactory sceneFactory = &SceneManager::CreateScene;
};
