#include "app/command_message.h"

#include <windows.h>

#include <cstring>

namespace tovalin {

std::vector<wchar_t> encodeWords(std::span<const std::wstring> words) {
    std::vector<wchar_t> units;
    for (const std::wstring& word : words) {
        for (const wchar_t c : word) {
            // A zero inside a word would split it: such a word cannot be sent whole.
            units.push_back(c == L'\0' ? L' ' : c);
        }
        units.push_back(L'\0');
    }
    return units;
}

std::optional<std::vector<std::wstring>> decodeWords(const void* data, size_t bytes,
                                                     size_t maxBytes, size_t maxWords) {
    if (!data || bytes == 0 || bytes > maxBytes || bytes % sizeof(wchar_t) != 0) {
        return std::nullopt;
    }
    const size_t count = bytes / sizeof(wchar_t);
    // Copied out first: the sender's buffer is not ours to read twice.
    std::vector<wchar_t> units(count);
    std::memcpy(units.data(), data, bytes);
    if (units.back() != L'\0') {
        return std::nullopt;
    }
    std::vector<std::wstring> words;
    size_t start = 0;
    for (size_t i = 0; i < count; ++i) {
        if (units[i] == L'\0') {
            if (words.size() == maxWords) {
                return std::nullopt;
            }
            words.emplace_back(units.data() + start, i - start);
            start = i + 1;
        }
    }
    return words;
}

std::vector<std::wstring> replyWords(const CommandReply& reply) {
    std::vector<std::wstring> words{std::to_wstring(reply.code), std::to_wstring(reply.messageId),
                                    reply.arg0, reply.arg1};
    words.insert(words.end(), reply.lines.begin(), reply.lines.end());
    return words;
}

namespace {

std::optional<int> smallNumber(const std::wstring& text, int low, int high) {
    if (text.empty() || text.size() > 6) {
        return std::nullopt;
    }
    bool negative = text[0] == L'-';
    if (negative && text.size() == 1) {
        return std::nullopt;
    }
    int value = 0;
    for (size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9') {
            return std::nullopt;
        }
        value = value * 10 + (text[i] - L'0');
    }
    value = negative ? -value : value;
    if (value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<CommandReply> readReply(std::span<const std::wstring> words, int messageCount) {
    if (words.size() < 4) {
        return std::nullopt;
    }
    const std::optional<int> code = smallNumber(words[0], kCommandDone, kCommandElevated);
    const std::optional<int> id = smallNumber(words[1], -1, messageCount - 1);
    if (!code || !id) {
        return std::nullopt;
    }
    CommandReply reply;
    reply.code = *code;
    reply.messageId = *id;
    reply.arg0 = words[2];
    reply.arg1 = words[3];
    reply.lines.assign(words.begin() + 4, words.end());
    return reply;
}

int codeForSend(bool sent, intptr_t result, unsigned long lastError) {
    if (!sent) {
        // User Interface Privilege Isolation: a program of higher integrity
        // takes no message from this one, and the send fails so.
        if (lastError == ERROR_ACCESS_DENIED) {
            return kCommandElevated;
        }
        return kCommandBusy; // timed out, or hung
    }
    const intptr_t code = result - kCommandAnswered;
    if (code < kCommandDone || code > kCommandElevated) {
        return kCommandBadArguments; // refused
    }
    return static_cast<int>(code);
}

} // namespace tovalin
