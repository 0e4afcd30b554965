#include "tests/support/harness.h"

#include <shlobj.h>
#include <gtest/gtest.h>
#include <tlhelp32.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace tovalin::test {

namespace {

DWORD processOf(HWND window) {
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId;
}

} // namespace

bool waitUntil(const std::function<bool()>& condition, Milliseconds timeout, Milliseconds step) {
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout.count());
    for (;;) {
        if (condition()) {
            return true;
        }
        if (GetTickCount64() >= deadline) {
            return condition();
        }
        Sleep(static_cast<DWORD>(step.count()));
    }
}

bool runningUnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

DWORD windowsBuild() {
    using RtlGetVersionProc = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto get = ntdll ? reinterpret_cast<RtlGetVersionProc>(
                                 reinterpret_cast<void*>(GetProcAddress(ntdll, "RtlGetVersion")))
                           : nullptr;
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof(version);
    return get && get(&version) == 0 ? version.dwBuildNumber : 0;
}

std::wstring binaryDirectory() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    return folder.substr(0, folder.find_last_of(L"\\/"));
}

Process::Process(Process&& other) noexcept : process_(other.process_), id_(other.id_) {
    other.process_ = nullptr;
    other.id_ = 0;
}

Process& Process::operator=(Process&& other) noexcept {
    if (this != &other) {
        terminate();
        process_ = other.process_;
        id_ = other.id_;
        other.process_ = nullptr;
        other.id_ = 0;
    }
    return *this;
}

Process::~Process() {
    terminate();
}

bool Process::running() const {
    return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> Process::waitForExit(Milliseconds timeout) const {
    if (!process_ ||
        WaitForSingleObject(process_, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
        return std::nullopt;
    }
    DWORD code = 0;
    GetExitCodeProcess(process_, &code);
    return code;
}

void Process::terminate() {
    if (!process_) {
        return;
    }
    if (running()) {
        TerminateProcess(process_, 255);
        WaitForSingleObject(process_, 5000);
    }
    CloseHandle(process_);
    process_ = nullptr;
    id_ = 0;
}

Process startProgram(const std::wstring& exeName, const std::wstring& arguments,
                     const wchar_t* extraEnvironment) {
    const std::wstring exe = binaryDirectory() + L"\\" + exeName;
    std::wstring commandLine = L"\"" + exe + L"\"";
    if (!arguments.empty()) {
        commandLine += L" " + arguments;
    }

    // extraEnvironment: "NAME=value" set for the child only.
    std::wstring savedName, savedValue;
    bool hadValue = false;
    if (extraEnvironment) {
        const std::wstring assignment(extraEnvironment);
        const size_t eq = assignment.find(L'=');
        savedName = assignment.substr(0, eq);
        wchar_t buffer[1024];
        hadValue = GetEnvironmentVariableW(savedName.c_str(), buffer, 1024) > 0;
        if (hadValue) {
            savedValue = buffer;
        }
        SetEnvironmentVariableW(savedName.c_str(), assignment.substr(eq + 1).c_str());
    }

    STARTUPINFOW startup = {};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info = {};
    // Under Wine on a loaded machine a child's loader now and then fails before the
    // program's first instruction, and CreateProcessW reports ERROR_INTERNAL_ERROR:
    // the program never ran, so it is started once more.
    BOOL started = FALSE;
    DWORD error = 0;
    for (int attempt = 0; attempt < 3 && !started; ++attempt) {
        started = CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                                 nullptr, nullptr, &startup, &info);
        error = started ? 0 : GetLastError();
        if (!started && error != ERROR_INTERNAL_ERROR) {
            break;
        }
        if (!started) {
            std::cout << (testing::Message() << "starting " << exeName << " again: error " << error)
                             .GetString()
                      << "\n";
        }
    }
    if (extraEnvironment) {
        SetEnvironmentVariableW(savedName.c_str(), hadValue ? savedValue.c_str() : nullptr);
    }
    if (!started) {
        ADD_FAILURE() << "could not start " << exeName << ", error " << error;
        return {};
    }
    CloseHandle(info.hThread);
    return Process(info.hProcess, info.dwProcessId);
}

void killProcessesNamed(const wchar_t* exeName) {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return;
    }
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (lstrcmpiW(entry.szExeFile, exeName) == 0) {
            if (HANDLE process =
                    OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, entry.th32ProcessID)) {
                TerminateProcess(process, 255);
                WaitForSingleObject(process, 5000);
                CloseHandle(process);
            }
        }
    }
    CloseHandle(snapshot);
}

HWND findTovalinWindow() {
    return FindWindowExW(HWND_MESSAGE, nullptr, L"TovalinHiddenWindow", nullptr);
}

HWND waitForTovalinWindow(Milliseconds timeout, DWORD processId) {
    HWND found = nullptr;
    waitUntil(
        [&] {
            HWND candidate = nullptr;
            while ((candidate = FindWindowExW(HWND_MESSAGE, candidate, L"TovalinHiddenWindow",
                                              nullptr)) != nullptr) {
                DWORD owner = 0;
                GetWindowThreadProcessId(candidate, &owner);
                if (processId == 0 || owner == processId) {
                    found = candidate;
                    return true;
                }
            }
            return false;
        },
        timeout);
    return found;
}

std::wstring settingsFolderPath() {
    wchar_t appData[MAX_PATH] = {};
    SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, appData);
    return std::wstring(appData) + L"\\Tovalin";
}

std::wstring settingsFilePath() {
    return settingsFolderPath() + L"\\config.txt";
}

void removeSettings() {
    std::error_code ignored;
    // A test may leave a read-only config.txt, which would refuse to go.
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(settingsFolderPath()), ignored)) {
        SetFileAttributesW(entry.path().c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::filesystem::remove_all(std::filesystem::path(settingsFolderPath()), ignored);
    wchar_t startup[MAX_PATH] = {};
    if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_STARTUP, nullptr, SHGFP_TYPE_CURRENT, startup))) {
        DeleteFileW((std::wstring(startup) + L"\\Tovalin.lnk").c_str());
    }
}

std::string readFileBytes(const std::wstring& path) {
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool writeFileBytes(const std::wstring& path, const std::string& bytes) {
    {
        std::ofstream out(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return false;
        }
    }
    unique_hfile file(CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time{{now.dwLowDateTime, now.dwHighDateTime}};
    time.QuadPart -= 3 * 10'000'000ULL; // longer ago than the two seconds a save waits for
    const FILETIME written{time.LowPart, time.HighPart};
    return file && SetFileTime(file.get(), nullptr, nullptr, &written);
}

bool postCommand(HWND tovalin, WORD commandId) {
    // The command may open a window the test then types into.
    allowForegroundFor(processOf(tovalin));
    return PostMessageW(tovalin, WM_COMMAND, MAKEWPARAM(commandId, 0), 0) != FALSE;
}

namespace {

constexpr UINT kTrayCallbackMessage = WM_APP + 1;
constexpr WORD kTrayIconId = 1;

WPARAM anchorParam(POINT anchor) {
    return MAKEWPARAM(static_cast<WORD>(anchor.x), static_cast<WORD>(anchor.y));
}

} // namespace

bool postTrayCallback(HWND tovalin, UINT event, POINT anchor) {
    allowForegroundFor(processOf(tovalin));
    return PostMessageW(tovalin, kTrayCallbackMessage, anchorParam(anchor),
                        MAKELPARAM(event, kTrayIconId)) != FALSE;
}

bool sendTrayCallback(HWND tovalin, UINT event, POINT anchor, Milliseconds timeout) {
    allowForegroundFor(processOf(tovalin));
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(tovalin, kTrayCallbackMessage, anchorParam(anchor),
                               MAKELPARAM(event, kTrayIconId), SMTO_NORMAL,
                               static_cast<UINT>(timeout.count()), &ignored) != 0;
}

bool postTrayRightClick(HWND tovalin, POINT at) {
    allowForegroundFor(processOf(tovalin));
    SetCursorPos(at.x, at.y);
    return postTrayCallback(tovalin, WM_RBUTTONDOWN, at) &&
           postTrayCallback(tovalin, WM_RBUTTONUP, at) &&
           postTrayCallback(tovalin, WM_CONTEXTMENU, at);
}

void Tovalin::stop() {
    if (process.running() && window) {
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(1004, 0), 0);
        (void)process.waitForExit(Milliseconds(5000));
    }
    process.terminate();
    window = nullptr;
}

Tovalin startTovalin(const std::wstring& arguments, const wchar_t* extraEnvironment) {
    killProcessesNamed(L"tovalin.exe");
    Tovalin tovalin;
    tovalin.process = startProgram(L"tovalin.exe", arguments, extraEnvironment);
    if (tovalin.process.valid()) {
        tovalin.window = waitForTovalinWindow(Milliseconds(15000), tovalin.process.id());
    }
    // The window exists while its WM_CREATE still runs; a sent message is
    // answered only once start-up has finished.
    DWORD_PTR ignored = 0;
    if (tovalin.window &&
        !SendMessageTimeoutW(tovalin.window, WM_NULL, 0, 0, SMTO_NORMAL, 15000, &ignored)) {
        ADD_FAILURE() << "tovalin.exe did not finish starting";
    }
    return tovalin;
}

} // namespace tovalin::test
