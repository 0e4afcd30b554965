#include "rules/hotkey.h"

#include "rules/pattern.h"

#include <vector>

namespace tovalin {
namespace {

struct Name {
    const wchar_t* text;
    UINT value;
};

// In the order they are written.
constexpr Name kModifiers[] = {
    {L"Ctrl", MOD_CONTROL},
    {L"Alt", MOD_ALT},
    {L"Shift", MOD_SHIFT},
    {L"Win", MOD_WIN},
};

constexpr Name kNamedKeys[] = {
    {L"Space", VK_SPACE}, {L"Insert", VK_INSERT}, {L"Delete", VK_DELETE}, {L"Home", VK_HOME},
    {L"End", VK_END},     {L"PageUp", VK_PRIOR},  {L"PageDown", VK_NEXT}, {L"Up", VK_UP},
    {L"Down", VK_DOWN},   {L"Left", VK_LEFT},     {L"Right", VK_RIGHT},   {L"Pause", VK_PAUSE},
    {L"Tab", VK_TAB},     {L"Esc", VK_ESCAPE},
};

// Chords that Windows or every program relies on: closing a window, switching
// windows, the window menu, Start, Task Manager, locking the session.
constexpr Hotkey kReservedChords[] = {
    {true, MOD_ALT, VK_F4},
    {true, MOD_ALT, VK_TAB},
    {true, MOD_ALT | MOD_SHIFT, VK_TAB},
    {true, MOD_ALT, VK_ESCAPE},
    {true, MOD_ALT | MOD_SHIFT, VK_ESCAPE},
    {true, MOD_ALT, VK_SPACE},
    {true, MOD_CONTROL, VK_ESCAPE},
    {true, MOD_CONTROL | MOD_SHIFT, VK_ESCAPE},
    {true, MOD_CONTROL | MOD_ALT, VK_DELETE},
    {true, MOD_WIN, 'L'},
    {true, MOD_WIN, VK_TAB},
};

std::optional<UINT> keyNamed(std::wstring_view word) {
    if (word.size() == 1) {
        const wchar_t c = word[0];
        if (c >= L'a' && c <= L'z') {
            return static_cast<UINT>(c - L'a' + L'A');
        }
        if ((c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9')) {
            return static_cast<UINT>(c);
        }
        return std::nullopt;
    }
    if ((word[0] == L'F' || word[0] == L'f') && word.size() <= 3) {
        int n = 0;
        for (wchar_t c : word.substr(1)) {
            if (c < L'0' || c > L'9') {
                return std::nullopt;
            }
            n = n * 10 + (c - L'0');
        }
        if (word[1] != L'0' && n >= 1 && n <= 24) {
            return static_cast<UINT>(VK_F1 + n - 1);
        }
        return std::nullopt;
    }
    for (const Name& name : kNamedKeys) {
        if (equalsIgnoreCase(word, name.text)) {
            return name.value;
        }
    }
    return std::nullopt;
}

std::wstring keyName(UINT key) {
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
        return std::wstring(1, static_cast<wchar_t>(key));
    }
    if (key >= VK_F1 && key <= VK_F24) {
        return L"F" + std::to_wstring(key - VK_F1 + 1);
    }
    for (const Name& name : kNamedKeys) {
        if (name.value == key) {
            return name.text;
        }
    }
    return L"?";
}

} // namespace

bool operator==(const Hotkey& a, const Hotkey& b) {
    return a.on == b.on && a.modifiers == b.modifiers && a.key == b.key;
}

Hotkey hotkeyOff() {
    return Hotkey{false, 0, 0};
}

bool isReservedChord(const Hotkey& hotkey) {
    for (const Hotkey& reserved : kReservedChords) {
        if (hotkey == reserved) {
            return true;
        }
    }
    return false;
}

std::optional<Hotkey> parseHotkey(std::wstring_view text) {
    const std::wstring_view whole = trimWhiteSpace(text);
    if (equalsIgnoreCase(whole, L"off")) {
        return hotkeyOff();
    }
    std::vector<std::wstring_view> words;
    size_t start = 0;
    for (;;) {
        const size_t plus = whole.find(L'+', start);
        words.push_back(trimWhiteSpace(whole.substr(start, plus - start)));
        if (plus == std::wstring_view::npos) {
            break;
        }
        start = plus + 1;
    }
    Hotkey hotkey{true, 0, 0};
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        UINT flag = 0;
        for (const Name& name : kModifiers) {
            if (equalsIgnoreCase(words[i], name.text)) {
                flag = name.value;
            }
        }
        if (flag == 0 || (hotkey.modifiers & flag) != 0) {
            return std::nullopt;
        }
        hotkey.modifiers |= flag;
    }
    // Shift alone would take a capital letter from every program.
    if ((hotkey.modifiers & (MOD_CONTROL | MOD_ALT | MOD_WIN)) == 0 || words.back().empty()) {
        return std::nullopt;
    }
    const std::optional<UINT> key = keyNamed(words.back());
    if (!key) {
        return std::nullopt;
    }
    hotkey.key = *key;
    return hotkey;
}

std::wstring formatHotkey(const Hotkey& hotkey) {
    if (!hotkey.on) {
        return L"off";
    }
    std::wstring text;
    for (const Name& name : kModifiers) {
        if (hotkey.modifiers & name.value) {
            text += name.text;
            text += L'+';
        }
    }
    return text + keyName(hotkey.key);
}

} // namespace tovalin
