// The radio panel at the bottom left of the HUD: one of eight prepared
// message images on a back plate. A newly chosen message pops out of the
// screen centre at size 0 and grows and slides into its resting place in 20
// frames; messages that explain controls also show the pad-button icons bound
// to the actions they name.
#pragma once

#include <array>
#include <memory>

#include "framework/sprite_rect.h"
#include "platform/simple_math.h"

class CPlayer;
class GqTexture;

class RadioCallGUI {
public:
    static constexpr int kMessageCount = 8;
    static constexpr int kNoMessage = 8;

    // At rest in place, full size, showing message 1.
    void Init();
    // A code other than the current one and other than none starts the pop-in.
    void SetMessage(int code);
    void SetPlayer(CPlayer* owner);
    void Update();
    void UpdateMatrix();
    // The back plate, for the HUD's back layer.
    void DrawBack() const;
    // The message and its key icons, for the HUD's front layer.
    void Draw() const;

    int GetMessage() const { return message; }
    Float2 GetPosition() const { return position; }
    float GetScale() const { return scale; }

private:
    bool IsShowing() const { return message != kNoMessage; }
    void DrawIcon(int action, Float2 offset) const;

    Float2 position;
    Float2 restingPosition{-450.0f, -170.0f};
    SpriteRect source;
    float restingScale = 0.45f;
    float scale = 0.0f;
    Matrix scaleMatrix;
    Matrix panelMatrix;
    Float4 colour{0.0f, 0.0f, 0.0f, 1.0f};
    std::shared_ptr<GqTexture> panel;
    std::array<std::shared_ptr<GqTexture>, kMessageCount> messages;
    int message = kNoMessage;
    CPlayer* player = nullptr;  // kept for the owner; nothing here reads it
};
