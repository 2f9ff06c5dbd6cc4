#pragma once

#include <random>

#include <QElapsedTimer>
#include <QTimer>

// A storm of key presses, queued to the program's top-level window as the window system would queue
// them: a third are Z, the rest other keys (Enter among them, while START is hidden), each with a
// random modifier. Keys are posted from a 1 ms timer, as many each time as are due by then.
class KeyStorm {
public:
    explicit KeyStorm(long perSecond);

    void start();
    long sent() const { return sent_; }

private:
    void post();

    long perSecond_;
    long sent_ = 0;
    std::mt19937 chance_{7};
    QTimer timer_;
    QElapsedTimer elapsed_;
};
