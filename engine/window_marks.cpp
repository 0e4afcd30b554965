/*
 * Records on other programs' windows what was changed there, and undoes it from those records at a
 * later start. giveBackMarkedWindows reads a window's marks and its present state, giveBackFor
 * decides from these values alone what to undo, and the loop carries that out. The state has to be
 * read before the first change, since the decision rests on whether the window still shows the
 * values written to it. Where a program does not answer, marks of unfinished work stay for the
 * next start.
 */
#include "engine/window_marks.h"

#include "base/names.h"
#include "engine/enforcement.h"
#include "engine/responsive.h"

#include <unordered_map>

namespace tovalin {
namespace {

// The whole opacity mark in one window property, which holds a pointer-sized value.
static_assert(sizeof(uintptr_t) >= 8, "the opacity mark needs 64 bits");

// Set in every encoded opacity mark, so that its value is not 0 even when all its fields are: 0
// would read as an absent property.
constexpr uintptr_t kPresent = 1;
constexpr DWORD kLayeredFlags = LWA_ALPHA | LWA_COLORKEY;

uintptr_t propertyValue(HWND window, const wchar_t* name) {
    return reinterpret_cast<uintptr_t>(GetPropW(window, name));
}

bool setProperty(HWND window, const wchar_t* name, uintptr_t value) {
    return SetPropW(window, name, reinterpret_cast<HANDLE>(value)) != FALSE;
}

// Where the removal is refused, a value of 0 reads as no mark all the same.
void clearProperty(HWND window, const wchar_t* name) {
    if (!GetPropW(window, name)) {
        return;
    }
    RemovePropW(window, name);
    if (GetPropW(window, name)) {
        SetPropW(window, name, nullptr);
    }
}

} // namespace

uintptr_t encodeOpacityMark(const OpacityMark& mark) {
    // From the lowest bit: 1 bit present, 2 own flags, 2 written flags, 3 left at 0, 8 own alpha,
    // 8 written alpha, 24 colour key. An own alpha of 255 without flags and a written alpha of 128
    // with LWA_ALPHA (2) give 0x80FF11. Each field is widened before its shift, or the colour key
    // would lose its upper bits.
    return kPresent | (uintptr_t{mark.own.flags & kLayeredFlags} << 1) |
           (uintptr_t{mark.writtenFlags & kLayeredFlags} << 3) | (uintptr_t{mark.own.alpha} << 8) |
           (uintptr_t{mark.writtenAlpha} << 16) | (uintptr_t{mark.own.colorKey & 0xFFFFFF} << 24);
}

std::optional<OpacityMark> decodeOpacityMark(uintptr_t value) {
    // Bits 5 to 7 and those from 48 up are 0 in every encoded mark, so a value with one of them
    // set did not come from encodeOpacityMark.
    if (!(value & kPresent) || (value >> 48) != 0 || (value & 0xE0) != 0) {
        return std::nullopt;
    }
    OpacityMark mark;
    mark.own.flags = static_cast<DWORD>((value >> 1) & kLayeredFlags);
    mark.writtenFlags = static_cast<DWORD>((value >> 3) & kLayeredFlags);
    mark.own.alpha = static_cast<BYTE>(value >> 8);
    mark.writtenAlpha = static_cast<BYTE>(value >> 16);
    mark.own.colorKey = static_cast<COLORREF>((value >> 24) & 0xFFFFFF);
    return mark;
}

bool showsWritten(const OpacityMark& mark, const std::optional<LayeredAttributes>& now) {
    if (mark.writtenFlags == 0) {
        return true; // nothing written yet: nothing of its program's to keep
    }
    // The flags must match exactly: a colour key the program has added since makes the attributes
    // its own.
    if (!now || now->flags != mark.writtenFlags) {
        return false;
    }
    // A value counts only while its flag is set. With 128 written and 200 read, the program has
    // set its own alpha.
    if ((now->flags & LWA_ALPHA) && now->alpha != mark.writtenAlpha) {
        return false;
    }
    // The mark has no separate written key, because writes keep the window's own one.
    return !(now->flags & LWA_COLORKEY) || now->colorKey == mark.own.colorKey;
}

GiveBack giveBackFor(const WindowMarks& marks, const MarkedWindowState& now) {
    GiveBack result;
    result.dropTopmost = marks.topmost && now.topmost;
    const bool layered = (now.exStyle & WS_EX_LAYERED) != 0;
    // Without an opacity mark there is no written value to compare, so an added layered style
    // still counts as ours.
    const bool ours = !marks.opacity || showsWritten(*marks.opacity, now.layered);
    // The other bits are this program's alone; the layered style is the
    // program's own once it has set an alpha of its own.
    const DWORD others = marks.addedExStyle & ~static_cast<DWORD>(WS_EX_LAYERED);
    // Bits the program has removed itself since are not asked for again.
    result.removeExStyle = others & now.exStyle;
    if ((marks.addedExStyle & WS_EX_LAYERED) && layered && ours) {
        result.removeExStyle |= WS_EX_LAYERED;
    }
    // Restoring is for windows that were layered before; where the style was added here, taking it
    // off is enough. The two therefore never come together for one window. Own flags of 0 mean
    // there are no attributes to put back.
    if (marks.opacity && !(marks.addedExStyle & WS_EX_LAYERED) && layered && ours &&
        marks.opacity->writtenFlags != 0 && marks.opacity->own.flags != 0) {
        result.restoreLayered = marks.opacity->own;
    }
    return result;
}

WindowMarks readMarks(HWND window) {
    WindowMarks marks;
    marks.topmost = propertyValue(window, names::kTopmostMark) != 0;
    marks.addedExStyle = static_cast<DWORD>(propertyValue(window, names::kAddedExStyleMark));
    if (const uintptr_t opacity = propertyValue(window, names::kOpacityMark)) {
        marks.opacity = decodeOpacityMark(opacity);
    }
    return marks;
}

bool markTopmost(HWND window) {
    return setProperty(window, names::kTopmostMark, 1);
}

void clearTopmostMark(HWND window) {
    clearProperty(window, names::kTopmostMark);
}

bool markAddedExStyle(HWND window, DWORD bits) {
    const uintptr_t had = propertyValue(window, names::kAddedExStyleMark);
    // Bits already recorded need no write and count as success. Others join them: 0x80000 recorded
    // and 0x20 added give 0x80020.
    return (had & bits) == bits || setProperty(window, names::kAddedExStyleMark, had | bits);
}

void clearAddedExStyleMark(HWND window, DWORD bits) {
    const uintptr_t had = propertyValue(window, names::kAddedExStyleMark);
    if (!(had & bits)) {
        return;
    }
    // The property is rewritten while other bits remain and removed with the last one.
    if (had & ~uintptr_t{bits}) {
        setProperty(window, names::kAddedExStyleMark, had & ~uintptr_t{bits});
    } else {
        clearProperty(window, names::kAddedExStyleMark);
    }
}

bool markOpacity(HWND window, const OpacityMark& mark) {
    const uintptr_t value = encodeOpacityMark(mark);
    return propertyValue(window, names::kOpacityMark) == value ||
           setProperty(window, names::kOpacityMark, value);
}

void clearOpacityMark(HWND window) {
    clearProperty(window, names::kOpacityMark);
}

void clearAllMarks(HWND window) {
    clearTopmostMark(window);
    clearProperty(window, names::kAddedExStyleMark);
    clearOpacityMark(window);
}

std::optional<LayeredAttributes> readLayeredAttributes(HWND window) {
    LayeredAttributes attributes;
    if (!GetLayeredWindowAttributes(window, &attributes.colorKey, &attributes.alpha,
                                    &attributes.flags)) {
        return std::nullopt;
    }
    return attributes;
}

std::vector<HWND> giveBackMarkedWindows() {
    std::vector<HWND> marked;
    std::unordered_map<HWND, std::vector<HWND>> owned;
    for (HWND window : topLevelWindows()) {
        if (readMarks(window).any()) {
            marked.push_back(window);
        }
    }
    // The second walk, which groups windows by their owner, is only worth making when something is
    // marked.
    if (marked.empty()) {
        return marked;
    }
    for (HWND window : topLevelWindows()) {
        if (const HWND owner = GetWindow(window, GW_OWNER)) {
            owned[owner].push_back(window);
        }
    }
    std::vector<HWND> given;
    ResponsivenessCache cache;
    for (HWND window : marked) {
        const WindowMarks marks = readMarks(window);
        MarkedWindowState now;
        now.exStyle = static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE));
        now.topmost = (now.exStyle & WS_EX_TOPMOST) != 0;
        if (now.exStyle & WS_EX_LAYERED) {
            // Left empty when the read fails, which showsWritten takes as no longer ours once
            // something was written.
            now.layered = readLayeredAttributes(window);
        }
        const GiveBack back = giveBackFor(marks, now);
        const bool answers = windowAnswers(window, &cache);
        if (marks.topmost) {
            // A frozen program gets the request queued; the mark stays until it is seen.
            const UINT flags = answers ? kReleaseFlags : kReleaseFlags | SWP_ASYNCWINDOWPOS;
            if (back.dropTopmost) {
                SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
            }
            // Owned windows are taken down even if the window itself has left the topmost band
            // meanwhile.
            for (HWND dialog : owned[window]) {
                if (GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_TOPMOST) {
                    SetWindowPos(dialog, HWND_NOTOPMOST, 0, 0, 0, 0, flags);
                }
            }
            // A program that answers has handled the request by now, and a window that was no
            // longer topmost had nothing to drop. Only a queued request leaves the mark in place.
            if (answers || !back.dropTopmost) {
                clearTopmostMark(window);
            }
        }
        if (back.restoreLayered) {
            const LayeredAttributes& own = *back.restoreLayered;
            SetLayeredWindowAttributes(window, own.colorKey, own.alpha, own.flags);
        }
        if (back.removeExStyle && !answers) {
            // The style goes at a later start; until then it is opaque.
            if (back.removeExStyle & WS_EX_LAYERED) {
                SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
                // The mark must follow the alpha just written. If it still said 128 while the
                // window shows 255, the next start would take 255 for the program's own choice and
                // leave the layered style on.
                OpacityMark shown = marks.opacity.value_or(OpacityMark{});
                shown.writtenAlpha = 255;
                shown.writtenFlags = LWA_ALPHA;
                markOpacity(window, shown);
            }
            // Skips the clearing below and the list of windows given back, so the added style
            // stays on record.
            continue;
        }
        if (back.removeExStyle) {
            SetWindowLongPtrW(window, GWL_EXSTYLE,
                              static_cast<LONG_PTR>(now.exStyle & ~back.removeExStyle));
            // No longer drawn from its layer, the window must paint itself again.
            RedrawWindow(window, nullptr, nullptr,
                         RDW_ERASE | RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
        }
        // clearAllMarks would not do here: it would also take the topmost mark, which has to
        // outlast a request that is still queued.
        clearProperty(window, names::kAddedExStyleMark);
        clearOpacityMark(window);
        given.push_back(window);
    }
    return given;
}

} // namespace tovalin
