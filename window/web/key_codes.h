#pragma once

#include "rules/caterpillar.h"

// The browser's keys in the rules' vocabulary. A key-down's keyCode is already the Windows virtual
// key code (Z is 90, Enter and keypad Enter 13) except for a few keys on which Firefox differs.
KeyCode toKeyCode(unsigned long browserKeyCode);

// The modifier keys as the rules' Shift mask: 1 Shift, 2 Ctrl, 4 Alt.
Shift toShift(bool shift, bool ctrl, bool alt);
