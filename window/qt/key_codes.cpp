#include "window/qt/key_codes.h"

#include <array>
#include <utility>

namespace {

// Windows virtual key codes of the keys that are not a letter, a digit or a function key.
constexpr std::array<std::pair<int, KeyCode>, 32> kNamedKeys{{
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},         {Qt::Key_Backtab, 9},      {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},     {Qt::Key_Shift, 16},      {Qt::Key_Control, 17},     {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},     {Qt::Key_CapsLock, 20},   {Qt::Key_Escape, 27},      {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},    {Qt::Key_PageDown, 34},   {Qt::Key_End, 35},         {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},      {Qt::Key_Up, 38},         {Qt::Key_Right, 39},       {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},    {Qt::Key_Delete, 46},     {Qt::Key_Meta, 91},        {Qt::Key_Menu, 93},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187},    {Qt::Key_Comma, 188},      {Qt::Key_Minus, 189},
    {Qt::Key_Period, 190},   {Qt::Key_Slash, 191},     {Qt::Key_BracketLeft, 219}, {Qt::Key_BracketRight, 221},
}};

constexpr KeyCode kKeypad0 = 96;
constexpr KeyCode kF1 = 112;

}  // namespace

KeyCode toKeyCode(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
        return keypad ? kKeypad0 + (key - Qt::Key_0) : key;  // Qt's digits are the ASCII codes, as on Windows
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return key;  // ASCII capitals, as on Windows
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return kF1 + (key - Qt::Key_F1);
    }
    for (const auto& [qtKey, code] : kNamedKeys) {
        if (qtKey == key) {
            return code;
        }
    }
    return 0;
}

Shift toShift(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}
