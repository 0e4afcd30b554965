#include "base/failure_log.h"

#include "base/names.h"
#include "base/unique_resource.h"

#include <cstdio>
#include <utility>

namespace tovalin {
namespace {

// A line stays one line whatever a window's title holds.
constexpr size_t kMaxDetail = 400;

struct FailureLog {
    SRWLOCK lock = SRWLOCK_INIT;
    std::function<std::wstring()> folder;
    FailureTally tally;
};

thread_local bool tWriting = false;

FailureLog& failureLog() {
    static FailureLog log;
    return log;
}

struct ExclusiveLock {
    explicit ExclusiveLock(SRWLOCK& held) : lock(held) { AcquireSRWLockExclusive(&lock); }
    ~ExclusiveLock() { ReleaseSRWLockExclusive(&lock); }
    ExclusiveLock(const ExclusiveLock&) = delete;
    ExclusiveLock& operator=(const ExclusiveLock&) = delete;
    SRWLOCK& lock;
};

// 10, 100, 1000 ...
bool isRoundCount(uint64_t count) {
    if (count < 10) {
        return false;
    }
    while (count % 10 == 0) {
        count /= 10;
    }
    return count == 1;
}

std::wstring timeStamp(const SYSTEMTIME& time) {
    wchar_t text[32];
    swprintf(text, ARRAYSIZE(text), L"%04u-%02u-%02u %02u:%02u:%02u.%03u", time.wYear, time.wMonth,
             time.wDay, time.wHour, time.wMinute, time.wSecond, time.wMilliseconds);
    return text;
}

std::wstring oneLine(std::wstring_view text) {
    std::wstring line(text.substr(0, kMaxDetail));
    for (wchar_t& c : line) {
        if (c == L'\r' || c == L'\n' || c == L'\t') {
            c = L' ';
        }
    }
    while (!line.empty() && line.back() == L' ') {
        line.pop_back();
    }
    return line;
}

std::wstring systemErrorText(DWORD error) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring result = length ? oneLine(std::wstring_view(text, length)) : std::wstring();
    LocalFree(text);
    return result;
}

std::string toUtf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(size > 0 ? size : 0), '\0');
    if (size > 0) {
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(),
                            size, nullptr, nullptr);
    }
    return utf8;
}

std::wstring hexHandle(uintptr_t value) {
    wchar_t text[24];
    swprintf(text, ARRAYSIZE(text), L"0x%llX", static_cast<unsigned long long>(value));
    return text;
}

std::wstring programOf(DWORD processId) {
    const unique_handle process{OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)};
    wchar_t path[1024] = {};
    DWORD size = ARRAYSIZE(path);
    if (!process || !QueryFullProcessImageNameW(process.get(), 0, path, &size)) {
        return L"?";
    }
    const std::wstring_view full(path, size);
    const size_t slash = full.find_last_of(L"\\/");
    return std::wstring(slash == std::wstring_view::npos ? full : full.substr(slash + 1));
}

// Written under the lock; the folder is asked each time, as config.txt's may move.
void writeLine(FailureLog& log, const std::wstring& line) {
    OutputDebugStringW((L"Tovalin: " + line + L"\n").c_str());
    if (!log.folder) {
        return;
    }
    const std::wstring folder = log.folder();
    if (!folder.empty()) {
        (void)appendLogLine(folder, toUtf8(line + L"\r\n"));
    }
}

} // namespace

TallyAction tallyFailure(FailureTally& tally, const FailureKey& key) {
    auto found = tally.counts.find(key);
    if (found == tally.counts.end()) {
        if (tally.counts.size() < kFailureTallyCap) {
            tally.counts.emplace(key, FailureTally::Count{1, 1});
        }
        return TallyAction::WriteFirst;
    }
    FailureTally::Count& count = found->second;
    ++count.seen;
    if (isRoundCount(count.seen)) {
        count.written = count.seen;
        return TallyAction::WriteCount;
    }
    return TallyAction::Count;
}

std::vector<RepeatedFailure> takeUnwrittenRepeats(FailureTally& tally) {
    std::vector<RepeatedFailure> repeats;
    for (auto& [key, count] : tally.counts) {
        if (count.seen > count.written) {
            repeats.push_back({key, count.seen});
            count.written = count.seen;
        }
    }
    return repeats;
}

bool logRollsOver(uint64_t logBytes, uint64_t lineBytes, uint64_t limit) {
    // An empty log takes any line: there is nothing to move aside.
    return logBytes > 0 && logBytes + lineBytes > limit;
}

std::wstring formatFailureLine(const SYSTEMTIME& time, std::wstring_view kind,
                               std::wstring_view detail, DWORD error, std::wstring_view errorText) {
    std::wstring line = timeStamp(time) + L"  " + std::wstring(kind);
    if (!detail.empty()) {
        line += L": " + oneLine(detail);
    }
    if (error != 0) {
        line += L" (error " + std::to_wstring(error);
        if (!errorText.empty()) {
            line += L": " + oneLine(errorText);
        }
        line += L")";
    }
    return line;
}

std::wstring formatRepeatLine(const SYSTEMTIME& time, const FailureKey& key, uint64_t count) {
    std::wstring line = timeStamp(time) + L"  " + key.kind;
    if (key.subject != 0) {
        line += L": " + hexHandle(key.subject);
    }
    if (key.error != 0) {
        line += L" (error " + std::to_wstring(key.error) + L")";
    }
    return line + L" again, " + std::to_wstring(count) + L" times in this run";
}

bool appendLogLine(const std::wstring& folder, std::string_view utf8Line, uint64_t limit) {
    const std::wstring path = folder + L"\\" + names::kFailureLogName;
    const auto open = [&path] {
        return unique_hfile{CreateFileW(path.c_str(), FILE_APPEND_DATA,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr)};
    };
    unique_hfile file = open();
    if (!file) {
        return false;
    }
    LARGE_INTEGER size{};
    if (GetFileSizeEx(file.get(), &size) &&
        logRollsOver(static_cast<uint64_t>(size.QuadPart), utf8Line.size(), limit)) {
        file.reset();
        const std::wstring old = folder + L"\\" + names::kOldFailureLogName;
        // Where the move fails, the log goes on growing rather than losing the line.
        MoveFileExW(path.c_str(), old.c_str(), MOVEFILE_REPLACE_EXISTING);
        file = open();
        if (!file) {
            return false;
        }
    }
    DWORD written = 0;
    return WriteFile(file.get(), utf8Line.data(), static_cast<DWORD>(utf8Line.size()), &written,
                     nullptr) &&
           written == utf8Line.size();
}

void setFailureLogFolder(std::function<std::wstring()> folder) {
    FailureLog& log = failureLog();
    const ExclusiveLock held(log.lock);
    log.folder = std::move(folder);
}

void logFailure(std::wstring_view kind, uintptr_t subject, DWORD error,
                const std::function<std::wstring()>& detail) {
    // A failure while a line is being written (finding the folder) is not
    // written: the lock is held.
    if (tWriting) {
        return;
    }
    const scope_exit notWriting{[] { tWriting = false; }};
    tWriting = true;
    const DWORD lastError = GetLastError();
    FailureLog& log = failureLog();
    {
        const ExclusiveLock held(log.lock);
        const FailureKey key{std::wstring(kind), subject, error};
        SYSTEMTIME now;
        GetLocalTime(&now);
        switch (tallyFailure(log.tally, key)) {
        case TallyAction::WriteFirst:
            writeLine(log, formatFailureLine(now, kind, detail ? detail() : std::wstring(), error,
                                             error ? systemErrorText(error) : std::wstring()));
            break;
        case TallyAction::WriteCount:
            writeLine(log, formatRepeatLine(now, key, log.tally.counts[key].seen));
            break;
        case TallyAction::Count:
            break;
        }
    }
    SetLastError(lastError);
}

void logWindowFailure(std::wstring_view kind, HWND window, DWORD error) {
    logFailure(kind, reinterpret_cast<uintptr_t>(window), error, [window] {
        // Neither read waits for the window's thread, however hung it is.
        wchar_t className[256] = {};
        GetClassNameW(window, className, ARRAYSIZE(className));
        wchar_t title[256] = {};
        InternalGetWindowText(window, title, ARRAYSIZE(title));
        DWORD processId = 0;
        GetWindowThreadProcessId(window, &processId);
        return L"window " + hexHandle(reinterpret_cast<uintptr_t>(window)) + L" class \"" +
               className + L"\" \"" + title + L"\" of " + programOf(processId) + L" (" +
               std::to_wstring(processId) + L")";
    });
}

void logRefusedCall(std::wstring_view call, HWND window) {
    const DWORD error = GetLastError();
    if (error != ERROR_INVALID_WINDOW_HANDLE && IsWindow(window)) {
        logWindowFailure(std::wstring(call) + L" refused", window, error);
    }
    SetLastError(error);
}

void flushFailureLog() {
    if (tWriting) {
        return;
    }
    const scope_exit notWriting{[] { tWriting = false; }};
    tWriting = true;
    const DWORD lastError = GetLastError();
    FailureLog& log = failureLog();
    {
        const ExclusiveLock held(log.lock);
        SYSTEMTIME now;
        GetLocalTime(&now);
        for (const RepeatedFailure& repeat : takeUnwrittenRepeats(log.tally)) {
            writeLine(log, formatRepeatLine(now, repeat.key, repeat.count));
        }
    }
    SetLastError(lastError);
}

} // namespace tovalin
