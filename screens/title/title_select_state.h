// Where the title scene stands and which entry each of its menus highlights.
// One instance, made zeroed on first use, that outlives every title scene.
#pragma once

// Title states.
inline constexpr int kTitleClickToStart = 0;
inline constexpr int kTitleMenu = 1;
inline constexpr int kTitleModeSelect = 2;
inline constexpr int kTitleKeyConfig = 3;
inline constexpr int kTitleWeaponCustom = 4;
inline constexpr int kTitleStartSimple = 5;
inline constexpr int kTitleStartEndless = 6;

class TitleSelectState {
public:
    static TitleSelectState* GetInstance();

    int state = 0;
    int titleMenuCursor = 0;   // 0 to 3
    int modeSelectCursor = 0;  // 0 or 1
    int keyConfigCursor = 0;   // 0 to 5 the rows, 6 to 8 the bottom buttons
};
