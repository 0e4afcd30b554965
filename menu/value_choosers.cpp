#include "menu/value_choosers.h"

#include "base/virtual_screen.h"
#include "l10n/catalog.h"
#include "l10n/text_forms.h"
#include "menu/menu_items.h"
#include "menu/shell_edge.h"
#include "engine/enforcement.h"
#include "engine/opacity.h"
#include "pickers/opacity_picker.h"
#include "pickers/picker_geometry.h"
#include "pickers/region_picker.h"
#include "pickers/size_picker.h"

#include <shellapi.h>

#include <algorithm>

namespace tovalin {
namespace {

enum class Bound { Minimum, Maximum };

SIZE minimumPickerSize() {
    const VirtualScreen screen = readVirtualScreen();
    return pickerMinimumSize(screen.width, screen.height);
}

bool bigEnough(const RECT& r) {
    const SIZE minimum = minimumPickerSize();
    return r.right - r.left >= minimum.cx && r.bottom - r.top >= minimum.cy;
}

// The minimum or maximum the rule holds; 0 x 0 without a rule.
SIZE registeredSize(Bound bound, const std::optional<Rule>& rule) {
    if (!rule) {
        return SIZE{0, 0};
    }
    return bound == Bound::Minimum ? SIZE{rule->minWidth, rule->minHeight}
                                   : SIZE{rule->maxWidth, rule->maxHeight};
}

// The rule's other size limit bounds the choice: a minimum no larger than the
// maximum, a maximum no smaller than the minimum, so the pass keeps both.
PickerSizeLimits otherLimit(Bound bound, const std::optional<Rule>& rule) {
    if (!rule) {
        return {};
    }
    if (bound == Bound::Minimum) {
        return PickerSizeLimits{{0, 0}, {rule->maxWidth, rule->maxHeight}};
    }
    return PickerSizeLimits{{rule->minWidth, rule->minHeight}, {0, 0}};
}

std::optional<FeatureValue> pickSize(HWND mainWindow, Bound bound, const CommandTarget& target,
                                     const RECT& initial) {
    const SIZE start = registeredSize(bound, target.current);
    const std::optional<RECT> picked =
        runSizePicker(initial, uiOwnerFor(mainWindow), otherLimit(bound, target.current),
                      catalogText(bound == Bound::Minimum ? msg::MinimumSizePickerHint
                                                          : msg::MaximumSizePickerHint),
                      target.label);
    if (!picked || !bigEnough(*picked)) {
        return std::nullopt; // cancelled, or too small: silent
    }
    const SIZE size{picked->right - picked->left, picked->bottom - picked->top};
    if (size.cx == start.cx && size.cy == start.cy) {
        return std::nullopt; // unchanged: silent
    }
    FeatureValue value;
    value.size = size;
    return value;
}

// A rule without a window starts from its own size (800 x 600 for a side it
// leaves open), centred on the primary screen.
std::optional<FeatureValue> pickSizeOfRule(HWND mainWindow, Bound bound,
                                           const CommandTarget& target) {
    const SIZE start = registeredSize(bound, target.current);
    if (!target.current || (start.cx < 1 && start.cy < 1)) {
        showMenuBalloon(catalogText(msg::CannotReadTitle), NIIF_WARNING);
        return std::nullopt;
    }
    const int screenW = GetSystemMetrics(SM_CXSCREEN), screenH = GetSystemMetrics(SM_CYSCREEN);
    const int w = std::min(start.cx < 1 ? 800 : static_cast<int>(start.cx), screenW);
    const int h = std::min(start.cy < 1 ? 600 : static_cast<int>(start.cy), screenH);
    const RECT centred{(screenW - w) / 2, (screenH - h) / 2, (screenW - w) / 2 + w,
                       (screenH - h) / 2 + h};
    return pickSize(mainWindow, bound, target, centred);
}

std::optional<FeatureValue> checkRegion(const CommandTarget& target,
                                        const std::optional<RECT>& picked,
                                        const std::optional<RECT>& current) {
    if (!picked) {
        return std::nullopt;
    }
    if (!bigEnough(*picked)) {
        const SIZE minimum = minimumPickerSize();
        showMenuBalloon(catalogFormat(msg::MoveRegionTooSmall, target.label,
                                      formatSize(minimum.cx, minimum.cy)),
                        NIIF_WARNING);
        return std::nullopt;
    }
    if (current && *current == *picked) {
        return std::nullopt;
    }
    FeatureValue value;
    value.region = *picked;
    return value;
}

int registeredPercent(const CommandTarget& target) {
    return target.current && hasOpacity(*target.current) ? target.current->opacity : kMaxOpacity;
}

std::optional<FeatureValue> pickOpacity(HWND mainWindow, const CommandTarget& target,
                                        const RECT& beside, bool live) {
    EngineContext& engine = engineContext();
    const int start = registeredPercent(target);
    const HWND window = target.window;
    const std::function<void(int)> preview = [&engine, window, live](int percent) {
        if (live) {
            previewOpacity(engine, window, percent);
        }
    };
    const std::optional<int> picked = runOpacityPicker(
        beside, start, mainWindow, catalogText(msg::OpacityPickerHint), target.label, preview);
    if (!picked || *picked == start) {
        if (live) {
            applyAll(engine); // the rules' opacity, or the window's own, back
        }
        return std::nullopt; // cancelled or unchanged: silent
    }
    FeatureValue value;
    value.percent = *picked;
    return value;
}

} // namespace

std::optional<FeatureValue> chooseOpacity(HWND mainWindow, const CommandTarget& target) {
    return pickOpacity(mainWindow, target, target.rect, true);
}

std::optional<FeatureValue> chooseOpacityOfRule(HWND mainWindow, const CommandTarget& target) {
    // Beside the middle of the primary screen.
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2, y = GetSystemMetrics(SM_CYSCREEN) / 2;
    return pickOpacity(mainWindow, target, RECT{x - 1, y - 1, x + 1, y + 1}, false);
}

std::optional<FeatureValue> chooseNothing(HWND, const CommandTarget&) {
    return FeatureValue{};
}

std::optional<FeatureValue> chooseMinimumSize(HWND mainWindow, const CommandTarget& target) {
    return pickSize(mainWindow, Bound::Minimum, target, target.rect);
}

std::optional<FeatureValue> chooseMaximumSize(HWND mainWindow, const CommandTarget& target) {
    return pickSize(mainWindow, Bound::Maximum, target, target.rect);
}

std::optional<FeatureValue> chooseMinimumSizeOfRule(HWND mainWindow, const CommandTarget& target) {
    return pickSizeOfRule(mainWindow, Bound::Minimum, target);
}

std::optional<FeatureValue> chooseMaximumSizeOfRule(HWND mainWindow, const CommandTarget& target) {
    return pickSizeOfRule(mainWindow, Bound::Maximum, target);
}

std::optional<FeatureValue> chooseMoveRegion(HWND mainWindow, const CommandTarget& target) {
    // Maximized (or minimized, for one window), or with the features off, the
    // region picker starts afresh.
    const bool held = engineContext().ruleSet.enabled && !target.zoomed &&
                      (!target.minimized || !target.rule.wholeProgram.empty());
    std::optional<RECT> current;
    if (target.current && hasMoveRegion(*target.current)) {
        current = target.current->moveRegion;
    }
    if (held && current) {
        return checkRegion(target,
                           runSizePicker(*current, uiOwnerFor(mainWindow), {},
                                         catalogText(msg::MoveRegionSizePickerHint), target.label),
                           current);
    }
    // Afresh, with the window and the rule's region to orient by; Enter keeps that region.
    RegionPickerView view;
    if (target.window && !target.minimized) {
        view.window = target.rect;
    }
    view.initial = current;
    // The pickers put the title in and shorten it to fit their monitor.
    view.hintKeep = catalogText(msg::RegionPickerHintKeep);
    view.hintNew = catalogText(msg::RegionPickerHintNew);
    view.hintSubject = target.label;
    return checkRegion(target, runRegionPicker(uiOwnerFor(mainWindow), view), current);
}

std::optional<FeatureValue> chooseMoveRegionOfRule(HWND mainWindow, const CommandTarget& target) {
    if (!target.current || !hasMoveRegion(*target.current)) {
        showMenuBalloon(catalogText(msg::CannotReadTitle), NIIF_WARNING);
        return std::nullopt;
    }
    const RECT current = target.current->moveRegion;
    return checkRegion(target,
                       runSizePicker(current, uiOwnerFor(mainWindow), {},
                                     catalogText(msg::MoveRegionSizePickerHint), target.label),
                       current);
}

std::optional<FeatureValue> chooseWindowPosition(HWND, const CommandTarget& target) {
    FeatureValue value;
    value.position = POINT{target.rect.left, target.rect.top};
    return value;
}

} // namespace tovalin
