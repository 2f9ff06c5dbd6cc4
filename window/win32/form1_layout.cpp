// Form1 at the screen's scale: the 96-dpi design with every length scaled (screen_scale.h), the
// field's units mapped onto the scaled client area with the same floor rounding, fonts in points.
#include "window/layout.h"
#include "window/win32/form1.h"
#include "window/win32/window_failure.h"

namespace {

constexpr int kPointsPerInch = 72;
// START's caption: the face of the system's message text, at the label's size.
constexpr int kStartPointSize = 9;

int fontHeight(int points, int dpi) { return -MulDiv(points, dpi, kPointsPerInch); }

HFONT startFont(int dpi)
{
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    LOGFONTW font{};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0) != 0) {
        font = metrics.lfMessageFont;
    } else {
        GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    }
    font.lfHeight = fontHeight(kStartPointSize, dpi);
    font.lfWidth = 0;
    return CreateFontIndirectW(&font);
}

HFONT labelFont(int dpi)
{
    return CreateFontW(fontHeight(layout::kLabelPointSize, dpi), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, VARIABLE_PITCH | FF_MODERN,
                       toWide(layout::kLabelFonts.front()).c_str());
}

// Gives the control its new font and lets the old one go.
void replaceFont(HWND control, HFONT& held, HFONT fresh, const char* what)
{
    check(fresh != nullptr, what);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(fresh), TRUE);
    if (held != nullptr) {
        DeleteObject(held);
    }
    held = fresh;
}

}  // namespace

void Form1::layOut(int dpi)
{
    dpi_ = dpi;
    fitClientArea();

    const layout::PixelRect start = layout::kStartButton;
    check(SetWindowPos(command1_, nullptr, scaled(start.x, dpi), scaled(start.y, dpi), scaled(start.width, dpi),
                       scaled(start.height, dpi), SWP_NOZORDER | SWP_NOACTIVATE) != 0,
          "placing Command1");
    replaceFont(command1_, startFont_, startFont(dpi), "creating Command1's font");
    replaceFont(label1_, labelFont_, labelFont(dpi), "creating Label1's font");
    sizeLabel1();

    for (int index = 0; index < kSpriteCount; ++index) {
        const auto sprite = static_cast<Sprite>(index);
        const layout::SpriteBox box = layout::spriteBox(sprite);
        looks_[static_cast<std::size_t>(index)].dpi = dpi;
        check(SetWindowPos(spriteWindow(sprite), nullptr, 0, 0, scaled(box.width, dpi), scaled(box.height, dpi),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != 0,
              "sizing a picture box");
        placeSprite(sprite);
        InvalidateRect(spriteWindow(sprite), nullptr, FALSE);
    }
}

// The client area is exactly the scaled field, whatever frame this monitor's scale gives the
// window: measured, not predicted.
void Form1::fitClientArea()
{
    RECT frame;
    RECT client;
    GetWindowRect(form_, &frame);
    GetClientRect(form_, &client);
    const int width = (frame.right - frame.left) - client.right + scaled(layout::kClientWidth, dpi_);
    const int height = (frame.bottom - frame.top) - client.bottom + scaled(layout::kClientHeight, dpi_);
    check(SetWindowPos(form_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != 0,
          "sizing Form1");
}

void Form1::placeSprite(Sprite sprite)
{
    const auto index = static_cast<std::size_t>(spriteIndex(sprite));
    const UnitPlace place = places_[index];
    const POINT pixels{layout::unitsToPixels(place.x, scaled(layout::kClientWidth, dpi_)),
                       layout::unitsToPixels(place.y, scaled(layout::kClientHeight, dpi_))};
    POINT& standing = pixelPlaces_[index];
    if (pixels.x == standing.x && pixels.y == standing.y) {
        // The rules place every sprite every tick, the slow bird mostly on the pixel where it
        // stands: even a move to the same place is a round trip to the window system.
        return;
    }
    check(SetWindowPos(spriteWindow(sprite), nullptr, pixels.x, pixels.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE) != 0,
          "moving a picture box");
    standing = pixels;
}

// Label1 sizes itself to its text, in its font.
void Form1::sizeLabel1()
{
    HDC dc = GetDC(label1_);
    HGDIOBJ previous = SelectObject(dc, labelFont_);
    SIZE extent{};
    TEXTMETRICW metrics{};
    GetTextExtentPoint32W(dc, labelText_.c_str(), static_cast<int>(labelText_.size()), &extent);
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(label1_, dc);
    check(SetWindowPos(label1_, nullptr, 0, 0, extent.cx, metrics.tmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE) != 0,
          "sizing Label1");
}
