#include "window/form_core.h"

#include <stdexcept>
#include <string>

#include "rules/new_game.h"

namespace {

// Raises a flag for as long as it is in scope.
class FlagUp {
public:
    explicit FlagUp(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagUp() { flag_ = false; }
    FlagUp(const FlagUp&) = delete;
    FlagUp& operator=(const FlagUp&) = delete;

private:
    bool& flag_;
};

}  // namespace

FormCore::FormCore(View& view, TickAlarm& alarm, FormCoreOptions options)
    : view_(view),
      alarm_(alarm),
      random_(options.random ? std::move(options.random) : std::make_unique<ClockRandomSource>()),
      clock_(std::move(options.clock)),
      tickInterval_(options.tickInterval),
      watcher_(options.watcher)
{
}

TickPacer::Clock::time_point FormCore::now() const { return clock_ ? clock_() : TickPacer::Clock::now(); }

void FormCore::load()
{
    Form_Load(state_, view_, *random_);
    // Form_Load leaves the sprites where they are: the caterpillar and the bird appear where the
    // new game puts them, and from the first tick on the rules move them.
    view_.moveSprite(Sprite::veka, state_.headX, state_.headY);
    view_.moveSprite(Sprite::veks, state_.tailX, state_.tailY);
    view_.moveSprite(Sprite::tori, state_.birdX, state_.birdY);
}

KeyAfter FormCore::keyDown(KeyCode key, Shift shift)
{
    if (busy_) {
        return KeyAfter::usedUp;  // the end-of-game message is open: Form1 takes no key
    }
    {
        FlagUp running(busy_);
        if (watcher_ != nullptr) {
            watcher_->keyArriving(state_, key);
        }
        Form_KeyDown(state_, key, shift);
    }
    if (key != kKeyEnter) {
        return KeyAfter::passOn;
    }
    // Enter is the default button's key whichever control has the focus, and only a shown START takes it.
    return startShown_ ? KeyAfter::clickStart : KeyAfter::usedUp;
}

void FormCore::startClicked()
{
    if (busy_ || !startShown_) {
        return;
    }
    FlagUp running(busy_);
    Command1_Click(view_);
}

void FormCore::alarmRang()
{
    if (busy_) {
        // The end-of-game message serves the window's events inside a tick: running another tick
        // now would open another message, and another. The tick's end sets the alarm again.
        if (watcher_ != nullptr) {
            watcher_->tickHeld();
        }
        return;
    }
    if (period_ == 0) {
        return;  // an alarm that was already on its way when the tick stopped
    }
    const TickPacer::Duration early = pacer_.waitFrom(now());
    if (early > TickPacer::Duration::zero()) {
        alarm_.setAlarm(early);
        return;
    }
    const std::uint64_t startsBefore = paceStarts_;
    {
        FlagUp running(busy_);
        FlagUp tick(ticking_);
        ++ticks_;
        if (watcher_ != nullptr) {
            watcher_->tickStarting(state_);
        }
        Timer1_Timer(state_, view_, *random_);
    }
    if (period_ == 0) {
        return;
    }
    // A pace started afresh inside the tick counts from its own start; otherwise the next deadline.
    const auto at = now();
    alarm_.setAlarm(paceStarts_ != startsBefore ? pacer_.waitFrom(at) : pacer_.advance(at));
}

void FormCore::setTickPeriod(int milliseconds)
{
    if (milliseconds < 0) {
        throw std::invalid_argument("a tick period of " + std::to_string(milliseconds) + " ms cannot be set");
    }
    if (milliseconds == 0) {
        if (period_ != 0) {
            period_ = 0;
            alarm_.cancelAlarm();
        }
        return;
    }
    if (milliseconds == period_) {
        return;
    }
    period_ = milliseconds;
    startPace();
}

void FormCore::startPace()
{
    const auto at = now();
    pacer_.start(tickInterval_.value_or(TickPacer::intervalFor(period_)), at);
    ++paceStarts_;
    if (!ticking_) {  // a tick sets the alarm when it ends
        alarm_.setAlarm(pacer_.waitFrom(at));
    }
}

void FormCore::setStartButtonVisible(bool visible) { startShown_ = visible; }
