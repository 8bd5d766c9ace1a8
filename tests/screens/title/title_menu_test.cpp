// The title menu and the mode select: layout through the draw log, reactions
// to this frame's presses, and the level of their sounds.
#include "screens/title/title_menu.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "framework/draw_log.h"
#include "framework/sound_effect.h"
#include "screens/title/mode_select_menu.h"
#include "tests/support/menu_frames.h"

namespace {

using namespace menu_test;
using platform::VK_ESCAPE;
using platform::VK_RETURN;
namespace audio_testing = platform::audio::testing;

GqTexture* Texture(const char* path) { return GqResourceManager::GetInstance()->GetTexture(path).get(); }

struct Placed {
    GqTexture* texture;
    float x, y;
};

// Checks the leading records in order and allows more after them, since the mode select draws its
// explanation behind this list.
void ExpectDrawn(const std::vector<DrawRecord>& drawn, const std::vector<Placed>& want) {
    ASSERT_GE(drawn.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(drawn[i].texture, want[i].texture);
        EXPECT_EQ(drawn[i].world, Matrix::CreateTranslation(want[i].x, want[i].y));
        EXPECT_EQ(drawn[i].width, 640);
        EXPECT_EQ(drawn[i].height, 64);
    }
}

// Holds both menus, each bound to its own cursor in the TitleSelectState singleton. Tests write a
// cursor there, feed presses to a menu, and read the cursor and state back. SetUp builds the
// matrices so that a menu can be drawn before its first frame.
class TitleMenuTest : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        titleMenu.Init();
        modeSelect.Init();
        titleMenu.UpdateMatrix();
        modeSelect.UpdateMatrix();
    }

    // Must stay above the menus: members are initialised in declaration order, and both menus take
    // the address of a cursor through this pointer.
    TitleSelectState* titleState = TitleSelectState::GetInstance();
    CTitleMenu titleMenu{&titleState->titleMenuCursor};
    CModeSelectMenu modeSelect{&titleState->modeSelectCursor};
};

TEST_F(TitleMenuTest, EntriesStandNinetySixApartOverTheHighlightBar) {
    DrawLogScope log;
    titleMenu.Draw();
    ASSERT_EQ(log.Records().size(), 5u);
    // The bar is drawn before the entries, so it lies behind them, and it shares the y of entry 0.
    // Entries step down by 96: 64, -32, -128, -224.
    ExpectDrawn(log.Records(), {{Texture("Data/Texture/ButtonGUI/ButtonGUI_Cursor.png"), 0, 64},
                                {Texture("Data/Texture/ButtonGUI/ButtonGUI_GameStart.png"), 0, 64},
                                {Texture("Data/Texture/ButtonGUI/ButtonGUI_ChimeraCustom.png"), 0, -32},
                                {Texture("Data/Texture/ButtonGUI/ButtonGUI_KeyConfig.png"), 0, -128},
                                {Texture("Data/Texture/ButtonGUI/ButtonGUI_Exit.png"), 0, -224}});

    log.Clear();
    modeSelect.Draw();
    ASSERT_EQ(log.Records().size(), 4u);
    ExpectDrawn(log.Records(), {{Texture("Data/Texture/ButtonGUI/ButtonGUI_Cursor.png"), 0, 0},
                                {Texture("Data/Texture/ButtonGUI/ButtonGUI_SimpleMode.png"), 0, 0},
                                {Texture("Data/Texture/ButtonGUI/ButtonGUI_EndlessMode.png"), 0, -96}});
    // The explanation of the highlighted mode, at three quarters: 960 × 96 at (0, -235).
    const DrawRecord& explanation = log.Records()[3];
    EXPECT_EQ(explanation.texture, Texture("Data/Texture/Title/ModeExplain_Simple.png"));
    EXPECT_EQ(explanation.width, 1280);
    EXPECT_EQ(explanation.height, 128);
    EXPECT_EQ(explanation.source, (SpriteRect{0, 0, 1280, 128}));
    EXPECT_EQ(explanation.world, Matrix::CreateScale(0.75f, 0.75f) * Matrix::CreateTranslation(0.0f, -235.0f));

    // Nothing but the cursor changes before the second draw, so the explanation is chosen while
    // drawing.
    titleState->modeSelectCursor = 1;
    log.Clear();
    modeSelect.Draw();
    ASSERT_EQ(log.Records().size(), 4u);
    EXPECT_EQ(log.Records()[3].texture, Texture("Data/Texture/Title/ModeExplain_Endless.png"));
}

// One row of a press table, shared by the tests of both menus. wantQuit defaults to false, so a
// row names it just where the press quits.
struct PressCase {
    const char* name;
    int cursor;
    std::initializer_list<int> keys;
    int wantCursor;
    int wantState;
    Heard wantHeard;
    bool wantQuit = false;
};

TEST_F(TitleMenuTest, TitleMenuAnswersThisFramesPresses) {
    // wantState is 0 for the prompt, 1 for this menu, 2 for mode select, 3 for key config and 4
    // for customisation. Moves apply before the decision: S with Enter from entry 0 ends on entry
    // 1 and opens its screen. Up and down together cancel out with a single select sound. When
    // decide and cancel meet, both sound but the cancel's state stands.
    const PressCase cases[] = {
        {"up on GameStart wraps to Exit", 0, {'W'}, 3, 1, {false, false, true}},
        {"down on Exit wraps to GameStart", 3, {'S'}, 0, 1, {false, false, true}},
        {"up and down together stay", 0, {'W', 'S'}, 0, 1, {false, false, true}},
        {"up and down together stay on Exit", 3, {'W', 'S'}, 3, 1, {false, false, true}},
        {"decide on GameStart: mode select", 0, {VK_RETURN}, 0, 2, {true, false, false}},
        {"down and decide: customisation", 0, {'S', VK_RETURN}, 1, 4, {true, false, true}},
        {"decide on KeyConfig", 2, {VK_RETURN}, 2, 3, {true, false, false}},
        {"decide on Exit quits silently", 3, {VK_RETURN}, 3, 1, {false, false, false}, true},
        {"cancel: back to the prompt", 1, {VK_ESCAPE}, 1, 0, {false, true, false}},
        {"cancel beats decide", 0, {VK_RETURN, VK_ESCAPE}, 0, 0, {true, true, false}},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        State() = kTitleMenu;
        titleState->titleMenuCursor = c.cursor;
        // The flag sits in a singleton and would stay set after the Exit case.
        Application::GetInstance()->quitRequested = false;
        Tap(titleMenu, c.keys);
        EXPECT_EQ(titleState->titleMenuCursor, c.wantCursor);
        EXPECT_EQ(State(), c.wantState);
        EXPECT_EQ(Application::GetInstance()->quitRequested, c.wantQuit);
        EXPECT_EQ(TakeHeard(titleMenu), c.wantHeard);
        // The highlight follows within the same tap: cursor 3 gives 64 - 96 × 3 = -224, the height
        // of Exit.
        EXPECT_EQ(titleMenu.GetCursorSprite().y, 64.0f - 96.0f * static_cast<float>(c.wantCursor));
    }
}

TEST_F(TitleMenuTest, ModeSelectAnswersThisFramesPresses) {
    // With two entries, up and down both switch to the other one. Deciding leads to state 5 for
    // simple and 6 for endless, unless a cancel in the same frame sends it back to 1.
    const PressCase cases[] = {
        {"up on simple", 0, {'W'}, 1, 2, {false, false, true}},
        {"up on endless", 1, {'W'}, 0, 2, {false, false, true}},
        {"down on endless", 1, {'S'}, 0, 2, {false, false, true}},
        {"down on simple", 0, {'S'}, 1, 2, {false, false, true}},
        {"decide on simple", 0, {VK_RETURN}, 0, 5, {true, false, false}},
        {"decide on endless", 1, {VK_RETURN}, 1, 6, {true, false, false}},
        {"cancel: back to the title menu", 1, {VK_ESCAPE}, 1, 1, {false, true, false}},
        {"decide and cancel: no run starts", 0, {VK_RETURN, VK_ESCAPE}, 0, 1, {true, true, false}},
    };
    for (const PressCase& c : cases) {
        SCOPED_TRACE(c.name);
        State() = kTitleModeSelect;
        titleState->modeSelectCursor = c.cursor;
        Tap(modeSelect, c.keys);
        EXPECT_EQ(titleState->modeSelectCursor, c.wantCursor);
        EXPECT_EQ(State(), c.wantState);
        EXPECT_FALSE(Application::GetInstance()->quitRequested);
        EXPECT_EQ(TakeHeard(modeSelect), c.wantHeard);
        EXPECT_EQ(modeSelect.GetCursorSprite().y, -96.0f * static_cast<float>(c.wantCursor));
    }
}

TEST_F(TitleMenuTest, AHeldKeyActsOnceAndAPadButtonActsInItsOwnFrame) {
    State() = kTitleMenu;
    pt::SetKeyDown('S', true);
    // The key stays down for ten frames, yet the cursor takes a single step to 1.
    for (int frame = 0; frame < 10; ++frame) Frame(titleMenu);
    EXPECT_EQ(titleState->titleMenuCursor, 1);
    pt::SetKeyDown('S', false);
    TakeHeard(titleMenu);

    // A pad press needs no extra frame to arrive, unlike a scripted key. The cursor is on entry 1,
    // so deciding opens customisation.
    PressPad(titleMenu, 1u << 2);  // the default Decide button
    EXPECT_EQ(State(), kTitleWeaponCustom);
}

// Left channel level of the rendered samples from one update.
double RenderedLevel(std::size_t firstSample) {
    const std::vector<float>& samples = audio_testing::RenderedSamples();
    double energy = 0.0;
    int frames = 0;
    // Samples are interleaved by channel, so stepping by the channel count stays on one channel.
    // firstSample must be the start of a frame for that channel to be the left one.
    for (std::size_t i = firstSample; i < samples.size(); i += audio_testing::kLoopbackChannels, ++frames) {
        energy += samples[i] * samples[i];
    }
    // The root mean square: left samples 0.3 and -0.3 give sqrt(0.18 / 2) = 0.3. With no samples
    // the level is 0, which avoids dividing by zero.
    return frames == 0 ? 0.0 : std::sqrt(energy / frames);
}

TEST_F(TitleMenuTest, EverySoundPlaysAtThreeTenths) {
    audio_testing::CaptureRenderedSamples(true);
    GqAudioManager* audio = GqAudioManager::GetInstance();
    struct Case {
        const char* name;
        std::initializer_list<int> keys;
        // A reference is enough, because the sounds belong to modeSelect, which outlives the
        // table.
        const MenuSound& sound;
    };
    const Case cases[] = {
        {"select", {'S'}, modeSelect.GetSelectSound()},
        {"decision", {VK_RETURN}, modeSelect.GetDecisionSound()},
        {"cancel", {VK_ESCAPE}, modeSelect.GetCancelSound()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        State() = kTitleModeSelect;
        Tap(modeSelect, c.keys);
        ASSERT_TRUE(Playing(c.sound));
        // Drops what was rendered earlier, so the level from index 0 covers just the update that
        // follows.
        audio_testing::ClearRenderedSamples();
        audio->Update();
        const double menuLevel = RenderedLevel(0);
        TakeHeard(modeSelect);

        // A second instance of the same effect, played without the menu's volume, serves as the
        // yardstick. Dividing by it removes the loudness of the recording itself.
        auto reference = c.sound.effect->CreateInstance(false);
        reference->Play(false, true);
        // The menu's samples are still in the buffer, so the reference is measured from where they
        // end.
        const std::size_t start = audio_testing::RenderedSamples().size();
        audio->Update();
        const double fullLevel = RenderedLevel(start);
        // Stopped here so that it does not mix into the next case's measurement.
        reference->Stop();
        // This level is the divisor below; with a nearly silent reference the ratio would mean
        // nothing.
        ASSERT_GT(fullLevel, 0.1);
        // Accepts ratios from 0.28 to 0.32.
        EXPECT_NEAR(menuLevel / fullLevel, 0.3, 0.02);
    }
}

}  // namespace
