#include "window/win32/form1.h"

#include "rules/caterpillar.h"
#include "rules/game_loop.h"
#include "rules/new_game.h"
#include "window/layout.h"
#include "window/win32/resource_ids.h"
#include "window/win32/window_failure.h"

namespace {

constexpr wchar_t kFormClass[] = L"Tolmaro.Form1";
// Fixed single border, close box only: no resizing, no minimize or maximize button.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;

// The modifier state as the game's Shift argument: 1 Shift, 2 Ctrl, 4 Alt.
int shiftState()
{
    int shift = 0;
    if (GetKeyState(VK_SHIFT) < 0) shift |= 1;
    if (GetKeyState(VK_CONTROL) < 0) shift |= 2;
    if (GetKeyState(VK_MENU) < 0) shift |= 4;
    return shift;
}

}  // namespace

Form1::Form1(HINSTANCE instance, WindowProbe* probe) : instance_(instance), probe_(probe)
{
    fieldBrush_ = CreateSolidBrush(toColorRef(layout::kFieldColour));
    registerSpriteClass(instance);

    WNDCLASSEXW form{};
    form.cbSize = sizeof form;
    form.lpfnWndProc = formProc;
    form.hInstance = instance;
    form.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(TOLMARO_ICON_ID), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE));
    form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(TOLMARO_ICON_ID), IMAGE_ICON,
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
    timer1_ = TickTimer(form_);
    dpi_ = windowDpi(form_);

    createPictures();
    createControls();
    layOut(dpi_);
    Form_Load(state_, rulesView(), random_);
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
    // The caterpillar starts where the window was designed to show it: tail above head.
    moveSprite(Sprite::veka, 1000, 1400);
    moveSprite(Sprite::veks, 1000, 1000);
    setSpriteVisible(Sprite::veka, true);
    setSpriteVisible(Sprite::veks, true);
    // Stacking, top to bottom: START (always clickable), the score, the bird, head, tail, cards.
    HWND above = HWND_TOP;
    const std::array<HWND, 3 + kSpriteCount - 1> stack{command1_, label1_, spriteWindow(Sprite::tori),
                                                       spriteWindow(Sprite::veka), spriteWindow(Sprite::veks),
                                                       spriteWindow(card(1)), spriteWindow(card(2)),
                                                       spriteWindow(card(3)), spriteWindow(card(4)),
                                                       spriteWindow(card(5))};
    for (HWND control : stack) {
        SetWindowPos(control, above, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        above = control;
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
    const bool isKeyDown = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    return isKeyDown && (message.hwnd == form_ || IsChild(form_, message.hwnd)) && keyDown(message.wParam);
}

bool Form1::keyDown(WPARAM virtualKey)
{
    if (closed_ || handlerOpen_) {
        return false;
    }
    const int keyCode = static_cast<int>(virtualKey);
    if (probe_ != nullptr) {
        probe_->keyDown(state_, keyCode);
    }
    Form_KeyDown(state_, keyCode, shiftState());
    if (keyCode != VK_RETURN) {
        return false;
    }
    // Enter is the default button's key, and only while START can be seen.
    if (IsWindowVisible(command1_)) {
        clickCommand1();
    }
    return true;
}

void Form1::clickCommand1()
{
    if (closed_ || handlerOpen_) {
        return;
    }
    Command1_Click(rulesView());
}

void Form1::tick()
{
    if (closed_) {
        return;
    }
    if (handlerOpen_) {
        // The end-of-game message runs its own message loop, which still hands us Timer1's
        // alarms: running the tick now would open another message, and another...
        if (probe_ != nullptr) {
            probe_->tickHeld();
        }
        return;
    }
    if (!timer1_.due()) {
        return;
    }
    handlerOpen_ = true;
    Timer1_Timer(state_, rulesView(), random_);
    handlerOpen_ = false;
    timer1_.ticked();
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
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(wParam) == kCommand1Id && HIWORD(wParam) == BN_CLICKED) {
            clickCommand1();
            return 0;
        }
        break;
    case WM_TIMER:
        if (wParam == TickTimer::kTimerId) {
            tick();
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
    case WM_DPICHANGED: {
        // Dragged onto a monitor of another scale: take the place Windows suggests, then the size.
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(form_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        layOut(HIWORD(wParam));
        return 0;
    }
    case WM_DESTROY:
        // The close box ends the program at once, whatever the game is doing.
        closed_ = true;
        timer1_.setPeriod(0);
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(form_, message, wParam, lParam);
}
