/*
 * Shows the result of a run and derives its rank. Update passes kills and floor to the two number
 * displays, computes score and rank and advances the fade; UpdateMatrix then has the displays
 * split their digits and places the sprites; Draw paints the result. Update has to come before
 * UpdateMatrix, or the numbers lag a frame behind.
 */
#include "screens/hud/result_gui.h"

#include "framework/resource_manager.h"
#include "framework/sprite_shader.h"

namespace {

constexpr float kFadeStep = 0.04f;
constexpr int kRankCell = 64;

}  // namespace

void ResultGUI::Init() {
    // Init leaves each display at -1, which draws nothing, until the first Update passes in the
    // real values.
    killsNumber.Init();
    floorNumber.Init();
    killsNumberPosition = {-70.0f, 120.0f};
    floorNumberPosition = {-70.0f, 15.0f};
    floor = 0;
    kills = 0;
    numberColour = {0.854902f, 0.854902f, 0.854902f, 1.0f};
    rankColour = numberColour;
    rankSource = {0, 0, kRankCell, kRankCell};
    rankPosition = {0.0f, -120.0f};
    rank = 0;
    score = 0;
    GqResourceManager* cache = GqResourceManager::GetInstance();
    back = cache->GetTexture("Data/Texture/GUI/GameOverGUI/GameOver.png");
    cursor = cache->GetTexture("Data/Texture/ButtonGUI/ButtonGUI_Cursor.png");
    button = cache->GetTexture("Data/Texture/ButtonGUI/ButtonGUI_ReturnToTitle.png");
    rankSheet = cache->GetTexture("Data/Texture/GUI/GameOverGUI/Result_Rank.png");
    alpha = 0.0f;
    buttonSource = {0, 0, 640, 64};
    buttonPosition = {0.0f, -210.0f};
    backPosition = {0.0f, 0.0f};
}

void ResultGUI::Update() {
    const Float4& c = numberColour;
    killsNumber.SetColour(c.x, c.y, c.z, c.w);
    killsNumber.SetMode(numberMode);
    killsNumber.SetValue(kills);
    killsNumber.SetPos(killsNumberPosition.x, killsNumberPosition.y);
    // Square digits stretch the 32 × 64 cells to twice their width and set them 64 apart.
    killsNumber.SetSize(numberSize, numberSize);
    floorNumber.SetColour(c.x, c.y, c.z, c.w);
    floorNumber.SetMode(numberMode);
    floorNumber.SetValue(floor);
    floorNumber.SetPos(floorNumberPosition.x, floorNumberPosition.y);
    floorNumber.SetSize(numberSize, numberSize);

    // The score uses the full counts, even where a display stops at 999.
    score = floorWeight * floor + killWeight * kills;
    if (score >= 0) {
        rank = 4;
        for (int r = 0; r < 4; ++r) {
            // The bounds are inclusive and rise, so the first match wins. Floor 12 with 15 kills
            // scores 2700, which passes 1000 and 2000 and stops at 3000: rank 2. Above 4000 the
            // preset 4 stays.
            if (score <= thresholds[r]) {
                rank = r;
                break;
            }
        }
    }

    // At 0.04 a call the fade takes about 25 updates; the next line cuts off any overshoot.
    if (alpha <= 1.0f) alpha += kFadeStep;
    if (alpha > 1.0f) alpha = 1.0f;
}

void ResultGUI::UpdateMatrix() {
    killsNumber.UpdateMatrix();
    floorNumber.UpdateMatrix();
    rankMatrix = Matrix::CreateTranslation(rankPosition.x, rankPosition.y, 0.0f);
    backMatrix = Matrix::CreateTranslation(backPosition.x, backPosition.y, 0.0f);
    buttonMatrix = Matrix::CreateTranslation(buttonPosition.x, buttonPosition.y, 0.0f);
}

void ResultGUI::Draw() {
    const Float4 faded{1.0f, 1.0f, 1.0f, alpha};
    DrawCentred(back.get(), backMatrix, 1280, 720, SpriteRect{0, 0, 1280, 720}, faded);
    // Cursor and button share one matrix and source, so they coincide and the button lies on top.
    DrawCentred(cursor.get(), buttonMatrix, 640, 64, buttonSource, faded);
    DrawCentred(button.get(), buttonMatrix, 640, 64, buttonSource, faded);
    // The sheet holds the ranks side by side: rank 2 starts at x = 128.
    rankSource = {kRankCell * rank, 0, kRankCell, kRankCell};
    rankColour = {0.854902f, 0.854902f, 0.854902f, alpha};
    DrawCentred(rankSheet.get(), rankMatrix, kRankCell, kRankCell, rankSource, rankColour);
    killsNumber.Draw();
    floorNumber.Draw();
}
