/*
 * Runs a thread that posts WM_KEYDOWN messages to a window at a steady rate until its time runs
 * out or its owner is destroyed. The constructor starts the thread at once; run works out from
 * elapsed time how many presses are due in total, and postDueKeys catches up to that count after
 * setting one modifier in the shared key state.
 */
#include "key_storm.h"

#include <array>
#include <chrono>

namespace {

constexpr std::array<WPARAM, 8> kOtherKeys{'A', VK_SPACE, VK_ESCAPE, VK_TAB, VK_F1, VK_LEFT, '5', VK_RETURN};
// Entry 0 stands for no modifier, so a quarter of the draws hold none.
constexpr std::array<int, 4> kModifiers{0, VK_SHIFT, VK_CONTROL, VK_MENU};

}  // namespace

KeyStorm::KeyStorm(HWND window, long perSecond, double seconds)
    : window_(window), perSecond_(perSecond), seconds_(seconds), windowThread_(GetWindowThreadProcessId(window, nullptr))
{
    thread_ = CreateThread(nullptr, 0, run, this, 0, nullptr);
}

KeyStorm::~KeyStorm()
{
    // Set before the wait so that the loop breaks within about a millisecond and detaches its
    // input before the join returns.
    stopping_ = true;
    if (thread_ != nullptr) {
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
    }
}

DWORD WINAPI KeyStorm::run(void* storm)
{
    auto* self = static_cast<KeyStorm*>(storm);
    // Sharing the window's input state, as the keyboard does: the focus, and the modifiers held.
    AttachThreadInput(GetCurrentThreadId(), self->windowThread_, TRUE);
    const auto start = std::chrono::steady_clock::now();
    for (;;) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start);
        // The limit in whole nanoseconds: 2.5 seconds ends the loop at 2,500,000,000 ns.
        if (self->stopping_ || elapsed.count() >= static_cast<long long>(self->seconds_ * 1e9)) {
            break;
        }
        // The count is a running total since the start, not per pass. At 1000 a second, 3.5 ms
        // gives 3; because pressed_ remembers what was already posted, a late wake-up posts the
        // whole backlog at once.
        self->postDueKeys(static_cast<long>(elapsed.count() * self->perSecond_ / 1'000'000'000));
        Sleep(1);
    }
    AttachThreadInput(GetCurrentThreadId(), self->windowThread_, FALSE);
    return 0;
}

void KeyStorm::postDueKeys(long due)
{
    BYTE keys[256];
    GetKeyboardState(keys);
    // All presses in one call share the single modifier drawn here; 0x80 marks a key as down in
    // the state array.
    for (const int modifier : kModifiers) {
        keys[modifier] = 0;
    }
    if (const int held = kModifiers[chance_() % kModifiers.size()]; held != 0) {
        keys[held] = 0x80;
    }
    SetKeyboardState(keys);
    // With the input attached, this reads the focus on the window's thread.
    const HWND focus = GetFocus();
    const HWND to = focus != nullptr ? focus : window_;
    for (; pressed_ < due; ++pressed_) {
        // One draw in three gives Z; other keys take a second draw to pick from the list.
        const WPARAM key = chance_() % 3 == 0 ? 'Z' : kOtherKeys[chance_() % kOtherKeys.size()];
        // A full queue drops the press, as it would a keyboard's; only those taken count.
        sent_ += PostMessageW(to, WM_KEYDOWN, key, 1) ? 1 : 0;
    }
}
