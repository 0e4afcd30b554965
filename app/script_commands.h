#pragma once

#include "app/command_line.h"
#include "app/command_message.h"
#include "rules/rule.h"

#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovalin {

// --title: the one window whose title is the text exactly, else the one whose
// title contains it (ASCII case ignored). index -1 unless exactly one matched.
struct TitleMatch {
    int index = -1;
    size_t count = 0;
};
[[nodiscard]] TitleMatch matchTitle(std::span<const std::wstring> titles, std::wstring_view text);

// `list`: a header line, then one line per window, tab-separated, in
// language-neutral values: handle, title, program, pinned (1 or 0), minimum
// and maximum size (WxH), move region (left,top,right,bottom), initial
// position (x,y), opacity (percent, "fade N" for @fade); "-" for none.
[[nodiscard]] std::wstring listHeader();
[[nodiscard]] std::wstring listLine(uint64_t handle, std::wstring_view title,
                                    std::wstring_view program, const std::optional<Rule>& rules);

// How a reply names the window a command asked for.
[[nodiscard]] std::wstring selectorText(const WindowSelector& selector);

// Runs a command in this run: it changes the rules as the menu would, with
// the same saves and warnings. `exit` only answers; the caller ends the run.
[[nodiscard]] CommandReply runScriptCommand(HWND mainWindow, const VerbCommand& command);

// Sends the reply to the window a command came from, when it is a reply
// window of this program; never waits long on it.
void sendCommandReply(HWND mainWindow, HWND sender, const CommandReply& reply);

} // namespace tovalin
