// tovalin.com: the console companion that cmd and PowerShell run in
// preference to tovalin.exe (.COM comes before .EXE in PATHEXT) and wait for.
// It runs tovalin.exe beside it with the same arguments and the same standard
// handles and returns its exit code; a plain start is not waited for.
#include "app/command_line.h"
#include "app/command_message.h"
#include "base/unique_resource.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

std::wstring companionExecutable() {
    std::wstring path(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0 || length >= path.size()) {
        return {};
    }
    path.resize(length);
    const size_t dot = path.find_last_of(L'.');
    const size_t slash = path.find_last_of(L"\\/");
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) {
        return {};
    }
    return path.substr(0, dot) + L".exe";
}

// An inheritable copy of a standard handle, for the child to write to.
tovalin::unique_handle inheritable(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    HANDLE copy = nullptr;
    if (handle && handle != INVALID_HANDLE_VALUE) {
        DuplicateHandle(GetCurrentProcess(), handle, GetCurrentProcess(), &copy, 0, TRUE,
                        DUPLICATE_SAME_ACCESS);
    }
    return tovalin::unique_handle{copy};
}

void say(const wchar_t* text) {
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    DWORD written = 0;
    DWORD mode = 0;
    if (GetConsoleMode(error, &mode)) {
        WriteConsoleW(error, text, static_cast<DWORD>(wcslen(text)), &written, nullptr);
    } else {
        std::string bytes;
        for (const wchar_t* c = text; *c; ++c) {
            bytes.push_back(static_cast<char>(*c)); // ASCII only
        }
        WriteFile(error, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    }
}

} // namespace

int wmain() {
    const std::wstring_view arguments = tovalin::argumentsAfterProgramName(GetCommandLineW());
    const std::vector<std::wstring> words = tovalin::splitArguments(arguments);
    const bool wait = tovalin::parseInvocation(words).kind != tovalin::InvocationKind::NormalRun;
    const std::wstring program = companionExecutable();
    std::wstring line = L"\"" + program + L"\"";
    if (!arguments.empty()) {
        line += L" " + std::wstring(arguments);
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    tovalin::unique_handle input, output, error;
    // The tray program gets none of this console's handles: a script that
    // reads this program's output must not wait for the tray program's end.
    startup.dwFlags = STARTF_USESTDHANDLES;
    if (wait) {
        input = inheritable(STD_INPUT_HANDLE);
        output = inheritable(STD_OUTPUT_HANDLE);
        error = inheritable(STD_ERROR_HANDLE);
        startup.hStdInput = input.get();
        startup.hStdOutput = output.get();
        startup.hStdError = error.get();
    }
    PROCESS_INFORMATION started{};
    if (program.empty() ||
        !CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, wait ? TRUE : FALSE, 0,
                        nullptr, nullptr, &startup, &started)) {
        say(L"tovalin.com: tovalin.exe could not be started from this folder.\r\n");
        return tovalin::kCommandNotRunning;
    }
    const tovalin::unique_handle process{started.hProcess};
    const tovalin::unique_handle thread{started.hThread};
    if (!wait) {
        return 0; // the tray program runs on
    }
    WaitForSingleObject(process.get(), INFINITE);
    DWORD code = tovalin::kCommandNotRunning;
    GetExitCodeProcess(process.get(), &code);
    return static_cast<int>(code);
}
