#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "window/tick_pacer.h"

// The field held as a key is held: which pointers (a mouse button, fingers, pens) went down on it
// and are still down, and when its next key-down is due. The pace is a keyboard's usual one
// (Windows' defaults): one key-down at the press, the first repeat half a second later, then 30
// a second, kept on the steady clock so the average holds; after a stall it starts afresh
// instead of bursting. FormCore turns each due key-down into a Z.
class FieldHold {
public:
    using Clock = TickPacer::Clock;
    using Duration = TickPacer::Duration;
    // A window's name for one pointer, unique among those down at once.
    using Pointer = std::int64_t;

    static constexpr Duration kFirstRepeat = std::chrono::milliseconds(500);
    static constexpr int kRepeatsPerSecond = 30;

    // `pointer` went down on the field at `now`. Returns true when this press starts steering:
    // the caller sends the first key-down now. A pointer joining a hold that steers keeps its
    // pace; one going down while `steerable` is false (the message is open) is kept, but steers not.
    bool press(Pointer pointer, Clock::time_point now, bool steerable)
    {
        if (std::find(down_.begin(), down_.end(), pointer) == down_.end()) {
            down_.push_back(pointer);
        }
        if (steering_ || !steerable) {
            return false;
        }
        steering_ = true;
        from_ = now + kFirstRepeat;
        repeats_ = 0;
        return true;
    }

    // `pointer` was lifted, cancelled or left the field; the hold ends with the last one.
    void release(Pointer pointer)
    {
        down_.erase(std::remove(down_.begin(), down_.end(), pointer), down_.end());
        if (down_.empty()) {
            steering_ = false;
        }
    }

    // Every pointer is let go, and the hold steers no more until the field is pressed again.
    void letGo()
    {
        down_.clear();
        steering_ = false;
    }

    bool steering() const { return steering_; }
    bool held() const { return !down_.empty(); }

    // How long from `now` until the next key-down is due (zero if it is due). Only while steering.
    Duration waitFrom(Clock::time_point now) const
    {
        const Clock::time_point due = next();
        return due > now ? due - now : Duration::zero();
    }

    // A key-down is due at `now`: true, and the one after it is scheduled. Only while steering.
    bool take(Clock::time_point now)
    {
        if (next() > now) {
            return false;
        }
        ++repeats_;
        if (next() <= now) {
            // A stall (the window dragged, the machine busy): no burst of the lost repeats.
            from_ = now;
            repeats_ = 1;
        }
        return true;
    }

private:
    Clock::time_point next() const
    {
        // 1000/30 ms does not divide into nanoseconds: count from the first repeat, never adding up error.
        return from_ + std::chrono::duration_cast<Duration>(std::chrono::seconds(repeats_)) / kRepeatsPerSecond;
    }

    std::vector<Pointer> down_;
    bool steering_ = false;
    Clock::time_point from_{};  // the first repeat
    std::int64_t repeats_ = 0;  // repeats sent
};
