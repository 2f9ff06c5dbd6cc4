#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QObject>
#include <QTimer>

#include "window/tick_pacer.h"

// Timer1: delivers the game's tick at the pace TickPacer sets for the requested period (64 ticks
// per second for START's 1 ms), or at a fixed interval chosen by a test. A precise single-shot
// timer is armed again only after the tick handler has returned, so a tick never starts while
// another is still running, not even from the event loop of a message opened inside a tick.
class TickTimer : public QObject {
public:
    TickTimer(std::optional<std::chrono::nanoseconds> intervalOverride, std::function<void()> onTick);

    // 0 stops the tick; a positive period starts it, or keeps it going if it already runs.
    void setPeriod(int milliseconds);

private:
    void fire();
    void arm(TickPacer::Duration wait);

    std::optional<std::chrono::nanoseconds> intervalOverride_;
    std::function<void()> onTick_;
    QTimer timer_;
    TickPacer pacer_;
    int period_ = 0;
    bool inTick_ = false;
};
