/*
 * Checks the texts of the message catalog language by language, and then the substitution that
 * turns a text with placeholders into a sentence. The tests across languages walk the columns from
 * 0 to kLanguageCount - 1 and read with catalogTextIn, which is told the language and needs no
 * setup. catalogText and catalogFormat take no language and depend on the one chosen for the
 * process. EnglishSentences therefore sets TOVALIN_LANG, calls chooseLanguage, checks, and then
 * undoes both steps in the same order, so that tests run later do not inherit English.
 */
#include "l10n/catalog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace tovalin {
namespace {

// The cast checks nothing, so a caller must pass a column from 0 to kLanguageCount - 1, as the
// loops here do.
Language languageAt(int column) {
    return static_cast<Language>(column);
}

// A row the program uses has its text in every language; an unused row has none.
TEST(Catalog, EveryUsedIdHasTextInEveryLanguage) {
    int used = 0;
    for (MessageId id = 0; id < kMessageCount; ++id) {
        // The English column decides whether a row counts as used; a first unit of L'\0' means an
        // empty text.
        const bool inEnglish = catalogTextIn(Language::English, id)[0] != L'\0';
        used += inEnglish ? 1 : 0;
        for (int l = 0; l < kLanguageCount; ++l) {
            // The comparison works both ways: a missing translation fails, and so does a
            // translation left behind in a row whose English text is empty.
            EXPECT_EQ(catalogTextIn(languageAt(l), id)[0] != L'\0', inEnglish)
                << "id " << id << " lang " << l;
        }
    }
    // Without this floor a catalog of nothing but empty rows would pass, because empty agrees with
    // empty in the loop above.
    EXPECT_GT(used, 60);
}

TEST(Catalog, ProductNameIsTheSameEverywhere) {
    for (int l = 0; l < kLanguageCount; ++l) {
        EXPECT_STREQ(catalogTextIn(languageAt(l), msg::ProductName), L"Tovalin");
    }
}

TEST(Catalog, NotificationsPutTheTitleOnALineOfItsOwn) {
    using namespace msg;
    const MessageId ids[] = {RuleLimitReached,        MinimumSizeSet,
                             MinimumSizeCleared,      MoveRegionSet,
                             MoveRegionCleared,       MoveRegionTooSmall,
                             MoveRegionSaveFailed,    InitialPositionSet,
                             InitialPositionCleared,  InitialPositionSaveFailed,
                             MaximumSizeSet,          MaximumSizeCleared,
                             ElevatedWindowRuleSaved, MinimumSizeSaveFailed,
                             MaximumSizeSaveFailed,   AlwaysOnTopSaveFailed,
                             RemovalSaveFailed,       OpacitySet,
                             OpacityCleared,          OpacitySaveFailed};
    for (MessageId id : ids) {
        for (int l = 0; l < kLanguageCount; ++l) {
            const std::wstring text = catalogTextIn(languageAt(l), id);
            // rfind with position 0 can match only at the very start, so it serves as a "starts
            // with" test; a {0} later in the text does not count.
            EXPECT_EQ(text.rfind(L"{0}\n", 0), 0u) << "id " << id << " lang " << l;
        }
    }
}

// The warning after a failed "Enable features" names the item as the menu does.
TEST(Catalog, MasterSwitchWarningNamesTheMenuItem) {
    for (int l = 0; l < kLanguageCount; ++l) {
        const std::wstring text = catalogTextIn(languageAt(l), msg::MasterSwitchSaveFailed);
        // Both texts come from the same language, so renaming the menu item in one language
        // without changing its warning fails for that language alone.
        EXPECT_NE(text.find(catalogTextIn(languageAt(l), msg::EnableFeatures)), std::wstring::npos)
            << "lang " << l;
    }
}

TEST(Catalog, OffTooltipNamesTheProductAndFitsTheTip) {
    for (int l = 0; l < kLanguageCount; ++l) {
        const std::wstring tip = catalogTextIn(languageAt(l), msg::TooltipFeaturesOff);
        const std::wstring paused = catalogTextIn(languageAt(l), msg::TooltipClickThroughPaused);
        EXPECT_EQ(tip.rfind(L"Tovalin", 0), 0u) << "lang " << l;
        // szTip holds 127 units: the longest tip is the off one with the pause's line.
        EXPECT_LT(tip.size() + 1 + paused.size(), 128u) << "lang " << l;
        EXPECT_EQ(tip.find(L'\n'), std::wstring::npos) << "lang " << l;
        EXPECT_EQ(paused.find(L'\n'), std::wstring::npos) << "lang " << l;
    }
}

// The taken chord names one chord; the reserved one names it and the chord used instead.
TEST(Catalog, HotkeyWarningsNameTheirChordsOnce) {
    for (int l = 0; l < kLanguageCount; ++l) {
        // The number in each pair says how many of {0} and {1} the text must hold, counted from
        // {0}.
        for (const auto& [id, placeholders] :
             {std::pair{msg::HotkeyTaken, 1}, std::pair{msg::HotkeyReserved, 2}}) {
            const std::wstring text = catalogTextIn(languageAt(l), id);
            for (const wchar_t* name : {L"{0}", L"{1}"}) {
                const size_t at = text.find(name);
                // name[1] is the placeholder's digit. For {1} in the taken text, 1 < 1 is false
                // and it must be absent; in the reserved text, 1 < 2 is true and it must be there.
                const bool wanted = name[1] - L'0' < placeholders;
                EXPECT_EQ(at != std::wstring::npos, wanted) << "id " << id << " lang " << l;
                if (wanted) {
                    // The search goes on one unit after the first hit. If there was no hit, at + 1
                    // wraps round to 0 and finds nothing again, so the check above is the one that
                    // reports it.
                    EXPECT_EQ(text.find(name, at + 1), std::wstring::npos) << "lang " << l;
                }
            }
        }
    }
}

// The warning after "Open settings" names the file and gives its path last,
// so that it can be opened another way.
TEST(Catalog, TheOpenSettingsWarningEndsWithThePath) {
    for (int l = 0; l < kLanguageCount; ++l) {
        const std::wstring text = catalogTextIn(languageAt(l), msg::SettingsNotOpened);
        EXPECT_NE(text.find(L"config.txt"), std::wstring::npos) << "lang " << l;
        // The last three units are exactly the length of {0}, so not even a full stop may follow
        // the path.
        EXPECT_EQ(text.substr(text.size() - 3), L"{0}") << "lang " << l;
    }
}

TEST(Catalog, ActivePrefixEndsWithABlank) {
    for (int l = 0; l < kLanguageCount; ++l) {
        const std::wstring text = catalogTextIn(languageAt(l), msg::ActivePrefix);
        // An assertion that ends the test, because back() on an empty string is undefined.
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), L' ') << "lang " << l;
    }
}

// A few texts whose typography a careless transcription loses.
TEST(Catalog, KeepsTypographicCharacters) {
    // The ids 13 here and 3 below are plain numbers, so these two checks also tie a text to its
    // row: moving the row fails them even when the text is unchanged.
    EXPECT_STREQ(catalogTextIn(Language::English, 13),
                 L"{0}\nCan't add more windows (limit reached).");
    EXPECT_STREQ(catalogTextIn(Language::French, msg::ActivePrefix), L"Fenêtre active : ");
    EXPECT_STREQ(catalogTextIn(Language::ChineseTraditional, msg::TooltipRegister),
                 L"點擊：登錄（覆寫）");
    EXPECT_STREQ(catalogTextIn(Language::Russian, 3), L"Зарегистрировать или снять «поверх всех»");
    EXPECT_STREQ(catalogTextIn(Language::French, msg::TooltipShiftClickProgram),
                 L"Maj+clic : toutes les fenêtres de {0}");
    EXPECT_STREQ(catalogTextIn(Language::English, msg::SizePickerHint),
                 L"Drag edges or corners to resize / Enter or Confirm to accept / Esc to cancel");
}

// The size picker's hints name the button it shows; every hint that names a
// window names it once; the region picker offers Enter only in the hint for
// a region to keep.
TEST(Catalog, PickerHintsNameTheButtonAndTheWindow) {
    // The lists overlap but differ: SizePickerHint must name the button yet needs no window, while
    // the two region picker hints need a window and are not checked for the button.
    const MessageId sizeHints[] = {msg::SizePickerHint, msg::MinimumSizePickerHint,
                                   msg::MaximumSizePickerHint, msg::MoveRegionSizePickerHint};
    const MessageId named[] = {msg::MinimumSizePickerHint, msg::MaximumSizePickerHint,
                               msg::MoveRegionSizePickerHint, msg::RegionPickerHintKeep,
                               msg::RegionPickerHintNew};
    for (int l = 0; l < kLanguageCount; ++l) {
        const std::wstring button = catalogTextIn(languageAt(l), msg::Confirm);
        for (MessageId id : sizeHints) {
            EXPECT_NE(std::wstring(catalogTextIn(languageAt(l), id)).find(button),
                      std::wstring::npos)
                << "id " << id << " lang " << l << " does not name the button";
        }
        for (MessageId id : named) {
            const std::wstring text = catalogTextIn(languageAt(l), id);
            const size_t at = text.find(L"{0}");
            // Ends the test when {0} is missing, so the search for a second one below starts from
            // a real position.
            ASSERT_NE(at, std::wstring::npos) << "id " << id << " lang " << l;
            EXPECT_EQ(text.find(L"{0}", at + 1), std::wstring::npos) << "id " << id;
            EXPECT_EQ(text.find(L'\n'), std::wstring::npos) << "one line: id " << id;
        }
        const std::wstring keep = catalogTextIn(languageAt(l), msg::RegionPickerHintKeep);
        const std::wstring fresh = catalogTextIn(languageAt(l), msg::RegionPickerHintNew);
        // French is the one language here whose hint uses its own word for the key.
        const std::wstring enter = languageAt(l) == Language::French ? L"Entrée" : L"Enter";
        EXPECT_NE(keep.find(enter), std::wstring::npos) << "lang " << l;
        EXPECT_EQ(fresh.find(enter), std::wstring::npos) << "lang " << l;
    }
}

// The Russian submenu titles read alike: "register or remove …".
TEST(Catalog, RussianSubmenuTitlesReadAlike) {
    for (MessageId id : {msg::MenuMinimumSize, msg::MenuMaximumSize, msg::MenuMoveRegion,
                         msg::MenuInitialPosition}) {
        // The prefix includes its trailing blank, so the second verb has to end there and a longer
        // word does not pass.
        EXPECT_EQ(std::wstring(catalogTextIn(Language::Russian, id))
                      .rfind(L"Зарегистрировать или снять ", 0),
                  0u)
            << "id " << id;
    }
}

TEST(Catalog, OutOfRangeIdsGiveTheEmptyText) {
    // -1 and kMessageCount are the ids directly beside the valid range, where a comparison off by
    // one would show.
    for (MessageId id : {-1, kMessageCount, 1000}) {
        const wchar_t* text = catalogText(id);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, L"") << "id " << id;
    }
}

TEST(CatalogFormat, ReplacesPlaceholdersLeftToRightWithoutRescanning) {
    struct Case {
        const wchar_t* text;
        const wchar_t* arg0;
        const wchar_t* arg1;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {L"{0}\nminimum size set to {1}.", L"A", L"B", L"A\nminimum size set to B."},
        {L"{0} and {0}", L"x", L"", L"x and x"},
        {L"Version: {0}", L"{0}", L"", L"Version: {0}"}, // argument inserted unchanged
        {L"{0}|{1}", L"{1}", L"two", L"two|two"},        // {1} from the first argument too
        {L"{0}{0}", L"{0}{0}", L"", L"{0}{0}{0}{0}"},
        {L"no placeholder", L"dropped", L"dropped", L"no placeholder"},
        {L"{2} { {0", L"x", L"y", L"{2} { {0"},
        {L"[{0}]", L"", L"", L"[]"}, // empty argument removes it
    };
    for (const Case& c : cases) {
        // The calls run one after the other. Within one call inserted text is not searched again:
        // {0}{0} with itself as argument gives four placeholders and stops. The second call does
        // see what the first inserted: {0}|{1} becomes {1}|{1} and then two|two.
        const std::wstring once = replacePlaceholder(c.text, L"{0}", c.arg0);
        EXPECT_EQ(replacePlaceholder(once, L"{1}", c.arg1), c.expected)
            << "text length " << wcslen(c.text);
    }
}

TEST(CatalogFormat, EnglishSentences) {
    SetEnvironmentVariableW(L"TOVALIN_LANG", L"en");
    chooseLanguage();
    EXPECT_EQ(catalogFormat(msg::MinimumSizeSet, L"A", L"B"), L"A\nminimum size set to B.");
    // An argument that itself holds {0} has to arrive unchanged.
    EXPECT_EQ(catalogFormat(msg::VersionLine, L"1.{0}"), L"Version: 1.{0}");
    // A null value removes the variable, and the next call chooses again without it.
    SetEnvironmentVariableW(L"TOVALIN_LANG", nullptr);
    chooseLanguage();
}

} // namespace
} // namespace tovalin
