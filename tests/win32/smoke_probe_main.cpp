// The game's window with a probe for the end-to-end test: it writes what the window does to the
// file named by TOLMARO_SMOKE_LOG (milliseconds since start, then the event), and the B key drops
// the bird on the caterpillar's head so that a game ends when the test wants it to.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/probe_in_front.h"
#include "window/win32/run_form1.h"

namespace {

constexpr int kDropBirdKey = 'B';

class SmokeProbe : public WindowProbe {
public:
    explicit SmokeProbe(std::FILE* log) : log_(log) {}

    View& viewFor(View& window) override { return inFront_.inFrontOf(window); }

    void shown(HWND form) override
    {
        RECT frame;
        GetWindowRect(form, &frame);
        POINT client{0, 0};
        ClientToScreen(form, &client);
        write("shown frame " + std::to_string(frame.left) + " " + std::to_string(frame.top) + " " +
              std::to_string(frame.right) + " " + std::to_string(frame.bottom) + " client " + std::to_string(client.x) +
              " " + std::to_string(client.y));
        // Ask the window itself where its close box is, along the middle of the title bar.
        const int captionY = (frame.top + client.y) / 2;
        const auto onCloseBox = [&](int x) { return SendMessageW(form, WM_NCHITTEST, 0, MAKELPARAM(x, captionY)) == HTCLOSE; };
        int right = frame.right - 1;
        while (right > frame.left && !onCloseBox(right)) --right;
        int left = right;
        while (left > frame.left && onCloseBox(left - 1)) --left;
        if (onCloseBox(right)) {
            write("closebox " + std::to_string((left + right) / 2) + " " + std::to_string(captionY));
        }
    }

    void keyArriving(GameState& state, KeyCode keyCode) override
    {
        write("key " + std::to_string(keyCode) + " heading " + std::to_string(state.heading));
        if (keyCode == kDropBirdKey) {
            state.birdX = state.headX;
            state.birdY = state.headY;
            state.birdVX = 0;
            state.birdVY = 0;
        }
    }

    void tickHeld() override { write("tick held"); }

private:
    void write(const std::string& line)
    {
        const auto elapsed = std::chrono::steady_clock::now() - start_;
        std::fprintf(log_, "%lld %s\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()),
                     line.c_str());
        std::fflush(log_);
    }

    std::FILE* log_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    ViewInFront inFront_{true, [this](const std::string& line) { write(line); }};
};

}  // namespace

int main()
{
    const char* path = std::getenv("TOLMARO_SMOKE_LOG");
    std::FILE* log = path != nullptr ? std::fopen(path, "wb") : nullptr;
    if (log == nullptr) {
        MessageBoxW(nullptr, L"TOLMARO_SMOKE_LOG must name a writable file", L"tolmaro_smoke", MB_OK);
        return 2;
    }
    SmokeProbe probe(log);
    const int status = runForm1(&probe);
    std::fclose(log);
    return status;
}
