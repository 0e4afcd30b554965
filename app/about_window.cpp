/*
 * Shows a modal window with the product text and a row of buttons, and hands the foreground back
 * as it closes. showAboutWindow keeps an AboutState on its stack and passes it to CreateWindowExW;
 * onCreate stores the pointer in the window's user data, where the later message handlers fetch
 * it. Creation sets the fonts, then the theme, then the layout, because the layout measures text
 * with the font held in the state. Theme and DPI messages rerun the matching steps on the live
 * window. layoutAbout is pure arithmetic and needs no window.
 */
#include "app/about_window.h"

#include "base/modal_loop.h"
#include "base/names.h"
#include "base/window_class.h"
#include "base/system_theme.h"
#include "base/unique_resource.h"
#include "app/maintenance.h"
#include "engine/window_access.h"
#include "l10n/catalog.h"
#include "menu/candidates.h"
#include "menu/shell_edge.h"
#include "rules/settings_store.h"

#include <shellapi.h>

#include <uxtheme.h>

#include <algorithm>
#include <cwchar>
#include <vector>

namespace tovalin {
namespace {

// The ids stay clear of IDOK (1) and IDCANCEL (2), which reach the same WM_COMMAND handler.
constexpr int kLabelId = 100;
constexpr int kCloseId = 101;
constexpr int kFolderId = 102;
constexpr int kSettingsId = 103;
// In the order of the layout's buttons.
constexpr int kButtonIds[kAboutButtons] = {kFolderId, kSettingsId, kCloseId};
// Runs parallel to kButtonIds: one index gives a button's id, text, measured width and rectangle,
// so both tables must change together. layoutAbout puts the last entry at the right edge.
constexpr MessageId kButtonTexts[kAboutButtons] = {msg::AboutOpenFolder, msg::AboutOpenSettings,
                                                   msg::Close};
constexpr int kMargin = 16;
constexpr int kAboutWidth = 420;
// Only a provisional height: layOut replaces it with the one computed from the wrapped text.
constexpr int kAboutHeight = 180;

// Owned by showAboutWindow's stack frame; the window holds just a raw pointer to it, so it has to
// outlive the window.
struct AboutState {
    unique_hfont font;
    unique_hbrush background;
    COLORREF textColor = 0;
    std::wstring text;
    bool ownButton = false; // the Close button drawn dark by the program
    // In order of preference: the first entry that canTakeFocus accepts gets the foreground.
    std::vector<HWND> returnTo;
};

// A window of another program the user can work in: not the taskbar a click
// on the icon activated, nor a window out of sight.
bool canTakeFocus(HWND window) {
    DWORD process = 0;
    // The order of the tests matters: a null or dead handle ends the chain early, and
    // GetWindowThreadProcessId has to fill process before the next operand compares it.
    return window && IsWindow(window) && IsWindowVisible(window) && !IsIconic(window) &&
           IsWindowEnabled(window) && GetWindowThreadProcessId(window, &process) &&
           process != GetCurrentProcessId() && !isShellWindow(window, nullptr) &&
           !isCloakedWindow(window);
}

// While About is still the foreground window, whose process may pass it on.
void closeAbout(HWND window) {
    if (auto* state = reinterpret_cast<AboutState*>(GetWindowLongPtrW(window, GWLP_USERDATA))) {
        if (const HWND target = focusReturnTarget(state->returnTo, canTakeFocus)) {
            SetForegroundWindow(target);
        }
    }
    // Sends WM_DESTROY before it returns, so onDestroy has run by then.
    DestroyWindow(window);
}

// Converts a length given at 96 DPI to pixels, rounded to the nearest: 16 becomes 24 at 144 DPI,
// and 420 becomes 525 at 120.
int scaled(int length, UINT dpi) {
    return MulDiv(length, static_cast<int>(dpi), 96);
}

UINT windowDpi(HWND window) {
    const UINT dpi = GetDpiForWindow(window);
    // GetDpiForWindow gives 0 for an invalid window, which would shrink every scaled length to
    // nothing.
    return dpi ? dpi : 96;
}

// The modal loop keeps dispatching messages, so a second request can arrive while the first
// showAboutWindow call is still running; this flag turns it away.
bool gAboutOpen = false;

// Null until onCreate has stored the pointer. Messages such as WM_NCCREATE arrive before that,
// hence the null checks in the callers.
AboutState* stateOf(HWND window) {
    return reinterpret_cast<AboutState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// Follows the apps' mode and high contrast; run again when either changes.
void applyWindowTheme(HWND window, AboutState& state) {
    const AboutTheme theme = currentWindowTheme();
    state.textColor = theme.text;
    // Replaces the brush that onEraseBackground and onControlColor hand out; the RedrawWindow at
    // the end makes the window and its controls ask for it again.
    state.background.reset(CreateSolidBrush(theme.background));
    setDarkTitleBar(window, theme.dark);

    // The menu may have set the taskbar's mode for its own drawing.
    (void)setPreferredAppMode(AppMode::AllowDark);
    bool systemDark = allowDarkModeForWindow(window, theme.dark);
    for (const int id : kButtonIds) {
        // The call stands left of && so that each button is still switched after an earlier one
        // has failed; systemDark stays true only if the window and all buttons succeeded.
        systemDark = allowDarkModeForWindow(GetDlgItem(window, id), theme.dark) && systemDark;
    }
    // The program draws the buttons itself only when the theme is dark and the system could not
    // darken them. In a light theme they remain ordinary buttons.
    state.ownButton = theme.dark && !systemDark;
    SetWindowTheme(window, L"Explorer", nullptr);
    EnumChildWindows(
        window,
        [](HWND child, LPARAM) -> BOOL {
            SetWindowTheme(child, L"Explorer", nullptr);
            return TRUE;
        },
        0);
    for (const int id : kButtonIds) {
        const HWND button = GetDlgItem(window, id);
        // Remembers which ordinary type to restore when owner drawing ends, for example after a
        // switch from dark to light.
        const LONG_PTR plain = id == kCloseId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        const LONG_PTR kind = state.ownButton ? BS_OWNERDRAW : plain;
        // The button types are values within the BS_TYPEMASK bits, not separate flags, so a button
        // cannot be BS_OWNERDRAW and BS_DEFPUSHBUTTON at once. The message is sent only when the
        // type really changes.
        if ((GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) != kind) {
            SendMessageW(button, BM_SETSTYLE, static_cast<WPARAM>(kind), TRUE);
        }
    }
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

bool isColourSetChange(WPARAM wParam, LPARAM lParam) {
    const auto* area = reinterpret_cast<const wchar_t*>(lParam);
    // lParam may be null in WM_SETTINGCHANGE, so it is tested before wcscmp reads it. High
    // contrast is recognised by wParam alone.
    return wParam == SPI_SETHIGHCONTRAST || (area && wcscmp(area, L"ImmersiveColorSet") == 0);
}

LRESULT onDrawButton(HWND window, const DRAWITEMSTRUCT& item) {
    drawDarkButton(item, windowDpi(window));
    // TRUE tells the system that WM_DRAWITEM was handled.
    return TRUE;
}

// The sizes at the window's DPI; placed bottom right only when it is first shown.
void layOut(HWND window, AboutState& state, bool place) {
    const UINT dpi = windowDpi(window);
    // The outer width has to be set before the client width is read from it. The height does not
    // matter yet, as only the difference between outer and client height is used below.
    SetWindowPos(window, nullptr, 0, 0, aboutWidth(dpi), kAboutHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right - client.left;

    RECT outer;
    GetWindowRect(window, &outer);
    const int frameWidth = (outer.right - outer.left) - (client.right - client.left);
    const int frame = (outer.bottom - outer.top) - (client.bottom - client.top);
    int textWidths[kAboutButtons] = {};
    const unique_hdc_window dc = getDc(window);
    // Without this the widths would be measured in the DC's default font and the captions might
    // not fit. Being declared after dc, it is destroyed first, while the DC is still held.
    const unique_select_object font = selectObject(dc.get(), state.font.get());
    for (int i = 0; i < kAboutButtons; ++i) {
        SIZE size{0, 0};
        const wchar_t* text = catalogText(kButtonTexts[i]);
        GetTextExtentPoint32W(dc.get(), text, static_cast<int>(wcslen(text)), &size);
        textWidths[i] = size.cx;
    }
    // The buttons may ask for a wider window; the text wraps at its width.
    const int clientWidth = layoutAbout(width, 0, textWidths, frame, dpi).clientWidth;
    // DT_CALCRECT with DT_WORDBREAK keeps the width and extends the bottom to fit the text.
    // DT_EDITCONTROL and DT_NOPREFIX match the label's SS_EDITCONTROL and SS_NOPREFIX, so that the
    // measured lines break where the shown ones do. A client width of 404 at 96 DPI leaves 372 for
    // the text.
    RECT measure{0, 0, clientWidth - 2 * scaled(kMargin, dpi), 0};
    DrawTextW(dc.get(), state.text.c_str(), -1, &measure,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX);
    // The second pass adds the real text height. It returns the same width, since clientWidth
    // already satisfies the minimum for the buttons.
    const AboutLayout layout =
        layoutAbout(clientWidth, measure.bottom - measure.top, textWidths, frame, dpi);
    const auto placeChild = [&](int id, const RECT& r) {
        SetWindowPos(GetDlgItem(window, id), nullptr, r.left, r.top, r.right - r.left,
                     r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    };
    placeChild(kLabelId, layout.label);
    for (int i = 0; i < kAboutButtons; ++i) {
        placeChild(kButtonIds[i], layout.buttons[i]);
    }
    // The layout gives a client width but an outer height, so only the width still needs the frame
    // added.
    SetWindowPos(window, nullptr, 0, 0, layout.clientWidth + frameWidth, layout.windowHeight,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // After a DPI change the window stays where the system's suggested rectangle put it.
    if (place) {
        placeBottomRight(window, scaled(kMargin, dpi));
    }
}

void setFonts(HWND window, AboutState& state) {
    state.font.reset(createUiFont(9, windowDpi(window)));
    // WM_SETFONT does not transfer ownership: the controls merely hold the handle that the state
    // owns, so each of them needs the new one after the reset.
    for (int id : {kLabelId, kFolderId, kSettingsId, kCloseId}) {
        SendMessageW(GetDlgItem(window, id), WM_SETFONT, reinterpret_cast<WPARAM>(state.font.get()),
                     TRUE);
    }
}

// Moved to a monitor of another DPI: the suggested rectangle, then every size anew.
void onDpiChanged(HWND window, const RECT& suggested) {
    AboutState* state = stateOf(window);
    SetWindowPos(window, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    if (state) {
        // The fonts come first because layOut measures the captions and the text with state.font.
        setFonts(window, *state);
        layOut(window, *state, false);
    }
}

LRESULT onCreate(HWND window, const CREATESTRUCTW* create) {
    auto* state = static_cast<AboutState*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    const HINSTANCE instance = create->hInstance;
    // The position and size are placeholders until layOut runs. SS_NOPREFIX keeps an ampersand in
    // the folder path visible instead of turning it into an underline.
    const HWND label =
        CreateWindowExW(0, L"STATIC", state->text.c_str(),
                        WS_CHILD | WS_VISIBLE | SS_NOPREFIX | SS_EDITCONTROL, 0, 0, 100, 20, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kLabelId)), instance, nullptr);
    if (!label) {
        // Returning -1 from WM_CREATE makes CreateWindowExW destroy the window and return null, so
        // showAboutWindow never enters the modal loop.
        return -1;
    }
    // In the tab order of the row, left to right.
    for (int i = 0; i < kAboutButtons; ++i) {
        const DWORD kind = kButtonIds[i] == kCloseId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        if (!CreateWindowExW(0, L"BUTTON", catalogText(kButtonTexts[i]),
                             WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, 0, 0, 100, 20, window,
                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(kButtonIds[i])), instance,
                             nullptr)) {
            return -1;
        }
    }
    setFonts(window, *state);
    applyWindowTheme(window, *state);
    layOut(window, *state, true);
    return 0;
}

void onDestroy(HWND window) {
    if (AboutState* state = stateOf(window)) {
        // Frees only the GDI objects; the state itself belongs to showAboutWindow. Handlers that
        // run later find no brush and take their fallback.
        state->font.reset();
        state->background.reset();
    }
}

LRESULT onEraseBackground(HWND window, HDC dc, WPARAM wParam, LPARAM lParam) {
    AboutState* state = stateOf(window);
    if (!state || !state->background) {
        return DefWindowProcW(window, WM_ERASEBKGND, wParam, lParam);
    }
    RECT client;
    GetClientRect(window, &client);
    FillRect(dc, &client, state->background.get());
    // Nonzero reports the background as erased, so the system does not paint it again.
    return 1;
}

LRESULT onControlColor(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    AboutState* state = stateOf(window);
    if (!state) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, state->textColor);
    // The control paints with the returned brush but does not take it over: the state keeps its
    // own, and a system colour brush needs no deleting.
    return reinterpret_cast<LRESULT>(state->background ? state->background.get()
                                                       : GetSysColorBrush(COLOR_BTNFACE));
}

// As the menu's "Open settings" does.
void openSettingsFromAbout() {
    const std::wstring path = settingsFilePath();
    // An empty path does nothing at all; the balloon appears only when openSettingsFile reports
    // that nothing was opened.
    if (!path.empty() && openSettingsFile(path) == SettingsOpened::Nothing) {
        showMenuBalloon(catalogFormat(msg::SettingsNotOpened, path), NIIF_WARNING);
    }
}

LRESULT CALLBACK aboutWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return onCreate(window, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    case WM_COMMAND:
        // The modal loop's IsDialogMessageW turns Enter into the default
        // button and Esc into IDCANCEL, as in a dialog.
        if (LOWORD(wParam) == kCloseId || LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
            closeAbout(window);
        } else if (LOWORD(wParam) == kFolderId) {
            openFolder(settingsFolder());
        } else if (LOWORD(wParam) == kSettingsId) {
            openSettingsFromAbout();
        }
        return 0;
    case DM_GETDEFID:
        // This is no real dialog class, so the window has to answer IsDialogMessageW's question
        // for the default button itself. DC_HASDEFID in the high word marks the low word as a
        // valid id.
        return MAKELRESULT(kCloseId, DC_HASDEFID);
    case WM_SETFOCUS:
        // The focus belongs on the button, so that Tab and Enter act on it.
        SetFocus(GetDlgItem(window, kCloseId));
        return 0;
    case WM_CLOSE:
        // The default handling would destroy the window at once, without passing the foreground on
        // first.
        closeAbout(window);
        return 0;
    case WM_DESTROY:
        onDestroy(window);
        return 0;
    case WM_ERASEBKGND:
        return onEraseBackground(window, reinterpret_cast<HDC>(wParam), wParam, lParam);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
        return onControlColor(window, message, wParam, lParam);
    case WM_DRAWITEM:
        if (wParam == kCloseId || wParam == kFolderId || wParam == kSettingsId) {
            return onDrawButton(window, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_SETTINGCHANGE:
        // Reaches top-level windows: the apps' mode or high contrast switched.
        if (AboutState* state = stateOf(window); state && isColourSetChange(wParam, lParam)) {
            applyWindowTheme(window, *state);
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_SYSCOLORCHANGE:
        if (AboutState* state = stateOf(window)) {
            applyWindowTheme(window, *state);
        }
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(window, *reinterpret_cast<const RECT*>(lParam));
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

std::wstring aboutText(const std::wstring& version, const std::wstring& folder, bool portable) {
    std::wstring text = std::wstring(catalogText(msg::ProductName)) + L"\n\n" +
                        catalogFormat(msg::VersionLine, version);
    // The folder line brings its own leading line break, so an empty folder leaves the text ending
    // at the version line.
    if (!folder.empty()) {
        text +=
            L"\n" + catalogFormat(portable ? msg::AboutPortableFolder : msg::AboutFolder, folder);
    }
    return text;
}

int aboutWidth(UINT dpi) {
    return scaled(kAboutWidth, dpi);
}

// At 96 DPI with client width 404, text height 60, caption widths 80, 90 and 40 and frame height
// 39, the buttons become 108, 118 and 68 wide. They span 16 to 124, 132 to 250 and 320 to 388,
// with their top at 92, and the outer height is 92 + 30 + 16 + 39 = 177.
AboutLayout layoutAbout(int clientWidth, int textHeight,
                        const int (&buttonTextWidths)[kAboutButtons], int frameHeight, UINT dpi) {
    const int margin = scaled(kMargin, dpi);
    const int gap = scaled(32, dpi);
    const int between = scaled(8, dpi);
    const int buttonHeight = scaled(30, dpi);
    int widths[kAboutButtons];
    int row = 2 * margin + 2 * between; // Close stands apart from the two others
    for (int i = 0; i < kAboutButtons; ++i) {
        widths[i] = buttonTextWidths[i] + scaled(28, dpi);
        row += widths[i];
    }
    AboutLayout layout{};
    // The extra gap keeps Close at least two gaps from its neighbour even in the narrowest window:
    // 16 pixels at 96 DPI, against 8 between the first two.
    layout.clientWidth = std::max(clientWidth, row + between);
    const int width = layout.clientWidth;
    // The label gets a little more height than measured; its bottom still lies above the buttons,
    // at 80 against 92 in the example above.
    layout.label = RECT{margin, margin, width - margin, margin + textHeight + scaled(4, dpi)};
    const int top = textHeight + gap;
    int left = margin;
    for (int i = 0; i + 1 < kAboutButtons; ++i) {
        layout.buttons[i] = RECT{left, top, left + widths[i], top + buttonHeight};
        left += widths[i] + between;
    }
    const int closeWidth = widths[kAboutButtons - 1];
    layout.buttons[kAboutButtons - 1] =
        RECT{width - margin - closeWidth, top, width - margin, top + buttonHeight};
    layout.windowHeight = top + buttonHeight + margin + frameHeight;
    return layout;
}

void openFolder(const std::wstring& folder) {
    if (folder.empty()) {
        return;
    }
    SHELLEXECUTEINFOW info{};
    info.cbSize = sizeof(info);
    // Suppresses the system's error box; as the result is ignored too, a folder that cannot be
    // opened fails silently.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = L"open";
    info.lpFile = folder.c_str();
    info.nShow = SW_SHOWNORMAL;
    (void)ShellExecuteExW(&info);
}

void placeBottomRight(HWND window, int margin) {
    RECT rect;
    if (!window || !GetWindowRect(window, &rect)) {
        return;
    }
    RECT work{};
    // This is the primary monitor's work area, without the taskbar. With a right edge of 1920, a
    // bottom of 1040, a window of 420 by 180 and margin 16, the corner lands at 1484, 844.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const int x = work.right - (rect.right - rect.left) - margin;
    const int y = work.bottom - (rect.bottom - rect.top) - margin;
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::wstring readProductVersionOf(const std::wstring& path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) {
        return L"?";
    }
    std::vector<BYTE> data(size, 0);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, data.data())) {
        return L"?";
    }
    void* translation = nullptr;
    UINT length = 0;
    // The block is an array of language and code page pairs, four bytes each. The length check
    // makes sure that both WORDs of the first pair exist; further pairs are not looked at.
    if (!VerQueryValueW(data.data(), L"\\VarFileInfo\\Translation", &translation, &length) ||
        length < 4) {
        return L"?";
    }
    const auto* pair = static_cast<const WORD*>(translation);
    wchar_t query[64];
    // The strings are stored under the pair in hexadecimal: 0x0409 and 0x04B0 give
    // \StringFileInfo\040904b0\ProductVersion.
    swprintf(query, 64, L"\\StringFileInfo\\%04x%04x\\ProductVersion", pair[0], pair[1]);
    void* value = nullptr;
    if (!VerQueryValueW(data.data(), query, &value, &length) || length == 0 ||
        static_cast<const wchar_t*>(value)[0] == L'\0') {
        return L"?";
    }
    // value points into data, so the conversion to a string has to copy it before the buffer goes
    // away.
    return static_cast<const wchar_t*>(value);
}

std::wstring readProductVersion() {
    wchar_t path[MAX_PATH] = {};
    if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0) {
        return L"?";
    }
    return readProductVersionOf(path);
}

bool isAboutWindowOpen() {
    return gAboutOpen;
}

HWND focusReturnTarget(const std::vector<HWND>& returnTo,
                       const std::function<bool(HWND)>& canTakeFocus) {
    for (HWND window : returnTo) {
        if (canTakeFocus(window)) {
            return window;
        }
    }
    // With no candidate, or an empty list, closeAbout leaves the choice of the next foreground
    // window to Windows.
    return nullptr;
}

void showAboutWindow(HWND owner, std::vector<HWND> returnTo) {
    if (gAboutOpen) {
        return;
    }
    AboutState state;
    // Has to be ready before CreateWindowExW, because onCreate gives the text to the label during
    // that call.
    state.text = aboutText(readProductVersion(), settingsFolder(), runsPortable());
    state.returnTo = std::move(returnTo);
    if (!registerWindowClass(names::kAboutWindowClass, aboutWindowProc)) {
        return;
    }
    HWND window = CreateWindowExW(
        WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, names::kAboutWindowClass, catalogText(msg::AboutTitle),
        WS_VISIBLE | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, kAboutWidth,
        kAboutHeight, owner, nullptr, GetModuleHandleW(nullptr), &state);
    if (window) {
        gAboutOpen = true;
        // Clears the flag on every way out of the block, an exception included; otherwise the
        // window could not be opened again.
        const scope_exit closed{[] { gAboutOpen = false; }};
        // Tab, Enter and Esc as in a dialog; the hidden owner never takes the
        // foreground, which closeAbout gave back.
        runModalLoop(owner, window, true, false);
    }
}

} // namespace tovalin
