#include "window/form_core.h"

#include <algorithm>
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

FormCoreOptions probedBy(FormCoreOptions options, FormProbe* probe)
{
    if (probe != nullptr) {
        options.watcher = probe;
        options.rulesView = [probe](View& core) -> View& { return probe->viewFor(core); };
    }
    return options;
}

FormCore::FormCore(FormWindow& window, FormCoreOptions options)
    : window_(window),
      rules_(options.rulesView ? &options.rulesView(*this) : this),
      random_(options.random ? std::move(options.random) : std::make_unique<ClockRandomSource>()),
      clock_(std::move(options.clock)),
      tickInterval_(options.tickInterval),
      watcher_(options.watcher)
{
}

TickPacer::Clock::time_point FormCore::now() const { return clock_ ? clock_() : TickPacer::Clock::now(); }

void FormCore::load()
{
    Form_Load(state_, *rules_, *random_);
    // Form_Load shows the cards and leaves the rest alone: the opening screen is Form1's own, and
    // from the first tick on the rules move the caterpillar and the bird.
    window_.moveSprite(Sprite::veka, state_.headX, state_.headY);
    window_.moveSprite(Sprite::veks, state_.tailX, state_.tailY);
    window_.moveSprite(Sprite::tori, state_.birdX, state_.birdY);
    window_.setSpriteVisible(Sprite::veka, true);
    window_.setSpriteVisible(Sprite::veks, true);
    window_.setSpriteVisible(Sprite::tori, false);
    window_.setScoreText("");
    setStartButtonVisible(true);
}

KeyAfter FormCore::keyDown(KeyCode key, Shift shift)
{
    if (busy_) {
        return KeyAfter::passOn;  // the end-of-game message is open: the game takes no key, the message may
    }
    FlagUp running(busy_);
    if (watcher_ != nullptr) {
        watcher_->keyArriving(state_, key);
    }
    Form_KeyDown(state_, key, shift);
    if (key != kKeyEnter) {
        return KeyAfter::passOn;
    }
    // Enter is the default button's key whichever control has the focus, and only a shown START takes it.
    if (startShown_) {
        Command1_Click(*rules_);
    }
    return KeyAfter::usedUp;
}

void FormCore::startClicked()
{
    if (busy_ || !startShown_) {
        return;
    }
    FlagUp running(busy_);
    Command1_Click(*rules_);
}

void FormCore::fieldPressed(FieldHold::Pointer pointer)
{
    // Pressed while the message is open, the field is held but steers not, as keyDown takes no key.
    if (!hold_.press(pointer, now(), !busy_)) {
        return;
    }
    keyDown(kKeyZ, 0);
    if (period_ != 0) {
        setAlarmFor(pacer_.waitFrom(now()));
    } else {
        setHoldAlarm();
    }
}

void FormCore::fieldReleased(FieldHold::Pointer pointer)
{
    // The alarm stays as it is: rung early for a hold that has ended, it only waits on for the tick.
    hold_.release(pointer);
}

void FormCore::fieldLetGo() { hold_.letGo(); }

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
    if (hold_.steering() && hold_.take(now())) {
        keyDown(kKeyZ, 0);
    }
    if (period_ == 0) {
        // An alarm for the held field, or one that was already on its way when the tick stopped.
        setHoldAlarm();
        return;
    }
    // An early ring only waits on; a tick that stopped the pace leaves the alarm unset.
    const TickPacer::Duration wait = pacer_.ring([this] { return now(); }, [this] {
        FlagUp running(busy_);
        FlagUp tick(ticking_);
        ++ticks_;
        if (watcher_ != nullptr) {
            watcher_->tickStarting(state_);
        }
        Timer1_Timer(state_, *rules_, *random_);
    });
    if (period_ != 0) {
        setAlarmFor(wait);
    } else {
        setHoldAlarm();
    }
}

void FormCore::setAlarmFor(TickPacer::Duration tickWait)
{
    window_.setAlarm(hold_.steering() ? std::min(tickWait, hold_.waitFrom(now())) : tickWait);
}

void FormCore::setHoldAlarm()
{
    if (hold_.steering()) {
        window_.setAlarm(hold_.waitFrom(now()));
    }
}

void FormCore::setTickPeriod(int milliseconds)
{
    if (milliseconds < 0) {
        throw std::invalid_argument("a tick period of " + std::to_string(milliseconds) + " ms cannot be set");
    }
    if (milliseconds == 0) {
        if (period_ != 0) {
            period_ = 0;
            window_.cancelAlarm();
            if (!ticking_) {  // a tick sets the alarm when it ends
                setHoldAlarm();
            }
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
    if (!ticking_) {  // a tick sets the alarm when it ends
        setAlarmFor(pacer_.waitFrom(at));
    }
}

void FormCore::moveSprite(Sprite sprite, std::int64_t x, std::int64_t y) { window_.moveSprite(sprite, x, y); }

void FormCore::setSpriteVisible(Sprite sprite, bool visible) { window_.setSpriteVisible(sprite, visible); }

void FormCore::setScoreText(std::string_view text) { window_.setScoreText(text); }

void FormCore::setStartButtonVisible(bool visible)
{
    startShown_ = visible;
    window_.setStartButtonVisible(visible);
}

void FormCore::showMessage(std::string_view text, std::string_view title)
{
    // A hold going now would otherwise steer the next game after OK: it must be pressed again.
    hold_.letGo();
    window_.showMessage(text, title);
}
