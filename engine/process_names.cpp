/*
 * Finds the executable name of the program behind a window, keeping what it learns in a
 * ProcessNameCache. windowProgramName goes from the window to its process, swaps in the core
 * child's process for a store app's frame, and passes the result to processName. The cache works
 * in rounds: startRound must be called between them, or start times are not checked again and
 * reused process ids go unnoticed.
 */
#include "engine/process_names.h"

#include "base/names.h"
#include "base/unique_resource.h"
#include "rules/pattern.h"

#include <vector>

namespace tovalin {
namespace {

// Enough entries for every process with windows; past this, a new round
// drops the processes the last round did not see.
constexpr size_t kPruneAbove = 64;
// Likewise for windows, of which there are more.
constexpr size_t kPruneWindowsAbove = 1024;

bool isStoreAppFrame(ProcessNameCache& cache, HWND window) {
    auto [entry, added] = cache.windows.try_emplace(window);
    if (added) {
        wchar_t className[64] = {};
        GetClassNameW(window, className, ARRAYSIZE(className));
        entry->second.storeAppFrame = std::wstring_view(className) == names::kStoreAppFrameClass;
    }
    // Stamped on every call, not just the first, so that startRound can tell which windows the
    // last round used.
    entry->second.seenRound = cache.round;
    return entry->second.storeAppFrame;
}

// Returns 0 for a null window, so a failed search for a child window can be passed straight in.
DWORD windowProcess(HWND window) {
    DWORD processId = 0;
    return window && GetWindowThreadProcessId(window, &processId) ? processId : 0;
}

unique_handle openForQuery(DWORD processId) {
    return unique_handle{OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId)};
}

std::optional<uint64_t> systemStartTime(DWORD processId) {
    const unique_handle process = openForQuery(processId);
    FILETIME created, exited, kernel, user;
    if (!process || !GetProcessTimes(process.get(), &created, &exited, &kernel, &user)) {
        return std::nullopt;
    }
    return (static_cast<uint64_t>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
}

std::wstring systemImagePath(DWORD processId) {
    const unique_handle process = openForQuery(processId);
    if (!process) {
        return {};
    }
    // Long-path executables can pass MAX_PATH.
    std::vector<wchar_t> buffer(1024);
    // Goes in as the buffer's capacity and comes back as the path's length without the terminating
    // null.
    DWORD size = static_cast<DWORD>(buffer.size());
    if (!QueryFullProcessImageNameW(process.get(), 0, buffer.data(), &size)) {
        return {};
    }
    return std::wstring(buffer.data(), size);
}

} // namespace

void startRound(ProcessNameCache& cache) {
    // Pruning compares with the round that is ending, so it must come before the increment; after
    // it, no entry would match and all would be dropped.
    if (cache.entries.size() > kPruneAbove) {
        for (auto it = cache.entries.begin(); it != cache.entries.end();) {
            it = it->second.checkedRound == cache.round ? std::next(it) : cache.entries.erase(it);
        }
    }
    if (cache.windows.size() > kPruneWindowsAbove) {
        for (auto it = cache.windows.begin(); it != cache.windows.end();) {
            it = it->second.seenRound == cache.round ? std::next(it) : cache.windows.erase(it);
        }
    }
    ++cache.round;
}

DWORD programProcess(bool storeAppFrame, DWORD windowProcess, DWORD coreChildProcess) {
    if (!storeAppFrame) {
        return windowProcess;
    }
    // A core window of the host itself would name the host all the same.
    return coreChildProcess != windowProcess ? coreChildProcess : 0;
}

std::wstring processName(ProcessNameCache& cache, DWORD processId, const ProcessProbe& probe) {
    if (processId == 0) {
        return {};
    }
    ProcessNameCache::Entry& entry = cache.entries[processId];
    if (entry.checkedRound == cache.round) {
        return entry.name;
    }
    // Marked before probing, so a failure also stands for the rest of the round.
    entry.checkedRound = cache.round;
    // A process that cannot be opened has no name; it is asked again next round.
    const uint64_t started = probe.startTime(processId).value_or(0);
    if (started == 0) {
        // Clearing the start time makes the next successful probe read the path again.
        entry.startTime = 0;
        entry.name.clear();
    } else if (entry.startTime != started) {
        // The path is read only when the start time differs, as for a new entry or a reused id. An
        // empty result is kept just the same.
        entry.startTime = started;
        entry.name = std::wstring(fileNamePart(probe.imagePath(processId)));
    }
    return entry.name;
}

const ProcessProbe& systemProcessProbe() {
    static const ProcessProbe probe{systemStartTime, systemImagePath};
    return probe;
}

std::wstring windowProgramName(ProcessNameCache& cache, HWND window) {
    const DWORD processId = windowProcess(window);
    if (processId == 0) {
        return {};
    }
    const bool frame = isStoreAppFrame(cache, window);
    // The child is looked up on each call and not cached, since it can come and go while the frame
    // stays.
    const DWORD core =
        frame ? windowProcess(FindWindowExW(window, nullptr, names::kStoreAppCoreClass, nullptr))
              : 0;
    return processName(cache, programProcess(frame, processId, core), systemProcessProbe());
}

} // namespace tovalin
