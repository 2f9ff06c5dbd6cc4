#include "window/qt/key_codes.h"

#include <array>
#include <utility>

namespace {

// The keys that are not a letter, a digit or a function key.
constexpr std::array<std::pair<int, KeyCode>, 32> kNamedKeys{{
    {Qt::Key_Backspace, kKeyBackspace},        {Qt::Key_Tab, kKeyTab},
    {Qt::Key_Backtab, kKeyTab},                {Qt::Key_Return, kKeyEnter},
    {Qt::Key_Enter, kKeyEnter},                {Qt::Key_Shift, kKeyShift},
    {Qt::Key_Control, kKeyControl},            {Qt::Key_Alt, kKeyAlt},
    {Qt::Key_Pause, kKeyPause},                {Qt::Key_CapsLock, kKeyCapsLock},
    {Qt::Key_Escape, kKeyEscape},              {Qt::Key_Space, kKeySpace},
    {Qt::Key_PageUp, kKeyPageUp},              {Qt::Key_PageDown, kKeyPageDown},
    {Qt::Key_End, kKeyEnd},                    {Qt::Key_Home, kKeyHome},
    {Qt::Key_Left, kKeyLeft},                  {Qt::Key_Up, kKeyUp},
    {Qt::Key_Right, kKeyRight},                {Qt::Key_Down, kKeyDown},
    {Qt::Key_Insert, kKeyInsert},              {Qt::Key_Delete, kKeyDelete},
    {Qt::Key_Meta, kKeyWindows},               {Qt::Key_Menu, kKeyMenu},
    {Qt::Key_Semicolon, kKeySemicolon},        {Qt::Key_Equal, kKeyEquals},
    {Qt::Key_Comma, kKeyComma},                {Qt::Key_Minus, kKeyMinus},
    {Qt::Key_Period, kKeyPeriod},              {Qt::Key_Slash, kKeySlash},
    {Qt::Key_BracketLeft, kKeyBracketLeft},    {Qt::Key_BracketRight, kKeyBracketRight},
}};

}  // namespace

KeyCode toKeyCode(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
        return keypad ? kKeyKeypad0 + (key - Qt::Key_0) : key;  // Qt's digits are the ASCII codes, as on Windows
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return key;  // ASCII capitals, as on Windows
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return kKeyF1 + (key - Qt::Key_F1);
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
    return (modifiers.testFlag(Qt::ShiftModifier) ? kShiftMask : 0) |
           (modifiers.testFlag(Qt::ControlModifier) ? kCtrlMask : 0) | (modifiers.testFlag(Qt::AltModifier) ? kAltMask : 0);
}
