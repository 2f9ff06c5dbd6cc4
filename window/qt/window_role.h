#pragma once

// Assistive technology meets the game's window as a window (a frame, to AT-SPI), whether it is
// Form1 itself or the frame drawn around it, not as a filler. Installs that once; call before
// the window is shown.
void announceGameWindowsAsWindows();
