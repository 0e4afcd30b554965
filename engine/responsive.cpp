/*
 * Finds out whether a window's thread handles messages, by asking Windows first and then sending
 * an empty message with a time limit. Answers are kept per thread, as windows of one thread share
 * its message queue.
 */
#include "engine/responsive.h"

#include "base/failure_log.h"

namespace tovalin {
namespace {

constexpr UINT kProbeTimeoutMs = 100;

} // namespace

bool windowAnswers(HWND window, ResponsivenessCache* cache) {
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    if (thread == 0) {
        return false;
    }
    // This thread is running, so it needs no probe.
    if (thread == GetCurrentThreadId()) {
        return true;
    }
    if (cache) {
        const auto known = cache->answers.find(thread);
        if (known != cache->answers.end()) {
            return known->second;
        }
    }
    DWORD_PTR ignored = 0;
    const bool hung = IsHungAppWindow(window) != FALSE;
    const bool answers = !hung && SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG,
                                                      kProbeTimeoutMs, &ignored) != 0;
    // GetLastError has a meaning only after a failed send, so hung is tested first.
    if (!answers && (hung || GetLastError() == ERROR_TIMEOUT)) {
        logWindowFailure(L"Window not answering, left alone", window, 0);
    }
    if (cache) {
        // Refusals are kept too, so a frozen thread costs one wait per cache.
        cache->answers.emplace(thread, answers);
    }
    return answers;
}

} // namespace tovalin
