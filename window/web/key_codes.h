#pragma once

#include "rules/key_codes.h"

// The browser's keys in the rules' vocabulary. A key-down's keyCode is already the Windows virtual
// key code (Z is 90, Enter and keypad Enter 13) except for a few keys on which Firefox differs.
KeyCode toKeyCode(unsigned long browserKeyCode);

// The modifier keys as the rules' Shift bits.
Shift toShift(bool shift, bool ctrl, bool alt);
