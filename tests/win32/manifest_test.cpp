// The program file carries the manifest Windows reads before it starts the game, and Windows
// understands it: the version, the common controls 6, the Windows versions, the screen scaling.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace {

// The game's program file, as the build made it.
constexpr char kGameFile[] = TOLMARO_GAME_FILE;

std::string manifestOf(const char* programFile)
{
    HMODULE program = LoadLibraryExA(programFile, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (program == nullptr) {
        ADD_FAILURE() << "cannot open " << programFile;
        return {};
    }
    std::string text;
    if (HRSRC found = FindResourceA(program, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST)) {
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(program, found)));
        text.assign(bytes, SizeofResource(program, found));
    }
    FreeLibrary(program);
    return text;
}

std::string lowerCase(std::string text)
{
    for (char& c : text) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST(Manifest, NamesTheGameItsVersionAndWhatItIsMadeFor)
{
    const std::string manifest = manifestOf(kGameFile);
    ASSERT_FALSE(manifest.empty()) << "no manifest resource in " << kGameFile;
    const std::string version = std::string(TOLMARO_VERSION) + ".0";
    const struct {
        const char* what;
        std::string text;
    } promises[] = {
        {"the game and the project version",
         "<assemblyIdentity type=\"win32\" name=\"Tolmaro\" version=\"" + version + "\" processorArchitecture=\"x86\"/>"},
        {"common controls 6", "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""},
        {"no elevation", "<requestedExecutionLevel level=\"asInvoker\""},
        {"Windows 7", "<supportedOS Id=\"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}\"/>"},
        {"Windows 8", "<supportedOS Id=\"{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}\"/>"},
        {"Windows 8.1", "<supportedOS Id=\"{1f676c76-80e1-4239-95bb-83d0f6d0da78}\"/>"},
        {"Windows 10 and 11", "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"},
        {"per-monitor scaling, v2 first", ">PerMonitorV2, PerMonitor</dpiAwareness>"},
        {"per-monitor scaling before Windows 10", ">true/pm</dpiAware>"},
    };
    for (const auto& promise : promises) {
        EXPECT_NE(manifest.find(promise.text), std::string::npos) << promise.what << ": " << promise.text;
    }
}

TEST(Manifest, WindowsActivatesItWithTheCommonControlsSix)
{
    ACTCTXA request{};
    request.cbSize = sizeof request;
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
    request.lpSource = kGameFile;
    request.lpResourceName = MAKEINTRESOURCEA(1);
    HANDLE context = CreateActCtxA(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE) << "Windows refused the manifest, error " << GetLastError();

    wchar_t setting[64] = {};
    SIZE_T length = 0;
    ASSERT_TRUE(QueryActCtxSettingsW(0, context, nullptr, L"dpiAware", setting, 64, &length));
    EXPECT_STREQ(setting, L"true/pm");

    // The controls library that START and the message box come from, as the game would load it.
    ULONG_PTR cookie = 0;
    ASSERT_TRUE(ActivateActCtx(context, &cookie));
    HMODULE controls = LoadLibraryW(L"comctl32.dll");
    char path[MAX_PATH] = {};
    GetModuleFileNameA(controls, path, MAX_PATH);
    FreeLibrary(controls);
    DeactivateActCtx(0, cookie);
    ReleaseActCtx(context);
    EXPECT_NE(lowerCase(path).find("microsoft.windows.common-controls_6595b64144ccf1df_6."), std::string::npos)
        << "comctl32 came from " << path << ", not the side-by-side version 6";
}

}  // namespace
