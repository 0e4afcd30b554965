/*
 * Checks how the interface language is found: from a written code, from a Windows LANGID, and by
 * chooseLanguage, which lets TOVALIN_LANG decide and otherwise goes by the user's UI language. The
 * first two tests are tables of input and expected language. The fixture tests work on state of
 * the whole process, so the order matters: set or clear the variable, call chooseLanguage, then
 * read currentLanguage.
 */
#include "l10n/language.h"

#include <gtest/gtest.h>

#include <string>

namespace tovalin {
namespace {

TEST(LanguageFromCode, RecognisesWholeCodesIgnoringAsciiCase) {
    struct Case {
        const wchar_t* code;
        Language expected;
    };
    // A code must match as a whole, with or without a region, in either case of letters. Whatever
    // is not in the list gives English instead of an error, and so does the empty code.
    const Case cases[] = {
        {L"", Language::English},
        {L"en-US", Language::English},
        {L"JA-JP", Language::Japanese},
        {L"ja", Language::Japanese},
        {L"zh-CN", Language::ChineseSimplified},
        {L"zh-tw", Language::ChineseTraditional},
        {L"Ko-Kr", Language::Korean},
        {L"es", Language::Spanish},
        {L"FR-fr", Language::French},
        {L"de", Language::German},
        {L"pt-BR", Language::Portuguese},
        {L"ru-ru", Language::Russian},
        // Only the listed codes count: no prefix matching, no trimming.
        {L"zh", Language::English},
        {L"pt-pt", Language::English},
        {L" de", Language::English},
        {L"de ", Language::English},
        {L"german", Language::English},
        {L"0123456789abcdef", Language::English},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(languageFromCode(c.code), c.expected) << "code '" << std::wstring(c.code).size();
    }
}

TEST(LanguageFromLangId, MapsPrimaryAndChineseSublanguages) {
    struct Case {
        LANGID langId;
        Language expected;
    };
    // The sublanguage decides for Chinese alone: Hong Kong and Macau go to Traditional, Singapore
    // to Simplified. Elsewhere the primary language is enough, so Austrian German is German, and
    // Italian, which has no column, becomes English.
    const Case cases[] = {
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL), Language::ChineseTraditional},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_HONGKONG), Language::ChineseTraditional},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_MACAU), Language::ChineseTraditional},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), Language::ChineseSimplified},
        {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SINGAPORE), Language::ChineseSimplified},
        {MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE), Language::Portuguese},
        {MAKELANGID(LANG_PORTUGUESE, SUBLANG_PORTUGUESE_BRAZILIAN), Language::Portuguese},
        {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_UK), Language::English},
        {MAKELANGID(LANG_ITALIAN, SUBLANG_ITALIAN), Language::English},
        {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN), Language::German},
        {MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MEXICAN), Language::Spanish},
        {MAKELANGID(LANG_FRENCH, SUBLANG_FRENCH_CANADIAN), Language::French},
        {MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT), Language::Japanese},
        {MAKELANGID(LANG_KOREAN, SUBLANG_DEFAULT), Language::Korean},
        {MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT), Language::Russian},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(languageFromLangId(c.langId), c.expected) << "LANGID 0x" << std::hex << c.langId;
    }
}

// Restores TOVALIN_LANG and the chosen language after each case.
class ChooseLanguage : public ::testing::Test {
protected:
    // googletest runs this after a failed assertion too, so an override set by one test cannot
    // reach the next.
    void TearDown() override {
        SetEnvironmentVariableW(L"TOVALIN_LANG", nullptr);
        chooseLanguage();
    }
};

TEST_F(ChooseLanguage, EnvironmentVariableDecidesWhenSet) {
    struct Case {
        const wchar_t* value;
        Language expected;
    };
    // An unknown value still decides: it gives English, whatever the UI language is. The last row
    // is 17 characters long.
    const Case cases[] = {
        {L"JA-JP", Language::Japanese},
        {L"ru", Language::Russian},
        {L"zh", Language::English}, // unknown, and the UI language is not consulted
        {L"pt-pt", Language::English},
        {L"de-de-de-de-de-de", Language::English}, // 16 or more characters do not fit
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SetEnvironmentVariableW(L"TOVALIN_LANG", c.value));
        chooseLanguage();
        EXPECT_EQ(currentLanguage(), c.expected) << "TOVALIN_LANG length " << wcslen(c.value);
    }
}

TEST_F(ChooseLanguage, EmptyOrMissingVariableFallsBackToUiLanguage) {
    // The expected language is worked out from the machine's own setting, so the test does not
    // depend on where it runs.
    const Language uiLanguage = languageFromLangId(GetUserDefaultUILanguage());
    ASSERT_TRUE(SetEnvironmentVariableW(L"TOVALIN_LANG", L""));
    chooseLanguage();
    EXPECT_EQ(currentLanguage(), uiLanguage);
    // Null removes the variable, whereas the empty string above leaves it set with no content;
    // both must lead to the same choice.
    ASSERT_TRUE(SetEnvironmentVariableW(L"TOVALIN_LANG", nullptr));
    chooseLanguage();
    EXPECT_EQ(currentLanguage(), uiLanguage);
}

} // namespace
} // namespace tovalin
