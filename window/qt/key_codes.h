#pragma once

#include <QKeyEvent>

#include "rules/key_codes.h"

// Qt's keys in the rules' vocabulary: Windows virtual key codes (Z is 90), 0 for a key that has
// none. Keypad digits keep their own codes (96 to 105), as on Windows.
KeyCode toKeyCode(const QKeyEvent& event);

// Qt's modifiers as the rules' Shift bits.
Shift toShift(Qt::KeyboardModifiers modifiers);
