#include "l10n/language.h"

#include "base/names.h"

namespace tovalin {
namespace {

Language gCurrentLanguage = Language::English;

bool equalsAsciiIgnoreCase(std::wstring_view text, std::wstring_view lower) {
    if (text.size() != lower.size()) {
        return false;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t c = text[i];
        if (c >= L'A' && c <= L'Z') {
            c = static_cast<wchar_t>(c - L'A' + L'a');
        }
        if (c != lower[i]) {
            return false;
        }
    }
    return true;
}

struct CodeEntry {
    std::wstring_view code;
    Language language;
};

constexpr CodeEntry kCodes[] = {
    {L"", Language::English},
    {L"en", Language::English},
    {L"en-us", Language::English},
    {L"ja", Language::Japanese},
    {L"ja-jp", Language::Japanese},
    {L"zh-cn", Language::ChineseSimplified},
    {L"zh-tw", Language::ChineseTraditional},
    {L"ko", Language::Korean},
    {L"ko-kr", Language::Korean},
    {L"es", Language::Spanish},
    {L"es-es", Language::Spanish},
    {L"fr", Language::French},
    {L"fr-fr", Language::French},
    {L"de", Language::German},
    {L"de-de", Language::German},
    {L"pt", Language::Portuguese},
    {L"pt-br", Language::Portuguese},
    {L"ru", Language::Russian},
    {L"ru-ru", Language::Russian},
};

} // namespace

Language languageFromCode(std::wstring_view code) {
    for (const CodeEntry& entry : kCodes) {
        if (equalsAsciiIgnoreCase(code, entry.code)) {
            return entry.language;
        }
    }
    return Language::English;
}

Language languageFromLangId(LANGID langId) {
    const int primary = langId & 0x3FF;
    const int sub = langId >> 10;
    switch (primary) {
    case 0x04:
        // Taiwan, Hong Kong SAR and Macao SAR write traditional characters.
        return (sub == 0x01 || sub == 0x03 || sub == 0x05) ? Language::ChineseTraditional
                                                           : Language::ChineseSimplified;
    case 0x07:
        return Language::German;
    case 0x0A:
        return Language::Spanish;
    case 0x0C:
        return Language::French;
    case 0x11:
        return Language::Japanese;
    case 0x12:
        return Language::Korean;
    case 0x16:
        return Language::Portuguese;
    case 0x19:
        return Language::Russian;
    default:
        return Language::English;
    }
}

void chooseLanguage() {
    wchar_t buffer[16] = {};
    const DWORD length = GetEnvironmentVariableW(names::kLanguageVariable, buffer, 16);
    if (length >= 16) {
        // Too long for the buffer, so no known code: English, not the UI language.
        gCurrentLanguage = Language::English;
    } else if (length > 0) {
        gCurrentLanguage = languageFromCode(std::wstring_view(buffer, length));
    } else {
        gCurrentLanguage = languageFromLangId(GetUserDefaultUILanguage());
    }
}

Language currentLanguage() {
    return gCurrentLanguage;
}

} // namespace tovalin
