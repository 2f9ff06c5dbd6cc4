#pragma once

#include <string_view>

#include "rules/key_codes.h"

// The browser's keys in the rules' vocabulary. A key-down's keyCode is already the Windows virtual
// key code (Z is 90, Enter and keypad Enter 13) except for a few keys on which Firefox differs,
// and for the letters of a layout without Latin letters, which some browsers give no keyCode:
// those go by the key's place, its `code` (KeyZ is Z).
KeyCode toKeyCode(unsigned long browserKeyCode, std::string_view code);

// The modifier keys as the rules' Shift bits.
Shift toShift(bool shift, bool ctrl, bool alt);
