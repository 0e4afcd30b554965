#pragma once

#include "engine/rule_edits.h"
#include "rules/rule.h"

#include <windows.h>

#include <optional>
#include <string>

namespace tovalin {

// A feature's value as its chooser picked it; each feature reads its own field.
struct FeatureValue {
    SIZE size{};      // minimum and maximum size
    RECT region{};    // move region
    POINT position{}; // initial position
    int percent = 0;  // opacity
};

// What one command is for, read once at its start and passed down: the
// window's facts, the rule they stand for, and how a balloon names it.
struct CommandTarget {
    HWND window = nullptr; // null: a registered rule with no open window
    RECT rect{};           // the window's rectangle
    bool minimized = false;
    bool zoomed = false;
    RuleTarget rule{std::wstring()};
    std::wstring label;
    std::optional<Rule> current; // the rule that applied when the command started
};

} // namespace tovalin
