// Form1 on scaled screens. Every length of the 96-dpi design becomes MulDiv(L, dpi, 96), the
// nearest pixel with halves rounded up; sprites are placed from playfield units by floor at the
// scaled client size; pictures are scaled nearest-neighbour. The screen's own scale is the Wine
// prefix's (TOLMARO_SCREEN_DPI says which it must be); other monitors come by WM_DPICHANGED.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "client_place.h"
#include "window/win32/form1.h"

namespace {

struct Screen {
    int dpi;
    SIZE client;
    RECT start;
    SIZE segment, card, bird;
    POINT head;  // at its first place, (1000, 1400) units
    LONG labelFontHeight;
};

const Screen kScreens[] = {
    {96, {294, 275}, {232, 232, 289, 265}, {26, 24}, {33, 31}, {32, 32}, {65, 85}, -12},
    {120, {368, 344}, {290, 290, 361, 331}, {33, 30}, {41, 39}, {40, 40}, {81, 107}, -15},  // 125 %
    {144, {441, 413}, {348, 348, 434, 398}, {39, 36}, {50, 47}, {48, 48}, {98, 128}, -18},  // 150 %
    {192, {588, 550}, {464, 464, 578, 530}, {52, 48}, {66, 62}, {64, 64}, {130, 171}, -24},  // 200 %
};

const Screen* screenAt(int dpi)
{
    for (const Screen& screen : kScreens) {
        if (screen.dpi == dpi) return &screen;
    }
    return nullptr;
}

// The scale the test machine's screen is set to.
int screenDpi()
{
    if (const char* told = std::getenv("TOLMARO_SCREEN_DPI")) {
        return std::atoi(told);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

class Scaling : public ::testing::Test {
protected:
    RECT placeOf(HWND control) const { return clientPlace(form.hwnd(), control); }

    // As if the window had been dragged onto a monitor at `dpi`, Windows suggesting `place`.
    void moveToMonitor(int dpi, POINT place)
    {
        RECT suggested;
        GetWindowRect(form.hwnd(), &suggested);
        OffsetRect(&suggested, place.x - suggested.left, place.y - suggested.top);
        SendMessageW(form.hwnd(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    }

    void expectLaidOutFor(const Screen& screen)
    {
        SCOPED_TRACE(std::to_string(screen.dpi) + " dpi");
        RECT client;
        GetClientRect(form.hwnd(), &client);
        EXPECT_EQ(client.right, screen.client.cx);
        EXPECT_EQ(client.bottom, screen.client.cy);

        const RECT start = placeOf(form.command1());
        EXPECT_EQ(start.left, screen.start.left);
        EXPECT_EQ(start.top, screen.start.top);
        EXPECT_EQ(start.right, screen.start.right);
        EXPECT_EQ(start.bottom, screen.start.bottom);

        const struct {
            Sprite sprite;
            SIZE size;
        } boxes[] = {{Sprite::veka, screen.segment}, {Sprite::veks, screen.segment}, {Sprite::tori, screen.bird},
                     {card(1), screen.card}, {card(5), screen.card}};
        for (const auto& box : boxes) {
            const RECT place = placeOf(form.spriteWindow(box.sprite));
            EXPECT_EQ(place.right - place.left, box.size.cx) << spriteName(box.sprite);
            EXPECT_EQ(place.bottom - place.top, box.size.cy) << spriteName(box.sprite);
        }
        const RECT head = placeOf(form.spriteWindow(Sprite::veka));
        EXPECT_EQ(head.left, screen.head.x);
        EXPECT_EQ(head.top, screen.head.y);

        LOGFONTW font;
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(form.label1(), WM_GETFONT, 0, 0)), sizeof font, &font);
        EXPECT_EQ(font.lfHeight, screen.labelFontHeight) << "9 points";
        EXPECT_STREQ(font.lfFaceName, L"ＭＳ Ｐゴシック");
    }

    // Runs the window's events as the game's loop does (key preview first) until `done`, or fails
    // after a generous wait.
    bool runUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                if (!form.preview(message)) {
                    TranslateMessage(&message);
                    DispatchMessageW(&message);
                }
            }
        }
        return true;
    }

    // What the window shows in its client area, read back from its surface: 0x00RRGGBB, rows top down.
    std::vector<std::uint32_t> screenshot()
    {
        RedrawWindow(form.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        RECT client;
        GetClientRect(form.hwnd(), &client);
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = client.right;
        format.bmiHeader.biHeight = -client.bottom;
        format.bmiHeader.biPlanes = 1;
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP shot = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC window = GetDC(form.hwnd());
        HDC memory = CreateCompatibleDC(window);
        HGDIOBJ previous = SelectObject(memory, shot);
        BitBlt(memory, 0, 0, client.right, client.bottom, window, 0, 0, SRCCOPY);
        GdiFlush();
        const auto* first = static_cast<const std::uint32_t*>(bits);
        std::vector<std::uint32_t> pixels(first, first + client.right * client.bottom);
        SelectObject(memory, previous);
        DeleteDC(memory);
        ReleaseDC(form.hwnd(), window);
        DeleteObject(shot);
        for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFF;
        width = client.right;
        return pixels;
    }

    // Checks the inside of a picture box against its picture scaled to `dpi`: only the art's own
    // colours (and the box's fill beyond the picture), every one of them present, and at whole
    // scales each art pixel an exact square. Returns how many colours it found.
    std::size_t expectSharpPicture(const std::vector<std::uint32_t>& pixels, Sprite sprite, const PixelArt& art, int dpi,
                                   std::uint32_t fill, int border)
    {
        SCOPED_TRACE(std::string(spriteName(sprite)) + " at " + std::to_string(dpi) + " dpi");
        const RECT box = placeOf(form.spriteWindow(sprite));
        const auto rgb = [](Rgb c) { return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b; };
        std::set<std::uint32_t> artColours;
        for (const PaletteEntry& entry : art.palette) artColours.insert(rgb(entry.colour));
        std::set<std::uint32_t> seen;
        int wrong = 0;
        const int pictureWidth = MulDiv(art.width, dpi, 96), pictureHeight = MulDiv(art.height, dpi, 96);
        for (int y = 0; y < box.bottom - box.top - 2 * border; ++y) {
            for (int x = 0; x < box.right - box.left - 2 * border; ++x) {
                const std::uint32_t got = pixels[static_cast<std::size_t>((box.top + border + y) * width + box.left + border + x)];
                seen.insert(got);
                const bool onPicture = x < pictureWidth && y < pictureHeight;
                bool right = onPicture ? artColours.count(got) == 1 : got == fill;
                if (onPicture && dpi % 96 == 0) {
                    right = got == rgb(art.colourAt(x * 96 / dpi, y * 96 / dpi));
                }
                if (!right && ++wrong <= 5) {
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got;
                }
            }
        }
        for (std::uint32_t colour : artColours) {
            EXPECT_EQ(seen.count(colour), 1U) << "the art's colour " << std::hex << colour << " is missing";
        }
        return seen.size();
    }

    Form1 form{GetModuleHandleW(nullptr), nullptr};
    int width = 0;
};

TEST_F(Scaling, WindowOpensAtTheScreensScale)
{
    const Screen* screen = screenAt(screenDpi());
    ASSERT_NE(screen, nullptr) << "no sizes known for a screen at " << screenDpi() << " dpi";
    expectLaidOutFor(*screen);
}

TEST_F(Scaling, AnotherMonitorLaysTheWindowOutAfresh)
{
    form.moveSprite(card(5), 2250, 4500);
    for (const Screen& screen : kScreens) {
        const POINT suggested{40 + screen.dpi / 8, 30};
        moveToMonitor(screen.dpi, suggested);
        expectLaidOutFor(screen);
        RECT frame;
        GetWindowRect(form.hwnd(), &frame);
        EXPECT_EQ(frame.left, suggested.x) << "the place Windows suggested";
        EXPECT_EQ(frame.top, suggested.y);
        const RECT lowCard = placeOf(form.spriteWindow(card(5)));
        EXPECT_EQ(lowCard.left, screen.client.cx / 2) << "2250 units: half way across, at " << screen.dpi;
        EXPECT_EQ(lowCard.top, screen.client.cy) << "4500 units: the bottom edge, at " << screen.dpi;
    }
}

TEST_F(Scaling, PicturesAreWholeArtPixelsWithNoBlendedColour)
{
    form.show(SW_SHOWNOACTIVATE);
    // The head where a new game puts it, card 1 alone in the open field.
    for (int number = 2; number <= kCardCount; ++number) form.moveSprite(card(number), -50000, -50000);
    form.moveSprite(card(1), 3000, 500);
    std::vector<int> scales{screenDpi()};
    for (const Screen& screen : kScreens) {
        if (screen.dpi != screenDpi()) scales.push_back(screen.dpi);
    }
    for (int dpi : scales) {
        if (dpi != screenDpi()) moveToMonitor(dpi, {20, 20});
        const std::vector<std::uint32_t> shot = screenshot();
        const std::size_t head = expectSharpPicture(shot, Sprite::veka, headPicture(), dpi, 0x008000, 1);
        const std::size_t card1 = expectSharpPicture(shot, card(1), cardPicture(1), dpi, 0xFFFFFF, 0);
        std::printf("at %d dpi: client %dx%d, head %zu colours, card 1 %zu colours\n", dpi, width,
                    static_cast<int>(shot.size()) / width, head, card1);
    }
}

TEST_F(Scaling, StartAnswersAClickAndEnterWhereItIsDrawn)
{
    form.show(SW_SHOWNORMAL);
    SetForegroundWindow(form.hwnd());
    const RECT start = placeOf(form.command1());
    POINT middle{(start.left + start.right) / 2, (start.top + start.bottom) / 2};
    ClientToScreen(form.hwnd(), &middle);
    // The display server shows the window a little after Windows says it is shown: click only once
    // START is what lies under that point, and the window takes the keyboard.
    const auto startUnderPointer = [&] {
        return WindowFromPoint(middle) == form.command1() && GetForegroundWindow() == form.hwnd();
    };
    ASSERT_TRUE(runUntil(startUnderPointer)) << "START never came up under the pointer";
    // The pointer, too, reaches its place through the display server; on a busy machine a click
    // can still land where it was. Click again, a second apart, until the game starts.
    const auto clickStart = [&] {
        SetCursorPos(middle.x, middle.y);
        POINT at{};
        if (!GetCursorPos(&at) || at.x != middle.x || at.y != middle.y) {
            return;
        }
        INPUT click[2] = {};
        click[0].type = click[1].type = INPUT_MOUSE;
        click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
        click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
        SendInput(2, click, sizeof(INPUT));
    };
    int looks = 0;
    const auto started = [&] {
        if (!IsWindowVisible(form.command1())) {
            return true;
        }
        if (looks++ % 20 == 0) {
            clickStart();
        }
        return false;
    };
    EXPECT_TRUE(runUntil(started)) << "a click on START started no game";

    // As after a game over: stopped, START shown, and the keyboard's Enter.
    form.core().setTickPeriod(0);
    form.core().setStartButtonVisible(true);
    SetFocus(form.command1());
    ASSERT_TRUE(runUntil([&] { return IsWindowVisible(form.command1()) && GetFocus() == form.command1(); }));
    looks = 0;
    const auto enterStarted = [&] {
        if (!IsWindowVisible(form.command1())) {
            return true;
        }
        if (looks++ % 20 == 0) {
            INPUT enter[2] = {};
            enter[0].type = enter[1].type = INPUT_KEYBOARD;
            enter[0].ki.wVk = enter[1].ki.wVk = VK_RETURN;
            enter[1].ki.dwFlags = KEYEVENTF_KEYUP;
            SendInput(2, enter, sizeof(INPUT));
        }
        return false;
    };
    EXPECT_TRUE(runUntil(enterStarted)) << "Enter started no game";
    form.core().setTickPeriod(0);
}

}  // namespace
