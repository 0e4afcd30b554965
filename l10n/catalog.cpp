/*
 * Looks up a message in one flat table by id and language, and fills its numbered placeholders
 * with arguments.
 */
#include "l10n/catalog.h"

namespace tovalin {

const wchar_t* catalogTextIn(Language language, MessageId id) {
    const int column = static_cast<int>(language);
    // Both parts are checked before indexing: a column too large would otherwise land in the next
    // message's row.
    if (id < 0 || id >= kMessageCount || column < 0 || column >= kLanguageCount) {
        return L"";
    }
    return kMessageCatalog[id * kLanguageCount + column];
}

const wchar_t* catalogText(MessageId id) {
    return catalogTextIn(currentLanguage(), id);
}

std::wstring replacePlaceholder(std::wstring text, std::wstring_view placeholder,
                                std::wstring_view argument) {
    size_t position = 0;
    while ((position = text.find(placeholder, position)) != std::wstring::npos) {
        text.replace(position, placeholder.size(), argument);
        // Inserting "x{0}" for "{0}" moves on by 4, past the new "{0}"; otherwise the loop would
        // never end. The placeholder must not be empty.
        position += argument.size();
    }
    return text;
}

std::wstring catalogFormat(MessageId id, std::wstring_view arg0) {
    return replacePlaceholder(catalogText(id), L"{0}", arg0);
}

std::wstring catalogFormat(MessageId id, std::wstring_view arg0, std::wstring_view arg1) {
    return replacePlaceholder(catalogFormat(id, arg0), L"{1}", arg1);
}

} // namespace tovalin
