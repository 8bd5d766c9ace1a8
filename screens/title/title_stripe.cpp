#include "screens/title/title_stripe.h"

#include <array>

#include "framework/random.h"
#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr int kWidth = 36;

constexpr std::array<const char*, 3> kImages = {
    "Data/Texture/Title/Str00.png",
    "Data/Texture/Title/Str01.png",
    "Data/Texture/Title/Str02.png",
};

}  // namespace

void CTitleStripe::Init() {
    GqRandom* random = GqRandom::GetInstance();
    speed = static_cast<float>(SimpleRand() % 2 + 1);
    if (SimpleRand() % 2 == 0) speed = -speed;
    scale = random->RandomFloat(0.3f, 1.0f);
    height = SimpleRand() % 534 + 200;
    x = static_cast<float>(SimpleRand() % 1280 - 640);
    y = static_cast<float>(SimpleRand() % 720 - 360);
    colour = {1.0f, 1.0f, 1.0f, random->RandomFloat(0.03f, 0.2f)};
    source = {0, 0, kWidth, height};
    texture = GqResourceManager::GetInstance()->GetTexture(kImages[static_cast<std::size_t>(SimpleRand() % 3)]);
}

// The sprite shader samples with wrap-around, so the source may run past
// either end of the image. The speed is a whole number of texels; adding it
// as an int keeps single steps exact however far the source has run.
void CTitleStripe::Update() { source.y += static_cast<int>(speed); }

void CTitleStripe::UpdateMatrix() {
    scaleMatrix = Matrix::CreateScale(scale, scale, 1.0f);
    worldMatrix = scaleMatrix * Matrix::CreateTranslation(x, y);
}

void CTitleStripe::Draw() const {
    DrawCentred(texture.get(), worldMatrix, kWidth, height, source, colour);
}
