#include "window/web/form1.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "window/layout.h"
#include "window/web/key_codes.h"
#include "window/web/page.h"

namespace {

std::uint32_t toRgb(Rgb colour) { return std::uint32_t{colour.r} << 16 | std::uint32_t{colour.g} << 8 | colour.b; }

[[noreturn]] void fatal(const std::string& what)
{
    page_fail(("The game stopped: " + what).c_str());
    std::abort();
}

// The sprite's whole look as one opaque RGBA picture of its box, made once: the box filled, its
// picture unscaled at the top-left corner of the inside and cut off where the inside ends, then
// the border over it. A frame then draws each sprite with one call, pixel for pixel as drawing
// those parts in turn would.
int addLook(Sprite sprite)
{
    const layout::SpriteBox box = layout::spriteBox(sprite);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(box.width * box.height * 4));
    const auto put = [&](int x, int y, Rgb colour) {
        std::uint8_t* pixel = &rgba[static_cast<std::size_t>((y * box.width + x) * 4)];
        pixel[0] = colour.r;
        pixel[1] = colour.g;
        pixel[2] = colour.b;
        pixel[3] = 255;
    };
    const auto fill = [&](const layout::PixelRect& rect, Rgb colour) {
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            for (int x = rect.x; x < rect.x + rect.width; ++x) {
                put(x, y, colour);
            }
        }
    };
    fill({0, 0, box.width, box.height}, box.fill);
    if (const PixelArt* picture = layout::spritePicture(sprite)) {
        const layout::PixelRect inside = layout::pictureArea(box);
        for (int y = 0; y < std::min(inside.height, picture->height); ++y) {
            for (int x = 0; x < std::min(inside.width, picture->width); ++x) {
                put(inside.x + x, inside.y + y, picture->colourAt(x, y));
            }
        }
    }
    if (box.border) {
        for (const layout::PixelRect& strip : layout::borderStrips(box)) {
            fill(strip, layout::kBorderColour);
        }
    }
    return page_addPicture(rgba.data(), box.width, box.height);
}

// The label's faces as a CSS font; the last, a generic family, goes unquoted.
std::string labelFont()
{
    std::string font = "bold " + std::to_string(layout::kLabelPointSize) + "pt ";
    for (std::size_t face = 0; face + 1 < layout::kLabelFonts.size(); ++face) {
        font += "\"" + std::string(layout::kLabelFonts[face]) + "\", ";
    }
    return font + std::string(layout::kLabelFonts.back());
}

}  // namespace

Form1::Form1(FormProbe* probe)
    : core_(*this, probedBy({}, probe))
{
    page_open(this);
    for (int index = 0; index < kSpriteCount; ++index) {
        sprites_[static_cast<std::size_t>(index)].look = addLook(static_cast<Sprite>(index));
    }
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &Form1::onKeyDown);
    emscripten_set_click_callback("#Command1", this, false, &Form1::onStartClick);
    core_.load();
    repaint();
}

Form1::SpriteOnField& Form1::onField(Sprite sprite)
{
    const int index = spriteIndex(sprite);
    if (index < 0 || index >= kSpriteCount) {
        fatal("there is no sprite number " + std::to_string(index));
    }
    return sprites_[static_cast<std::size_t>(index)];
}

void Form1::moveSprite(Sprite sprite, std::int64_t x, std::int64_t y)
{
    // Every tick moves the caterpillar and the bird, now and then by less than a pixel, and the
    // bird mostly while hidden: only a change that shows is painted.
    SpriteOnField& shown = onField(sprite);
    const int column = layout::unitsToPixelsX(x);
    const int row = layout::unitsToPixelsY(y);
    if (column != shown.x || row != shown.y) {
        shown.x = column;
        shown.y = row;
        if (shown.visible) {
            repaint();
        }
    }
}

void Form1::setSpriteVisible(Sprite sprite, bool visible)
{
    SpriteOnField& shown = onField(sprite);
    if (visible != shown.visible) {
        shown.visible = visible;
        repaint();
    }
}

void Form1::setScoreText(std::string_view text)
{
    // Every tick sets the label, mostly to what it already says.
    if (text != label1_) {
        label1_ = text;
        static const std::string font = labelFont();
        page_setLabel(label1_.c_str(), font.c_str(), toRgb(layout::kFieldColour));
        page_setScoreText(label1_.c_str());
        repaint();
    }
}

void Form1::setStartButtonVisible(bool visible) { page_setStartVisible(visible); }

void Form1::showMessage(std::string_view text, std::string_view title)
{
    messageOpen_ = true;
    page_showMessage(std::string(text).c_str(), std::string(title).c_str());
    messageOpen_ = false;
}

void Form1::setAlarm(std::chrono::nanoseconds wait)
{
    // The browser's timers count whole milliseconds: never ring before the tick is due.
    page_setAlarm(static_cast<double>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()), this);
}

void Form1::cancelAlarm() { page_cancelAlarm(); }

void Form1::repaint()
{
    if (!paintDue_) {
        paintDue_ = true;
        emscripten_request_animation_frame(&Form1::onFrame, this);
    }
}

void Form1::paint()
{
    paintDue_ = false;
    page_fillRect(0, 0, layout::kClientWidth, layout::kClientHeight, toRgb(layout::kFieldColour));
    for (const layout::FieldControl& control : layout::kStackingOrder) {
        switch (control.kind) {
        case layout::FieldControl::Kind::label1:
            paintLabel();
            break;
        case layout::FieldControl::Kind::sprite:
            paintSprite(control.sprite);
            break;
        case layout::FieldControl::Kind::command1:
            break;  // a button of the page's own, over the whole field
        }
    }
    if (!shown_) {
        shown_ = true;
        page_shown();
    }
}

void Form1::paintLabel()
{
    if (!label1_.empty()) {
        page_drawLabel();
    }
}

void Form1::paintSprite(Sprite sprite)
{
    const SpriteOnField& shown = onField(sprite);
    if (!shown.visible) {
        return;
    }
    page_drawPicture(shown.look, shown.x, shown.y);
}

bool Form1::keyDown(const EmscriptenKeyboardEvent& event)
{
    const KeyCode key = toKeyCode(event.keyCode, event.code);
    if (core_.keyDown(key, toShift(event.shiftKey, event.ctrlKey, event.altKey)) == KeyAfter::usedUp) {
        return true;
    }
    if (messageOpen_) {
        return false;  // the dialog's OK takes Space
    }
    // Space and the arrows would scroll the page; a START with the focus still takes Space. PageUp,
    // PageDown, End, Home and the four arrows run in one row of codes.
    return (key == kKeySpace && !page_startHasFocus()) || (key >= kKeyPageUp && key <= kKeyDown);
}

int Form1::onKeyDown(int, const EmscriptenKeyboardEvent* event, void* form)
{
    return static_cast<Form1*>(form)->keyDown(*event);
}

int Form1::onStartClick(int, const EmscriptenMouseEvent*, void* form)
{
    static_cast<Form1*>(form)->core_.startClicked();
    return false;
}

int Form1::onFrame(double, void* form)
{
    static_cast<Form1*>(form)->paint();
    return false;
}

extern "C" EMSCRIPTEN_KEEPALIVE void tolmaro_alarmRang(void* form) { static_cast<Form1*>(form)->alarmRang(); }

extern "C" EMSCRIPTEN_KEEPALIVE void tolmaro_fieldPressed(void* form, int pointer)
{
    static_cast<Form1*>(form)->fieldPressed(pointer);
}

extern "C" EMSCRIPTEN_KEEPALIVE void tolmaro_fieldReleased(void* form, int pointer)
{
    static_cast<Form1*>(form)->fieldReleased(pointer);
}

extern "C" EMSCRIPTEN_KEEPALIVE void tolmaro_fieldLetGo(void* form) { static_cast<Form1*>(form)->fieldLetGo(); }
