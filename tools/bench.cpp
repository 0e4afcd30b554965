// Benchmarks: medians of repeated runs, printed as a table. Run with
// tools/bench.sh (inside the Wine session) or directly on Windows.
#include "rules/pattern.h"
#include "rules/settings_format.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace tovalin;

double nowMicroseconds() {
    static const double frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return static_cast<double>(f.QuadPart);
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1e6 / frequency;
}

size_t gSink = 0; // printed at the end, so the work is not optimised away

// Median time of one call, over `samples` samples of `iterations` calls each.
double medianMicroseconds(const std::function<void()>& work, int iterations, int samples = 21) {
    std::vector<double> times;
    work(); // warm up
    for (int s = 0; s < samples; ++s) {
        const double start = nowMicroseconds();
        for (int i = 0; i < iterations; ++i) {
            work();
        }
        times.push_back((nowMicroseconds() - start) / iterations);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void row(const char* what, double microseconds, const char* target = "") {
    std::printf("| %-58s | %12.3f | %-18s |\n", what, microseconds, target);
}

std::string hundredRuleFile() {
    RuleSet ruleSet;
    for (int i = 0; i < 100; ++i) {
        Rule rule;
        rule.pattern = L"Window title number " + std::to_wstring(i) + L" - Some Application";
        switch (i % 5) {
        case 0:
            rule.minWidth = 800 + i;
            rule.minHeight = 600;
            break;
        case 1:
            rule.topmost = false;
            rule.maxWidth = 1200;
            rule.maxHeight = 900;
            break;
        case 2:
            rule.moveRegion = RECT{-1280, 0, 1280, 720 + i};
            break;
        case 3:
            rule.initialPosition = POINT{i, -i};
            rule.hasInitialPosition = true;
            break;
        default:
            rule.minWidth = 300;
            rule.minHeight = 200;
            rule.maxWidth = 900;
            rule.maxHeight = 700;
            rule.moveRegion = RECT{0, 0, 1280, 720};
            rule.initialPosition = POINT{10, 10};
            rule.hasInitialPosition = true;
            break;
        }
        ruleSet.rules.push_back(rule);
    }
    return formatRuleSet(ruleSet);
}

std::wstring titleOf(size_t length, int seed) {
    std::wstring title;
    const wchar_t* words[] = {L"Document ", L"- Editor ", L"Report ", L"2026 ", L"notes.txt "};
    while (title.size() < length) {
        title += words[(seed++) % 5];
    }
    title.resize(length);
    return title;
}

} // namespace

int main() {
    const VirtualScreen screen{0, 0, 1280, 720};
    std::printf("| %-58s | %12s | %-18s |\n", "measurement", "median (us)", "target");
    std::printf("|%s|%s|%s|\n", std::string(60, '-').c_str(), std::string(14, '-').c_str(),
                std::string(20, '-').c_str());

    const std::string file = hundredRuleFile();
    row("parseRuleSet, 100-rule file with every column kind",
        medianMicroseconds([&] { gSink += parseRuleSet(file, screen).rules.size(); }, 200),
        "< 200");
    const RuleSet parsed = parseRuleSet(file, screen);
    row("formatRuleSet, the same 100 rules",
        medianMicroseconds([&] { gSink += formatRuleSet(parsed).size(); }, 200));

    const std::wstring title = titleOf(511, 0);
    row("matchesTitle substring (miss), 511-unit title",
        medianMicroseconds([&] { gSink += matchesTitle(title, L"Visual Studio Code"); }, 20000));
    row("matchesTitle substring (hit at end), 511-unit title",
        medianMicroseconds([&] { gSink += matchesTitle(title, title.substr(490)); }, 20000));
    row("matchesTitle wildcard \"*Report*notes.txt*\", 511-unit title",
        medianMicroseconds([&] { gSink += matchesTitle(title, L"*Report*notes.txt*"); }, 20000));
    row("matchesTitle wildcard \"*.pdf - Viewer\" (miss), 511 units",
        medianMicroseconds([&] { gSink += matchesTitle(title, L"*.pdf - Viewer"); }, 20000));

    // Worst case of the single-star walk: the star retries every position.
    const std::wstring worstTitle(511, L'a');
    const std::wstring worstPattern = L"*" + std::wstring(509, L'a') + L"b";
    row("matchesTitle wildcard, 511-unit title x 511-unit pattern",
        medianMicroseconds([&] { gSink += matchesTitle(worstTitle, worstPattern); }, 20));
    // The most steps: a literal run of half the title retried at every position.
    const std::wstring quadraticPattern = L"*" + std::wstring(255, L'a') + L"b";
    row("matchesTitle wildcard worst case, 511 x 257 units (65k steps)",
        medianMicroseconds([&] { gSink += matchesTitle(worstTitle, quadraticPattern); }, 20));

    std::vector<std::wstring> patterns;
    for (int i = 0; i < 100; ++i) {
        patterns.push_back(i % 4 == 0 ? L"*Report " + std::to_wstring(i) + L"*"
                                      : L"Application " + std::to_wstring(i));
    }
    std::vector<std::wstring> titles;
    for (int i = 0; i < 200; ++i) {
        titles.push_back(titleOf(20 + static_cast<size_t>(i % 60), i));
    }
    row("100 rules x 200 titles (one pass of matching)",
        medianMicroseconds(
            [&] {
                for (const std::wstring& t : titles) {
                    for (const std::wstring& p : patterns) {
                        gSink += matchesTitle(t, p);
                    }
                }
            },
            5),
        "< 2000");
    std::printf("(checksum %zu)\n", gSink);
    return 0;
}
