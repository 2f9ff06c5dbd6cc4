#include "window/win32/form1.h"

#include "window/win32/field_pointer.h"
#include "window/win32/input_method.h"
#include "window/win32/resource_ids.h"
#include "window/win32/window_failure.h"

namespace {

constexpr wchar_t kFormClass[] = L"Tolmaro.Form1";
// Fixed single border, close box only: no resizing, no minimize or maximize button.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// The modifier state as the game's Shift bits. One look at the whole keyboard, as each
// GetKeyState may be a round trip of its own to the window system.
Shift shiftState()
{
    BYTE keys[256];
    if (GetKeyboardState(keys) == 0) {
        return 0;
    }
    const auto down = [&keys](int key) { return (keys[key] & 0x80) != 0; };
    Shift shift = 0;
    if (down(VK_SHIFT)) shift |= kShiftMask;
    if (down(VK_CONTROL)) shift |= kCtrlMask;
    if (down(VK_MENU)) shift |= kAltMask;
    return shift;
}

}  // namespace

Form1::Form1(HINSTANCE instance, WindowProbe* probe, FormCoreOptions options)
    : instance_(instance),
      probe_(probe),
      core_(*this, probedBy(std::move(options), probe))
{
    fieldBrush_ = CreateSolidBrush(toColorRef(layout::kFieldColour));
    registerSpriteClass(instance);

    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = formProc;
    form.hInstance = instance;
    form.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(TOLMARO_WINDOW_ICON_ID), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(TOLMARO_WINDOW_ICON_ID), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    form.hbrBackground = fieldBrush_;
    form.lpszClassName = kFormClass;
    check(RegisterClassExW(&form) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS, "registering Form1");

    RECT outer{0, 0, layout::kClientWidth, layout::kClientHeight};
    check(AdjustWindowRect(&outer, kFormStyle, FALSE) != 0, "sizing Form1");
    const std::wstring caption = toWide(layout::kCaption);
    CreateWindowExW(0, kFormClass, caption.c_str(), kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr, instance, this);
    check(form_ != nullptr, "creating Form1");
    // The class was registered by the first Form1 with its brush, gone with it: paint with ours.
    SetClassLongPtrW(form_, GCLP_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(fieldBrush_));
    timer1_.ringAt(form_);
    dpi_ = windowDpi(form_);

    createPictures();
    createControls();
    turnInputMethodOff(form_);
    layOut(dpi_);
    core_.load();
}

Form1::~Form1()
{
    for (const SpriteLook& look : looks_) {
        if (look.picture != nullptr) {
            DeleteObject(look.picture);
        }
    }
    if (form_ != nullptr && !closed_) {
        DestroyWindow(form_);
    }
    DeleteObject(labelFont_);
    DeleteObject(startFont_);
    DeleteObject(fieldBrush_);
}

void Form1::createPictures()
{
    for (int index = 0; index < kSpriteCount; ++index) {
        const auto sprite = static_cast<Sprite>(index);
        const layout::SpriteBox box = layout::spriteBox(sprite);
        const PixelArt* picture = layout::spritePicture(sprite);
        looks_[static_cast<std::size_t>(index)] = {picture ? bitmapFromPixelArt(*picture) : nullptr,
                                                   toColorRef(box.fill), box.border};
    }
}

// Sizes, places and fonts come from layOut, at the screen's scale.
void Form1::createControls()
{
    command1_ = CreateWindowExW(0, L"BUTTON", toWide(layout::kStartCaption).c_str(),
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | BS_DEFPUSHBUTTON, 0, 0, 0, 0,
                                form_, reinterpret_cast<HMENU>(kCommand1Id), instance_, nullptr);
    check(command1_ != nullptr, "creating Command1");
    label1_ = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SS_LEFT | SS_NOPREFIX,
                              0, 0, 0, 0, form_, nullptr, instance_, nullptr);
    check(label1_ != nullptr, "creating Label1");

    for (std::size_t index = 0; index < sprites_.size(); ++index) {
        sprites_[index] = createSprite(form_, looks_[index], 0, 0);
    }
    // Stacked from the top down: each control goes just under the one before it.
    HWND above = HWND_TOP;
    for (auto stacked = layout::kStackingOrder.rbegin(); stacked != layout::kStackingOrder.rend(); ++stacked) {
        SetWindowPos(control(*stacked), above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = control(*stacked);
    }
}

HWND Form1::control(const layout::FieldControl& control) const
{
    switch (control.kind) {
    case layout::FieldControl::Kind::label1: return label1_;
    case layout::FieldControl::Kind::command1: return command1_;
    default: return spriteWindow(control.sprite);
    }
}

void Form1::show(int showCommand)
{
    ShowWindow(form_, showCommand);
    UpdateWindow(form_);
    SetFocus(command1_);
    if (probe_ != nullptr) {
        probe_->shown(form_);
    }
}

bool Form1::preview(const MSG& message)
{
    // Windows makes Timer1's WM_TIMER only when nothing else waits in the queue, so a flood of
    // keys would hold the tick back for as long as it lasts: a tick whose time has come goes first.
    if (message.message != WM_TIMER || message.hwnd != form_) {
        serveDueTick();
    }
    const bool isKeyDown = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    return isKeyDown && (message.hwnd == form_ || IsChild(form_, message.hwnd)) && keyDown(message.wParam);
}

void Form1::serveDueTick()
{
    if (!closed_ && timer1_.due(Timer1::Clock::now())) {
        core_.alarmRang();
        // Painting waits for an empty queue just as WM_TIMER does: show the tick now.
        if (!closed_) {
            RedrawWindow(form_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }
}

bool Form1::keyDown(WPARAM virtualKey)
{
    if (closed_) {
        return false;
    }
    return core_.keyDown(static_cast<KeyCode>(virtualKey), shiftState()) == KeyAfter::usedUp;
}

LRESULT CALLBACK Form1::formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<Form1*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->form_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<Form1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self != nullptr ? self->handle(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT Form1::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!closed_ && fieldPointerMessage(form_, core_, message, wParam, lParam)) {
        return 0;  // the field held steers
    }
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kCommand1Id && HIWORD(wParam) == BN_CLICKED) {
            if (!closed_) {
                core_.startClicked();
            }
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == Timer1::kTimerId) {
            if (!closed_) {
                core_.alarmRang();
            }
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == label1_) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetBkColor(dc, toColorRef(layout::kFieldColour));
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            return reinterpret_cast<LRESULT>(fieldBrush_);
        }
        break;
    case WM_SYSCOMMAND:
        // A lone Alt or F10 would put the window in the menu's keyboard mode, which takes every
        // key, Z too, until Esc. Alt with a key (Alt+Space: the window menu) goes on as usual.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == 0) {
            return 0;
        }
        break;
    case WM_UNINITMENUPOPUP:
        // The window menu (the game's only menu) closed: its keyboard mode ends with it, rather
        // than holding every key until a second Esc.
        PostMessageW(form_, WM_CANCELMODE, 0, 0);
        break;
    case WM_DPICHANGED: {
        // Dragged onto a monitor of another scale: take the place Windows suggests, then the size.
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(form_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        layOut(HIWORD(wParam));
        return 0;
    }
    case WM_DESTROY:
        // The close box, End task or taskkill ends the program at once, whatever the game is
        // doing: a tick interrupted by it (the GAME OVER message open) finishes unseen and sets
        // no alarm again.
        closed_ = true;
        timer1_.ringAt(nullptr);
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(form_, message, wParam, lParam);
}
