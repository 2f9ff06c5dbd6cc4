#include "window/web/key_codes.h"

#include <array>
#include <utility>

namespace {

// Firefox's codes for these keys, and the Windows codes every other browser reports.
constexpr std::array<std::pair<unsigned long, KeyCode>, 4> kFirefoxKeys{{
    {59, 186},   // ;
    {61, 187},   // =
    {173, 189},  // -
    {224, 91},   // the Windows (or Command) key
}};

}  // namespace

KeyCode toKeyCode(unsigned long browserKeyCode)
{
    for (const auto& [firefox, windows] : kFirefoxKeys) {
        if (browserKeyCode == firefox) {
            return windows;
        }
    }
    return browserKeyCode <= 255 ? static_cast<KeyCode>(browserKeyCode) : 0;
}

Shift toShift(bool shift, bool ctrl, bool alt) { return (shift ? 1 : 0) | (ctrl ? 2 : 0) | (alt ? 4 : 0); }
