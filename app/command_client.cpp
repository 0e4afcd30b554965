/*
 * Finds the running program's message window, sends it a command by WM_COPYDATA and prints the
 * outcome. The answer takes two paths: the message result yields the exit code, while a
 * WM_COPYDATA sent back to a temporary window carries the text. replyWindowProc puts that text
 * into the ReplyBox on sendScriptCommand's stack, and it is printed only if both codes agree.
 * announceSecondStart just posts a message and expects no answer.
 */
#include "app/command_client.h"

#include "app/command_message.h"
#include "app/console_output.h"
#include "app/main_window.h"
#include "base/names.h"
#include "base/unique_resource.h"
#include "base/window_class.h"
#include "l10n/catalog.h"

#include <optional>
#include <string_view>
#include <vector>

namespace tovalin {
namespace {

constexpr UINT kCommandTimeoutMs = 30000;
constexpr DWORD kExitWaitMs = 10000;

struct ReplyBox {
    HWND from = nullptr; // the program's main window: the only one whose reply counts
    std::optional<CommandReply> reply;
};

LRESULT CALLBACK replyWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The box pointer comes with the creation data; until it is stored, box is null and nothing is
    // accepted. The message still goes on to DefWindowProcW, whose result lets the creation
    // continue.
    if (message == WM_NCCREATE) {
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(
                              reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    auto* box = reinterpret_cast<ReplyBox*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_COPYDATA && box && reinterpret_cast<HWND>(wParam) == box->from) {
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        if (data && data->dwData == kCommandReplyTag) {
            if (const auto words =
                    decodeWords(data->lpData, data->cbData, kMaxReplyBytes, kMaxReplyWords)) {
                box->reply = readReply(*words, kMessageCount);
            }
            // Also returned when the words could not be decoded: the reply then stays empty and
            // the sender falls back on the text for the code.
            return TRUE;
        }
        return FALSE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

std::wstring replyText(const CommandReply& reply) {
    std::wstring text;
    // A negative id means that there is no catalog sentence, only lines: "a" and "b" then give
    // "a", a line break and "b", with no break in front.
    if (reply.messageId >= 0) {
        text = catalogFormat(reply.messageId, reply.arg0, reply.arg1);
    }
    for (const std::wstring& line : reply.lines) {
        if (!text.empty()) {
            text += L'\n';
        }
        text += line;
    }
    return text;
}

// What the code alone says, when no reply came with it.
std::wstring textForCode(int code) {
    switch (code) {
    case kCommandNotRunning:
        return catalogText(msg::CommandNotRunning);
    case kCommandBusy:
        return catalogText(msg::CommandBusy);
    case kCommandElevated:
        return catalogText(msg::CommandElevated);
    case kCommandBadArguments:
        return catalogText(msg::CommandBadArguments);
    default:
        return {};
    }
}

HWND runningMainWindow() {
    // Message-only windows are left out of an ordinary top-level search, so HWND_MESSAGE has to be
    // named as the parent.
    return FindWindowExW(HWND_MESSAGE, nullptr, names::kMainWindowClass, nullptr);
}

} // namespace

int printMessage(int messageId, int code) {
    writeOutput(catalogText(messageId));
    return code;
}

int sendScriptCommand(HINSTANCE instance, std::span<const std::wstring> words) {
    const HWND target = runningMainWindow();
    if (!target) {
        return printMessage(msg::CommandNotRunning, kCommandNotRunning);
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(target, &processId);
    // Opened before the command, so that `exit` waits for that very process.
    const unique_handle process{OpenProcess(SYNCHRONIZE, FALSE, processId)};
    if (!registerWindowClass(names::kCommandReplyClass, replyWindowProc, nullptr)) {
        return printMessage(msg::CommandBusy, kCommandBusy);
    }
    // Declared before replyWindow and so destroyed after it; the window's pointer to the box stays
    // valid for the window's whole life.
    ReplyBox box;
    box.from = target;
    const unique_hwnd replyWindow{CreateWindowExW(0, names::kCommandReplyClass, L"", 0, 0, 0, 0, 0,
                                                  HWND_MESSAGE, nullptr, instance, &box)};
    if (!replyWindow) {
        return printMessage(msg::CommandBusy, kCommandBusy);
    }
    const std::vector<wchar_t> units = encodeWords(words);
    COPYDATASTRUCT data{kCommandRequestTag, static_cast<DWORD>(units.size() * sizeof(wchar_t)),
                        const_cast<wchar_t*>(units.data())};
    DWORD_PTR result = 0;
    // Keeps an error left by an earlier call from being taken for the reason of a failed send.
    SetLastError(ERROR_SUCCESS);
    // Not SMTO_BLOCK: the reply comes to this thread while it waits.
    const LRESULT sent = SendMessageTimeoutW(
        target, WM_COPYDATA, reinterpret_cast<WPARAM>(replyWindow.get()),
        reinterpret_cast<LPARAM>(&data), SMTO_ABORTIFHUNG, kCommandTimeoutMs, &result);
    const int code = codeForSend(sent != 0, static_cast<intptr_t>(result), GetLastError());
    // A reply whose code differs from the message result is not printed.
    if (box.reply && box.reply->code == code) {
        writeOutput(replyText(*box.reply));
    } else if (const std::wstring text = textForCode(code); !text.empty()) {
        writeOutput(text);
    }
    const bool exiting =
        !words.empty() && code == kCommandDone &&
        CompareStringOrdinal(words[0].c_str(), -1, names::kVerbExit, -1, TRUE) == CSTR_EQUAL;
    // If OpenProcess failed there is nothing to wait on, and the code is returned at once. The
    // wait is bounded, so a slow exit cannot hold the command forever.
    if (exiting && process) {
        // Ended when the command returns, so that a start right after is a first start.
        WaitForSingleObject(process.get(), kExitWaitMs);
    }
    return code;
}

void announceSecondStart() {
    if (const HWND target = runningMainWindow()) {
        // Posted rather than sent, so the second start does not wait for the running one.
        PostMessageW(target, WM_SECONDSTART, 0, 0);
    }
}

} // namespace tovalin
