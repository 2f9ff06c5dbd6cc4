#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// The game's texts are UTF-8; the window system speaks UTF-16.
inline std::wstring toWide(std::string_view utf8)
{
    if (utf8.empty()) {
        return {};
    }
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
    return wide;
}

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
