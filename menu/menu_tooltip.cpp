#include "menu/menu_tooltip.h"

#include "base/failure_log.h"
#include "base/system_theme.h"
#include "base/unique_resource.h"
#include "base/virtual_screen.h"
#include "l10n/catalog.h"
#include "menu/features.h"
#include "menu/menu_state.h"
#include "menu/shell_edge.h"
#include "menu/tray_menu.h"

#include <commctrl.h>
#include <uxtheme.h>

#include <optional>

namespace tovalin {
namespace {

MenuTooltip& tooltip() {
    return menuState().tooltip;
}

TOOLINFOW toolInfo(HWND mainWindow, wchar_t* text) {
    TOOLINFOW info{};
    // Without the trailing reserved member, which older controls reject.
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    info.hwnd = mainWindow;
    info.uId = 1;
    info.lpszText = text;
    return info;
}

// The Shift+click line of a window item whose program has a name, unless a
// plain click there removes (Shift does not change a removal).
std::wstring withProgramLine(std::wstring text, UINT commandId, bool removes,
                             std::wstring_view program) {
    if (!program.empty() && !isRegisteredRuleItem(commandId) &&
        (!removes || isToggleItem(commandId))) {
        text += L'\n';
        text += catalogFormat(msg::TooltipShiftClickProgram, program);
    }
    return text;
}

// What a click does: a removal names the rule it takes the feature from
// when that is not the window's own.
std::wstring clickText(bool removes, UINT commandId, const GivingRule* giving,
                       std::wstring_view ruleLabel) {
    if (!removes) {
        return catalogText(msg::TooltipRegister);
    }
    const std::optional<FeatureItem> item = featureItemFor(commandId);
    if (item && item->kind == ItemKind::Rule && !ruleLabel.empty()) {
        return catalogFormat(msg::TooltipRemoveFromRule, ruleLabel);
    }
    if (!giving || !item || item->kind == ItemKind::Rule) {
        return catalogText(msg::TooltipRemove);
    }
    const FeatureInfo& info = *item->info;
    if (giving->program.empty()) {
        return catalogFormat(info.givenByRule, giving->label);
    }
    return catalogFormat(info.givenByProgramRule, giving->label, giving->program);
}

// A marked item also says that the Delete key removes it.
std::wstring withDeleteLine(std::wstring text, const MenuItemRecord& record) {
    if (record.marked) {
        text += L'\n';
        text += catalogText(msg::TooltipDeleteRemoves);
    }
    return text;
}

std::wstring withTitleSuffix(std::wstring text, const MenuItemRecord& record) {
    if (record.truncated && !record.fullTitle.empty()) {
        text += L'\n';
        text += shortenText(record.fullTitle, 60);
    }
    return text;
}

// A disabled item says what its row asks for first, and nothing of a click.
std::wstring unavailableText(const MenuItemRecord& record) {
    const std::optional<FeatureItem> item = featureItemFor(record.commandId);
    return withTitleSuffix(item ? catalogText(item->info->unavailable) : std::wstring(), record);
}

LRESULT CALLBACK menuMessageHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_MENU) {
        const MSG* message = reinterpret_cast<const MSG*>(lParam);
        if (message->message == WM_LBUTTONDOWN || message->message == WM_LBUTTONUP) {
            POINT point;
            if (GetCursorPos(&point)) {
                saveClickPoint(point);
            }
        } else if (message->message == WM_KEYDOWN) {
            forgetClickPoint(); // what Enter chooses now is not a click
            const UINT selected = menuItems().selectedId;
            const MenuItemRecord* record = selected ? findItemRecord(selected) : nullptr;
            if (message->wParam == VK_DELETE && record && record->marked) {
                // Removes the selected item's registration, as a click on its mark does.
                menuItems().deleteKeyId = selected;
                EndMenu();
                return TRUE;
            }
        } else if (message->message == WM_MOUSEMOVE) {
            POINT point;
            if (GetCursorPos(&point)) {
                onMenuMouseMove(tooltip().mainWindow, point);
            }
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The tooltip in the menu's mode: the system's dark tooltip where it has one,
// else the menu's own dark colours on an unthemed tooltip.
void applyTooltipLook(HWND tip) {
    const MenuLook& look = menuItems().look;
    if (tooltip().look == look.mode) {
        return;
    }
    tooltip().look = look.mode;
    COLORREF background = GetSysColor(COLOR_INFOBK), text = GetSysColor(COLOR_INFOTEXT);
    if (look.mode != MenuMode::Dark) {
        SetWindowTheme(tip, nullptr, nullptr);
    } else if (systemDrawsDarkMenus()) {
        SetWindowTheme(tip, L"DarkMode_Explorer", nullptr);
    } else {
        SetWindowTheme(tip, L"", L"");
        background = look.palette.background;
        text = look.palette.text;
    }
    SendMessageW(tip, TTM_SETTIPBKCOLOR, background, 0);
    SendMessageW(tip, TTM_SETTIPTEXTCOLOR, text, 0);
}

} // namespace

POINT placeTooltip(int x, int y, int width, int height, const RECT& bounds) {
    int px = x + 12;
    if (px + width > bounds.right) {
        px = x - width - 12;
    }
    px = std::max<int>(px, bounds.left);
    int py = y + 16;
    if (py + height > bounds.bottom) {
        py = y - height - 16;
    }
    py = std::max<int>(py, bounds.top);
    return POINT{px, py};
}

std::wstring selectionTooltipText(const MenuItemRecord& record, std::wstring_view program,
                                  const GivingRule* giving) {
    if (record.unavailable) {
        return unavailableText(record);
    }
    const bool removes =
        record.marked && (isToggleItem(record.commandId) || isRegisteredRuleItem(record.commandId));
    return withTitleSuffix(withDeleteLine(withProgramLine(clickText(removes, record.commandId,
                                                                    giving, record.fullTitle),
                                                          record.commandId, removes, program),
                                          record),
                           record);
}

std::wstring pointerTooltipText(const MenuItemRecord& record, UINT commandId, bool inZone,
                                std::wstring_view program, const GivingRule* giving) {
    if (isToggleItem(commandId) || record.unavailable) {
        return selectionTooltipText(record, program, giving);
    }
    const bool removes = record.marked && (isRegisteredRuleItem(commandId) || inZone);
    return withTitleSuffix(
        withDeleteLine(withProgramLine(clickText(removes, commandId, giving, record.fullTitle),
                                       commandId, removes, program),
                       record),
        record);
}

void showMenuTooltip(HWND mainWindow, const std::wstring& text, int x, int y) {
    if (text.empty() || !IsWindow(mainWindow)) {
        return;
    }
    if (!tooltip().window) {
        tooltip().window.reset(CreateWindowExW(
            WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, uiOwnerFor(mainWindow),
            nullptr, GetModuleHandleW(nullptr), nullptr));
        if (!tooltip().window) {
            return;
        }
        SendMessageW(tooltip().window.get(), TTM_SETMAXTIPWIDTH, 0, 420);
        SendMessageW(tooltip().window.get(), TTM_SETDELAYTIME, TTDT_AUTOPOP, 30000);
        tooltip().text.clear();
        TOOLINFOW info = toolInfo(mainWindow, tooltip().text.data());
        SendMessageW(tooltip().window.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
    applyTooltipLook(tooltip().window.get());
    tooltip().text = text;
    TOOLINFOW info = toolInfo(mainWindow, tooltip().text.data());
    SendMessageW(tooltip().window.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&info));

    const RECT bounds = screenBounds(readVirtualScreen());
    const POINT first = placeTooltip(x, y, 0, 0, bounds);
    SendMessageW(tooltip().window.get(), TTM_TRACKPOSITION, 0, MAKELPARAM(first.x, first.y));
    SendMessageW(tooltip().window.get(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&info));
    RECT rect;
    if (GetWindowRect(tooltip().window.get(), &rect)) {
        const POINT second =
            placeTooltip(x, y, rect.right - rect.left, rect.bottom - rect.top, bounds);
        if (second.x != first.x || second.y != first.y) {
            SendMessageW(tooltip().window.get(), TTM_TRACKPOSITION, 0,
                         MAKELPARAM(second.x, second.y));
        }
    }
}

void hideMenuTooltip() {
    if (tooltip().window) {
        TOOLINFOW info = toolInfo(tooltip().mainWindow, tooltip().text.data());
        SendMessageW(tooltip().window.get(), TTM_TRACKACTIVATE, FALSE,
                     reinterpret_cast<LPARAM>(&info));
    }
}

void destroyMenuTooltip() {
    if (tooltip().window) {
        hideMenuTooltip();
        tooltip().window.reset();
        tooltip().look.reset();
    }
}

void resetHoverState() {
    tooltip().hover = MenuHover{};
}

void beginMenuTracking(HWND mainWindow) {
    tooltip().mainWindow = mainWindow;
    resetHoverState();
    if (!tooltip().hook) {
        tooltip().hook.reset(
            SetWindowsHookExW(WH_MSGFILTER, menuMessageHook, nullptr, GetCurrentThreadId()));
        if (!tooltip().hook) {
            logFailure(L"Menu hook (SetWindowsHookEx WH_MSGFILTER) not set", 0, GetLastError());
        }
    }
}

void endMenuTracking() {
    tooltip().hook.reset();
    resetHoverState();
    hideMenuTooltip();
}

UINT itemAtPoint(const ItemRectMap& rects, POINT point) {
    UINT found = 0;
    uint64_t latest = 0;
    for (const auto& [id, drawn] : rects) {
        const RECT& r = drawn.rect;
        if (point.x >= r.left && point.x < r.right && point.y >= r.top && point.y < r.bottom &&
            (found == 0 || drawn.order > latest)) {
            found = id;
            latest = drawn.order;
        }
    }
    return found;
}

void onMenuSelect(HWND mainWindow, UINT itemId, UINT flags) {
    menuItems().selectedId = flags == 0xFFFF || (flags & (MF_POPUP | MF_SEPARATOR)) ? 0 : itemId;
    if (flags == 0xFFFF) {
        if (itemId == 0) {
            hideMenuTooltip();
            tooltip().hover.hoveredId = 0;
            tooltip().hover.inZone = false;
        }
        return;
    }
    if (flags & MF_MOUSESELECT) {
        return; // the pointer movement looks after mouse selections
    }
    const MenuItemRecord* record = nullptr;
    if (itemId != 0 && !(flags & (MF_POPUP | MF_SEPARATOR))) {
        record = findItemRecord(itemId);
    }
    if (!record) {
        hideMenuTooltip();
        tooltip().hover.hoveredId = 0;
    } else {
        POINT anchor;
        const auto drawn = menuItems().rectMap.find(itemId);
        if (drawn != menuItems().rectMap.end()) {
            anchor = POINT{drawn->second.rect.left, drawn->second.rect.bottom};
        } else if (!GetCursorPos(&anchor)) {
            anchor = POINT{0, 0};
        }
        showMenuTooltip(
            mainWindow,
            selectionTooltipText(*record, programForItem(itemId), givingRuleForItem(itemId)),
            anchor.x, anchor.y);
        tooltip().hover.hoveredId = itemId;
    }
    tooltip().hover.inZone = false;
}

void onMenuMouseMove(HWND mainWindow, POINT point) {
    const ItemRectMap& rects = menuItems().rectMap;
    if (rects.empty()) {
        return;
    }
    const UINT id = itemAtPoint(rects, point);
    const bool inZone =
        id != 0 && inMarkColumn(rects.at(id).rect, point.x, menuCheckWidth(), menuDpi());
    if (id == tooltip().hover.hoveredId && inZone == tooltip().hover.inZone) {
        return;
    }
    tooltip().hover.hoveredId = id;
    tooltip().hover.inZone = inZone;
    const MenuItemRecord* record = id ? findItemRecord(id) : nullptr;
    if (!record) {
        hideMenuTooltip();
        return;
    }
    showMenuTooltip(
        mainWindow,
        pointerTooltipText(*record, id, inZone, programForItem(id), givingRuleForItem(id)), point.x,
        point.y);
}

} // namespace tovalin
