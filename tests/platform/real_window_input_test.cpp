// The game's real window on an X server of its own, fed with real window-system
// events instead of scripted input: keys through the key-code table, mouse
// buttons, the pointer through the cursor's window-to-client step, and a
// window forced to another size, which shows the picture letterboxed.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/application.h"
#include "framework/collision_manager.h"
#include "framework/direct3d.h"
#include "framework/key_config.h"
#include "framework/keyboard.h"
#include "framework/scene_manager.h"
#include "framework/shader_manager.h"
#include "framework/sprite_shader.h"
#include "platform/gpu/testing.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "platform/window.h"
#include "tests/support/private_display.h"

namespace {

namespace pt = platform::testing;

// Draws one red square of 80 × 80 centred on (320, 180) of the view, over the
// grey clear: picture columns 920 to 999, rows 140 to 219.
class SquareScene : public BaseScene {
public:
    void Draw2D() override {
        GqSpriteShader& sprite = GqShaderManager::GetInstance()->GetSpriteShader();
        sprite.worldMatrix = Matrix::Identity();
        sprite.spriteDirty = true;
        const Float4 red{1.0f, 0.0f, 0.0f, 1.0f};
        sprite.DrawRect(320, 180, 40, 40, &red, true);
    }
};

std::unique_ptr<BaseScene> MakeSquareScene(SceneId) { return std::make_unique<SquareScene>(); }

struct Shown {
    int r, g, b;
    bool operator==(const Shown&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << "(" << s.r << ", " << s.g << ", " << s.b << ")";
}
constexpr Shown kRed{255, 0, 0};
constexpr Shown kGrey{128, 128, 128};
constexpr Shown kBlack{0, 0, 0};

// A window size forced on the game and where its picture then lands.
struct ForcedSize {
    int width, height;
    int left, top;  // where the picture's top-left corner lands
    float scale;
};

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string failure;
        ASSERT_TRUE(test_support::UsePrivateDisplay(&failure)) << failure;
        pt::ResetAll();
        pt::UseFakeClock(1000);
        pt::UseScriptedPad(true);  // no pad: the aim follows the pointer
        pt::CaptureMessageBoxes(true);
        gpu::testing::KeepWindowContents(true);
        app = Application::GetInstance();
        app->quitRequested = false;
        ASSERT_TRUE(app->Init(1280, 720)) << (pt::MessageBoxes().empty() ? std::string("no message")
                                                                           : pt::MessageBoxes()[0].text);
        window = app->window;
        SceneManager::GetInstance()->SetSceneFactory(&MakeSquareScene);
        SceneManager::GetInstance()->Start();
        Frames(2);
    }
    void TearDown() override {
        SceneManager::GetInstance()->Release();
        SceneManager::GetInstance()->SetSceneFactory(&SceneManager::CreateScene);
        CCollisionManager::GetInstance()->Clear();
        GqKeyboard::GetInstance()->Clear();
        GqShaderManager::GetInstance()->Release();
        GqDirect3D::GetInstance()->Release();
        app->Release();
        platform::UnregisterClass(u"Window");
        gpu::testing::KeepWindowContents(false);
        pt::ResetAll();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) ASSERT_TRUE(app->RunFrame());
    }
    static bool AsyncDown(int key) { return (platform::GetAsyncKeyState(key) & 0x8000) != 0; }
    Shown WindowPixel(int x, int y) const {
        std::vector<std::uint8_t> rgba;
        if (!GqDirect3D::GetInstance()->swapChain->ReadShownPixels(x, y, 1, 1, &rgba)) return {-1, -1, -1};
        return {rgba[0], rgba[1], rgba[2]};
    }

    Application* app = nullptr;
    platform::HWND window = nullptr;
};

// Keys by the window system's own names, and the virtual-key codes the game
// asks for: generic codes hold for either side, sided ones for their side only.
TEST_F(RealWindowTest, KeysReachTheKeyQueriesAndTheBindingsThroughTheKeyCodeTable) {
    struct Case {
        const char* keyName;
        std::vector<int> down;  // virtual-key codes that read down while it is held
        std::vector<int> up;    // and codes that must not
        GameAction action;      // bound to it by default, 0 for none
    };
    const Case cases[] = {
        {"W", {'W'}, {'S', 'Q'}, kActionUp},
        {"D", {'D'}, {'A'}, kActionRight},
        {"R", {'R'}, {}, kActionReload},
        {"Space", {platform::VK_SPACE}, {}, kActionAvoid},
        {"Return", {platform::VK_RETURN}, {}, kActionDecide},
        {"Escape", {platform::VK_ESCAPE}, {}, kActionCancel},
        {"0", {'0'}, {'1'}, 0},
        {"9", {'9'}, {'8'}, 0},
        {"F12", {platform::VK_F12}, {platform::VK_F12 - 1}, 0},
        {"F1", {platform::VK_F1}, {platform::VK_F1 + 1}, 0},
        {"Up", {platform::VK_UP}, {'W'}, 0},
        {"Left Shift", {platform::VK_SHIFT, platform::VK_LSHIFT}, {platform::VK_RSHIFT}, 0},
        {"Right Ctrl", {platform::VK_CONTROL, platform::VK_RCONTROL}, {platform::VK_LCONTROL}, 0},
        {"Left Alt", {platform::VK_MENU, platform::VK_LMENU}, {platform::VK_RMENU}, 0},
        {"Backspace", {platform::VK_BACK}, {platform::VK_DELETE}, 0},
    };
    const KeyConfig* keys = KeyConfig::GetInstance();
    const GqKeyboard* keyboard = GqKeyboard::GetInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyName);
        ASSERT_TRUE(pt::PushKeyEvent(window, c.keyName, true));
        Frames(1);
        for (int key : c.down) {
            EXPECT_TRUE(AsyncDown(key)) << key;
            EXPECT_TRUE(keyboard->IsPressed(key)) << key;
        }
        for (int key : c.up) EXPECT_FALSE(AsyncDown(key)) << key;
        Frames(1);
        if (c.action != 0) {
            EXPECT_TRUE(keys->IsPressed(c.action)) << "the action follows one frame later";
        }
        ASSERT_TRUE(pt::PushKeyEvent(window, c.keyName, false));
        Frames(1);
        for (int key : c.down) {
            EXPECT_FALSE(AsyncDown(key)) << key;
            EXPECT_TRUE(keyboard->IsReleased(key)) << key;
        }
        Frames(1);
        if (c.action != 0) {
            EXPECT_TRUE(keys->IsReleased(c.action));
        }
    }
    EXPECT_FALSE(app->quitRequested) << "Escape is only a key to this scene";
}

TEST_F(RealWindowTest, ButtonsAndThePointerReachTheBindingsAndTheAimPoint) {
    const KeyConfig* keys = KeyConfig::GetInstance();
    ASSERT_TRUE(pt::PushMouseMotionEvent(window, 740, 260));
    ASSERT_TRUE(pt::PushMouseButtonEvent(window, 1, true, 740, 260));
    Frames(2);
    EXPECT_TRUE(AsyncDown(platform::VK_LBUTTON));
    EXPECT_FALSE(AsyncDown(platform::VK_RBUTTON));
    EXPECT_TRUE(keys->IsDown(kActionShot));
    EXPECT_EQ(keys->GetAimPoint().x, 100.0f);
    EXPECT_EQ(keys->GetAimPoint().y, 100.0f);

    ASSERT_TRUE(pt::PushMouseButtonEvent(window, 1, false, 740, 260));
    ASSERT_TRUE(pt::PushMouseButtonEvent(window, 3, true, 740, 260));
    ASSERT_TRUE(pt::PushMouseMotionEvent(window, 0, 719));
    Frames(2);
    EXPECT_FALSE(AsyncDown(platform::VK_LBUTTON));
    EXPECT_TRUE(AsyncDown(platform::VK_RBUTTON));
    EXPECT_FALSE(keys->IsDown(kActionShot));
    EXPECT_EQ(keys->GetAimPoint().x, -640.0f);
    EXPECT_EQ(keys->GetAimPoint().y, -359.0f);
    ASSERT_TRUE(pt::PushMouseButtonEvent(window, 3, false, 0, 719));
    Frames(1);
}

// Another program moves the pointer without a device moving it: the window
// hears of it, though the window system's global pointer state does not.
TEST_F(RealWindowTest, APointerWarpedByAnotherProgramMovesTheAim) {
    const KeyConfig* keys = KeyConfig::GetInstance();
    ASSERT_TRUE(pt::WarpPointerFromAnotherClient(window, 1000, 100));
    for (int frame = 0; frame < 100 && keys->GetAimPoint().x != 360.0f; ++frame) Frames(1);
    EXPECT_EQ(keys->GetAimPoint().x, 360.0f);
    EXPECT_EQ(keys->GetAimPoint().y, 260.0f);
}

// Outside the window the pointer sends the window nothing, yet the aim keeps
// following it: the screen-wide position is mapped into the picture as a point
// outside it, by the same mapping as inside, letterbox and all. Back inside,
// the window's own events lead again. Points are window pixels, so that the
// window's place on the screen and any frame around it do not matter.
TEST_F(RealWindowTest, TheAimFollowsThePointerOutsideTheWindowAndBackIn) {
    const ForcedSize cases[] = {
        {1280, 720, 0, 0, 1.0f},  // the game's own size
        {640, 360, 0, 0, 0.5f},   // half the size: the picture is shrunk
        {800, 360, 80, 0, 0.5f},  // and between bars
    };
    struct Spot {
        int x, y;
    };
    // Past the bottom-right corner, right of the window, above and left of it.
    const Spot outside[] = {{1400, 800}, {1600, 100}, {-60, -70}};
    const KeyConfig* keys = KeyConfig::GetInstance();
    // Off the screen's edges, so that a point outside the window is on screen.
    ASSERT_TRUE(platform::MoveWindow(window, 100, 100, 1280, 720, true));
    for (const ForcedSize& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ASSERT_TRUE(pt::ForceWindowSize(window, c.width, c.height));
        Frames(2);
        const auto aimAt = [&c](Spot s) {
            return Float2{(s.x - c.left) / c.scale - 640.0f, 360.0f - (s.y - c.top) / c.scale};
        };
        const auto aimsAt = [&](Spot s) {
            const Float2 want = aimAt(s);
            return keys->GetAimPoint().x == want.x && keys->GetAimPoint().y == want.y;
        };
        // Crossing the edge takes the window system a moment to tell.
        const auto framesUntilAimAt = [&](Spot s) {
            for (int frame = 0; frame < 100 && !aimsAt(s); ++frame) Frames(1);
        };

        const Spot centre{c.left + static_cast<int>(640 * c.scale), c.top + static_cast<int>(360 * c.scale)};
        ASSERT_TRUE(pt::WarpPointerFromAnotherClient(window, centre.x, centre.y));
        framesUntilAimAt(centre);
        ASSERT_TRUE(aimsAt(centre));

        for (const Spot& s : outside) {
            SCOPED_TRACE("outside at " + std::to_string(s.x) + ", " + std::to_string(s.y));
            ASSERT_TRUE(pt::WarpPointerFromAnotherClient(window, s.x, s.y));
            if (&s == &outside[0]) framesUntilAimAt(s);
            else Frames(1);  // out there the window system is asked each frame
            EXPECT_EQ(keys->GetAimPoint().x, aimAt(s).x);
            EXPECT_EQ(keys->GetAimPoint().y, aimAt(s).y);
            platform::Point seen, onScreen;
            ASSERT_TRUE(platform::GetCursorPos(&seen));
            ASSERT_TRUE(pt::PointerOnScreenFromAnotherClient(window, &onScreen));
            EXPECT_EQ(seen.x, onScreen.x) << "the cursor is in screen coordinates";
            EXPECT_EQ(seen.y, onScreen.y);
        }

        // Back in, a warp is seen through the window's own events, and so is a
        // motion event that the window system's pointer knows nothing of.
        const Spot in{c.left + 10, c.top + 20};
        ASSERT_TRUE(pt::WarpPointerFromAnotherClient(window, in.x, in.y));
        framesUntilAimAt(in);
        EXPECT_TRUE(aimsAt(in));
        ASSERT_TRUE(pt::PushMouseMotionEvent(window, centre.x, centre.y));
        Frames(1);
        EXPECT_TRUE(aimsAt(centre));
    }
}

// A window manager that imposes another size: the 1280 × 720 picture is shown
// as large as fits, in its own shape, centred between black bars, and the
// pointer is mapped back into the picture's client coordinates.
TEST_F(RealWindowTest, AForcedWindowSizeLetterboxesThePictureAndMapsThePointerIntoIt) {
    const ForcedSize cases[] = {
        {1280, 720, 0, 0, 1.0f},  // the game's own size: the whole window
        {1600, 1000, 0, 50, 1.25f},
        {1800, 720, 260, 0, 1.0f},
        {960, 720, 0, 90, 0.75f},
    };
    const KeyConfig* keys = KeyConfig::GetInstance();
    for (const ForcedSize& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ASSERT_TRUE(pt::ForceWindowSize(window, c.width, c.height));
        Frames(3);
        platform::Rect client;
        ASSERT_TRUE(platform::GetClientRect(window, &client));
        ASSERT_EQ(client.right, c.width);
        ASSERT_EQ(client.bottom, c.height);
        const auto at = [&c](float pictureX, float pictureY) {
            return std::pair{static_cast<int>(c.left + pictureX * c.scale), static_cast<int>(c.top + pictureY * c.scale)};
        };
        const auto [squareX, squareY] = at(960.0f, 180.0f);
        EXPECT_EQ(WindowPixel(squareX, squareY), kRed);
        const auto [greyX, greyY] = at(640.0f, 360.0f);
        EXPECT_EQ(WindowPixel(greyX, greyY), kGrey);
        if (c.left > 0) {
            EXPECT_EQ(WindowPixel(c.left / 2, c.height / 2), kBlack);
            EXPECT_EQ(WindowPixel(c.width - c.left / 2, c.height / 2), kBlack);
        }
        if (c.top > 0) {
            EXPECT_EQ(WindowPixel(c.width / 2, c.top / 2), kBlack);
            EXPECT_EQ(WindowPixel(c.width / 2, c.height - c.top / 2), kBlack);
        }

        // The pointer over the square's centre aims at the square.
        ASSERT_TRUE(pt::PushMouseMotionEvent(window, squareX, squareY));
        Frames(1);
        EXPECT_NEAR(keys->GetAimPoint().x, 320.0f, 1.0f);
        EXPECT_NEAR(keys->GetAimPoint().y, 180.0f, 1.0f);
    }
}

}  // namespace
