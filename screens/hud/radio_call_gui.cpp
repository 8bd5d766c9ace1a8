/*
 * Shows one message panel at a time and animates its arrival. SetMessage restarts the animation by
 * zeroing scale and position, Update advances both by fixed steps, and UpdateMatrix turns them
 * into the matrix shared by the plate and the message. The key icons use scale and position
 * directly, so UpdateMatrix has to follow Update or they run ahead of the panel.
 */
#include "screens/hud/radio_call_gui.h"

#include <string>

#include "framework/key_config.h"
#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr int kImageWidth = 768;
constexpr int kImageHeight = 706;
constexpr int kPopInFrames = 20;
// The icons are drawn larger than the panel's own scale.
constexpr float kIconScale = 2.2f;

struct KeyIcon {
    int message;
    GameAction action;
    Float2 offset;  // from the panel's centre, placed for the resting scale
};

// One message may have several entries, and Draw shows every match. Messages without an entry get
// no icons.
constexpr KeyIcon kKeyIcons[] = {
    {1, kActionShot, {-130.0f, -10.0f}},
    {1, kActionReload, {-132.0f, -68.0f}},
    {1, kActionAvoid, {-134.0f, -116.0f}},
    {3, kActionAvoid, {-126.0f, -125.0f}},
    {4, kActionAvoid, {-126.0f, -125.0f}},
};

}  // namespace

void RadioCallGUI::Init() {
    GqResourceManager* resources = GqResourceManager::GetInstance();
    panel = resources->GetTexture("Data/Texture/GUI/RadioCallGUI/GunGUI_Back2.png");
    for (int i = 0; i < kMessageCount; ++i) {
        // File names count from 1 and codes from 0, so message 1 shows RadioCall_Msg_2.png.
        const std::string path = "Data/Texture/GUI/RadioCallGUI/RadioCall_Msg_" + std::to_string(i + 1) + ".png";
        messages[static_cast<std::size_t>(i)] = resources->GetTexture(path.c_str());
    }
    // Starting at rest means message 1 appears without a pop-in, and setting code 1 again does not
    // start one.
    position = restingPosition;
    source = {0, 0, kImageWidth, kImageHeight};
    scale = restingScale;
    colour = {1.0f, 1.0f, 1.0f, 1.0f};
    message = 1;
}

void RadioCallGUI::SetMessage(int code) {
    // Pushing the same code every frame leaves a running pop-in alone. After none, even the
    // earlier message counts as new and pops in again.
    if (code != message && code != kNoMessage) {
        scale = 0.0f;
        position = {0.0f, 0.0f};
    }
    message = code;
}

void RadioCallGUI::SetPlayer(CPlayer* owner) {
    if (owner != nullptr) player = owner;
}

// The slide runs only while x is right of the resting x, so it relies on a
// resting place left of the centre.
void RadioCallGUI::Update() {
    if (IsShowing() && scale < restingScale) {
        // Each call adds 0.45 / 20 = 0.0225; once the resting scale is reached, the other branch
        // sets it exactly.
        scale += restingScale / kPopInFrames;
    } else {
        scale = restingScale;
        if (!IsShowing()) {
            position.x = restingPosition.x;
            return;
        }
    }
    if (position.x > restingPosition.x) {
        // The steps are -22.5 and -8.5, so 20 calls lead from the centre to (-450, -170), in time
        // with the growth.
        position.x += restingPosition.x / kPopInFrames;
        position.y += restingPosition.y / kPopInFrames;
    } else {
        position.x = restingPosition.x;
    }
}

void RadioCallGUI::UpdateMatrix() {
    scaleMatrix = Matrix::CreateScale(scale, scale, 1.0f);
    panelMatrix = scaleMatrix * Matrix::CreateTranslation(position.x, position.y, 0.0f);
}

void RadioCallGUI::DrawBack() const {
    if (!IsShowing()) return;
    DrawCentred(panel.get(), panelMatrix, kImageWidth, kImageHeight, source, colour);
}

void RadioCallGUI::Draw() const {
    if (!IsShowing()) return;
    // Only codes 0 to 7 have an image.
    if (message >= 0 && message < kMessageCount) {
        DrawCentred(messages[static_cast<std::size_t>(message)].get(), panelMatrix, kImageWidth, kImageHeight,
                    source, colour);
    }
    for (const KeyIcon& icon : kKeyIcons) {
        if (icon.message == message) DrawIcon(icon.action, icon.offset);
    }
}

// Always the pad button's icon, whichever device the player uses.
void RadioCallGUI::DrawIcon(GameAction action, Float2 offset) const {
    const KeyConfig* keys = KeyConfig::GetInstance();
    const SpriteRect rect = keys->GetPadIconRect(action);
    const float iconScale = kIconScale * scale;
    // The offset is not scaled: during the pop-in the icons grow but keep their full distance from
    // the panel's centre. At rest their scale is 2.2 × 0.45 = 0.99, close to the sheet's own size.
    const Matrix world = Matrix::CreateScale(iconScale, iconScale, 1.0f) *
                         Matrix::CreateTranslation(position.x + offset.x, position.y + offset.y, 0.0f);
    DrawCentred(keys->GetIconTexture().get(), world, rect.width, rect.height, rect, colour);
}
