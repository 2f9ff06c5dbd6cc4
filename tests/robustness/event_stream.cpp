#include "event_stream.h"

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <sstream>

#include "rules/bird.h"
#include "rules/game_loop.h"
#include "rules/new_game.h"
#include "support/chosen_random.h"
#include "support/fake_window.h"
#include "support/game_promises.h"
#include "support/probe_in_front.h"
#include "window/form_core.h"

namespace {

using namespace std::chrono_literals;

enum Event : std::uint8_t {
    kAlarm = 0,       // the alarm rings; the argument says when (see whenFor)
    kAlarms = 1,      // next byte n: 8n + 1 rings, each when the alarm was set for
    kZ = 2,           // Z with the argument as modifier bits
    kOtherKey = 3,    // next byte is the key code, the argument the modifier bits
    kEnter = 4,       // Enter with the argument as modifier bits: START's key while START shows
    kStartClick = 5,  // a click on START, passed on to the core whether START shows or not
    kDraw = 6,        // next byte chooses the next random draw
    kAnswer = 7,      // OK on the game-over message; nothing while none is open
};

constexpr const char* kEventNames[] = {"alarm", "alarms", "Z", "other key", "Enter", "START click", "draw", "answer"};

// When a single ring comes: mostly when the alarm was set for; now and then before it, long after
// it (the machine stalled), or at once, with the alarm set for later or not set at all.
enum class When { onTime, early, afterAStall, atOnce };

When whenFor(int argument)
{
    switch (argument % 8) {
    case 5: return When::early;
    case 6: return When::afterAStall;
    case 7: return When::atOnce;
    default: return When::onTime;
    }
}

// A chosen draw: 0 .. 254 spread over [0, 1); 255 is the largest double below 1, the rules' top edge.
double drawFor(std::uint8_t byte) { return byte == 255 ? std::nextafter(1.0, 0.0) : byte / 255.0; }

bool same(const GameState& a, const GameState& b)
{
    return a.headX == b.headX && a.headY == b.headY && a.tailX == b.tailX && a.tailY == b.tailY &&
           std::memcmp(&a.heading, &b.heading, sizeof a.heading) == 0 && a.cardX == b.cardX && a.cardY == b.cardY &&
           a.nextCard == b.nextCard && a.score == b.score && a.birdX == b.birdX && a.birdY == b.birdY &&
           a.birdVX == b.birdVX && a.birdVY == b.birdVY;
}

// Plays the stream on the real FormCore in a fake window, on a clock only the stream moves. The
// game-over message stays open while the stream goes on: what comes meanwhile reaches the core,
// which must drop it, until the stream answers OK.
class StreamPlayer {
public:
    StreamPlayer(const std::uint8_t* data, std::size_t size, const std::function<void(const std::string&)>& onViewCall)
        : data_(data), size_(size), onViewCall_(onViewCall), probe_(bool(onViewCall)), core_(window_, options())
    {
        window_.screen.onMessage([this] { whileMessageOpen(); });
        // Draws chosen before anything else scatter the first game's cards.
        while (position_ + 1 < size_ && (data_[position_] & 7) == kDraw) {
            random_->choose(drawFor(data_[position_ + 1]));
            position_ += 2;
        }
        core_.load();
        check();
        passOnViewCalls();
    }

    std::string play()
    {
        while (broken_.empty() && position_ < size_) {
            handle(data_[position_++]);
            passOnViewCalls();
        }
        return broken_;
    }

private:
    // What the game is and shows, to tell whether an event changed anything.
    struct Moment {
        GameState state;
        std::uint64_t ticks;
        int messages;
        PlayState play;
        bool startShown;
    };

    FormCoreOptions options()
    {
        auto random = std::make_unique<ChosenRandom>(seedFrom());
        random_ = random.get();
        FormCoreOptions options;
        options.random = std::move(random);
        options.clock = clock_.reader();
        return probedBy(std::move(options), &probe_);
    }

    std::uint32_t seedFrom()
    {
        std::uint32_t seed = 0;
        for (; position_ < 4 && position_ < size_; ++position_) {
            seed = seed << 8 | data_[position_];
        }
        return seed;
    }

    std::uint8_t nextByte() { return position_ < size_ ? data_[position_++] : 0; }

    Moment now()
    {
        return {core_.state(), core_.ticks(), window_.screen.messagesShown(), core_.playState(),
                window_.screen.startButtonVisible()};
    }

    void handle(std::uint8_t byte)
    {
        ++events_;
        event_ = kEventNames[byte & 7];
        const int argument = byte >> 3;
        switch (byte & 7) {
        case kAlarm:
            ring(whenFor(argument));
            break;
        case kAlarms:
            for (int n = nextByte() * 8 + 1; n > 0 && broken_.empty(); --n) {
                ring(When::onTime);
            }
            break;
        case kZ:
            key(kKeyZ, argument);
            break;
        case kOtherKey:
            key(nextByte(), argument);
            break;
        case kEnter:
            key(kKeyEnter, argument);
            break;
        case kStartClick:
            startClick();
            break;
        case kDraw:
            random_->choose(drawFor(nextByte()));
            break;
        default:
            break;  // OK with no message open
        }
    }

    // Inside the ending tick, until OK: every event still reaches the core, and none may reach the
    // game. No promise between events holds here, the tick being half done.
    void whileMessageOpen()
    {
        const char* const opening = event_;
        ++messagesOpen_;
        while (broken_.empty() && position_ < size_) {
            const std::uint8_t byte = data_[position_++];
            if ((byte & 7) == kAnswer) {
                break;
            }
            handle(byte);
        }
        --messagesOpen_;
        event_ = opening;
    }

    void expectHeld(const Moment& before)
    {
        const Moment after = now();
        expect(after.ticks == before.ticks, "no tick runs while the message is open");
        expect(after.messages == before.messages, "no second message opens over the first");
        expect(same(after.state, before.state), "nothing reaches the game while the message is open");
        expect(after.play == before.play && after.startShown == before.startShown,
               "START and the tick wait for the message");
    }

    // The alarm goes off when `when` says: it runs a tick exactly when it was due.
    void ring(When when)
    {
        const Moment before = now();
        const std::optional<TickPacer::Duration> asked = window_.takeAlarm();
        const TickPacer::Duration interval = TickPacer::kGranularity;
        TickPacer::Duration waited = 0ns;
        switch (when) {
        case When::onTime: waited = asked.value_or(interval); break;
        case When::early: waited = asked.value_or(interval) / 2; break;
        case When::afterAStall: waited = asked.value_or(0ns) + 1s; break;
        case When::atOnce: break;
        }
        clock_.now += waited;
        core_.alarmRang();
        if (messagesOpen_ > 0) {
            expectHeld(before);
            return;
        }
        const bool due = asked.has_value() && waited >= *asked;
        const Moment after = now();
        expect(after.ticks == before.ticks + (due ? 1 : 0),
               due ? "an alarm that rings when it was due runs one tick" : "an alarm that rings early or unset runs no tick");
        if (after.ticks == before.ticks) {
            expect(same(after.state, before.state) && after.play == before.play, "a ring that runs no tick changes nothing");
        } else if (after.messages != before.messages) {
            checkGameOver(before.state);
        } else {
            checkTick(before.state);
        }
        check();
    }

    void key(KeyCode key, Shift shift)
    {
        const Moment before = now();
        const KeyAfter after = core_.keyDown(key, shift);
        if (messagesOpen_ > 0) {
            expect(after == KeyAfter::passOn, "while the message is open every key is the message's");
            expectHeld(before);
            return;
        }
        const GameState& s = core_.state();
        if (key == kKeyZ) {
            GameState turned = before.state;
            turned.heading = s.heading;
            turned.headX = s.headX;
            turned.headY = s.headY;
            expect(same(s, turned), "Z moves only the head");
            expect(s.heading > before.state.heading, "Z turns the heading");
        } else {
            expect(same(s, before.state), "a key other than Z changes no game variable");
        }
        const PlayState expected = key == kKeyEnter && before.startShown ? PlayState::Running : before.play;
        expect(core_.playState() == expected, "Enter starts the game exactly while START shows; other keys never do");
        check();
    }

    void startClick()
    {
        const Moment before = now();
        core_.startClicked();
        if (messagesOpen_ > 0) {
            expectHeld(before);
            return;
        }
        expect(core_.playState() == PlayState::Running, before.startShown ? "START starts the tick" : "START hides while the tick runs");
        expect(same(core_.state(), before.state), "START changes no game variable");
        check();
    }

    void checkTick(const GameState& before)
    {
        const GameState& s = core_.state();
        const RecordingView& screen = window_.screen;
        expect(core_.playState() == PlayState::Running, "a tick without a game over keeps the game running");
        // The screen shows what the previous tick left.
        const auto& head = screen.sprite(Sprite::veka);
        const auto& tail = screen.sprite(Sprite::veks);
        const auto& bird = screen.sprite(Sprite::tori);
        expect(head.x == before.headX && head.y == before.headY, "the head is drawn where the last tick left it");
        expect(tail.x == before.tailX && tail.y == before.tailY, "the tail is drawn where the last tick left it");
        expect(bird.x == before.birdX && bird.y == before.birdY, "the bird is drawn where the last tick left it");
        expect(screen.scoreText() == scoreText(before.score), "the label shows the score the last tick left");
        expect(s.score == before.score || s.score == before.score + 1, "a tick collects at most one card");
        expectKept(brokenPromiseAfterTick(s));
        expect(s.birdX >= 0 || s.birdVX >= 0, "a bird left of the field flies right or stands");
        expect(s.birdX <= kBirdLimit || s.birdVX <= 0, "a bird right of the field flies left or stands");
        expect(s.birdY >= 0 || s.birdVY >= 0, "a bird above the field flies down or stands");
        expect(s.birdY <= kBirdLimit || s.birdVY <= 0, "a bird below the field flies up or stands");
    }

    void checkGameOver(const GameState& before)
    {
        const GameState& s = core_.state();
        expect(window_.screen.messagesShown() == ++gamesOver_, "a game over shows exactly one message");
        expect(window_.message == scoreText(before.score), "the message shows the score of the game that ended");
        expect(core_.playState() == PlayState::Stopped && window_.screen.startButtonVisible(),
               "a game over stops the tick and shows START");
        expect(s.tailX == 1000 && s.tailY == 1000 && s.heading == 0.0, "a new game puts the tail at its start");
        expect(s.birdX == kBirdWaitingPlace && s.birdY == kBirdWaitingPlace && s.birdVX == 0 && s.birdVY == 0,
               "a new game sends the bird far away, standing");
        expect(s.score <= 1, "a new game starts at score 0, or 1 if card 1 lies under the head");
    }

    // Promises that hold between any two events.
    void check()
    {
        const PlayState play = core_.playState();
        expectKept(brokenPromise(core_.state(), window_.screen, play));
        expect(play == playStateForTickPeriod(probe_.tickPeriod()), "the tick runs exactly while the rules want it");
        expect(window_.wait.has_value() == (play == PlayState::Running), "an alarm is set exactly while the game runs");
        if (core_.state().score >= kCardCount) {
            birdEverShown_ = true;
        }
        expect(window_.screen.sprite(Sprite::tori).visible == birdEverShown_, "the bird shows from the first full set on");
    }

    void passOnViewCalls()
    {
        if (onViewCall_) {
            for (const std::string& call : probe_.calls()) {
                onViewCall_(call);
            }
            probe_.clearCalls();
        }
    }

    void expectKept(const std::string& broken)
    {
        if (!broken.empty()) {
            expect(false, broken.c_str());
        }
    }

    void expect(bool holds, const char* promise)
    {
        if (!holds && broken_.empty()) {
            std::ostringstream out;
            out << promise << " (event " << events_ << ", " << event_ << (messagesOpen_ > 0 ? " with the message open" : "")
                << ", before byte " << position_ << ")";
            broken_ = out.str();
        }
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    std::size_t events_ = 0;
    int gamesOver_ = 0;
    int messagesOpen_ = 0;
    bool birdEverShown_ = false;
    const char* event_ = "new game";
    std::string broken_;
    const std::function<void(const std::string&)>& onViewCall_;
    HandClock clock_;
    FakeWindow window_{false};
    ProbeInFront probe_;          // logs the rules' calls on their way to the core
    ChosenRandom* random_ = nullptr;  // the clock-free source the core owns: a fixed seed, reseeded deterministically
    FormCore core_;
};

}  // namespace

std::string playEventStream(const std::uint8_t* data, std::size_t size,
                            const std::function<void(const std::string&)>& onViewCall)
{
    return StreamPlayer(data, size, onViewCall).play();
}
