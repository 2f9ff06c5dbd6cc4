#pragma once

#include <windows.h>

#include <array>
#include <string>

#include "window/form_core.h"
#include "window/form_window.h"
#include "window/layout.h"
#include "window/win32/screen_scale.h"
#include "window/win32/sprite_window.h"
#include "window/win32/timer1.h"
#include "window/win32/window_probe.h"

// The game's one window: the field, its controls and pictures. Its FormCore owns the game and is
// what the rules draw through; the window keeps its child windows, Timer1 and its key preview,
// and does what the core hands it (the FormWindow).
class Form1 : public FormWindow {
public:
    static constexpr int kCommand1Id = 1001;

    // `probe` may be null (the game) or watch the window (a test build); `options` are the core's.
    Form1(HINSTANCE instance, WindowProbe* probe, FormCoreOptions options = {});
    ~Form1() override;
    Form1(const Form1&) = delete;
    Form1& operator=(const Form1&) = delete;

    HWND hwnd() const { return form_; }
    void show(int showCommand);

    // The message loop shows every message here before dispatching it. A tick that has come due
    // runs first, whatever the queue holds; key-downs meant for the window or any of its controls
    // reach Form_KeyDown first (key preview). Returns true when the message was used up (Enter on START).
    bool preview(const MSG& message);

    HWND command1() const { return command1_; }
    HWND label1() const { return label1_; }
    HWND spriteWindow(Sprite sprite) const { return sprites_[static_cast<std::size_t>(spriteIndex(sprite))]; }
    HWND control(const layout::FieldControl& control) const;
    FormCore& core() { return core_; }

    // FormWindow, in playfield units (form1_view.cpp).
    void moveSprite(Sprite sprite, std::int64_t x, std::int64_t y) override;
    void setSpriteVisible(Sprite sprite, bool visible) override;
    void setScoreText(std::string_view text) override;
    void setStartButtonVisible(bool visible) override;
    void showMessage(std::string_view text, std::string_view title) override;
    void setAlarm(std::chrono::nanoseconds wait) override;
    void cancelAlarm() override;

private:
    static LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void createControls();
    void createPictures();
    // Scaling with the screen (form1_layout.cpp): sizes and places everything, fonts included,
    // for the monitor's dots per inch, keeping the sprites at their places in playfield units.
    void layOut(int dpi);
    void fitClientArea();
    void placeSprite(Sprite sprite);
    void sizeLabel1();
    bool keyDown(WPARAM virtualKey);
    void serveDueTick();

    HINSTANCE instance_;
    WindowProbe* probe_;
    HWND form_ = nullptr;
    HWND command1_ = nullptr;
    HWND label1_ = nullptr;
    std::array<HWND, kSpriteCount> sprites_{};
    std::array<SpriteLook, kSpriteCount> looks_{};
    struct UnitPlace {
        std::int64_t x = 0, y = 0;
    };
    std::array<UnitPlace, kSpriteCount> places_{};  // where the rules last put each sprite
    std::array<POINT, kSpriteCount> pixelPlaces_{};  // where each box stands, in client pixels (made at 0, 0)
    int dpi_ = kDesignDpi;
    HBRUSH fieldBrush_ = nullptr;
    HFONT labelFont_ = nullptr;
    HFONT startFont_ = nullptr;
    std::string labelUtf8_;   // the label's text as the rules gave it
    std::wstring labelText_;  // and as the label shows it
    Timer1 timer1_;
    bool closed_ = false;  // the close box was used: nothing more is drawn
    FormCore core_;
};
