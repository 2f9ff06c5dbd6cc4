#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "rules/caterpillar.h"
#include "rules/game_loop.h"
#include "rules/game_state.h"
#include "rules/key_codes.h"
#include "rules/random_source.h"
#include "window/field_hold.h"
#include "window/form_window.h"
#include "window/tick_pacer.h"
#include "rules/view.h"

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
    // The view the rules draw through, given the core: a probe may stand between them to log or
    // answer the rules' calls, passing on to the core what it does not answer. None: the core.
    std::function<View&(View& core)> rulesView;
};

// A watcher that may also stand in front of the core for the rules: the probes of the window tests
// and the bench, which log or answer the rules' calls.
class FormProbe : public FormWatcher {
public:
    // The view the rules draw through, given the core: the core itself, or the probe in front of
    // it, passing on what it does not answer. Asked once, as the core is made.
    virtual View& viewFor(View& core) { return core; }
};

// `options` with `probe` (may be null) watching the core and standing in front of it.
FormCoreOptions probedBy(FormCoreOptions options, FormProbe* probe);

// What a window does with a key once the core has seen it.
enum class KeyAfter {
    passOn,  // the control with the focus gets it too (while the message is open: the message)
    usedUp,  // nothing else gets it: Enter, which the core has given to START if it shows
};

// Form1's behaviour, the same in every window, and the View the rules draw through. It owns the
// GameState and the RandomSource, calls the rules for the window's events, keeps what the window
// shows of the play state (the tick and START) and decides when a tick is due and when the held
// field repeats its Z; it hands the window (a FormWindow) only what the toolkit must do. One handler runs at a time: no tick, key or START
// starts while another handler runs, and the end-of-game message is open inside a tick's handler.
class FormCore : public View {
public:
    // `window` outlives the core.
    explicit FormCore(FormWindow& window, FormCoreOptions options = {});
    FormCore(const FormCore&) = delete;
    FormCore& operator=(const FormCore&) = delete;

    // Once, when the window's controls exist and before it is first shown: Form_Load, then the
    // opening screen: the caterpillar shown where the new game starts it, the bird hidden at its
    // waiting place, the label empty and START shown. The game is Stopped.
    void load();

    // A key went down (auto-repeats too), in either state of play: Form_KeyDown; Enter then
    // activates START if it shows, as its click would. Reaches nothing while a handler runs.
    KeyAfter keyDown(KeyCode key, Shift shift);

    // START was clicked: Command1_Click, unless START is hidden or a handler runs.
    void startClicked();

    // The field held steers as Z held on the keyboard does. A pointer (a mouse button, a finger,
    // a pen; told apart by `pointer`) went down on the field itself, not on START or the message:
    // the first to go down sends a Z key-down at once through keyDown, then repeats follow at a
    // keyboard's pace for as long as any pointer that went down on the field stays down on it.
    // Every Z meets keyDown's guards: none while the message is open, and a hold that was going
    // when the message opened steers no more until the field is pressed again. The repeats ride
    // the window's one alarm. A press neither starts the game nor moves the focus.
    void fieldPressed(FieldHold::Pointer pointer);
    // That pointer was lifted, cancelled, or left the field.
    void fieldReleased(FieldHold::Pointer pointer);
    // Every pointer is let go at once (the window lost them: its capture went elsewhere).
    void fieldLetGo();
    // Some pointer holds the field down.
    bool fieldHeld() const { return hold_.held(); }

    // The alarm rang: sends the held field's Z if one is due, runs Timer1_Timer if a tick is due
    // and no handler runs, then sets the alarm for whichever of the two comes next. An early ring
    // sets it for the rest of the wait; a tick that comes due during a handler is dropped, and
    // after a stall the pace starts afresh without a burst.
    void alarmRang();

    // The View, for the rules. Sprites, label and message go straight to the window.
    void moveSprite(Sprite sprite, std::int64_t x, std::int64_t y) override;
    void setSpriteVisible(Sprite sprite, bool visible) override;
    void setScoreText(std::string_view text) override;
    // START answers its click and Enter only while shown; the window shows or hides it.
    void setStartButtonVisible(bool visible) override;
    // 0 stops the tick; a positive period starts a periodic tick at that period, and keeps a tick
    // already running at that period as it is. Negative throws.
    void setTickPeriod(int milliseconds) override;
    void showMessage(std::string_view text, std::string_view title) override;

    // The game's variables, for a window drawing them and a test setting up a position.
    GameState& state() { return state_; }
    // Running while the tick is on.
    PlayState playState() const { return playStateForTickPeriod(period_); }
    bool startShown() const { return startShown_; }
    // True while a handler runs, the end-of-game message included.
    bool busy() const { return busy_; }
    // Ticks run since the window was created.
    std::uint64_t ticks() const { return ticks_; }

private:
    TickPacer::Clock::time_point now() const;
    void startPace();
    // The alarm for the tick `tickWait` from now, or sooner for the held field's next Z.
    void setAlarmFor(TickPacer::Duration tickWait);
    // The held field's next Z, while no tick runs.
    void setHoldAlarm();

    FormWindow& window_;
    View* rules_;  // what the rules draw through: this core, or a probe in front of it
    GameState state_;
    std::unique_ptr<RandomSource> random_;
    std::function<TickPacer::Clock::time_point()> clock_;
    std::optional<TickPacer::Duration> tickInterval_;
    FormWatcher* watcher_;
    TickPacer pacer_;
    FieldHold hold_;
    int period_ = 0;
    bool startShown_ = true;
    bool busy_ = false;     // a handler runs
    bool ticking_ = false;  // that handler is a tick, which sets the alarm when it ends
    std::uint64_t ticks_ = 0;
};
