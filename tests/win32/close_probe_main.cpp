// The game's window closed the way Task Manager's End task and taskkill close it, by a WM_CLOSE to
// Form1, at the moment named on the command line: "stopped", "running" or "message" (with the
// GAME OVER message open). The program ends with the game's own exit status.
#include <windows.h>

#include <string>

#include "play_probe.h"
#include "window/win32/run_form1.h"

namespace {

class ClosingProbe : public WindowProbe {
public:
    explicit ClosingProbe(std::string when) : when_(std::move(when)) {}

    void shown(HWND form) override
    {
        form_ = form;
        if (when_ == "stopped") {
            close();
        } else {
            clickStart(form);
        }
    }

    void tickStarting(GameState& state) override
    {
        if (++ticks_ != 2) {
            return;
        }
        if (when_ == "running") {
            close();
        } else if (when_ == "message") {
            putBirdOnHead(state);
            Poll::start([this] {
                if (gameOverBox(form_) == nullptr) {
                    return true;
                }
                close();
                return false;
            });
        }
    }

private:
    void close() { PostMessageW(form_, WM_CLOSE, 0, 0); }

    std::string when_;
    HWND form_ = nullptr;
    int ticks_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    ClosingProbe probe(argc > 1 ? argv[1] : "");
    return runForm1(&probe);
}
