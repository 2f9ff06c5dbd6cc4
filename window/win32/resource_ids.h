#pragma once

// Shared by the resource script and the code that loads the resources.
// The program file's icon, first so that Explorer shows it; the window's own, the 32 x 32 art.
#define TOLMARO_FILE_ICON_ID 1
#define TOLMARO_WINDOW_ICON_ID 2
