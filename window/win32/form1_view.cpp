// What Form1's core hands the window: each operation acts on the control of that name at once.
#include "window/win32/form1.h"
#include "window/win32/window_failure.h"

void Form1::moveSprite(Sprite sprite, std::int64_t x, std::int64_t y)
{
    if (closed_) {
        return;
    }
    places_[static_cast<std::size_t>(spriteIndex(sprite))] = {x, y};
    placeSprite(sprite);
}

void Form1::setSpriteVisible(Sprite sprite, bool visible)
{
    if (!closed_) {
        ShowWindow(spriteWindow(sprite), visible ? SW_SHOWNA : SW_HIDE);
    }
}

void Form1::setScoreText(std::string_view text)
{
    if (closed_ || text == labelUtf8_) {
        return;  // the same text every tick: leave the label alone rather than flicker it
    }
    std::wstring wide = toWide(text);
    check(SetWindowTextW(label1_, wide.c_str()) != 0, "setting Label1's text");
    labelUtf8_ = text;
    labelText_ = std::move(wide);
    sizeLabel1();
}

void Form1::setStartButtonVisible(bool visible)
{
    if (closed_) {
        return;
    }
    if (!visible && GetFocus() == command1_) {
        SetFocus(form_);  // a hidden button keeps no keyboard focus: Space must not press it
    }
    ShowWindow(command1_, visible ? SW_SHOWNA : SW_HIDE);
}

void Form1::showMessage(std::string_view text, std::string_view title)
{
    if (closed_) {
        return;
    }
    const int answer = MessageBoxW(form_, toWide(text).c_str(), toWide(title).c_str(), MB_OK);
    // Closing the window takes its open message with it: the game is ending, not failing.
    check(answer != 0 || closed_, "showing the message");
}

void Form1::setAlarm(std::chrono::nanoseconds wait)
{
    if (!closed_) {
        timer1_.setAlarm(wait);
    }
}

void Form1::cancelAlarm() { timer1_.cancelAlarm(); }
