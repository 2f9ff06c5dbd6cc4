#pragma once

#include <windows.h>

#include "window/win32/win32_text.h"

// A view operation the window cannot carry out ends the program through the system's own
// error report.
[[noreturn]] inline void fatalWindowError(const char* what)
{
    const std::wstring text = L"Tolmaro cannot go on: " + toWide(what) + L" failed (error " +
                              std::to_wstring(GetLastError()) + L").";
    FatalAppExitW(0, text.c_str());
    ExitProcess(1);
}

inline void check(bool ok, const char* what)
{
    if (!ok) {
        fatalWindowError(what);
    }
}
