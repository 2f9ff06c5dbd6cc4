// A flood of keys that never lets the window's queue run dry: each key handled posts the next.
// Windows makes WM_TIMER and WM_PAINT only when nothing else waits, yet the ticks must keep coming
// and each must be on screen before the next.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "play_probe.h"
#include "window/win32/run_form1.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFloodTicks = 128;                           // two seconds of play at the game's pace
constexpr auto kGenerousLimit = std::chrono::seconds(60);  // a flood that brings none gives up here

BOOL CALLBACK noteUnpainted(HWND window, LPARAM unpainted)
{
    if (GetUpdateRect(window, nullptr, FALSE)) {
        *reinterpret_cast<bool*>(unpainted) = true;
    }
    return TRUE;
}

// Some part of the window, a control or a sprite still waits to be painted.
bool waitsForPaint(HWND form)
{
    bool unpainted = GetUpdateRect(form, nullptr, FALSE) != 0;
    EnumChildWindows(form, noteUnpainted, reinterpret_cast<LPARAM>(&unpainted));
    return unpainted;
}

class FloodProbe : public WindowProbe {
public:
    void shown(HWND form) override
    {
        form_ = form;
        clickStart(form);
    }

    void tickStarting(GameState&) override
    {
        if (!flooding_ && floodStart_ == Clock::time_point{}) {
            // The game runs: start the flood with its first key.
            flooding_ = true;
            floodStart_ = Clock::now();
            pressNext();
        } else if (flooding_) {
            unpaintedTicks += waitsForPaint(form_) ? 1 : 0;
            if (++floodTicks == kFloodTicks) {
                stop();
            }
        }
    }

    void keyArriving(GameState&, KeyCode) override
    {
        if (!flooding_) {
            return;
        }
        ++keys;
        if (Clock::now() - floodStart_ > kGenerousLimit) {
            stop();
        } else {
            pressNext();
        }
    }

    int floodTicks = 0;
    int unpaintedTicks = 0;  // ticks that found the last one's picture not yet painted
    long keys = 0;
    double seconds = 0;

private:
    // Z, the one key that steers, and A, one that does nothing, in turn.
    void pressNext() { PostMessageW(form_, WM_KEYDOWN, keys % 2 == 0 ? 'Z' : 'A', 1); }

    void stop()
    {
        flooding_ = false;
        seconds = std::chrono::duration<double>(Clock::now() - floodStart_).count();
        PostMessageW(form_, WM_CLOSE, 0, 0);
    }

    HWND form_ = nullptr;
    bool flooding_ = false;
    Clock::time_point floodStart_{};
};

TEST(KeyFlood, TicksKeepComingWhileTheQueueIsNeverEmpty)
{
    FloodProbe probe;
    EXPECT_EQ(runForm1(&probe), 0);
    std::printf("for a reader: %d ticks in %.2f s under a flood of %ld key presses (%.2f ticks/s, %.0f keys/s)\n",
                probe.floodTicks, probe.seconds, probe.keys, probe.floodTicks / probe.seconds, probe.keys / probe.seconds);
    EXPECT_EQ(probe.floodTicks, kFloodTicks) << "the ticks stopped while keys kept coming";
    EXPECT_GT(probe.keys, probe.floodTicks) << "the keys kept the queue full";
    // A stray expose from the display may leave one unpainted now and then; a starved paint leaves them all.
    EXPECT_LE(probe.unpaintedTicks, kFloodTicks / 8) << "the window was not painted between ticks";
}

}  // namespace
