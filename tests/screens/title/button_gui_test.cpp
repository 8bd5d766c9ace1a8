/*
 * Checks the title screen's button sprite by drawing it into a log and reading the record. A
 * reset, InitGameStart or InitCursor, gives the button its image, size and visibility; the tests
 * then change its fields and call UpdateMatrix before drawing, since the drawn place comes from
 * that matrix. Size and image can be replaced after a reset, while the source rectangle stays as
 * the reset left it.
 */
#include "screens/title/button_gui.h"

#include <gtest/gtest.h>

#include "framework/draw_log.h"
#include "framework/resource_manager.h"

namespace {

GqTexture* Texture(const char* path) { return GqResourceManager::GetInstance()->GetTexture(path).get(); }

TEST(ButtonGUI, BothResetsDrawTheirImageWhiteAtFullSizeCentredOnThePosition) {
    struct Case {
        const char* name;
        // A pointer to member lets one loop run both resets, each on a fresh button.
        void (ButtonGUI::*reset)();
        const char* image;
    };
    const Case cases[] = {
        {"game start", &ButtonGUI::InitGameStart, "Data/Texture/ButtonGUI/ButtonGUI_GameStart.png"},
        {"cursor", &ButtonGUI::InitCursor, "Data/Texture/ButtonGUI/ButtonGUI_Cursor.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonGUI button;
        button.x = 50.0f;  // the reset puts it back at the centre
        (button.*c.reset)();
        EXPECT_TRUE(button.visible);
        button.x = -100.0f;
        button.y = 136.0f;
        button.UpdateMatrix();
        DrawLogScope log;
        button.Draw();
        ASSERT_EQ(log.Records().size(), 1u);
        const DrawRecord& drawn = log.Records()[0];
        EXPECT_EQ(drawn.texture, Texture(c.image));
        EXPECT_EQ(drawn.world, Matrix::CreateTranslation(-100.0f, 136.0f));
        EXPECT_EQ(drawn.x, 0);
        EXPECT_EQ(drawn.y, 0);
        EXPECT_EQ(drawn.width, 640);
        EXPECT_EQ(drawn.height, 64);
        ASSERT_TRUE(drawn.hasSource);
        EXPECT_EQ(drawn.source, (SpriteRect{0, 0, 640, 64}));
        ASSERT_TRUE(drawn.colourGiven);
        EXPECT_EQ(drawn.colour.x, 1.0f);
        EXPECT_EQ(drawn.colour.y, 1.0f);
        EXPECT_EQ(drawn.colour.z, 1.0f);
        EXPECT_EQ(drawn.colour.w, 1.0f);
        EXPECT_EQ(drawn.pivot.x, 0.5f);
        EXPECT_EQ(drawn.pivot.y, 0.5f);
    }
}

TEST(ButtonGUI, ANewSizeOrImageKeepsTheSourceSoTheImageScales) {
    ButtonGUI button;
    button.InitCursor();
    button.SetWidth(508);
    button.SetHeight(52);
    button.SetTexture("Data/Texture/ButtonGUI/ButtonGUI_Exit.png");
    button.UpdateMatrix();
    DrawLogScope log;
    button.Draw();
    ASSERT_EQ(log.Records().size(), 1u);
    EXPECT_EQ(log.Records()[0].texture, Texture("Data/Texture/ButtonGUI/ButtonGUI_Exit.png"));
    EXPECT_EQ(log.Records()[0].width, 508);
    EXPECT_EQ(log.Records()[0].height, 52);
    // The whole 640 × 64 source is squeezed into 508 × 52, about 0.79 across and 0.81 down.
    EXPECT_EQ(log.Records()[0].source, (SpriteRect{0, 0, 640, 64}));
}

TEST(ButtonGUI, AHiddenButtonDrawsNothingButItsMatrixFollows) {
    ButtonGUI button;
    button.InitGameStart();
    button.visible = false;
    button.x = 400.0f;
    button.y = -248.0f;
    button.UpdateMatrix();
    // The matrix is updated even while hidden, so a button made visible again already stands in
    // its new place.
    EXPECT_EQ(button.GetWorldMatrix(), Matrix::CreateTranslation(400.0f, -248.0f));
    DrawLogScope log;
    button.Draw();
    EXPECT_TRUE(log.Records().empty());
}

}  // namespace
