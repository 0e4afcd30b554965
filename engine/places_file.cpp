/*
 * Turns a PlaceBook into tab-separated UTF-8 text and back, and trims the book to its limits. The
 * writer numbers sets and windows, and the reader uses those numbers to join the lines of one
 * window and to find its set, so set lines must come before the window lines that refer to them.
 * Reading is all or nothing: one line that cannot be read rejects the whole text. The time and
 * column helpers come in pairs that must stay inverse to each other, or saved places would not
 * read back as they were.
 */
#include "engine/places_file.h"

#include "rules/text_encoding.h"
#include "rules/utf8.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

namespace tovalin {
namespace {

constexpr std::string_view kHeader =
    "# Tovalin window places (UTF-8): where each window was on each set of monitors.\n"
    "# Tovalin writes this file while it keeps window places; it holds window titles.\n"
    "# Turning \"Keep window places\" off in the menu deletes it.\n"
    "# @set = number, when it last settled (UTC), then each monitor: device,\n"
    "#   rectangle, work area, DPI.\n"
    "# Then one line per window and set: window, set, state, frame, restore\n"
    "#   rectangle, monitor it is maximized on, last seen (UTC), program, class, title.\n";
constexpr std::wstring_view kVersionLine = L"@places=1";
constexpr std::wstring_view kSetWord = L"@set";

// One row per word in the state column, used for both writing and reading. Minimized has two rows,
// told apart by whether the window goes back to maximized.
struct StateName {
    PlaceState state;
    bool restoresMaximized;
    std::wstring_view name;
};
constexpr StateName kStateNames[] = {
    {PlaceState::Normal, false, L"normal"},
    {PlaceState::Maximized, false, L"maximized"},
    {PlaceState::Minimized, false, L"minimized"},
    {PlaceState::Minimized, true, L"minimized-maximized"},
};

// Gives one column more than there are TABs, empty ones included: "a\t\tb" yields "a", "" and "b",
// and an empty line yields one empty column. The views point into the caller's text, which must
// outlive them.
std::vector<std::wstring_view> splitColumns(std::wstring_view line) {
    std::vector<std::wstring_view> columns;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find(L'\t', start);
        columns.push_back(line.substr(start, tab == std::wstring_view::npos ? tab : tab - start));
        if (tab == std::wstring_view::npos) {
            return columns;
        }
        start = tab + 1;
    }
}

// The whole text must be the number. from_chars skips no blanks and takes no plus sign, and the
// check on end refuses leftovers such as the "x" in "12x". A value that does not fit Number is
// refused too, not cut down.
template <typename Number> std::optional<Number> readNumber(std::wstring_view text) {
    std::string ascii;
    for (wchar_t unit : text) {
        if (unit > 0x7F || ascii.size() > 20) {
            return std::nullopt;
        }
        ascii += static_cast<char>(unit);
    }
    Number value{};
    const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
    if (ascii.empty() || error != std::errc{} || end != ascii.data() + ascii.size()) {
        return std::nullopt;
    }
    return value;
}

std::wstring rectText(const RECT& r) {
    return std::to_wstring(r.left) + L' ' + std::to_wstring(r.top) + L' ' +
           std::to_wstring(r.right) + L' ' + std::to_wstring(r.bottom);
}

// Takes three numbers up to a blank each and leaves all the rest to the fourth, so a fifth number
// fails because readNumber accepts no blank. Coordinates beyond a million either way are refused.
std::optional<RECT> parseRect(std::wstring_view text) {
    long values[4];
    for (size_t i = 0; i < 4; ++i) {
        const size_t blank = text.find(L' ');
        const std::wstring_view part = i < 3 ? text.substr(0, blank) : text;
        if ((i < 3 && blank == std::wstring_view::npos)) {
            return std::nullopt;
        }
        const std::optional<long> value = readNumber<long>(part);
        if (!value || *value < -1'000'000 || *value > 1'000'000) {
            return std::nullopt;
        }
        values[i] = *value;
        if (i < 3) {
            text.remove_prefix(blank + 1);
        }
    }
    return RECT{values[0], values[1], values[2], values[3]};
}

// Days from 1970-01-01 to a civil date and back (the proleptic Gregorian calendar).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end of the year, so January and
    // February belong to the year before. 1970-01-01 becomes year 1969, era 4, year of era 369,
    // day of year 306, and the result is 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Months count from March as 0, and (153 * month + 2) / 5 gives the days before each one: 0
    // for March, 31 for April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
    int64_t year;
    unsigned month;
    unsigned day;
};
Civil civilFromDays(int64_t z) {
    // The inverse of daysFromCivil, with the same March-based years. Day 0 gives era 4 and day of
    // era 135080, then year of era 369 and day of year 306; that is month 10 from March, so
    // January 1, and the last line adds the year back to reach 1970.
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

// The value must be below 100; a larger one would give a first character that is no digit.
std::wstring twoDigits(unsigned value) {
    return std::wstring(1, static_cast<wchar_t>(L'0' + value / 10)) +
           static_cast<wchar_t>(L'0' + value % 10);
}

// restoresMaximized counts only for a minimized place. A normal or maximized one with the flag set
// is written under its plain name, and the flag reads back as false.
std::wstring stateName(const KeptPlace& place) {
    for (const StateName& entry : kStateNames) {
        if (entry.state == place.state &&
            entry.restoresMaximized ==
                (place.state == PlaceState::Minimized && place.restoresMaximized)) {
            return std::wstring(entry.name);
        }
    }
    return L"normal";
}

std::string utf8Line(std::wstring_view text) {
    std::string out;
    appendUtf8(out, text);
    out += '\n';
    return out;
}

} // namespace

bool operator==(const WindowIdentity& a, const WindowIdentity& b) {
    return a.program == b.program && a.className == b.className && a.title == b.title;
}

std::wstring formatPlaceTime(PlaceTime time) {
    const int64_t days = static_cast<int64_t>(time / 86400);
    // For 05:30:00 this is 19800: 19800 / 3600 is 5, and 19800 / 60 % 60 is 330 % 60, or 30.
    const unsigned secondsOfDay = static_cast<unsigned>(time % 86400);
    const Civil date = civilFromDays(days);
    return std::to_wstring(date.year) + L'-' + twoDigits(date.month) + L'-' + twoDigits(date.day) +
           L'T' + twoDigits(secondsOfDay / 3600) + L':' + twoDigits(secondsOfDay / 60 % 60) + L':' +
           twoDigits(secondsOfDay % 60) + L'Z';
}

// The length and separators are checked first, so the substr calls below stay within the text.
// Years before 1970 are refused because PlaceTime is unsigned and could not hold the negative day
// count.
std::optional<PlaceTime> parsePlaceTime(std::wstring_view text) {
    // YYYY-MM-DDTHH:MM:SSZ
    if (text.size() != 20 || text[4] != L'-' || text[7] != L'-' || text[10] != L'T' ||
        text[13] != L':' || text[16] != L':' || text[19] != L'Z') {
        return std::nullopt;
    }
    const auto year = readNumber<unsigned>(text.substr(0, 4));
    const auto month = readNumber<unsigned>(text.substr(5, 2));
    const auto day = readNumber<unsigned>(text.substr(8, 2));
    const auto hour = readNumber<unsigned>(text.substr(11, 2));
    const auto minute = readNumber<unsigned>(text.substr(14, 2));
    const auto second = readNumber<unsigned>(text.substr(17, 2));
    if (!year || !month || !day || !hour || !minute || !second || *year < 1970 || *month < 1 ||
        *month > 12 || *day < 1 || *day > 31 || *hour > 23 || *minute > 59 || *second > 59) {
        return std::nullopt;
    }
    const int64_t days = daysFromCivil(*year, *month, *day);
    return static_cast<PlaceTime>(days) * 86400 + *hour * 3600 + *minute * 60 + *second;
}

namespace {

bool isEscapeLetter(wchar_t unit) {
    return unit == L't' || unit == L'r' || unit == L'n';
}

// Call it only with a letter isEscapeLetter accepts: anything but t and r comes out as a line
// feed.
wchar_t controlFor(wchar_t letter) {
    return letter == L't' ? L'\t' : letter == L'r' ? L'\r' : L'\n';
}

} // namespace

std::wstring escapeColumn(std::wstring_view text) {
    // Handles a run of backslashes together with the character after it. "C:\temp" becomes
    // "C:\\temp", since "\t" would read back as a TAB, while "C:\Docs" stays as it is. A backslash
    // followed by a real TAB becomes three backslashes and a t.
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t run = 0;
        while (i + run < text.size() && text[i + run] == L'\\') {
            ++run;
        }
        // A run at the end of the text gets a null here and is not doubled: no letter follows it
        // in the column, so it cannot be taken for an escape.
        const wchar_t next = i + run < text.size() ? text[i + run] : L'\0';
        // Backslashes before what reads as an escape are doubled; others stay.
        const bool doubled =
            isEscapeLetter(next) || next == L'\t' || next == L'\r' || next == L'\n';
        out.append(doubled ? 2 * run : run, L'\\');
        i += run;
        if (i == text.size()) {
            break;
        }
        out += next == L'\t'   ? std::wstring(L"\\t")
               : next == L'\r' ? std::wstring(L"\\r")
               : next == L'\n' ? std::wstring(L"\\n")
                               : std::wstring(1, next);
        ++i;
    }
    return out;
}

std::wstring unescapeColumn(std::wstring_view text) {
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        size_t run = 0;
        while (i + run < text.size() && text[i + run] == L'\\') {
            ++run;
        }
        i += run;
        // Before t, r or n, half the run comes back as backslashes, and an odd one left over makes
        // the letter a control character. Two backslashes and a t give "\t" as two characters;
        // three give one backslash and a TAB.
        if (i < text.size() && run > 0 && isEscapeLetter(text[i])) {
            out.append(run / 2, L'\\');
            out += run % 2 ? controlFor(text[i]) : text[i];
            ++i;
            continue;
        }
        // A run before any other character, or at the end, was not doubled on writing and is
        // copied as it stands.
        out.append(run, L'\\');
        if (i < text.size()) {
            out += text[i++];
        }
    }
    return out;
}

void limitPlaceBook(PlaceBook& book, PlaceTime now) {
    // Newest first, so that the resize below cuts the sets that settled longest ago. The sets are
    // cut before the windows are looked at, because a window's places are kept only for sets still
    // in the book.
    std::stable_sort(
        book.sets.begin(), book.sets.end(),
        [](const PlacedSet& a, const PlacedSet& b) { return a.lastSettled > b.lastSettled; });
    if (book.sets.size() > kMaxPlacedSets) {
        book.sets.resize(kMaxPlacedSets);
    }
    std::erase_if(book.windows, [&](RememberedWindow& w) {
        // Places go before the window is judged, so a window whose only places were on dropped
        // sets counts as empty and goes as well.
        std::erase_if(w.places, [&](const auto& entry) {
            return std::none_of(book.sets.begin(), book.sets.end(),
                                [&](const PlacedSet& s) { return s.key == entry.first; });
        });
        // The first comparison guards the unsigned subtraction: with a clock set back, lastSeen
        // can lie after now, and the difference would wrap to a huge age. A window seen exactly 30
        // days ago still stays.
        const bool expired = now > w.lastSeen && now - w.lastSeen > kPlaceLifetimeSeconds;
        return expired || w.places.empty();
    });
    std::stable_sort(book.windows.begin(), book.windows.end(),
                     [](const RememberedWindow& a, const RememberedWindow& b) {
                         return a.lastSeen > b.lastSeen;
                     });
    if (book.windows.size() > kMaxPlacedWindows) {
        book.windows.resize(kMaxPlacedWindows);
    }
    // A set no window has a place on any more is forgotten with them.
    std::erase_if(book.sets, [&](const PlacedSet& s) {
        // This has to follow the cut of the windows, which may have removed the last place on a
        // set.
        return std::none_of(book.windows.begin(), book.windows.end(),
                            [&](const RememberedWindow& w) { return w.places.count(s.key) > 0; });
    });
}

std::string formatPlaceBook(const PlaceBook& book) {
    std::string out(kHeader);
    out += utf8Line(kVersionLine);
    std::unordered_map<std::wstring, size_t> setNumbers;
    for (const PlacedSet& set : book.sets) {
        // Numbers run 1, 2, 3 in book order. This relies on the set keys being distinct: a
        // repeated key would not grow the map, and the reader refuses a number used twice.
        const size_t number = setNumbers.size() + 1;
        setNumbers.emplace(set.key, number);
        std::wstring line = std::wstring(kSetWord) + L'\t' + std::to_wstring(number) + L'\t' +
                            formatPlaceTime(set.lastSettled);
        for (const MonitorInfo& monitor : set.monitors) {
            line += L'\t';
            line += monitorText(monitor); // a device name holds no TAB
        }
        out += utf8Line(line);
    }
    size_t windowNumber = 0;
    for (const RememberedWindow& w : book.windows) {
        // A window gets its number with its first written line, so one with nothing to write
        // leaves no gap. Its further lines, one for each other set, repeat that number.
        bool numbered = false;
        for (const auto& [key, place] : w.places) {
            const auto set = setNumbers.find(key);
            // A place on a set that is not in the book has no set number to refer to, so it is
            // left out.
            if (set == setNumbers.end()) {
                continue;
            }
            if (!numbered) {
                ++windowNumber;
                numbered = true;
            }
            // These ten columns must keep the order parsePlaceBook reads them in. "-" stands for
            // no monitor.
            const std::wstring line =
                std::to_wstring(windowNumber) + L'\t' + std::to_wstring(set->second) + L'\t' +
                stateName(place) + L'\t' + rectText(place.frame) + L'\t' + rectText(place.normal) +
                L'\t' + (place.monitor.empty() ? L"-" : place.monitor) + L'\t' +
                formatPlaceTime(w.lastSeen) + L'\t' + escapeColumn(w.identity.program) + L'\t' +
                escapeColumn(w.identity.className) + L'\t' + escapeColumn(w.identity.title);
            out += utf8Line(line);
        }
    }
    return out;
}

std::optional<PlaceBook> parsePlaceBook(std::string_view bytes) {
    if (bytes.size() > kMaxPlacesFileBytes) {
        return std::nullopt;
    }
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") { // an editor's "UTF-8 with BOM"
        bytes.remove_prefix(3);
    }
    // A null byte is valid UTF-8, so it needs its own check.
    if (!isValidUtf8(bytes) || bytes.find('\0') != std::string_view::npos) {
        return std::nullopt;
    }
    PlaceBook book;
    bool versioned = false;
    std::unordered_map<size_t, size_t> setIndex;    // number in the file -> index
    std::unordered_map<size_t, size_t> windowIndex; // the same for windows
    size_t start = 0;
    while (start < bytes.size()) {
        size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) {
            end = bytes.size();
        }
        std::string_view raw = bytes.substr(start, end - start);
        // When the last line has no line feed, this lands past the end and stops the loop.
        start = end + 1;
        if (!raw.empty() && raw.back() == '\r') {
            raw.remove_suffix(1);
        }
        // Comments and blank lines may stand anywhere, even before the version line. Written data
        // lines start with "@" or a digit, so none is mistaken for a comment.
        if (raw.empty() || raw.front() == '#') {
            continue;
        }
        const std::wstring line = decodeUtf8(raw);
        if (!versioned) {
            if (line != kVersionLine) {
                return std::nullopt; // someone else's file, or one of a later version
            }
            versioned = true;
            continue;
        }
        const std::vector<std::wstring_view> columns = splitColumns(line);
        if (columns[0] == kSetWord) {
            // A set needs its word, number and time and at least one monitor.
            if (columns.size() < 4) {
                return std::nullopt;
            }
            const auto number = readNumber<size_t>(columns[1]);
            const auto settledAt = parsePlaceTime(columns[2]);
            if (!number || !settledAt || setIndex.count(*number)) {
                return std::nullopt;
            }
            PlacedSet set;
            set.lastSettled = *settledAt;
            for (size_t i = 3; i < columns.size(); ++i) {
                const std::optional<MonitorInfo> monitor = parseMonitorText(columns[i]);
                if (!monitor) {
                    return std::nullopt;
                }
                set.monitors.push_back(*monitor);
            }
            // The file holds no set key: it is worked out again from the monitors, once they are
            // sorted. Window places are filed under this key, not under the number in the file.
            set.monitors = sortedMonitors(std::move(set.monitors));
            set.key = monitorSetKey(set.monitors);
            // The size before push_back is the index the new set is about to get.
            setIndex.emplace(*number, book.sets.size());
            book.sets.push_back(std::move(set));
            continue;
        }
        // TABs inside the program, class and title are escaped on writing, so they cannot change
        // the count.
        if (columns.size() != 10) {
            return std::nullopt;
        }
        const auto number = readNumber<size_t>(columns[0]);
        const auto setNumber = readNumber<size_t>(columns[1]);
        const auto frame = parseRect(columns[3]);
        const auto normal = parseRect(columns[4]);
        const auto seen = parsePlaceTime(columns[6]);
        const std::wstring monitor = columns[5] == L"-" ? L"" : std::wstring(columns[5]);
        const StateName* state = nullptr;
        for (const StateName& entry : kStateNames) {
            if (entry.name == columns[2]) {
                state = &entry;
            }
        }
        // The set number must already be known, so a window line above its set line rejects the
        // file. A maximized place must also name its monitor.
        if (!number || !setNumber || !setIndex.count(*setNumber) || !frame || !normal || !seen ||
            !state || (state->state == PlaceState::Maximized && monitor.empty())) {
            return std::nullopt;
        }
        KeptPlace place;
        place.state = state->state;
        place.restoresMaximized = state->restoresMaximized;
        place.frame = *frame;
        place.normal = *normal;
        place.monitor = monitor;
        auto known = windowIndex.find(*number);
        // Identity and last-seen time come from the first line with this number; later lines add
        // only their place.
        if (known == windowIndex.end()) {
            RememberedWindow w;
            // The title is cut after unescaping, so the limit counts real characters and cannot
            // split an escape.
            w.identity = {unescapeColumn(columns[7]), unescapeColumn(columns[8]),
                          unescapeColumn(columns[9]).substr(0, 511)};
            w.lastSeen = *seen;
            known = windowIndex.emplace(*number, book.windows.size()).first;
            book.windows.push_back(std::move(w));
        }
        // The set number was checked above, so the lookup adds no entry. If a window and set pair
        // occurs twice, the later line wins.
        book.windows[known->second].places[book.sets[setIndex[*setNumber]].key] = std::move(place);
    }
    // Empty text or comments alone end here, while a version line with nothing after it gives an
    // empty book.
    if (!versioned) {
        return std::nullopt;
    }
    return book;
}

} // namespace tovalin
