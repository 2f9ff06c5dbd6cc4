#include "event_stream.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <random>
#include <sstream>

#include "rules/bird.h"
#include "rules/caterpillar.h"
#include "rules/game_loop.h"
#include "rules/new_game.h"
#include "support/chosen_random.h"
#include "support/game_promises.h"
#include "window/recording_view.h"

namespace {

enum Event : std::uint8_t {
    kTick = 0,        // one tick, delivered only while Running
    kTicks = 1,       // next byte n: 8n + 1 ticks, each checked
    kZ = 2,           // Z with the argument as modifier bits
    kOtherKey = 3,    // next byte is the key code, the argument the modifier bits
    kEnter = 4,       // Enter: a key-down, and START's default-button click while START shows
    kStartClick = 5,  // a mouse click on START, which lands only while it shows
    kDraw = 6,        // next byte chooses the next random draw
    kAnswer = 7,      // OK on the game-over message; nothing while none is open
};


// A chosen draw: 0 .. 254 spread over [0, 1); 255 is the largest double below 1, the rules' top edge.
double drawFor(std::uint8_t byte) { return byte == 255 ? std::nextafter(1.0, 0.0) : byte / 255.0; }

class StreamPlayer;

// The window as the rules see it: a recording view whose game-over message stays open while the
// stream goes on, swallowing events until it is answered.
class StreamWindow : public RecordingView {
public:
    StreamWindow(StreamPlayer& player, bool keepLog) : RecordingView(keepLog), player_(player) {}
    void showMessage(std::string_view text, std::string_view title) override;

    std::string lastMessage;
    bool birdEverShown = false;

private:
    StreamPlayer& player_;
};

class StreamPlayer {
public:
    StreamPlayer(const std::uint8_t* data, std::size_t size, const std::function<void(const std::string&)>& onViewCall)
        : data_(data), size_(size), onViewCall_(onViewCall), random_(seedFrom()), window_(*this, bool(onViewCall))
    {
        // Draws chosen before anything else scatter the first game's cards.
        while (position_ + 1 < size_ && (data_[position_] & 7) == kDraw) {
            random_.choose(drawFor(data_[position_ + 1]));
            position_ += 2;
        }
        Form_Load(state_, window_, random_);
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

    // Inside the message: nothing reaches the rules until OK, and no tick may be delivered.
    void whileMessageOpen()
    {
        while (position_ < size_) {
            const std::uint8_t byte = data_[position_++];
            if ((byte & 7) == kAnswer) {
                return;
            }
            if ((byte & 7) == kTicks || (byte & 7) == kOtherKey || (byte & 7) == kDraw) {
                ++position_;  // the swallowed event's own argument
            }
        }
    }

private:
    std::uint32_t seedFrom()
    {
        std::uint32_t seed = 0;
        for (; position_ < 4 && position_ < size_; ++position_) {
            seed = seed << 8 | data_[position_];
        }
        return seed;
    }

    std::uint8_t argument() { return position_ < size_ ? data_[position_++] : 0; }

    void handle(std::uint8_t byte)
    {
        ++events_;
        static constexpr const char* names[] = {"tick", "ticks", "Z", "other key", "Enter", "START click", "draw", "answer"};
        event_ = names[byte & 7];
        const int modifiers = byte >> 3;
        switch (byte & 7) {
        case kTick:
            tick();
            break;
        case kTicks:
            for (int n = argument() * 8 + 1; n > 0 && broken_.empty(); --n) {
                tick();
            }
            break;
        case kZ:
            keyDown(kKeyZ, modifiers);
            break;
        case kOtherKey:
            keyDown(argument(), modifiers);
            break;
        case kEnter:
            keyDown(kKeyEnter, modifiers);
            startClick();
            break;
        case kStartClick:
            startClick();
            break;
        case kDraw:
            random_.choose(drawFor(argument()));
            break;
        default:
            break;  // an answer with no message open
        }
    }

    bool running() const { return window_.tickPeriod() > 0; }

    void passOnViewCalls()
    {
        if (onViewCall_) {
            for (const std::string& call : window_.calls()) {
                onViewCall_(call);
            }
            window_.clearCalls();
        }
    }

    void tick()
    {
        if (!running()) {
            return;  // the window delivers no tick while Stopped
        }
        const GameState before = state_;
        const int messagesBefore = window_.messagesShown();
        Timer1_Timer(state_, window_, random_);
        if (window_.messagesShown() != messagesBefore) {
            checkGameOver(before);
        } else {
            checkTick(before);
        }
        check();
    }

    void keyDown(KeyCode key, Shift shift)
    {
        const GameState before = state_;
        Form_KeyDown(state_, key, shift);
        if (key == kKeyZ) {
            expect(state_.heading == before.heading + kSteerStep, "Z turns the heading by the steering step");
            expect(state_.tailX == before.tailX && state_.tailY == before.tailY, "Z leaves the tail alone");
            expect(state_.headX == state_.tailX + floorToWhole(std::sin(state_.heading) * kSegmentSize) &&
                       state_.headY == state_.tailY + floorToWhole(std::cos(state_.heading) * kSegmentSize),
                   "Z puts the head around the tail");
        } else {
            expect(same(state_, before), "a key other than Z changes nothing");
        }
        check();
    }

    void startClick()
    {
        const GameState before = state_;
        const bool wasShown = window_.startButtonVisible();
        if (wasShown) {
            Command1_Click(window_);
        }
        expect(running(), wasShown ? "START starts the tick" : "START hides while the tick runs");
        expect(same(state_, before), "START changes no game variable");
        check();
    }

    void checkTick(const GameState& before)
    {
        expect(running(), "a tick without a game over keeps the game running");
        // The screen shows what the previous tick left.
        const auto& head = window_.sprite(Sprite::veka);
        const auto& tail = window_.sprite(Sprite::veks);
        const auto& bird = window_.sprite(Sprite::tori);
        expect(head.x == before.headX && head.y == before.headY, "the head is drawn where the last tick left it");
        expect(tail.x == before.tailX && tail.y == before.tailY, "the tail is drawn where the last tick left it");
        expect(bird.x == before.birdX && bird.y == before.birdY, "the bird is drawn where the last tick left it");
        expect(window_.scoreText() == scoreText(before.score), "the label shows the score the last tick left");
        expect(state_.score == before.score || state_.score == before.score + 1, "a tick collects at most one card");
        expectKept(brokenPromiseAfterTick(state_));
        expect(state_.birdX >= 0 || state_.birdVX >= 0, "a bird left of the field flies right or stands");
        expect(state_.birdX <= kBirdLimit || state_.birdVX <= 0, "a bird right of the field flies left or stands");
        expect(state_.birdY >= 0 || state_.birdVY >= 0, "a bird above the field flies down or stands");
        expect(state_.birdY <= kBirdLimit || state_.birdVY <= 0, "a bird below the field flies up or stands");
    }

    void checkGameOver(const GameState& before)
    {
        expect(window_.messagesShown() == ++gamesOver_, "a game over shows exactly one message");
        expect(window_.lastMessage == scoreText(before.score),
               "the message shows the score of the game that ended");
        expect(!running() && window_.startButtonVisible(), "a game over stops the tick and shows START");
        expect(state_.tailX == 1000 && state_.tailY == 1000 && state_.heading == 0.0, "a new game puts the tail at its start");
        expect(state_.birdX == kBirdWaitingPlace && state_.birdY == kBirdWaitingPlace && state_.birdVX == 0 && state_.birdVY == 0,
               "a new game sends the bird far away, standing");
        expect(state_.score <= 1, "a new game starts at score 0, or 1 if card 1 lies under the head");
    }

    // Promises that hold between any two events.
    void check()
    {
        expectKept(brokenPromise(state_, window_));
        if (state_.score >= kCardCount) {
            window_.birdEverShown = true;
        }
        expect(window_.sprite(Sprite::tori).visible == window_.birdEverShown, "the bird shows from the first full set on");
    }

    static bool same(const GameState& a, const GameState& b)
    {
        return a.headX == b.headX && a.headY == b.headY && a.tailX == b.tailX && a.tailY == b.tailY &&
               std::memcmp(&a.heading, &b.heading, sizeof a.heading) == 0 && a.cardX == b.cardX && a.cardY == b.cardY &&
               a.nextCard == b.nextCard && a.score == b.score && a.birdX == b.birdX && a.birdY == b.birdY &&
               a.birdVX == b.birdVX && a.birdVY == b.birdVY;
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
            out << promise << " (event " << events_ << ", " << event_ << ", before byte " << position_ << ")";
            broken_ = out.str();
        }
    }

    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
    std::size_t events_ = 0;
    int gamesOver_ = 0;
    const char* event_ = "new game";
    std::string broken_;
    const std::function<void(const std::string&)>& onViewCall_;
    ChosenRandom random_;  // the clock-free source: a fixed seed, reseeded deterministically
    StreamWindow window_;
    GameState state_;
};

void StreamWindow::showMessage(std::string_view text, std::string_view title)
{
    lastMessage = text;
    RecordingView::showMessage(text, title);
    player_.whileMessageOpen();
}

}  // namespace

std::string playEventStream(const std::uint8_t* data, std::size_t size,
                            const std::function<void(const std::string&)>& onViewCall)
{
    return StreamPlayer(data, size, onViewCall).play();
}
