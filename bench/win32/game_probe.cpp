// The Windows game's own window, Form1, with a probe that keeps its figures in memory: ticks are
// timed as Form1's core starts each one, the first frame when the window is shown, and the
// end-of-game message is answered at once so that play goes on.
#include <windows.h>

#include "tick_recorder.h"
#include "window/win32/form1.h"
#include "window/win32/run_form1.h"

namespace {

class BenchProbe : public WindowProbe, private View {
public:
    explicit BenchProbe(ProbeOptions options)
        : recorder_(options, [this] { pressStart(); }, [this] { PostMessageW(form_, WM_CLOSE, 0, 0); })
    {
    }

    View& viewFor(View& window) override
    {
        window_ = &window;
        return *this;
    }

    // Form1 has just painted itself (UpdateWindow paints before it returns).
    void shown(HWND form) override
    {
        form_ = form;
        recorder_.painted(form);
    }

    void tickStarting(GameState&) override { recorder_.tick(); }

private:
    void pressStart()
    {
        PostMessageW(form_, WM_COMMAND, MAKEWPARAM(Form1::kCommand1Id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(form_, Form1::kCommand1Id)));
    }

    void showMessage(std::string_view, std::string_view) override { recorder_.gameOver(); }
    void setScoreText(std::string_view text) override { window_->setScoreText(text); }
    void moveSprite(Sprite sprite, std::int64_t x, std::int64_t y) override { window_->moveSprite(sprite, x, y); }
    void setSpriteVisible(Sprite sprite, bool visible) override { window_->setSpriteVisible(sprite, visible); }
    void setStartButtonVisible(bool visible) override { window_->setStartButtonVisible(visible); }
    void setTickPeriod(int milliseconds) override { window_->setTickPeriod(milliseconds); }

    TickRecorder recorder_;
    View* window_ = nullptr;
    HWND form_ = nullptr;
};

}  // namespace

int main(int argc, char** argv)
{
    BenchProbe probe(ProbeOptions::parse(argc, argv));
    return runForm1(&probe);
}
