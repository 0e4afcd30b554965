#pragma once

#include <windows.h>

namespace tovalin {

// Exit codes of the process.
inline constexpr int kExitOk = 0;
inline constexpr int kExitComFailed = 1;
inline constexpr int kExitMaintenanceFailed = 2;
inline constexpr int kExitClassFailed = 3;
inline constexpr int kExitWindowFailed = 4;

// The whole life of the process, from the language choice to the end of the
// message loop; returns the exit code.
[[nodiscard]] int runProgram(HINSTANCE instance, const wchar_t* commandLine);

} // namespace tovalin
