// Frames of scripted input for the title menus' tests: keys and pad buttons
// reach the key bindings as in the main loop (pad, bindings, keyboard, then
// the scene), and the menus' sounds play on the loopback device from tones
// written into a temporary Data folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>

#include "framework/application.h"
#include "framework/audio_manager.h"
#include "framework/joystick.h"
#include "framework/key_config.h"
#include "framework/keyboard.h"
#include "framework/resource_manager.h"
#include "framework/sound_instance.h"
#include "platform/audio/testing.h"
#include "platform/testing.h"
#include "screens/title/menu_sound.h"
#include "screens/title/title_select_state.h"
#include "tests/support/image_files.h"
#include "tests/support/sound_fixtures.h"

namespace menu_test {

namespace pt = platform::testing;

// Which of a menu's three sounds were started.
struct Heard {
    bool decision = false;
    bool cancel = false;
    bool select = false;
    bool operator==(const Heard&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Heard& h) {
    return out << "{decision " << h.decision << ", cancel " << h.cancel << ", select " << h.select << "}";
}

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::audio::testing::ForceLoopbackDevice(true);
        ASSERT_TRUE(GqAudioManager::GetInstance()->Init());
        const auto sounds = folder.Path() / "Data/Sound/TitleScene/KeySound";
        std::filesystem::create_directories(sounds);
        for (const char* name : {"decision.wav", "cancel.wav", "select.wav"}) {
            folder.Write(std::string("Data/Sound/TitleScene/KeySound/") + name, test_support::ToneWav({}));
        }
        previous = std::filesystem::current_path();
        std::filesystem::current_path(folder.Path());
        GqResourceManager::GetInstance()->ReleaseUnused();

        pt::ResetAll();
        pt::UseScriptedInput(true);
        pt::UseScriptedPad(true);
        pt::SetPadConnected(true);
        pt::SetCursorClientPos(640, 360);
        g_joystick = GqJoystick{};
        g_joystick.Init();
        GqKeyboard::GetInstance()->Clear();
        GqKeyboard::GetInstance()->Init();
        KeyConfig::GetInstance()->Init();
        Poll();
        *TitleSelectState::GetInstance() = TitleSelectState{};
        Application::GetInstance()->quitRequested = false;
    }
    void TearDown() override {
        Application::GetInstance()->quitRequested = false;
        *TitleSelectState::GetInstance() = TitleSelectState{};
        pt::ResetAll();
        g_joystick = GqJoystick{};
        GqKeyboard::GetInstance()->Clear();
        KeyConfig::GetInstance()->Init();
        GqAudioManager::GetInstance()->StopAll();
        std::filesystem::current_path(previous);
        GqAudioManager::GetInstance()->Release();
        GqResourceManager::GetInstance()->ReleaseUnused();
        platform::audio::testing::Reset();
    }

    // The input part of a frame: pad, bindings, keyboard.
    static void Poll() {
        g_joystick.Update();
        KeyConfig::GetInstance()->Update();
        GqKeyboard::GetInstance()->Update();
    }
    template <typename Menu>
    static void Frame(Menu& menu) {
        Poll();
        menu.Update();
        menu.UpdateMatrix();
    }
    // Keys go down together and come up again. Actions bound to keys follow
    // one frame late, so this takes four frames: the actions are pressed in
    // the second.
    template <typename Menu>
    static void Tap(Menu& menu, std::initializer_list<int> keys) {
        for (int key : keys) pt::SetKeyDown(key, true);
        Frame(menu);
        Frame(menu);
        for (int key : keys) pt::SetKeyDown(key, false);
        Frame(menu);
        Frame(menu);
    }
    // Pad buttons (0 to 15) count in the frame they go down.
    template <typename Menu>
    static void PressPad(Menu& menu, std::uint32_t buttonMask) {
        pt::ScriptedPadState().dwButtons = buttonMask;
        Frame(menu);
    }
    template <typename Menu>
    static void TapPad(Menu& menu, std::uint32_t buttonMask) {
        PressPad(menu, buttonMask);
        PressPad(menu, 0);
    }

    // The sounds started since the last call, which stops them.
    template <typename Menu>
    static Heard TakeHeard(const Menu& menu) {
        Heard heard{Playing(menu.GetDecisionSound()), Playing(menu.GetCancelSound()),
                    Playing(menu.GetSelectSound())};
        for (const MenuSound* s : {&menu.GetDecisionSound(), &menu.GetCancelSound(), &menu.GetSelectSound()}) {
            if (s->instance) s->instance->Stop();
        }
        return heard;
    }
    static bool Playing(const MenuSound& sound) { return sound.instance && sound.instance->IsPlaying(); }

    static int& State() { return TitleSelectState::GetInstance()->state; }

    TempFolder folder;
    std::filesystem::path previous;
};

}  // namespace menu_test
