#pragma once

#include <cstdint>

// The page around Form1, reached through window/web/page.js. Colours are 0xRRGGBB, places and
// sizes whole pixels of the 294 x 275 field canvas.
extern "C" {

// Finds the field, START and the message dialog, scales the field to the viewport, and tells
// tolmaro_fieldPressed(form, pointer) and tolmaro_fieldReleased(form, pointer) of each pointer that
// goes down on the field and is lifted, cancelled or leaves it, and tolmaro_fieldLetGo(form) when
// the page loses the pointers to another window.
void page_open(void* form);
// The field has been painted for the first time: marked on the page's performance timeline.
void page_shown();
// Says on the page that the game has stopped, and why.
void page_fail(const char* text);

// Keeps a picture of `width` x `height` RGBA pixels; returns its number for page_drawPicture.
int page_addPicture(const std::uint8_t* rgba, int width, int height);

void page_fillRect(int x, int y, int width, int height, std::uint32_t rgb);
// Draws the whole picture unscaled at (x, y).
void page_drawPicture(int picture, int x, int y);

// The score label's text, in `font` (a CSS font), on a box of `rgb` sized to the text.
void page_setLabel(const char* text, const char* font, std::uint32_t rgb);
// Draws the label at the field's top-left corner. It lies under everything else: drawn right after
// the field's fill, for the first frame of a text keeps what it covered there to draw after.
void page_drawLabel();

// The score as text in the page, for a screen reader.
void page_setScoreText(const char* text);

// Shows START, or hides it so that neither a click nor a key reaches it.
void page_setStartVisible(bool visible);
bool page_startHasFocus();

// tolmaro_alarmRang(form) is called once, `milliseconds` from now; replaces an alarm already set.
void page_setAlarm(double milliseconds, void* form);
void page_cancelAlarm();

// Opens the modal message and returns once it is dismissed (OK, Enter or Escape). The page keeps
// running meanwhile; the caller's stack waits, suspended.
void page_showMessage(const char* text, const char* title);

// Form1's alarm, called by the page's timer; the tick it runs may wait in the message.
void tolmaro_alarmRang(void* form);
// A pointer (the page's pointerId) went down on the field; it was lifted, cancelled or left it.
void tolmaro_fieldPressed(void* form, int pointer);
void tolmaro_fieldReleased(void* form, int pointer);
// Every pointer let go: another window or tab took over.
void tolmaro_fieldLetGo(void* form);
}
