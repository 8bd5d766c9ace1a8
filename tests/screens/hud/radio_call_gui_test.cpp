/*
 * Drives the radio call panel frame by frame and reads back what it draws through a DrawLogScope.
 * The fixture holds the shared steps: Frames advances the panel, ShowAtRest shows a code and waits
 * out its animation, and ExpectMessageDraw compares the draws with the position and scale the
 * panel reports. Because the expected place comes from the panel, the same check works at rest and
 * in the middle of the pop-in. Key bindings live in a singleton, so SetUp initialises them and
 * TearDown puts the defaults back.
 */
#include "screens/hud/radio_call_gui.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/draw_log.h"
#include "framework/key_config.h"
#include "framework/resource_manager.h"

namespace {

constexpr float kRestX = -450.0f;
constexpr float kRestY = -170.0f;
constexpr float kRestScale = 0.45f;

// Compares element by element within 0.001, because products of float matrices need not match
// exactly. A failure prints the row and column.
void ExpectNear(const Matrix& actual, const Matrix& expected) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(actual.m[r][c], expected.m[r][c], 1e-3f) << r << "," << c;
}

// The scale goes first, so the offset x, y is not scaled with it.
Matrix Placed(float scale, float x, float y) {
    return Matrix::CreateScale(scale, scale, 1.0f) * Matrix::CreateTranslation(x, y, 0.0f);
}

GqTexture* MessageImage(int code) {
    // Codes count from 0 and image files from 1: code 5 gives RadioCall_Msg_6.png.
    const std::string path = "Data/Texture/GUI/RadioCallGUI/RadioCall_Msg_" + std::to_string(code + 1) + ".png";
    return GqResourceManager::GetInstance()->GetTexture(path.c_str()).get();
}

// dx and dy are added to the panel's position without scaling, whatever the panel's size.
struct Icon {
    GameAction action;
    float dx, dy;
};

class RadioCallGUITest : public ::testing::Test {
protected:
    void SetUp() override {
        KeyConfig::GetInstance()->Init();
        panel.Init();
    }
    void TearDown() override {
        KeyConfig* keys = KeyConfig::GetInstance();
        // A rebinding made by a test would otherwise outlive it in the singleton.
        keys->SetBindings(keys->GetDefaultBindings());
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Update moves the panel and UpdateMatrix follows it, so the drawn matrices match the
            // position and scale read afterwards.
            panel.Update();
            panel.UpdateMatrix();
        }
    }
    // Shows a code and lets its pop-in end.
    void ShowAtRest(int code) {
        panel.SetMessage(code);
        // The pop-in takes 20 frames, so 25 leaves five to spare.
        Frames(25);
    }

    // The message draw and the icon draws, checked against the panel's
    // current place and scale.
    void ExpectMessageDraw(int code, const std::vector<Icon>& icons) {
        const Float2 at = panel.GetPosition();
        const float s = panel.GetScale();
        DrawLogScope log;
        panel.Draw();
        // One record for the image and one for each icon. The check stops this helper early
        // because the records are indexed below, but the calling test goes on.
        ASSERT_EQ(log.Records().size(), 1 + icons.size());
        const DrawRecord& image = log.Records()[0];
        EXPECT_EQ(image.texture, MessageImage(code));
        EXPECT_EQ(image.width, 768);
        EXPECT_EQ(image.height, 706);
        EXPECT_EQ(image.source, (SpriteRect{0, 0, 768, 706}));
        EXPECT_EQ(image.pivot.x, 0.5f);
        EXPECT_EQ(image.colour.w, 1.0f);
        ExpectNear(image.world, Placed(s, at.x, at.y));

        const KeyConfig* keys = KeyConfig::GetInstance();
        for (std::size_t i = 0; i < icons.size(); ++i) {
            SCOPED_TRACE(i);
            const DrawRecord& drawn = log.Records()[i + 1];
            const SpriteRect rect = keys->GetPadIconRect(icons[i].action);
            EXPECT_EQ(drawn.texture, keys->GetIconTexture().get());
            // Two null textures would also compare equal, so the line above is not enough alone.
            EXPECT_NE(drawn.texture, nullptr);
            EXPECT_EQ(drawn.source, rect);
            EXPECT_EQ(drawn.width, rect.width);
            EXPECT_EQ(drawn.height, rect.height);
            // The offsets stay put while the icon's size follows the panel.
            ExpectNear(drawn.world, Placed(2.2f * s, at.x + icons[i].dx, at.y + icons[i].dy));
        }
    }

    RadioCallGUI panel;
};

// Listed in draw order. At rest the shot icon stands at (-450 - 130, -170 - 10) = (-580, -180).
const std::vector<Icon> kControlIcons = {
    {kActionShot, -130, -10}, {kActionReload, -132, -68}, {kActionAvoid, -134, -116}};
const std::vector<Icon> kAvoidIcon = {{kActionAvoid, -126, -125}};

TEST_F(RadioCallGUITest, RestsInPlaceAfterInitShowingMessageOneWithItsThreeIcons) {
    panel.SetMessage(1);  // the same code: no pop-in
    Frames(1);
    EXPECT_EQ(panel.GetPosition().x, kRestX);
    EXPECT_EQ(panel.GetPosition().y, kRestY);
    EXPECT_EQ(panel.GetScale(), kRestScale);

    DrawLogScope log;
    panel.DrawBack();
    ASSERT_EQ(log.Records().size(), 1u);
    const DrawRecord& plate = log.Records()[0];
    EXPECT_EQ(plate.texture,
              GqResourceManager::GetInstance()->GetTexture("Data/Texture/GUI/RadioCallGUI/GunGUI_Back2.png").get());
    EXPECT_EQ(plate.width, 768);
    EXPECT_EQ(plate.height, 706);
    EXPECT_EQ(plate.source, (SpriteRect{0, 0, 768, 706}));
    ExpectNear(plate.world, Placed(kRestScale, kRestX, kRestY));  // a 345.6 × 317.7 plate

    ExpectMessageDraw(1, kControlIcons);
    // A 64 × 64 icon is 63.36 units wide at rest.
    log.Clear();
    panel.Draw();
    // The icon's scale is 2.2 × 0.45 = 0.99, and 64 × 0.99 = 63.36.
    EXPECT_NEAR(log.Records()[1].world.m[0][0] * 64.0f, 63.36f, 1e-3f);
}

TEST_F(RadioCallGUITest, EachMessageShowsItsImageAndTheIconsOfTheActionsItNames) {
    const std::vector<Icon> none;
    // Indexed by message code: 1 has three icons, 3 and 4 have the avoid icon, the other five have
    // none.
    const std::vector<Icon>* icons[] = {&none, &kControlIcons, &none, &kAvoidIcon,
                                        &kAvoidIcon, &none, &none, &none};
    for (int code = 0; code < 8; ++code) {
        SCOPED_TRACE(code);
        ShowAtRest(code);
        ExpectMessageDraw(code, *icons[code]);
    }
}

TEST_F(RadioCallGUITest, ANewMessageGrowsAndSlidesFromTheCentreInTwentyFrames) {
    ShowAtRest(0);
    panel.SetMessage(5);
    EXPECT_EQ(panel.GetPosition().x, 0.0f);
    EXPECT_EQ(panel.GetPosition().y, 0.0f);
    EXPECT_EQ(panel.GetScale(), 0.0f);
    // Each frame covers a twentieth of the way: -450 / 20 = -22.5, -170 / 20 = -8.5 and 0.45 / 20
    // = 0.0225.
    for (int frame = 1; frame <= 20; ++frame) {
        SCOPED_TRACE(frame);
        Frames(1);
        EXPECT_FLOAT_EQ(panel.GetPosition().x, -22.5f * frame);
        EXPECT_FLOAT_EQ(panel.GetPosition().y, -8.5f * frame);
        EXPECT_NEAR(panel.GetScale(), 0.0225f * frame, 1e-5f);
    }
    // Ten further frames show that the panel stops at rest and does not overshoot.
    for (int frame = 21; frame <= 30; ++frame) {
        SCOPED_TRACE(frame);
        Frames(1);
        EXPECT_EQ(panel.GetPosition().x, kRestX);
        EXPECT_FLOAT_EQ(panel.GetPosition().y, kRestY);
        EXPECT_NEAR(panel.GetScale(), kRestScale, 1e-5f);
    }
}

TEST_F(RadioCallGUITest, IconsGrowWithThePanelDuringThePopIn) {
    ShowAtRest(0);
    panel.SetMessage(1);
    Frames(10);
    // Halfway through: 10 × 0.0225 = 0.225, which makes the icon scale 2.2 × 0.225 = 0.495.
    ASSERT_NEAR(panel.GetScale(), 0.225f, 1e-5f);
    ExpectMessageDraw(1, kControlIcons);
}

TEST_F(RadioCallGUITest, OnlyADifferentCodeRestartsThePopIn) {
    struct Case {
        int from, to;
        bool restarts;
    };
    // Code 8 means no message: going to it starts no pop-in, while leaving it for 5 does.
    const Case cases[] = {
        {1, 1, false}, {0, 5, true}, {3, 4, true}, {8, 5, true}, {5, 8, false}, {8, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        ShowAtRest(c.from);
        panel.SetMessage(c.to);
        EXPECT_EQ(panel.GetMessage(), c.to);
        EXPECT_EQ(panel.GetScale() == 0.0f, c.restarts);
        EXPECT_EQ(panel.GetPosition().x == 0.0f, c.restarts);
    }
}

TEST_F(RadioCallGUITest, NoMessageDrawsNothingAndSnapsToRest) {
    ShowAtRest(2);
    panel.SetMessage(6);
    Frames(5);
    // Five frames in, y is about -42.5, clear of both 0 and the rest value, so holding still can
    // be told from snapping.
    const float y = panel.GetPosition().y;
    panel.SetMessage(8);
    Frames(3);
    EXPECT_EQ(panel.GetScale(), kRestScale);
    EXPECT_EQ(panel.GetPosition().x, kRestX);
    EXPECT_EQ(panel.GetPosition().y, y) << "only x snaps back";
    {
        DrawLogScope log;
        panel.DrawBack();
        panel.Draw();
        EXPECT_TRUE(log.Records().empty());
    }
    // The next message pops in from the centre again.
    panel.SetMessage(6);
    EXPECT_EQ(panel.GetScale(), 0.0f);
    EXPECT_EQ(panel.GetPosition().x, 0.0f);
}

// Codes without an image (none of the panel's callers sends them) draw the
// plate and no message rather than reading past the image table.
TEST_F(RadioCallGUITest, ACodeWithoutAnImageDrawsNoMessage) {
    // One value below the table, one just past the no-message code 8, and one far beyond.
    for (const int code : {-1, 9, 1000}) {
        SCOPED_TRACE(code);
        panel.SetMessage(code);
        Frames(25);
        DrawLogScope log;
        panel.Draw();
        EXPECT_TRUE(log.Records().empty());
        panel.DrawBack();
        // The log was empty before DrawBack, so the single record is the plate.
        EXPECT_EQ(log.Records().size(), 1u);
    }
}

TEST_F(RadioCallGUITest, RebindingAvoidChangesItsIconAtOnce) {
    KeyConfig* keys = KeyConfig::GetInstance();
    ActionBindings bindings = keys->GetBindings();
    bindings[kActionAvoid - 1].padButton = 7;
    // The panel was initialised before this rebinding, so an icon rectangle kept from Init would
    // fail the checks below.
    keys->SetBindings(bindings);
    const SpriteRect seventh = keys->GetIconRect(7);
    ASSERT_EQ(keys->GetPadIconRect(kActionAvoid), seventh);

    // Record 0 is the message image. Avoid is the third icon of code 1, hence record 3, and the
    // sole icon of codes 3 and 4, hence record 1.
    const struct {
        int code;
        std::size_t avoidRecord;
    } cases[] = {{1, 3}, {3, 1}, {4, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        ShowAtRest(c.code);
        DrawLogScope log;
        panel.Draw();
        ASSERT_GT(log.Records().size(), c.avoidRecord);
        EXPECT_EQ(log.Records()[c.avoidRecord].source, seventh);
    }
}

}  // namespace
