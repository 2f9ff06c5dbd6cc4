// The game's own window, Form1, with a probe attached from outside: ticks are timed as Form1's core
// starts each one, the first frame where the window paints, and the end-of-game message is
// answered at once so that play goes on.
#include <string>

#include <QApplication>
#include <QPushButton>

#include "probe/allocation_count.h"
#include "probe/probe_session.h"
#include "window/qt/form1.h"

namespace {

// Times each tick as it starts. Comes first among ProbedForm1's bases, so that it exists before
// Form1 hands it to its core.
class TickTiming : public FormWatcher {
public:
    explicit TickTiming(ProbeSession& session) : session_(session) {}
    void tickStarting(GameState&) override { session_.tick(); }

private:
    ProbeSession& session_;
};

FormCoreOptions timedBy(TickTiming& timing)
{
    FormCoreOptions options;
    options.watcher = &timing;
    return options;
}

class ProbedForm1 : private TickTiming, public Form1 {
public:
    explicit ProbedForm1(ProbeSession& session) : TickTiming(session), Form1(timedBy(*this)), session_(session) {}

    void pressStart() { command1()->click(); }

    // Stage 1 of every tick. The label's cost is counted on the ticks whose text is the same as
    // before: a new score is allowed to cost something, an unchanged one is not.
    void setScoreText(std::string_view text) override
    {
        const bool unchanged = text == shownText_;
        const std::uint64_t allocations = counted([&] { Form1::setScoreText(text); });
        if (unchanged) {
            session_.addLabelAllocations(allocations);
        }
        shownText_ = text;
    }
    void showMessage(std::string_view, std::string_view) override { session_.gameOver(); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        session_.painted();
        Form1::paintEvent(event);
    }

private:
    template <typename Draw>
    static std::uint64_t counted(Draw draw)
    {
        const std::uint64_t before = allocationsOnThisThread();
        draw();
        return allocationsOnThisThread() - before;
    }

    ProbeSession& session_;
    std::string shownText_;
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    ProbedForm1* form = nullptr;
    bool running = false;
    ProbeSession session(ProbeOptions::parse(argc, argv), [&] { form->pressStart(); running = true; }, [&] { return running; });
    ProbedForm1 probed(session);
    form = &probed;
    probed.show();
    session.begin();
    return QApplication::exec();
}
