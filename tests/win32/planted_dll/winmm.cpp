// A winmm.dll left beside a program, as one might lie in a Downloads folder: whenever a program
// loads it, it leaves a file named winmm-was-loaded beside itself. It offers the timer functions a
// program may import from the system's winmm, so that such a program still starts.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <string>

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID /*reserved*/)
{
    if (reason == DLL_PROCESS_ATTACH) {
        wchar_t path[MAX_PATH];
        const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
        std::wstring marker(path, length);
        marker.resize(marker.find_last_of(L'\\') + 1);
        marker += L"winmm-was-loaded";
        HANDLE file = CreateFileW(marker.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            CloseHandle(file);
        }
    }
    return TRUE;
}

extern "C" UINT WINAPI timeBeginPeriod(UINT /*period*/) { return 0; }
extern "C" UINT WINAPI timeEndPeriod(UINT /*period*/) { return 0; }
