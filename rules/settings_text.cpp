#include "rules/settings_text.h"

#include "rules/pattern.h"
#include "rules/setting_lines.h"
#include "rules/settings_format.h"

#include <algorithm>

namespace tovalin {
namespace {

// One line of the file to be: a line kept from the old file, or new text.
struct Piece {
    std::optional<size_t> kept; // the old line's index
    std::wstring text;          // for a new or rewritten line
    LineEnd end = LineEnd::None;
};

std::wstring_view lineEndText(LineEnd end) {
    switch (end) {
    case LineEnd::Lf:
        return L"\n";
    case LineEnd::CrLf:
        return L"\r\n";
    case LineEnd::Cr:
        return L"\r";
    case LineEnd::None:
        break;
    }
    return {};
}

// The line end new lines get: the one the file uses most (the earlier one of a tie).
LineEnd lineStyle(const SettingsText& file) {
    int counts[4] = {};
    LineEnd best = LineEnd::Lf;
    int bestCount = 0;
    for (const SettingsText::Line& line : file.lines) {
        if (line.end == LineEnd::None) {
            continue;
        }
        const int count = ++counts[static_cast<int>(line.end)];
        if (count > bestCount) {
            best = line.end;
            bestCount = count;
        }
    }
    return best;
}

std::string_view contentOf(const SettingsText& file, size_t index) {
    const SettingsText::Line& line = file.lines[index];
    return std::string_view(file.bytes).substr(line.start, line.contentSize);
}

bool isAscii(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The pieces in `encoding`; the kept lines as they were when that is the
// file's, else decoded and encoded again. Nothing when a character does not fit.
std::optional<std::string> render(const SettingsText& file, const std::vector<Piece>& pieces,
                                  TextEncoding encoding) {
    const bool same = encoding == file.layout.encoding;
    // The file's own mark, or none where UTF-16 came without one.
    std::string out(same ? file.bytes.substr(0, file.layout.markSize) : std::string());
    out.reserve(file.bytes.size() + 256);
    std::string encoded;
    std::wstring decoded;
    for (const Piece& piece : pieces) {
        if (piece.kept && same) {
            out += contentOf(file, *piece.kept);
        } else {
            std::wstring_view text = piece.text;
            if (piece.kept) {
                decodeText(contentOf(file, *piece.kept), file.layout.encoding, file.codePage,
                           decoded);
                text = decoded;
            }
            if (!encodeText(text, encoding, file.codePage, encoded)) {
                return std::nullopt;
            }
            out += encoded;
        }
        if (!encodeText(lineEndText(piece.end), encoding, file.codePage, encoded)) {
            return std::nullopt;
        }
        out += encoded;
    }
    if (same) {
        out += std::string_view(file.bytes).substr(file.bytes.size() - file.layout.strayTail);
    }
    return out;
}

// Whether the file's bytes read as the rule set the change meant: the same
// settings, and the same rules, where a rule past the limit may move up into
// the room a removal made.
bool fileReadsBackAs(std::string_view bytes, const RuleSet& expected, bool linesPastLimit,
                     const VirtualScreen& screen, unsigned codePage) {
    const RuleSet back = parseRuleSet(bytes, screen, codePage);
    for (const SettingLine& setting : settingLines()) {
        if (settingDiffers(setting, back, expected)) {
            return false;
        }
    }
    if (back.rules.size() != expected.rules.size() &&
        !(linesPastLimit && back.rules.size() > expected.rules.size())) {
        return false;
    }
    return std::equal(expected.rules.begin(), expected.rules.end(), back.rules.begin());
}

} // namespace

SettingsText readSettingsText(std::string bytes, const VirtualScreen& screen, unsigned codePage) {
    SettingsText file;
    file.bytes = std::move(bytes);
    file.layout = detectLayout(file.bytes);
    file.codePage = codePage;
    file.screen = screen;
    file.settingLines.assign(settingLines().size(), std::nullopt);
    const char* const base = file.bytes.data();
    readSettingsLines(
        file.bytes, file.layout, screen, codePage, file.ruleSet,
        [&](const RawLine& raw, LineRole role, LineMeaning& meaning, std::wstring_view) {
            const size_t index = file.lines.size();
            file.lines.push_back(SettingsText::Line{static_cast<size_t>(raw.whole.data() - base),
                                                    raw.content.size(), raw.whole.size(), raw.end});
            switch (role) {
            case LineRole::Setting:
                file.settingLines[meaning.setting] = index;
                break;
            case LineRole::Rule:
                file.ruleSet.rules.push_back(std::move(*meaning.rule));
                file.ruleLines.push_back(index);
                break;
            case LineRole::PastLimit:
                file.linesPastLimit = true;
                break;
            case LineRole::Other:
                break;
            }
        });
    return file;
}

std::optional<std::string> applyRuleSet(const SettingsText& file, const RuleSet& wanted,
                                        SettingEdits* edits, std::optional<size_t> named) {
    const std::vector<Rule>& before = file.ruleSet.rules;
    const std::vector<Rule>& after = wanted.rules;
    // The rules that differ lie between a common front and a common back.
    size_t front = 0;
    while (front < before.size() && front < after.size() && before[front] == after[front]) {
        ++front;
    }
    // Equal rules around the named one: the named one is the one that changed.
    const bool namesOne = named && *named < before.size();
    if (namesOne) {
        front = std::min(front, *named);
    }
    size_t back = 0;
    while (back < before.size() - front && back < after.size() - front &&
           before[before.size() - 1 - back] == after[after.size() - 1 - back]) {
        ++back;
    }
    if (namesOne) {
        back = std::min(back, before.size() - 1 - *named);
    }
    const size_t oldMiddle = before.size() - front - back;
    const size_t newMiddle = after.size() - front - back;
    const size_t paired = std::min(oldMiddle, newMiddle);

    RuleSet expected = wanted; // with the patterns the lines are written with
    std::vector<std::optional<std::wstring>> rewritten(file.lines.size());
    std::vector<bool> removed(file.lines.size(), false);
    // New lines, each before the old line of that index (lines.size(): at the end).
    std::vector<std::pair<size_t, std::wstring>> inserted;

    const auto written = [&](size_t k) -> std::optional<std::wstring> {
        std::optional<WrittenRule> line = writeRuleLine(after[k]);
        if (!line) {
            return std::nullopt;
        }
        expected.rules[k] = std::move(line->rule);
        return std::move(line->line);
    };
    // A rule that only changed places keeps its old line as it was written
    // (the space form, MAX, the order of its keywords): the line moves.
    std::vector<std::optional<size_t>> movedFrom(file.lines.size());
    std::vector<bool> taken(oldMiddle, false);
    const auto oldLineOf = [&](size_t k) -> std::optional<size_t> {
        for (size_t j = 0; j < oldMiddle; ++j) {
            if (!taken[j] && before[front + j] == after[k]) {
                taken[j] = true;
                return file.ruleLines[front + j];
            }
        }
        return std::nullopt;
    };
    for (size_t i = 0; i < paired; ++i) {
        if (const std::optional<size_t> old = oldLineOf(front + i)) {
            movedFrom[file.ruleLines[front + i]] = old;
            continue;
        }
        std::optional<std::wstring> line = written(front + i);
        if (!line) {
            return std::nullopt;
        }
        rewritten[file.ruleLines[front + i]] = std::move(line);
    }
    for (size_t i = paired; i < oldMiddle; ++i) {
        removed[file.ruleLines[front + i]] = true;
    }
    if (newMiddle > paired) {
        // After the rule line before them, else before the first rule, else at the end.
        const size_t at = front + paired > 0        ? file.ruleLines[front + paired - 1] + 1
                          : !file.ruleLines.empty() ? file.ruleLines.front()
                                                    : file.lines.size();
        for (size_t i = paired; i < newMiddle; ++i) {
            std::optional<std::wstring> line = written(front + i);
            if (!line) {
                return std::nullopt;
            }
            inserted.emplace_back(at, std::move(*line));
        }
    }

    // Below the header: after the comment lines the file starts with.
    size_t headerEnd = 0;
    while (headerEnd < file.lines.size() && file.lines[headerEnd].contentSize > 0) {
        std::wstring text;
        decodeText(contentOf(file, headerEnd), file.layout.encoding, file.codePage, text);
        if (text.empty() || text[0] != L'#') {
            break;
        }
        ++headerEnd;
    }
    // A changed setting's line changes in place; a missing one goes below the
    // setting line the writer writes before it, else below the header.
    size_t settingAt = headerEnd;
    const std::span<const SettingLine> settings = settingLines();
    const RuleSet defaults = defaultRuleSet();
    SettingEdits made(settings.size());
    for (size_t row = 0; row < settings.size(); ++row) {
        const std::optional<size_t> line = file.settingLines[row];
        const std::optional<SettingEdit> earlier =
            edits && row < edits->size() ? (*edits)[row] : std::nullopt;
        made[row] = earlier;
        if (settingDiffers(settings[row], wanted, file.ruleSet)) {
            const std::wstring text = settingLineText(settings[row], wanted);
            std::wstring current;
            if (line) {
                decodeText(contentOf(file, *line), file.layout.encoding, file.codePage, current);
            }
            // Back to what the file said before this program's own edit of the line.
            RuleSet was = defaults;
            if (earlier && earlier->before) {
                (void)readSettingLine(*earlier->before, was);
            }
            if (line && earlier && earlier->written == current &&
                !settingDiffers(settings[row], wanted, was)) {
                if (earlier->before) {
                    rewritten[*line] = *earlier->before;
                } else {
                    removed[*line] = true;
                }
                made[row].reset();
            } else if (line) {
                rewritten[*line] = text;
                made[row] = SettingEdit{text, current};
            } else if (settingDiffers(settings[row], wanted, defaults)) {
                inserted.emplace_back(settingAt, text);
                made[row] = SettingEdit{text, std::nullopt};
            }
        }
        if (line) {
            settingAt = *line + 1;
        }
    }
    std::stable_sort(inserted.begin(), inserted.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Piece> pieces;
    pieces.reserve(file.lines.size() + inserted.size());
    size_t next = 0;
    for (size_t i = 0; i <= file.lines.size(); ++i) {
        for (; next < inserted.size() && inserted[next].first == i; ++next) {
            pieces.push_back(Piece{std::nullopt, std::move(inserted[next].second), LineEnd::None});
        }
        if (i == file.lines.size() || removed[i]) {
            continue;
        }
        if (rewritten[i]) {
            pieces.push_back(Piece{std::nullopt, std::move(*rewritten[i]), file.lines[i].end});
        } else if (movedFrom[i]) {
            pieces.push_back(Piece{movedFrom[i], {}, file.lines[i].end});
        } else {
            pieces.push_back(Piece{i, {}, file.lines[i].end});
        }
    }
    // Every line but the last ends as the file's lines do; the last keeps
    // what the file's last line had, a missing line end included.
    // A blank line that becomes the last keeps its line end: without it, it
    // would be gone.
    const LineEnd style = lineStyle(file);
    const bool openEnd = !file.lines.empty() && file.lines.back().end == LineEnd::None;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i + 1 == pieces.size()) {
            const bool blank = pieces[i].kept && file.lines[*pieces[i].kept].contentSize == 0;
            pieces[i].end = openEnd && !blank                ? LineEnd::None
                            : pieces[i].end == LineEnd::None ? style
                                                             : pieces[i].end;
        } else if (pieces[i].end == LineEnd::None) {
            pieces[i].end = style;
        }
    }

    const auto accept = [&](const std::optional<std::string>& bytes, TextEncoding encoding) {
        if (!bytes) {
            return false;
        }
        // Legacy bytes must still read as legacy bytes, and as the same rules.
        const TextLayout layout = detectLayout(*bytes);
        if (layout.encoding != encoding && !(encoding == TextEncoding::Ansi && isAscii(*bytes))) {
            return false;
        }
        return fileReadsBackAs(*bytes, expected, file.linesPastLimit, file.screen, file.codePage);
    };
    std::optional<std::string> bytes = render(file, pieces, file.layout.encoding);
    if (!accept(bytes, file.layout.encoding)) {
        // A character the code page lacks: the whole file in UTF-8 loses nothing.
        bytes = file.layout.encoding == TextEncoding::Ansi
                    ? render(file, pieces, TextEncoding::Utf8)
                    : std::nullopt;
        if (!accept(bytes, TextEncoding::Utf8)) {
            return std::nullopt;
        }
    }
    if (edits) {
        *edits = std::move(made);
    }
    return bytes;
}

std::optional<std::string> newSettingsFile(const RuleSet& wanted, const VirtualScreen& screen,
                                           unsigned codePage) {
    RuleSet expected = wanted;
    for (Rule& rule : expected.rules) {
        std::optional<WrittenRule> written = writeRuleLine(rule);
        if (!written) {
            return std::nullopt;
        }
        rule = std::move(written->rule);
    }
    std::string bytes = formatRuleSet(wanted);
    if (!fileReadsBackAs(bytes, expected, !wanted.linesPastLimit.empty(), screen, codePage)) {
        return std::nullopt;
    }
    return bytes;
}

bool becameUtf8(const SettingsText& file, std::string_view bytes) {
    return file.layout.encoding == TextEncoding::Ansi && !isAscii(bytes) &&
           detectLayout(bytes).encoding == TextEncoding::Utf8;
}

std::vector<std::wstring> textLines(std::string_view bytes, unsigned codePage) {
    const TextLayout layout = detectLayout(bytes);
    std::vector<std::wstring> lines;
    std::wstring text;
    forEachLine(bytes, layout, [&](const RawLine& raw) {
        decodeText(raw.content, layout.encoding, codePage, text);
        lines.push_back(text);
    });
    return lines;
}

std::vector<std::wstring> addedLines(std::string_view before, std::string_view after,
                                     unsigned codePage) {
    std::vector<std::wstring> old = textLines(before, codePage);
    std::sort(old.begin(), old.end());
    std::vector<std::wstring> added;
    for (std::wstring& line : textLines(after, codePage)) {
        if (trimWhiteSpace(line).empty()) {
            continue;
        }
        const auto found = std::lower_bound(old.begin(), old.end(), line);
        if (found != old.end() && *found == line) {
            old.erase(found); // each old line pairs with one new one
        } else {
            added.push_back(std::move(line));
        }
    }
    return added;
}

} // namespace tovalin
