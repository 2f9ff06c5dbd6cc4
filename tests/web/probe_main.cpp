// The page with a probe for the browser tests and the bench: every call the rules make on the
// view, every key that reaches the game and every tick go into the page's `tolmaroProbe` list
// (each line after the milliseconds since the page started), and the B key drops the bird on the
// caterpillar's head so that a game ends when a test wants it to. Never part of the shipped page.
#include <emscripten/em_js.h>
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>

#include "support/probe_in_front.h"
#include "window/web/form1.h"

namespace {

EM_JS(void, probe_write, (double milliseconds, const char* line), {
    (globalThis.tolmaroProbe = globalThis.tolmaroProbe || []).push(milliseconds.toFixed(3) + ' ' + UTF8ToString(line));
});

constexpr KeyCode kDropBirdKey = 'B';

void write(const std::string& line) { probe_write(emscripten_get_now(), line.c_str()); }

class PageProbe : public FormProbe {
public:
    View& viewFor(View& window) override { return inFront_.inFrontOf(window); }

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
    ViewInFront inFront_{true, write};
};

}  // namespace

int main()
{
    static PageProbe probe;
    static Form1 form(&probe);
    return 0;
}
