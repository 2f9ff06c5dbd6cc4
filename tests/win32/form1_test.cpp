// Form1's controls as the player sees them: sizes, places, looks and the keys that reach the rules.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "support/seeded_options.h"
#include "client_place.h"
#include "window/win32/form1.h"

namespace {

// Remembers the keys that reached the rules, with the heading each one found.
class KeyProbe : public WindowProbe {
public:
    // Keeps the heading the state held as the key arrived, so a later key shows what an earlier
    // one did to the head.
    void keyArriving(GameState& state, KeyCode keyCode) override { keys.push_back({keyCode, state.heading}); }

    struct Key {
        int code;
        double headingBefore;
    };
    std::vector<Key> keys;
};

class Form1Test : public ::testing::Test {
protected:
    // Uses the same client coordinates the game places its controls in.
    RECT placeOf(HWND control) const { return clientPlace(form.hwnd(), control); }

    KeyProbe probe;
    // seededOptions fixes where the cards start, so sprite places do not depend on chance.
    Form1 form{GetModuleHandleW(nullptr), &probe, seededOptions()};
};

TEST_F(Form1Test, WindowIsAFixedField)
{
    RECT client;
    GetClientRect(form.hwnd(), &client);
    // The client area is 294 by 275 pixels.
    EXPECT_EQ(client.right, 294);
    EXPECT_EQ(client.bottom, 275);

    const auto style = static_cast<DWORD>(GetWindowLongPtrW(form.hwnd(), GWL_STYLE));
    EXPECT_TRUE(style & WS_SYSMENU) << "close box";
    // With no thick frame and no minimize or maximize box, the player cannot resize the field.
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));

    wchar_t caption[32];
    GetWindowTextW(form.hwnd(), caption, 32);
    EXPECT_STREQ(caption, L"Tolmaro");

    LOGBRUSH field;
    // The class background brush paints the field in this green.
    GetObjectW(reinterpret_cast<HBRUSH>(GetClassLongPtrW(form.hwnd(), GCLP_HBRBACKGROUND)), sizeof field, &field);
    EXPECT_EQ(field.lbColor, RGB(128, 255, 128));

    const RECT start = placeOf(form.command1());
    EXPECT_EQ(start.left, 232);
    EXPECT_EQ(start.top, 232);
    EXPECT_EQ(start.right - start.left, 57);
    EXPECT_EQ(start.bottom - start.top, 33);
    // BS_DEFPUSHBUTTON makes START the form's default button.
    EXPECT_TRUE(GetWindowLongPtrW(form.command1(), GWL_STYLE) & BS_DEFPUSHBUTTON);
}

TEST_F(Form1Test, StartsStoppedWithCaterpillarAndCardsAndNoBird)
{
    EXPECT_TRUE(GetWindowLongPtrW(form.spriteWindow(Sprite::veka), GWL_STYLE) & WS_VISIBLE);
    EXPECT_TRUE(GetWindowLongPtrW(form.spriteWindow(Sprite::veks), GWL_STYLE) & WS_VISIBLE);
    // At the start the head and tail show and the bird is hidden.
    EXPECT_FALSE(GetWindowLongPtrW(form.spriteWindow(Sprite::tori), GWL_STYLE) & WS_VISIBLE);
    for (int number = 1; number <= kCardCount; ++number) {
        EXPECT_TRUE(GetWindowLongPtrW(form.spriteWindow(card(number)), GWL_STYLE) & WS_VISIBLE) << number;
    }
    // The label stays empty until the rules set a score.
    EXPECT_EQ(GetWindowTextLengthW(form.label1()), 0);
    // Tail above head in the left part of the field.
    const RECT head = placeOf(form.spriteWindow(Sprite::veka));
    const RECT tail = placeOf(form.spriteWindow(Sprite::veks));
    EXPECT_EQ(head.left, 65);
    EXPECT_EQ(head.top, 85);
    EXPECT_EQ(tail.left, 65);
    EXPECT_EQ(tail.top, 61);
}

TEST_F(Form1Test, SpritesKeepTheirSizeWhereverTheyGo)
{
    struct Case {
        Sprite sprite;
        std::int64_t x, y;
        LONG left, top, width, height;
    };
    // Each case gives a place in game units and the place and size expected in client pixels. The
    // caterpillar stays 26 by 24, the bird 32 by 32 and the cards 33 by 31. Card 5 shows that a
    // sprite whose top lands on the client's bottom edge, at 275, still keeps its full height.
    const Case cases[] = {
        {Sprite::veka, 1000, 1400, 65, 85, 26, 24},
        {Sprite::veks, 0, 0, 0, 0, 26, 24},
        {Sprite::tori, -50000, -50000, -3267, -3056, 32, 32},  // rounded toward negative infinity
        {card(1), 3999, 3999, 261, 244, 33, 31},
        {card(5), 2250, 4500, 147, 275, 33, 31},
    };
    for (const Case& c : cases) {
        form.moveSprite(c.sprite, c.x, c.y);
        const RECT place = placeOf(form.spriteWindow(c.sprite));
        EXPECT_EQ(place.left, c.left) << spriteName(c.sprite);
        EXPECT_EQ(place.top, c.top) << spriteName(c.sprite);
        EXPECT_EQ(place.right - place.left, c.width) << spriteName(c.sprite);
        EXPECT_EQ(place.bottom - place.top, c.height) << spriteName(c.sprite);
    }
}

TEST_F(Form1Test, EdgesOfTheField)
{
    RECT client;
    GetClientRect(form.hwnd(), &client);
    RECT seen;

    form.moveSprite(card(3), 3999, 3999);  // far edge at 4499 units: fully inside
    const RECT lastCard = placeOf(form.spriteWindow(card(3)));
    EXPECT_LE(lastCard.right, client.right);
    EXPECT_LE(lastCard.bottom, client.bottom);

    form.moveSprite(Sprite::tori, -50000, -50000);  // waiting bird: nowhere in the window
    const RECT bird = placeOf(form.spriteWindow(Sprite::tori));
    EXPECT_FALSE(IntersectRect(&seen, &bird, &client));

    form.moveSprite(Sprite::veka, 1000, 4100);  // lowest head before re-entry reaches the bottom
    const RECT head = placeOf(form.spriteWindow(Sprite::veka));
    // The head's bottom may land on the client's bottom edge or one pixel above it.
    EXPECT_GE(head.bottom, client.bottom - 1);
    EXPECT_LE(head.bottom, client.bottom);
}

TEST_F(Form1Test, ControlsStackInTheOneOrderWithStartOnTop)
{
    // These calls show, hide and re-show sprites and set the score before the order is read, so
    // the check also covers any restacking those calls could do.
    form.setSpriteVisible(Sprite::tori, true);
    form.setSpriteVisible(card(1), false);
    form.setSpriteVisible(card(1), true);
    form.setScoreText("SCORE 0");
    std::vector<HWND> topToBottom;
    // GW_CHILD gives the topmost child, and GW_HWNDNEXT steps down the z-order, so index 0 is the
    // top.
    for (HWND child = GetWindow(form.hwnd(), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        topToBottom.push_back(child);
    }
    // A control that is not found gets depth equal to the list size, which the ASSERT_LT below
    // catches.
    const auto depth = [&](HWND control) { return std::find(topToBottom.begin(), topToBottom.end(), control) - topToBottom.begin(); };
    EXPECT_EQ(depth(form.command1()), 0);
    EXPECT_LT(depth(form.spriteWindow(Sprite::tori)), depth(form.spriteWindow(Sprite::veka)));
    for (int number = 1; number <= kCardCount; ++number) {
        EXPECT_LT(depth(form.spriteWindow(Sprite::veka)), depth(form.spriteWindow(card(number)))) << number;
        EXPECT_LT(depth(form.spriteWindow(Sprite::veks)), depth(form.spriteWindow(card(number)))) << number;
    }
    // Every control, bottom to top, lies over the one before it; the label lies under them all.
    auto below = static_cast<std::ptrdiff_t>(topToBottom.size());
    // kStackingOrder runs bottom to top, so each control must sit higher (at a smaller depth) than
    // the one before it.
    for (const layout::FieldControl& stacked : layout::kStackingOrder) {
        const auto at = depth(form.control(stacked));
        ASSERT_LT(at, static_cast<std::ptrdiff_t>(topToBottom.size()));
        EXPECT_LT(at, below);
        below = at;
    }
    // The score label sits at the very bottom of the stack.
    EXPECT_EQ(depth(form.label1()), static_cast<std::ptrdiff_t>(topToBottom.size()) - 1);
}

TEST_F(Form1Test, HiddenSpriteKeepsItsPlace)
{
    form.moveSprite(card(2), 100, 200);
    form.setSpriteVisible(card(2), false);
    EXPECT_FALSE(GetWindowLongPtrW(form.spriteWindow(card(2)), GWL_STYLE) & WS_VISIBLE);
    form.setSpriteVisible(card(2), true);
    const RECT place = placeOf(form.spriteWindow(card(2)));
    // A card moved to (100, 200) units shows at (6, 12) pixels, and hiding it and showing it again
    // leaves it there.
    EXPECT_EQ(place.left, 6);
    EXPECT_EQ(place.top, 12);
}

TEST_F(Form1Test, ScoreLabelUsesTheGothicFontAndSizesToItsText)
{
    LOGFONTW font;
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.label1(), WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, L"ＭＳ Ｐゴシック");
    // Bold, in the Shift-JIS character set.
    EXPECT_EQ(font.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(font.lfWeight, FW_BOLD);
    EXPECT_EQ(font.lfHeight, -12);  // 9 points at 96 dots per inch

    form.setScoreText("SCORE 0");
    wchar_t text[32];
    GetWindowTextW(form.label1(), text, 32);
    EXPECT_STREQ(text, L"SCORE 0");
    const RECT short_ = placeOf(form.label1());
    form.setScoreText("SCORE 123456");
    const RECT long_ = placeOf(form.label1());
    // The label grows to its right as its text gets longer, while its top-left corner stays at the
    // client origin.
    EXPECT_EQ(short_.left, 0);
    EXPECT_EQ(short_.top, 0);
    EXPECT_GT(short_.right, 0);
    EXPECT_GT(short_.bottom, 0);
    EXPECT_GT(long_.right, short_.right);
}

TEST_F(Form1Test, KeysReachTheRulesWhicheverControlHasTheFocus)
{
    const MSG onButton{form.command1(), WM_KEYDOWN, 'Z', 0, 0, {}};
    const MSG onForm{form.hwnd(), WM_KEYDOWN, 'Z', 0x40000000, 0, {}};  // an auto-repeat
    // preview returns false here, so the message still goes on to be translated and dispatched.
    EXPECT_FALSE(form.preview(onButton)) << "Z still goes on to the control";
    EXPECT_FALSE(form.preview(onForm));
    const MSG elsewhere{nullptr, WM_KEYDOWN, 'Z', 0, 0, {}};
    // This message has no window, so it is not the form's and does not reach the rules: only the
    // first two presses are recorded.
    form.preview(elsewhere);
    ASSERT_EQ(probe.keys.size(), 2U);
    EXPECT_EQ(probe.keys[0].code, 90);
    EXPECT_DOUBLE_EQ(probe.keys[1].headingBefore, 0.05) << "the first Z swung the head";
}

TEST_F(Form1Test, EnterActivatesStartOnlyWhileItIsVisible)
{
    form.show(SW_SHOWNOACTIVATE);
    const MSG enter{form.command1(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    // preview takes Enter (returns true) and presses START, which starts the game.
    EXPECT_TRUE(form.preview(enter));
    EXPECT_FALSE(IsWindowVisible(form.command1())) << "START went away: the game runs";
    EXPECT_NE(GetFocus(), form.command1()) << "a hidden START keeps no focus";

    form.core().setTickPeriod(0);
    EXPECT_TRUE(form.preview(enter));
    EXPECT_FALSE(IsWindowVisible(form.command1())) << "Enter on a hidden START does nothing";
    // The form passes both Enter presses on to the rules as keys, even though the second one did
    // nothing.
    EXPECT_EQ(probe.keys.size(), 2U) << "yet the form saw both presses";

    // Showing START again through the core makes the button visible once more.
    form.core().setStartButtonVisible(true);
    EXPECT_TRUE(IsWindowVisible(form.command1()));
}

}  // namespace
