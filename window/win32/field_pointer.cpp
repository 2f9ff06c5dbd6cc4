#include "window/win32/field_pointer.h"

#include <windowsx.h>

namespace {

// The mouse (and a pen or finger Windows hands on as the mouse) is one pointer; each WM_POINTER
// contact is one more, by its id.
constexpr FieldHold::Pointer kMouse = 0;
FieldHold::Pointer contact(WPARAM wParam) { return FieldHold::Pointer{GET_POINTERID_WPARAM(wParam)} + 1; }

bool inClientArea(HWND form, POINT place)
{
    RECT client;
    GetClientRect(form, &client);
    return PtInRect(&client, place) != 0;
}

// WM_POINTER messages place the pointer on the screen.
POINT clientPlace(HWND form, LPARAM lParam)
{
    POINT place{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ScreenToClient(form, &place);
    return place;
}

}  // namespace

bool fieldPointerMessage(HWND form, FormCore& core, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        SetCapture(form);
        core.fieldPressed(kMouse);
        return true;
    case WM_MOUSEMOVE:
        if (GetCapture() != form) {
            return false;
        }
        if (!inClientArea(form, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)})) {
            ReleaseCapture();  // WM_CAPTURECHANGED lets go
        }
        return true;
    case WM_LBUTTONUP:
        if (GetCapture() == form) {
            ReleaseCapture();
        }
        core.fieldReleased(kMouse);
        return true;
    case WM_CAPTURECHANGED:
        core.fieldReleased(kMouse);
        return true;
    case WM_POINTERDOWN:
        core.fieldPressed(contact(wParam));
        return true;
    case WM_POINTERUPDATE:
        // A contact sliding off the field ends there; a pen hovering is left to Windows.
        if (!IS_POINTER_INCONTACT_WPARAM(wParam)) {
            return false;
        }
        if (!inClientArea(form, clientPlace(form, lParam))) {
            core.fieldReleased(contact(wParam));
        }
        return true;
    case WM_POINTERUP:
    case WM_POINTERCAPTURECHANGED:
        core.fieldReleased(contact(wParam));
        return true;
    case WM_POINTERLEAVE:
        core.fieldReleased(contact(wParam));
        return false;
    default:
        return false;
    }
}
