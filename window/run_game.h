#pragma once

// Creates this platform's Form1, shows it and runs its event loop until the window is closed.
// Returns the program's exit status.
int runGame(int argc, char** argv);
