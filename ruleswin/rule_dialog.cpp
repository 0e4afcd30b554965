/*
 * Opens and runs the window in which one rule is added or edited, shows the open windows it would
 * match, and hands the result to a save callback. openRuleDialog creates the window with a
 * heap-allocated DialogState, which dialogProc reaches through GWLP_USERDATA and frees at
 * WM_NCDESTROY. Values move from a Rule through a RuleDraft into the controls and back by the same
 * road, so half-typed text can be held. Typing starts a timer that lists the matches anew. While
 * the dialog is open, the caller passes messages through ruleDialogMessage and reports changed
 * rules through ruleDialogFollow.
 */
#include "ruleswin/rule_dialog.h"

#include "base/names.h"
#include "base/unique_resource.h"
#include "base/virtual_screen.h"
#include "base/window_class.h"
#include "engine/eligibility.h"
#include "engine/engine_context.h"
#include "engine/window_frame.h"
#include "menu/candidates.h"
#include "menu/shell_edge.h"
#include "pickers/region_picker.h"
#include "pickers/size_picker.h"
#include "rules/pattern.h"
#include "ruleswin/feature_editors.h"
#include "ruleswin/window_finder.h"
#include "ruleswin/window_theme.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace tovalin {
namespace {

// Control ids: the fixed ones, then kFeatureBase + feature * kFeatureStride + part.
enum : int {
    kPatternLabel = 100,
    kPatternEdit,
    kFinder,
    kProgramLabel,
    kProgramEdit,
    kMatchesLabel,
    kMatchesList,
    kMessage,
    // IsDialogMessageW turns Esc into IDCANCEL and Enter into the default button's id, so these
    // two must keep the system's values for the keys to work.
    kCancel = IDCANCEL,
    kSave = IDOK,
    // Feature 2 with part 8 gets 200 + 2 * 10 + 8 = 228, and onCommand takes the id apart again by
    // division and remainder. A part must therefore stay below kFeatureStride, and the fixed ids
    // above must stay below kFeatureBase.
    kFeatureBase = 200,
    kFeatureStride = 10,
};
// Four numbers fill parts 1 to 4 and the three separators between them fill 5 to 7. Slider,
// Percent and Fade may reuse 1 to 3 because createControls gives a percent feature no number
// fields.
enum Part : int {
    Check = 0,
    Number0 = 1,
    Separator0 = 5,
    Choose = 8,
    Slider = 1,
    Percent = 2,
    Fade = 3
};

int featureId(Feature feature, int part) {
    return kFeatureBase + static_cast<int>(feature) * kFeatureStride + part;
}

constexpr UINT_PTR kMatchTimer = 1;

// Everything one open dialog knows. It is allocated in openRuleDialog, belongs to the window once
// WM_CREATE has stored the pointer, and is deleted in WM_NCDESTROY, so no code may use it after
// DestroyWindow returns.
struct DialogState {
    RuleDialogSetup setup;
    HWND window = nullptr;
    // Stays as it was on opening: save passes it to the callback, and ruleDialogFollow compares
    // the file's rule with it.
    Rule before; // as the dialog opened
    // Used to find the rule again in a changed list, so it has to follow each version of the rule
    // that is found there.
    Rule seen;   // as the file held it when last looked at
    // Once set it stays set, even if the file's rule later returns to what it was; `gone`, in
    // contrast, is worked out anew at each change.
    bool changedMeanwhile = false;
    bool gone = false;
    std::wstring refusal; // the last reason a save was refused
    unique_hfont font;
    WindowColouring colouring;
    // A snapshot taken by refreshWindows; a window in it may have closed since, which is why
    // chosenWindow checks the handle again.
    std::vector<CandidateWindow> windows; // the open windows, for the matches
    // Holds indices into `windows`, so replacing that vector makes them stale until updateMatches
    // has run. It is empty while the list shows its "no matches" line.
    std::vector<size_t> listed;           // the window of each line of the matches list
    bool filling = false;                 // the controls are being set, not typed in
};

// Null before WM_CREATE has stored the pointer and after WM_NCDESTROY has cleared it; dialogProc
// and ruleDialogFollow rely on that.
DialogState* stateOf(HWND window) {
    return reinterpret_cast<DialogState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

// GetDpiForWindow gives 0 for an invalid window, and a DPI of 0 would scale every length to
// nothing.
UINT dpiOf(HWND window) {
    const UINT dpi = GetDpiForWindow(window);
    return dpi ? dpi : 96;
}

// Lengths in this dialog are written for 96 DPI; MulDiv rounds to the nearest pixel, so 150 at 144
// DPI becomes 225.
int scaled(int length, UINT dpi) {
    return MulDiv(length, static_cast<int>(dpi), 96);
}

// Null when the window has no control with that id. place and enableFields count on this, as they
// try ids that some features do not have.
HWND item(HWND window, int id) {
    return GetDlgItem(window, id);
}

// The reported length may be greater than the text really is, so the buffer is sized by it, with
// one more place for the terminating null, and then cut to the count actually copied.
std::wstring textOf(HWND control) {
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<size_t>(std::max(length, 0)) + 1, L'\0');
    const int read = GetWindowTextW(control, text.data(), static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(std::max(read, 0)));
    return text;
}

// The position and the 10 by 10 size are placeholders until layOut runs. For a child window the
// menu argument carries the control id.
HWND addControl(HWND parent, const wchar_t* cls, const wchar_t* text, DWORD style, int id,
                DWORD exStyle = 0) {
    return CreateWindowExW(exStyle, cls, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 10, 10, parent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleW(nullptr), nullptr);
}

// `i` is the separator after number i. A region so reads as two points, such as 0,0–800,600: a
// comma, the dash at i == 1, then a comma again.
const wchar_t* separatorText(ValueKind kind, int i) {
    if (kind == ValueKind::Size) {
        return L"x";
    }
    if (kind == ValueKind::Region && i == 1) {
        return L"\u2013";
    }
    return L",";
}

// The order of creation is the order in which Tab walks through the controls, and layOut keeps it
// by passing SWP_NOZORDER. A new control belongs here at the place where the user should reach it.
void createControls(HWND window) {
    addControl(window, L"STATIC", catalogText(msg::LabelPattern), SS_LEFT, kPatternLabel);
    addControl(window, L"EDIT", L"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, kPatternEdit);
    (void)createWindowFinder(window, kFinder, catalogText(msg::PickWindow));
    addControl(window, L"STATIC", catalogText(msg::LabelProgram), SS_LEFT, kProgramLabel);
    addControl(window, L"EDIT", L"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, kProgramEdit);
    for (const FeatureEditor& column : kFeatureEditors) {
        const Feature f = column.feature;
        addControl(window, L"BUTTON", catalogText(column.title), WS_TABSTOP | BS_AUTOCHECKBOX,
                   featureId(f, Check));
        if (column.kind == ValueKind::Percent) {
            const HWND slider =
                addControl(window, TRACKBAR_CLASSW, L"", WS_TABSTOP | TBS_HORZ | TBS_NOTICKS,
                           featureId(f, Slider));
            SendMessageW(slider, TBM_SETRANGE, TRUE, MAKELPARAM(kMinOpacity, kMaxOpacity));
            // Page Up, Page Down and a click beside the thumb move the slider by 10.
            SendMessageW(slider, TBM_SETPAGESIZE, 0, 10);
            addControl(window, L"STATIC", L"", SS_LEFT, featureId(f, Percent));
            addControl(window, L"BUTTON", catalogText(msg::FadeOption),
                       WS_TABSTOP | BS_AUTOCHECKBOX, featureId(f, Fade));
            // A percent feature ends here: it gets neither number fields nor a Choose button.
            continue;
        }
        for (int i = 0; i < numberCount(column.kind); ++i) {
            addControl(window, L"EDIT", L"", WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL,
                       featureId(f, Number0 + i));
            // Separators stand between numbers only, so n numbers get n - 1 of them.
            if (i + 1 < numberCount(column.kind)) {
                addControl(window, L"STATIC", separatorText(column.kind, i), SS_CENTER,
                           featureId(f, Separator0 + i));
            }
        }
        if (column.kind != ValueKind::Toggle) {
            addControl(window, L"BUTTON", catalogText(msg::ChooseValue), WS_TABSTOP | BS_PUSHBUTTON,
                       featureId(f, Choose));
        }
    }
    addControl(window, L"STATIC", catalogText(msg::LabelMatches), SS_LEFT, kMatchesLabel);
    addControl(window, L"LISTBOX", L"",
               WS_TABSTOP | WS_BORDER | WS_VSCROLL | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
               kMatchesList);
    // The message may quote the user's pattern, and without SS_NOPREFIX an ampersand in it would
    // vanish and underline the next letter.
    addControl(window, L"STATIC", L"", SS_LEFT | SS_NOPREFIX, kMessage);
    addControl(window, L"BUTTON", catalogText(msg::ButtonSave), WS_TABSTOP | BS_DEFPUSHBUTTON,
               kSave);
    addControl(window, L"BUTTON", catalogText(msg::ButtonCancel), WS_TABSTOP | BS_PUSHBUTTON,
               kCancel);
}

// The widths the texts of the language need, in the window's font.
struct TextWidths {
    int labels = 0; // the field labels and the check boxes
    int fade = 0;
    int finder = 0;
};

// Works on the texts and fonts the controls hold at that moment, so it must run after
// createControls and setFonts. The extras, 24 for a check box for instance, are lengths at 96 DPI
// added to the bare text.
TextWidths measureTexts(HWND window, UINT dpi) {
    const auto widthOf = [&](HWND control, int extra) {
        const std::wstring text = textOf(control);
        const unique_hdc_window dc = getDc(control);
        const HFONT font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        // Declared after `dc`, so it is destroyed first, while the device context still exists.
        const unique_select_object selected = selectObject(dc.get(), font);
        RECT measured{0, 0, 0, 0};
        // DT_CALCRECT only measures and draws nothing. Ampersand prefixes are left out of the
        // width, just as the buttons do not show them.
        DrawTextW(dc.get(), text.c_str(), -1, &measured, DT_CALCRECT | DT_SINGLELINE);
        return static_cast<int>(measured.right) + scaled(extra, dpi);
    };
    TextWidths widths;
    widths.labels =
        std::max(widthOf(item(window, kPatternLabel), 4), widthOf(item(window, kProgramLabel), 4));
    for (const FeatureEditor& column : kFeatureEditors) {
        widths.labels =
            std::max(widths.labels, widthOf(item(window, featureId(column.feature, Check)), 24));
        if (column.kind == ValueKind::Percent) {
            widths.fade = widthOf(item(window, featureId(column.feature, Fade)), 24);
        }
    }
    widths.finder = widthOf(item(window, kFinder), 40);
    return widths;
}

// The client width every row needs: the labels, then the widest row of fields.
int neededWidth(const TextWidths& widths, UINT dpi) {
    const auto s = [dpi](int v) { return scaled(v, dpi); };
    // These sums repeat the lengths used in layOut, so a change there has to be made here too. At
    // 96 DPI with short texts the labels end at 12 + 150 + 8 = 170, the region row takes 256 + 72
    // + 8 + 96 = 432, and the total is 170 + 432 + 12 = 614.
    const int fieldsLeft = s(12) + std::max(s(150), widths.labels) + s(8);
    // Four gaps for three separators, because layOut also steps over a gap after the last number.
    const int region = 4 * s(64) + 4 * s(18) + s(8) + s(96);
    // 264 is where layOut puts the fade box: the slider's 200, the percent text's 56 and two gaps
    // of 4.
    const int percent = s(264) + widths.fade;
    const int pattern = s(250) + s(8) + std::max(s(170), widths.finder);
    return fieldsLeft + std::max({region, percent, pattern}) + s(12);
}

// Every size at the window's DPI; the window's height follows its rows and
// the list of matches takes what room is left (none below: the natural height).
int layOut(HWND window, UINT dpi, int listRoom = 0) {
    // Only the client width is read; the height returned is what the rows need, whatever height
    // the window has now. That lets sizeToRows call this once to learn the height and again to
    // place the controls in the final size.
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right - client.left;
    const auto s = [dpi](int v) { return scaled(v, dpi); };
    const TextWidths widths = measureTexts(window, dpi);
    const int margin = s(12);
    const int labelWidth = std::max(s(150), widths.labels);
    const int row = s(30);
    const int controlHeight = s(24);
    const int fieldsLeft = margin + labelWidth + s(8);
    const int right = width - margin;
    // An id without a control is passed over, so the loops below need not know which parts a
    // feature has. Sizes are kept at 1 or more, since the subtractions below can go negative in a
    // narrow window.
    const auto place = [&](int id, int x, int y, int w, int h) {
        if (const HWND control = item(window, id)) {
            SetWindowPos(control, nullptr, x, y, std::max(w, 1), std::max(h, 1),
                         SWP_NOZORDER | SWP_NOACTIVATE);
        }
    };
    int y = margin;
    const int finderWidth = std::max(s(170), widths.finder);
    place(kPatternLabel, margin, y + s(4), labelWidth, controlHeight);
    // The pattern field takes what the finder button leaves of the row, which is why the button's
    // width is worked out first.
    place(kPatternEdit, fieldsLeft, y, right - fieldsLeft - finderWidth - s(8), controlHeight);
    place(kFinder, right - finderWidth, y, finderWidth, controlHeight);
    y += row + s(4);
    place(kProgramLabel, margin, y + s(4), labelWidth, controlHeight);
    place(kProgramEdit, fieldsLeft, y, s(220), controlHeight);
    y += row + s(10);
    const int number = s(64);
    const int gap = s(18);
    const int chooseWidth = s(96);
    for (const FeatureEditor& column : kFeatureEditors) {
        const Feature f = column.feature;
        place(featureId(f, Check), margin, y, labelWidth, controlHeight);
        if (column.kind == ValueKind::Percent) {
            place(featureId(f, Slider), fieldsLeft, y, s(200), controlHeight);
            place(featureId(f, Percent), fieldsLeft + s(204), y + s(4), s(56), controlHeight);
            place(featureId(f, Fade), fieldsLeft + s(264), y, right - fieldsLeft - s(264),
                  controlHeight);
        } else {
            int x = fieldsLeft;
            for (int i = 0; i < numberCount(column.kind); ++i) {
                place(featureId(f, Number0 + i), x, y, number, controlHeight);
                x += number;
                place(featureId(f, Separator0 + i), x, y + s(4), gap, controlHeight);
                x += gap;
            }
            // Must come after the loop: with four numbers, the last pass uses Separator0 + 3,
            // which is 8 and thus Choose, and puts the button in the gap. This call then moves it
            // to the right edge.
            place(featureId(f, Choose), right - chooseWidth, y, chooseWidth, controlHeight);
        }
        y += row;
    }
    y += s(6);
    place(kMatchesLabel, margin, y, right - margin, s(20));
    y += s(22);
    // sizeToRows reckons with this same natural height of 96 when it takes room from the list, so
    // the two must agree.
    const int listHeight = listRoom > 0 ? listRoom : s(96);
    place(kMatchesList, margin, y, right - margin, listHeight);
    y += listHeight + s(8);
    const int messageHeight = s(48);
    place(kMessage, margin, y, right - margin, messageHeight);
    y += messageHeight + s(8);
    const int buttonWidth = s(96);
    const int buttonHeight = s(28);
    place(kCancel, right - buttonWidth, y, buttonWidth, buttonHeight);
    place(kSave, right - 2 * buttonWidth - s(8), y, buttonWidth, buttonHeight);
    return y + buttonHeight + margin;
}

// As wide as the language's texts need and as tall as its rows, within the
// monitor's work area: a high DPI on a small screen takes the room from the
// list of matches, down to two lines.
void sizeToRows(HWND window, UINT dpi) {
    RECT outer, client;
    GetWindowRect(window, &outer);
    GetClientRect(window, &client);
    const int frameWidth = (outer.right - outer.left) - (client.right - client.left);
    // neededWidth speaks of the client area, so the frame is added to it, while 700 is already a
    // width of the whole window.
    const int width =
        std::max(scaled(700, dpi), neededWidth(measureTexts(window, dpi), dpi) + frameWidth);
    SetWindowPos(window, nullptr, 0, 0, width, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Read again because the frame height below must come from the size the window really has
    // after the change.
    GetWindowRect(window, &outer);
    int clientHeight = layOut(window, dpi);
    GetClientRect(window, &client);
    const int frame = (outer.bottom - outer.top) - (client.bottom - client.top);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(MONITORINFO);
    int listRoom = 0;
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const int room = monitor.rcWork.bottom - monitor.rcWork.top;
        const int over = clientHeight + frame - room;
        // With 600 of client height, a frame of 40 and 610 of room at 96 DPI, `over` is 30: the
        // list shrinks from 96 to 66 and the client height to 570, which with the frame is exactly
        // 610. The list never goes below 40.
        if (over > 0) {
            listRoom = std::max(scaled(40, dpi), scaled(96, dpi) - over);
            clientHeight -= scaled(96, dpi) - listRoom;
        }
    }
    SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, clientHeight + frame,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    (void)layOut(window, dpi, listRoom);
}

// Controls do not own the font they are given, so the state keeps it for as long as they use it.
// It is made anew for the window's current DPI, which is why WM_DPICHANGED comes through here too.
void setFonts(HWND window, DialogState& state) {
    state.font.reset(createUiFont(9, dpiOf(window)));
    EnumChildWindows(
        window,
        [](HWND child, LPARAM font) -> BOOL {
            SendMessageW(child, WM_SETFONT, static_cast<WPARAM>(font), TRUE);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(state.font.get()));
    // The finder gets its colours together with its font, so after a change of theme this has to
    // run after applyColouring; otherwise the finder would keep the old colours.
    setWindowFinderColours(item(window, kFinder), state.colouring.theme.background,
                           state.colouring.theme.text, state.font.get());
}

// Reads the slider itself, so the position must be set before the call. TBM_SETPOS sends no
// WM_HSCROLL, which is why fillControls has to call this by hand.
void showPercent(HWND window, Feature f) {
    const LRESULT percent = SendMessageW(item(window, featureId(f, Slider)), TBM_GETPOS, 0, 0);
    SetWindowTextW(item(window, featureId(f, Percent)),
                   catalogFormat(msg::OpacityPercent, std::to_wstring(percent)).c_str());
}

// Fields are there to type in only while their feature is on.
void enableFields(HWND window) {
    for (const FeatureEditor& column : kFeatureEditors) {
        const Feature f = column.feature;
        const bool on = IsDlgButtonChecked(window, featureId(f, Check)) == BST_CHECKED;
        // Part 0 is the check box itself and stays enabled, or a feature could not be turned on
        // again. Separators and the percent text are greyed along with the fields.
        for (int part = 1; part < kFeatureStride; ++part) {
            if (part == Choose) {
                continue; // choosing a value turns the feature on
            }
            if (const HWND control = item(window, featureId(f, part))) {
                EnableWindow(control, on);
            }
        }
    }
}

void fillControls(HWND window, DialogState& state, const RuleDraft& draft) {
    // Setting an edit's text sends EN_CHANGE at once, during the call; the flag keeps onCommand
    // from taking that for typing and starting the timer.
    state.filling = true;
    SetWindowTextW(item(window, kPatternEdit), draft.pattern.c_str());
    SetWindowTextW(item(window, kProgramEdit), draft.program.c_str());
    for (const FeatureEditor& column : kFeatureEditors) {
        const Feature f = column.feature;
        const DraftField& field = draft.fields[static_cast<size_t>(f)];
        CheckDlgButton(window, featureId(f, Check), field.on ? BST_CHECKED : BST_UNCHECKED);
        if (column.kind == ValueKind::Percent) {
            SendMessageW(item(window, featureId(f, Slider)), TBM_SETPOS, TRUE, field.percent);
            CheckDlgButton(window, featureId(f, Fade), field.fade ? BST_CHECKED : BST_UNCHECKED);
            showPercent(window, f);
        }
        for (int i = 0; i < numberCount(column.kind); ++i) {
            SetWindowTextW(item(window, featureId(f, Number0 + i)), field.numbers[i].c_str());
        }
    }
    // Comes last because it goes by the check boxes set above.
    enableFields(window);
    state.filling = false;
}

// The reverse of fillControls. Nothing is checked here: numbers stay text as typed, and readDraft
// decides whether they make a rule.
RuleDraft readControls(HWND window) {
    RuleDraft draft;
    draft.pattern = textOf(item(window, kPatternEdit));
    draft.program = textOf(item(window, kProgramEdit));
    for (const FeatureEditor& column : kFeatureEditors) {
        const Feature f = column.feature;
        DraftField& field = draft.fields[static_cast<size_t>(f)];
        field.on = IsDlgButtonChecked(window, featureId(f, Check)) == BST_CHECKED;
        if (column.kind == ValueKind::Percent) {
            field.percent = static_cast<int>(
                SendMessageW(item(window, featureId(f, Slider)), TBM_GETPOS, 0, 0));
            field.fade = IsDlgButtonChecked(window, featureId(f, Fade)) == BST_CHECKED;
        }
        for (int i = 0; i < numberCount(column.kind); ++i) {
            field.numbers[i] = textOf(item(window, featureId(f, Number0 + i)));
        }
    }
    return draft;
}

// What the message line says: the last refusal, else whether the rule
// changed in the file meanwhile.
void showMessage(HWND window, const DialogState& state) {
    std::wstring text = state.refusal;
    // A refused save comes before both notes, and a rule that is gone matters more than one that
    // had changed before it went. With none of these the line is cleared.
    if (text.empty() && state.gone) {
        text = catalogText(msg::RuleGoneMeanwhile);
    } else if (text.empty() && state.changedMeanwhile) {
        text = catalogText(msg::RuleChangedMeanwhile);
    }
    SetWindowTextW(item(window, kMessage), text.c_str());
}

// The rule as typed so far, read leniently: a field that does not read yet
// leaves its feature as it was, so the matches follow the pattern as it is typed.
Rule lookAheadRule(HWND window, const DialogState& state) {
    const RuleDraft draft = readControls(window);
    if (DraftResult read = readDraft(draft); read.rule) {
        return std::move(*read.rule);
    }
    // If any part of the draft fails to read, features with values stay as the dialog opened with
    // them, including those whose fields are fine. Pattern, program and the plain switches still
    // follow the controls.
    Rule rule = state.before;
    rule.pattern = draft.pattern;
    rule.program = std::wstring(trimWhiteSpace(draft.program));
    for (const FeatureEditor& column : kFeatureEditors) {
        if (column.kind == ValueKind::Toggle) {
            // The feature is read first and written back with just `on` replaced, so whatever else
            // the field carries is kept.
            FeatureField field = readFeature(column, rule);
            field.on = draft.fields[static_cast<size_t>(column.feature)].on;
            writeFeature(column, rule, field);
        }
    }
    return rule;
}

// Uses the feature's value as an index, so kFeatureEditors must list the features in the order of
// the enum; onCommand depends on the same order.
std::wstring featureNames(const std::vector<Feature>& features) {
    std::wstring names;
    for (const Feature f : features) {
        if (!names.empty()) {
            names += L", ";
        }
        names += catalogText(kFeatureEditors[static_cast<size_t>(f)].title);
    }
    return names;
}

// Rebuilds the matches list from the snapshot in state.windows and the rule as typed, without
// looking for new windows; refreshWindows does that. `seen` is filled in the same order as the
// snapshot, so a match's index is good for both.
void updateMatches(HWND window, DialogState& state) {
    EngineContext& engine = engineContext();
    std::vector<SeenWindow> seen;
    seen.reserve(state.windows.size());
    for (const CandidateWindow& candidate : state.windows) {
        seen.push_back(SeenWindow{candidate.title, windowProgram(engine, candidate.window)});
    }
    const Rule rule = lookAheadRule(window, state);
    // The rule's place among the engine's rules, or a negative number when it has none: it is new,
    // or it can no longer be found. `seen` is used rather than `before`, as the file may already
    // hold a changed version.
    const int index =
        state.setup.isNew ? -1 : locateRule(engine.ruleSet.rules, state.seen, state.setup.index);
    const std::vector<MatchedWindow> matched = matchedWindows(engine.ruleSet, index, rule, seen);
    const HWND list = item(window, kMatchesList);
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    const std::vector<size_t> before = state.listed;
    // Painting is held back while the list is emptied and filled, to avoid flicker; it has to be
    // turned on again below, and the list invalidated, or it would stay unpainted.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    SendMessageW(list, LB_RESETCONTENT, 0, 0);
    state.listed.clear();
    for (const MatchedWindow& match : matched) {
        const CandidateWindow& candidate = state.windows[match.window];
        std::wstring text = candidate.title;
        if (!match.outrankedFor.empty()) {
            text = catalogFormat(msg::OutrankedFor, text, featureNames(match.outrankedFor));
        }
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        state.listed.push_back(match.window);
    }
    // This line stands for no window and gets no entry in `listed`, so chosenWindow still finds
    // nothing when the user selects it.
    if (matched.empty()) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(catalogText(msg::NoMatches)));
    } else if (selected >= 0 && static_cast<size_t>(selected) < before.size()) {
        const auto at = std::find(state.listed.begin(), state.listed.end(),
                                  before[static_cast<size_t>(selected)]);
        if (at != state.listed.end()) {
            SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(at - state.listed.begin()), 0);
        }
    }
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

// The snapshot and the list must change together, since `listed` points into the snapshot by
// index.
void refreshWindows(HWND window, DialogState& state) {
    state.windows = buildCandidateList(state.setup.mainWindow);
    updateMatches(window, state);
}

// The window a Choose button works on: the one selected among the matches, else the first.
HWND chosenWindow(HWND window, const DialogState& state) {
    if (state.listed.empty()) {
        return nullptr;
    }
    const LRESULT selected = SendMessageW(item(window, kMatchesList), LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives -1 when nothing is selected, and then the first match is taken.
    const size_t line = selected >= 0 && static_cast<size_t>(selected) < state.listed.size()
                            ? static_cast<size_t>(selected)
                            : 0;
    const HWND chosen = state.windows[state.listed[line]].window;
    return IsWindow(chosen) ? chosen : nullptr;
}

// Writes the numbers into the fields from the first on, so the caller passes as many as the
// feature's kind has. CheckDlgButton sends no BN_CLICKED, hence the explicit call to enableFields.
void setNumbers(HWND window, Feature f, std::initializer_list<LONG> numbers) {
    int i = 0;
    for (const LONG number : numbers) {
        SetWindowTextW(item(window, featureId(f, Number0 + i++)), std::to_wstring(number).c_str());
    }
    CheckDlgButton(window, featureId(f, Check), BST_CHECKED);
    enableFields(window);
}

// A rectangle for the size picker when no window matches: centred, of the
// size the fields hold, else 800 x 600.
RECT centredRect(SIZE size) {
    const VirtualScreen screen = readVirtualScreen();
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // One missing side is enough to fall back on both, so a typed width with an empty height still
    // starts at 800 x 600.
    if (size.cx < 1 || size.cy < 1) {
        size = SIZE{800, 600};
    }
    size.cx = std::min<LONG>(size.cx, screen.width);
    size.cy = std::min<LONG>(size.cy, screen.height);
    // On a work area of 1920 x 1040 at the origin, 800 x 600 gives left 560 and top 220, so the
    // rectangle is 560, 220, 1360, 820.
    const int left = work.left + ((work.right - work.left) - size.cx) / 2;
    const int top = work.top + ((work.bottom - work.top) - size.cy) / 2;
    return RECT{left, top, left + size.cx, top + size.cy};
}

// Fills a feature's fields from a picker or from a matching window. A picker that returns nothing
// leaves the fields and the check box as they were.
void choose(HWND window, DialogState& state, const FeatureEditor& column) {
    if (shellEdge().uiBusy && shellEdge().uiBusy()) {
        MessageBeep(MB_OK); // a picker would nest inside what runs now
        return;
    }
    const HWND target = chosenWindow(window, state);
    // What the user sees of the window, as everything a rule holds.
    const std::optional<WindowFrame> frame = target ? readWindowFrame(target) : std::nullopt;
    const bool hasRect = frame.has_value();
    const RECT rect = frame ? frame->visible : RECT{};
    const std::wstring label =
        hasRect ? readWindowTitle(target) : textOf(item(window, kPatternEdit));
    const Feature f = column.feature;
    switch (column.kind) {
    case ValueKind::Size: {
        const RuleDraft draft = readControls(window);
        const DraftField& field = draft.fields[static_cast<size_t>(f)];
        // Text that is no whole number in range counts as 0, which centredRect takes as no size
        // given.
        const SIZE typed{parseWholeNumber(field.numbers[0], 0, kMaxSizeValue).value_or(0),
                         parseWholeNumber(field.numbers[1], 0, kMaxSizeValue).value_or(0)};
        const RECT start = hasRect ? rect : centredRect(typed);
        if (const std::optional<RECT> picked =
                runSizePicker(start, window, {}, catalogFormat(column.pickerHint, label))) {
            // The size picker returns a rectangle, but a size rule keeps only its width and
            // height.
            setNumbers(window, f, {picked->right - picked->left, picked->bottom - picked->top});
        }
        break;
    }
    case ValueKind::Region: {
        RegionPickerView view;
        if (hasRect) {
            view.window = rect;
        }
        view.hintKeep = catalogFormat(msg::RegionPickerHintKeep, label);
        view.hintNew = catalogFormat(msg::RegionPickerHintNew, label);
        // The region typed so far is offered to the picker only if the whole draft reads as a
        // rule; an unreadable field of another feature is enough to start without it.
        if (const std::optional<Rule> typed = readDraft(readControls(window)).rule;
            typed && hasMoveRegion(*typed)) {
            view.initial = typed->moveRegion;
        }
        if (const std::optional<RECT> picked = runRegionPicker(window, view)) {
            setNumbers(window, f, {picked->left, picked->top, picked->right, picked->bottom});
        }
        break;
    }
    case ValueKind::Point:
        // A point has no picker: it takes the top left corner of the matching window as seen, and
        // without such a window the button changes nothing in the fields.
        if (hasRect) {
            setNumbers(window, f, {rect.left, rect.top});
        }
        break;
    case ValueKind::Toggle:
    case ValueKind::Percent:
        break;
    }
    SetForegroundWindow(window);
    updateMatches(window, state);
}

void onPicked(HWND window, DialogState& state) {
    const HWND picked = windowFinderPick(item(window, kFinder));
    if (!picked) {
        return;
    }
    const std::wstring title = readWindowTitle(picked);
    // The two text changes also start the match timer through EN_CHANGE; the refresh below shows
    // the matches at once instead of 150 ms later.
    SetWindowTextW(item(window, kPatternEdit), patternForTitle(title).c_str());
    SetWindowTextW(item(window, kProgramEdit),
                   windowProgramName(engineContext().processNames, picked).c_str());
    refreshWindows(window, state);
}

void save(HWND window, DialogState& state) {
    const DraftResult read = readDraft(readControls(window));
    if (!read.rule) {
        state.refusal = catalogFormat(read.refusal, read.argument);
        showMessage(window, state);
        return;
    }
    // The callback answers in three ways: 0 means saved, a negative number means not now and
    // leaves the dialog open without a new message, and a positive one is the id of a message that
    // takes the pattern.
    const MessageId refusal =
        state.setup.save(state.before, *read.rule, state.seen, state.setup.index);
    if (refusal == 0) {
        // DestroyWindow sends WM_NCDESTROY before it returns, and that deletes `state`; nothing
        // may touch it after this line.
        DestroyWindow(window);
        return;
    }
    if (refusal < 0) {
        return; // not now
    }
    state.refusal = catalogFormat(refusal, read.rule->pattern);
    showMessage(window, state);
}

void onCommand(HWND window, DialogState& state, int id, int code) {
    if (id == kSave) {
        // The state may be freed when save returns, so the function has to end here.
        save(window, state);
        return;
    }
    if (id == kCancel) {
        DestroyWindow(window);
        return;
    }
    if (id == kFinder && code == kFinderPicked) {
        onPicked(window, state);
        return;
    }
    if ((id == kPatternEdit || id == kProgramEdit) && code == EN_CHANGE && !state.filling) {
        // Setting a timer with the same id starts it over: keys at 0, 100 and 200 ms lead to one
        // refresh at about 350 ms.
        SetTimer(window, kMatchTimer, 150, nullptr); // once typing pauses
        return;
    }
    if (id >= kFeatureBase && code == BN_CLICKED) {
        // The reverse of featureId: 228 gives 28 / 10 = 2 for the feature and 28 % 10 = 8, which
        // is Choose.
        const int feature = (id - kFeatureBase) / kFeatureStride;
        const int part = (id - kFeatureBase) % kFeatureStride;
        if (feature >= kFeatureCount) {
            return;
        }
        const FeatureEditor& column = kFeatureEditors[feature];
        if (part == Choose) {
            choose(window, state, column);
        } else if (part == Check) {
            enableFields(window);
            updateMatches(window, state);
        }
    }
}

// The order matters. The pointer is stored first, since creating and filling controls already
// sends messages to dialogProc; fonts must be set before sizeToRows measures the texts; and
// refreshWindows reads the rule out of filled controls.
LRESULT onCreate(HWND window, const CREATESTRUCTW* create) {
    auto* state = static_cast<DialogState*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    state->window = window;
    createControls(window);
    applyColouring(window, state->colouring);
    setFonts(window, *state);
    fillControls(window, *state, draftOf(state->setup.rule));
    sizeToRows(window, dpiOf(window));
    refreshWindows(window, *state);
    return 0;
}

void placeOverOwner(HWND window, HWND owner) {
    RECT ownerRect, rect;
    // Without an owner the first call fails and the dialog stays where it was created.
    if (!GetWindowRect(owner, &ownerRect) || !GetWindowRect(window, &rect)) {
        return;
    }
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;
    int x = ownerRect.left + ((ownerRect.right - ownerRect.left) - w) / 2;
    int y = ownerRect.top + ((ownerRect.bottom - ownerRect.top) - h) / 2;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(MONITORINFO);
    if (GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        // std::clamp needs an upper bound no lower than the lower one. For a dialog 1400 wide on a
        // work area from 0 to 1280, work.right - w is -120; the max turns that into 0, so the left
        // edge, like the top one, stays in view.
        x = std::clamp<int>(x, work.left, std::max<int>(work.left, work.right - w));
        y = std::clamp<int>(y, work.top, std::max<int>(work.top, work.bottom - h));
    }
    SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK dialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Handled before the state is looked up, because this message is what stores it. Messages that
    // arrive earlier, or after WM_NCDESTROY, take the default path below.
    if (message == WM_CREATE) {
        return onCreate(window, reinterpret_cast<const CREATESTRUCTW*>(lParam));
    }
    DialogState* state = stateOf(window);
    if (!state) {
        return DefWindowProcW(window, message, wParam, lParam);
    }
    switch (message) {
    case WM_COMMAND:
        onCommand(window, *state, LOWORD(wParam), HIWORD(wParam));
        return 0;
    case WM_TIMER:
        if (wParam == kMatchTimer) {
            // A window timer repeats until it is killed, and one refresh per pause is enough.
            KillTimer(window, kMatchTimer);
            refreshWindows(window, *state);
        }
        return 0;
    case WM_HSCROLL:
        for (const FeatureEditor& column : kFeatureEditors) {
            if (column.kind == ValueKind::Percent &&
                reinterpret_cast<HWND>(lParam) == item(window, featureId(column.feature, Slider))) {
                showPercent(window, column.feature);
            }
        }
        return 0;
    // IsDialogMessageW asks this to learn what Enter should press. The window has a class of its
    // own, so the default procedure would not answer for it.
    case DM_GETDEFID:
        return MAKELRESULT(kSave, DC_HASDEFID);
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
        drawDarkButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), dpiOf(window));
        return TRUE;
    case WM_SETTINGCHANGE:
        if (isColourChange(wParam, lParam)) {
            applyColouring(window, state->colouring);
            setFonts(window, *state);
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_SYSCOLORCHANGE:
        applyColouring(window, state->colouring);
        setFonts(window, *state);
        return 0;
    // The suggested rectangle sets the position and moves the window to its new monitor; the size
    // is then worked out again from the rows. Fonts come before sizeToRows, which measures the
    // texts with them.
    case WM_DPICHANGED: {
        const RECT* suggested = reinterpret_cast<const RECT*>(lParam);
        SetWindowPos(window, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        setFonts(window, *state);
        sizeToRows(window, HIWORD(wParam));
        return 0;
    }
    // The owner is enabled while the dialog still exists; otherwise Windows would find it disabled
    // when the dialog goes and activate some other window.
    case WM_DESTROY: {
        const HWND owner = state->setup.owner;
        if (owner && IsWindow(owner)) {
            EnableWindow(owner, TRUE);
            SetActiveWindow(owner);
        }
        return 0;
    }
    // The last message a window gets. Child windows are destroyed between WM_DESTROY and this one,
    // so the state must live until now; the pointer is cleared first so that stateOf cannot return
    // freed memory.
    case WM_NCDESTROY:
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        delete state;
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

// Shows the dialog and returns at once, without a message loop of its own; it acts as modal
// because the owner is disabled until WM_DESTROY. Null means that nothing was opened and the owner
// was left enabled.
HWND openRuleDialog(RuleDialogSetup setup) {
    if (!registerWindowClass(names::kRuleDialogClass, dialogProc)) {
        return nullptr;
    }
    auto state = std::make_unique<DialogState>();
    state->before = setup.rule;
    state->seen = setup.rule;
    // Read before `setup` is moved from, as both are needed further down.
    const HWND owner = setup.owner;
    const bool isNew = setup.isNew;
    state->setup = std::move(setup);
    const UINT dpi = owner ? dpiOf(owner) : 96;
    DialogState* raw = state.release(); // the window owns it from WM_CREATE, and frees it
    const HWND window = CreateWindowExW(
        WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, names::kRuleDialogClass,
        catalogText(isNew ? msg::DialogAddTitle : msg::DialogEditTitle),
        WS_POPUP | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, scaled(700, dpi),
        scaled(560, dpi), owner, nullptr, GetModuleHandleW(nullptr), raw);
    if (!window) {
        delete raw; // WM_CREATE never ran, or failed before the window took it
        return nullptr;
    }
    // WM_CREATE has run by now and sizeToRows has set the real size, so the dialog can be centred
    // by it.
    placeOverOwner(window, owner);
    if (owner) {
        EnableWindow(owner, FALSE);
    }
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    SetFocus(item(window, kPatternEdit));
    // Selects the whole pattern, so that typing replaces it.
    SendMessageW(item(window, kPatternEdit), EM_SETSEL, 0, -1);
    return window;
}

// Brings the dialog up to date after the rules have changed, without touching what the user typed.
// updateMatches looks at engineContext().ruleSet, not at `rules`, so the engine's set has to be
// current before this is called.
void ruleDialogFollow(HWND dialog, const RuleSet& rules) {
    DialogState* state = stateOf(dialog);
    if (!state) {
        return;
    }
    // A new rule has no entry in the file that could change or go; just its matches may differ, as
    // other rules may now outrank it.
    if (state->setup.isNew) {
        updateMatches(dialog, *state);
        return;
    }
    const int at = locateRule(rules.rules, state->seen, state->setup.index);
    const bool gone = at < 0;
    bool changed = state->changedMeanwhile;
    if (!gone) {
        const Rule& now = rules.rules[static_cast<size_t>(at)];
        // Compared with the rule as the dialog opened, not with `seen`, so the note is about what
        // the user started from.
        changed = changed || !(now == state->before);
        // Both follow the file, so that the next search, and the save, start from the rule's
        // latest content and place.
        state->seen = now;
        state->setup.index = at;
    }
    if (gone != state->gone || changed != state->changedMeanwhile) {
        state->gone = gone;
        state->changedMeanwhile = changed;
        showMessage(dialog, *state);
    }
    updateMatches(dialog, *state);
}

// To be called from the message loop before a message is dispatched. True means that the message
// has been dealt with here, as Tab, Enter and Esc are, and must not be dispatched again; a null or
// closed dialog gives false.
bool ruleDialogMessage(HWND dialog, MSG& message) {
    return dialog && IsWindow(dialog) && IsDialogMessageW(dialog, &message);
}

} // namespace tovalin
