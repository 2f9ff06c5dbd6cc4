// Closing the window ends the game at once with status 0, whatever is open. Each close runs in a
// program of its own: a game that fails to end shows an error box instead, which this test reads.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kCloseProbe[] = TOLMARO_CLOSE_PROBE_FILE;
constexpr DWORD kGenerousWait = 120'000;

struct Seen {
    DWORD process;
    std::string text;
};

BOOL CALLBACK addText(HWND control, LPARAM seen)
{
    char text[512];
    if (GetWindowTextA(control, text, sizeof text) > 0) {
        reinterpret_cast<Seen*>(seen)->text += std::string(" ") + text;
    }
    return TRUE;
}

BOOL CALLBACK addWindow(HWND window, LPARAM context)
{
    auto& seen = *reinterpret_cast<Seen*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == seen.process && IsWindowVisible(window)) {
        seen.text += " |";
        addText(window, context);
        EnumChildWindows(window, addText, context);
    }
    return TRUE;
}

// The titles and texts of the windows `process` shows: what a player would see instead of an end.
std::string windowsOf(DWORD process)
{
    Seen seen{process, {}};
    EnumWindows(addWindow, reinterpret_cast<LPARAM>(&seen));
    return seen.text.empty() ? " nothing" : seen.text;
}

TEST(Closing, EndsTheGameAtOnceWithStatusZeroWhateverIsOpen)
{
    for (const char* when : {"stopped", "running", "message"}) {
        SCOPED_TRACE(when);
        std::string command = std::string("\"") + kCloseProbe + "\" " + when;
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child{};
        ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child))
            << "cannot start " << kCloseProbe;
        if (WaitForSingleObject(child.hProcess, kGenerousWait) == WAIT_TIMEOUT) {
            ADD_FAILURE() << "closed with the game " << when << ", it did not end; it shows:" << windowsOf(child.dwProcessId);
            TerminateProcess(child.hProcess, 99);
            WaitForSingleObject(child.hProcess, INFINITE);
        } else {
            DWORD status = 0;
            GetExitCodeProcess(child.hProcess, &status);
            EXPECT_EQ(status, 0U);
        }
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
    }
}

}  // namespace
