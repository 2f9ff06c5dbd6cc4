// The field held steers as Z held does: the window's mouse and pointer messages, as Windows sends
// them to the field, reach the core's hold; START takes its own presses.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "support/seeded_options.h"
#include "window/win32/form1.h"

namespace {

// Bounds serveUntil, so a hold that never sends the Z a test waits for fails that test instead of
// hanging it.
constexpr auto kGenerousLimit = std::chrono::seconds(60);

// Records each key code that reaches the game, in the order it arrives; zs counts the Z among
// them.
class KeyProbe : public WindowProbe {
public:
    void keyArriving(GameState&, KeyCode keyCode) override { keys.push_back(keyCode); }
    std::vector<KeyCode> keys;
};

class FieldHoldTest : public ::testing::Test {
protected:
    // Each test starts with the form already shown, so the messages it posts meet a visible
    // window.
    FieldHoldTest() { form.show(SW_SHOWNORMAL); }

    // Serves what waits in the window's queue, as the game's loop does.
    void serve()
    {
        MSG message{};
        // PM_REMOVE takes each waiting message, and the loop ends once the queue is empty, so
        // serve never blocks. preview sees each message first, and a message it takes is neither
        // translated nor dispatched.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (!form.preview(message)) {
                TranslateMessage(&message);
                DispatchMessageW(&message);
            }
        }
    }

    // Serves the queue until `done` holds or the generous limit runs out.
    bool serveUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + kGenerousLimit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) {
                return false;
            }
            serve();
            // Sleeps until input arrives or 10 ms pass, so the loop neither spins nor misses
            // messages that come later.
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        return true;
    }

    long zs() const { return std::count(probe.keys.begin(), probe.keys.end(), KeyCode{'Z'}); }

    // A contact (finger or pen) at client pixel (x, y), as WM_POINTER messages give it: on the screen.
    LPARAM screenPlace(int x, int y) const
    {
        POINT place{x, y};
        ClientToScreen(form.hwnd(), &place);
        // MAKELPARAM packs x into the low word and y into the high word, as WM_POINTER messages
        // carry a screen point.
        return MAKELPARAM(place.x, place.y);
    }
    static WPARAM contact(int id, bool inContact)
    {
        // A finger that touches carries both the in-contact and in-range flags, and a lifted one
        // carries neither. The contact id goes in the low word.
        return MAKEWPARAM(id, inContact ? POINTER_MESSAGE_FLAG_INCONTACT | POINTER_MESSAGE_FLAG_INRANGE : 0);
    }

    KeyProbe probe;
    // probe is declared before form, so it exists when Form1 takes its address. seededOptions
    // keeps the cards where the test chooses and draws every later number from a fixed seed.
    Form1 form{GetModuleHandleW(nullptr), &probe, seededOptions()};
};

TEST_F(FieldHoldTest, TheMouseHeldOnTheFieldSendsZAndItsRepeatsUntilReleased)
{
    // Handles what showing the window queued before the focus is noted, so the focus check
    // compares settled states.
    serve();
    HWND focused = GetFocus();
    // (150, 150) lies on the field, away from START, which sits at (232, 232).
    PostMessageW(form.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 150));
    // Three Z means the press sent one and the hold kept sending repeats while the button stayed
    // down.
    ASSERT_TRUE(serveUntil([&] { return zs() >= 3; })) << "the hold sent " << zs() << " Z";
    EXPECT_TRUE(form.core().fieldHeld());
    EXPECT_EQ(GetCapture(), form.hwnd()) << "the field keeps the mouse until it is released";
    EXPECT_EQ(GetFocus(), focused) << "a hold moves no focus";
    EXPECT_EQ(form.core().playState(), PlayState::Stopped) << "nor starts the game";
    // Every key the probe saw was a Z.
    EXPECT_EQ(probe.keys.size(), static_cast<std::size_t>(zs())) << "Z and nothing else";

    PostMessageW(form.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(150, 150));
    serve();
    EXPECT_FALSE(form.core().fieldHeld());
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(FieldHoldTest, TheMouseDraggedOffTheFieldLetsGo)
{
    PostMessageW(form.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 150));
    serve();
    ASSERT_TRUE(form.core().fieldHeld());
    // A move that stays on the field keeps the hold.
    PostMessageW(form.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(150, 150));
    serve();
    EXPECT_TRUE(form.core().fieldHeld());
    // -5 is packed as a 16-bit word, so it reads back as a point left of the client area while the
    // mouse is captured.
    PostMessageW(form.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-5), 150));
    serve();
    EXPECT_FALSE(form.core().fieldHeld());
    // Only the press's Z: the hold ended before any repeat came.
    EXPECT_EQ(zs(), 1);
}

TEST_F(FieldHoldTest, APressOnStartIsNoHold)
{
    // Posted to START's own window, in START's client coordinates.
    PostMessageW(form.command1(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    serve();
    EXPECT_FALSE(form.core().fieldHeld());
    EXPECT_EQ(zs(), 0);
    PostMessageW(form.command1(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    serve();
    EXPECT_EQ(zs(), 0);
}

TEST_F(FieldHoldTest, AnyFingerThatWentDownOnTheFieldKeepsItHeld)
{
    // Both fingers go down on the field: finger 3 at (40, 200), finger 4 at (150, 150).
    PostMessageW(form.hwnd(), WM_POINTERDOWN, contact(3, true), screenPlace(40, 200));
    PostMessageW(form.hwnd(), WM_POINTERDOWN, contact(4, true), screenPlace(150, 150));
    serve();
    EXPECT_EQ(zs(), 1) << "the second finger sends no Z of its own";
    // Lifting finger 3 leaves finger 4 still holding the field.
    PostMessageW(form.hwnd(), WM_POINTERUP, contact(3, false), screenPlace(40, 200));
    serve();
    EXPECT_TRUE(form.core().fieldHeld());
    PostMessageW(form.hwnd(), WM_POINTERUPDATE, contact(4, true), screenPlace(150, 150));
    serve();
    EXPECT_TRUE(form.core().fieldHeld());
    // y = 300 lies below the 275-pixel client height.
    PostMessageW(form.hwnd(), WM_POINTERUPDATE, contact(4, true), screenPlace(150, 300));  // slid off the field
    serve();
    EXPECT_FALSE(form.core().fieldHeld());
    EXPECT_EQ(GetCapture(), nullptr) << "fingers take no mouse capture";
}

}  // namespace
