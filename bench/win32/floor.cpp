// The floor the Windows game is measured against: the least a Win32 program can do to look like
// it. A window of the same size and style with the same controls (a label, a default START button,
// eight coloured boxes) that moves three 32 x 32 boxes a pixel per tick on the game's own Timer1,
// served first when it falls due in a full queue, as the game serves it, and nothing else.
#include <windows.h>

#include <array>

#include "paced_ticks.h"
#include "tick_recorder.h"
#include "window/layout.h"
#include "window/win32/sprite_window.h"
#include "window/win32/timer1.h"

namespace {

// Window class registered for the form and named when it is created.
constexpr wchar_t kFloorClass[] = L"Tolmaro.Floor";
// A caption and a system menu but no sizing border; WS_CLIPCHILDREN keeps the form's background
// from painting over its controls.
constexpr DWORD kFormStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr int kStartId = 1001;

// formProc finds the instance through GWLP_USERDATA and passes messages to handle(). ticks_ paces
// tick() on timer1_, and recorder_ times each tick.
class FloorWindow {
public:
    // Both callbacks post to form_, which is set only during CreateWindowExW below. Pressing START
    // posts the same BN_CLICKED command that a click sends.
    explicit FloorWindow(ProbeOptions options)
        : recorder_(options, [this] { PostMessageW(form_, WM_COMMAND, MAKEWPARAM(kStartId, BN_CLICKED), 0); },
                    [this] { PostMessageW(form_, WM_CLOSE, 0, 0); })
    {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSEXW form{};
        form.cbSize = sizeof form;
        form.lpfnWndProc = formProc;
        form.hInstance = instance;
        form.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        // field_ is a member initializer, so it is already built here, before the constructor body
        // runs.
        form.hbrBackground = field_;
        form.lpszClassName = kFloorClass;
        RegisterClassExW(&form);
        RECT outer{0, 0, layout::kClientWidth, layout::kClientHeight};
        // Enlarges the rectangle by the caption and border, so the client area is exactly
        // kClientWidth × kClientHeight.
        AdjustWindowRect(&outer, kFormStyle, FALSE);
        // Passes this as the creation parameter; WM_NCCREATE stores it and sets form_ before this
        // call returns, so the returned handle is not needed.
        CreateWindowExW(0, kFloorClass, L"Tolmaro", kFormStyle, CW_USEDEFAULT, CW_USEDEFAULT, outer.right - outer.left,
                        outer.bottom - outer.top, nullptr, nullptr, instance, this);
        // Must follow window creation, since form_ is null until then.
        timer1_.ringAt(form_);

        // For a child window, the HMENU argument carries its control id; only START needs a real
        // one.
        const auto child = [&](const wchar_t* kind, const wchar_t* text, DWORD style, int x, int y, int w, int h, int id) {
            return CreateWindowExW(0, kind, text, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, x, y, w, h, form_,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        };
        label_ = child(L"STATIC", L"SCORE 0", SS_LEFT, 0, 0, 60, 16, 0);
        for (int i = 0; i < 5; ++i) {
            const wchar_t digit[2] = {static_cast<wchar_t>(L'1' + i), 0};
            child(L"STATIC", digit, SS_LEFT, 20 + 50 * i, 60, layout::kCardWidth, layout::kCardHeight, 0);
        }
        for (std::size_t i = 0; i < moving_.size(); ++i) {
            // The three boxes start at x 0 on rows 120, 160 and 200; tick() moves them only along
            // x.
            moving_[i] = child(L"STATIC", L"", SS_LEFT, 0, 120 + 40 * static_cast<int>(i), layout::kBirdSize,
                               layout::kBirdSize, 0);
        }
        // As the default button, START is also pressed by Enter.
        start_ = child(L"BUTTON", L"START", WS_TABSTOP | BS_DEFPUSHBUTTON, layout::kStartButton.x, layout::kStartButton.y,
                       layout::kStartButton.width, layout::kStartButton.height, kStartId);
        SendMessageW(start_, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    }

    // As in the game: WM_TIMER only comes when the queue is otherwise empty, so a flood of keys
    // would starve the tick; one that has come due goes first, and is painted at once.
    void serveDueTick(const MSG& message)
    {
        // The form's own WM_TIMER is skipped because handle() rings it. Any other message found
        // while the tick is due rings the tick first. RDW_UPDATENOW then paints the moved boxes at
        // once instead of waiting for a low-priority WM_PAINT.
        if ((message.message != WM_TIMER || message.hwnd != form_) && timer1_.due(Timer1::Clock::now())) {
            ticks_.alarmRang();
            RedrawWindow(form_, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }

    void show()
    {
        ShowWindow(form_, SW_SHOWNORMAL);
        UpdateWindow(form_);
        SetFocus(start_);
        // UpdateWindow sends WM_PAINT directly, so by now the first frame has been drawn.
        recorder_.painted(form_);
    }

private:
    static LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Messages sent before WM_NCCREATE find no pointer in GWLP_USERDATA and go to
        // DefWindowProcW.
        if (message == WM_NCCREATE) {
            auto* self = static_cast<FloorWindow*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
            self->form_ = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
        auto* self = reinterpret_cast<FloorWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
        return self != nullptr ? self->handle(message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
    }

    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_COMMAND:
            // Hides START and starts the paced ticks, as the game does on its click.
            if (LOWORD(wParam) == kStartId && HIWORD(wParam) == BN_CLICKED) {
                ShowWindow(start_, SW_HIDE);
                ticks_.start();
                return 0;
            }
            break;
        case WM_TIMER:
            if (wParam == Timer1::kTimerId) {
                ticks_.alarmRang();
                return 0;
            }
            break;
        // The returned brush paints each static control's background: the label on the field
        // colour, the three moving boxes in the tail colour and the cards in white.
        case WM_CTLCOLORSTATIC: {
            const auto control = reinterpret_cast<HWND>(lParam);
            const bool moving = control == moving_[0] || control == moving_[1] || control == moving_[2];
            return reinterpret_cast<LRESULT>(control == label_ ? field_ : moving ? green_ : white_);
        }
        case WM_DESTROY:
            // Stops the paced ticks before the loop ends, so no tick runs against a window being
            // destroyed.
            ticks_.stop();
            PostQuitMessage(0);
            return 0;
        default:
            break;
        }
        return DefWindowProcW(form_, message, wParam, lParam);
    }

    void tick()
    {
        recorder_.tick();
        // Wraps from 199 to 0, so the boxes jump back to the left edge every 200 ticks.
        step_ = (step_ + 1) % 200;
        for (std::size_t i = 0; i < moving_.size(); ++i) {
            // Changes position only: size, z-order and activation stay as they are.
            SetWindowPos(moving_[i], nullptr, step_, 120 + 40 * static_cast<int>(i), 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }

    TickRecorder recorder_;
    HBRUSH field_ = CreateSolidBrush(toColorRef(layout::kFieldColour));
    HBRUSH green_ = CreateSolidBrush(toColorRef(layout::kTailColour));
    HBRUSH white_ = CreateSolidBrush(toColorRef(layout::kCardColour));
    HWND form_ = nullptr;
    HWND start_ = nullptr;
    HWND label_ = nullptr;
    std::array<HWND, 3> moving_{};
    Timer1 timer1_;
    // Declared after timer1_, so the timer exists before PacedTicks is built on it.
    PacedTicks ticks_{timer1_, [this] { tick(); }};
    int step_ = 0;
};

}  // namespace

int main(int argc, char** argv)
{
    FloorWindow window(ProbeOptions::parse(argc, argv));
    window.show();
    MSG message{};
    // GetMessageW returns 0 on WM_QUIT and -1 on error; either ends the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Runs before dispatch, so a due tick goes ahead of the message just taken from the queue.
        window.serveDueTick(message);
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
