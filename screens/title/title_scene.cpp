/*
 * Runs the title as a state machine. The current state and the menus' cursors sit in the shared
 * TitleSelectState; Init puts them back to the prompt, Update hands the frame to the one screen
 * that matches the state, and Draw2D picks what to show from the same value, using the matrices
 * UpdateMatrix built. The state can change inside a menu's Update, so the scene reads it again
 * afterwards. Once a start state is set, UpdateStartOfRun fades out, waits for black and changes
 * to the game scene; its phase is kept at file level because the scene does not survive that
 * change.
 */
#include "screens/title/title_scene.h"

#include "framework/application.h"
#include "framework/key_config.h"
#include "framework/resource_manager.h"
#include "framework/scene_manager.h"
#include "framework/shader_manager.h"
#include "framework/sound_effect.h"
#include "framework/sound_instance.h"
#include "framework/sprite_shader.h"
#include "screens/title/title_select_state.h"

namespace {

constexpr const char* kMusic = "Data/Sound/TitleScene/TitleSound.wav";
// At this step per update the fade from 1.0 down to 0.3 takes about 70 updates, and as long back
// up.
constexpr float kPromptStep = 0.01f;
constexpr float kPromptLowest = 0.3f;

// Both outlive every title scene and are never reset by Init. The latch keeps
// one Decide press from leaving the prompt twice: it clears only on a prompt
// frame without Decide.
bool g_decideLatched = false;
TitleScene::StartPhase g_startPhase = TitleScene::kStartIdle;

const Float4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};

TitleSelectState* Title() { return TitleSelectState::GetInstance(); }

}  // namespace

// The menus keep pointers into the shared state, so it has to live at least as long as the scene
// and must be reset by assigning to it, as Init does, not by replacing the object.
TitleScene::TitleScene()
    : titleMenu(&Title()->titleMenuCursor),
      modeSelect(&Title()->modeSelectCursor),
      keyConfig(&Title()->keyConfigCursor) {}

TitleScene::StartPhase TitleScene::GetStartPhase() { return g_startPhase; }

void TitleScene::Init() {
    SceneManager::GetInstance()->SetCameraPos(0.0f, 0.0f);

    GqResourceManager* resources = GqResourceManager::GetInstance();
    backgroundImage = resources->GetTexture("Data/Texture/Title/titleback2.png");
    titleImage = resources->GetTexture("Data/Texture/Title/TITLENAME.png");
    promptImage = resources->GetTexture("Data/Texture/Title/CLICK_TO_START.png");
    padGuideImage = resources->GetTexture("Data/Texture/Title/ButtonGuid_Back.png");
    keyboardGuideImage = resources->GetTexture("Data/Texture/Title/ButtonGuid_Back_Keyboard.png");
    creditsImage = resources->GetTexture("Data/Texture/Title/CopyRights.png");

    music = resources->GetSound(kMusic);
    musicInstance = music ? music->CreateInstance(false) : nullptr;
    if (musicInstance) {
        musicInstance->SetVolume(musicVolume);
        musicInstance->Play(true, true);
    }

    titlePosition = {0.0f, 200.0f};
    promptPosition = {0.0f, -190.0f};
    promptAlpha = 1.0f;
    // The step starts out rising at full alpha, so the first update clamps 1.01 to 1.0 and turns
    // it to falling.
    promptStep = kPromptStep;
    titleColour = kWhite;
    promptColour = kWhite;
    titleSource = {0, 0, 680, 70};
    promptSource = {0, 0, 680, 70};

    for (CTitleStripe& stripe : stripes) stripe.Init();

    *Title() = TitleSelectState{};
    titleMenu.Init();
    modeSelect.Init();
    keyConfig.Init();
    weaponCustomMenu.Init();
}

void TitleScene::Release() {
    if (musicInstance) musicInstance->Stop();
    titleMenu.Release();
    keyConfig.Release();
}

// The switch takes the state once, so a screen chosen during this frame gets its first Update in
// the next one, while UpdateStartOfRun reads the state afresh and can react in the same frame.
void TitleScene::Update() {
    switch (Title()->state) {
        case kTitleClickToStart:
            UpdateClickToStart();
            break;
        case kTitleMenu:
            titleMenu.Update();
            // The weapon screen ignores Update until Enter has made it active. The change of state
            // is caught here, in the one frame where the menu makes it.
            if (Title()->state == kTitleWeaponCustom) weaponCustomMenu.Enter();
            break;
        case kTitleModeSelect:
            modeSelect.Update();
            break;
        case kTitleKeyConfig:
            keyConfig.Update();
            break;
        case kTitleWeaponCustom:
            UpdateWeaponCustom();
            break;
        default:
            break;
    }
    for (CTitleStripe& stripe : stripes) stripe.Update();
    // Has to stay last: it may change the scene and destroy this object.
    UpdateStartOfRun();
}

void TitleScene::UpdateClickToStart() {
    promptAlpha += promptStep;
    if (promptAlpha >= 1.0f) {
        promptAlpha = 1.0f;
        promptStep = -promptStep;
    } else if (promptAlpha < kPromptLowest) {
        promptAlpha = kPromptLowest;
        promptStep = -promptStep;
    }
    promptColour.w = promptAlpha;

    const KeyConfig* keys = KeyConfig::GetInstance();
    const bool decide = keys->IsPressed(kActionDecide);
    if (decide && !g_decideLatched) {
        g_decideLatched = true;
        Title()->state = kTitleMenu;
        // If the prompt comes back, the next update lifts this to the lowest alpha, so the
        // blinking begins again from its faint end.
        promptAlpha = 0.0f;
    }
    if (!decide) g_decideLatched = false;
    if (keys->IsPressed(kActionCancel)) Application::GetInstance()->quitRequested = true;
}

// Cancel is tested before the menu runs, and that frame skips the menu's Update. Leave comes
// first, so the collection is saved by the time the title menu takes over.
void TitleScene::UpdateWeaponCustom() {
    if (KeyConfig::GetInstance()->IsPressed(kActionCancel)) {
        weaponCustomMenu.Leave();
        Title()->state = kTitleMenu;
    } else {
        weaponCustomMenu.Update();
    }
}

// The run starts 32 frames after the choice: the fade reports black after 31
// drawing passes, the next update sees it and the one after switches.
// Only a fade this scene started counts, so a title entered while another
// fade still runs neither starts a run by itself nor misses a chosen one.
// A fade-out or black it did not start (a run confirmed while the gate's
// fade-out ran) would otherwise leave the title black: it fades in instead.
void TitleScene::UpdateStartOfRun() {
    SceneManager* scenes = SceneManager::GetInstance();
    switch (g_startPhase) {
        case kStartIdle: {
            // The phase leaves idle as the fade begins, so the start state, which stays set, does
            // not start the fade again on the next update.
            const int state = Title()->state;
            if (state == kTitleStartSimple || state == kTitleStartEndless) {
                scenes->StartFadeOut();
                scenes->endlessMode = state == kTitleStartEndless;
                g_startPhase = kStartFadingOut;
            } else if (scenes->GetFadeState() == kFadeOut || scenes->GetFadeState() == kFadeBlack) {
                scenes->StartFadeIn();
            }
            break;
        }
        case kStartFadingOut:
            if (scenes->GetFadeState() == kFadeBlack) g_startPhase = kStartBlack;
            break;
        case kStartBlack:
            g_startPhase = kStartIdle;
            // This scene is destroyed inside the change: no member is touched
            // after it.
            scenes->ChangeScene(kSceneGame);
            // The manager is reached through a local pointer, which still works once this scene is
            // gone.
            scenes->StartFadeIn();
            break;
    }
}

void TitleScene::UpdateMatrix() {
    backgroundMatrix = Matrix::Identity();
    scaleMatrix = Matrix::CreateScale(1.5f, 1.5f, 1.0f);
    // Scaling comes before the move, so the 680 by 70 title grows to 1020 by 105 about its own
    // centre and its position stays at y 200.
    titleMatrix = scaleMatrix * Matrix::CreateTranslation(titlePosition.x, titlePosition.y);
    promptMatrix = Matrix::CreateTranslation(promptPosition.x, promptPosition.y);
    for (CTitleStripe& stripe : stripes) stripe.UpdateMatrix();
    guideMatrix = Matrix::CreateTranslation(400.0f, -328.0f);
    creditsMatrix = Matrix::CreateTranslation(0.0f, -328.0f);
    titleMenu.UpdateMatrix();
    modeSelect.UpdateMatrix();
    keyConfig.UpdateMatrix();
    weaponCustomMenu.UpdateMatrix();
}

void TitleScene::Draw2D() {
    DrawCentred(backgroundImage.get(), backgroundMatrix, 1280, 720, {0, 0, 1280, 720}, kWhite);
    for (const CTitleStripe& stripe : stripes) stripe.Draw();

    const int state = Title()->state;
    // The key configuration and the weapon screen go without the title. In the two start states
    // neither title nor menu is drawn; the background, the stripes and the button guide remain.
    const bool titleShown = state == kTitleClickToStart || state == kTitleMenu || state == kTitleModeSelect;
    if (titleShown) DrawCentred(titleImage.get(), titleMatrix, 680, 70, titleSource, titleColour);
    switch (state) {
        case kTitleClickToStart:
            DrawCentred(promptImage.get(), promptMatrix, 680, 70, promptSource, promptColour);
            DrawCentred(creditsImage.get(), creditsMatrix, 1280, 32, {0, 0, 1280, 32}, kWhite);
            break;
        case kTitleMenu:
            titleMenu.Draw();
            break;
        case kTitleModeSelect:
            modeSelect.Draw();
            break;
        case kTitleKeyConfig:
            keyConfig.Draw();
            break;
        case kTitleWeaponCustom:
            weaponCustomMenu.Draw();
            break;
        default:
            break;
    }
    if (state != kTitleClickToStart) DrawButtonGuide();
}

// Which buttons decide and go back: on the pad, the icons of the buttons bound
// to Decide and Cancel beside the guide.
void TitleScene::DrawButtonGuide() const {
    const KeyConfig* keys = KeyConfig::GetInstance();
    const SpriteRect guideSource{0, 0, 480, 64};
    if (!keys->IsPadActive()) {
        DrawCentred(keyboardGuideImage.get(), guideMatrix, 480, 64, guideSource, kWhite);
        return;
    }
    DrawCentred(padGuideImage.get(), guideMatrix, 480, 64, guideSource, kWhite);
    struct Icon {
        GameAction action;
        float x;
    };
    // The guide is centred on x 400, so the icons sit 48 to the left and 112 to the right of its
    // centre, each drawn at the size of its own source.
    for (const Icon icon : {Icon{kActionDecide, 352.0f}, Icon{kActionCancel, 512.0f}}) {
        const SpriteRect source = keys->GetPadIconRect(icon.action);
        DrawCentred(keys->GetIconTexture().get(), Matrix::CreateTranslation(icon.x, -328.0f), source.width,
                 source.height, source, kWhite);
    }
}
