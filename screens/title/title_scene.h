// The title scene: a background of scrolling stripes, the title and a
// blinking prompt, and the way through the title menu, the mode select, the
// key configuration and the weapon customisation to the start of a run, which
// fades to black and switches to the game scene.
#pragma once

#include <array>
#include <memory>

#include "framework/base_scene.h"
#include "framework/sprite_rect.h"
#include "platform/simple_math.h"
#include "screens/title/key_config_menu.h"
#include "screens/title/mode_select_menu.h"
#include "screens/title/title_menu.h"
#include "screens/title/title_stripe.h"
#include "screens/title/weapon_custom_menu.h"

class GqSoundEffect;
class GqSoundInstance;
class GqTexture;

class TitleScene : public BaseScene {
public:
    static constexpr int kStripeCount = 100;

    // Where the start of a run stands; it outlives the scene that began it.
    enum StartPhase { kStartIdle = 0, kStartFadingOut = 1, kStartBlack = 2 };

    TitleScene();

    void Init() override;
    void Release() override;
    void Update() override;
    void UpdateMatrix() override;
    void Draw2D() override;

    static StartPhase GetStartPhase();

    float GetPromptAlpha() const { return promptAlpha; }
    const Float4& GetPromptColour() const { return promptColour; }
    const CTitleStripe& GetStripe(int index) const { return stripes[static_cast<std::size_t>(index)]; }
    const CWeaponCustomMenu& GetWeaponCustomMenu() const { return weaponCustomMenu; }
    const CTitleMenu& GetTitleMenu() const { return titleMenu; }
    const std::shared_ptr<GqSoundInstance>& GetMusic() const { return musicInstance; }

private:
    void UpdateClickToStart();
    void UpdateWeaponCustom();
    void UpdateStartOfRun();
    void DrawButtonGuide() const;

    Float2 titlePosition;
    Float2 promptPosition;
    Matrix scaleMatrix;
    Matrix titleMatrix;
    Matrix promptMatrix;
    Matrix backgroundMatrix;
    Matrix guideMatrix;
    Matrix creditsMatrix;
    Float4 titleColour{0.0f, 0.0f, 0.0f, 1.0f};
    Float4 promptColour{0.0f, 0.0f, 0.0f, 1.0f};
    SpriteRect titleSource;
    SpriteRect promptSource;
    std::shared_ptr<GqSoundEffect> music;
    std::shared_ptr<GqSoundInstance> musicInstance;
    float musicVolume = 0.2f;
    std::shared_ptr<GqTexture> titleImage;
    std::shared_ptr<GqTexture> promptImage;
    std::shared_ptr<GqTexture> backgroundImage;
    std::shared_ptr<GqTexture> padGuideImage;
    std::shared_ptr<GqTexture> keyboardGuideImage;
    std::shared_ptr<GqTexture> creditsImage;
    float promptAlpha = 0.0f;
    float promptStep = 0.0f;
    std::array<CTitleStripe, kStripeCount> stripes{};
    CTitleMenu titleMenu;
    CModeSelectMenu modeSelect;
    CKeyConfigMenu keyConfig;
    CWeaponCustomMenu weaponCustomMenu;
};
