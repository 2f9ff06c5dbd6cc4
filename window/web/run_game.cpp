#include "window/run_game.h"

#include "window/web/form1.h"

int runGame(int, char**)
{
    // Form1 lives as long as the page: main returns, and the browser's events run the game.
    static Form1 form;
    return 0;
}
