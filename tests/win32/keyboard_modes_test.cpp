// The keyboard stays the game's, whatever a player brushes on the way: after a lone Alt (as at the
// start of Alt+Tab) or F10, Z still steers; Alt+Space still opens the window menu and Alt+F4 still
// closes the window; no input method stands between the keys and the game. Keys are real input
// (SendInput) to the real window and its message loop.
#include <windows.h>

#include <imm.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "play_probe.h"
#include "window/win32/run_form1.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kGenerousLimit = std::chrono::seconds(30);  // for each step; a lost key never comes
constexpr int kZPresses = 5;

void send(std::vector<INPUT> keys)
{
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

INPUT key(WORD virtualKey, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

// A tap of one key, or of a key with Alt held.
std::vector<INPUT> tap(WORD virtualKey) { return {key(virtualKey, false), key(virtualKey, true)}; }
std::vector<INPUT> withAlt(WORD virtualKey)
{
    return {key(VK_MENU, false), key(virtualKey, false), key(virtualKey, true), key(VK_MENU, true)};
}

bool windowMenuOpen()
{
    HWND menu = FindWindowW(L"#32768", nullptr);  // the class of every popup menu
    return menu != nullptr && IsWindowVisible(menu);
}

class KeysProbe : public WindowProbe {
public:
    void shown(HWND form) override
    {
        form_ = form;
        SetForegroundWindow(form);
        // The input method for the focused control and the window, as the keys will find it.
        contextOnForm = ImmGetContext(form) != nullptr;
        contextOnStart = ImmGetContext(GetDlgItem(form, Form1::kCommand1Id)) != nullptr;
        Poll::start([this] { return step(); });
    }

    void keyArriving(GameState&, KeyCode keyCode) override { zArrived += keyCode == 90 ? 1 : 0; }

    std::vector<std::string> failures;
    bool contextOnForm = true;
    bool contextOnStart = true;
    bool altF4Sent = false;

private:
    // One step of the script each time it is called; false once the window is closing.
    bool step()
    {
        const auto now = Clock::now();
        const bool late = now - since_ > kGenerousLimit;
        switch (stage_) {
        case 0:  // the window takes the keyboard (the display server shows it a little later)
            if (GetForegroundWindow() == form_ && GetFocus() != nullptr) {
                next(1);
            } else if (late) {
                return giveUp("the window never took the keyboard");
            }
            return true;
        case 1: return steersAfter("no key before", {});
        case 2: return steersAfter("a lone Alt", tap(VK_MENU));
        case 3: return steersAfter("F10", tap(VK_F10));
        case 4:  // Alt+Space: the window menu, which Esc closes again
            if (!sent_) {
                send(withAlt(VK_SPACE));
                sent_ = true;
            } else if (windowMenuOpen()) {
                send(tap(VK_ESCAPE));
                next(5);
            } else if (late) {
                failures.push_back("Alt+Space opened no window menu");
                send(tap(VK_ESCAPE));
                next(5);
            }
            return true;
        case 5:
            if (!windowMenuOpen()) {
                next(6);
            } else if (late) {
                return giveUp("Esc did not close the window menu");
            }
            return true;
        case 6: return steersAfter("the window menu closed with Esc", {});
        case 7:  // Alt+F4 closes the window, which ends the message loop and this script
            if (!sent_) {
                send(withAlt(VK_F4));
                sent_ = altF4Sent = true;
            } else if (late) {
                return giveUp("Alt+F4 did not close the window");
            }
            return true;
        default: return false;
        }
    }

    // Sends `before`, then Z presses; the next stage once all of them reached the game.
    bool steersAfter(const char* what, const std::vector<INPUT>& before)
    {
        if (!sent_) {
            zBefore_ = zArrived;
            if (!before.empty()) {
                send(before);
            }
            for (int press = 0; press < kZPresses; ++press) {
                send(tap('Z'));
            }
            sent_ = true;
        } else if (zArrived - zBefore_ == kZPresses) {
            next(stage_ + 1);
        } else if (Clock::now() - since_ > kGenerousLimit) {
            failures.push_back(std::string("after ") + what + ", " + std::to_string(zArrived - zBefore_) + " of " +
                               std::to_string(kZPresses) + " Z presses reached the game");
            send(tap(VK_ESCAPE));  // out of any menu mode, for the next step
            next(stage_ + 1);
        }
        return true;
    }

    void next(int stage)
    {
        stage_ = stage;
        sent_ = false;
        since_ = Clock::now();
    }

    bool giveUp(const char* why)
    {
        failures.push_back(why);
        PostMessageW(form_, WM_CLOSE, 0, 0);
        return false;
    }

    HWND form_ = nullptr;
    int stage_ = 0;
    bool sent_ = false;
    int zArrived = 0;
    int zBefore_ = 0;
    Clock::time_point since_ = Clock::now();
};

TEST(KeyboardModes, ZSteersAfterAltOrF10AndTheWindowKeysKeepWorking)
{
    KeysProbe probe;
    EXPECT_EQ(runForm1(&probe), 0);
    EXPECT_TRUE(probe.altF4Sent);
    EXPECT_EQ(probe.failures, std::vector<std::string>{});  // with Alt+F4 closing the window
    EXPECT_FALSE(probe.contextOnForm) << "an input method is on for the window";
    EXPECT_FALSE(probe.contextOnStart) << "an input method is on for START, which has the focus";
}

}  // namespace
