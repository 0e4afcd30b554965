#include "engine/monitor_set.h"
#include "engine/place_restore.h"
#include "engine/place_settle.h"
#include "engine/places_file.h"
#include "app/session_window.h"
#include "engine/rule_edits.h"
#include "rules/rule.h"
#include "rules/settings_format.h"

#include <wtsapi32.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tovalin {
namespace {

// The test desktop: the primary at (0, 0), a smaller monitor left of it.
const MonitorInfo kPrimary{L"\\\\.\\DISPLAY1", {0, 0, 1280, 960}, {0, 0, 1280, 930}, 96};
const MonitorInfo kLeft{L"\\\\.\\DISPLAY2", {-1024, 0, 0, 768}, {-1024, 0, 0, 768}, 96};

TEST(MonitorSetKey, SameMonitorsSameKeyAnythingElseAnother) {
    const std::wstring both = monitorSetKey({kPrimary, kLeft});
    EXPECT_EQ(monitorSetKey({kLeft, kPrimary}), both) << "the order they were listed in";
    EXPECT_EQ(both, monitorText(kPrimary) + L"\t" + monitorText(kLeft));

    MonitorInfo moved = kLeft;
    moved.monitor = {1280, 0, 2304, 768};
    moved.work = moved.monitor;
    MonitorInfo scaled = kLeft;
    scaled.dpi = 144;
    MonitorInfo taskbar = kPrimary;
    taskbar.work.bottom = 900;
    MonitorInfo renamed = kLeft;
    renamed.device = L"\\\\.\\DISPLAY3";
    const MonitorSet others[] = {
        {kPrimary}, {kPrimary, moved}, {kPrimary, scaled}, {taskbar, kLeft}, {kPrimary, renamed}};
    for (const MonitorSet& other : others) {
        EXPECT_NE(monitorSetKey(other), both) << monitorSetKey(other);
    }
}

TEST(MonitorSetKey, MonitorTextReadsBackAndRejectsWhatIsNoMonitor) {
    EXPECT_EQ(monitorText(kLeft), L"\\\\.\\DISPLAY2 -1024 0 0 768 -1024 0 0 768 96");
    EXPECT_EQ(parseMonitorText(monitorText(kLeft)), kLeft);
    for (const wchar_t* bad :
         {L"", L"\\\\.\\DISPLAY1", L"\\\\.\\DISPLAY1 0 0 1280 960 0 0 1280 930",
          L"\\\\.\\DISPLAY1 0 0 1280 960 0 0 1280 930 96 1",
          L"\\\\.\\DISPLAY1 0 0 0 960 0 0 1280 930 96",
          L"\\\\.\\DISPLAY1 0 0 1280 960 0 0 1280 930 0",
          L"\\\\.\\DISPLAY1 0 0 1280 960 0 0 1280 930 x", L" 0 0 1280 960 0 0 1280 930 96"}) {
        EXPECT_FALSE(parseMonitorText(bad)) << std::wstring(bad).size();
    }
}

// A pass every 500 ms: the key it read ('A' or 'B', '-' for none), whether an
// event came before it ('!') and how many windows the system moved.
struct Pass {
    uint64_t at;
    char set;
    bool event = false;
    int moves = 0;
};

std::string runSettle(const std::vector<Pass>& passes) {
    SettleState state;
    std::string outcomes;
    for (const Pass& pass : passes) {
        const std::wstring key = pass.set == '-' ? L"" : std::wstring(1, pass.set);
        switch (settleStep(state, {pass.at, key, pass.event, pass.moves})) {
        case SettleOutcome::Unsettled:
            outcomes += '.';
            break;
        case SettleOutcome::JustSettled:
            outcomes += 'S';
            break;
        case SettleOutcome::Settled:
            outcomes += 's';
            break;
        }
    }
    return outcomes;
}

TEST(SettleStep, Sequences) {
    struct Case {
        const char* what;
        std::vector<Pass> passes;
        const char* expected;
    };
    const Case cases[] = {
        {"at start: settled once the set read the same three times in a row",
         {{10000, 'A'}, {10500, 'A'}, {11000, 'A'}, {11500, 'A'}},
         "..Ss"},
        {"a change waits 2 s and two quiet passes",
         {{10000, 'A'},
          {10500, 'A'},
          {11000, 'A'},
          {11500, 'B'},
          {12000, 'B'},
          {12500, 'B'},
          {13000, 'B'},
          {13500, 'B'},
          {14000, 'B'}},
         "..S....Ss"},
        {"the system still moving windows keeps it unsettled",
         {{10000, 'A'},
          {10500, 'A'},
          {11000, 'A'},
          {11500, 'B'},
          {12000, 'B', false, 3},
          {12500, 'B', false, 1},
          {13000, 'B'},
          {13500, 'B', false, 2},
          {14000, 'B'},
          {14500, 'B'},
          {15000, 'B'}},
         "..S......Ss"},
        {"a set that flickers back and forth settles on the last",
         {{10000, 'A'},
          {10500, 'A'},
          {11000, 'A'},
          {11500, 'B'},
          {12000, 'A'},
          {12500, 'B'},
          {13000, 'A'},
          {13500, 'A'},
          {14000, 'A'},
          {14500, 'A'},
          {15000, 'A'}},
         "..S.......S"},
        {"an event with no change of the set (unlock) unsettles it too",
         {{10000, 'A'},
          {10500, 'A'},
          {11000, 'A'},
          {11500, 'A', true},
          {12000, 'A'},
          {12500, 'A'},
          {13000, 'A'},
          {13500, 'A'}},
         "..S....S"},
        {"events that keep coming keep it unsettled",
         {{10000, 'A'},
          {10500, 'A'},
          {11000, 'A'},
          {11500, 'A', true},
          {12500, 'A', true},
          {13500, 'A', true},
          {14000, 'A'},
          {14500, 'A'},
          {15000, 'A'},
          {15500, 'A'}},
         "..S......S"},
        {"no monitors read: never settled",
         {{10000, '-'}, {10500, '-'}, {11000, '-'}, {11500, '-'}, {14000, '-'}},
         "....."},
        {"a window that never stops moving gives way after 20 s",
         {{10000, 'A'},
          {10500, 'A'},
          {11000, 'A'},
          {11500, 'B'},
          {20000, 'B', false, 1},
          {31000, 'B', false, 1},
          {31500, 'B', false, 1},
          {32000, 'B', false, 1}},
         "..S...Ss"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runSettle(c.passes), c.expected) << c.what;
    }
}

TEST(SettleStep, ASetReadOtherwiseAtTheEndOfThePassDoesNotCount) {
    SettleState state;
    for (uint64_t at : {10000, 10500, 11000}) {
        (void)settleStep(state, {at, L"A", false, 0});
    }
    ASSERT_TRUE(state.settled);
    EXPECT_TRUE(stillSettled(state, L"A", 11000));
    EXPECT_FALSE(stillSettled(state, L"B", 11000));
    EXPECT_FALSE(state.settled);
    EXPECT_EQ(state.settledKey, L"A") << "its places stay the last settled set's";
    EXPECT_EQ(settleStep(state, {11500, L"B", false, 0}), SettleOutcome::Unsettled);
    noteSettleEvent(state, 12000);
    EXPECT_EQ(settleStep(state, {13500, L"B", false, 0}), SettleOutcome::Unsettled)
        << "2 s from the event, not from the change";
    EXPECT_EQ(settleStep(state, {14000, L"B", false, 0}), SettleOutcome::JustSettled);
    EXPECT_EQ(state.settledKey, L"B");
}

KeptPlace normalAt(RECT frame) {
    return KeptPlace{PlaceState::Normal, frame, frame, false, L""};
}

KeptPlace maximizedOn(const MonitorInfo& monitor, RECT normal) {
    return KeptPlace{PlaceState::Maximized, monitor.work, normal, false, monitor.device};
}

TEST(PlanRestore, Table) {
    const HWND a = reinterpret_cast<HWND>(0x10);
    const RECT onLeft{-900, 100, -400, 500};
    const RECT piled{100, 100, 600, 500}; // where the system put it, on the primary
    const RECT snappedRight{640, 0, 1280, 930};
    const MonitorSet both{kPrimary, kLeft};
    KeptPlace snapped = normalAt(snappedRight);
    snapped.normal = {200, 200, 700, 600}; // its placement's: not where it is
    KeptPlace minimized{PlaceState::Minimized, {}, {-900, 100, -400, 500}, false, L""};
    KeptPlace minimizedPiled = minimized;
    minimizedPiled.normal = piled;
    struct Case {
        const char* what;
        RestoreCandidate window;
        MonitorSet monitors;
        std::vector<RestoreAction> expected;
    };
    const Case cases[] = {
        {"a normal window goes back",
         {a, normalAt(piled), normalAt(onLeft)},
         both,
         {RestoreAction::Move}},
        {"one the user moved is left alone",
         {a, normalAt(piled), normalAt(onLeft), true},
         both,
         {}},
        {"no place on this set", {a, normalAt(piled), std::nullopt}, both, {}},
        {"already at its place", {a, normalAt(onLeft), normalAt(onLeft)}, both, {}},
        {"a place on a monitor not in the set is never applied",
         {a, normalAt(piled), normalAt(onLeft)},
         {kPrimary},
         {}},
        {"snapped: to its actual rectangle",
         {a, normalAt(piled), snapped},
         both,
         {RestoreAction::Move}},
        {"maximized on the primary, its place on the left: maximized there",
         {a, maximizedOn(kPrimary, piled), maximizedOn(kLeft, onLeft)},
         both,
         {RestoreAction::Maximize}},
        {"maximized on its own monitor already",
         {a, maximizedOn(kLeft, piled), maximizedOn(kLeft, onLeft)},
         both,
         {}},
        {"maximized, its monitor missing",
         {a, maximizedOn(kPrimary, piled), maximizedOn(kLeft, onLeft)},
         {kPrimary},
         {}},
        {"the user maximized it since",
         {a, maximizedOn(kPrimary, piled), normalAt(onLeft)},
         both,
         {}},
        {"minimized: its restore rectangle put back",
         {a, minimizedPiled, minimized},
         both,
         {RestoreAction::PutNormalBack}},
        {"minimized, restore rectangle in place", {a, minimized, minimized}, both, {}},
    };
    for (const Case& c : cases) {
        std::vector<RestoreAction> actions;
        for (const RestoreStep& step : planRestore({c.window}, c.monitors)) {
            EXPECT_EQ(step.window, a);
            EXPECT_EQ(step.place, *c.window.remembered) << c.what;
            actions.push_back(step.action);
        }
        EXPECT_EQ(actions, c.expected) << c.what;
    }
}

TEST(PlanRestore, WhatTheUserDidCountsAndAProgramThatMovesItselfIsPutBackOnce) {
    const KeptPlace left = normalAt({-900, 100, -400, 500});
    const KeptPlace piled = normalAt({100, 100, 600, 500});
    EXPECT_FALSE(movedSince(piled, piled));
    EXPECT_TRUE(movedSince(piled, normalAt({110, 100, 610, 500})));
    EXPECT_TRUE(movedSince(piled, normalAt({100, 100, 700, 500}))) << "resized";
    EXPECT_TRUE(movedSince(piled, maximizedOn(kPrimary, piled.frame)));
    EXPECT_FALSE(
        movedSince(maximizedOn(kPrimary, {1, 2, 3, 4}), maximizedOn(kPrimary, piled.frame)))
        << "a maximized window counts by its monitor";

    EXPECT_EQ(followUpAfterRestore(left, left, 0), FollowUp::Watch);
    EXPECT_EQ(followUpAfterRestore(left, piled, 0), FollowUp::PutBack);
    EXPECT_EQ(followUpAfterRestore(left, piled, 1), FollowUp::Done);
}

PlaceBook sampleBook() {
    PlaceBook book;
    const PlaceTime now = *parsePlaceTime(L"2026-12-19T05:30:00Z");
    book.sets.push_back({monitorSetKey({kPrimary, kLeft}), {kPrimary, kLeft}, now});
    book.sets.push_back({monitorSetKey({kPrimary}), {kPrimary}, now - 60});
    RememberedWindow notes{{L"notepad.exe", L"Notepad", L"notes.txt - Notepad"}, now, {}};
    notes.places[book.sets[0].key] = normalAt({-900, 100, -400, 500});
    notes.places[book.sets[1].key] = normalAt({100, 100, 600, 500});
    RememberedWindow odd{{L"x.exe", L"Odd\tClass", L"C:\\dir\\a\tb\nc"}, now - 3600, {}};
    odd.places[book.sets[0].key] = maximizedOn(kLeft, {-900, 100, -400, 500});
    odd.places[book.sets[1].key] =
        KeptPlace{PlaceState::Minimized, {}, {10, 20, 30, 40}, true, L""};
    book.windows = {notes, odd};
    return book;
}

void expectSameBook(const PlaceBook& a, const PlaceBook& b) {
    ASSERT_EQ(a.sets.size(), b.sets.size());
    for (size_t i = 0; i < a.sets.size(); ++i) {
        EXPECT_EQ(a.sets[i].key, b.sets[i].key);
        EXPECT_EQ(a.sets[i].lastSettled, b.sets[i].lastSettled);
    }
    ASSERT_EQ(a.windows.size(), b.windows.size());
    for (size_t i = 0; i < a.windows.size(); ++i) {
        EXPECT_EQ(a.windows[i].identity, b.windows[i].identity);
        EXPECT_EQ(a.windows[i].lastSeen, b.windows[i].lastSeen);
        EXPECT_EQ(a.windows[i].places, b.windows[i].places);
    }
}

TEST(PlacesFile, RoundTripInReadableLines) {
    const PlaceBook book = sampleBook();
    const std::string text = formatPlaceBook(book);
    const std::optional<PlaceBook> read = parsePlaceBook(text);
    ASSERT_TRUE(read) << text;
    expectSameBook(*read, book);
    EXPECT_NE(
        text.find("@set\t1\t2026-12-19T05:30:00Z\t\\\\.\\DISPLAY1 0 0 1280 960 0 0 1280 930 96"
                  "\t\\\\.\\DISPLAY2 -1024 0 0 768 -1024 0 0 768 96\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("1\t1\tnormal\t-900 100 -400 500\t-900 100 -400 500\t-\t"
                        "2026-12-19T05:30:00Z\tnotepad.exe\tNotepad\tnotes.txt - Notepad\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\tminimized-maximized\t"), std::string::npos);
    EXPECT_NE(text.find("\tOdd\\tClass\tC:\\dir\\a\\tb\\nc\n"), std::string::npos) << text;
    // As an editor may save it again.
    std::string crlf;
    for (char c : text) {
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    const std::optional<PlaceBook> edited = parsePlaceBook("\xEF\xBB\xBF" + crlf);
    ASSERT_TRUE(edited);
    expectSameBook(*edited, book);
}

TEST(PlacesFile, BrokenOrForeignFilesAreRefusedWhole) {
    const std::string good = formatPlaceBook(sampleBook());
    const size_t firstWindow = good.find("\n1\t1\t") + 1;
    const std::string head = good.substr(0, firstWindow);
    const std::string line = "1\t1\tnormal\t1 2 3 4\t1 2 3 4\t-\t2026-12-19T05:30:00Z\ta\tb\tc\n";
    ASSERT_TRUE(parsePlaceBook(head + line));
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"someone else's text", "hello\n"},
        {"a later version", "@places=2\n"},
        {"config.txt", "# Tovalin config (UTF-8)\n@enabled=1\nNotepad\n"},
        {"not UTF-8",
         head + "1\t1\tnormal\t1 2 3 4\t1 2 3 4\t-\t2026-12-19T05:30:00Z\ta\tb\t\xFF\n"},
        {"a NUL", head + std::string("1\t1\tnormal\0", 11)},
        {"a column short",
         head + "1\t1\tnormal\t1 2 3 4\t1 2 3 4\t-\t2026-12-19T05:30:00Z\ta\tb\n"},
        {"an unknown set",
         head + "1\t9\tnormal\t1 2 3 4\t1 2 3 4\t-\t2026-12-19T05:30:00Z\ta\tb\tc\n"},
        {"an unknown state",
         head + "1\t1\ttiled\t1 2 3 4\t1 2 3 4\t-\t2026-12-19T05:30:00Z\ta\tb\tc\n"},
        {"a rectangle of three",
         head + "1\t1\tnormal\t1 2 3\t1 2 3 4\t-\t2026-12-19T05:30:00Z\ta\tb\tc\n"},
        {"a bad time", head + "1\t1\tnormal\t1 2 3 4\t1 2 3 4\t-\t2026-13-19T05:30:00Z\ta\tb\tc\n"},
        {"maximized on no monitor",
         head + "1\t1\tmaximized\t1 2 3 4\t1 2 3 4\t-\t2026-12-19T05:30:00Z\ta\tb\tc\n"},
        {"a set twice", head + "@set\t1\t2026-12-19T05:30:00Z\t" + "\\\\.\\D 0 0 9 9 0 0 9 9 96\n"},
        {"a set without a monitor", head + "@set\t7\t2026-12-19T05:30:00Z\n"},
        {"a bad monitor", head + "@set\t7\t2026-12-19T05:30:00Z\t\\\\.\\D 0 0 9\n"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(parsePlaceBook(c.bytes)) << c.what;
    }
}

TEST(PlacesFile, LimitsDropTheOldestFirst) {
    const PlaceTime now = *parsePlaceTime(L"2026-12-19T05:30:00Z");
    PlaceBook book;
    for (size_t s = 0; s < kMaxPlacedSets + 2; ++s) {
        MonitorInfo m = kPrimary;
        m.monitor.right = m.work.right = static_cast<LONG>(1000 + s);
        book.sets.push_back({monitorSetKey({m}), {m}, now - s}); // set 0 is the newest
    }
    for (size_t w = 0; w < kMaxPlacedWindows + 5; ++w) {
        RememberedWindow window{{L"a.exe", L"A", L"window " + std::to_wstring(w)}, now - w, {}};
        window.places[book.sets[w % book.sets.size()].key] = normalAt({0, 0, 10, 10});
        book.windows.push_back(window);
    }
    RememberedWindow gone{{L"a.exe", L"A", L"gone"}, now - kPlaceLifetimeSeconds - 1, {}};
    gone.places[book.sets[0].key] = normalAt({0, 0, 10, 10});
    RememberedWindow recent{{L"a.exe", L"A", L"a month ago"}, now - kPlaceLifetimeSeconds, {}};
    recent.places[book.sets[0].key] = normalAt({0, 0, 10, 10});
    book.windows.push_back(gone);
    book.windows.push_back(recent);

    limitPlaceBook(book, now);
    EXPECT_EQ(book.sets.size(), kMaxPlacedSets);
    for (const PlacedSet& set : book.sets) {
        EXPECT_LT(now - set.lastSettled, kMaxPlacedSets) << "the two oldest sets went";
    }
    EXPECT_LE(book.windows.size(), kMaxPlacedWindows);
    PlaceTime oldestKept = now; // of the numbered windows
    for (const RememberedWindow& w : book.windows) {
        EXPECT_NE(w.identity.title, L"gone") << "gone for more than 30 days";
        EXPECT_FALSE(w.places.empty()) << "a window whose only set went goes with it";
        if (w.identity.title != L"a month ago") {
            oldestKept = std::min(oldestKept, w.lastSeen);
        }
    }
    EXPECT_EQ(book.windows.front().identity.title, L"window 0");
    // What was dropped is older than anything kept.
    EXPECT_GT(oldestKept, now - kMaxPlacedWindows - 5);
    EXPECT_TRUE(
        std::any_of(book.windows.begin(), book.windows.end(),
                    [](const RememberedWindow& w) { return w.identity.title == L"a month ago"; }));
    const std::optional<PlaceBook> read = parsePlaceBook(formatPlaceBook(book));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->windows.size(), book.windows.size());
}

TEST(PlacesFile, TimesAndColumns) {
    EXPECT_EQ(formatPlaceTime(0), L"1970-01-01T00:00:00Z");
    EXPECT_EQ(formatPlaceTime(951782400 + 86399), L"2000-02-29T23:59:59Z");
    for (const wchar_t* text : {L"1970-01-01T00:00:00Z", L"2000-02-29T23:59:59Z",
                                L"2026-12-19T05:30:07Z", L"2399-12-31T12:00:00Z"}) {
        const std::optional<PlaceTime> time = parsePlaceTime(text);
        ASSERT_TRUE(time) << text;
        EXPECT_EQ(formatPlaceTime(*time), text);
    }
    for (const wchar_t* bad :
         {L"", L"2026-12-19", L"2026-12-19 05:30:00Z", L"1969-12-31T00:00:00Z",
          L"2026-12-19T24:00:00Z", L"2026-00-19T05:30:00Z", L"+026-12-19T05:30:00Z"}) {
        EXPECT_FALSE(parsePlaceTime(bad)) << std::wstring(bad).size();
    }
    for (const wchar_t* text :
         {L"", L"plain", L"a\tb", L"\\\\server\\x", L"\r\n\\t", L"end\\", L"\\\\t",
          L"C:\\new\\readme.txt", L"\\\t\\\\\n", L"\\\\.\\DISPLAY1"}) {
        EXPECT_EQ(unescapeColumn(escapeColumn(text)), std::wstring(text));
        EXPECT_EQ(escapeColumn(text).find_first_of(L"\t\r\n"), std::wstring::npos);
    }
}

TEST(KeepPlacesSetting, ReadWrittenAndToggled) {
    const VirtualScreen screen{0, 0, 1280, 960};
    struct Case {
        const char* line;
        KeepPlaces expected;
    };
    const Case cases[] = {
        {"@keep-places=off\n", KeepPlaces::Off},
        {"@keep-places=rules\n", KeepPlaces::Rules},
        {"@keep-places=all\n", KeepPlaces::All},
        {"  @KEEP-PLACES= All \r\n", KeepPlaces::All},
        {"@keep-places=some\n", KeepPlaces::Off},
        {"@keep-places=\n", KeepPlaces::Off},
        {"", KeepPlaces::Off},
    };
    for (const Case& c : cases) {
        const RuleSet read = parseRuleSet(std::string("Notepad\n") + c.line, screen);
        EXPECT_EQ(read.keepPlaces, c.expected) << c.line;
        EXPECT_EQ(read.rules.size(), 1u) << c.line << " is no rule";
        EXPECT_EQ(parseRuleSet(formatRuleSet(read), screen), read) << c.line;
    }
    EXPECT_NE(formatRuleSet(RuleSet{}).find("\n@keep-places=off\n"), std::string::npos)
        << "a new file says it is off";
    EXPECT_NE(settingsHeader().find("# @keep-places=off = "), std::string::npos);

    EXPECT_EQ(keepPlacesAfterClick(KeepPlaces::All, KeepPlaces::All), KeepPlaces::Off);
    EXPECT_EQ(keepPlacesAfterClick(KeepPlaces::Rules, KeepPlaces::Rules), KeepPlaces::Off);
    EXPECT_EQ(keepPlacesAfterClick(KeepPlaces::Off, KeepPlaces::Rules), KeepPlaces::Rules)
        << "back to what the file had";
    EXPECT_EQ(keepPlacesAfterClick(KeepPlaces::Off, KeepPlaces::All), KeepPlaces::All);
    EXPECT_EQ(keepPlacesAfterClick(KeepPlaces::Off, KeepPlaces::Off), KeepPlaces::All);
}

TEST(MonitorEvents, WhatUnsettlesTheMonitors) {
    struct Case {
        UINT message;
        WPARAM wParam;
        bool expected;
    };
    const Case cases[] = {
        {WM_DISPLAYCHANGE, 32, true},
        {WM_DPICHANGED, MAKEWPARAM(144, 144), true},
        {WM_SETTINGCHANGE, SPI_SETWORKAREA, true},
        {WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, false},
        {WM_SETTINGCHANGE, 0, false}, // a theme or policy change
        {WM_POWERBROADCAST, PBT_APMRESUMEAUTOMATIC, true},
        {WM_POWERBROADCAST, PBT_APMRESUMESUSPEND, true},
        {WM_POWERBROADCAST, PBT_APMSUSPEND, false},
        {WM_POWERBROADCAST, PBT_APMPOWERSTATUSCHANGE, false},
        {WM_WTSSESSION_CHANGE, WTS_SESSION_UNLOCK, true},
        {WM_WTSSESSION_CHANGE, WTS_CONSOLE_CONNECT, true},
        {WM_WTSSESSION_CHANGE, WTS_REMOTE_CONNECT, true},
        {WM_WTSSESSION_CHANGE, WTS_SESSION_LOCK, false},
        {WM_WTSSESSION_CHANGE, WTS_REMOTE_DISCONNECT, false},
        {WM_TIMER, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isMonitorEvent(c.message, c.wParam), c.expected) << c.message << " " << c.wParam;
    }
}

} // namespace
} // namespace tovalin
