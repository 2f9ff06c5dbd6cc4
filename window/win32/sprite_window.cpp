/*
 * A picture-box window class. Each window paints the SpriteLook whose address createSprite passed
 * at creation; spriteProc stores that address in GWLP_USERDATA and reads it on every WM_PAINT, so
 * the look must stay alive at the same address for as long as the window exists.
 * registerSpriteClass must run before createSprite. bitmapFromPixelArt turns pixel art into the
 * 32-bit bitmap a look can show.
 */
#include "window/win32/sprite_window.h"

#include <cstdint>
#include <cstring>

#include "window/win32/window_failure.h"

namespace {

constexpr wchar_t kSpriteClass[] = L"TolmaroPictureBox";

void paintSprite(HWND hwnd, const SpriteLook& look)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(hwnd, &paint);
    RECT inside;
    GetClientRect(hwnd, &inside);
    HBRUSH fill = CreateSolidBrush(look.background);
    FillRect(dc, &inside, fill);
    DeleteObject(fill);
    if (look.picture != nullptr) {
        BITMAP info;
        GetObjectW(look.picture, sizeof info, &info);
        HDC pictureDc = CreateCompatibleDC(dc);
        HGDIOBJ previous = SelectObject(pictureDc, look.picture);
        SetStretchBltMode(dc, COLORONCOLOR);  // whole art pixels: each screen pixel copies one
        // Only the destination is scaled by the look's dpi, e.g. a 32-pixel bitmap at 144 dpi
        // fills 48 pixels.
        StretchBlt(dc, 0, 0, scaled(info.bmWidth, look.dpi), scaled(info.bmHeight, look.dpi), pictureDc, 0, 0,
                   info.bmWidth, info.bmHeight, SRCCOPY);
        SelectObject(pictureDc, previous);
        DeleteDC(pictureDc);
    }
    EndPaint(hwnd, &paint);
}

LRESULT CALLBACK spriteProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE: {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        // WM_NCCREATE comes before any paint, so the look is in place by the first WM_PAINT.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        break;
    }
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT fills every pixel: erasing first would only flicker
    case WM_PAINT:
        paintSprite(hwnd, *reinterpret_cast<const SpriteLook*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)));
        return 0;
    case WM_NCHITTEST:
        return HTTRANSPARENT;  // clicks fall through to the field (and to START beneath)
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

void registerSpriteClass(HINSTANCE instance)
{
    WNDCLASSEXW sprite{};
    sprite.cbSize = sizeof sprite;
    sprite.lpfnWndProc = spriteProc;
    sprite.hInstance = instance;
    sprite.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    sprite.lpszClassName = kSpriteClass;
    // Registering a second time still passes, so more than one window, or test, may call this.
    check(RegisterClassExW(&sprite) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS, "registering the picture box");
}

HWND createSprite(HWND parent, const SpriteLook& look, int width, int height)
{
    const DWORD style = WS_CHILD | WS_CLIPSIBLINGS | (look.border ? WS_BORDER : 0);
    HWND sprite = CreateWindowExW(0, kSpriteClass, L"", style, 0, 0, width, height, parent, nullptr,
                                  reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(parent, GWLP_HINSTANCE)),
                                  const_cast<SpriteLook*>(&look));
    check(sprite != nullptr, "creating a picture box");
    return sprite;
}

HBITMAP bitmapFromPixelArt(const PixelArt& art)
{
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = art.width;
    // A negative height makes the bitmap top-down, so the rows are written in the art's order with
    // no flipping.
    format.bmiHeader.biHeight = -art.height;  // top row first, like the art
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    check(bitmap != nullptr && bits != nullptr, "making a picture");
    auto* pixel = static_cast<std::uint8_t*>(bits);
    for (int y = 0; y < art.height; ++y) {
        for (int x = 0; x < art.width; ++x) {
            const Rgb colour = art.colourAt(x, y);
            const std::uint8_t bgrx[4] = {colour.b, colour.g, colour.r, 0};
            std::memcpy(pixel, bgrx, sizeof bgrx);
            pixel += sizeof bgrx;
        }
    }
    GdiFlush();
    return bitmap;
}
