#include "window/qt/key_codes.h"

#include <QChar>

#include <array>
#include <string_view>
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

// The letter keys by their place, as XKB numbers them on X11 and Wayland (the evdev code plus 8):
// the letter each place bears on a US keyboard, which is how Windows names them on a layout with
// no Latin letters.
struct LetterRow {
    unsigned int firstKeycode;
    std::string_view letters;
};
constexpr std::array<LetterRow, 3> kLetterPlaces{{
    {24, "QWERTYUIOP"},
    {38, "ASDFGHJKL"},
    {52, "ZXCVBNM"},  // 52: the key left of X, Z's place (evdev 44)
}};

// A letter of a script without Latin letters (Cyrillic, Greek, Hebrew, ...), for which Windows
// takes the key's place instead of its meaning. Qt gives such a key as its upper-case letter.
bool isNonLatinLetter(int key)
{
    if (key <= 0x7f || key > 0xffff) {
        return false;  // ASCII, or one of Qt's own key codes
    }
    const QChar letter(static_cast<char16_t>(key));
    return letter.isLetter() && letter.script() != QChar::Script_Latin;
}

KeyCode letterByPlace(quint32 keycode)
{
    for (const LetterRow& row : kLetterPlaces) {
        if (keycode >= row.firstKeycode && keycode < row.firstKeycode + row.letters.size()) {
            return row.letters[keycode - row.firstKeycode];  // ASCII capitals, as on Windows
        }
    }
    return 0;
}

}  // namespace

KeyCode toKeyCode(const QKeyEvent& event)
{
    const int key = event.key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        const bool keypad = event.modifiers().testFlag(Qt::KeypadModifier);
        return keypad ? kKeyKeypad0 + (key - Qt::Key_0) : key;  // Qt's digits are the ASCII codes, as on Windows
    }
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return key;  // ASCII capitals, as on Windows: the key labelled Z on QWERTZ and AZERTY
    }
    if (isNonLatinLetter(key)) {
        return letterByPlace(event.nativeScanCode());  // Я, Ζ or ז in Z's place is Z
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
