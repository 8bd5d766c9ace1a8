// The eleven game actions, each bound to one key and one pad button, the aim
// point (the mouse cursor or the pad's right stick), which of the two was
// used last, and the sheet of pad-button icons the button guides draw from.
#pragma once

#include <array>
#include <memory>

#include "framework/input_state.h"
#include "framework/sprite_rect.h"
#include "platform/simple_math.h"
#include "platform/win_types.h"

class GqTexture;

using GameAction = int;
inline constexpr GameAction kActionUp = 1;
inline constexpr GameAction kActionDown = 2;
inline constexpr GameAction kActionLeft = 3;
inline constexpr GameAction kActionRight = 4;
inline constexpr GameAction kActionShot = 5;
inline constexpr GameAction kActionReload = 6;
inline constexpr GameAction kActionAvoid = 7;
inline constexpr GameAction kActionWeaponChangeUp = 8;
inline constexpr GameAction kActionWeaponChangeDown = 9;
inline constexpr GameAction kActionDecide = 10;
inline constexpr GameAction kActionCancel = 11;
inline constexpr int kActionCount = 11;

struct ActionBinding {
    int id = 0;                // the GameAction
    InputState state = 0;      // this frame's state
    int padButton = 0;         // 0 to 19, 20 none
    int key = 0;               // virtual-key code or a wheel pseudo key

    bool operator==(const ActionBinding&) const = default;
};

using ActionBindings = std::array<ActionBinding, kActionCount>;

class KeyConfig {
public:
    static KeyConfig* GetInstance();
    // An empty table; the icon rectangles, default columns and aim radius set.
    KeyConfig();

    // The default table, the aiming stick axes, the icon sheet.
    void Init();
    // Action states, pad-active flag and aim point of this frame. Runs before
    // the keyboard's update, so keys count one frame late, pad buttons at once.
    void Update();

    bool IsDown(GameAction action) const { return (StateOf(action) & kMaskDown) != 0; }
    bool IsPressed(GameAction action) const { return (StateOf(action) & kMaskPressed) != 0; }
    bool IsReleased(GameAction action) const { return (StateOf(action) & kMaskReleased) != 0; }
    // In view coordinates: origin at the view's centre, y up.
    Float2 GetAimPoint() const { return aimPoint; }
    bool IsPadActive() const { return padActive; }

    ActionBindings GetBindings() const { return bindings; }
    ActionBindings GetDefaultBindings() const;
    // Keys and pad buttons from the records by position; every action keeps
    // its state, so an input held across the change is not newly pressed.
    void SetBindings(const ActionBindings& records);

    const std::shared_ptr<GqTexture>& GetIconTexture() const { return iconSheet; }
    // Icon i (0 to 19) of the sheet; an empty rectangle for anything else.
    SpriteRect GetIconRect(int index) const;
    // The icon of the pad button bound to the action; an empty rectangle
    // when no button is bound.
    SpriteRect GetPadIconRect(GameAction action) const;

private:
    InputState StateOf(GameAction action) const;

    ActionBindings bindings{};
    bool padActive = false;
    std::shared_ptr<GqTexture> iconSheet;
    std::array<SpriteRect, 20> iconRects{};
    Float2 aimPoint;
    platform::Point cursor;
    Float2 mousePosition;
    int stickAxisX = 0;
    int stickAxisY = 0;
    bool padActiveThisFrame = false;
    float aimRadius = 0.0f;
    std::array<int, kActionCount> defaultKeys{};
    std::array<int, kActionCount> defaultPadButtons{};
};
