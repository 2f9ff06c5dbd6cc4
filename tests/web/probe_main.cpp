// The page with a probe for the browser tests and the bench: every call the rules make on the
// view, every key that reaches the game and every tick go into the page's `tolmaroProbe` list
// (each line after the milliseconds since the page started), and the B key drops the bird on the
// caterpillar's head so that a game ends when a test wants it to. Never part of the shipped page.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "window/recording_view.h"
#include "window/web/form1.h"

namespace {

EM_JS(void, probe_write, (double milliseconds, const char* line), {
    (globalThis.tolmaroProbe = globalThis.tolmaroProbe || []).push(milliseconds.toFixed(3) + ' ' + UTF8ToString(line));
});

constexpr KeyCode kDropBirdKey = 'B';

class PageProbe : public FormProbe, private View {
public:
    View& viewFor(View& window) override
    {
        window_ = &window;
        return *this;
    }

    void keyArriving(GameState& state, KeyCode key) override
    {
        write("key " + std::to_string(key));
        if (key == kDropBirdKey) {
            state.birdX = state.headX;
            state.birdY = state.headY;
            state.birdVX = 0;
            state.birdVY = 0;
        }
    }
    void tickStarting(GameState&) override { write("tick"); }
    void tickHeld() override { write("tick held"); }

private:
    // Each call is written before the window acts on it, so a test sees the message before it waits.
    void moveSprite(Sprite sprite, std::int64_t x, std::int64_t y) override
    {
        recorder_.moveSprite(sprite, x, y);
        flush();
        window_->moveSprite(sprite, x, y);
    }
    void setSpriteVisible(Sprite sprite, bool visible) override
    {
        recorder_.setSpriteVisible(sprite, visible);
        flush();
        window_->setSpriteVisible(sprite, visible);
    }
    void setScoreText(std::string_view text) override
    {
        recorder_.setScoreText(text);
        flush();
        window_->setScoreText(text);
    }
    void setStartButtonVisible(bool visible) override
    {
        recorder_.setStartButtonVisible(visible);
        flush();
        window_->setStartButtonVisible(visible);
    }
    void setTickPeriod(int milliseconds) override
    {
        recorder_.setTickPeriod(milliseconds);
        flush();
        window_->setTickPeriod(milliseconds);
    }
    void showMessage(std::string_view text, std::string_view title) override
    {
        recorder_.showMessage(text, title);
        flush();
        window_->showMessage(text, title);
        write("message dismissed");
    }

    void flush()
    {
        for (const std::string& call : recorder_.calls()) {
            write(call);
        }
        recorder_.clearCalls();
    }

    static void write(const std::string& line) { probe_write(emscripten_get_now(), line.c_str()); }

    View* window_ = nullptr;
    RecordingView recorder_;
};

}  // namespace

int main()
{
    static PageProbe probe;
    static Form1 form(&probe);
    return 0;
}
