#pragma once

#include <chrono>

// Paces the game's tick the way the game's home platform serves a timer request: a requested
// period is rounded up to whole multiples of the system timer's 1/64 s granularity, so START's
// 1 ms request gives 64 ticks per second. Deadlines are kept on a steady clock so the average
// holds exactly; after a stall the pacer starts afresh instead of bursting to catch up.
class TickPacer {
public:
    using Clock = std::chrono::steady_clock;
    using Duration = std::chrono::nanoseconds;

    // The home platform's timer granularity: 15.625 ms.
    static constexpr Duration kGranularity{15'625'000};

    // The interval actually delivered for a requested period in milliseconds (> 0).
    static constexpr Duration intervalFor(int milliseconds)
    {
        const Duration requested = std::chrono::milliseconds(milliseconds);
        const auto steps = (requested.count() + kGranularity.count() - 1) / kGranularity.count();
        return kGranularity * (steps > 0 ? steps : 1);
    }

    // Start ticking at `interval` from `now`; the first tick is due one interval later.
    void start(Duration interval, Clock::time_point now)
    {
        interval_ = interval;
        deadline_ = now + interval;
        ++starts_;
    }

    Duration interval() const { return interval_; }
    Clock::time_point deadline() const { return deadline_; }

    // A tick has just been delivered at `now`: schedule the next one. Returns the wait until it.
    Duration advance(Clock::time_point now)
    {
        deadline_ += interval_;
        if (deadline_ <= now) {
            // We fell a whole interval behind (a stall, a modal box): don't make up the lost ticks.
            deadline_ = now + interval_;
        }
        return deadline_ - now;
    }

    // How long to wait from `now` until the next tick is due (zero if it is already due).
    Duration waitFrom(Clock::time_point now) const { return deadline_ > now ? deadline_ - now : Duration::zero(); }

    // The single-shot alarm pacing the tick rang: runs `tick` once if it is due and returns how long
    // to set the alarm for next. An early ring (a timer that rounds its wait down) only returns the
    // rest of the wait. A tick that starts the pace afresh counts from that start; otherwise the
    // next deadline follows, with no burst after a stall. `now` reads the clock.
    template <typename Now, typename Tick>
    Duration ring(Now&& now, Tick&& tick)
    {
        const Duration early = waitFrom(now());
        if (early > Duration::zero()) {
            return early;
        }
        const auto startsBefore = starts_;
        tick();
        const Clock::time_point at = now();
        return starts_ != startsBefore ? waitFrom(at) : advance(at);
    }

    template <typename Tick>
    Duration ring(Tick&& tick)
    {
        return ring(&Clock::now, tick);
    }

private:
    Duration interval_{kGranularity};
    Clock::time_point deadline_{};
    unsigned long starts_ = 0;
};
