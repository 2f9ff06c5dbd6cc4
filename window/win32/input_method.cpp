#include "window/win32/input_method.h"

#include "window/win32/system_library.h"

namespace {

using InputContext = void*;  // HIMC
using AssociateContextEx = BOOL(WINAPI*)(HWND, InputContext, DWORD);
constexpr DWORD kAssociateChildren = 0x0001;  // IACE_CHILDREN

}  // namespace

void turnInputMethodOff(HWND window)
{
    // imm32 comes from System32 like every DLL the game does not import (see system_library.h).
    static const HMODULE imm32 = loadSystemLibrary(L"imm32.dll");
    if (imm32 == nullptr) {
        return;  // no input method on this system
    }
    const auto associate = reinterpret_cast<AssociateContextEx>(
        reinterpret_cast<void (*)()>(GetProcAddress(imm32, "ImmAssociateContextEx")));
    if (associate == nullptr) {
        return;
    }
    // No context: the window itself, then its children (the START button has the focus).
    associate(window, nullptr, 0);
    associate(window, nullptr, kAssociateChildren);
}
