// The program file as Windows reads it before it starts the game: the manifest (the version, the
// common controls 6, the Windows versions, the screen scaling), the name Windows shows for it, and
// the PE header's promises.
#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The game's program file, as the build made it.
constexpr char kGameFile[] = TOLMARO_GAME_FILE;

// Copies the manifest that Windows reads at process start (resource ID
// CREATEPROCESS_MANIFEST_RESOURCE_ID of type RT_MANIFEST) out of the program file; returns an
// empty string if there is none, and also records a failure if the file cannot be opened.
std::string manifestOf(const char* programFile)
{
    // Loading as a data file maps the image only for its resources, so none of the game's code
    // runs.
    HMODULE program = LoadLibraryExA(programFile, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (program == nullptr) {
        ADD_FAILURE() << "cannot open " << programFile;
        return {};
    }
    std::string text;
    if (HRSRC found = FindResourceA(program, CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST)) {
        const auto* bytes = static_cast<const char*>(LockResource(LoadResource(program, found)));
        // The resource is not null-terminated, so its exact size bounds the copy.
        text.assign(bytes, SizeofResource(program, found));
    }
    // The bytes point into the mapped image, so they are copied into `text` before the module is
    // freed.
    FreeLibrary(program);
    return text;
}

std::string lowerCase(std::string text)
{
    for (char& c : text) {
        // The cast to unsigned char keeps bytes above 0x7F out of tolower's undefined negative
        // range.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return text;
}

TEST(Manifest, NamesTheGameItsVersionAndWhatItIsMadeFor)
{
    const std::string manifest = manifestOf(kGameFile);
    ASSERT_FALSE(manifest.empty()) << "no manifest resource in " << kGameFile;
    // Manifest versions have four parts, so a TOLMARO_VERSION of, say, 1.2.3 must appear as
    // 1.2.3.0.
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
    // Each promise is an exact substring search, so a change in quoting, spacing or attribute
    // order fails it; every missing promise is reported, not only the first.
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
    // CreateActCtxA parses resource 1 the way the loader does at start, so a manifest that is
    // present but malformed fails here rather than in the text test.
    HANDLE context = CreateActCtxA(&request);
    ASSERT_NE(context, INVALID_HANDLE_VALUE) << "Windows refused the manifest, error " << GetLastError();

    wchar_t setting[64] = {};
    SIZE_T length = 0;
    // A null namespace asks for the setting in its default namespace; the buffer holds 64 wide
    // characters.
    ASSERT_TRUE(QueryActCtxSettingsW(0, context, nullptr, L"dpiAware", setting, 64, &length));
    EXPECT_STREQ(setting, L"true/pm");

    // The controls library that START and the message box come from, as the game would load it.
    ULONG_PTR cookie = 0;
    // While this context is active, LoadLibraryW resolves comctl32 through side-by-side assembly
    // binding, as it does for the game.
    ASSERT_TRUE(ActivateActCtx(context, &cookie));
    HMODULE controls = LoadLibraryW(L"comctl32.dll");
    char path[MAX_PATH] = {};
    // The path is read before FreeLibrary, while the handle still names a loaded module.
    GetModuleFileNameA(controls, path, MAX_PATH);
    FreeLibrary(controls);
    DeactivateActCtx(0, cookie);
    ReleaseActCtx(context);
    // Folder names under WinSxS may differ in case, so the path is lowercased; the trailing "6."
    // accepts any version 6 build.
    EXPECT_NE(lowerCase(path).find("microsoft.windows.common-controls_6595b64144ccf1df_6."), std::string::npos)
        << "comctl32 came from " << path << ", not the side-by-side version 6";
}

// A text of the version resource's English block, as Explorer and Task Manager read it.
std::wstring versionText(const char* programFile, const wchar_t* name)
{
    // The handle out-parameter is required by the API but not needed here.
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(programFile, &ignored);
    if (size == 0) {
        ADD_FAILURE() << "no version resource in " << programFile;
        return {};
    }
    std::vector<char> block(size);
    if (!GetFileVersionInfoA(programFile, 0, size, block.data())) {
        ADD_FAILURE() << "cannot read the version resource of " << programFile;
        return {};
    }
    wchar_t* text = nullptr;
    UINT length = 0;
    // 040904B0 is the block for language 0409 with the Unicode code page 04B0.
    const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
    // A zero length is refused here so that `length - 1` below cannot wrap around.
    if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&text), &length) || length == 0) {
        return {};
    }
    // The reported length counts the terminating null, which is dropped.
    return std::wstring(text, length - 1);
}

// Task Manager, the taskbar's menu, "Open with" and the volume mixer show the FileDescription.
TEST(ProgramFile, WindowsCallsItTolmaro)
{
    EXPECT_EQ(versionText(kGameFile, L"FileDescription"), L"Tolmaro");
    EXPECT_EQ(versionText(kGameFile, L"ProductName"), L"Tolmaro");
    const std::string version = TOLMARO_VERSION;
    EXPECT_EQ(versionText(kGameFile, L"FileVersion"), std::wstring(version.begin(), version.end()));
}

TEST(ProgramFile, HeaderSaysTerminalServerAware)
{
    std::ifstream file(kGameFile, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Each size check precedes its memcpy, so a short or truncated file fails instead of reading
    // past the buffer.
    ASSERT_GT(bytes.size(), sizeof(IMAGE_DOS_HEADER));
    IMAGE_DOS_HEADER dos;
    std::memcpy(&dos, bytes.data(), sizeof dos);
    ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
    // The 32-bit NT headers are read because the manifest declares an x86 program; e_lfanew gives
    // their offset.
    ASSERT_GT(bytes.size(), static_cast<std::size_t>(dos.e_lfanew) + sizeof(IMAGE_NT_HEADERS32));
    IMAGE_NT_HEADERS32 headers;
    std::memcpy(&headers, bytes.data() + dos.e_lfanew, sizeof headers);
    ASSERT_EQ(headers.Signature, IMAGE_NT_SIGNATURE);
    EXPECT_NE(headers.OptionalHeader.DllCharacteristics & IMAGE_DLLCHARACTERISTICS_TERMINAL_SERVER_AWARE, 0)
        << "DllCharacteristics 0x" << std::hex << headers.OptionalHeader.DllCharacteristics;
}

}  // namespace
