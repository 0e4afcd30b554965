#include "app/console_output.h"

#include "base/unique_resource.h"

namespace tovalin {

std::wstring asOutputLines(std::wstring_view text) {
    std::wstring lines;
    for (const wchar_t c : text) {
        if (c == L'\n' && (lines.empty() || lines.back() != L'\r')) {
            lines += L'\r';
        }
        lines += c;
    }
    if (lines.empty() || lines.back() != L'\n') {
        lines += L"\r\n";
    }
    return lines;
}

std::string encodeOutput(std::wstring_view text, UINT codePage) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    const int size =
        WideCharToMultiByte(codePage, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    if (size <= 0) {
        return codePage == CP_UTF8 ? std::string() : encodeOutput(text, CP_UTF8);
    }
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

namespace {

void writeBytes(HANDLE file, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 16));
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0) {
            return;
        }
        done += written;
    }
}

} // namespace

void writeOutput(std::wstring_view text) {
    const std::wstring lines = asOutputLines(text);
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    const DWORD type = out && out != INVALID_HANDLE_VALUE ? GetFileType(out)
                                                          : static_cast<DWORD>(FILE_TYPE_UNKNOWN);
    DWORD written = 0;
    // A console handle handed down (by tovalin.com): written to as it is,
    // where the system lets a process that is not attached to it do so.
    if (type == FILE_TYPE_CHAR &&
        WriteConsoleW(out, lines.data(), static_cast<DWORD>(lines.size()), &written, nullptr)) {
        return;
    }
    // This is a window program: a console is only borrowed for the moment.
    const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE) {
        writeBytes(out, encodeOutput(lines, attached ? GetConsoleOutputCP() : CP_UTF8));
    } else if (attached) {
        const unique_hfile console{CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                                               FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                               OPEN_EXISTING, 0, nullptr)};
        if (console) {
            WriteConsoleW(console.get(), lines.data(), static_cast<DWORD>(lines.size()), &written,
                          nullptr);
        }
    }
    if (attached) {
        FreeConsole();
    }
}

} // namespace tovalin
