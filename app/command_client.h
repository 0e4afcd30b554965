#pragma once

#include <windows.h>

#include <span>
#include <string>

namespace tovalin {

// Hands a command (the verb and its arguments) to the running program of
// this session, prints what it did in this process's language and returns
// the exit code. Tovalin not running: 3 at once.
[[nodiscard]] int sendScriptCommand(HINSTANCE instance, std::span<const std::wstring> words);

// A second start of the program: the running one says that it runs.
void announceSecondStart();

// Prints the catalog text; returns the code, for the entry point's return.
int printMessage(int messageId, int code);

} // namespace tovalin
