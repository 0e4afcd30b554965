#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A command to the running program and its answer travel as WM_COPYDATA:
// a tag in dwData and a list of words, each UTF-16 and ended by a zero unit.
// Whatever arrives is untrusted: the decoder reads only within the size it
// was given and refuses anything malformed.
namespace tovalin {

inline constexpr uintptr_t kCommandRequestTag = 0x54564331; // "TVC1"
inline constexpr uintptr_t kCommandReplyTag = 0x54565231;   // "TVR1"
// What the program's WM_COPYDATA returns for a command it took: this plus the
// exit code. Zero (what any window returns for a message it does not take)
// means refused.
inline constexpr intptr_t kCommandAnswered = 0x54560000;

inline constexpr size_t kMaxRequestBytes = 16 * 1024;
inline constexpr size_t kMaxRequestWords = 16;
inline constexpr size_t kMaxReplyBytes = 4 * 1024 * 1024;
inline constexpr size_t kMaxReplyWords = 4100;

[[nodiscard]] std::vector<wchar_t> encodeWords(std::span<const std::wstring> words);
// Nothing when the bytes are not whole units, past maxBytes, not ended by a
// zero unit, or hold more than maxWords words. Null data is refused unless
// the size is zero, which is no words at all and refused too.
[[nodiscard]] std::optional<std::vector<std::wstring>>
decodeWords(const void* data, size_t bytes, size_t maxBytes, size_t maxWords);

// What a command did, as the program answers it: the exit code, a catalog
// text with up to two values (id -1: none), and lines printed as they are.
struct CommandReply {
    int code = 0;
    int messageId = -1;
    std::wstring arg0, arg1;
    std::vector<std::wstring> lines;
};
[[nodiscard]] std::vector<std::wstring> replyWords(const CommandReply& reply);
// Nothing when the words are no reply: too few, a code outside 0..7, an id
// that is not a number below messageCount.
[[nodiscard]] std::optional<CommandReply> readReply(std::span<const std::wstring> words,
                                                    int messageCount);

// The exit codes of a command.
inline constexpr int kCommandDone = 0;
inline constexpr int kCommandNoWindow = 1;
inline constexpr int kCommandManyWindows = 2;
inline constexpr int kCommandNotRunning = 3;
inline constexpr int kCommandFailed = 4; // the save failed, or an elevated program's window
inline constexpr int kCommandBadArguments = 5;
inline constexpr int kCommandBusy = 6;
inline constexpr int kCommandElevated = 7;

// What the sender makes of SendMessageTimeout: its result, whether it
// returned non-zero, and GetLastError() after it.
[[nodiscard]] int codeForSend(bool sent, intptr_t result, unsigned long lastError);

} // namespace tovalin
