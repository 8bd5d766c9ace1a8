// The title scene run by the scene manager through whole frames: the way
// through its states, quitting, the Decide latch at the prompt, the blink,
// the fade from a chosen mode to the game scene, what each state draws, the
// stripes and the music.
#include "screens/title/title_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/draw_log.h"
#include "framework/scene_manager.h"
#include "gameplay/weapon/save_data_loader.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/menu_frames.h"
#include "tests/support/recording_scene.h"

namespace {

using namespace menu_test;
namespace fs = std::filesystem;

// The control characters double as virtual-key codes: carriage return is 13, the code of
// VK_RETURN, and escape is 27. Tap can therefore treat a string as a list of keys, these as well
// as letters such as "S".
constexpr char kEnter[] = "\r";
constexpr char kEsc[] = "\x1b";
// The pad constants are single bits of the button mask that PadFrame stores, so 1u << 2 is the
// value 4 and several buttons could be joined with a bitwise or.
constexpr std::uint32_t kPadDecide = 1u << 2;  // the default pad buttons
constexpr std::uint32_t kPadCancel = 1u << 1;
constexpr std::uint32_t kPadShot = 1u << 5;

// The scene factory is a free function with no object to carry state, so it reaches the log
// through this global. It outlives single tests and has to be cleared before entries are compared
// as a whole.
SceneLog g_log;

// The real title; every other scene records what is done to it.
std::unique_ptr<BaseScene> TitleAndRecordingScenes(SceneId id) {
    // The id goes into the name of the recording scene, which is why the game scene appears in the
    // expected log entries as "scene3".
    if (id == kSceneTitle) return std::make_unique<TitleScene>();
    return std::make_unique<RecordingScene>(g_log, "scene" + std::to_string(id));
}

// The raw pointer serves for identity checks and is not dereferenced here. They rely on the
// resource manager handing out the same texture object for the same path.
GqTexture* Texture(const char* path) { return GqResourceManager::GetInstance()->GetTexture(path).get(); }

// Drives the real title through the singleton manager. Scene, fade, camera and endless flag live
// there and not in the fixture, so a test that changes them affects the next one unless SetUp,
// Restart or TearDown puts them back.
class TitleSceneTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        fs::create_directories("Data/SaveData");
        // The sound has to be on disk before Start builds the title, whose music is read from this
        // path.
        folder.Write("Data/Sound/TitleScene/TitleSound.wav", test_support::ToneWav({}));
        // The factory goes in before Start, which creates the first scene. The log is cleared
        // last, so that a test begins with no entries.
        manager->SetSceneFactory(&TitleAndRecordingScenes);
        manager->Start();
        g_log.Clear();
    }
    void TearDown() override {
        // The title is released while the fixture's folder is still there, then the real factory
        // and the flag are put back in the singleton. The base class goes last, the reverse of
        // SetUp.
        manager->Release();
        manager->SetSceneFactory(&SceneManager::CreateScene);
        manager->endlessMode = false;
        MenuFixture::TearDown();
    }

    // A fresh title scene, as at start-up.
    void Restart() {
        // The quit request is kept by the application and not by the scene, so it would survive
        // the new title and leak from one table case into the next. The recording log is left as
        // it is.
        manager->Release();
        manager->Start();
        Application::GetInstance()->quitRequested = false;
    }
    // One pass of the main loop.
    void Frame() {
        // Input is polled first so that the update acts on this frame's keys, and matrices follow
        // the update so that the draw uses the new positions. The draw also moves the fade on by
        // one pass, which is why frame counts in the fade tests include it.
        Poll();
        manager->Update();
        manager->UpdateMatrix();
        manager->Draw();
    }
    // Keys go down together and up again; the actions are pressed in the
    // second of the four frames.
    void Tap(const std::string& keys) {
        // Two frames down and two up make one press. The release is needed for a following tap of
        // the same key to count as a new press, as in {kEnter, kEnter}. A string such as "\r\x1b"
        // holds both keys in the same frames.
        for (char key : keys) pt::SetKeyDown(key, true);
        Frame();
        Frame();
        for (char key : keys) pt::SetKeyDown(key, false);
        Frame();
        Frame();
    }
    void Taps(const std::vector<std::string>& taps) {
        for (const std::string& keys : taps) Tap(keys);
    }
    // Pad buttons count in the frame they go down.
    void PadFrame(std::uint32_t buttons) {
        // The mask replaces the previous one and stays until the next call, so a button is held
        // across plain frames and PadFrame(0) releases it.
        pt::ScriptedPadState().dwButtons = buttons;
        Frame();
    }
    // The id guards the cast: in another scene the result is null. The pointer goes stale when the
    // scene is replaced, so tests ask for it again after a Restart or a scene change.
    TitleScene* Title() const {
        return manager->GetSceneId() == kSceneTitle ? static_cast<TitleScene*>(manager->GetScene()) : nullptr;
    }
    bool QuitRequested() const { return Application::GetInstance()->quitRequested; }

    SceneManager* manager = SceneManager::GetInstance();
};

TEST_F(TitleSceneTest, StatesFollowTheMenusAndQuitOnCancelAtThePromptOrOnExit) {
    struct Case {
        const char* name;
        // Tapped in order from the prompt of a fresh title. The menu cursor starts on GameStart,
        // so one "S" reaches ChimeraCustom, two reach KeyConfig, and "W" wraps from the top to
        // Exit.
        std::vector<std::string> taps;
        int wantState;
        // Separate from the state, because a quit request leaves the scene running: Cancel at the
        // prompt stays at the prompt, and Exit stays in the menu.
        bool wantQuit;
    };
    const Case cases[] = {
        {"Decide at the prompt opens the title menu", {kEnter}, kTitleMenu, false},
        {"Cancel at the prompt quits", {kEsc}, kTitleClickToStart, true},
        {"Decide and Cancel together: the menu opens and the program ends", {"\r\x1b"}, kTitleMenu, true},
        {"Cancel in the title menu returns to the prompt", {kEnter, kEsc}, kTitleClickToStart, false},
        {"GameStart opens the mode select", {kEnter, kEnter}, kTitleModeSelect, false},
        {"Cancel in the mode select returns to the menu", {kEnter, kEnter, kEsc}, kTitleMenu, false},
        {"KeyConfig opens the key configuration", {kEnter, "S", "S", kEnter}, kTitleKeyConfig, false},
        {"Cancel there returns to the menu", {kEnter, "S", "S", kEnter, kEsc}, kTitleMenu, false},
        {"ChimeraCustom opens the customisation", {kEnter, "S", kEnter}, kTitleWeaponCustom, false},
        {"Exit quits from the menu", {kEnter, "W", kEnter}, kTitleMenu, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Taps(c.taps);
        EXPECT_EQ(State(), c.wantState);
        EXPECT_EQ(QuitRequested(), c.wantQuit);
        EXPECT_EQ(manager->GetSceneId(), kSceneTitle);
        ASSERT_NE(Title(), nullptr);
        // The customisation screen has its own active flag beside the title's state. The two must
        // agree in all cases, or the screen would take keys meant for another menu.
        EXPECT_EQ(Title()->GetWeaponCustomMenu().IsActive(), c.wantState == kTitleWeaponCustom);
    }
}

TEST_F(TitleSceneTest, CancelOnTheCustomisationSavesTheCollectionAndReturnsToTheMenu) {
    Taps({kEnter, "S", kEnter, "S"});
    ASSERT_EQ(State(), kTitleWeaponCustom);
    // With the files gone, their presence after the Cancel proves that leaving wrote them.
    for (const char* path : {kStockSavePath, kBodySavePath, kBarrelSavePath, kCustomSavePath}) fs::remove(path);
    // Reading the sounds also empties the record, so the navigation before this point does not
    // count in the check after the Cancel. The three flags stand for decide, cancel and select.
    TakeHeard(Title()->GetWeaponCustomMenu());

    Tap(kEsc);
    EXPECT_EQ(State(), kTitleMenu);
    EXPECT_FALSE(Title()->GetWeaponCustomMenu().IsActive());
    EXPECT_EQ(TakeHeard(Title()->GetWeaponCustomMenu()), (Heard{false, true, false}));
    for (const char* path : {kStockSavePath, kBodySavePath, kBarrelSavePath, kCustomSavePath}) {
        EXPECT_TRUE(fs::exists(path)) << path;
    }
    EXPECT_FALSE(Playing(Title()->GetTitleMenu().GetCancelSound())) << "only the screen's own cancel sound";
}

TEST_F(TitleSceneTest, ADecideLeftOverFromTheMenuIsIgnoredUntilAPromptFrameWithoutIt) {
    // The steps build on one another and are not restarted in between. The pad is used because a
    // step must last exactly one frame, whereas a key tap spans four and would slip in prompt
    // frames without Decide.
    struct Step {
        const char* name;
        std::uint32_t buttons;
        int wantState;
    };
    // The latch outlives every title scene: whatever an earlier one left, a
    // first prompt frame without Decide clears it.
    const Step steps[] = {
        {"a first prompt frame", 0, kTitleClickToStart},
        {"Decide leaves the prompt", kPadDecide, kTitleMenu},
        {"released", 0, kTitleMenu},
        {"Cancel in the menu", kPadCancel, kTitleClickToStart},
        {"Decide on the very next frame is ignored", kPadDecide, kTitleClickToStart},
        {"a prompt frame without Decide clears the latch", 0, kTitleClickToStart},
        {"the next Decide works", kPadDecide, kTitleMenu},
    };
    // Leaving the prompt with Decide sets the latch, and the menu frames do not clear it. The
    // fifth step therefore finds it still set, the sixth clears it with one empty prompt frame,
    // and the seventh gets through.
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        PadFrame(s.buttons);
        EXPECT_EQ(State(), s.wantState);
    }
    // The Cancel that closed the menu must not count a second time as a Cancel at the prompt,
    // which would end the program.
    EXPECT_FALSE(QuitRequested());
}

TEST_F(TitleSceneTest, ThePromptBlinksBetweenThreeTenthsAndOne) {
    std::vector<float> alphas;
    // The fall ends near index 71 and the rise is checked for 59 frames more, up to index 131 at
    // the latest, so 160 frames leave room for both.
    for (int frame = 0; frame < 160; ++frame) {
        Frame();
        alphas.push_back(Title()->GetPromptAlpha());
        ASSERT_EQ(Title()->GetPromptColour().w, alphas.back());
    }
    EXPECT_EQ(alphas[0], 1.0f) << "1.01 is held at 1";
    EXPECT_NEAR(alphas[1], 0.99f, 1e-6f);
    // Walks down the first falling stretch and stops at the frame before the alpha rises or stands
    // still.
    std::size_t lowest = 0;
    while (lowest + 1 < alphas.size() && alphas[lowest + 1] < alphas[lowest]) ++lowest;
    // An exact comparison works because the value is held at the bound. Going down by 0.01 from 1
    // takes about 70 frames, and the allowed 70 to 72 absorb the rounding that builds up over the
    // steps.
    EXPECT_EQ(alphas[lowest], 0.3f);
    EXPECT_NEAR(static_cast<double>(lowest), 71.0, 1.0);
    // Fifty-nine steps of 0.01 from 0.3 end near 0.89, below the upper bound, so the rise must be
    // strict throughout.
    for (std::size_t i = lowest + 1; i < lowest + 60; ++i) EXPECT_GT(alphas[i], alphas[i - 1]) << i;

    // Back at the prompt from the menu, the blink starts again from 0.3.
    PadFrame(kPadDecide);
    // Leaving the prompt sets the alpha to 0. The first prompt frame after the return then finds a
    // value below the range and lifts it to 0.3, where a fresh scene would begin at 1.
    EXPECT_EQ(Title()->GetPromptAlpha(), 0.0f);
    PadFrame(kPadCancel);
    PadFrame(0);
    EXPECT_EQ(State(), kTitleClickToStart);
    EXPECT_EQ(Title()->GetPromptAlpha(), 0.3f);
}

TEST_F(TitleSceneTest, AChosenModeFadesOutAndTheGameSceneStartsThirtyTwoFramesLater) {
    struct Case {
        const char* name;
        // The taps stop short of the choice itself: they end on the wanted mode, with "S" moving
        // from simple to endless. The last Decide is pressed by hand so that its frame can be
        // counted.
        std::vector<std::string> taps;
        bool wantEndless;
    };
    const Case cases[] = {
        {"simple", {kEnter, kEnter}, false},
        {"endless", {kEnter, kEnter, "S"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The flag starts as the opposite of what is wanted, so a choice that failed to write it
        // would be noticed.
        manager->endlessMode = !c.wantEndless;
        Taps(c.taps);
        ASSERT_EQ(State(), kTitleModeSelect);

        // The frame of the choice starts the fade-out.
        pt::SetKeyDown(platform::VK_RETURN, true);
        // A held key takes a frame or so to count as pressed. The loop ends on the very frame that
        // changes the state, and the limit of 5 keeps a missed press from hanging the test.
        int frames = 0;
        while (State() == kTitleModeSelect && frames < 5) {
            Frame();
            ++frames;
        }
        pt::SetKeyDown(platform::VK_RETURN, false);
        ASSERT_EQ(State(), c.wantEndless ? kTitleStartEndless : kTitleStartSimple);
        EXPECT_EQ(manager->endlessMode, c.wantEndless);
        EXPECT_EQ(TitleScene::GetStartPhase(), TitleScene::kStartFadingOut);

        // Counts the frames after the choice. The choice's frame has already drawn pass 1 of the
        // fade, so 29 here is pass 30, still fading, and 30 is pass 31, black. The limit of 100
        // ends the loop if the scene never changes.
        int after = 0;
        while (manager->GetSceneId() == kSceneTitle && after < 100) {
            Frame();
            ++after;
            // Black after 31 drawing passes counted from the choice's own.
            if (after == 29) {
                EXPECT_EQ(manager->GetFadeState(), kFadeOut);
            }
            if (after == 30) {
                EXPECT_EQ(manager->GetFadeState(), kFadeBlack);
            }
        }
        EXPECT_EQ(after, 32);
        // The whole log is compared, so the game scene must be built once. The switch falls in the
        // update pass, and the same frame goes on with the new scene's matrix and draw passes,
        // hence no Update entry.
        EXPECT_EQ(g_log.entries,
                  (std::vector<std::string>{"scene3 constructed", "scene3 Init", "scene3 UpdateMatrix",
                                            "scene3 Draw2D", "scene3 DrawOverlay"}));
        // The run begins inside the fade-in.
        EXPECT_EQ(manager->GetFadeState(), kFadeIn);
        EXPECT_EQ(TitleScene::GetStartPhase(), TitleScene::kStartIdle);
        EXPECT_EQ(manager->endlessMode, c.wantEndless);

        // Back from the run: the prompt again, all cursors 0, although the
        // fade-in still runs.
        TitleSelectState::GetInstance()->modeSelectCursor = 1;
        // The cursor was moved to 1 just before, so the zero found afterwards comes from the new
        // title and not from an untouched value. The second case starts from this title, without a
        // Restart.
        manager->ChangeScene(kSceneTitle);
        // Drops what the game scene recorded up to its end, so that the next case can compare the
        // whole log again.
        g_log.Clear();
        ASSERT_NE(Title(), nullptr);
        const TitleSelectState& title = *TitleSelectState::GetInstance();
        EXPECT_EQ(title.state, kTitleClickToStart);
        EXPECT_EQ(title.titleMenuCursor + title.modeSelectCursor + title.keyConfigCursor, 0);
    }
}

TEST_F(TitleSceneTest, AFadeLeftRunningNeitherStartsARunNorHoldsOneBack) {
    // The second round goes on from the first one's title, which is back without a fade by then.
    // Both rounds start a fade-out that no menu choice asked for.
    for (bool black : {false, true}) {
        SCOPED_TRACE(black ? "black" : "fading out");
        manager->StartFadeOut();
        // Black is reached by drawing alone. Without an update in between, the title cannot react
        // until the Frame that follows.
        if (black) {
            while (manager->GetFadeState() != kFadeBlack) manager->Draw();
        }
        Frame();
        EXPECT_EQ(manager->GetFadeState(), kFadeIn) << "the title fades in what it did not darken";
        // Forty frames are more than the 32 a chosen mode needs, so a run started by mistake would
        // have shown by now.
        for (int frame = 0; frame < 40; ++frame) Frame();
        EXPECT_EQ(manager->GetFadeState(), kFadeNone);
        EXPECT_EQ(manager->GetSceneId(), kSceneTitle) << "no run without a choice";
        EXPECT_EQ(TitleScene::GetStartPhase(), TitleScene::kStartIdle);
    }

    // The reverse situation: a fade-in is still under way when the mode is chosen. The choice must
    // begin its own fade-out rather than wait or be lost.
    manager->StartFadeIn();
    Frame();
    ASSERT_EQ(manager->GetFadeState(), kFadeIn);
    Taps({kEnter, kEnter, kEnter});
    // Stops as soon as the title is left, and forty frames cover the 32 from choice to switch.
    for (int frame = 0; frame < 40 && manager->GetSceneId() == kSceneTitle; ++frame) Frame();
    EXPECT_EQ(manager->GetSceneId(), kSceneGame);
}

TEST_F(TitleSceneTest, EachStateDrawsItsOwnScreenOverTheBackgroundAndStripes) {
    const char* const keyboardGuide = "Data/Texture/Title/ButtonGuid_Back_Keyboard.png";
    const char* const title = "Data/Texture/Title/TITLENAME.png";
    struct Case {
        int state;
        const char* first;  // after the background and the stripes
        const char* last;
        // Worked out as parts: 3 is title, prompt and credits, 1 + 5 + 1 is title, five menu
        // entries and guide. The customisation's 0 is not compared, since its branch checks the
        // first quad instead.
        std::size_t count;  // after the background and the stripes
    };
    const Case cases[] = {
        {kTitleClickToStart, title, "Data/Texture/Title/CopyRights.png", 3},
        {kTitleMenu, title, keyboardGuide, 1 + 5 + 1},
        {kTitleModeSelect, title, keyboardGuide, 1 + 4 + 1},
        {kTitleKeyConfig, "Data/Texture/ButtonGUI/ButtonGUI_Cursor.png", keyboardGuide, 16 + 1},
        {kTitleWeaponCustom, nullptr, keyboardGuide, 0},
        {kTitleStartSimple, keyboardGuide, keyboardGuide, 1},
        {kTitleStartEndless, keyboardGuide, keyboardGuide, 1},
    };
    // One whole frame brings the matrices up to date, because the loop below draws without
    // updating.
    Frame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // State() gives a reference, so a state is set directly without going through the menus.
        // As Draw2D alone runs afterwards, no state has a chance to move on to another.
        State() = c.state;
        DrawLogScope log;
        Title()->Draw2D();
        const std::vector<DrawRecord>& drawn = log.Records();
        // One background and 100 stripes fill indices 0 to 100. Index 101 is the first quad of the
        // state's own screen and must exist before it is read.
        ASSERT_GT(drawn.size(), 101u);
        EXPECT_EQ(drawn[0].texture, Texture("Data/Texture/Title/titleback2.png"));
        EXPECT_EQ(drawn[0].width, 1280);
        EXPECT_EQ(drawn[0].height, 720);
        for (int i = 0; i < TitleScene::kStripeCount; ++i) {
            EXPECT_EQ(drawn[static_cast<std::size_t>(1 + i)].texture, Title()->GetStripe(i).GetTexture().get());
        }
        if (c.first == nullptr) {
            EXPECT_EQ(drawn[101].kind, DrawKind::Rect) << "the customisation's veil";
        } else {
            EXPECT_EQ(drawn.size() - 101, c.count);
            EXPECT_EQ(drawn[101].texture, Texture(c.first));
        }
        EXPECT_EQ(drawn.back().texture, Texture(c.last));
    }

    // The title at one and a half times its size, the prompt, the credits and
    // the guide on their places.
    State() = kTitleClickToStart;
    DrawLogScope log;
    Title()->Draw2D();
    const std::vector<DrawRecord>& drawn = log.Records();
    ASSERT_EQ(drawn.size(), 104u);
    // Scaling comes before the move, so the title stands at y = 200. In the other order the offset
    // would be scaled too, to 300.
    EXPECT_EQ(drawn[101].world, Matrix::CreateScale(1.5f, 1.5f) * Matrix::CreateTranslation(0.0f, 200.0f));
    EXPECT_EQ(drawn[101].source, (SpriteRect{0, 0, 680, 70}));
    EXPECT_EQ(drawn[102].texture, Texture("Data/Texture/Title/CLICK_TO_START.png"));
    EXPECT_EQ(drawn[102].world, Matrix::CreateTranslation(0.0f, -190.0f));
    EXPECT_EQ(drawn[102].colour.w, Title()->GetPromptAlpha());
    EXPECT_EQ(drawn[103].world, Matrix::CreateTranslation(0.0f, -328.0f));
    EXPECT_EQ(drawn[103].width, 1280);
    EXPECT_EQ(drawn[103].height, 32);
}

TEST_F(TitleSceneTest, WithThePadInUseTheGuideShowsTheDecideAndCancelButtons) {
    // Opens the title menu, where the guide is drawn; the prompt draws none.
    Tap(kEnter);
    PadFrame(kPadShot);  // a bound pad button hands the guide to the pad
    ASSERT_TRUE(KeyConfig::GetInstance()->IsPadActive());
    DrawLogScope log;
    Title()->Draw2D();
    const std::vector<DrawRecord>& drawn = log.Records();
    ASSERT_GE(drawn.size(), 3u);
    // The pad guide ends the drawing with three quads, the bar and its two icons, where the
    // keyboard guide is a single picture. Counting from the back keeps the test free of the menu
    // entries drawn before.
    const DrawRecord& guide = drawn[drawn.size() - 3];
    EXPECT_EQ(guide.texture, Texture("Data/Texture/Title/ButtonGuid_Back.png"));
    EXPECT_EQ(guide.world, Matrix::CreateTranslation(400.0f, -328.0f));
    EXPECT_EQ(guide.width, 480);
    EXPECT_EQ(guide.height, 64);
    const KeyConfig* keys = KeyConfig::GetInstance();
    struct Icon {
        GameAction action;
        float x;
    };
    const Icon icons[] = {{kActionDecide, 352.0f}, {kActionCancel, 512.0f}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const DrawRecord& icon = drawn[drawn.size() - 2 + static_cast<std::size_t>(i)];
        // The expected rectangle is asked from the key configuration, so the icon has to match the
        // button bound to the action and not a fixed picture.
        const SpriteRect source = keys->GetPadIconRect(icons[i].action);
        EXPECT_EQ(icon.texture, keys->GetIconTexture().get());
        EXPECT_EQ(icon.source, source);
        EXPECT_EQ(icon.width, source.width);
        EXPECT_EQ(icon.height, source.height);
        EXPECT_EQ(icon.world, Matrix::CreateTranslation(icons[i].x, -328.0f));
    }
}

// A run leaves the camera wherever the player was; the title puts it back, so
// that the customisation's preview gun, placed relative to the camera, shows
// where it belongs.
TEST_F(TitleSceneTest, TheCameraIsBackAtTheOriginSoThePreviewGunShowsInItsPlace) {
    // Far enough off for a leftover to show: a gun placed relative to this camera would stand at
    // 4700, -2880 instead of -300, 120.
    manager->SetCameraPos(5000.0f, -3000.0f);
    Restart();
    EXPECT_EQ(manager->GetCameraPos().x, 0.0f);
    EXPECT_EQ(manager->GetCameraPos().y, 0.0f);
    Taps({kEnter, "S", kEnter});
    ASSERT_EQ(State(), kTitleWeaponCustom);
    DrawLogScope log;
    Title()->Draw2D();
    int parts = 0;
    for (const DrawRecord& r : log.Records()) {
        if (r.width != 400) continue;  // the preview's part pictures
        ++parts;
        // Row 3 of the matrix holds the translation.
        EXPECT_FLOAT_EQ(r.world.m[3][0], -300.0f);
        EXPECT_FLOAT_EQ(r.world.m[3][1], 120.0f);
    }
    // Without this count the loop would pass even if no part picture had been drawn.
    EXPECT_EQ(parts, 3);
}

TEST_F(TitleSceneTest, TheMusicIsHeardAtTwoTenthsAndStartsOverAtItsEnd) {
    const char* const path = "Data/Sound/TitleScene/TitleSound.wav";  // a one-second tone
    // The title of SetUp is already playing. It is silenced so that the reference level comes from
    // the tone alone.
    GqAudioManager::GetInstance()->StopAll();
    const double full = test_support::HearAtFullVolume(path, 1).level;
    // The level is the divisor below, so a silent or nearly silent recording must stop the test
    // here.
    ASSERT_GT(full, 0.1);
    Restart();
    EXPECT_NEAR(test_support::HearUpdates(1).level / full, 0.2, 0.01);
    // Together with the update before it this makes 70, past the end of the one-second tone. What
    // is heard next can only come from a repeat.
    test_support::HearUpdates(69);
    EXPECT_NEAR(test_support::HearUpdates(10).level / full, 0.2, 0.01) << "a second later, still playing";
    EXPECT_TRUE(Title()->GetMusic()->IsPlaying());
}

TEST_F(TitleSceneTest, StripesLieWithinTheViewAndScrollByTheirSpeed) {
    const std::vector<GqTexture*> images{Texture("Data/Texture/Title/Str00.png"),
                                         Texture("Data/Texture/Title/Str01.png"),
                                         Texture("Data/Texture/Title/Str02.png")};
    std::vector<int> startY;
    for (int i = 0; i < TitleScene::kStripeCount; ++i) {
        SCOPED_TRACE(i);
        const CTitleStripe& stripe = Title()->GetStripe(i);
        const float speed = stripe.GetSpeed();
        // A speed of 0 is ruled out, so no stripe stands still. The following checks are ranges
        // because the properties vary from stripe to stripe, with most upper bounds excluded.
        EXPECT_TRUE(speed == -2.0f || speed == -1.0f || speed == 1.0f || speed == 2.0f) << speed;
        EXPECT_GE(stripe.GetScale(), 0.3f);
        EXPECT_LT(stripe.GetScale(), 1.0f);
        EXPECT_GE(stripe.GetHeight(), 200);
        EXPECT_LE(stripe.GetHeight(), 733);
        EXPECT_GE(stripe.GetPosition().x, -640.0f);
        EXPECT_LT(stripe.GetPosition().x, 640.0f);
        EXPECT_GE(stripe.GetPosition().y, -360.0f);
        EXPECT_LT(stripe.GetPosition().y, 360.0f);
        EXPECT_GE(stripe.GetColour().w, 0.03f);
        EXPECT_LT(stripe.GetColour().w, 0.2f);
        EXPECT_NE(std::find(images.begin(), images.end(), stripe.GetTexture().get()), images.end());
        // No frame has run since SetUp, so the picture window still begins at 0.
        EXPECT_EQ(stripe.GetSource(), (SpriteRect{0, 0, 36, stripe.GetHeight()}));
    }
    for (int frame = 0; frame < 5; ++frame) Frame();
    for (int i = 0; i < TitleScene::kStripeCount; ++i) {
        SCOPED_TRACE(i);
        const CTitleStripe& stripe = Title()->GetStripe(i);
        // The scroll moves the window within the picture and not the quad. After exactly five
        // frames a speed of -2 gives -10, and whole-numbered speeds make the conversion exact.
        EXPECT_EQ(stripe.GetSource().y, static_cast<int>(5 * stripe.GetSpeed()));
        const float s = stripe.GetScale();
        EXPECT_EQ(stripe.GetWorldMatrix(), Matrix::CreateScale(s, s) * Matrix::CreateTranslation(
                                                                             stripe.GetPosition().x,
                                                                             stripe.GetPosition().y));
    }
}

TEST_F(TitleSceneTest, MusicLoopsWhileTheSceneLives) {
    // The copy of the shared pointer keeps the sound instance alive past the scene's Release, so
    // it can still be asked whether it plays.
    const std::shared_ptr<GqSoundInstance> music = Title()->GetMusic();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsPlaying());
    for (int frame = 0; frame < 3; ++frame) Frame();
    EXPECT_TRUE(music->IsPlaying());
    Title()->Release();
    EXPECT_FALSE(music->IsPlaying());
}

}  // namespace
