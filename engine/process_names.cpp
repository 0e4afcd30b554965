#include "engine/process_names.h"

#include "base/unique_resource.h"
#include "rules/pattern.h"

#include <vector>

namespace tovalin {
namespace {

// Enough entries for every process with windows; past this, a new round
// drops the processes the last round did not see.
constexpr size_t kPruneAbove = 64;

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
    DWORD size = static_cast<DWORD>(buffer.size());
    if (!QueryFullProcessImageNameW(process.get(), 0, buffer.data(), &size)) {
        return {};
    }
    return std::wstring(buffer.data(), size);
}

} // namespace

void startRound(ProcessNameCache& cache) {
    if (cache.entries.size() > kPruneAbove) {
        for (auto it = cache.entries.begin(); it != cache.entries.end();) {
            it = it->second.checkedRound == cache.round ? std::next(it) : cache.entries.erase(it);
        }
    }
    ++cache.round;
}

std::wstring processName(ProcessNameCache& cache, DWORD processId, const ProcessProbe& probe) {
    if (processId == 0) {
        return {};
    }
    ProcessNameCache::Entry& entry = cache.entries[processId];
    if (entry.checkedRound == cache.round) {
        return entry.name;
    }
    entry.checkedRound = cache.round;
    // A process that cannot be opened has no name; it is asked again next round.
    const uint64_t started = probe.startTime(processId).value_or(0);
    if (started == 0) {
        entry.startTime = 0;
        entry.name.clear();
    } else if (entry.startTime != started) {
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
    DWORD processId = 0;
    if (!GetWindowThreadProcessId(window, &processId)) {
        return {};
    }
    return processName(cache, processId, systemProcessProbe());
}

} // namespace tovalin
