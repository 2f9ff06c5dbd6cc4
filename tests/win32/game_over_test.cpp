// The GAME OVER message is open inside a tick while Timer1, a system timer that repeats until it
// is killed, keeps ringing at the window through the box's own message loop: no tick may run.
#include <windows.h>

#include <gtest/gtest.h>

#include "play_probe.h"
#include "window/win32/run_form1.h"

namespace {

class MessageProbe : public WindowProbe {
public:
    void shown(HWND form) override
    {
        form_ = form;
        clickStart(form);
    }

    void tickStarting(GameState& state) override
    {
        if (gameOverBox(form_) != nullptr) {
            ++ticksWhileOpen;
        } else if (++ticks == 2) {
            putBirdOnHead(state);
            Poll::start([this] { return answer(); });
        }
    }

    void tickHeld() override { ++ringsHeld; }

    int ticks = 0;
    int ticksWhileOpen = 0;
    int ringsHeld = 0;
    bool boxSeen = false;

private:
    // OK once Timer1 has rung at the open box a good few times (run or held), then the close box.
    bool answer()
    {
        HWND box = gameOverBox(form_);
        boxSeen = boxSeen || box != nullptr;
        if (box != nullptr && ringsHeld + ticksWhileOpen >= 10) {
            PostMessageW(box, WM_COMMAND, IDOK, 0);
        } else if (box == nullptr && boxSeen) {
            PostMessageW(form_, WM_CLOSE, 0, 0);
            return false;
        }
        return true;
    }

    HWND form_ = nullptr;
};

TEST(GameOverMessage, NoTickRunsWhileItIsOpenThoughTimer1KeepsRinging)
{
    MessageProbe probe;
    EXPECT_EQ(runForm1(&probe), 0);
    EXPECT_TRUE(probe.boxSeen);
    EXPECT_EQ(probe.ticksWhileOpen, 0);
    EXPECT_GE(probe.ringsHeld + probe.ticksWhileOpen, 10) << "Timer1 rang at the open box";
}

}  // namespace
