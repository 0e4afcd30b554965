#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tovalin {

// Line feeds become CR LF, and the text ends with one.
[[nodiscard]] std::wstring asOutputLines(std::wstring_view text);
// The bytes a pipe or a file gets: in the code page of the console the
// program was started from, so that cmd and PowerShell read it right, or
// UTF-8 where there is none.
[[nodiscard]] std::string encodeOutput(std::wstring_view text, UINT codePage);

// Writes the text to the standard output the program was given: a pipe or a
// file first, else the console it was started from; nowhere when there is neither.
void writeOutput(std::wstring_view text);

} // namespace tovalin
