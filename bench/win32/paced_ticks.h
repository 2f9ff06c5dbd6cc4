#pragma once

#include <functional>

#include "window/form_core.h"
#include "window/tick_pacer.h"

// The game's pacing without the game, for the floor and the limit: TickPacer's deadlines on any
// alarm clock, rung as Form1's core rings Timer1.
class PacedTicks {
public:
    PacedTicks(TickAlarm& alarm, std::function<void()> onTick) : alarm_(alarm), onTick_(std::move(onTick)) {}

    // START's 1 ms request: 64 ticks a second from now.
    void start()
    {
        running_ = true;
        const auto now = TickPacer::Clock::now();
        pacer_.start(TickPacer::intervalFor(1), now);
        alarm_.setAlarm(pacer_.waitFrom(now));
    }

    void stop()
    {
        running_ = false;
        alarm_.cancelAlarm();
    }

    void alarmRang()
    {
        if (running_) {
            alarm_.setAlarm(pacer_.ring(onTick_));
        }
    }

private:
    TickAlarm& alarm_;
    std::function<void()> onTick_;
    TickPacer pacer_;
    bool running_ = false;
};
