#pragma once

#include <QKeyEvent>

#include "rules/key_codes.h"

// Qt's keys in the rules' vocabulary: Windows virtual key codes (Z is 90), 0 for a key that has
// none. Keypad digits keep their own codes (96 to 105), as on Windows. A letter key goes by its
// Latin letter where the layout has one (Z on QWERTZ and AZERTY is the key labelled Z), and by its
// place where the layout's letter is not Latin (Russian, Greek, Hebrew: the key in Z's place is
// Z); the place is the event's native scan code, the XKB keycode on X11 and Wayland.
KeyCode toKeyCode(const QKeyEvent& event);

// Qt's modifiers as the rules' Shift bits.
Shift toShift(Qt::KeyboardModifiers modifiers);
