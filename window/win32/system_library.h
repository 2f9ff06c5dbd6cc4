#pragma once

#include <windows.h>

// Where the game's DLLs come from. Windows looks for a DLL that is not one of its known DLLs in the
// program's own folder first, so a copy of the game unpacked in Downloads would load whatever
// winmm.dll lies there too. The game therefore imports known DLLs only and loads the rest itself,
// from System32.

// From now on, every DLL the process loads by name comes from System32 (also for the system's own
// DLLs that load others). Call first thing.
void loadDllsFromSystem32Only();

// The system's DLL of that name, from System32 only; null if it cannot be loaded.
HMODULE loadSystemLibrary(const wchar_t* name);
