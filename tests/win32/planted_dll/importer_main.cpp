// A program that imports winmm as any program linked against it does: run beside the planted
// winmm.dll, it must load it, or the planted one proves nothing about the game.
#include <windows.h>

#include <mmsystem.h>

int main()
{
    timeBeginPeriod(1);
    timeEndPeriod(1);
    return 0;
}
