#pragma once

#include "base/text_fit.h"

#include <windows.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tovalin {

// Hit-test parts of the size picker.
enum class PickerPart {
    None,
    Move,
    Left,
    Top,
    Right,
    Bottom,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
};

// The pickers' lengths at one DPI; the defaults are those at 96 DPI.
struct PickerMetrics {
    int grip = 20;            // how near an edge or corner a press grabs it
    int buttonHalfWidth = 52; // the Confirm button, 104 x 32
    int buttonHalfHeight = 16;
    int buttonFrame = 5; // the red frame around it
    int handleReach = 7; // how far a handle sticks out of the rectangle
    int readoutGap = 12; // between the rectangle (and its handles) and a readout
    int bandTop = 48;    // the hint band, measured up from the bottom
    int bandBottom = 8;
    int hintFont = 16;      // text height of the hint and the readouts
    int readoutPadding = 6; // around a readout's text, each side horizontally
};
inline constexpr PickerMetrics kPickerMetrics96{};
[[nodiscard]] PickerMetrics pickerMetrics(UINT dpi);

// A tenth of the screen on each axis, within 1..100 (100 when the screen reports nothing).
[[nodiscard]] SIZE pickerMinimumSize(int screenWidth, int screenHeight);
// Grown about its centre to the minimum (shrunk to a maximum above 0 on an
// axis), then moved onto the screen.
[[nodiscard]] RECT normalizeInitialRect(const RECT& rect, SIZE minimum, const RECT& bounds,
                                        SIZE maximum = {0, 0});
// Client coordinates; the button area in the middle is no part.
[[nodiscard]] PickerPart hitTestPicker(const RECT& rect, POINT point,
                                       const PickerMetrics& m = kPickerMetrics96);
// The dragged edges jump to the cursor, no nearer the opposite edges than the
// minimum and no farther than a maximum above 0; the opposite edges stay.
[[nodiscard]] RECT dragRect(PickerPart part, POINT cursor, const RECT& start, SIZE minimum,
                            POINT startCursor, SIZE maximum = {0, 0});
[[nodiscard]] RECT clampRectToScreen(RECT rect, const RECT& bounds, SIZE minimum);
// The rectangle spanned by two corners in any order.
[[nodiscard]] RECT selectionRect(POINT anchor, POINT current);

// The Confirm button with its painted frame, at the rectangle's centre.
[[nodiscard]] RECT confirmButtonArea(const RECT& rect, const PickerMetrics& m = kPickerMetrics96);
// The band at the bottom of the overlay that holds the hint.
[[nodiscard]] RECT hintBand(int width, int height, const PickerMetrics& m = kPickerMetrics96);
// The same band at the bottom of one monitor (client coordinates), within the
// overlay; an empty monitor is the whole overlay.
[[nodiscard]] RECT hintBandOn(const RECT& monitor, int width, int height,
                              const PickerMetrics& m = kPickerMetrics96);
// Where a readout of the given size goes: just below the rectangle, else just
// above it, else inside it, right- or left-aligned, clear of its handles and
// of every blocked area, and always inside the bounds.
[[nodiscard]] RECT placeReadout(const RECT& target, SIZE readout, const RECT& bounds,
                                std::span<const RECT> blocked,
                                const PickerMetrics& m = kPickerMetrics96);

// Where a panel of the given size goes beside a window: right of it, else
// left, else below, else above, a gap away and aligned with its top or left
// edge; failing all, over its top right corner. Always inside the area.
[[nodiscard]] RECT placeBeside(const RECT& window, SIZE panel, const RECT& area, int gap);

// A picker's hint: the pattern with {0} where the window's title goes.
struct HintText {
    std::wstring_view pattern;
    std::wstring_view subject;
};

// The hint's lines within maxWidth: one line with the title shortened in the
// middle as far as needed; where even that is too wide, the pattern broken into
// lines at spaces (its keys are never cut).
[[nodiscard]] std::vector<std::wstring> hintLines(const HintText& hint, int maxWidth,
                                                  const TextWidth& width);

// Where a slider's tooltip of the given size goes: centred on the pointer
// just above the slider, else just below `below` (the button under it),
// always inside the work area.
[[nodiscard]] POINT placeSliderTip(POINT cursor, SIZE tip, const RECT& slider, const RECT& below,
                                   const RECT& work, int gap);

inline constexpr RECT kWholeBuffer{0, 0, LONG_MAX, LONG_MAX};

// A caller's 32-bit premultiplied BGRA pixels (0xAARRGGBB), top-down. A paint
// changes only the pixels inside clip.
struct PixelBuffer {
    uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    RECT clip = kWholeBuffer;
};

inline constexpr uint32_t kVeil = 0xA8000000;
inline constexpr uint32_t kSizeInterior = 0x01000000;
inline constexpr uint32_t kRegionInterior = 0x00000000;
inline constexpr uint32_t kBorder = 0xFFFFFFFF;
inline constexpr uint32_t kHandleFill = 0xFFFFFFFF;
inline constexpr uint32_t kHandleBorder = 0xFFAF401E;
inline constexpr uint32_t kButtonFrame = 0xFFDC0000;
inline constexpr uint32_t kWindowOutline = 0xFF8AB4F8;

// Everything but the hint text, which is drawn with GDI afterwards.
void paintSizePicker(PixelBuffer buffer, const RECT& rect,
                     const PickerMetrics& m = kPickerMetrics96);
// The window's rectangle, where not empty, as a thin outline under the selection.
void paintRegionPicker(PixelBuffer buffer, const RECT& selection,
                       const RECT& windowOutline = RECT{0, 0, 0, 0});

// Where each picture differs from the bare veil (empty when it does not).
[[nodiscard]] RECT sizePickerMarks(const RECT& rect, const PickerMetrics& m = kPickerMetrics96);
[[nodiscard]] RECT regionPickerMarks(const RECT& selection);

// The smallest rectangle holding both; an empty one counts for nothing.
[[nodiscard]] RECT unite(const RECT& a, const RECT& b);

// What a repaint must redraw, within the buffer: all of it the first time
// (no marks before), else where the old and the new marks lie, grown to the
// whole hint band when they reach into it, so that its text is drawn whole.
[[nodiscard]] RECT repaintArea(const std::optional<RECT>& marksBefore, const RECT& marksNow,
                               int width, int height, const PickerMetrics& m = kPickerMetrics96);
[[nodiscard]] RECT repaintArea(const std::optional<RECT>& marksBefore, const RECT& marksNow,
                               int width, int height, const RECT& band);

} // namespace tovalin
