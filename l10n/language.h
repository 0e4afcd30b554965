#pragma once

#include <windows.h>

#include <string_view>

namespace tovalin {

// Also the column of the message catalog.
enum class Language : int {
    English = 0,
    Japanese = 1,
    ChineseSimplified = 2,
    ChineseTraditional = 3,
    Korean = 4,
    Spanish = 5,
    French = 6,
    German = 7,
    Portuguese = 8,
    Russian = 9,
};

inline constexpr int kLanguageCount = 10;

// Whole-code comparison, ASCII case ignored, no trimming; English when unknown.
[[nodiscard]] Language languageFromCode(std::wstring_view code);

// Maps a Windows UI LANGID (primary language in the low 10 bits).
[[nodiscard]] Language languageFromLangId(LANGID langId);

// TOVALIN_LANG when set and not empty, otherwise the user's UI language.
void chooseLanguage();

[[nodiscard]] Language currentLanguage();

} // namespace tovalin
