#include "window/web/form1.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "window/layout.h"
#include "window/web/key_codes.h"
#include "window/web/page.h"

namespace {

constexpr KeyCode kKeySpace = 32;
constexpr KeyCode kKeyPageUp = 33;
constexpr KeyCode kKeyDown = 40;  // PageUp, PageDown, End, Home and the four arrows run 33 to 40

std::uint32_t toRgb(Rgb colour) { return std::uint32_t{colour.r} << 16 | std::uint32_t{colour.g} << 8 | colour.b; }

[[noreturn]] void fatal(const std::string& what)
{
    page_fail(("The game stopped: " + what).c_str());
    std::abort();
}

// The picture as RGBA rows for the page, fully opaque.
int addPicture(const PixelArt& art)
{
    std::vector<std::uint8_t> rgba;
    rgba.reserve(static_cast<std::size_t>(art.width * art.height * 4));
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const Rgb colour = art.colourAt(x, y);
            rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, 255});
        }
    }
    return page_addPicture(rgba.data(), art.width, art.height);
}

// Debian has no "ＭＳ Ｐゴシック": ask for the same kind of face, a proportional Japanese gothic,
// and only then for the system's sans, as the Linux window does.
std::string labelFont()
{
    return "bold " + std::to_string(layout::kLabelPointSize) + "pt \"" + layout::kLabelFont +
           "\", \"MS PGothic\", \"IPAPGothic\", sans-serif";
}

}  // namespace

Form1::Form1(WebProbe* probe)
    : core_(probe ? probe->viewFor(*this) : *this, *this, FormCoreOptions{.watcher = probe})
{
    page_open(this);
    for (int index = 0; index < kSpriteCount; ++index) {
        const PixelArt* picture = layout::spritePicture(static_cast<Sprite>(index));
        sprites_[static_cast<std::size_t>(index)].picture = picture ? addPicture(*picture) : -1;
    }
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, false, &Form1::onKeyDown);
    emscripten_set_click_callback("#Command1", this, false, &Form1::onStartClick);

    // Every sprite shows but the bird, which the first full set of cards brings in.
    for (SpriteOnField& sprite : sprites_) {
        sprite.visible = true;
    }
    onField(Sprite::tori).visible = false;
    page_setStartVisible(true);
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
    SpriteOnField& shown = onField(sprite);
    shown.x = layout::unitsToPixelsX(x);
    shown.y = layout::unitsToPixelsY(y);
    repaint();
}

void Form1::setSpriteVisible(Sprite sprite, bool visible)
{
    onField(sprite).visible = visible;
    repaint();
}

void Form1::setScoreText(std::string_view text)
{
    // Every tick sets the label, mostly to what it already says.
    if (text != label1_) {
        label1_ = text;
        page_setScoreText(label1_.c_str());
        repaint();
    }
}

void Form1::setStartButtonVisible(bool visible)
{
    page_setStartVisible(visible);
    core_.setStartButtonVisible(visible);
}

void Form1::setTickPeriod(int milliseconds)
{
    if (milliseconds < 0) {
        fatal("a tick period of " + std::to_string(milliseconds) + " ms cannot be set");
    }
    core_.setTickPeriod(milliseconds);
}

void Form1::showMessage(std::string_view text, std::string_view title)
{
    page_showMessage(std::string(text).c_str(), std::string(title).c_str());
}

void Form1::setAlarm(std::chrono::nanoseconds wait)
{
    // The browser's timers count whole milliseconds: never ring before the tick is due.
    page_setAlarm(static_cast<double>(std::chrono::ceil<std::chrono::milliseconds>(wait).count()), this);
}

void Form1::cancelAlarm() { page_cancelAlarm(); }

void Form1::fieldHeld()
{
    if (!core_.busy()) {
        press(kKeyZ, 0);
    }
}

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
        static const std::string font = labelFont();
        page_drawLabel(label1_.c_str(), font.c_str(), toRgb(layout::kFieldColour));
    }
}

void Form1::paintSprite(Sprite sprite)
{
    const SpriteOnField& shown = onField(sprite);
    if (!shown.visible) {
        return;
    }
    const layout::SpriteBox box = layout::spriteBox(sprite);
    page_fillRect(shown.x, shown.y, box.width, box.height, toRgb(box.fill));
    const int frame = box.border ? 1 : 0;
    if (shown.picture >= 0) {
        page_drawPicture(shown.picture, shown.x + frame, shown.y + frame, box.width - 2 * frame, box.height - 2 * frame);
    }
    if (box.border) {
        // Four one-pixel strips, as the Linux window draws its single-line border.
        constexpr std::uint32_t kBlack = 0;
        page_fillRect(shown.x, shown.y, box.width, 1, kBlack);
        page_fillRect(shown.x, shown.y + box.height - 1, box.width, 1, kBlack);
        page_fillRect(shown.x, shown.y, 1, box.height, kBlack);
        page_fillRect(shown.x + box.width - 1, shown.y, 1, box.height, kBlack);
    }
}

bool Form1::press(KeyCode key, Shift shift)
{
    switch (core_.keyDown(key, shift)) {
    case KeyAfter::clickStart:
        core_.startClicked();
        return true;
    case KeyAfter::usedUp:
        return true;
    case KeyAfter::passOn:
        break;
    }
    return false;
}

bool Form1::keyDown(const EmscriptenKeyboardEvent& event)
{
    if (core_.busy()) {
        return false;  // the end-of-game message has the keyboard: its OK takes Enter
    }
    const KeyCode key = toKeyCode(event.keyCode);
    if (press(key, toShift(event.shiftKey, event.ctrlKey, event.altKey))) {
        return true;
    }
    // Space and the arrows would scroll the page; a START with the focus still takes Space.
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

extern "C" EMSCRIPTEN_KEEPALIVE void tolmaro_fieldHeld(void* form) { static_cast<Form1*>(form)->fieldHeld(); }
