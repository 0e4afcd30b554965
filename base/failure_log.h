#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// The trail a user can attach to a bug report: tovalin.log beside config.txt,
// one line per failure that matters, each with its time. Only failures are
// written, never what works, so an idle run writes nothing. The debugger
// (OutputDebugStringW) gets the same lines. Callable from every layer and
// from any thread.
namespace tovalin {

// Each file is kept under this size: a line that would take tovalin.log past
// it moves the file to tovalin.old.log (replacing the older one) first.
inline constexpr uint64_t kFailureLogLimit = 256 * 1024;

// Where the log goes: the folder of config.txt, asked when a line is to be
// written (so nothing is looked up while nothing fails). Without one, or when
// it gives an empty folder, the lines go to the debugger only.
void setFailureLogFolder(std::function<std::wstring()> folder);

// A failure of `kind` ("SetWindowPos refused", a short fixed text) on
// `subject` (a window handle, or 0) with a system error code (0: none). The
// same kind on the same subject with the same code is written once per run
// and then counted (a line at 10, 100, 1000 ... times, and the total at
// flushFailureLog). `detail` is read only when a line is written. Keeps the
// caller's last error.
void logFailure(std::wstring_view kind, uintptr_t subject, DWORD error,
                const std::function<std::wstring()>& detail = {});
// The same for another program's window: the line names its handle, class
// and title.
void logWindowFailure(std::wstring_view kind, HWND window, DWORD error);
// A call on another program's window that failed ("SetWindowPos"), with the
// last error; nothing when the window was merely gone (closed meanwhile).
void logRefusedCall(std::wstring_view call, HWND window);
// Writes the totals of the failures that repeated since their last line; at
// the end of the run.
void flushFailureLog();

// --- The parts, pure, for tests --------------------------------------------

struct FailureKey {
    std::wstring kind;
    uintptr_t subject = 0;
    DWORD error = 0;
    friend bool operator<(const FailureKey& a, const FailureKey& b) {
        return std::tie(a.kind, a.subject, a.error) < std::tie(b.kind, b.subject, b.error);
    }
};

// How often each failure came in this run, and how often when its last line
// was written.
struct FailureTally {
    struct Count {
        uint64_t seen = 0;
        uint64_t written = 0;
    };
    std::map<FailureKey, Count> counts;
};
// Past this many different failures a new one is written each time it comes
// and not remembered: the roll-over still bounds the file.
inline constexpr size_t kFailureTallyCap = 1024;

enum class TallyAction {
    WriteFirst, // the first time in this run: the full line
    WriteCount, // a round number of times: a line with the count
    Count,      // counted only
};
[[nodiscard]] TallyAction tallyFailure(FailureTally& tally, const FailureKey& key);
// The failures seen more often than when their last line was written, with
// their counts, marked as written.
struct RepeatedFailure {
    FailureKey key;
    uint64_t count = 0;
};
[[nodiscard]] std::vector<RepeatedFailure> takeUnwrittenRepeats(FailureTally& tally);

// Whether a line of lineBytes must move a log of logBytes aside first.
[[nodiscard]] bool logRollsOver(uint64_t logBytes, uint64_t lineBytes, uint64_t limit);

// "2026-12-19 05:01:02.345  SetWindowPos refused: <detail> (error 5: Access is denied.)"
[[nodiscard]] std::wstring formatFailureLine(const SYSTEMTIME& time, std::wstring_view kind,
                                             std::wstring_view detail, DWORD error,
                                             std::wstring_view errorText);
// "... again, 10 times in this run"
[[nodiscard]] std::wstring formatRepeatLine(const SYSTEMTIME& time, const FailureKey& key,
                                            uint64_t count);

// Appends one UTF-8 line to folder\tovalin.log, rolling over first where
// logRollsOver says so. False when nothing could be written.
bool appendLogLine(const std::wstring& folder, std::string_view utf8Line,
                   uint64_t limit = kFailureLogLimit);

} // namespace tovalin
