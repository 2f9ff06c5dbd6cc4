#pragma once

#include <array>
#include <chrono>
#include <string>

#include "window/form_core.h"
#include "window/form_window.h"

struct EmscriptenKeyboardEvent;
struct EmscriptenMouseEvent;

// The game's one window in a browser tab: the field canvas with its sprites and score label, the
// START button and the message dialog of the page. FormCore owns the game and is what the rules
// draw through; Form1 keeps what is the browser's: the page, its keys, its timer and the drawing.
//
// Keys: every key-down on the page, repeats included, reaches the core once; keys it passes on
// that would scroll the page don't, unless the message dialog has them. A finger, pen or mouse
// button held on the field is a held Z: the page says when each goes down and up, the core
// sends the key-downs, repeats included.
class Form1 : public FormWindow {
public:
    // Builds the field on the page and loads the game: the game is Stopped, START shows.
    // `probe` may be null (the game) or watch the core (a test build).
    explicit Form1(FormProbe* probe = nullptr);

    void moveSprite(Sprite sprite, std::int64_t x, std::int64_t y) override;
    void setSpriteVisible(Sprite sprite, bool visible) override;
    void setScoreText(std::string_view text) override;
    void setStartButtonVisible(bool visible) override;
    // The page's modal dialog; the rules' stack waits in it, suspended, while the page runs on.
    void showMessage(std::string_view text, std::string_view title) override;

    // The page's timer rang.
    void alarmRang() { core_.alarmRang(); }
    // A pointer went down on the field; it was lifted, cancelled or left the field.
    void fieldPressed(int pointer) { core_.fieldPressed(pointer); }
    void fieldReleased(int pointer) { core_.fieldReleased(pointer); }
    void fieldLetGo() { core_.fieldLetGo(); }

private:
    struct SpriteOnField {
        int x = 0;  // top-left corner, in field pixels
        int y = 0;
        bool visible = false;
        int look = -1;  // the page's number for the picture of its whole box
    };

    void setAlarm(std::chrono::nanoseconds wait) override;
    void cancelAlarm() override;

    SpriteOnField& onField(Sprite sprite);
    // Paints at the browser's next frame, once however many calls changed the field before it.
    void repaint();
    void paint();
    void paintLabel();
    void paintSprite(Sprite sprite);
    bool keyDown(const EmscriptenKeyboardEvent& event);

    static int onKeyDown(int type, const EmscriptenKeyboardEvent* event, void* form);
    static int onStartClick(int type, const EmscriptenMouseEvent* event, void* form);
    static int onFrame(double time, void* form);

    std::array<SpriteOnField, kSpriteCount> sprites_{};
    std::string label1_;
    bool paintDue_ = false;
    bool shown_ = false;
    bool messageOpen_ = false;  // the page's dialog has the keyboard
    FormCore core_;
};
