#include "window/qt/tick_timer.h"

TickTimer::TickTimer(std::optional<std::chrono::nanoseconds> intervalOverride, std::function<void()> onTick)
    : intervalOverride_(intervalOverride), onTick_(std::move(onTick))
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { fire(); });
}

void TickTimer::setPeriod(int milliseconds)
{
    if (milliseconds == period_) {
        return;
    }
    period_ = milliseconds;
    if (milliseconds == 0) {
        timer_.stop();
        return;
    }
    const auto now = TickPacer::Clock::now();
    pacer_.start(intervalOverride_.value_or(TickPacer::intervalFor(milliseconds)), now);
    if (!inTick_) {
        arm(pacer_.waitFrom(now));
    }
}

void TickTimer::fire()
{
    inTick_ = true;
    onTick_();
    inTick_ = false;
    if (period_ > 0) {
        arm(pacer_.advance(TickPacer::Clock::now()));
    }
}

void TickTimer::arm(TickPacer::Duration wait)
{
    // Qt's timers count whole milliseconds: wait at least until the deadline; the deadlines
    // themselves stay exact, so the average rate does too.
    timer_.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
}
