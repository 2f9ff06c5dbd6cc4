#include "window/run_game.h"

#include <windows.h>

#include "window/win32/form1.h"
#include "window/win32/run_form1.h"
#include "window/win32/system_library.h"

int runForm1(WindowProbe* probe)
{
    loadDllsFromSystem32Only();
    Form1 form(GetModuleHandleW(nullptr), probe);
    form.show(SW_SHOWNORMAL);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Key preview: the form sees each key-down (repeats too) before the control with the focus.
        if (form.preview(message)) {
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

int runGame(int /*argc*/, char** /*argv*/) { return runForm1(nullptr); }
