#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "rules/caterpillar.h"
#include "rules/game_loop.h"
#include "rules/game_state.h"
#include "rules/random_source.h"
#include "window/tick_pacer.h"
#include "window/view.h"

// Enter, START's key as the window's default button, in the rules' key codes.
inline constexpr KeyCode kKeyEnter = 13;

// The window's own timer as Form1's core drives it: one single-shot alarm at a time.
class TickAlarm {
public:
    virtual ~TickAlarm() = default;

    // Call FormCore::alarmRang once, no sooner than `wait` from now; replaces an alarm already set.
    virtual void setAlarm(std::chrono::nanoseconds wait) = 0;
    // No alarmRang until the alarm is set again.
    virtual void cancelAlarm() = 0;
};

// What a test or the bench may watch from inside Form1; the game runs without one.
class FormWatcher {
public:
    virtual ~FormWatcher() = default;

    // A tick is about to run Timer1_Timer; the state may still be changed.
    virtual void tickStarting(GameState& /*state*/) {}
    // A key is about to reach Form_KeyDown; the state may still be changed.
    virtual void keyArriving(GameState& /*state*/, KeyCode /*key*/) {}
    // The alarm rang while a handler (the end-of-game message) was running; no tick ran.
    virtual void tickHeld() {}
};

// Choices a test or the bench can make about Form1; the defaults are the game as it is played.
struct FormCoreOptions {
    // Where the rules' chance comes from; none: a ClockRandomSource.
    std::unique_ptr<RandomSource> random;
    // The pacer's clock; none: the steady clock.
    std::function<TickPacer::Clock::time_point()> clock;
    // Every running tick at this interval (zero: back to back) instead of the game's 64 per second.
    std::optional<TickPacer::Duration> tickInterval;
    // Sees ticks and keys from inside; must outlive the core.
    FormWatcher* watcher = nullptr;
};

// What a window does with a key once the core has seen it.
enum class KeyAfter {
    passOn,      // the control with the focus gets it too
    usedUp,      // nothing else gets it: Enter while START is hidden, any key while the message is open
    clickStart,  // Enter while START shows: activate START as its click would (the click calls startClicked)
};

// Form1's behaviour, the same in every window: it owns the GameState and the RandomSource, calls
// the rules for the window's events, and decides when a tick is due. The window keeps what is
// native: its controls, its timer (the TickAlarm), its key translation and drawing the View.
// One handler runs at a time: no tick, key or START starts while another handler runs, and the
// end-of-game message is open inside a tick's handler.
class FormCore {
public:
    // `view` is what the rules draw through and `alarm` the window's timer; both outlive the core.
    FormCore(View& view, TickAlarm& alarm, FormCoreOptions options = {});

    // Once, when the window's controls exist and before it is first shown: Form_Load, then the
    // caterpillar and the bird drawn at the places the new game gives them. The game is Stopped.
    void load();

    // A key went down (auto-repeats too), in either state of play: Form_KeyDown, then what the
    // window does with the key. Reaches nothing while a handler runs.
    KeyAfter keyDown(KeyCode key, Shift shift);

    // START was clicked or activated: Command1_Click, unless START is hidden or a handler runs.
    void startClicked();

    // The alarm rang: runs Timer1_Timer if a tick is due and no handler runs, then sets the alarm
    // for the next tick. An early ring sets it for the rest of the wait; a tick that comes due
    // during a handler is dropped, and after a stall the pace starts afresh without a burst.
    void alarmRang();

    // The window's View::setTickPeriod: 0 stops the tick; a positive period starts a periodic tick
    // at that period, and keeps a tick already running at that period as it is. Negative throws.
    void setTickPeriod(int milliseconds);
    // The window's View::setStartButtonVisible: START answers its click and Enter only while shown.
    void setStartButtonVisible(bool visible);

    // The game's variables, for a window drawing them and a test setting up a position.
    GameState& state() { return state_; }
    // Running while the tick is on.
    PlayState playState() const { return playStateForTickPeriod(period_); }
    // True while a handler runs, the end-of-game message included.
    bool busy() const { return busy_; }
    // Ticks run since the window was created.
    std::uint64_t ticks() const { return ticks_; }

private:
    TickPacer::Clock::time_point now() const;
    void startPace();

    View& view_;
    TickAlarm& alarm_;
    GameState state_;
    std::unique_ptr<RandomSource> random_;
    std::function<TickPacer::Clock::time_point()> clock_;
    std::optional<TickPacer::Duration> tickInterval_;
    FormWatcher* watcher_;
    TickPacer pacer_;
    int period_ = 0;
    std::uint64_t paceStarts_ = 0;
    bool startShown_ = true;
    bool busy_ = false;     // a handler runs
    bool ticking_ = false;  // that handler is a tick, which sets the alarm when it ends
    std::uint64_t ticks_ = 0;
};
