/*
 * Runs a picker's topmost layered window and puts its frames on the screen. runPickerOverlay
 * creates and shows the window, whose procedure paints when shown, then stays in a modal loop. A
 * paint goes through paintOverlay, which makes the canvas on first use, lets renderOverlay redraw
 * the changed area of its bitmap and hands that area to the system. Direct pixel writes and GDI
 * text share the bitmap, so a frame has a fixed order: pixels, text, flush, alpha repair. The
 * marks kept in the canvas decide what the next frame repaints.
 */
#include "pickers/overlay.h"

#include "base/modal_loop.h"

#include <shellscalingapi.h>

#include <algorithm>

namespace tovalin {

// Pixels that still have alpha were not written by GDI, and black ones carry no text, so both are
// left alone. Areas may therefore overlap: a pixel repaired once has alpha and is skipped the
// second time.
void restoreTextAlpha(PixelBuffer buffer, const RECT& band) {
    const uint32_t veilAlpha = kVeil >> 24;
    for (int y = std::max<int>(band.top, 0); y < std::min<int>(band.bottom, buffer.height); ++y) {
        for (int x = std::max<int>(band.left, 0); x < std::min<int>(band.right, buffer.width);
             ++x) {
            uint32_t& pixel = buffer.pixels[static_cast<size_t>(y) * buffer.width + x];
            const uint32_t rgb = pixel & 0x00FFFFFF;
            if ((pixel >> 24) != 0 || rgb == 0) {
                continue;
            }
            // GDI wrote text here and cleared the alpha: white of that coverage over the veil.
            const uint32_t coverage = std::max({(rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF});
            // The alpha never falls below the coverage, as the premultiplied blend in paintOverlay
            // needs. A veil alpha of 100 and a coverage of 128 give 100 + 155 * 128 / 255 = 177.
            const uint32_t alpha = veilAlpha + ((255 - veilAlpha) * coverage) / 255;
            pixel = (alpha << 24) | rgb;
        }
    }
}

RECT monitorInOverlay(const RECT& area, const VirtualScreen& screen) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST), &info)) {
        // hintBandOn takes an empty rectangle as no particular monitor and uses the whole overlay.
        return RECT{0, 0, 0, 0};
    }
    RECT monitor = info.rcMonitor;
    // A monitor at x = -1920 on a virtual screen that starts there too ends up at 0.
    OffsetRect(&monitor, -screen.left, -screen.top);
    return monitor;
}

UINT dpiAt(const RECT& area) {
    UINT x = 96, y = 96;
    if (SUCCEEDED(GetDpiForMonitor(MonitorFromRect(&area, MONITOR_DEFAULTTONEAREST),
                                   MDT_EFFECTIVE_DPI, &x, &y)) &&
        y > 0) {
        return y;
    }
    return 96;
}

HFONT createMessageFont(UINT dpi) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoForDpi(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0, dpi)) {
        return nullptr;
    }
    return CreateFontIndirectW(&metrics.lfMessageFont);
}

// `overlay` must be the field of the state that WM_NCCREATE fills, since the handle createOverlay
// returns is only tested for null. The window keeps a plain pointer to the state, which has to
// live until the loop ends.
bool runPickerOverlay(const wchar_t* className, HWND owner, const VirtualScreen& screen,
                      void* state, HWND& overlay, const std::function<void()>& afterShow) {
    if (!createOverlay(className, owner, screen, state)) {
        return false;
    }
    ShowWindow(overlay, SW_SHOW);
    UpdateWindow(overlay);
    SetForegroundWindow(overlay);
    if (afterShow) {
        afterShow();
    }
    runModalLoop(owner, overlay, false);
    // With a null handle a later paintOverlay does nothing.
    overlay = nullptr;
    return true;
}

HWND createOverlay(const wchar_t* className, HWND owner, const VirtualScreen& screen, void* state) {
    return CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, className, L"",
                           WS_POPUP, screen.left, screen.top, screen.width, screen.height, owner,
                           nullptr, GetModuleHandleW(nullptr), state);
}

// The target keeps its own metrics and hintMonitor. createOverlayCanvas relies on this, as the
// canvas it moves in has an empty hintMonitor.
OverlayCanvas& OverlayCanvas::operator=(OverlayCanvas&& other) noexcept {
    if (this != &other) {
        // GDI does not delete a font or bitmap that is still selected, so each selection is undone
        // before its object goes, and the DC goes last.
        fontSelection.reset();
        font.reset();
        bitmapSelection.reset();
        bitmap.reset();
        dc.reset();
        dc = std::move(other.dc);
        bitmap = std::move(other.bitmap);
        bitmapSelection = std::move(other.bitmapSelection);
        font = std::move(other.font);
        fontSelection = std::move(other.fontSelection);
        pixels = other.pixels;
        marks = other.marks;
    }
    return *this;
}

// Built in a local canvas and moved over at the end, so that a failure leaves the caller's as it
// was. paintOverlay makes sure that width and height are above 0.
bool createOverlayCanvas(OverlayCanvas& canvas, int width, int height) {
    OverlayCanvas made;
    made.metrics = canvas.metrics;
    const unique_hdc_window screenDc = getDc(nullptr);
    made.dc.reset(CreateCompatibleDC(screenDc.get()));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    made.bitmap.reset(CreateDIBSection(screenDc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!made.dc || !made.bitmap || !bits) {
        return false;
    }
    made.bitmapSelection = selectObject(made.dc.get(), made.bitmap.get());
    made.font.reset(CreateFontW(-made.metrics.hintFont, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE, L"Segoe UI"));
    if (made.font) {
        made.fontSelection = selectObject(made.dc.get(), made.font.get());
    }
    SetTextColor(made.dc.get(), RGB(255, 255, 255));
    SetBkMode(made.dc.get(), TRANSPARENT);
    // The pixels belong to the bitmap and are valid as long as it lives. At 32 bits a row has no
    // padding, so a pixel is at y * width + x.
    made.pixels = PixelBuffer{static_cast<uint32_t*>(bits), width, height, kWholeBuffer};
    canvas = std::move(made);
    return true;
}

RECT renderOverlay(OverlayCanvas& canvas, const RECT& marks,
                   const std::function<void(PixelBuffer)>& paintPixels, const HintText& hint,
                   const Readout* readout) {
    const HDC memory = canvas.dc.get();
    const PixelBuffer buffer = canvas.pixels;
    const PickerMetrics& m = canvas.metrics;
    const RECT band = hintBandOn(canvas.hintMonitor, buffer.width, buffer.height, m);
    RECT readoutArea{0, 0, 0, 0};
    if (readout && !readout->text.empty()) {
        SIZE text{0, 0};
        GetTextExtentPoint32W(memory, readout->text.c_str(), static_cast<int>(readout->text.size()),
                              &text);
        const RECT bounds{0, 0, buffer.width, buffer.height};
        const RECT blocked[] = {band, readout->blocked};
        // Padding goes on both sides in width but once in height: text of 80 x 20 with a padding
        // of 8 gets a plate of 96 x 28.
        readoutArea = placeReadout(readout->target,
                                   SIZE{text.cx + 2 * m.readoutPadding, text.cy + m.readoutPadding},
                                   bounds, blocked, m);
    }
    // The readout counts as a mark so that the next frame wipes it from its old place.
    const RECT marksNow = unite(marks, readoutArea);
    const RECT area = repaintArea(canvas.marks, marksNow, buffer.width, buffer.height, band);
    canvas.marks = marksNow;
    if (IsRectEmpty(&area)) {
        return area;
    }
    // paintPixels has to respect this clip. repaintArea takes in the whole band as soon as it is
    // touched, so the old hint is painted over before the new one is drawn.
    PixelBuffer clipped = buffer;
    clipped.clip = area;
    paintPixels(clipped);
    GdiFlush();

    RECT common;
    const bool bandDrawn = IntersectRect(&common, &area, &band) != FALSE;
    if (bandDrawn) {
        RECT hintArea = band;
        const auto width = [memory](std::wstring_view text) {
            SIZE size{0, 0};
            GetTextExtentPoint32W(memory, text.data(), static_cast<int>(text.size()), &size);
            return static_cast<int>(size.cx);
        };
        std::wstring shown;
        for (const std::wstring& line :
             hintLines(hint, band.right - band.left - 2 * m.readoutPadding, width)) {
            shown += (shown.empty() ? L"" : L"\n") + line;
        }
        RECT measured = hintArea;
        DrawTextW(memory, shown.c_str(), static_cast<int>(shown.size()), &measured,
                  DT_CENTER | DT_NOPREFIX | DT_CALCRECT);
        const LONG height = measured.bottom - measured.top;
        // DT_VCENTER needs a single line, so the block is centred by its measured height: 40 in a
        // band of 100 starts 30 down. Text taller than the band starts at the band's top.
        hintArea.top += std::max<LONG>(0, (hintArea.bottom - hintArea.top - height) / 2);
        DrawTextW(memory, shown.c_str(), static_cast<int>(shown.size()), &hintArea,
                  DT_CENTER | DT_NOPREFIX);
    }
    if (!IsRectEmpty(&readoutArea)) {
        // A plate of veil, so that the numbers read the same over the rectangle.
        GdiFlush();
        for (int y = std::max<int>(readoutArea.top, 0);
             y < std::min<int>(readoutArea.bottom, buffer.height); ++y) {
            std::fill(buffer.pixels + static_cast<size_t>(y) * buffer.width +
                          std::max<int>(readoutArea.left, 0),
                      buffer.pixels + static_cast<size_t>(y) * buffer.width +
                          std::min<int>(readoutArea.right, buffer.width),
                      kVeil);
        }
        RECT textArea = readoutArea;
        DrawTextW(memory, readout->text.c_str(), static_cast<int>(readout->text.size()), &textArea,
                  DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    // GDI may hold drawing back in a batch; it must reach the bitmap before the pixels are read
    // directly.
    GdiFlush();
    if (bandDrawn) {
        restoreTextAlpha(buffer, band);
    }
    restoreTextAlpha(buffer, readoutArea);
    return area;
}

void paintOverlay(HWND overlay, OverlayCanvas& canvas, const VirtualScreen& screen,
                  const RECT& marks, const std::function<void(PixelBuffer)>& paintPixels,
                  const HintText& hint, const Readout* readout) {
    if (!overlay || screen.width <= 0 || screen.height <= 0) {
        return;
    }
    // The DC stands for the whole canvas: it is set once creation succeeded, so a failed attempt
    // is repeated at the next paint.
    if (!canvas.dc && !createOverlayCanvas(canvas, screen.width, screen.height)) {
        return;
    }
    RECT drawn = renderOverlay(canvas, marks, paintPixels, hint, readout);
    if (IsRectEmpty(&drawn)) {
        return;
    }
    const unique_hdc_window screenDc = getDc(nullptr);
    POINT destination{screen.left, screen.top};
    SIZE size{screen.width, screen.height};
    POINT source{0, 0};
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    UPDATELAYEREDWINDOWINFO update{};
    update.cbSize = sizeof(update);
    update.hdcDst = screenDc.get();
    update.pptDst = &destination;
    update.psize = &size;
    update.hdcSrc = canvas.dc.get();
    update.pptSrc = &source;
    update.pblend = &blend;
    update.dwFlags = ULW_ALPHA;
    // The rest of the window keeps what earlier frames put there.
    update.prcDirty = &drawn;
    UpdateLayeredWindowIndirect(overlay, &update);
}

} // namespace tovalin
