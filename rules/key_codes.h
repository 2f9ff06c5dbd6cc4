#pragma once

// Keys arrive as Windows virtual key codes; every window translates its own codes to these.
using KeyCode = int;
// The modifier keys held with a key, as bits; the game never looks at them.
using Shift = int;

inline constexpr Shift kShiftMask = 1;
inline constexpr Shift kCtrlMask = 2;
inline constexpr Shift kAltMask = 4;

// The codes the windows' key tables name. Digits and letters are their ASCII capitals ('0', 'A').
inline constexpr KeyCode kKeyBackspace = 8;
inline constexpr KeyCode kKeyTab = 9;
inline constexpr KeyCode kKeyEnter = 13;  // main and keypad Enter alike: START's key
inline constexpr KeyCode kKeyShift = 16;
inline constexpr KeyCode kKeyControl = 17;
inline constexpr KeyCode kKeyAlt = 18;
inline constexpr KeyCode kKeyPause = 19;
inline constexpr KeyCode kKeyCapsLock = 20;
inline constexpr KeyCode kKeyEscape = 27;
inline constexpr KeyCode kKeySpace = 32;
inline constexpr KeyCode kKeyPageUp = 33;
inline constexpr KeyCode kKeyPageDown = 34;
inline constexpr KeyCode kKeyEnd = 35;
inline constexpr KeyCode kKeyHome = 36;
inline constexpr KeyCode kKeyLeft = 37;
inline constexpr KeyCode kKeyUp = 38;
inline constexpr KeyCode kKeyRight = 39;
inline constexpr KeyCode kKeyDown = 40;
inline constexpr KeyCode kKeyInsert = 45;
inline constexpr KeyCode kKeyDelete = 46;
inline constexpr KeyCode kKeyZ = 90;  // the one key the game answers: steer
inline constexpr KeyCode kKeyWindows = 91;
inline constexpr KeyCode kKeyMenu = 93;
inline constexpr KeyCode kKeyKeypad0 = 96;  // keypad digits run 96 to 105
inline constexpr KeyCode kKeyF1 = 112;      // F1 to F24 run 112 to 135
inline constexpr KeyCode kKeySemicolon = 186;
inline constexpr KeyCode kKeyEquals = 187;
inline constexpr KeyCode kKeyComma = 188;
inline constexpr KeyCode kKeyMinus = 189;
inline constexpr KeyCode kKeyPeriod = 190;
inline constexpr KeyCode kKeySlash = 191;
inline constexpr KeyCode kKeyBracketLeft = 219;
inline constexpr KeyCode kKeyBracketRight = 221;
