#pragma once

#include <windows.h>

// Turns the input method off for a window and all its child windows: a key goes to the game as
// the key it is, never as VK_PROCESSKEY (229) to an East Asian input method in kana or hangul
// mode. The game takes no text.
void turnInputMethodOff(HWND window);
