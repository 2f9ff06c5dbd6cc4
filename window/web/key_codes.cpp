#include "window/web/key_codes.h"

#include <array>
#include <utility>

namespace {

// Firefox's codes for these keys, and the Windows codes every other browser reports.
constexpr std::array<std::pair<unsigned long, KeyCode>, 4> kFirefoxKeys{{
    {59, kKeySemicolon},
    {61, kKeyEquals},
    {173, kKeyMinus},
    {224, kKeyWindows},  // or Command
}};

}  // namespace

KeyCode toKeyCode(unsigned long browserKeyCode, std::string_view code)
{
    // Firefox and WebKit give a letter of a layout without Latin letters (Russian я, Greek ζ) no
    // keyCode; its place then names it, as Windows and Chromium do: я in Z's place is Z.
    if (browserKeyCode == 0 && code.size() == 4 && code.substr(0, 3) == "Key" && code[3] >= 'A' && code[3] <= 'Z') {
        return code[3];  // ASCII capitals, as on Windows
    }
    for (const auto& [firefox, windows] : kFirefoxKeys) {
        if (browserKeyCode == firefox) {
            return windows;
        }
    }
    return browserKeyCode <= 255 ? static_cast<KeyCode>(browserKeyCode) : 0;
}

Shift toShift(bool shift, bool ctrl, bool alt)
{
    return (shift ? kShiftMask : 0) | (ctrl ? kCtrlMask : 0) | (alt ? kAltMask : 0);
}
