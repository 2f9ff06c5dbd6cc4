// Form1 as the rules' View: each operation acts on the control of that name at once.
#include "window/layout.h"
#include "window/win32/form1.h"
#include "window/win32/window_failure.h"

void Form1::moveSprite(Sprite sprite, std::int64_t x, std::int64_t y)
{
    if (closed_) {
        return;
    }
    check(SetWindowPos(spriteWindow(sprite), nullptr, layout::unitsToPixelsX(x), layout::unitsToPixelsY(y), 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != 0,
          "moving a picture box");
}

void Form1::setSpriteVisible(Sprite sprite, bool visible)
{
    if (!closed_) {
        ShowWindow(spriteWindow(sprite), visible ? SW_SHOWNA : SW_HIDE);
    }
}

void Form1::setScoreText(std::string_view text)
{
    std::wstring wide = toWide(text);
    if (closed_ || wide == labelText_) {
        return;  // the same text every tick: leave the label alone rather than flicker it
    }
    check(SetWindowTextW(label1_, wide.c_str()) != 0, "setting Label1's text");
    // Label1 sizes itself to its text.
    HDC dc = GetDC(label1_);
    HGDIOBJ previous = SelectObject(dc, labelFont_);
    SIZE extent{};
    TEXTMETRICW metrics{};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &extent);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(label1_, dc);
    check(SetWindowPos(label1_, nullptr, 0, 0, extent.cx, metrics.tmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != 0,
          "sizing Label1");
    labelText_ = std::move(wide);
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
    core_.setStartButtonVisible(visible);
}

void Form1::setTickPeriod(int milliseconds)
{
    if (!closed_) {
        core_.setTickPeriod(milliseconds);
    }
}

void Form1::showMessage(std::string_view text, std::string_view title)
{
    if (closed_) {
        return;
    }
    check(MessageBoxW(form_, toWide(text).c_str(), toWide(title).c_str(), MB_OK) != 0, "showing the message");
}
