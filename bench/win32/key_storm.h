#pragma once

#include <windows.h>

#include <atomic>
#include <random>

// A storm of key presses from a thread of its own, queued to a window as the window system queues
// a keyboard's: as many as are due each millisecond, a third of them Z, the rest other keys (Enter
// among them), each with a random modifier held in the key state the window reads. Counts the
// presses the window's queue took. It ends by itself after `seconds`: a window whose queue it keeps
// full gets no timer messages, the run's own end among them.
class KeyStorm {
public:
    KeyStorm(HWND window, long perSecond, double seconds);
    ~KeyStorm();
    KeyStorm(const KeyStorm&) = delete;
    KeyStorm& operator=(const KeyStorm&) = delete;

    long sent() const { return sent_; }

private:
    static DWORD WINAPI run(void* storm);
    void postDueKeys(long due);

    HWND window_;
    long perSecond_;
    double seconds_;
    DWORD windowThread_;
    std::atomic<bool> stopping_{false};
    long pressed_ = 0;  // on the storm's thread
    std::atomic<long> sent_{0};
    std::mt19937 chance_{7};
    HANDLE thread_ = nullptr;
};
