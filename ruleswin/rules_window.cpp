/*
 * Shows the rules as a list in a window of their own, where they can be added, edited, duplicated,
 * removed, moved and undone. showRulesWindow makes the window around a heap-allocated
 * RulesWindowState, which WM_NCDESTROY frees. Buttons, Delete and double clicks meet in onCommand,
 * which leads to runEdit or, through the dialog's callback, to saveFromDialog. Both change the
 * rules through changeRules, and a saved change is then picked up by follow, which compares the
 * engine's rules with the copy in `shown` and refills the list when they differ. Callers outside
 * reach the same road through followRulesWindow.
 */
#include "ruleswin/rules_window.h"

#include "base/names.h"
#include "base/window_class.h"
#include "engine/eligibility.h"
#include "engine/enforcement.h"
#include "engine/engine_context.h"
#include "engine/rule_edits.h"
#include "menu/candidates.h"
#include "menu/save_notes.h"
#include "menu/shell_edge.h"
#include "resources/resource.h"
#include "ruleswin/feature_editors.h"
#include "ruleswin/list_columns.h"
#include "ruleswin/rule_dialog.h"
#include "ruleswin/window_place.h"
#include "ruleswin/window_theme.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace tovalin {
namespace {

// The ids run from 100 so that they stay clear of IDOK and IDCANCEL, which IsDialogMessageW sends
// by itself. kClose is IDCANCEL on purpose: Esc then arrives in onCommand as the Close button
// does.
enum : int {
    kList = 100,
    kSettingsLabel,
    kSettingsList,
    kStatus,
    kAdd,
    kEdit,
    kDuplicate,
    kRemove,
    kMoveUp,
    kMoveDown,
    kUndo,
    kClose = IDCANCEL,
};

// The list's columns: the pattern, the program, one per feature, the windows.
constexpr int kFirstFeatureColumn = 2;
// This is also the last column, so loops over the columns run to `<= kWindowsColumn`. With six
// features, columns 2 to 7 would be theirs and this one 8.
constexpr int kWindowsColumn = kFirstFeatureColumn + kFeatureCount;

// One per open window, reached through GWLP_USERDATA. showRulesWindow allocates it and
// WM_NCDESTROY deletes it; raw pointers to it also sit in the list subclass and in the dialog's
// save callback, so both must be gone by then.
struct RulesWindowState {
    HWND mainWindow = nullptr;
    HWND window = nullptr;
    HWND list = nullptr;
    HWND settings = nullptr;
    HWND tooltip = nullptr;
    HWND dialog = nullptr;
    unique_hfont font;
    WindowColouring colouring;
    UINT dpi = 96;
    // False until the first fillList. Without it an empty rule set would equal the empty `shown`,
    // and follow would skip the first fill.
    bool filled = false;
    // A copy of the engine's rules as last drawn. List row i is shown.rules[i] for i below
    // ruleCount, so it must change together with the list's items.
    RuleSet shown;
    // Rules kept but not applied, drawn in the rows after those of `shown`. With 100 in `shown`,
    // the first of these is row 100.
    std::vector<Rule> pastLimit;
    // Parallel to shown.rules. Empty means not counted yet, which countText shows as a blank cell.
    std::vector<int> counts;
    ULONGLONG countedAt = 0;
    // Edits as they were really carried out, newest last. undoLast takes from the back.
    std::vector<RulesEdit> undo;
};

HWND gRulesWindow = nullptr;

// A change while something modal runs would nest a save inside its wait,
// or a dialog inside the menu's command.
bool uiBusy() {
    return shellEdge().uiBusy && shellEdge().uiBusy();
}

// Null before onCreate has stored the pointer and again after WM_NCDESTROY, so callers must test
// it.
RulesWindowState* stateOf(HWND window) {
    return reinterpret_cast<RulesWindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

UINT dpiOf(HWND window) {
    const UINT dpi = GetDpiForWindow(window);
    return dpi ? dpi : 96;
}

// Lengths in this code are written for 96 DPI. MulDiv rounds to the nearest: 10 at 144 DPI gives
// 15, and 130 at 120 DPI gives 163, from 162.5.
int scaled(int length, UINT dpi) {
    return MulDiv(length, static_cast<int>(dpi), 96);
}

// The 10 by 10 size is only a start; layOut gives each control its place. For a child window the
// menu argument carries the control's id, which GetDlgItem and WM_COMMAND use later.
HWND addControl(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id,
                DWORD exStyle = 0) {
    return CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

int ruleCount(const RulesWindowState& state) {
    return static_cast<int>(state.shown.rules.size());
}

// Gives -1 when nothing is selected. The row may also be that of a rule past the limit, so callers
// compare it with ruleCount before they index shown.rules.
int selectedRow(const RulesWindowState& state) {
    return ListView_GetNextItem(state.list, -1, LVNI_SELECTED);
}

void selectRow(const RulesWindowState& state, int row) {
    const int rows = ListView_GetItemCount(state.list);
    if (rows == 0) {
        return;
    }
    // After the last of five rows is removed, a request for row 4 lands on row 3. The upper bound
    // is the number of list items, so rows past the limit can be selected too.
    row = std::clamp(row, 0, rows - 1);
    ListView_SetItemState(state.list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    ListView_SetItemState(state.list, row, LVIS_SELECTED | LVIS_FOCUSED,
                          LVIS_SELECTED | LVIS_FOCUSED);
    ListView_EnsureVisible(state.list, row, FALSE);
}

// Buttons that act on a rule are there while one that applies is selected.
void enableButtons(const RulesWindowState& state) {
    const int row = selectedRow(state);
    // False for rows past the limit as well, so those rules can be looked at here but not changed.
    // With three rules and row 2 selected, Move down is off because 2 + 1 is not below 3.
    const bool rule = row >= 0 && row < ruleCount(state);
    const HWND window = state.window;
    const HWND focus = GetFocus();
    EnableWindow(GetDlgItem(window, kEdit), rule);
    EnableWindow(GetDlgItem(window, kDuplicate), rule);
    EnableWindow(GetDlgItem(window, kRemove), rule);
    EnableWindow(GetDlgItem(window, kMoveUp), rule && row > 0);
    EnableWindow(GetDlgItem(window, kMoveDown), rule && row + 1 < ruleCount(state));
    EnableWindow(GetDlgItem(window, kUndo), !state.undo.empty());
    // A button that has just gone grey (Move up at the top) hands the keys back to the list.
    if (focus && IsChild(window, focus) && !IsWindowEnabled(focus)) {
        SetFocus(state.list);
    }
}

void setStatus(const RulesWindowState& state, const std::wstring& text) {
    SetWindowTextW(GetDlgItem(state.window, kStatus), text.c_str());
}

void setCell(HWND list, int row, int column, const std::wstring& text) {
    ListView_SetItemText(list, row, column, const_cast<wchar_t*>(text.c_str()));
}

// Rows from ruleCount on get the "not applied" text in place of a number. The size test covers the
// time between a refill and the next count, when `counts` is shorter than the list.
std::wstring countText(const RulesWindowState& state, int row) {
    if (row >= ruleCount(state)) {
        return catalogText(msg::NotApplied);
    }
    const size_t index = static_cast<size_t>(row);
    return index < state.counts.size() ? std::to_wstring(state.counts[index]) : std::wstring();
}

// Inserting sets the text of column 0 and creates the item; the other cells are subitems and can
// only be set once it exists. Rows must therefore be inserted in ascending order, as fillList
// does. The casts drop const because the list view's structures want a plain pointer, though the
// text is only read here.
void fillRow(const RulesWindowState& state, int row, const Rule& rule, bool insert) {
    if (insert) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = row;
        item.pszText = const_cast<wchar_t*>(rule.pattern.c_str());
        ListView_InsertItem(state.list, &item);
    } else {
        setCell(state.list, row, 0, rule.pattern);
    }
    setCell(state.list, row, 1, rule.program);
    // The cell's column comes from the feature's value, while columnTitle and columnWidth find the
    // editor by its position in kFeatureEditors. Titles stand over the right cells only while
    // entry i of that table has feature value i.
    for (const FeatureEditor& column : kFeatureEditors) {
        setCell(state.list, row, kFirstFeatureColumn + static_cast<int>(column.feature),
                cellText(column, rule));
    }
    setCell(state.list, row, kWindowsColumn, countText(state, row));
}

void fillSettings(const RulesWindowState& state) {
    const std::vector<SettingRow> rows = settingRows(state.shown);
    ListView_DeleteAllItems(state.settings);
    for (size_t i = 0; i < rows.size(); ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = const_cast<wchar_t*>(rows[i].name.c_str());
        ListView_InsertItem(state.settings, &item);
        setCell(state.settings, static_cast<int>(i), 1, rows[i].value);
    }
}

// The list anew from the rules, the selection on the same rule where it still is.
void fillList(RulesWindowState& state, const RuleSet& rules) {
    const int row = selectedRow(state);
    // Copied before `shown` is replaced below, since the row number has no fixed meaning once the
    // rules have changed.
    std::optional<Rule> selected;
    if (row >= 0 && row < ruleCount(state)) {
        selected = state.shown.rules[static_cast<size_t>(row)];
    }
    state.shown = rules;
    state.pastLimit = rulesPastLimit(rules, readVirtualScreen());
    // Drawing is held back while the rows are rebuilt, to avoid flicker and a repaint for each
    // row. It must be turned on again below, or the list stays frozen.
    SendMessageW(state.list, WM_SETREDRAW, FALSE, 0);
    ListView_DeleteAllItems(state.list);
    int at = 0;
    for (const Rule& rule : state.shown.rules) {
        fillRow(state, at++, rule, true);
    }
    for (const Rule& rule : state.pastLimit) {
        fillRow(state, at++, rule, true);
    }
    SendMessageW(state.list, WM_SETREDRAW, TRUE, 0);
    fillSettings(state);
    if (selected) {
        // The old row is passed along with the rule so that the search knows where it stood. If
        // the rule is gone, selectRow keeps the same row number, clamped to the list; if nothing
        // was selected before, only the very first fill selects row 0.
        const int again = locateRule(state.shown.rules, *selected, row);
        selectRow(state, again >= 0 ? again : row);
    } else if (row >= 0) {
        selectRow(state, row);
    } else if (!state.filled) {
        selectRow(state, 0);
    }
    state.filled = true;
    enableButtons(state);
}

// Collects title and program of each candidate window and has them matched against the rules in
// `shown`. The cells are rewritten only when some count differs, and a minimised window skips the
// work altogether.
void updateCounts(RulesWindowState& state) {
    if (IsIconic(state.window)) {
        return;
    }
    EngineContext& engine = engineContext();
    std::vector<SeenWindow> seen;
    for (const CandidateWindow& candidate : buildCandidateList(state.mainWindow)) {
        seen.push_back(SeenWindow{candidate.title, windowProgram(engine, candidate.window)});
    }
    std::vector<int> counts = windowCounts(state.shown, seen);
    if (counts == state.counts) {
        return;
    }
    state.counts = std::move(counts);
    // Stops at ruleCount, so rows past the limit keep their "not applied" text.
    for (int row = 0; row < ruleCount(state); ++row) {
        setCell(state.list, row, kWindowsColumn, countText(state, row));
    }
}

// Brings the window in line with the engine, and is meant to be called often: with the same rules
// and a recent count it costs one comparison. It reads the engine's rule set as it stands and does
// not reload the file itself.
void follow(RulesWindowState& state) {
    const RuleSet& rules = engineContext().ruleSet;
    const bool changed = !state.filled || !(rules == state.shown);
    if (changed) {
        fillList(state, rules);
        // Any non-empty result in updateCounts now differs from the empty list, so the cells that
        // fillList drew with the old rows' counts are written again. If the window is minimised,
        // the comparison still fails at the first count after it is restored.
        state.counts.clear();
    }
    // Reading every window's title is what a pass costs; once a second is enough for a count.
    const ULONGLONG now = GetTickCount64();
    if (changed || now - state.countedAt >= 1000) {
        state.countedAt = now;
        updateCounts(state);
    }
    if (state.dialog && IsWindow(state.dialog)) {
        // Runs even when the list did not change; the dialog decides for itself whether its rule
        // was touched.
        ruleDialogFollow(state.dialog, rules);
    }
}

// The dialog stays open, saying nothing: the user tries again when the menu or the save is done.
constexpr MessageId kStillBusy = -1;

// One change, saved as a change from the menu is: only its lines, the same
// read-back, a pass at once. The edit goes to the rule where it stands in
// the file now; what did happen is kept for Ctrl+Z.
EditOutcome runEdit(RulesWindowState& state, const RulesEdit& wanted, bool keepForUndo,
                    bool* gone = nullptr) {
    EngineContext& engine = engineContext();
    interruptPass(engine); // a pass this runs inside must not undo it
    syncEngineContext(engine, state.mainWindow);
    RulesEdit done = wanted;
    bool missing = false;
    // The lambda edits the rule set that changeRules hands it, and returning false means there is
    // nothing to save. `done` and `missing` are set afresh on entry, so a second call would not
    // build on an index or rule left by the first.
    const EditOutcome outcome = changeRules(engine, [&](RuleSet& rules) {
        done = wanted;
        missing = false;
        if (done.kind == RulesEdit::Insert) {
            // An insert has no rule to look for, only a position, cut to the end of the list.
            // saveFromDialog relies on this: its INT_MAX becomes 5 when there are five rules.
            done.index = std::min(done.index, static_cast<int>(rules.rules.size()));
        } else {
            // The row is only where the rule was seen. If another change moved it from 2 to 4, the
            // edit must go to 4, or it would hit a different rule.
            done.index = locateRule(rules.rules, done.rule, done.index);
            if (done.index < 0) {
                missing = true;
                return false;
            }
            // Keeps the rule as it stands now, not as the list showed it, so that undoing a
            // removal brings back its latest contents.
            done.rule = rules.rules[static_cast<size_t>(done.index)];
        }
        return applyEdit(rules, done);
    });
    if (gone) {
        *gone = missing;
    }
    if (outcome == EditOutcome::Saved) {
        if (keepForUndo) {
            // `done` and not `wanted`, because the inverse needs the index and rule that were
            // really used.
            state.undo.push_back(done);
        }
        // follow first, since it rebuilds the list and restores the old selection; selectRow then
        // moves the selection to where the edit left its rule. The other way round, the row would
        // be chosen in the outdated list.
        follow(state);
        selectRow(state, indexAfter(done));
        setStatus(state, {});
    } else if (outcome == EditOutcome::NotSaved) {
        setStatus(state, catalogText(msg::RulesSaveFailed));
        showMenuBalloon(catalogText(msg::RulesSaveFailed), NIIF_WARNING);
        follow(state);
    } else if (missing) {
        setStatus(state, catalogText(msg::RuleGoneMeanwhile));
        // The rule vanished since the list was drawn, so the list is refreshed to show that.
        follow(state);
    } else if (wanted.kind == RulesEdit::Insert) {
        setStatus(state, catalogFormat(msg::RuleLimitReached, wanted.rule.pattern));
    }
    showPendingSaveNotes(); // what the save found, as after a command from the menu
    enableButtons(state);
    return outcome;
}

// The dialog's save callback, following the contract of RuleDialogSetup::save: 0 closes the
// dialog, below 0 keeps it open silently, and a message id keeps it open with that reason. A new
// rule goes through runEdit; an edited one is merged here, because it needs three versions of the
// rule: `before` and `edited` for what the user changed, and `seen` to find it.
MessageId saveFromDialog(RulesWindowState& state, bool isNew, const Rule& before,
                         const Rule& edited, const Rule& seen, int index) {
    if (uiBusy()) {
        MessageBeep(MB_OK);
        return kStillBusy;
    }
    if (isNew) {
        RulesEdit edit;
        edit.kind = RulesEdit::Insert;
        edit.index = INT_MAX;
        edit.rule = edited;
        switch (runEdit(state, edit, true)) {
        case EditOutcome::Saved:
            return 0;
        case EditOutcome::NotSaved:
            return msg::RulesSaveFailed;
        // An insert is never reported as missing, so an unchanged outcome here means that
        // applyEdit turned the rule down.
        case EditOutcome::Unchanged:
            break;
        }
        return msg::RuleLimitReached;
    }
    // Only the fields the user changed, on the rule as the file holds it now.
    EngineContext& engine = engineContext();
    interruptPass(engine);
    syncEngineContext(engine, state.mainWindow);
    RulesEdit done;
    bool missing = false;
    const EditOutcome outcome = changeRules(engine, [&](RuleSet& rules) {
        const int at = locateRule(rules.rules, seen, index);
        missing = at < 0;
        if (missing) {
            return false;
        }
        Rule& rule = rules.rules[static_cast<size_t>(at)];
        // If the user changed only the pattern while the file got a new program for this rule,
        // `after` has the user's pattern and the file's program. Storing `edited` whole would undo
        // the other change.
        const Rule after = withChangedFields(rule, before, edited);
        // Nothing left to change, for example when the file already holds the same values. The
        // outcome is neither missing nor failed, so the function returns 0 and no undo entry is
        // made.
        if (after == rule) {
            return false;
        }
        // Must come before the assignment below: `rule` is a reference into the set, and undo
        // needs its old contents.
        done = RulesEdit{RulesEdit::Replace, at, rule, after, 0};
        rule = after;
        return true;
    });
    showPendingSaveNotes();
    if (outcome == EditOutcome::NotSaved) {
        follow(state);
        return msg::RulesSaveFailed;
    }
    if (missing) {
        follow(state);
        return msg::RuleGoneMeanwhile;
    }
    if (outcome == EditOutcome::Saved) {
        state.undo.push_back(done);
        follow(state);
        selectRow(state, done.index);
        setStatus(state, {});
    }
    enableButtons(state);
    return 0;
}

// At most one dialog at a time: a second request only brings the open one forward, whatever row
// was asked for. For a new rule `row` is ignored and the setup keeps index -1.
void openDialog(RulesWindowState& state, bool isNew, int row) {
    if (state.dialog && IsWindow(state.dialog)) {
        SetForegroundWindow(state.dialog);
        return;
    }
    RuleDialogSetup setup;
    setup.owner = state.window;
    setup.mainWindow = state.mainWindow;
    setup.isNew = isNew;
    if (!isNew) {
        if (row < 0 || row >= ruleCount(state)) {
            return;
        }
        setup.index = row;
        setup.rule = state.shown.rules[static_cast<size_t>(row)];
    }
    // The callback holds a bare pointer to the state. That works because onDestroy destroys the
    // dialog before WM_NCDESTROY deletes the state.
    RulesWindowState* owner = &state;
    setup.save = [owner, isNew](const Rule& before, const Rule& edited, const Rule& seen,
                                int index) {
        return saveFromDialog(*owner, isNew, before, edited, seen, index);
    };
    // May be null when the dialog cannot be made; users of this field test for null and then
    // IsWindow, as the dialog can also close by itself and leave an old handle here.
    state.dialog = openRuleDialog(std::move(setup));
}

void selectedEdit(RulesWindowState& state, RulesEdit::Kind kind, int delta = 0) {
    const int row = selectedRow(state);
    if (row < 0 || row >= ruleCount(state)) {
        return;
    }
    RulesEdit edit;
    edit.kind = kind;
    edit.index = row;
    edit.rule = state.shown.rules[static_cast<size_t>(row)];
    edit.delta = delta;
    if (kind == RulesEdit::Insert) {
        edit.index = row + 1; // a duplicate goes right after its rule
    }
    if (kind == RulesEdit::Move) {
        // The Move buttons are greyed at the ends, but the limits are checked here too: with five
        // rules, row 4 and delta 1 give 5, which is refused.
        const int to = row + delta;
        if (to < 0 || to >= ruleCount(state)) {
            return;
        }
    }
    (void)runEdit(state, edit, true);
}

void undoLast(RulesWindowState& state) {
    if (state.undo.empty()) {
        return;
    }
    const RulesEdit last = state.undo.back();
    // Popped before runEdit, which ends in enableButtons: the Undo button's state comes from
    // whether this stack is empty. The inverse is run with keepForUndo false, so pressing Ctrl+Z
    // twice steps back over two edits instead of undoing the undo.
    state.undo.pop_back();
    (void)runEdit(state, inverseOf(last), false);
}

void onCommand(RulesWindowState& state, int id) {
    // Closing is let through, since it neither saves a change nor opens a dialog.
    if (uiBusy() && id != kClose) {
        MessageBeep(MB_OK);
        return;
    }
    switch (id) {
    case kAdd:
        openDialog(state, true, -1);
        break;
    // Enter normally comes as kEdit, because the window answers DM_GETDEFID with it; IDOK is the
    // id IsDialogMessageW uses when there is no default button.
    case IDOK: // Enter
    case kEdit:
        openDialog(state, false, selectedRow(state));
        break;
    case kDuplicate:
        selectedEdit(state, RulesEdit::Insert);
        break;
    case kRemove:
        selectedEdit(state, RulesEdit::Remove);
        break;
    case kMoveUp:
        selectedEdit(state, RulesEdit::Move, -1);
        break;
    case kMoveDown:
        selectedEdit(state, RulesEdit::Move, 1);
        break;
    case kUndo:
        undoLast(state);
        break;
    case kClose:
        // The state is freed before this call returns, so nothing after it may read `state`. The
        // focus test below looks at `id` first, and kClose is not among the ids it accepts.
        DestroyWindow(state.window);
        break;
    default:
        break;
    }
    // The keys go back to the list, where the next change is chosen.
    if (id == kDuplicate || id == kRemove || id == kMoveUp || id == kMoveDown || id == kUndo) {
        if (IsWindow(state.window) && GetFocus() != state.list) {
            SetFocus(state.list);
        }
    }
}

// --- Layout ------------------------------------------------------------------

constexpr int kButtons[] = {kAdd, kEdit, kDuplicate, kRemove, kMoveUp, kMoveDown, kUndo};

// Works upward from the bottom edge, and the rule list takes the height left over. At 96 DPI with
// a client area of 1100 by 520, Close is at y 482, the settings at 348, their label at 326, and
// the list is 940 wide and 310 high.
void layOut(const RulesWindowState& state) {
    RECT client;
    GetClientRect(state.window, &client);
    const UINT dpi = state.dpi;
    const auto s = [dpi](int v) { return scaled(v, dpi); };
    const int margin = s(10);
    const int buttonWidth = s(130);
    const int buttonHeight = s(28);
    const int gap = s(6);
    const int right = client.right - margin;
    const int bottom = client.bottom - margin;
    const int listRight = right - buttonWidth - margin;
    const int settingsHeight = s(128);
    const int statusHeight = s(20);
    const auto place = [&](HWND control, int x, int y, int w, int h) {
        // A minimised window has an empty client area, which makes these sizes negative; they are
        // held at 1 at least.
        SetWindowPos(control, nullptr, x, y, std::max(w, 1), std::max(h, 1),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    };
    const int closeTop = bottom - buttonHeight;
    const int settingsTop = closeTop - gap - settingsHeight;
    const int labelTop = settingsTop - s(22);
    place(state.list, margin, margin, listRight - margin, labelTop - gap - margin);
    place(GetDlgItem(state.window, kSettingsLabel), margin, labelTop, s(200), s(20));
    place(state.settings, margin, settingsTop, listRight - margin, settingsHeight);
    place(GetDlgItem(state.window, kStatus), margin, closeTop + s(5), listRight - margin,
          statusHeight);
    int y = margin;
    for (const int id : kButtons) {
        place(GetDlgItem(state.window, id), right - buttonWidth, y, buttonWidth, buttonHeight);
        y += buttonHeight + gap;
        // Extra space splits the buttons into groups. At 96 DPI Remove starts at 112, so Move up
        // would follow at 146 and is put at 158 instead.
        if (id == kRemove || id == kMoveDown) {
            y += gap * 2;
        }
    }
    place(GetDlgItem(state.window, kClose), right - buttonWidth, closeTop, buttonWidth,
          buttonHeight);
}

// Column widths at 96 DPI: the pattern, the program, the features, the windows.
int columnWidth(int column) {
    if (column == 0) {
        return 190;
    }
    if (column == 1) {
        return 90;
    }
    if (column == kWindowsColumn) {
        return 80;
    }
    switch (kFeatureEditors[column - kFirstFeatureColumn].kind) {
    case ValueKind::Toggle:
        return 70;
    case ValueKind::Region:
        return 135;
    case ValueKind::Point:
        return 95;
    case ValueKind::Size:
    case ValueKind::Percent:
        break;
    }
    return 85;
}

const wchar_t* columnTitle(int column) {
    if (column == 0) {
        return catalogText(msg::ColumnPattern);
    }
    if (column == 1) {
        return catalogText(msg::ColumnProgram);
    }
    if (column == kWindowsColumn) {
        return catalogText(msg::ColumnWindows);
    }
    return catalogText(kFeatureEditors[column - kFirstFeatureColumn].title);
}

void addColumns(const RulesWindowState& state) {
    const auto add = [&](HWND list, int index, const wchar_t* title, int width) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        column.pszText = const_cast<wchar_t*>(title);
        column.cx = scaled(width, state.dpi);
        column.iSubItem = index;
        ListView_InsertColumn(list, index, &column);
    };
    for (int column = 0; column <= kWindowsColumn; ++column) {
        add(state.list, column, columnTitle(column), columnWidth(column));
    }
    add(state.settings, 0, catalogText(msg::SettingsSection), 200);
    add(state.settings, 1, catalogText(msg::ColumnValue), 300);
}

// Measured in the list's font, so after it is set.
void fitColumnsToHeadings(const RulesWindowState& state) {
    // Both lists are indexed by column, and the result is read with the same index, so
    // fittedColumnWidths has to return one width for each column.
    std::vector<int> widths, headings;
    for (int column = 0; column <= kWindowsColumn; ++column) {
        widths.push_back(ListView_GetColumnWidth(state.list, column));
        headings.push_back(ListView_GetStringWidth(state.list, columnTitle(column)));
    }
    const std::vector<int> fitted = fittedColumnWidths(widths, headings, state.dpi);
    for (int column = 0; column <= kWindowsColumn; ++column) {
        if (fitted[column] != widths[column]) {
            ListView_SetColumnWidth(state.list, column, fitted[column]);
        }
    }
}

// All of the rules window that is not the list's columns, with room for the
// list's vertical scroll bar.
int chromeWidth(const RulesWindowState& state) {
    RECT window{}, list{};
    GetWindowRect(state.window, &window);
    GetClientRect(state.list, &list);
    // The list's client width already leaves out a scroll bar that is showing. With a window of
    // 1000 and a 17 pixel bar, a client width of 803 with the bar and 820 without it both give
    // 197.
    const bool scrolls = (GetWindowLongPtrW(state.list, GWL_STYLE) & WS_VSCROLL) != 0;
    return (window.right - window.left) - (list.right - list.left) +
           (scrolls ? 0 : GetSystemMetricsForDpi(SM_CXVSCROLL, state.dpi));
}

int columnsWidth(const RulesWindowState& state) {
    int width = 0;
    for (int column = 0; column <= kWindowsColumn; ++column) {
        width += ListView_GetColumnWidth(state.list, column);
    }
    return width;
}

// Scales the widths as they are now, not the defaults, so columns the user has dragged keep their
// proportions. From 96 to 144 DPI, 190 becomes 285.
void rescaleColumns(const RulesWindowState& state, UINT from, UINT to) {
    for (const HWND list : {state.list, state.settings}) {
        const int columns = Header_GetItemCount(ListView_GetHeader(list));
        for (int i = 0; i < columns; ++i) {
            ListView_SetColumnWidth(list, i,
                                    MulDiv(ListView_GetColumnWidth(list, i), static_cast<int>(to),
                                           static_cast<int>(from)));
        }
    }
}

// The state owns the font, and the controls only borrow it, so it has to live as long as they do.
// EnumChildWindows also goes down into children of children, which is how the lists' headers get
// it.
void setFonts(RulesWindowState& state) {
    state.font.reset(createUiFont(9, state.dpi));
    EnumChildWindows(
        state.window,
        [](HWND child, LPARAM font) -> BOOL {
            SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(state.font.get()));
}

// A missing tooltip is tolerated: the window works without it, and onDpiChanged tests for it. As a
// popup owned by the rules window, it is destroyed with it.
void addTooltip(RulesWindowState& state) {
    state.tooltip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                    WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, state.window,
                                    nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!state.tooltip) {
        return;
    }
    // Setting a maximum width is what lets the tip wrap onto several lines.
    SendMessageW(state.tooltip, TTM_SETMAXTIPWIDTH, 0, scaled(360, state.dpi));
    for (const HWND tool : {ListView_GetHeader(state.list), GetDlgItem(state.window, kMoveUp),
                            GetDlgItem(state.window, kMoveDown)}) {
        TTTOOLINFOW info{};
        info.cbSize = sizeof(info);
        // uId is a window handle here, not a number, and the tooltip subclasses that window to see
        // the mouse, so no messages need relaying.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = state.window;
        info.uId = reinterpret_cast<UINT_PTR>(tool);
        info.lpszText = const_cast<wchar_t*>(catalogText(msg::TooltipRuleOrder));
        SendMessageW(state.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

// The list's header tells its parent, the list, how to draw it.
LRESULT CALLBACK listSubclass(HWND list, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                              DWORD_PTR data) {
    if (message == WM_NOTIFY) {
        auto* state = reinterpret_cast<RulesWindowState*>(data);
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        // The header's notifications stop at the list and never reach rulesWindowProc, hence the
        // subclass. When paintDarkHeader declines, the list's own handling goes on.
        if (header->hwndFrom == ListView_GetHeader(list) &&
            paintDarkHeader(state->colouring, header, result)) {
            return result;
        }
    }
    return DefSubclassProc(list, message, wParam, lParam);
}

// Rows from `applied` on are greyed.
LRESULT onListDraw(const RulesWindowState& state, NMLVCUSTOMDRAW& draw, int applied) {
    if (draw.nmcd.dwDrawStage == CDDS_PREPAINT) {
        // Without this answer the list would not send the per-item stage handled below.
        return CDRF_NOTIFYITEMDRAW;
    }
    if (draw.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
        // Rules past the 100th are kept in the file, and shown, but not applied.
        LRESULT result = CDRF_DODEFAULT;
        if (static_cast<int>(draw.nmcd.dwItemSpec) >= applied) {
            draw.clrText = state.colouring.greyText;
            result = CDRF_NEWFONT;
        }
        // The system draws the selection of a list without the focus light,
        // which white text would not stand out on.
        if (state.colouring.theme.dark && (draw.nmcd.uItemState & CDIS_SELECTED) &&
            GetFocus() != draw.nmcd.hdr.hwndFrom) {
            // Clearing the selected flag makes the list use the colours given here for this row
            // instead of its own selection colours. It affects the drawing only; the row stays
            // selected.
            draw.nmcd.uItemState &= ~CDIS_SELECTED;
            draw.clrTextBk = RGB(77, 77, 77);
            result = CDRF_NEWFONT;
        }
        return result;
    }
    return CDRF_DODEFAULT;
}

LRESULT onNotify(RulesWindowState& state, NMHDR& header) {
    if (header.hwndFrom == state.list) {
        switch (header.code) {
        case LVN_ITEMCHANGED:
            enableButtons(state);
            return 0;
        case NM_DBLCLK:
            // Through onCommand, so the busy check applies to the mouse and the Delete key as
            // well. With no row selected, openDialog and selectedEdit do nothing.
            onCommand(state, kEdit);
            return 0;
        case LVN_KEYDOWN:
            if (reinterpret_cast<NMLVKEYDOWN&>(header).wVKey == VK_DELETE) {
                onCommand(state, kRemove);
            }
            return 0;
        case NM_CUSTOMDRAW:
            return onListDraw(state, reinterpret_cast<NMLVCUSTOMDRAW&>(header), ruleCount(state));
        default:
            break;
        }
    }
    if (header.hwndFrom == state.settings && header.code == NM_CUSTOMDRAW) {
        // INT_MAX as the limit means that no settings row is greyed.
        return onListDraw(state, reinterpret_cast<NMLVCUSTOMDRAW&>(header), INT_MAX);
    }
    return 0;
}

HWND createList(HWND window, int id, DWORD extraStyle) {
    const HWND list = addControl(
        window, WC_LISTVIEWW, L"",
        WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | extraStyle, id);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    return list;
}

LRESULT onCreate(HWND window, const CREATESTRUCTW* create) {
    auto* state = static_cast<RulesWindowState*>(create->lpCreateParams);
    // Stored first, because the controls made below send notifications to this window while they
    // are being set up.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    state->window = window;
    state->dpi = dpiOf(window);
    state->list = createList(window, kList, 0);
    addControl(window, L"STATIC", catalogText(msg::SettingsSection), SS_LEFT, kSettingsLabel);
    state->settings = createList(window, kSettingsList, LVS_NOSORTHEADER);
    addControl(window, L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, kStatus);
    const std::pair<int, MessageId> buttons[] = {
        {kAdd, msg::ButtonAdd},
        {kEdit, msg::ButtonEdit},
        {kDuplicate, msg::ButtonDuplicate},
        {kRemove, msg::ButtonRemove},
        {kMoveUp, msg::ButtonMoveUp},
        {kMoveDown, msg::ButtonMoveDown},
        {kUndo, msg::ButtonUndo},
        {kClose, msg::Close},
    };
    for (const auto& [id, text] : buttons) {
        addControl(window, L"BUTTON", catalogText(text), WS_TABSTOP | BS_PUSHBUTTON, id);
    }
    if (!state->list || !state->settings) {
        // A return of -1 makes CreateWindowExW destroy the window. With the pointer cleared,
        // WM_NCDESTROY finds no state, and showRulesWindow deletes it once.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0); // the caller frees it
        return -1;
    }
    for (const HWND list : {state->list, state->settings}) {
        SetWindowSubclass(list, listSubclass, 1, reinterpret_cast<DWORD_PTR>(state));
    }
    // The order matters: the columns must exist before they can be fitted, and the font must be
    // set before headings are measured. follow comes last, when there are controls and columns to
    // fill.
    addColumns(*state);
    applyColouring(window, state->colouring);
    setFonts(*state);
    fitColumnsToHeadings(*state);
    addTooltip(*state);
    layOut(*state);
    follow(*state);
    return 0;
}

// The normal position is the restored rectangle even while the window is maximised, so both are
// saved and the window can later be restored to its former size. It needs a living window, so it
// runs at WM_DESTROY.
void keepPlace(const RulesWindowState& state) {
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(WINDOWPLACEMENT);
    if (GetWindowPlacement(state.window, &placement)) {
        saveWindowPlace(engineContext().settingsPath,
                        WindowPlace{placement.rcNormalPosition,
                                    placement.showCmd == SW_MAXIMIZE || IsZoomed(state.window)});
    }
}

void onDestroy(RulesWindowState& state) {
    keepPlace(state);
    if (state.dialog && IsWindow(state.dialog)) {
        // Before the state goes, as the dialog's save callback points to it.
        DestroyWindow(state.dialog);
    }
    // Procedure and id must match those given to SetWindowSubclass. At WM_DESTROY the child
    // windows still exist; they are destroyed before this window's WM_NCDESTROY.
    RemoveWindowSubclass(state.list, listSubclass, 1);
    RemoveWindowSubclass(state.settings, listSubclass, 1);
    gRulesWindow = nullptr;
}

void onDpiChanged(RulesWindowState& state, UINT dpi, const RECT& suggested) {
    const UINT old = state.dpi;
    // Set before SetWindowPos, which can send WM_SIZE at once, and layOut reads this value. The
    // old one is kept for the ratio in rescaleColumns. The final layOut is still needed, as
    // WM_SIZE does not come when the client size stays the same.
    state.dpi = dpi;
    SetWindowPos(state.window, nullptr, suggested.left, suggested.top,
                 suggested.right - suggested.left, suggested.bottom - suggested.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    setFonts(state);
    rescaleColumns(state, old, dpi);
    fitColumnsToHeadings(state); // text does not scale exactly with the DPI
    if (state.tooltip) {
        SendMessageW(state.tooltip, TTM_SETMAXTIPWIDTH, 0, scaled(360, dpi));
    }
    layOut(state);
}

LRESULT CALLBACK rulesWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        return onCreate(window, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    }
    RulesWindowState* state = stateOf(window);
    // Some messages, WM_GETMINMAXINFO and WM_NCCREATE among them, arrive before WM_CREATE.
    if (!state) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_SIZE:
        layOut(*state);
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize = POINT{scaled(520, state->dpi), scaled(400, state->dpi)};
        return 0;
    }
    case WM_COMMAND:
        onCommand(*state, LOWORD(wParam));
        return 0;
    case WM_NOTIFY:
        return onNotify(*state, *reinterpret_cast<NMHDR*>(lParam));
    case DM_GETDEFID:
        return MAKELRESULT(kEdit, DC_HASDEFID);
    case WM_ACTIVATE:
        // The default handling would give the focus to the window itself, where arrow keys choose
        // nothing. While the dialog is open this window is disabled, and the focus must not be
        // pulled away from it.
        if (LOWORD(wParam) != WA_INACTIVE && IsWindowEnabled(window)) {
            SetFocus(state->list);
        }
        return 0;
    case WM_CLOSE:
        DestroyWindow(window);
        return 0;
    case WM_ERASEBKGND:
        return eraseBackground(state->colouring, window, reinterpret_cast<HDC>(wParam));
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        return colourControl(state->colouring, message, reinterpret_cast<HDC>(wParam));
    case WM_DRAWITEM:
        drawDarkButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), state->dpi);
        return TRUE;
    case WM_SETTINGCHANGE:
        if (isColourChange(wParam, lParam)) {
            applyColouring(window, state->colouring);
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_SYSCOLORCHANGE:
        applyColouring(window, state->colouring);
        return 0;
    case WM_DPICHANGED:
        onDpiChanged(*state, HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
    case WM_DESTROY:
        onDestroy(*state);
        return 0;
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // The last message a window gets. By now the child controls are gone, so neither they nor
        // the font they borrowed are still in use.
        delete state;
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The vector travels through the LPARAM, as the callback cannot capture. A monitor that gives no
// information is left out, and returning TRUE keeps the enumeration going.
std::vector<RECT> workAreas() {
    std::vector<RECT> areas;
    EnumDisplayMonitors(
        nullptr, nullptr,
        [](HMONITOR monitor, HDC, LPRECT, LPARAM context) -> BOOL {
            MONITORINFO info{};
            info.cbSize = sizeof(MONITORINFO);
            if (GetMonitorInfoW(monitor, &info)) {
                reinterpret_cast<std::vector<RECT>*>(context)->push_back(info.rcWork);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&areas));
    return areas;
}

} // namespace

void showRulesWindow(HWND mainWindow) {
    if (gRulesWindow) {
        RulesWindowState* state = stateOf(gRulesWindow);
        if (IsIconic(gRulesWindow)) {
            ShowWindow(gRulesWindow, SW_RESTORE);
        }
        // With a dialog open its owner is disabled, so the dialog is the one to bring forward.
        const HWND front =
            state && state->dialog && IsWindow(state->dialog) ? state->dialog : gRulesWindow;
        SetForegroundWindow(front);
        return;
    }
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registerWindowClass(names::kRulesWindowClass, rulesWindowProc, IDC_ARROW,
                             LoadIconW(instance, MAKEINTRESOURCEW(IDI_TOVALIN)))) {
        return;
    }
    EngineContext& engine = engineContext();
    // Both calls come before the window is made, because WM_CREATE already fills the list from the
    // engine's rule set.
    syncEngineContext(engine, mainWindow);
    reloadRuleSet(engine);
    auto* state = new RulesWindowState;
    state->mainWindow = mainWindow;
    // Without an owner, for its taskbar button; the rules, the pass and the
    // menu know its class and leave it alone.
    const HWND window = CreateWindowExW(
        WS_EX_APPWINDOW | WS_EX_CONTROLPARENT, names::kRulesWindowClass,
        catalogText(msg::RulesWindowTitle), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, state);
    if (!window) {
        delete state;
        return;
    }
    gRulesWindow = window;
    const UINT dpi = dpiOf(window);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(WINDOWPLACEMENT);
    // Filled in first, so that without a usable saved place the left and top chosen by the system
    // for CW_USEDEFAULT are kept, and only right and bottom are set below.
    GetWindowPlacement(window, &placement);
    const std::optional<WindowPlace> place = loadWindowPlace(engine.settingsPath);
    if (place && placeIsReachable(place->rect, workAreas())) {
        placement.rcNormalPosition = place->rect;
    } else {
        // Wide enough for every column where the screen has room.
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        RECT& r = placement.rcNormalPosition;
        r.right = r.left + defaultWindowWidth(scaled(1120, dpi), columnsWidth(*state),
                                              chromeWidth(*state), work.right - work.left - r.left);
        // Positions in a WINDOWPLACEMENT count from the corner of the work area, so the room left
        // is its height less r.top. At 144 DPI 840 is wanted; with a work area 728 high and a top
        // of 26, the window gets 702.
        r.bottom = r.top + std::min<LONG>(scaled(560, dpi), work.bottom - work.top - r.top);
    }
    // A saved maximised state is used even if the saved rectangle was not reachable. The window
    // was created hidden, and SetWindowPlacement below is what shows it.
    placement.showCmd = place && place->maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    SetWindowPlacement(window, &placement);
    SetForegroundWindow(window);
}

void followRulesWindow() {
    if (gRulesWindow) {
        if (RulesWindowState* state = stateOf(gRulesWindow)) {
            follow(*state);
        }
    }
}

// Meant for the message loop, before a message is dispatched; true means it must not be dispatched
// again. Messages for the dialog are handed on first, so Ctrl+Z while typing there does not undo a
// rule change.
bool rulesWindowMessage(MSG& message) {
    if (!gRulesWindow) {
        return false;
    }
    RulesWindowState* state = stateOf(gRulesWindow);
    if (!state) {
        return false;
    }
    if (state->dialog && !IsWindow(state->dialog)) {
        state->dialog = nullptr;
    }
    if (state->dialog && (message.hwnd == state->dialog || IsChild(state->dialog, message.hwnd))) {
        return ruleDialogMessage(state->dialog, message);
    }
    if (message.hwnd != gRulesWindow && !IsChild(gRulesWindow, message.hwnd)) {
        return false;
    }
    // With the focus nowhere, keys come as system keys.
    if ((message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
        message.wParam == 'Z' && !uiBusy() && (GetKeyState(VK_CONTROL) & 0x8000) &&
        !(GetKeyState(VK_MENU) & 0x8000)) {
        undoLast(*state);
        return true;
    }
    // Gives this ordinary window the keys of a dialog: Tab between controls, Enter for the default
    // button and Esc as IDCANCEL.
    return IsDialogMessageW(gRulesWindow, &message) != FALSE;
}

void closeRulesWindow() {
    if (gRulesWindow) {
        // onDestroy clears gRulesWindow during this call, so calling this function again does
        // nothing.
        DestroyWindow(gRulesWindow);
    }
}

} // namespace tovalin
