#include "engine/border_frames.h"

#include "base/failure_log.h"
#include "base/names.h"
#include "base/window_class.h"
#include "engine/engine_context.h"
#include "engine/window_access.h"
#include "engine/window_frame.h"

#include <dwmapi.h>
#include <shellscalingapi.h>

#include <algorithm>
#include <cstring>

namespace tovalin {
namespace {

constexpr COLORREF kFallbackBlue = RGB(0x00, 0x78, 0xD4);
// The first build of Windows 11, which rounds windows' corners.
constexpr DWORD kRoundingBuild = 22000;
constexpr DWORD kFrameStyle = WS_POPUP;
constexpr DWORD kFrameExStyle =
    WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
// The frame's own moves never activate it or send it anything to answer.
constexpr UINT kPlaceFlags = SWP_NOACTIVATE | SWP_NOOWNERZORDER | SWP_SHOWWINDOW;

// One colour; the region leaves only the band of it.
void paintFrame(HWND window) {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window, &paint);
    const scope_exit endPaint{[&] { EndPaint(window, &paint); }};
    if (dc) {
        const COLORREF colour = static_cast<COLORREF>(GetWindowLongPtrW(window, GWLP_USERDATA));
        const unique_hbrush brush{CreateSolidBrush(colour)};
        FillRect(dc, &paint.rcPaint, brush.get());
    }
}

LRESULT CALLBACK frameWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paintFrame(window);
        return 0;
    case WM_CLOSE: // a close request to any of the program's windows ends it, as Exit does
        if (const HWND main = engineContext().ownWindow) {
            PostMessageW(main, WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_DPICHANGED: // the frame's size is the pass's to choose, not the system's
        frameLookChanged(borderFrames());
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// What the window looks like on screen now; nothing when it shows nothing.
struct Seen {
    RECT bounds{};
    LONG_PTR style = 0;
    bool maximized = false;
};

std::optional<Seen> seenOnScreen(HWND window) {
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    if (!(style & WS_VISIBLE) || (style & WS_MINIMIZE) || !IsWindow(window) ||
        isCloakedWindow(window)) {
        return std::nullopt;
    }
    // Without the invisible resize borders Windows 10 and 11 add around it.
    const std::optional<WindowFrame> frame = readWindowFrame(window);
    if (!frame) {
        return std::nullopt;
    }
    Seen seen;
    seen.bounds = frame->visible;
    seen.style = style;
    seen.maximized = (style & WS_MAXIMIZE) != 0;
    if (seen.bounds.right <= seen.bounds.left || seen.bounds.bottom <= seen.bounds.top) {
        return std::nullopt;
    }
    return seen;
}

FrameInput frameInput(const Seen& seen, const Border& setting, Corners corners) {
    FrameInput input;
    input.window = seen.bounds;
    input.maximized = seen.maximized;
    input.width = setting.width;
    input.corners = corners;
    const HMONITOR monitor = MonitorFromRect(&seen.bounds, MONITOR_DEFAULTTONEAREST);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (GetMonitorInfoW(monitor, &info)) {
        input.monitor = info.rcMonitor;
        input.workArea = info.rcWork;
    } else {
        input.monitor = input.workArea = seen.bounds; // nothing known: keep to the window
    }
    UINT dpiX = 96, dpiY = 96;
    if (SUCCEEDED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY))) {
        input.dpi = dpiX;
    }
    return input;
}

// The build Windows reports to every program, whatever its manifest says.
DWORD windowsBuild() {
    static const DWORD build = [] {
        using RtlGetVersionProc = LONG(WINAPI*)(OSVERSIONINFOW*);
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        const auto get = ntdll ? reinterpret_cast<RtlGetVersionProc>(reinterpret_cast<void*>(
                                     GetProcAddress(ntdll, "RtlGetVersion")))
                               : nullptr;
        OSVERSIONINFOW version{};
        version.dwOSVersionInfoSize = sizeof(version);
        return get && get(&version) == 0 ? version.dwBuildNumber : DWORD{0};
    }();
    return build;
}

// Snapped to a side or a corner (Windows 11 draws those square); the call
// exists from Windows 10 build 20348 on.
bool isSnapped(HWND window) {
    using IsWindowArrangedProc = BOOL(WINAPI*)(HWND);
    static const auto arranged = [] {
        const HMODULE user32 = GetModuleHandleW(L"user32.dll");
        return user32 ? reinterpret_cast<IsWindowArrangedProc>(
                            reinterpret_cast<void*>(GetProcAddress(user32, "IsWindowArranged")))
                      : nullptr;
    }();
    return arranged && arranged(window);
}

Corners readCorners(HWND window, LONG_PTR style) {
    const DWORD build = windowsBuild();
    // Asked only where the answer could round the frame.
    if (cornersFor(build, style, false) == Corners::Square) {
        return Corners::Square;
    }
    return cornersFor(build, style, isSnapped(window));
}

// The same region, wherever the frame stands.
bool sameBand(const FrameShape& a, const FrameShape& b) {
    return a.outer.right - a.outer.left == b.outer.right - b.outer.left &&
           a.outer.bottom - a.outer.top == b.outer.bottom - b.outer.top &&
           a.thickness == b.thickness && a.outerRadius == b.outerRadius &&
           a.innerRadius == b.innerRadius && a.dpi == b.dpi;
}

// Made anew, and handed to the window, only when the band or the dashing changed.
void applyRegion(BorderFrame& frame, const FrameShape& shape, bool dashed) {
    unique_hrgn region = makeFrameRegion(shape, dashed);
    if (region && SetWindowRgn(frame.window.get(), region.get(), TRUE)) {
        (void)region.release(); // the window owns it now
        frame.dashed = dashed;
    } // refused: the look stays as it was, and the next pass tries again
}

std::optional<BorderFrame> createFrame(BorderFrames& frames, HWND framed) {
    if (!registerWindowClass(names::kBorderFrameClass, frameWindowProc, nullptr)) {
        return std::nullopt;
    }
    if (!frames.owner) {
        // Never shown, so the pass and the menu leave it alone as every hidden window.
        frames.owner.reset(CreateWindowExW(WS_EX_TOOLWINDOW, names::kBorderFrameClass, L"",
                                           WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                           GetModuleHandleW(nullptr), nullptr));
        if (!frames.owner) {
            return std::nullopt;
        }
    }
    BorderFrame frame;
    frame.window.reset(CreateWindowExW(kFrameExStyle, names::kBorderFrameClass, L"", kFrameStyle, 0,
                                       0, 0, 0, frames.owner.get(), nullptr,
                                       GetModuleHandleW(nullptr), nullptr));
    if (!frame.window) {
        return std::nullopt;
    }
    GetWindowThreadProcessId(framed, &frame.processId);
    return frame;
}

void CALLBACK frameEvent(HWINEVENTHOOK, DWORD, HWND window, LONG objectId, LONG childId, DWORD,
                         DWORD) {
    if (objectId != OBJID_WINDOW || childId != CHILDID_SELF || !window) {
        return;
    }
    BorderFrames& frames = borderFrames();
    if (frames.frames.count(window)) {
        followFramedWindow(frames, window);
    }
}

unique_hwineventhook hookProcess(DWORD first, DWORD last, DWORD processId) {
    unique_hwineventhook hook{
        SetWinEventHook(first, last, nullptr, frameEvent, processId, 0, WINEVENT_OUTOFCONTEXT)};
    if (!hook) {
        logFailure(L"Frame hook (SetWinEventHook) not set", processId, GetLastError());
    }
    return hook;
}

// One set of hooks per program that owns a framed window, none for others.
void followProcesses(BorderFrames& frames) {
    std::vector<DWORD> wanted;
    for (const auto& [window, frame] : frames.frames) {
        if (frame.processId &&
            std::find(wanted.begin(), wanted.end(), frame.processId) == wanted.end()) {
            wanted.push_back(frame.processId);
        }
    }
    std::erase_if(frames.processes, [&](const FramedProcess& program) {
        return std::find(wanted.begin(), wanted.end(), program.processId) == wanted.end();
    });
    for (DWORD processId : wanted) {
        const auto known = std::find_if(
            frames.processes.begin(), frames.processes.end(),
            [&](const FramedProcess& program) { return program.processId == processId; });
        if (known != frames.processes.end()) {
            continue;
        }
        FramedProcess program;
        program.processId = processId;
        program.objectEvents =
            hookProcess(EVENT_OBJECT_DESTROY, EVENT_OBJECT_LOCATIONCHANGE, processId);
        program.systemEvents =
            hookProcess(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_MINIMIZEEND, processId);
        program.cloakEvents = hookProcess(EVENT_OBJECT_CLOAKED, EVENT_OBJECT_UNCLOAKED, processId);
        frames.processes.push_back(std::move(program));
    }
}

} // namespace

BorderFrames& borderFrames() {
    static BorderFrames frames;
    return frames;
}

COLORREF frameColour(const Border& setting, HRESULT colorizationResult, DWORD colorization) {
    if (setting.colour) {
        return *setting.colour;
    }
    if (FAILED(colorizationResult)) {
        return kFallbackBlue;
    }
    return RGB((colorization >> 16) & 0xFF, (colorization >> 8) & 0xFF, colorization & 0xFF);
}

Corners cornersFor(DWORD build, LONG_PTR style, bool snapped) {
    const bool framed = (style & WS_CAPTION) == WS_CAPTION && (style & WS_THICKFRAME);
    if (build < kRoundingBuild || !framed || (style & WS_MAXIMIZE) || snapped) {
        return Corners::Square;
    }
    return Corners::Round;
}

unique_hrgn makeFrameRegion(const FrameShape& shape, bool dashed) {
    const int width = shape.outer.right - shape.outer.left;
    const int height = shape.outer.bottom - shape.outer.top;
    const int t = shape.thickness;
    // A rounded region leaves out its last column and row: one more of each.
    unique_hrgn band{shape.outerRadius > 0
                         ? CreateRoundRectRgn(0, 0, width + 1, height + 1, 2 * shape.outerRadius,
                                              2 * shape.outerRadius)
                         : CreateRectRgn(0, 0, width, height)};
    if (!band) {
        return band;
    }
    if (width > 2 * t && height > 2 * t) { // otherwise all band
        const unique_hrgn inside{
            shape.innerRadius > 0 ? CreateRoundRectRgn(t, t, width - t + 1, height - t + 1,
                                                       2 * shape.innerRadius, 2 * shape.innerRadius)
                                  : CreateRectRgn(t, t, width - t, height - t)};
        if (!inside || CombineRgn(band.get(), band.get(), inside.get(), RGN_DIFF) == ERROR) {
            return {};
        }
    }
    if (!dashed) {
        return band;
    }
    const std::vector<RECT> dashes = frameDashes(shape);
    // One region of every piece at once: RGNDATA's header, then the rectangles.
    std::vector<BYTE> data(sizeof(RGNDATAHEADER) + dashes.size() * sizeof(RECT));
    RGNDATAHEADER header{};
    header.dwSize = sizeof(header);
    header.iType = RDH_RECTANGLES;
    header.nCount = static_cast<DWORD>(dashes.size());
    header.nRgnSize = static_cast<DWORD>(dashes.size() * sizeof(RECT));
    header.rcBound = RECT{0, 0, width, height};
    std::memcpy(data.data(), &header, sizeof(header));
    if (!dashes.empty()) {
        std::memcpy(data.data() + sizeof(header), dashes.data(), dashes.size() * sizeof(RECT));
    }
    const unique_hrgn pieces{ExtCreateRegion(nullptr, static_cast<DWORD>(data.size()),
                                             reinterpret_cast<const RGNDATA*>(data.data()))};
    if (!pieces || CombineRgn(band.get(), band.get(), pieces.get(), RGN_AND) == ERROR) {
        return {};
    }
    return band;
}

void followFramedWindow(BorderFrames& frames, HWND window, std::optional<HWND> knownAbove) {
    const auto found = frames.frames.find(window);
    if (found == frames.frames.end()) {
        return;
    }
    BorderFrame& frame = found->second;
    const std::optional<Seen> seen = seenOnScreen(window);
    if (!seen) {
        frames.frames.erase(found); // shown again, it is framed again at the next pass
        return;
    }
    const bool fresh = frame.shape.thickness == 0;
    // The monitor and its DPI are read again only when the window moved.
    const bool moved = fresh || frames.stale || !EqualRect(&seen->bounds, &frame.seenBounds) ||
                       seen->maximized != frame.seenMaximized;
    // Snapping or maximizing moves the window too, and changes its corners.
    if (moved) {
        frame.corners = readCorners(window, seen->style);
    }
    const FrameShape shape =
        moved ? frameShape(frameInput(*seen, frames.setting, frame.corners)) : frame.shape;
    frame.seenBounds = seen->bounds;
    frame.seenMaximized = seen->maximized;
    const COLORREF colour = frames.colour;
    const BYTE alpha = frame.wantedAlpha;
    HWND frameWindow = frame.window.get();
    if (fresh || !sameBand(shape, frame.shape) || frame.wantedDashed != frame.dashed) {
        applyRegion(frame, shape, frame.wantedDashed);
    }
    if (fresh || colour != frame.colour) {
        SetWindowLongPtrW(frameWindow, GWLP_USERDATA, static_cast<LONG_PTR>(colour));
        InvalidateRect(frameWindow, nullptr, FALSE);
    }
    if (fresh || alpha != frame.alpha) {
        SetLayeredWindowAttributes(frameWindow, 0, alpha, LWA_ALPHA);
    }
    // Directly above its window: below whatever is above the window.
    HWND above = knownAbove && (!*knownAbove || IsWindow(*knownAbove))
                     ? *knownAbove
                     : GetWindow(window, GW_HWNDPREV);
    const bool stacked = above == frameWindow;
    if (!stacked && !above) {
        above = HWND_TOPMOST;
    }
    if (stacked && !fresh && EqualRect(&shape.outer, &frame.shape.outer)) {
        frame.shape = shape;
        frame.colour = colour;
        frame.alpha = alpha;
        return;
    }
    UINT flags = kPlaceFlags;
    if (stacked) {
        flags |= SWP_NOZORDER;
    }
    SetWindowPos(frameWindow, stacked ? nullptr : above, shape.outer.left, shape.outer.top,
                 shape.outer.right - shape.outer.left, shape.outer.bottom - shape.outer.top, flags);
    frame.shape = shape;
    frame.colour = colour;
    frame.alpha = alpha;
}

void followPinnedWindows(BorderFrames& frames, const Border& setting,
                         const std::vector<FramedWindow>& pinned) {
    if (!setting.on || pinned.empty()) {
        dropAllFrames(frames);
        frames.setting = setting;
        return;
    }
    if (!(setting == frames.setting)) {
        frames.stale = true;
        frames.setting = setting;
    }
    if (frames.stale) {
        DWORD colorization = 0;
        BOOL opaque = FALSE;
        const HRESULT result =
            setting.colour ? S_OK : DwmGetColorizationColor(&colorization, &opaque);
        frames.colour = frameColour(setting, result, colorization);
    }
    std::erase_if(frames.frames, [&](const auto& entry) {
        return std::none_of(pinned.begin(), pinned.end(),
                            [&](const FramedWindow& p) { return p.window == entry.first; });
    });
    for (const FramedWindow& p : pinned) {
        auto found = frames.frames.find(p.window);
        if (found == frames.frames.end()) {
            if (!seenOnScreen(p.window)) {
                continue;
            }
            std::optional<BorderFrame> frame = createFrame(frames, p.window);
            if (!frame) {
                continue;
            }
            found = frames.frames.emplace(p.window, std::move(*frame)).first;
        }
        found->second.wantedAlpha = p.alpha;
        found->second.wantedDashed = p.passesClicks;
        followFramedWindow(frames, p.window, p.above);
    }
    if (frames.frames.empty()) {
        dropAllFrames(frames); // the owner and the hooks too
        return;
    }
    frames.stale = false;
    followProcesses(frames);
}

void frameLookChanged(BorderFrames& frames) {
    frames.stale = true;
}

void placeFrame(BorderFrames& frames, HWND window, HWND insertAfter) {
    const auto found = frames.frames.find(window);
    if (found != frames.frames.end()) {
        SetWindowPos(found->second.window.get(), insertAfter, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    }
}

void followFrameAlpha(BorderFrames& frames, HWND window, BYTE alpha) {
    const auto found = frames.frames.find(window);
    if (found == frames.frames.end() || found->second.alpha == alpha) {
        return;
    }
    found->second.wantedAlpha = found->second.alpha = alpha;
    SetLayeredWindowAttributes(found->second.window.get(), 0, alpha, LWA_ALPHA);
}

void followFrameClicks(BorderFrames& frames, HWND window, bool passesClicks) {
    const auto found = frames.frames.find(window);
    if (found == frames.frames.end()) {
        return;
    }
    BorderFrame& frame = found->second;
    frame.wantedDashed = passesClicks;
    // A frame not yet shaped takes it when it is.
    if (frame.dashed != passesClicks && frame.shape.thickness != 0) {
        applyRegion(frame, frame.shape, passesClicks);
    }
}

void dropFrame(BorderFrames& frames, HWND window) {
    frames.frames.erase(window);
}

void dropAllFrames(BorderFrames& frames) {
    frames.frames.clear();
    frames.processes.clear();
    frames.owner.reset();
    frames.stale = true;
}

bool isFrameWindow(const BorderFrames& frames, HWND window) {
    return std::any_of(frames.frames.begin(), frames.frames.end(),
                       [&](const auto& entry) { return entry.second.window.get() == window; });
}

} // namespace tovalin
