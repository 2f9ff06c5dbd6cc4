#pragma once

#include <QKeyEvent>

#include "rules/caterpillar.h"

// Qt's keys in the rules' vocabulary: Windows virtual key codes (Z is 90), 0 for a key that has
// none. Keypad digits keep their own codes (96 to 105), as on Windows.
KeyCode toKeyCode(const QKeyEvent& event);

// Qt's modifiers as the rules' Shift mask: 1 Shift, 2 Ctrl, 4 Alt.
Shift toShift(Qt::KeyboardModifiers modifiers);
